// The facts of the program's windows that the scripts driving it need, read from the windows
// themselves and written as a file of shell assignments (e2e-facts.sh). A fact the windows do not
// give (a control Tab never reaches) is not written as a value a script would act on: it is
// named among the missing, and no file is written at all.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace windowfacts {

// A text as one shell word in single quotes.
QString shellQuoted(const QString& text);

// The point a click aims at in `control`, relative to `window`'s top-left corner: the middle of
// the control, halves rounded down; as a shell array "(x y)".
QString clickPoint(const QWidget& control, const QWidget& window);

// The Tab presses that take the focus from where it is in `window` to `target`, as the keyboard
// moves it; none when Tab never reaches it.
std::optional<int> tabsTo(QWidget& window, const QWidget& target);

// The facts as they are gathered: shell assignments in order, and the names of those that could
// not be found.
class FactsFile {
public:
    void comment(const QString& text);
    // `value` as the shell reads it: a number, a quoted word or an array.
    void add(const QString& name, const QString& value);
    void add(const QString& name, long long value);
    // The Tabs from the focus in `window` to `target` (tabsTo), or a missing fact.
    void addTabs(const QString& name, QWidget& window, const QWidget& target);
    // A fact the windows do not give.
    void addMissing(const QString& name) { mMissing.append(name); }

    const QStringList& missing() const { return mMissing; }
    const QString& text() const { return mText; }

    // Writes the file at `path` when no fact is missing. Otherwise it reports on stderr naming
    // each missing fact, and removes an earlier file there; when the file cannot be written it
    // reports that. Returns whether it wrote the file.
    bool save(const QString& path) const;

private:
    QString mText;
    QStringList mMissing;
};

// Every fact of the program's windows, with the stand-in browser's path.
void gather(FactsFile& facts, const QString& standInBrowser);

} // namespace windowfacts
