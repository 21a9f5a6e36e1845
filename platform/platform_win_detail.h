// Pure steps of the Windows implementation, kept apart from the system calls so that the answers
// a test cannot provoke on a real machine (a module at a drive root, a folder query that writes
// nothing) are still exercised. Used by platform_win.cpp and the Windows tests only.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>

namespace platform::win {

// The folder part of a module file name. At a root ("C:\", "\\?\C:\") the backslash belongs to
// the folder's name and stays; elsewhere it is dropped.
inline std::string moduleDirectory(const std::string& modulePath) {
    const std::size_t slash = modulePath.find_last_of("\\/");
    if (slash == std::string::npos)
        return {};
    if (slash == 0 || modulePath[slash - 1] == ':')
        return modulePath.substr(0, slash + 1);
    return modulePath.substr(0, slash);
}

// The file name of a module without its ".exe", whatever the letter case of the extension.
inline std::string moduleBaseName(const std::string& modulePath) {
    const std::size_t slash = modulePath.find_last_of("\\/");
    std::string name = slash == std::string::npos ? modulePath : modulePath.substr(slash + 1);
    const std::size_t dot = name.size() > 4 ? name.size() - 4 : std::string::npos;
    if (dot != std::string::npos) {
        std::string extension = name.substr(dot);
        for (char& c : extension)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (extension == ".exe")
            name.resize(dot);
    }
    return name;
}

// The folder GetWindowsDirectoryA / GetSystemDirectoryA left in `buffer`, as UTF-8 ending in a
// backslash. `answer` is the call's return value: the characters written, or, when `capacity` was
// too small, the size it would have needed, in which case nothing was written. Nothing written
// gives the backslash alone, the root of the current drive. The trailing backslash is looked for
// after the conversion because in a double-byte code page a 0x5C byte may end a character.
inline std::string folderFromAnswer(const char* buffer, std::size_t capacity, std::size_t answer) {
    const std::size_t written = answer < capacity ? answer : 0;
    std::string folder = fromCodePage(std::string(buffer, written));
    if (folder.empty() || folder.back() != '\\')
        folder.push_back('\\');
    return folder;
}

// `argument` as one command-line argument that CommandLineToArgvW (and the C runtime's parser)
// gives back unchanged: as it is when it has no blank, tab, newline or quote and is not empty;
// otherwise in quotes, with each quote escaped and the backslashes before a quote or before the
// closing quote doubled.
inline std::string quoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

} // namespace platform::win
