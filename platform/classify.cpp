// Version classification shared by every host: a table of numbers, nothing asked of the system.
#include "platform/platform.h"

namespace platform {

namespace {
constexpr std::uint32_t kConsumerFamily = 1; // 95, 98, Me
constexpr std::uint32_t kNtFamily = 2;
} // namespace

int classifyPlatform(std::uint32_t platformId, std::uint32_t majorVersion,
                     std::uint32_t minorVersion) {
    if (platformId == kConsumerFamily) {
        if (majorVersion != 4)
            return 0;
        switch (minorVersion) {
        case 10:
            return 1;
        case 90:
            return 2;
        default:
            return 0;
        }
    }
    if (platformId == kNtFamily) {
        switch (majorVersion) {
        case 3:
        case 4:
            return 3;
        case 5:
            return 4;
        default:
            // Newer NT releases than the list knows fall back to its first entry.
            return 0;
        }
    }
    return -1;
}

} // namespace platform
