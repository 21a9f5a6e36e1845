// Helpers shared by the platform suites on every host: a scratch folder of their own and the
// record the recording stand-in for a browser leaves behind.
#pragma once

#include "platform/platform.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platformtest {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("orvane-platform-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8; the result as a UTF-8 path for the platform layer.
    std::string file(const std::string& name) const {
        return (path_ / std::filesystem::u8path(name)).u8string();
    }

private:
    std::filesystem::path path_;
};

// Sets a variable of this process's environment, which started programs inherit. Per host.
void setEnvironment(const std::string& name, const std::string& utf8Value);

inline void writeFile(const std::string& utf8Path, const std::string& content) {
    std::ofstream out(std::filesystem::u8path(utf8Path), std::ios::binary);
    out << content;
}

// The recorder's fields, each ended by a NUL (no command-line text can hold one), once the started
// program has left them; none when it has not within `limit`. The program runs on its own, so the
// record is awaited. It appears complete (the recorder renames it into place), but on Windows the
// rename may hold it open for deletion a moment longer, and until then it cannot be opened.
inline std::vector<std::string> awaitRecord(const std::string& utf8Path,
                                            std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const std::filesystem::path path = std::filesystem::u8path(utf8Path);
    std::ifstream in;
    for (;;) {
        if (std::filesystem::exists(path)) {
            in.open(path, std::ios::binary);
            if (in)
                break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return {};
        platform::pause(20);
    }
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end = content.find('\0'); end != std::string::npos;
         end = content.find('\0', start)) {
        fields.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// The browsers the platform offers, as (label, path) pairs in their order, for comparing with a
// host's table as a whole.
inline std::vector<std::pair<std::string, std::string>> offeredBrowsers() {
    std::vector<std::pair<std::string, std::string>> offered;
    for (const platform::BrowserCandidate& candidate : platform::browserCandidates())
        offered.emplace_back(candidate.label, candidate.path);
    return offered;
}

// Arguments a browser must receive exactly as given: blanks, quotes, backslashes next to quotes,
// shell and command-line metacharacters, and a URL with all of them.
inline const std::vector<std::string>& awkwardArguments() {
    static const std::vector<std::string> arguments = {
        "",
        "plain",
        "two words",
        "say \"hi\"",
        "ends in backslash\\",
        "C:\\a folder\\",
        "back\\\\\"slashes",
        "$(touch pwned) `id` ; rm -rf x & echo | more > out < in",
        "%PATH% ^& !x!",
        "file:///C|\\Games\\Games%20#1\\start.html?a=1&b=\"2\"",
        "tab\tand\nnewline",
        "caf\xc3\xa9 \xd0\x96",
    };
    return arguments;
}

} // namespace platformtest
