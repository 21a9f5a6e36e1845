// How startProgram tells its caller why a program could not be started, the same on every host.
#pragma once

#include <string>

namespace platform::detail {

// Hands `reason` to the caller when it asked for one; always false, the failed start's result.
inline bool startFailed(std::string* error, const std::string& reason) {
    if (error)
        *error = reason;
    return false;
}

} // namespace platform::detail
