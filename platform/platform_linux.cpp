// What only Linux has of the platform layer, beside the POSIX implementation.
#include "platform/executablepath.h"

#include <unistd.h>

namespace platform::detail {

std::string executablePath() {
    // readlink does not say whether it truncated, so grow until the answer leaves room.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size())
            return buffer.substr(0, static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace platform::detail
