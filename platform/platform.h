// The launcher's thin operating-system layer: everything it asks of the host that the window
// toolkit does not already provide. No Qt here, so that this layer builds and is tested on its own
// (also with a Windows cross compiler).
//
// Texts crossing this interface are UTF-8. The Windows implementation converts at its boundary:
// paths go to the wide ("W") entry points as UTF-16, so that no name is lost to the code page; the
// folder and version queries use the ANSI ("A") ones, their text read in the active code page.
//
//   service                  Windows                              POSIX stand-in
//   executable folder, name  module file name, name without .exe  /proc/self/exe, whole name
//   Windows / system folder  GetWindowsDirectoryA / ...SystemA    /etc/ and /usr/local/etc/
//   version record           GetVersionExA                        the call fails (false)
//   ordinary file            exists, not dir, hidden or system    regular file, links followed
//   start a browser          CreateProcess, maximised, focused    posix_spawn, no shell, detached
//   pause                    Sleep                                std::this_thread::sleep_for
//   browsers offered         IE and Mozilla at fixed paths        desktop entries for http,
//   xdg-open a sandboxed browser      (none)                               a Flatpak's exported
//   program
//
// The POSIX stand-ins are POSIX's own but for the executable's path, which each system tells in
// its own way (platform_linux.cpp: /proc/self/exe), and for the browsers a desktop has, which
// Linux desktops list in their desktop entries (browsers_linux.cpp, through GIO).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Folder of the running executable, without a trailing separator except at a root
// ("C:\" on Windows, "/" on POSIX). Empty when the host cannot tell.
std::string executableDirectory();

// The executable's base name: without ".exe" on Windows, the whole file name on POSIX.
std::string executableBaseName();

// The Windows folder and the system folder, each ending in the host separator. When the host
// reports nothing (zero characters), the separator alone: the root of the current drive.
std::string windowsDirectory();
std::string systemDirectory();

// The operating system's version-information record, laid out as the Win32 OSVERSIONINFOA
// (148 bytes) so that the same record serves both implementations.
struct VersionRecord {
    std::uint32_t size = sizeof(VersionRecord);
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    char servicePack[128] = {};
};
static_assert(sizeof(VersionRecord) == 148, "the version record must keep the Win32 layout");

// Completes `record` (whose size field must be 148). Returns false when the host cannot answer;
// the record then stays as it was given.
bool queryVersion(VersionRecord& record);

// The platforms the launcher tells apart, by their index: the number the configuration file
// stores and the position of the name the first-run wizard lists. kUnknownPlatform is none of
// them, with no list entry.
constexpr int kUnknownPlatform = -1;
constexpr int kWindows95 = 0;
constexpr int kWindows98 = 1;
constexpr int kWindowsMe = 2;
constexpr int kWindowsNt = 3;
constexpr int kWindows2000 = 4;
struct PlatformName {
    int index;
    const char* name;
};
constexpr PlatformName kPlatformNames[] = {
    {kWindows95, "Windows 95"}, {kWindows98, "Windows 98"},     {kWindowsMe, "Windows Me"},
    {kWindowsNt, "Windows NT"}, {kWindows2000, "Windows 2000"},
};

// The launcher's platform index for a version record's family, major and minor numbers. A pure
// table, the same on every host.
int classifyPlatform(std::uint32_t platformId, std::uint32_t majorVersion,
                     std::uint32_t minorVersion);

// True for an existing ordinary file: on Windows neither a directory nor hidden nor system
// (read-only and archive files count); on POSIX a regular file, symbolic links followed.
bool isOrdinaryFile(const std::string& path);

// Starts `program` with `argument` as its one argument, without a shell and without waiting for
// it. On Windows the window opens maximised with the focus. Returns false, with a short reason in
// `error` when given, if the program could not be started (missing, a folder, not executable).
bool startProgram(const std::string& program, const std::string& argument,
                  std::string* error = nullptr);

// Blocks the calling thread for `milliseconds`.
void pause(unsigned milliseconds);

// A browser the first-run wizard offers when its executable is present.
struct BrowserCandidate {
    std::string label; // the list entry text
    std::string path;  // the executable to test for and to store
};
// On Windows the two fixed candidates. On Linux every desktop entry that handles http or https
// addresses, "<Name> is installed", by name (ASCII letters folded, then by program), each program
// once, a Flatpak's as its exported program (<installation>/exports/bin/<app ID>); then "The
// system's default browser", /usr/bin/xdg-open.
std::vector<BrowserCandidate> browserCandidates();

// A browser that runs in a sandbox of its own (a Flatpak app), which reads only what is shared
// with it: its app ID and the program that starts it with an address as it is.
struct SandboxedBrowser {
    std::string appId;
    std::string program;
};
// The sandboxed browser `browserPath` starts: a Flatpak's exported program, or xdg-open when the
// desktop's default for http addresses is a Flatpak (its exported program then). Nothing for any
// other browser, and always nothing on Windows.
std::optional<SandboxedBrowser> sandboxedBrowser(const std::string& browserPath);

// Conversions between UTF-8 and the host's 8-bit code page (CP_ACP on Windows, the locale's
// character set on POSIX). Characters the code page lacks become '?'.
std::string toCodePage(const std::string& utf8);
std::string fromCodePage(const std::string& bytes);

} // namespace platform
