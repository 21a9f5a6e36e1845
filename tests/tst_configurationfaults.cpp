// The configuration file when things go wrong: a write that runs out of space or permission, a
// writer killed midway, and files that are nothing like what the launcher writes. Writes that
// must fail or be killed run in a process of their own (orvane_configwriter).
#include "core/configurationfile.h"
#include "strings/runtimeerror.h"
#include "tests/filesupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray kEarlier = "platform=0\r\nbrowserpath=/earlier/browser\r\nscreenwidth=800\r\n\r\n";

using testsupport::readAll;
using testsupport::writeFile;

// What orvane_configwriter's write number `write` stores, written here by the same writer: what
// matters is that the file is one write whole, and its format is the configuration suite's. Write 0
// stands for the earlier file.
QByteArray writerBytes(int write, qsizetype length) {
    if (write == 0)
        return kEarlier;
    QTemporaryDir folder;
    configurationfile::Settings settings;
    settings.platform = write;
    settings.browserPath = QString(length, QChar(char16_t(u'a' + (write - 1) % 26)));
    settings.screenWidth = 1024;
    const QString path = folder.filePath(QStringLiteral("orvanemenu.ini"));
    configurationfile::write(path, settings);
    return readAll(path);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// What the writer's process is started under: a file-size limit (the disk as good as full) and
// another user.
enum class Limit { None, FileSize64K };
struct User {
    bool change = false;
    uid_t uid = 0;
    gid_t gid = 0;
    // The writer as this user can run it: another user may not reach into the build folder
    // (a clone in root's home, which only root may enter).
    std::string program = ORVANE_CONFIGWRITER;
};

// A running orvane_configwriter with its standard output on a pipe.
class Writer {
public:
    Writer(const QString& folder, qsizetype length, int writes, Limit limit = Limit::None,
           User user = {}) {
        // Everything the child needs is made before fork: the test process has threads, so the
        // child may only make system calls until it executes the writer.
        std::string program = user.program;
        std::string folderArg = folder.toStdString();
        std::string lengthArg = std::to_string(length);
        std::string writesArg = std::to_string(writes);
        char* argv[] = {program.data(), folderArg.data(), lengthArg.data(), writesArg.data(),
                        nullptr};
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        mPid = fork();
        if (mPid == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            if (limit == Limit::FileSize64K) {
                // Writes beyond the limit then fail with EFBIG, as on a full disk, instead of the
                // signal ending the process.
                const rlimit small{64 * 1024, 64 * 1024};
                if (setrlimit(RLIMIT_FSIZE, &small) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
                    _exit(125);
            }
            if (user.change &&
                (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0))
                _exit(125);
            execv(argv[0], argv);
            _exit(127);
        }
        close(pipeEnds[1]);
        mOutput = pipeEnds[0];
    }
    ~Writer() {
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        if (mOutput >= 0)
            close(mOutput);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return mPid > 0 && mOutput >= 0; }

    // The next line of output without its line end; empty at the end of the output, or when none
    // came within a minute (a hang).
    std::string readLine() {
        std::string line;
        for (;;) {
            pollfd ready{mOutput, POLLIN, 0};
            if (poll(&ready, 1, 60000) <= 0)
                return {};
            char c = 0;
            if (read(mOutput, &c, 1) != 1)
                return line;
            if (c == '\n')
                return line;
            line += c;
        }
    }

    std::string readRest() {
        std::string rest;
        for (std::string line = readLine(); !line.empty(); line = readLine())
            rest += line + '\n';
        return rest;
    }

    void kill9() { kill(mPid, SIGKILL); }

    // The wait status once the writer has ended; killed after a minute if it hangs.
    int wait() {
        int status = 0;
        for (int tenths = 0; tenths < 600; ++tenths) {
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "the writer did not end within a minute";
        kill(mPid, SIGKILL);
        waitpid(mPid, &status, 0);
        mPid = -1;
        return status;
    }

private:
    pid_t mPid = -1;
    int mOutput = -1;
};

class ConfigurationWriteFaults : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Open to other users, so that the writer can also run as an unprivileged one.
        ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        folder = root.filePath("launcher");
    }

    // A fresh launcher folder, holding the earlier configuration when asked.
    void makeFolder(bool withEarlier) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (withEarlier) {
            ASSERT_TRUE(writeFile(ini(), kEarlier));
        }
    }
    QString ini() const { return folder + "/orvanemenu.ini"; }

    QTemporaryDir root;
    QString folder;
};

