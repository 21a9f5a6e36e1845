// The Windows implementation: the Win32 services the launcher was designed around.
//
// Paths cross into the system as UTF-16 through the wide ("W") entry points: a UTF-8 path converts
// to UTF-16 without loss, whereas the active code page lacks most of Unicode, so a game folder
// named in another script would otherwise reach the system as '?' and never be found. The Windows
// and system folders and the version record come from the ANSI ("A") calls whose buffer and record
// layout the launcher keeps; their text is converted from the active code page at this boundary.
#include "platform/platform.h"
#include "platform/platform_win_detail.h"
#include "platform/startfailure.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace platform {

namespace {

std::wstring widen(const std::string& text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

// A character outside the Basic Multilingual Plane as the one replacement character, so that
// an 8-bit code page marks it once rather than once for each half of its surrogate pair.
std::wstring oneUnitPerCharacter(const std::wstring& wide) {
    std::wstring out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const bool pair =
            IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]);
        out.push_back(pair ? L'\xFFFD' : wide[i]);
        i += pair ? 1 : 0;
    }
    return out;
}

std::string narrow(std::wstring wide, UINT codePage) {
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    // Best-fit mapping would turn characters the code page lacks into look-alikes (a full-width
    // backslash into a path separator); the default character '?' keeps them visible instead.
    // UTF-8 as the active code page accepts neither option, and needs neither.
    const bool lossy = codePage != CP_UTF8;
    const DWORD flags = lossy ? WC_NO_BEST_FIT_CHARS : 0;
    const char* fallback = lossy ? "?" : nullptr;
    if (lossy)
        wide = oneUnitPerCharacter(wide);
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, fallback, nullptr);
    return text;
}

UINT activeCodePage() {
    // CP_ACP itself is refused with the flags above when the active code page is UTF-8.
    return GetACP();
}

std::string systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    const std::string number = "error " + std::to_string(code);
    return message.empty() ? number : narrow(message, CP_UTF8) + " (" + number + ")";
}

std::string modulePath() {
    // The call truncates silently, reporting a full buffer: grow until the name fits with room.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return narrow(buffer.substr(0, length), CP_UTF8);
        if (buffer.size() >= 32768) // the longest path Windows has
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

// Both folder calls take the same 145-character buffer the launcher always gave them.
constexpr UINT kFolderBufferSize = 145;

} // namespace

std::string executableDirectory() {
    return win::moduleDirectory(modulePath());
}

std::string executableBaseName() {
    return win::moduleBaseName(modulePath());
}

std::string windowsDirectory() {
    char buffer[kFolderBufferSize] = {};
    const UINT answer = GetWindowsDirectoryA(buffer, kFolderBufferSize);
    return win::folderFromAnswer(buffer, kFolderBufferSize, answer);
}

std::string systemDirectory() {
    char buffer[kFolderBufferSize] = {};
    const UINT answer = GetSystemDirectoryA(buffer, kFolderBufferSize);
    return win::folderFromAnswer(buffer, kFolderBufferSize, answer);
}

bool queryVersion(VersionRecord& record) {
    static_assert(sizeof(OSVERSIONINFOA) == sizeof(VersionRecord),
                  "the version record mirrors OSVERSIONINFOA");
    if (record.size != sizeof(OSVERSIONINFOA))
        return false;
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // GetVersionExA is deprecated because it reports an application without a compatibility
    // manifest as Windows 8 (6.2) on later systems. That answer is what the launcher's
    // classification expects, so the old call is the right one here.
#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996)
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    const BOOL answered = GetVersionExA(&info);
#if defined(_MSC_VER)
#pragma warning(pop)
#else
#pragma GCC diagnostic pop
#endif
    if (!answered)
        return false;
    record.majorVersion = info.dwMajorVersion;
    record.minorVersion = info.dwMinorVersion;
    record.buildNumber = info.dwBuildNumber;
    record.platformId = info.dwPlatformId;
    std::memcpy(record.servicePack, info.szCSDVersion, sizeof record.servicePack);
    return true;
}

bool isOrdinaryFile(const std::string& path) {
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(widen(path, CP_UTF8).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & kNotOrdinary) == 0;
}

bool startProgram(const std::string& program, const std::string& argument, std::string* error) {
    if (program.empty())
        return detail::startFailed(error, "no program given");

    // The program is named on its own as well, so the system never re-splits the command line to
    // find it: spaces in its folder cannot make something else run.
    const std::wstring application = widen(program, CP_UTF8);
    std::wstring commandLine =
        widen("\"" + program + "\" " + win::quoteArgument(argument), CP_UTF8);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // A normal maximised show also gives the new window the focus.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return detail::startFailed(error, systemMessage(GetLastError()));
    // Not waited for: the browser lives on its own.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void pause(unsigned milliseconds) {
    Sleep(milliseconds);
}

std::vector<BrowserCandidate> browserCandidates() {
    return {
        {"Internet Explorer is installed ", "c:\\program files\\internet explorer\\iexplore.exe"},
        {"Mozilla is installed", "c:\\program files\\mozilla\\bin\\mozilla.exe"},
    };
}

std::optional<SandboxedBrowser> sandboxedBrowser(const std::string&) {
    // Windows browsers read the launcher's folder where it is.
    return std::nullopt;
}

std::string toCodePage(const std::string& utf8) {
    return narrow(widen(utf8, CP_UTF8), activeCodePage());
}

std::string fromCodePage(const std::string& bytes) {
    return narrow(widen(bytes, activeCodePage()), CP_UTF8);
}

} // namespace platform
