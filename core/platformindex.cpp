/*
 * Hands the platform layer's name table and version classification up in Qt types.
 */
#include "core/platformindex.h"

#include "platform/platform.h"

namespace platformindex {

QStringList names() {
    QStringList names;
    // Table order must stay, because a name's position is its index.
    for (const platform::PlatformName& entry : platform::kPlatformNames)
        names << QString::fromLatin1(entry.name);
    return names;
}

qint32 classify(const PlatformVersion& version) {
    // Whatever numbers an unanswered record holds are ignored.
    if (!version.answered)
        return platform::classifyPlatform(0, 0, 0);
    return platform::classifyPlatform(version.platformId, version.majorVersion,
                                      version.minorVersion);
}

} // namespace platformindex