TEST_F(ConfigurationWriteFaults, FailedWriteRaisesAndLeavesNothingBehind) {
    // The superuser ignores folder permissions: a read-only folder needs an ordinary user, so as
    // root the writer runs as nobody against root's files.
    User ordinary;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "running as root and there is no user nobody to write as";
        const QString program = root.filePath("orvane_configwriter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_CONFIGWRITER), program));
        ordinary = {true, nobody->pw_uid, nobody->pw_gid, QFile::encodeName(program).toStdString()};
    }

    struct Case {
        const char* name;
        bool readOnly; // else the disk is full
        bool withEarlier;
        int error;
    };
    const Case cases[] = {
        {"disk full", false, false, 75},
        {"disk full, earlier file", false, true, 75},
        {"read-only folder", true, false, 70},
        // The earlier file is read-only too, as a user protecting the folder would leave it.
        {"read-only folder, earlier file", true, true, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFolder(c.withEarlier);
        if (c.readOnly) {
            if (c.withEarlier) {
                ASSERT_EQ(chmod(QFile::encodeName(ini()).constData(), 0444), 0);
            }
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        }
        // On the full disk, a browser path far beyond the 64 KiB limit.
        Writer writer(folder, c.readOnly ? 100 : 1 << 20, 1,
                      c.readOnly ? Limit::None : Limit::FileSize64K,
                      c.readOnly ? ordinary : User{});
        ASSERT_TRUE(writer.started());
        const std::string output = writer.readRest();
        const int status = writer.wait();
        chmod(QFile::encodeName(folder).constData(), 0755);

        EXPECT_EQ(output, "writing 1\nerror " + std::to_string(c.error) + "\n");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "wait status " << status;
        // No partial file and no temporary one; the earlier file byte for byte.
        EXPECT_EQ(entries(folder), c.withEarlier ? QStringList{"orvanemenu.ini"} : QStringList{});
        if (c.withEarlier) {
            EXPECT_EQ(readAll(ini()), kEarlier);
        }
    }
}

// A writer killed at moments spread over its write of a 20 MB configuration (composing the
// text, writing, syncing, renaming): each time the file is whole, either the one in place before
// or the new one.
TEST_F(ConfigurationWriteFaults, KilledWriterLeavesTheEarlierOrTheNewFileWhole) {
    constexpr qsizetype kLength = 20 << 20;
    using Clock = std::chrono::steady_clock;

    // How long one write takes in this build on this machine, from the writer's announcements,
    // so that the kills below land at the same phases in a plain and in a sanitizer build.
    Clock::duration cycle;
    {
        makeFolder(true);
        Writer writer(folder, kLength, 3);
        ASSERT_TRUE(writer.started());
        ASSERT_EQ(writer.readLine(), "writing 1");
        ASSERT_EQ(writer.readLine(), "writing 2");
        const Clock::time_point second = Clock::now();
        ASSERT_EQ(writer.readLine(), "writing 3");
        cycle = Clock::now() - second;
        ASSERT_TRUE(WIFEXITED(writer.wait()));
        ASSERT_EQ(readAll(ini()), writerBytes(3, kLength));
    }

    // Killed during write 1 (the earlier file in place) at these fractions of a write's time;
    // the last ones reach into write 2, over a file of the same size.
    const double fractions[] = {0, 0.3, 0.5, 0.6, 0.7, 0.8, 0.85, 0.9, 0.95, 1.1, 1.7};
    int keptEarlier = 0;
    for (const double fraction : fractions) {
        SCOPED_TRACE(testing::Message() << "killed " << fraction << " of a write after it began");
        makeFolder(true);
        // More writes than any kill waits for: the writer is always still busy when killed.
        Writer writer(folder, kLength, 50);
        ASSERT_TRUE(writer.started());
        ASSERT_EQ(writer.readLine(), "writing 1");
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(cycle * fraction));
        writer.kill9();
        const int status = writer.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, wait status " << status;

        const QByteArray bytes = readAll(ini());
        int write = 0;
        if (bytes != kEarlier) {
            const qsizetype lineEnd = bytes.indexOf("\r\n");
            ASSERT_TRUE(bytes.startsWith("platform=") && lineEnd > 0)
                << "not a configuration: " << bytes.left(40).toStdString();
            write = bytes.mid(9, lineEnd - 9).toInt();
        }
        EXPECT_TRUE(bytes == writerBytes(write, kLength))
            << "the file is not write " << write << " whole (" << bytes.size() << " bytes)";
        if (write == 0)
            ++keptEarlier;
    }
    std::printf("write time %lld ms; kills that kept the earlier file: %d of %zu\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(cycle).count()),
                keptEarlier, std::size(fractions));
}

