#pragma once

#include <string>

namespace TestSupport
{
// Points HOME at a fresh folder so that tests never touch the user's files.
// Returns the folder's absolute path.
std::string useTemporaryHome();

// The folder that useTemporaryHome made.
const std::string& temporaryHome();
} // namespace TestSupport
