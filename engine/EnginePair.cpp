#include "engine/EnginePair.h"

namespace Morv
{

void EnginePair::SetParameters (MorvRev& engine0, MorvRev& engine1, uint32_t changed, const double (&values)[MorvRev::parameterCount])
{
    changed &= (1u << MorvRev::parameterCount) - 1u;
    if (changed == 0)
        return;

    engine0.SetParameters (changed, values);
    for (int index = 0; index < MorvRev::parameterCount; ++index)
        if ((changed >> index & 1u) != 0)
            latest[index] = values[index];
    engine1Behind |= changed;

    // Setting Stereo clears the memories, whether or not it changed.
    if ((changed >> MorvRev::Stereo & 1u) != 0)
        engine1.ClearBuffers();

    // In mono-sum mode only engine 0 runs.
    if (!engine0.stereo)
        return;

    if (engine1.sampleRate == engine0.sampleRate)
        engine1.TakeSettingsFrom (engine0);
    else
        engine1.SetParameters (engine1Behind, latest);
    engine1Behind = 0;
}

} // namespace Morv
