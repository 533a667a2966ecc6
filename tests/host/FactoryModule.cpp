/*
 * Loads a VST3 module with dlopen and copies what its factory reports into plain strings and
 * arrays, so nothing from the library is used after read returns. read resolves three exported
 * functions, brackets the factory access between ModuleEntry and ModuleExit, and passes the
 * factory to readClasses, which needs IPluginFactory2 for the per-class details. The other helpers
 * build and print 16-byte class IDs without touching any module.
 */
#include "tests/host/FactoryModule.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstdio>
#include <dlfcn.h>

namespace FactoryModule
{
namespace
{
    using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();
    using ModuleEntryFunction = bool (*) (void*);
    using ModuleExitFunction = bool (*)();

    // Stops at the first NUL or at the end of the array, so an unterminated field yields all
    // `size` characters and nothing past them.
    template <std::size_t size>
    std::string fromFixed (const char (&text)[size])
    {
        std::size_t length = 0;
        while (length < size && text[length] != 0)
            ++length;
        return std::string (text, length);
    }

    // Copies the 16 TUID bytes unchanged and in order.
    ClassId toClassId (const Steinberg::TUID tuid)
    {
        ClassId cid{};
        for (std::size_t i = 0; i < cid.size(); ++i)
            cid[i] = static_cast<std::uint8_t> (tuid[i]);
        return cid;
    }

    // On failure, returns false with `error` set. The factory info, and any classes read before
    // the failing one, stay in `result`.
    bool readClasses (Steinberg::IPluginFactory& factory, Factory& result, std::string& error)
    {
        Steinberg::PFactoryInfo info;
        if (factory.getFactoryInfo (&info) != Steinberg::kResultOk)
        {
            error = "getFactoryInfo failed";
            return false;
        }

        result.vendor = fromFixed (info.vendor);
        result.url = fromFixed (info.url);
        result.email = fromFixed (info.email);
        result.flags = info.flags;

        Steinberg::IPluginFactory2* factory2 = nullptr;
        // A successful queryInterface adds a reference to factory2, which the release after the
        // loop drops.
        if (factory.queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)) != Steinberg::kResultOk || factory2 == nullptr)
        {
            error = "the factory offers no IPluginFactory2";
            return false;
        }

        bool complete = true;
        const auto count = factory.countClasses();
        for (Steinberg::int32 i = 0; i < count; ++i)
        {
            Steinberg::PClassInfo2 classInfo{};
            if (factory2->getClassInfo2 (i, &classInfo) != Steinberg::kResultOk)
            {
                error = "getClassInfo2 failed for class " + std::to_string (i);
                // Stops at the first class that cannot be read, but still falls through to release
                // factory2.
                complete = false;
                break;
            }

            FactoryClass entry;
            entry.cid = toClassId (classInfo.cid);
            entry.cardinality = classInfo.cardinality;
            entry.category = fromFixed (classInfo.category);
            entry.name = fromFixed (classInfo.name);
            entry.classFlags = classInfo.classFlags;
            entry.subCategories = fromFixed (classInfo.subCategories);
            entry.vendor = fromFixed (classInfo.vendor);
            entry.version = fromFixed (classInfo.version);
            entry.sdkVersion = fromFixed (classInfo.sdkVersion);
            result.classes.push_back (entry);
        }

        factory2->release();
        return complete;
    }
} // namespace

bool read (const std::string& path, Factory& factory, std::string& error)
{
    // Cleared first, so a failed read leaves nothing from an earlier call.
    factory = {};

    // RTLD_NOW resolves every symbol at open, so a missing dependency fails here with dlerror's
    // text. RTLD_LOCAL keeps the module's symbols out of the global namespace.
    auto* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        error = std::string ("dlopen failed: ") + dlerror();
        return false;
    }

    auto moduleEntry = reinterpret_cast<ModuleEntryFunction> (dlsym (library, "ModuleEntry"));
    auto moduleExit = reinterpret_cast<ModuleExitFunction> (dlsym (library, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactoryFunction> (dlsym (library, "GetPluginFactory"));

    bool ok = false;
    // All three functions are required before ModuleEntry runs, so a successful entry can always
    // be paired with ModuleExit.
    if (moduleEntry == nullptr || moduleExit == nullptr || getFactory == nullptr)
    {
        error = "the module lacks ModuleEntry, ModuleExit or GetPluginFactory";
    }
    else if (!moduleEntry (library))
    {
        error = "ModuleEntry failed";
    }
    else
    {
        if (auto* pluginFactory = getFactory())
        {
            ok = readClasses (*pluginFactory, factory, error);
            // The factory is released before ModuleExit, while the module is still initialised.
            pluginFactory->release();
        }
        else
        {
            error = "GetPluginFactory returned no factory";
        }

        // Runs whenever ModuleEntry succeeded, even if there was no factory or readClasses failed.
        // It does not run after a failed ModuleEntry.
        moduleExit();
    }

    // Reached on every path after a successful dlopen.
    dlclose (library);
    return ok;
}

// Each word goes out most significant byte first. For example, word1 0x01020304 fills cid[0..3]
// with 01 02 03 04.
ClassId classIdFromWords (std::uint32_t word1, std::uint32_t word2, std::uint32_t word3, std::uint32_t word4)
{
    ClassId cid{};
    const std::uint32_t words[] = { word1, word2, word3, word4 };
    for (std::size_t w = 0; w < 4; ++w)
        for (std::size_t b = 0; b < 4; ++b)
            cid[w * 4 + b] = static_cast<std::uint8_t> (words[w] >> (24 - 8 * b));
    return cid;
}

// "abcd" gives 0x61626364. The terminating NUL at index 4 is not read.
std::uint32_t fourCharacterCode (const char (&code)[5])
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
        word = (word << 8) | static_cast<std::uint8_t> (code[i]);
    return word;
}

// Produces two uppercase digits per byte, with a space after each group of four bytes except the
// last. That gives 32 digits in four groups of eight, 35 characters in all.
std::string toHex (const ClassId& cid)
{
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < cid.size(); ++i)
    {
        std::snprintf (digits, sizeof (digits), "%02X", cid[i]);
        text += digits;
        if (i % 4 == 3 && i + 1 < cid.size())
            text += ' ';
    }
    return text;
}
} // namespace FactoryModule
