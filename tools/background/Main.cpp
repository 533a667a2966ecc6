// Writes the editor's background image, resources/background.png, from code,
// so that the artwork can be changed and made again.

#include "BackgroundArt.h"

#include <iostream>
#include <juce_graphics/juce_graphics.h>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output.png>\n";
        return 2;
    }

    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto image = BackgroundArt::render();

    // Written beside the target first, so a failed write leaves the old file whole.
    juce::TemporaryFile temporary (target);
    {
        juce::FileOutputStream stream (temporary.getFile());
        juce::PNGImageFormat png;

        if (!stream.openedOk() || !png.writeImageToStream (image, stream))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            return 1;
        }
    }

    if (!temporary.overwriteTargetFileWithTemporary())
    {
        std::cerr << "cannot replace " << target.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << target.getFullPathName() << "\n";
    return 0;
}
