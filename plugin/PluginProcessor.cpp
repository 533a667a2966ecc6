#include "plugin/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "outside/SavedState.h"
#include "outside/Utf8Text.h"
#include "plugin/PresetNameDisplay.h"
#include "plugin/TailLength.h"
#include "presets/PluginSettings.h"
#include "presets/Presets.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
// The stand-in for the other side's pointers in Stereo mode, where an
// engine neither reads nor writes them.
constexpr int scratchLength = 8192;

int hostRateToInt (double sampleRate)
{
    if (!std::isfinite (sampleRate))
        return 0;

    return (int) juce::jlimit (0.0, (double) INT_MAX, sampleRate);
}
} // namespace

MorvReverbAudioProcessor::MorvReverbAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, stateType, createParameterLayout (this))
{
    for (int index = 0; index < numParameters; ++index)
        parameterList[(size_t) index] = parameters.getParameter (ParameterIds[index]);

    presetName = initialPresetName;

    for (int index = 0; index < numParameters; ++index)
        parameterValueChanged (index, parameterList[(size_t) index]->getValue());

    PluginSettings::Load();
    Presets::loadPreset (this, startupPresetName);
}

MorvReverbAudioProcessor::~MorvReverbAudioProcessor()
{
    editorRefresh.cancelPendingUpdate();
}

const juce::String MorvReverbAudioProcessor::getName() const { return JucePlugin_Name; }

void MorvReverbAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // A rate with a fraction never compares equal, so it re-initialises both engines every time.
    if ((double) engines[0].sampleRate != sampleRate)
    {
        const int rate = hostRateToInt (sampleRate);
        engines[0].SetSamplerate (rate);
        engines[1].SetSamplerate (rate);
    }

    stereoInput = getBusesLayout().getMainInputChannels() >= 2;
}

void MorvReverbAudioProcessor::releaseResources() {}

void MorvReverbAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    handOver.applyTo (engines[0], engines[1], [this] (int index) { return heldValue (index); });

    // The bus rule guarantees two output channels; a host that breaks it gets nothing processed.
    if (buffer.getNumChannels() < 2)
        return;

    const int n = buffer.getNumSamples();
    float* const left = buffer.getWritePointer (0);
    float* const right = buffer.getWritePointer (1);

    // A one-channel input feeds both engine inputs. Copying it to the right
    // channel first keeps it dry for engine 1, which in Stereo mode runs after
    // engine 0 has written the left output over channel 0.
    if (!stereoInput)
        juce::FloatVectorOperations::copy (right, left, n);

    // In Stereo mode the engines neither read nor write the other side, so the
    // scratch only needs zeros where a block could reach: clearing all of it
    // would cost about as much as the reverb itself at small block sizes.
    float scratch[scratchLength];
    std::fill (scratch, scratch + std::min (n, scratchLength), 0.0f);

    if (engines[0].stereo)
    {
        engines[0].Process (left, scratch, left, scratch, n);
        engines[1].Process (scratch, right, scratch, right, n);
    }
    else
    {
        engines[0].Process (left, right, left, right, n);
    }
}

double MorvReverbAudioProcessor::getTailLengthSeconds() const
{
    // Any thread: the parameter's value is atomic.
    return TailLength::seconds (heldValue (Morv::MorvRev::Freeze) > 0.5f);
}

bool MorvReverbAudioProcessor::acceptsMidi() const { return false; }
bool MorvReverbAudioProcessor::producesMidi() const { return false; }
bool MorvReverbAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* MorvReverbAudioProcessor::createEditor()
{
    return new MorvReverbAudioProcessorEditor (*this);
}

bool MorvReverbAudioProcessor::hasEditor() const { return true; }

int MorvReverbAudioProcessor::getNumPrograms() { return 1; }
int MorvReverbAudioProcessor::getCurrentProgram() { return 0; }
void MorvReverbAudioProcessor::setCurrentProgram (int) {}

const juce::String MorvReverbAudioProcessor::getProgramName (int)
{
    const juce::ScopedLock lock (presetNameLock);
    return presetName;
}

void MorvReverbAudioProcessor::changeProgramName (int, const juce::String& newName)
{
    {
        const juce::ScopedLock lock (presetNameLock);
        presetName = newName;
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
        refreshEditorPresetName();
    else
        editorRefresh.triggerAsyncUpdate();
}

void MorvReverbAudioProcessor::refreshEditorPresetName()
{
    if (auto* display = dynamic_cast<PresetNameDisplay*> (getActiveEditor()))
        display->reloadPresetName();
}

void MorvReverbAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto xml = parameters.copyState().createXml();

    // The parameters never hold a value that is not finite, but the tree can
    // for a moment: its value is flushed from another thread's change before
    // that change is undone (see parameterValueChanged).
    for (auto* element : xml->getChildIterator())
    {
        const int index = indexOfParameter (element->getStringAttribute ("id"));

        if (index >= 0 && element->hasAttribute ("value") && !std::isfinite ((float) element->getDoubleAttribute ("value")))
            element->setAttribute ("value", juce::var ((double) lastFiniteValues[(size_t) index].load()).toString());
    }

    // A name that would not come back from the text is not written: a
    // restore of this state would read it as the empty name anyway.
    const auto name = getProgramName (0);
    xml->createNewChildElement ("PresetName")->addTextElement (SavedState::carriesNameUnchanged (name) ? name : juce::String());
    copyXmlToBinary (*xml, destData);
}

void MorvReverbAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    juce::String name;

    if (const auto document = SavedState::read (data, sizeInBytes))
    {
        name = SavedState::presetNameOf (*document);

        // Case folded for ASCII letters only: JUCE's own folding follows the locale.
        if (Utf8Text::equalsIgnoringAsciiCase (document->rootTag, stateType))
            parameters.replaceState (withMissingParametersKept (parameterTreeOf (*document)));
    }

    // Every restore, readable or not, ends the same way.
    changeProgramName (0, name);
    sendAllValuesToEngines();
    handOver.requestClear();
}

