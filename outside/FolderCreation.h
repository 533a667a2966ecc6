#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Creates a folder and its missing parents, each synced into its parent so
// that it survives a power cut, and removes again those it created unless
// told to keep them: a save that fails after creating its folders leaves none
// behind. A folder whose sync fails counts as not created.
class FolderCreation
{
public:
    explicit FolderCreation (const juce::File& folder);
    ~FolderCreation();

    FolderCreation (const FolderCreation&) = delete;
    FolderCreation& operator= (const FolderCreation&) = delete;

    // True when the folder stands now (created or already there).
    bool succeeded() const { return folderStands; }

    // The created folders stay when this goes.
    void keep() { created.clear(); }

private:
    std::vector<juce::File> created; // outermost first
    bool folderStands = false;
};
