// GetArguments on arbitrary command lines, checked against a plain restatement of its rule:
// the name is the text before the first space with its commas removed, the arguments are the
// comma-separated pieces after it with their spaces removed, empty ones are left out, and slot 0
// stays unset. Texts longer than 32,765 characters raise Overflow and nothing else does.
//
// Input: one control byte, then the text. Bit 0 picks UTF-16 over UTF-8. Bits 1-3 all set repeat
// the text up to the length limit, with bits 4-5 giving 0 to 3 characters beyond 32,764, so the
// limit is crossed both ways with command lines of every shape. (One input in eight: such long
// texts take a hundred times longer to check.)
#include "fuzz/fuzzsupport.h"
#include "strings/runtimeerror.h"
#include "strings/stringsection.h"

#include <QStringList>

namespace {

constexpr qsizetype kLongestAccepted = 32765;

ParameterList restated(const QString& line) {
    QStringList entries;
    QString rest = line;
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        entries << line.left(space).remove(QLatin1Char(','));
        rest = line.mid(space + 1);
    }
    for (QString piece : rest.split(QLatin1Char(',')))
        entries << piece.remove(QLatin1Char(' '));
    entries.removeAll(QString());

    ParameterList list;
    if (entries.isEmpty())
        return list;
    list.emplace_back();
    for (const QString& entry : entries)
        list.emplace_back(entry);
    return list;
}

void checkShape(const ParameterList& list, const QString& line) {
    if (list.empty())
        return;
    FUZZ_CHECK(list.size() >= 2 && !list[0], "slot 0 set or no entries for %s",
               fuzzsupport::show(line).c_str());
    for (size_t i = 1; i < list.size(); ++i) {
        const ParameterSlot& slot = list[i];
        FUZZ_CHECK(slot && !slot->isEmpty() && !slot->contains(QLatin1Char(' ')) &&
                       !slot->contains(QLatin1Char(',')),
                   "slot %zu unset, empty or holding a space or comma for %s", i,
                   fuzzsupport::show(line).c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    QString line = fuzzsupport::decode(data + 1, size - 1, control & 1);
    if ((control & 0x0e) == 0x0e) {
        const qsizetype length = kLongestAccepted - 1 + ((control >> 4) & 3);
        if (line.isEmpty())
            line = QStringLiteral(",");
        line = line.repeated(length / line.size() + 1).left(length);
    }

    const StringSection strings(StringSection::PathStyle::Posix);
    ParameterList list;
    try {
        list = strings.GetArguments(line);
    } catch (const RuntimeError& error) {
        FUZZ_CHECK(error.number() == RuntimeError::Overflow && line.size() > kLongestAccepted,
                   "error %d for %s", error.number(), fuzzsupport::show(line).c_str());
        return 0;
    }
    FUZZ_CHECK(line.size() <= kLongestAccepted, "no Overflow for %s",
               fuzzsupport::show(line).c_str());
    checkShape(list, line);
    FUZZ_CHECK(list == restated(line), "%zu slots, %zu expected, for %s", list.size(),
               restated(line).size(), fuzzsupport::show(line).c_str());
    return 0;
}
