// The start-up narration the runs expect, read from the transcript (tests/fixtures/narration.txt,
// compiled in as a resource): its sections in order, with the launcher's folder, the settings and
// the places searched filled in. The one reader of the transcript: the facts tool prints it for
// the end-to-end drivers, and the suites read it too.
#pragma once

#include "core/settings.h"
#include "core/startuplog.h"
#include "strings/lineend.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace transcript {

struct NarrationRecord {
    bool continues; // continues the line before rather than starting a new one
    QString text;
};

struct NarrationValues {
    QString launcher;
    // Told as the narration tells them: each setting's value fills in its name, "{screen width}".
    Settings settings;
    QStringList searched;
};

// The records of `sections`, in the order given; empty when the fixture cannot be read.
inline QList<NarrationRecord> narration(const QStringList& sections,
                                        const NarrationValues& values) {
    QFile file(QStringLiteral(":/fixtures/narration.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QList<NarrationRecord>>> read;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            read.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (read.isEmpty() || line.size() < 2 || line[1] != QLatin1Char(' ') ||
            (line[0] != QLatin1Char('0') && line[0] != QLatin1Char('1')))
            continue; // comments and blank lines
        const bool continues = line[0] == QLatin1Char('1');
        QString text = line.mid(2);
        if (text == QLatin1String("{searched}")) {
            for (const QString& place : values.searched)
                read.last().second.append({continues, place});
            continue;
        }
        text.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"))
            .replace(QLatin1String("{launcher}"), values.launcher);
        for (const settings::Narrated& setting : settings::kNarrated)
            text.replace(QLatin1Char('{') + QLatin1String(setting.name) + QLatin1Char('}'),
                         setting.value(values.settings));
        read.last().second.append({continues, text});
    }
    QList<NarrationRecord> records;
    for (const QString& section : sections)
        for (const auto& [name, sectionRecords] : read)
            if (name == section)
                records += sectionRecords;
    return records;
}

// The records as the start-up log holds them after its date line.
inline QByteArray narrationLog(const QList<NarrationRecord>& records) {
    QByteArray log;
    for (const NarrationRecord& record : records)
        log += (StartupLog::lead(record.continues ? StartupLog::Record::Continued
                                                  : StartupLog::Record::NewLine) +
                record.text + kCrLf)
                   .toLocal8Bit();
    return log;
}

} // namespace transcript
