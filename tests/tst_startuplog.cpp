// The start-up log on a file of its own: the date line it opens with, the bytes each kind of
// record adds, and the run-time errors of a file it cannot create.
#include "core/startuplog.h"
#include "strings/runtimeerror.h"
#include "tests/filesupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Record = StartupLog::Record;
using testsupport::afterDateLine;
using testsupport::readAll;

class StartupLogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path() const { return folder.filePath("orvanemenu.log"); }

    QTemporaryDir folder;
    StartupLog log;
};

// Every record reaches the file as it is written, without waiting for the log to be closed.
TEST_F(StartupLogTest, EachRecordIsInTheFileAtOnce) {
    const struct {
        QString text;
        Record mode;
        QByteArray fileAfter;
    } steps[] = {
        {"A", Record::NewLine, "\r\nA\r\n"},
        {"B", Record::Continued, "\r\nA\r\nB\r\n"},
        {"", Record::NewLine, "\r\nA\r\nB\r\n\r\n\r\n"},
        {"locations:\r\n", Record::NewLine, "\r\nA\r\nB\r\n\r\n\r\n\r\nlocations:\r\n\r\n"},
    };
    log.open(path());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.fileAfter.toStdString());
        log.write(step.text, step.mode);
        EXPECT_EQ(afterDateLine(readAll(path())), step.fileAfter);
    }
    log.close();
}

TEST_F(StartupLogTest, OpeningEmptiesAnEarlierLogAndWritesTheDateLine) {
    ASSERT_TRUE(testsupport::writeFile(path(), QByteArray(4096, 'x')));
    log.open(path());
    log.close();

    const QByteArray written = readAll(path());
    EXPECT_FALSE(written.contains('x'));
    EXPECT_TRUE(written.endsWith("\r\n"));
    EXPECT_EQ(written.count("\r\n"), 1);
}

TEST_F(StartupLogTest, AFileThatCannotBeCreatedRaisesItsRuntimeError) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("orvanemenu.log")); // refused even to root
    const struct {
        QString path;
        int number;
    } cases[] = {
        {path(), RuntimeError::PathFileAccessError},
        {folder.filePath("missing/orvanemenu.log"), RuntimeError::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        StartupLog unopened;
        try {
            unopened.open(c.path);
            ADD_FAILURE() << "the log was opened";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number);
        }
        unopened.close();
    }
}

} // namespace
