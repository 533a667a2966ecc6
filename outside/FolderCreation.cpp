#include "outside/FolderCreation.h"

#include "outside/FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

FolderCreation::FolderCreation (const juce::File& folder)
{
    if (folder == juce::File())
        return;

    std::vector<juce::File> missing; // innermost first

    for (auto step = folder; !step.exists(); step = step.getParentDirectory())
    {
        // The root always exists; this only guards against a path that stops shrinking.
        if (!missing.empty() && missing.back() == step)
            return;

        missing.push_back (step);
    }

    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        if (::mkdir (it->getFullPathName().toRawUTF8(), 0777) != 0)
            return;

        created.push_back (*it);

        if (!syncFolder (it->getParentDirectory().getFullPathName().toStdString()))
            return;
    }

    // Something that is not a folder where one is needed blocks it.
    folderStands = folder.isDirectory();
}

FolderCreation::~FolderCreation()
{
    // rmdir removes only empty folders: nothing that something else put there meanwhile.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        ::rmdir (it->getFullPathName().toRawUTF8());
}
