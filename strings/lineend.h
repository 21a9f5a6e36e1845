// The line end of every text the launcher writes, in its files and its messages alike: CR LF, on
// every platform.
#pragma once

#include <QString>

inline const QString kCrLf = QStringLiteral("\r\n");
