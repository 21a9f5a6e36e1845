// The players' guide against the two messages that send players to it: the file the wizard's
// resolution advice names is the guide, and the section the menu's browser message names is one of
// its headings, as is the screen-resolution section the advice promises. The names are read from
// the windows themselves, so a changed message cannot drift away from the guide unnoticed.
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/controlname.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace {

// Plain-text headings: a line underlined by a line of '=' or '-' as long as itself. Maps each
// heading's line number to its text.
std::map<int, QString> headingsOf(const QStringList& lines) {
    std::map<int, QString> headings;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString& underline = lines[i + 1];
        if (!lines[i].isEmpty() && underline.size() == lines[i].size() &&
            (underline == QString(underline.size(), QLatin1Char('=')) ||
             underline == QString(underline.size(), QLatin1Char('-'))))
            headings[i] = lines[i];
    }
    return headings;
}

QStringList titles(const std::map<int, QString>& headings) {
    QStringList all;
    for (const auto& heading : headings)
        all << heading.second;
    return all;
}

// The lines between a heading and the next one.
QString sectionOf(const QStringList& lines, const std::map<int, QString>& headings,
                  const QString& title) {
    for (auto heading = headings.begin(); heading != headings.end(); ++heading) {
        if (heading->second != title)
            continue;
        const auto next = std::next(heading);
        const int end = next == headings.end() ? int(lines.size()) : next->first;
        return lines.mid(heading->first + 2, end - heading->first - 2).join(QLatin1Char('\n'));
    }
    return QString();
}

using Readme = testsupport::LauncherFolderTest;

TEST_F(Readme, HoldsTheSectionsTheMessagesPointTo) {
    fake.startSucceeds = false;
    Executive exec(fake, fake);
    gExecutive = &exec;

    QString browserMessage;
    QString resolutionAdvice;
    {
        orvanemenuform menu;
        exec.attach(menu);
        menu.Load();
        menu.Picture1_Click(0);
        ASSERT_EQ(fake.informations.size(), 1);
        browserMessage = fake.informations[0];

        installer wizard(fake, fake, exec.learnplatformversion());
        testsupport::toResolutionStep(wizard, fake, {800, 600});
        resolutionAdvice = testsupport::textOf(*findControl<QWidget>(wizard, "Text2", 1));
    }
    gExecutive = nullptr;

    const QRegularExpressionMatch file =
        QRegularExpression(QStringLiteral("see the (\\S+) file in the game directory"))
            .match(resolutionAdvice);
    ASSERT_TRUE(file.hasMatch()) << resolutionAdvice.toStdString();
    const QRegularExpressionMatch section =
        QRegularExpression(QStringLiteral("see the (\\S+) file under '([^']+)'"))
            .match(browserMessage);
    ASSERT_TRUE(section.hasMatch()) << browserMessage.toStdString();

    const QFileInfo guide(QStringLiteral(ORVANE_README));
    EXPECT_EQ(guide.fileName(), file.captured(1));
    EXPECT_EQ(guide.baseName().toUpper(), section.captured(1).toUpper());

    QFile text(guide.filePath());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'));
    const std::map<int, QString> headings = headingsOf(lines);
    const QStringList named = titles(headings);
    EXPECT_TRUE(named.contains(section.captured(2))) << named.join(" | ").toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("Screen resolution")))
        << named.join(" | ").toStdString();

    // The section explains the very message that names it.
    const QString errors = sectionOf(lines, headings, section.captured(2));
    const QString firstLine = browserMessage.section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(errors.contains(QLatin1Char('"') + firstLine + QLatin1Char('"')))
        << firstLine.toStdString();
}

} // namespace
