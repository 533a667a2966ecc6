#include "engine/EnginePair.h"

#include <cmath>

namespace Morv
{

void EnginePair::SetParameters (MorvRev& engine0, MorvRev& engine1, uint32_t changed, const double (&values)[MorvRev::parameterCount])
{
    changed &= (1u << MorvRev::parameterCount) - 1u;
    // A value that is not finite is no value: neither engine takes it (see
    // MorvRev::SetParameter), and engine 1 must not catch up with it in place
    // of the last value that engine 0 took.
    for (int index = 0; index < MorvRev::parameterCount; ++index)
        if (!std::isfinite (values[index]))
            changed &= ~(1u << index);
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
