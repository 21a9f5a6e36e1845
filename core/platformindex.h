// The platform index, as the floors above the platform layer see it: the platforms the launcher
// tells apart, by the number the configuration file stores (also their position in the first-run
// wizard's list), and the index a version record classifies as.
#pragma once

#include "core/systemservices.h"

#include <QStringList>

namespace platformindex {

// The names, by index.
QStringList names();

// The index of the platform `version` reports; an unanswered request counts as a zeroed record,
// which classifies as unknown (-1).
qint32 classify(const PlatformVersion& version);

} // namespace platformindex
