/*
 * Builds processors and engines for the processor tests and drives both the same way, so that
 * their outputs can be compared sample for sample. Parameters are addressed by index through
 * ParameterIds. parameterValues reads them back in that order, so makeEngine can send each value
 * to an engine under the same index. process runs the processor's own processBlock, while
 * processLikeProcessor repeats its routing with engines driven directly; both reseed std::rand
 * with 1 first. stateOf, stateText and blockAround read and build saved-state blocks:
 * SavedState::headerSize bytes of header, then the UTF-8 text, then one zero byte.
 */
#include "tests/plugin/ProcessorTestSupport.h"

#include "outside/SavedState.h"

namespace TestSupport
{
std::unique_ptr<MorvReverbAudioProcessor> makeProcessor()
{
    return std::make_unique<MorvReverbAudioProcessor>();
}

juce::RangedAudioParameter& parameter (MorvReverbAudioProcessor& processor, int index)
{
    // The index picks an id from ParameterIds, so it must lie within that array and name a
    // parameter that exists; the pointer is dereferenced without a check.
    return *processor.parameters.getParameter (ParameterIds[index]);
}

void setParameter (MorvReverbAudioProcessor& processor, int index, float value)
{
    // value is normalised to 0..1, as setValueNotifyingHost expects.
    parameter (processor, index).setValueNotifyingHost (value);
}

std::vector<float> parameterValues (MorvReverbAudioProcessor& processor)
{
    std::vector<float> values;

    // The values come back normalised and in index order, so position i is parameter i, ready for
    // makeEngine.
    for (int index = 0; index < numParameters; ++index)
        values.push_back (parameter (processor, index).getValue());

    return values;
}

void useMonoInput (MorvReverbAudioProcessor& processor, bool mono, double sampleRate)
{
    auto layout = processor.getBusesLayout();
    // Only input bus 0 changes. The processor is then prepared again at the given rate with a
    // fixed block size of 512.
    layout.inputBuses.getReference (0) = mono ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    processor.setBusesLayout (layout);
    processor.prepareToPlay (sampleRate, 512);
}

juce::AudioBuffer<float> testSignal (int numSamples, int seed)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (seed);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, (random.nextFloat() * 2.0f - 1.0f) * 0.25f + (i % 701 == channel ? 0.9f : 0.0f));

    return buffer;
}

juce::AudioBuffer<float> process (MorvReverbAudioProcessor& processor, const juce::AudioBuffer<float>& input)
{
    // processBlock works in place, so it runs on a copy and the caller's input stays untouched.
    juce::AudioBuffer<float> buffer (input);
    juce::MidiBuffer midi;
    // The seed is set just before each block, so two processors fed the same input one after the
    // other draw the same random sequence.
    std::srand (1);
    processor.processBlock (buffer, midi);
    return buffer;
}

std::unique_ptr<Morv::MorvRev> makeEngine (int channel, const std::vector<float>& values, int sampleRate)
{
    auto engine = std::make_unique<Morv::MorvRev> (channel);

    // SetSamplerate is called only when the constructed engine's rate differs.
    if (engine->sampleRate != sampleRate)
        engine->SetSamplerate (sampleRate);

    for (int index = 0; index < (int) values.size(); ++index)
        engine->SetParameter (index, values[(size_t) index]);

    return engine;
}

void processLikeProcessor (Morv::MorvRev& engine0, Morv::MorvRev& engine1, juce::AudioBuffer<float>& buffer, bool monoInput)
{
    const int n = buffer.getNumSamples();
    // The engines write into buffer, so the inputs are read from this untouched copy. With mono
    // input, both sides read channel 0.
    const juce::AudioBuffer<float> dry (buffer);
    const float* inLeft = dry.getReadPointer (0);
    const float* inRight = dry.getReadPointer (monoInput ? 0 : 1);
    // Takes the unused side of each engine call. It holds at least one element, so data() points
    // somewhere even for a zero-length block.
    std::vector<float> otherSide ((size_t) std::max (n, 1));
    const juce::ScopedNoDenormals noDenormals;
    std::srand (1);

    // Each engine writes one channel of buffer. engine0's right output lands in otherSide, which
    // engine1 then reads as its left input and overwrites with its own left output.
    if (engine0.stereo)
    {
        engine0.Process (inLeft, otherSide.data(), buffer.getWritePointer (0), otherSide.data(), n);
        engine1.Process (otherSide.data(), inRight, otherSide.data(), buffer.getWritePointer (1), n);
    }
    else
    {
        // One engine takes both inputs and writes both output channels.
        engine0.Process (inLeft, inRight, buffer.getWritePointer (0), buffer.getWritePointer (1), n);
    }
}

std::unique_ptr<MorvReverbAudioProcessor> processorBefore()
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);

    for (int index = 0; index < numParameters; ++index)
        setParameter (*processor, index, index == 14 || index == 16 ? 0.0f : 0.9f - 0.03f * (float) index);

    processor->changeProgramName (0, "Before");
    return processor;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::String stateText (juce::AudioProcessor& processor)
{
    const auto block = stateOf (processor);
    // Skips the header and leaves out the final byte, the zero that blockAround also writes. For
    // example, a 3-byte text in a block of headerSize + 4 bytes gives 3 characters.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + SavedState::headerSize,
                                   (int) block.getSize() - SavedState::headerSize - 1);
}

juce::MemoryBlock blockAround (const juce::String& text)
{
    juce::MemoryBlock block;
    {
        // The inner scope ends the stream before the block is returned, so all writes are settled
        // in block.
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) SavedState::magic);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
    }
    return block;
}

} // namespace TestSupport
