#pragma once

#include "engine/MorvRev.h"
#include "outside/StateText.h"
#include "plugin/EngineHandOver.h"
#include "plugin/Parameters.h"
#include "plugin/PutBackNotice.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// One plug-in instance: the 17 parameters, two reverb engines (one with Stereo
// off, one per side with it on), the preset name and the saved state.
//
// Threads: the engines are touched only by processBlock (and prepareToPlay,
// which hosts never run concurrently with it). Parameter changes and restores
// from any other thread reach them through `handOver`. The preset name has a
// lock of its own; the editor is touched only on the message thread.
class MorvReverbAudioProcessor : public juce::AudioProcessor, public juce::AudioProcessorParameter::Listener
{
public:
    MorvReverbAudioProcessor();
    ~MorvReverbAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // One program, whose name is the preset name.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    static constexpr const char* stateType = "Tessary";
    static constexpr const char* initialPresetName = "-----";
    static constexpr const char* startupPresetName = "Basic Reverb";

private:
    // Carries an editor refresh asked for on another thread to the message thread.
    class EditorRefresh : public juce::AsyncUpdater
    {
    public:
        explicit EditorRefresh (MorvReverbAudioProcessor& processorToRefresh)
            : processor (processorToRefresh)
        {}
        void handleAsyncUpdate() override { processor.refreshEditorPresetName(); }

    private:
        MorvReverbAudioProcessor& processor;
    };

    void refreshEditorPresetName();
    static int indexOfParameter (const juce::String& id);
    static juce::ValueTree parameterTreeOf (const StateText::Document& document);
    juce::ValueTree withMissingParametersKept (juce::ValueTree restored) const;
    void sendAllValuesToEngines();
    // What parameter `index` holds, or its last finite value while it holds
    // one that is not (until its listener puts that back); any thread.
    float heldValue (int index) const noexcept;
    // Message thread: tells the host what parameter `index` holds.
    void tellHostHeldValue (int index);

    // Declared before `parameters`, which may report values while it is built.
    EngineHandOver handOver;
    // What each parameter last held that was finite (all start at 0); any thread.
    std::array<std::atomic<float>, numParameters> lastFiniteValues{};
    // Set while a parameter is put back to a value it held, by its listener
    // (a value that is not finite) or to tell the host.
    std::array<std::atomic<bool>, numParameters> puttingBack{};

public:
    juce::AudioProcessorValueTreeState parameters;

private:
    Morv::MorvRev engines[2]{ Morv::MorvRev{ 0 }, Morv::MorvRev{ 1 } };
    bool stereoInput = true;

    juce::CriticalSection presetNameLock;
    juce::String presetName;

    std::array<juce::RangedAudioParameter*, numParameters> parameterList{};
    EditorRefresh editorRefresh{ *this };
    // After `parameterList`, which it reads.
    PutBackNotice putBackNotice{ [this] (int index) { tellHostHeldValue (index); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvReverbAudioProcessor)
};