// Files that are not what the launcher writes: each either reads as far as it goes or raises an
// ordinary run-time error (13 type mismatch, 6 overflow); nothing crashes or hangs.
TEST(UnusualConfigurationFiles, ReadTheSettingsOrRaiseARuntimeError) {
    constexpr qsizetype k10MB = 10 << 20;
    std::mt19937 random(20240613);
    auto garbage = [&random](qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random() & 0xff);
        return bytes;
    };
    const QByteArray noise = garbage(1 << 20);
    for (const char* label : {"platform", "browserpath", "screenwidth"})
        ASSERT_FALSE(noise.contains(label)) << "the noise happens to hold a label";

    struct Case {
        const char* name;
        QByteArray bytes;
        int error; // 0 when the settings read as below
        qint32 platform;
        QString browser;
        qint32 width;
    };
    const Case cases[] = {
        {"empty", "", 13, 0, {}, 0},
        {"binary garbage", noise, 13, 0, {}, 0},
        {"garbage lines around the settings",
         noise.left(65536) + "\nplatform=2\nbrowserpath=/b r\nscreenwidth=640\n" +
             noise.mid(65536, 65536),
         0, 2, "/b r", 640},
        {"a 10 MB line before the settings",
         QByteArray(k10MB, 'x') + "\r\nplatform=1\r\nbrowserpath=/b\r\nscreenwidth=800\r\n", 0, 1,
         "/b", 800},
        {"a 10 MB browser path",
         "platform=1\r\nbrowserpath=" + QByteArray(k10MB, 'y') + "\r\nscreenwidth=800\r\n", 0, 1,
         QString(k10MB, QLatin1Char('y')), 800},
        {"a 10 MB number", "platform=" + QByteArray(k10MB, '9') + "\r\n", 6, 0, {}, 0},
        {"10 MB without a line end", QByteArray(k10MB, 'z'), 13, 0, {}, 0},
        {"no line ends between the settings",
         "platform=1browserpath=/bscreenwidth=800",
         13,
         0,
         {},
         0},
        {"a NUL after a number",
         QByteArray("platform=1\0\r\nscreenwidth=800\r\n", 30),
         13,
         0,
         {},
         0},
    };

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("orvanemenu.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path, c.bytes));
        try {
            const configurationfile::Settings read =
                configurationfile::read(path, StringSection::hostPathStyle());
            EXPECT_EQ(c.error, 0) << "no error raised";
            EXPECT_EQ(read.platform, c.platform);
            EXPECT_TRUE(read.browserPath == c.browser)
                << "browser path of " << read.browserPath.size()
                << " characters: " << read.browserPath.left(40).toStdString();
            EXPECT_EQ(read.screenWidth, c.width);
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
    }
}

} // namespace
