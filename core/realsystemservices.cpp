// The real operating-system services: the platform layer, in Qt's text and file types.
#include "core/systemservices.h"

#include "core/browseraccess.h"
#include "platform/platform.h"
#include "strings/fileerror.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

class RealSystemServices : public SystemServices {
public:
    // Asked once: the program sets up its Qt by this folder before Qt starts, and the Executive
    // later finds its files in the same one.
    QString executableDirectory() override {
        static const QString folder = fromUtf8(platform::executableDirectory());
        return folder;
    }
    QString executableBaseName() override { return fromUtf8(platform::executableBaseName()); }
    QString windowsDirectory() override { return fromUtf8(platform::windowsDirectory()); }
    QString systemDirectory() override { return fromUtf8(platform::systemDirectory()); }

    PlatformVersion platformVersion() override {
        platform::VersionRecord record;
        PlatformVersion version;
        version.answered = platform::queryVersion(record);
        version.platformId = record.platformId;
        version.majorVersion = record.majorVersion;
        version.minorVersion = record.minorVersion;
        return version;
    }

    bool isOrdinaryFile(const QString& path) override {
        return platform::isOrdinaryFile(path.toStdString());
    }

    bool exists(const QString& path) override { return QFileInfo::exists(path); }

    std::vector<BrowserEntry> browserCandidates() override {
        std::vector<BrowserEntry> entries;
        for (const auto& candidate : platform::browserCandidates())
            entries.push_back({fromUtf8(candidate.label), fromUtf8(candidate.path)});
        return entries;
    }

    void appendToFile(const QString& path, const QByteArray& bytes) override {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw fileError(file, FileAccess::Write);
        if (file.write(bytes) < 0 || !file.flush())
            throw fileError(file, FileAccess::Write);
    }

    void pause(int milliseconds) override {
        platform::pause(static_cast<unsigned>(milliseconds > 0 ? milliseconds : 0));
    }

    BrowserAccess browserAccess(const QString& browser, const QString& folder) override {
        return ::browserAccess(browser, folder);
    }

    bool startProgram(const QString& program, const QString& argument, QString* error) override {
        std::string reason;
        const bool started =
            platform::startProgram(program.toStdString(), argument.toStdString(), &reason);
        if (!started && error)
            *error = fromUtf8(reason);
        return started;
    }

    void endProgram(int status) override {
        // At once, from wherever the program is (a modal window's loop included); the Executive
        // has closed its files. _Exit rather than exit: exit would run the static destructors,
        // and the one owning the Executive would tear down its widgets after Qt's own statics are
        // gone (a crash, status 139 instead of `status`), possibly from inside their event loop.
        std::fflush(nullptr);
        std::_Exit(status);
    }
};

} // namespace

SystemServices& realSystemServices() {
    static RealSystemServices services;
    return services;
}
