// Numbers in the configuration file: a decimal integer with an optional sign and optional
// surrounding spaces. Anything else (the empty text included) is a type mismatch; a number
// outside 32 bits an overflow.
#pragma once

#include <QString>

// Throws RuntimeError 13 "Type mismatch" or 6 "Overflow".
qint32 parseConfigurationNumber(const QString& text);
