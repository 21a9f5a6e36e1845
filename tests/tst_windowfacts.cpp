// The facts tool's keys: the Tabs to a control the keyboard reaches are a fact; a control Tab
// never reaches is a missing fact, named, and no facts file is left on which a script would press
// nothing. The facts file, in a build folder named with the characters a shell treats specially,
// read back by the scripts' own load_facts.
#include "launcher/executive.h"
#include "tests/testsupport.h"
#include "tools/windowfacts.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowFacts, TabsToAControlAreAFactAndAnUnreachableOneIsMissing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget window;
    QPushButton first(QStringLiteral("first"), &window);
    QPushButton second(QStringLiteral("second"), &window);
    QPushButton unreachable(QStringLiteral("unreachable"), &window);
    unreachable.setFocusPolicy(Qt::NoFocus);
    testsupport::showActive(window);
    first.setFocus();
    ASSERT_EQ(window.focusWidget(), &first);

    windowfacts::FactsFile reached;
    reached.addTabs(QStringLiteral("SECOND_TABS"), window, second);
    EXPECT_EQ(reached.text(), QString("SECOND_TABS=1\n"));
    EXPECT_TRUE(reached.missing().isEmpty());
    const QString written = folder.filePath("reached.sh");
    EXPECT_TRUE(reached.save(written));
    EXPECT_EQ(testsupport::readAll(written), QByteArray("SECOND_TABS=1\n"));

    windowfacts::FactsFile notReached;
    notReached.add(QStringLiteral("BEFORE"), 1);
    notReached.addTabs(QStringLiteral("UNREACHABLE_TABS"), window, unreachable);
    EXPECT_EQ(notReached.missing(), QStringList{"UNREACHABLE_TABS"});
    EXPECT_FALSE(notReached.text().contains("UNREACHABLE_TABS"));
    // Nor is an earlier build's file left for a script to read.
    const QString refused = folder.filePath("refused.sh");
    ASSERT_TRUE(testsupport::writeFile(refused, "UNREACHABLE_TABS=2\n"));
    EXPECT_FALSE(notReached.save(refused));
    EXPECT_FALSE(QFile::exists(refused));
    window.close();
}

// What the scripts read of the texts the file holds: each exactly as the program has it.
TEST(WindowFacts, TheScriptsReadEachTextAsItIsFromABuildFolderOfAnyName) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString names[] = {"it's here", "say \"hi\" $HOME `b` back\\slash", "100% été"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString build = top.filePath(name);
        ASSERT_TRUE(QDir().mkpath(build));
        const QString browser = build + QStringLiteral("/orvane_recorder");
        windowfacts::FactsFile facts;
        windowfacts::gather(facts, browser);
        ASSERT_TRUE(facts.save(build + QStringLiteral("/e2e-facts.sh")));

        QProcess shell;
        shell.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("source \"$0\" && load_facts \"$1\" && printf '%s\\n' "
                                    "\"$STAND_IN_BROWSER\" \"$FACTS_TOOL\" \"$VERSION_CAPTION\" "
                                    "\"$INSTALLER_CAPTION\" \"$APPLICATION_TITLE\""),
                     QStringLiteral(ORVANE_DISPLAY_LIBRARY), build});
        ASSERT_TRUE(shell.waitForFinished(20000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
        const QStringList expected = {browser, build + QStringLiteral("/tools/orvane_facts"),
                                      Executive::versionCaption(), Executive::installerCaption(),
                                      Executive::applicationTitle()};
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).toStdString(),
                  (expected.join('\n') + '\n').toStdString());
    }
}

} // namespace
