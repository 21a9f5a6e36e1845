// Stand-in for a browser, for the suites and the runs under Wine: records how it was started, so
// that the tests see what arrived. The record goes to the end of the file named by
// ORVANE_RECORD_FILE (the environment is inherited, the command line is what is under test), so
// that a second start shows as a second record; each field ends with a NUL: the argument count
// and the arguments as CommandLineToArgvW splits them, then the raw command line and the
// STARTUPINFO show flags and show command, all as UTF-8.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.pop_back(); // the terminator
    return out;
}

void addField(std::string& record, const std::string& field) {
    record += field;
    record.push_back('\0');
}

} // namespace

int main() {
    wchar_t target[32768];
    const DWORD targetLength = GetEnvironmentVariableW(L"ORVANE_RECORD_FILE", target, 32768);
    if (targetLength == 0 || targetLength >= 32768)
        return 2;

    const wchar_t* commandLine = GetCommandLineW();
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return 3;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);

    std::string record;
    addField(record, std::to_string(count - 1));
    for (int i = 1; i < count; ++i)
        addField(record, utf8(arguments[i]));
    LocalFree(arguments);
    addField(record, utf8(commandLine));
    addField(record, std::to_string(startup.dwFlags));
    addField(record, std::to_string(startup.wShowWindow));

    // The file with the record added is written beside and renamed into place, so that a waiting
    // test never reads half a record.
    const HANDLE earlier = CreateFileW(target, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (earlier != INVALID_HANDLE_VALUE) {
        std::string before;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(earlier, buffer, sizeof buffer, &got, nullptr) && got > 0)
            before.append(buffer, got);
        CloseHandle(earlier);
        record.insert(0, before);
    }
    const std::wstring part = std::wstring(target) + L".part";
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 4;
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    if (!wrote || written != record.size())
        return 5;
    return MoveFileExW(part.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 6;
}
