// POSIX stand-ins for the Windows services the launcher was designed around. Where the executable
// is, POSIX does not say: each system answers that in a file of its own (executablepath.h).
#include "platform/executablepath.h"
#include "platform/platform.h"
#include "platform/startfailure.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

std::string convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    const bool fromUtf8 = std::strcmp(from, "UTF-8") == 0;
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the target cannot hold, or a broken sequence: mark it and go on. From
            // UTF-8 the whole character is passed over (its continuation bytes too), so that it
            // leaves one mark rather than one per byte.
            out.push_back('?');
            do {
                ++in;
                --inLeft;
            } while (fromUtf8 && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(cd);
    return out;
}

const char* localeCharset() {
    const char* charset = nl_langinfo(CODESET);
    return (charset && *charset) ? charset : "UTF-8";
}

} // namespace

std::string executableDirectory() {
    const std::string path = detail::executablePath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string executableBaseName() {
    const std::string path = detail::executablePath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// There is no Windows folder on POSIX; these two fixed system-wide configuration folders take
// the places of the Windows and system folders in the configuration search.
std::string windowsDirectory() {
    return "/etc/";
}

std::string systemDirectory() {
    return "/usr/local/etc/";
}

bool queryVersion(VersionRecord&) {
    // No Windows version to report: the launcher then classifies the platform as unknown.
    return false;
}

bool isOrdinaryFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool startProgram(const std::string& program, const std::string& argument, std::string* error) {
    if (program.empty())
        return detail::startFailed(error, "no program given");
    struct stat info {};
    if (stat(program.c_str(), &info) != 0)
        return detail::startFailed(error, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return detail::startFailed(error, "not a regular file");

    // A session of its own: the browser stays open when the terminal the launcher was started
    // from goes away.
    posix_spawnattr_t attributes;
    if (const int rc = posix_spawnattr_init(&attributes); rc != 0)
        return detail::startFailed(error, std::strerror(rc));
    if (const int rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID); rc != 0) {
        posix_spawnattr_destroy(&attributes);
        return detail::startFailed(error, std::strerror(rc));
    }
    std::string programCopy = program;
    std::string argumentCopy = argument;
    char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
    pid_t browser = 0;
    // glibc reports a program that cannot be executed here, with exec's own error, and never
    // hands it to a shell.
    const int rc = posix_spawn(&browser, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        return detail::startFailed(error, std::strerror(rc));

    // Waited for in the background, so that a browser that ends while the launcher is still open
    // leaves no zombie behind. Without a thread to spare the browser runs all the same: the start
    // succeeded, and what is left is reaped when the launcher ends.
    try {
        std::thread([browser] {
            while (waitpid(browser, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
    }
    return true;
}

void pause(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string toCodePage(const std::string& utf8) {
    return convert(utf8, localeCharset(), "UTF-8");
}

std::string fromCodePage(const std::string& bytes) {
    return convert(bytes, "UTF-8", localeCharset());
}

} // namespace platform
