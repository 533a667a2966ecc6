/*
 * Lays out a decoded folder description on disk with POSIX calls only. layOut splits each entry's
 * path into steps, makes the folders in between, and hands the final path to make. make writes a
 * file, makes a folder or fifo, or makes a symbolic link and records its target's last step.
 * Entries are made in input order and failures are ignored. So an entry whose path an earlier one
 * already took is left out, except that a regular file already there is truncated and rewritten.
 */
#include "tests/fuzz/FolderLayout.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderLayout
{
namespace
{
    // Splits on '/' and drops empty steps: "a//b/" gives {"a", "b"}, while "" or "/" gives none.
    // Letting start reach size keeps the step after the last slash.
    std::vector<std::string> stepsOf (const std::string& path)
    {
        std::vector<std::string> steps;
        std::size_t start = 0;

        while (start <= path.size())
        {
            const auto slash = std::min (path.find ('/', start), path.size());

            if (slash > start)
                steps.push_back (path.substr (start, slash - start));

            start = slash + 1;
        }

        return steps;
    }

    std::string lastStepOf (const std::string& path)
    {
        const auto steps = stepsOf (path);
        return steps.empty() ? std::string() : steps.back();
    }

    // O_NONBLOCK makes opening an earlier fifo at this path fail at once instead of waiting for a
    // reader.
    void writeNewFile (const std::string& path, const std::string& content)
    {
        // O_NOFOLLOW: an earlier entry's link at this path is left as it is.
        const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);

        if (fd < 0)
            return;

        // Loops because write may take fewer bytes than asked. An error or a zero return stops it,
        // leaving the file short.
        for (std::size_t done = 0; done < content.size();)
        {
            const auto written = ::write (fd, content.data() + done, content.size() - done);

            if (written <= 0)
                break;

            done += (std::size_t) written;
        }

        ::close (fd);
    }

    // Replaces only &, < and >, which is enough for element text. All other bytes, including ones
    // that are not UTF-8, pass through.
    std::string escaped (const std::string& text)
    {
        std::string out;

        for (const char c : text)
        {
            switch (c)
            {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                default:
                    out += c;
            }
        }

        return out;
    }

    // Makes one entry at `path`; `linkTargets` gets what a link points to.
    void make (const FolderInput::Entry& entry,
               const std::string& path,
               const std::vector<FolderInput::Entry>& entries,
               std::set<std::string>& linkTargets)
    {
        using Kind = FolderInput::EntryKind;
        std::string target;

        switch (entry.kind)
        {
            case Kind::presetFile:
                // A preset named after its file: "sub/Warm.xml" holds the name "Warm".
                writeNewFile (path, presetText (entry.presetNamedAsFile ? stemOf (lastStepOf (path)) : entry.presetNameOrContent));
                return;
            case Kind::bytesFile:
                writeNewFile (path, entry.presetNameOrContent);
                return;
            case Kind::folder:
                ::mkdir (path.c_str(), 0755);
                return;
            case Kind::fifo:
                ::mkfifo (path.c_str(), 0644);
                return;
            case Kind::linkToEntry:
                // For example, 5 with three entries links to entry 2. The target is that entry's
                // raw path, which the system resolves from the link's own folder.
                target = entries[(std::size_t) entry.linkedEntry % entries.size()].path;
                break;
            case Kind::linkToCurrentFolder:
                target = ".";
                break;
            case Kind::linkToParentFolder:
                target = "..";
                break;
            case Kind::danglingLink:
                target = "never-made.xml";
                break;
            case Kind::linkToItself:
                // The link's own name in its own folder, so resolving it loops.
                target = lastStepOf (path);
                break;
            case Kind::count:
                return;
        }

        // A linked entry with an empty path gives no link.
        if (target.empty())
            return;

        // Recorded before symlink runs, so a target is kept even when the link cannot be made. For
        // example, "sub/a.xml" records "a.xml".
        linkTargets.insert (lastStepOf (target));
        ::symlink (target.c_str(), path.c_str());
    }
} // namespace

void startAfresh (const std::string& root, const std::string& presets)
{
    std::error_code ignored;
    // Errors are ignored; a missing root is no failure.
    std::filesystem::remove_all (root, ignored);
    std::filesystem::create_directories (presets, ignored);
}

std::set<std::string> layOut (const std::string& presets, const std::vector<FolderInput::Entry>& entries)
{
    std::set<std::string> linkTargets;

    for (const auto& entry : entries)
    {
        const auto steps = stepsOf (entry.path);
        // Empty steps already vanished in stepsOf, so only a path with no steps, or one with a "."
        // or ".." step, is skipped.
        bool usable = !steps.empty();

        for (const auto& step : steps)
            usable = usable && step != "." && step != "..";

        if (!usable)
            continue;

        auto path = presets;

        // "a/b/c.xml" makes presets/a and presets/a/b, then the entry at presets/a/b/c.xml. A
        // failing mkdir is ignored, and the entry is then made through whatever holds that name,
        // or not at all.
        for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        {
            path += "/" + steps[i];
            ::mkdir (path.c_str(), 0755);
        }

        make (entry, path + "/" + steps.back(), entries, linkTargets);
    }

    return linkTargets;
}

std::string presetText (const std::string& presetName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<Tessary><PARAM id=\"Decay\" value=\"0.25\"/>"
           "<PARAM id=\"Wet\" value=\"0.5\"/><PresetName>"
           + escaped (presetName) + "</PresetName></Tessary>\n";
}

std::string stemOf (const std::string& fileName)
{
    // "a.b.xml" gives "a.b", while ".hidden" and "plain" stay whole.
    const auto dot = fileName.rfind ('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr (0, dot);
}
} // namespace FolderLayout
