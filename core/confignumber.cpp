/*
 * Narrows the text from both ends with two indexes, takes at most one sign, then reads the
 * remaining digits into a 64-bit magnitude that gets its sign only at the end.
 */
#include "core/confignumber.h"

#include "strings/runtimeerror.h"

#include <limits>

qint32 parseConfigurationNumber(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;

    bool negative = false;
    if (begin < end && (text.at(begin) == QLatin1Char('+') || text.at(begin) == QLatin1Char('-'))) {
        negative = text.at(begin) == QLatin1Char('-');
        ++begin;
    }
    if (begin == end)
        throw RuntimeError(RuntimeError::TypeMismatch);

    // Accumulate the magnitude, stopping early once it cannot fit, so that a line of a million
    // digits costs one scan and no big-number arithmetic.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                  : qint64(std::numeric_limits<qint32>::max());
    qint64 magnitude = 0;
    bool tooLarge = false;
    // The scan runs to the end even once the number is too large, because a stray character
    // outranks the overflow: 99999999999x is a type mismatch.
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw RuntimeError(RuntimeError::TypeMismatch);
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - u'0');
            tooLarge = magnitude > limit;
        }
    }
    if (tooLarge)
        throw RuntimeError(RuntimeError::Overflow);
    // For -2147483648 the magnitude is 2147483648, which a qint32 cannot hold, so it is negated
    // before narrowing.
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}
