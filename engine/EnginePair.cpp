#include "engine/EnginePair.h"

namespace Morv
{

namespace
{
    void SetEach (MorvRev& engine, uint32_t changed, const double (&values)[MorvRev::parameterCount])
    {
        for (int index = 0; index < MorvRev::parameterCount; ++index)
            if ((changed >> index & 1u) != 0)
                engine.SetParameter (index, values[index]);
    }
} // namespace

void SetParametersOfBoth (MorvRev& engine0, MorvRev& engine1, uint32_t changed, const double (&values)[MorvRev::parameterCount])
{
    static_assert (MorvRev::parameterCount <= 32, "one bit per parameter");
    if (changed == 0)
        return;

    SetEach (engine0, changed, values);
    if (engine1.sampleRate != engine0.sampleRate)
    {
        SetEach (engine1, changed, values);
        return;
    }

    engine1.TakeSettingsFrom (engine0);
    // Setting Stereo clears the memories, whether or not it changed.
    if ((changed >> MorvRev::Stereo & 1u) != 0)
        engine1.ClearBuffers();
}

} // namespace Morv