int MorvReverbAudioProcessor::indexOfParameter (const juce::String& id)
{
    for (int index = 0; index < numParameters; ++index)
        if (id == ParameterIds[index])
            return index;

    return -1;
}

juce::ValueTree MorvReverbAudioProcessor::parameterTreeOf (const StateText::Document& document)
{
    // Only what this program writes goes into the tree: one element per
    // parameter, with its id and readable value, in the order of the text.
    // A value that is not a finite number (such as "nan", "inf" or "1e39",
    // which overflows a float) is unreadable: the parameter counts as missing.
    // Where the text names a parameter twice, the later element's value
    // holds, as the parameter state would bind it.
    juce::ValueTree tree (stateType);
    std::array<int, numParameters> childOf;
    childOf.fill (-1);

    for (const auto& parameter : document.parameters)
    {
        const auto index = indexOfParameter (juce::String::fromUTF8 (parameter.id.data(), (int) parameter.id.size()));

        if (index < 0 || (parameter.value && !SavedState::isReadableValue (*parameter.value)))
            continue;

        auto& child = childOf[(size_t) index];

        if (child < 0)
        {
            child = tree.getNumChildren();
            juce::ValueTree element ("PARAM");
            element.setProperty ("id", ParameterIds[index], nullptr);
            tree.appendChild (element, nullptr);
        }

        auto element = tree.getChild (child);

        if (parameter.value)
            element.setProperty ("value", juce::String::fromUTF8 (parameter.value->data(), (int) parameter.value->size()), nullptr);
        else
            element.removeProperty ("value", nullptr);
    }

    return tree;
}

juce::ValueTree MorvReverbAudioProcessor::withMissingParametersKept (juce::ValueTree restored) const
{
    // JUCE 7.0.5 gives a parameter that has no element in a new tree its
    // default value; a restore must leave it as it was. Its element is added
    // with the current value, in the order of the IDs' character codes, where
    // the framework would add it.
    std::array<const char*, numParameters> sortedIds;
    std::copy (std::begin (ParameterIds), std::begin (ParameterIds) + numParameters, sortedIds.begin());
    std::sort (sortedIds.begin(), sortedIds.end(), [] (const char* a, const char* b) { return std::strcmp (a, b) < 0; });

    for (const auto* id : sortedIds)
    {
        if (restored.getChildWithProperty ("id", id).isValid())
            continue;

        juce::ValueTree element ("PARAM");
        element.setProperty ("id", id, nullptr);
        element.setProperty ("value", parameters.getParameter (id)->getValue(), nullptr);
        restored.appendChild (element, nullptr);
    }

    return restored;
}

void MorvReverbAudioProcessor::sendAllValuesToEngines()
{
    for (int index = 0; index < numParameters; ++index)
        handOver.markChanged (index);
}

float MorvReverbAudioProcessor::heldValue (int index) const noexcept
{
    const auto* parameter = parameterList[(size_t) index];
    const float value = parameter != nullptr ? parameter->getValue() : std::nanf ("");
    return std::isfinite (value) ? value : lastFiniteValues[(size_t) index].load();
}

void MorvReverbAudioProcessor::tellHostHeldValue (int index)
{
    auto* parameter = parameterList[(size_t) index];
    const float value = parameter->getValue();

    // A value that is not finite is being put back right now, and that
    // marks the parameter to be told again.
    if (!std::isfinite (value))
        return;

    // Sending the same value is the parameter's ordinary notification: the
    // VST3 wrapper passes it to the host as an edit, inside a gesture as
    // hosts expect an edit to be.
    puttingBack[(size_t) index].store (true);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (value);
    parameter->endChangeGesture();
    puttingBack[(size_t) index].store (false);
}

bool MorvReverbAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const int in = layouts.getMainInputChannels();
    const int out = layouts.getMainOutputChannels();
    return out == 2 && (in == 1 || in == 2);
}

void MorvReverbAudioProcessor::parameterValueChanged (int parameterIndex, float newValue)
{
    if (parameterIndex < 0 || parameterIndex >= numParameters)
        return;

    const auto slot = (size_t) parameterIndex;

    if (auto* parameter = parameterList[slot])
    {
        // JUCE's range keeps a finite value inside 0..1 but lets NaN through
        // into the parameter. A value that is not finite is unreadable: the
        // parameter takes its last finite value back, so that the engines, the
        // parameter state's tree (whose listener was told first) and every
        // saved state keep that value. The listeners hear about it again; the
        // host, whose own call this may be, is told once that call is over.
        if (!std::isfinite (newValue) || !std::isfinite (parameter->getValue()))
        {
            puttingBack[slot].store (true);
            static_cast<juce::AudioProcessorParameter*> (parameter)->setValueNotifyingHost (lastFiniteValues[slot].load());
            puttingBack[slot].store (false);
            putBackNotice.mark (parameterIndex);
            return;
        }

        // What the parameter holds after its 0.0001 step, which is what the
        // engines will read and a saved state keeps.
        newValue = parameter->convertTo0to1 (parameter->convertFrom0to1 (newValue));
    }
    else if (!std::isfinite (newValue))
    {
        return;
    }

    lastFiniteValues[slot].store (newValue);

    // A value put back is one the engines may hold already: sending it again
    // would clear their memories for Stereo.
    if (puttingBack[slot].load())
        handOver.markPutBack (parameterIndex);
    else
        handOver.markChanged (parameterIndex);
}

void MorvReverbAudioProcessor::parameterGestureChanged (int, bool) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MorvReverbAudioProcessor();
}
