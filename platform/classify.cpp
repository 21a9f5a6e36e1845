// Version classification shared by every host: a table of numbers, nothing asked of the system.
#include "platform/platform.h"

namespace platform {

namespace {
constexpr std::uint32_t kConsumerFamily = 1; // 95, 98, Me
constexpr std::uint32_t kNtFamily = 2;

// Each index names its own entry: the list positions are the indexes.
constexpr bool namesInIndexOrder() {
    int position = 0;
    for (const PlatformName& platform : kPlatformNames) {
        if (platform.index != position++)
            return false;
    }
    return true;
}
static_assert(namesInIndexOrder(), "each platform name must stand at its own index");
} // namespace

int classifyPlatform(std::uint32_t platformId, std::uint32_t majorVersion,
                     std::uint32_t minorVersion) {
    if (platformId == kConsumerFamily) {
        if (majorVersion != 4)
            return kWindows95;
        switch (minorVersion) {
        case 10:
            return kWindows98;
        case 90:
            return kWindowsMe;
        default:
            return kWindows95;
        }
    }
    if (platformId == kNtFamily) {
        switch (majorVersion) {
        case 3:
        case 4:
            return kWindowsNt;
        case 5:
            return kWindows2000;
        default:
            // Newer NT releases than the list knows fall back to its first entry.
            return kWindows95;
        }
    }
    return kUnknownPlatform;
}

} // namespace platform
