// The browsers a Linux desktop has, found the freedesktop way: the desktop entries across
// XDG_DATA_DIRS (Flatpak's and snap's export folders among them) that handle web addresses, read
// through GIO's application lookup, which also knows the desktop's default for each kind of
// address.
#include "platform/platform.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr const char* kSystemDefaultLabel = "The system's default browser";
constexpr const char* kSystemDefaultProgram = "/usr/bin/xdg-open";
// What a Flatpak exports for its apps: a program and a desktop entry for each, side by side.
constexpr const char* kExportedPrograms = "/exports/bin/";
constexpr const char* kExportedEntries = "/exports/share/applications/";

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, GObjectUnref>;

struct GFreeText {
    void operator()(char* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<char, GFreeText>;

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Flatpak's rule for an application ID: at least two dot-separated elements of letters, digits,
// '_' and '-' (none starting with a digit), at most 255 characters. Anything else in a file name
// is no app of Flatpak's.
bool isFlatpakAppId(const std::string& id) {
    if (id.empty() || id.size() > 255)
        return false;
    std::size_t elements = 0;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t dot = std::min(id.find('.', start), id.size());
        if (dot == start || std::isdigit(static_cast<unsigned char>(id[start])))
            return false;
        for (std::size_t i = start; i < dot; ++i) {
            const unsigned char c = static_cast<unsigned char>(id[i]);
            if (!std::isalnum(c) && c != '_' && c != '-')
                return false;
        }
        ++elements;
        start = dot + 1;
    }
    return elements >= 2;
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program a Flatpak app's desktop entry stands for: its exported program, beside the exported
// entry in the same installation. Empty when the entry is not where Flatpak exports it, or the
// program is missing.
std::string exportedProgram(GDesktopAppInfo* entry, const std::string& appId) {
    const char* entryFile = g_desktop_app_info_get_filename(entry);
    if (!entryFile)
        return {};
    const std::string entryPath = entryFile;
    const std::size_t exports = entryPath.rfind(kExportedEntries);
    if (exports == std::string::npos)
        return {};
    const std::string program = entryPath.substr(0, exports) + kExportedPrograms + appId;
    return isRegularFile(program) ? program : std::string();
}

// The program an ordinary desktop entry starts, as a full path: the first word of its command
// after any `env NAME=value` in front (as snap's entries have), found on PATH when it is a bare
// name. Empty when it cannot be found.
std::string entryProgram(GAppInfo* entry) {
    const char* commandLine = g_app_info_get_commandline(entry);
    if (!commandLine)
        return {};
    gchar** words = nullptr;
    if (!g_shell_parse_argv(commandLine, nullptr, &words, nullptr))
        return {};
    std::string program;
    gchar** word = words;
    if (*word && fileName(*word) == "env") {
        ++word;
        while (*word && std::string(*word).find('=') != std::string::npos)
            ++word;
    }
    if (*word) {
        const OwnedText found(g_find_program_in_path(*word));
        if (found && g_path_is_absolute(found.get()))
            program = found.get();
    }
    g_strfreev(words);
    return program;
}

// The app ID a desktop entry names for Flatpak (its X-Flatpak key), or nothing.
std::string flatpakAppId(GDesktopAppInfo* entry) {
    const OwnedText id(g_desktop_app_info_get_string(entry, "X-Flatpak"));
    return id && isFlatpakAppId(id.get()) ? std::string(id.get()) : std::string();
}

// The program to store for a desktop entry: a Flatpak's exported program, or the entry's own.
std::string storedProgram(GDesktopAppInfo* entry) {
    const std::string appId = flatpakAppId(entry);
    if (!appId.empty())
        return exportedProgram(entry, appId);
    return entryProgram(G_APP_INFO(entry));
}

std::string foldedForSorting(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::vector<BrowserCandidate> browserCandidates() {
    struct Found {
        std::string sortKey;
        BrowserCandidate candidate;
    };
    std::vector<Found> found;
    std::set<std::string> seenEntries;
    for (const char* scheme : {"x-scheme-handler/http", "x-scheme-handler/https"}) {
        GList* handlers = g_app_info_get_all_for_type(scheme);
        for (GList* item = handlers; item; item = item->next) {
            const AppInfo handler(G_APP_INFO(item->data));
            if (!G_IS_DESKTOP_APP_INFO(handler.get()) || !g_app_info_should_show(handler.get()))
                continue;
            const char* id = g_app_info_get_id(handler.get());
            if (!id || !seenEntries.insert(id).second)
                continue;
            const std::string program = storedProgram(G_DESKTOP_APP_INFO(handler.get()));
            if (program.empty())
                continue;
            const std::string name = g_app_info_get_name(handler.get());
            found.push_back(
                {foldedForSorting(name) + '\n' + program, {name + " is installed", program}});
        }
        g_list_free(handlers);
    }
    // By name, whatever order the folders and the desktop's defaults give: the same browsers
    // make the same list. A program two entries start is offered once.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.sortKey < b.sortKey; });
    std::vector<BrowserCandidate> candidates;
    std::set<std::string> seenPrograms{kSystemDefaultProgram};
    for (Found& entry : found) {
        if (seenPrograms.insert(entry.candidate.path).second)
            candidates.push_back(std::move(entry.candidate));
    }
    candidates.push_back({kSystemDefaultLabel, kSystemDefaultProgram});
    return candidates;
}

std::optional<SandboxedBrowser> sandboxedBrowser(const std::string& browserPath) {
    // A Flatpak's exported program, in whichever installation: its file name is the app ID.
    const std::size_t slash = browserPath.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = browserPath.substr(0, slash + 1);
        const std::string appId = browserPath.substr(slash + 1);
        const std::size_t exports = folder.rfind(kExportedPrograms);
        if (exports != std::string::npos &&
            exports + std::strlen(kExportedPrograms) == folder.size() && isFlatpakAppId(appId))
            return SandboxedBrowser{appId, browserPath};
    }
    // The system's default browser, when the desktop's default for web addresses is a Flatpak:
    // xdg-open would hand it the one file alone, so its exported program is started instead.
    if (fileName(browserPath) != fileName(kSystemDefaultProgram))
        return std::nullopt;
    const AppInfo handler(g_app_info_get_default_for_uri_scheme("http"));
    if (!handler || !G_IS_DESKTOP_APP_INFO(handler.get()))
        return std::nullopt;
    GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(handler.get());
    const std::string appId = flatpakAppId(entry);
    if (appId.empty())
        return std::nullopt;
    const std::string program = exportedProgram(entry, appId);
    if (program.empty())
        return std::nullopt;
    return SandboxedBrowser{appId, program};
}

} // namespace platform
