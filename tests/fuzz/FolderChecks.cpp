/*
 * Guards a presets folder tree against damage from preset actions. take records the
 * temporary-named paths and the contents of each regular, non-link file whose name is not XML text
 * and not a link target. compare, called after every action, reports any such file that vanished
 * or changed, and any temporary-named path that appeared since the snapshot. checkListing
 * separately compares the program's preset listing with the text-named regular files in the
 * presets folder. Every problem becomes a message appended to the caller's findings.
 */
#include "tests/fuzz/FolderChecks.h"

#include "tests/fuzz/FolderLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace FolderChecks
{
namespace
{
    namespace fs = std::filesystem;

    // A file that cannot be opened reads as an empty string.
    std::string contentOf (const std::string& path)
    {
        std::ifstream in (path, std::ios::binary);
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }

    // lstat is used, so a link to a regular file does not count.
    bool isRegularNoLink (const std::string& path)
    {
        struct stat info = {};
        return ::lstat (path.c_str(), &info) == 0 && S_ISREG (info.st_mode);
    }

    // Every path under `root`, links not followed; unreadable folders passed over.
    template <typename Visit>
    void forEachPath (const std::string& root, Visit&& visit)
    {
        // The error_code overloads keep the walk from throwing; the loop ends at the first error,
        // so the paths after it are not visited.
        std::error_code error;
        fs::recursive_directory_iterator walk (root, fs::directory_options::skip_permission_denied, error);

        for (; !error && walk != fs::recursive_directory_iterator(); walk.increment (error))
            visit (walk->path().string(), walk->path().filename().string());
    }

    std::string shown (const std::string& text) { return Fuzz::printable (text.data(), text.size()); }
} // namespace

// True only for the prefix followed by exactly six ASCII letters or digits. ".tessary-a1B2c3"
// matches; ".tessary-a1B2c" and ".tessary-a1B2c_" do not.
bool isTemporaryName (std::string_view fileName)
{
    constexpr std::string_view prefix = ".tessary-";

    return fileName.size() == prefix.size() + 6 && fileName.substr (0, prefix.size()) == prefix
           && std::all_of (fileName.begin() + (long) prefix.size(), fileName.end(), [] (char c) {
                  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
              });
}

// Temporary files that already exist are recorded so that compare reports only new ones.
Snapshot take (const std::string& root, const std::set<std::string>& linkTargets)
{
    Snapshot snapshot;

    forEachPath (root, [&] (const std::string& path, const std::string& name) {
        if (isTemporaryName (name))
            snapshot.temporaryFiles.insert (path);

        if (isRegularNoLink (path) && !Fuzz::isXmlText (name.data(), name.size()) && linkTargets.count (name) == 0)
            snapshot.untouchableFiles[path] = contentOf (path);
    });

    return snapshot;
}

// The after argument names the action in the messages. Each recorded file must still be a regular
// non-link file with the same bytes.
void compare (const Snapshot& before, const std::string& root, const std::string& after, Fuzz::Findings& findings)
{
    for (const auto& [path, content] : before.untouchableFiles)
    {
        if (!isRegularNoLink (path))
            findings.push_back ("after " + after + " the file \"" + shown (path) + "\", whose name is not text, is gone");
        else if (contentOf (path) != content)
            findings.push_back ("after " + after + " the file \"" + shown (path) + "\", whose name is not text, was changed");
    }

    forEachPath (root, [&] (const std::string& path, const std::string& name) {
        if (isTemporaryName (name) && before.temporaryFiles.count (path) == 0)
            findings.push_back ("after " + after + " a temporary file was left behind: \"" + shown (path) + "\"");
    });
}

void checkListing (const juce::StringArray& listed, const std::string& presets, const std::string& after, Fuzz::Findings& findings)
{
    std::vector<std::string> expected, got;
    std::error_code error;

    for (fs::directory_iterator entries (presets, error); !error && entries != fs::directory_iterator(); entries.increment (error))
    {
        const auto name = entries->path().filename().string();
        struct stat info = {};

        // stat follows links, unlike take's lstat, so a link to a regular file with a text name is
        // expected in the listing. Temporary names are left out.
        if (Fuzz::isXmlText (name.data(), name.size()) && !isTemporaryName (name)
            && ::stat (entries->path().c_str(), &info) == 0 && S_ISREG (info.st_mode))
            expected.push_back (FolderLayout::stemOf (name));
    }

    for (const auto& name : listed)
    {
        const auto bytes = name.toStdString();

        if (!Fuzz::isXmlText (bytes.data(), bytes.size()))
            findings.push_back ("after " + after + " the listing holds a name that is not text: \"" + shown (bytes) + "\"");

        got.push_back (bytes);
    }

    // Both lists are sorted, so order does not matter, but duplicates still have to match in
    // number.
    std::sort (expected.begin(), expected.end());
    std::sort (got.begin(), got.end());

    if (expected == got)
        return;

    std::string text;

    // The message lists the folder's names and then the listing's, so the two can be compared by
    // eye.
    for (const auto* names : { &expected, &got })
    {
        text += names == &expected ? " the folder holds [" : "], the listing [";

        for (const auto& name : *names)
            text += "\"" + shown (name) + "\" ";
    }

    findings.push_back ("after " + after + " the listing is not the folder's text-named regular files:" + text + "]");
}
} // namespace FolderChecks
