#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a VST3 module's factory says about itself and its classes, read the way
// a host reads it: open the shared library, call ModuleEntry, ask
// GetPluginFactory, then ModuleExit and close the library again.
namespace FactoryModule
{
using ClassId = std::array<std::uint8_t, 16>;

struct FactoryClass
{
    ClassId cid{};
    std::int32_t cardinality = 0;
    std::string category;
    std::string name;
    std::uint32_t classFlags = 0;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;
};

struct Factory
{
    std::string vendor;
    std::string url;
    std::string email;
    std::int32_t flags = 0;
    std::vector<FactoryClass> classes;
};

// Reads the factory of the module at `path`. On failure returns false and
// says why in `error`.
bool read (const std::string& path, Factory& factory, std::string& error);

// A class ID from its four 32-bit words, each stored most significant byte first.
ClassId classIdFromWords (std::uint32_t word1, std::uint32_t word2, std::uint32_t word3, std::uint32_t word4);

// A four-character code as a 32-bit word, first character most significant.
std::uint32_t fourCharacterCode (const char (&code)[5]);

std::string toHex (const ClassId& cid);
} // namespace FactoryModule
