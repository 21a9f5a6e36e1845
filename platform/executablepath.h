// Where the running executable is, as the system tells it: the one question of the POSIX
// implementation that POSIX itself does not answer. One file per system (platform_linux.cpp).
#pragma once

#include <string>

namespace platform::detail {

// The executable's absolute path with links resolved; empty when the system cannot tell.
std::string executablePath();

} // namespace platform::detail
