#include "presets/FileReplace.h"

bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.isDirectory())
        return false;

    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // juce::File::replaceWithData ignores a failed write and would move a
        // partial file over the target; check every step instead.
        juce::FileOutputStream out (temporary.getFile());

        if (out.failedToOpen() || !out.write (data, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
