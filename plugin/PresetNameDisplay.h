#pragma once

// Implemented by the editor that shows the preset name. The processor looks up
// its active editor on the message thread and, when it is a PresetNameDisplay,
// calls reloadPresetName after every change of the name.
class PresetNameDisplay
{
public:
    virtual ~PresetNameDisplay() = default;

    // Called on the message thread only.
    virtual void reloadPresetName() = 0;
};
