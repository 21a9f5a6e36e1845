// The facts tool's keys: the Tabs to a control the keyboard reaches are a fact; a control Tab
// never reaches is a missing fact, named, and no facts file is left on which a script would press
// nothing.
#include "tests/testsupport.h"
#include "tools/windowfacts.h"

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

} // namespace
