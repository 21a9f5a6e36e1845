// The browsers a Linux desktop lists, read from desktop entries in folders of the suite's own: the
// data folders, the user's, the configuration folders and PATH all point into one scratch folder
// before anything asks GIO, which reads them once per process. Each folder of entries has the
// index of what they handle (mimeinfo.cache) that installers keep beside them and GIO reads.
#include "platform/platform.h"
#include "tests/platform/platformsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DesktopBrowsers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop = std::make_unique<platformtest::ScratchFolder>();
        const std::string bin = home("bin");
        fs::create_directories(bin);
        for (const char* program : {"zeta", "beta", "alpha-snap", "mailer", "flatpak"})
            executable(bin + "/" + program);
        executable(home("flatpak/exports/bin/org.example.Browser"));

        const std::string apps = home("system/applications/");
        // An ordinary browser found on PATH, and one started through env, as snap's entries are.
        entry(apps + "zeta.desktop", "Zeta Browser", "zeta %u", "x-scheme-handler/http;");
        entry(apps + "alpha_alpha.desktop", "alpha",
              "env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/alpha.desktop " + bin + "/alpha-snap %u",
              "x-scheme-handler/https;");
        // Two entries of one program: offered once, under the name that sorts first.
        entry(apps + "beta.desktop", "Beta", bin + "/beta %u",
              "text/html;x-scheme-handler/http;x-scheme-handler/https;");
        entry(apps + "beta-esr.desktop", "Beta ESR", bin + "/beta --esr %u",
              "x-scheme-handler/http;");
        // Not a browser, hidden from menus, or not there at all: none of them offered.
        entry(apps + "mailer.desktop", "Mailer", "mailer %u", "x-scheme-handler/mailto;");
        entry(apps + "hidden.desktop", "Hidden", "zeta --hidden %u", "x-scheme-handler/http;",
              "NoDisplay=true\n");
        entry(apps + "gone.desktop", "Gone", "not-installed-anywhere %u", "x-scheme-handler/http;");
        // A Flatpak, as its installation exports it, and one whose exported program is missing.
        const std::string flatpaks = home("flatpak/exports/share/applications/");
        entry(flatpaks + "org.example.Browser.desktop", "Example Flatpak",
              bin + "/flatpak run --branch=stable org.example.Browser @@u %u @@",
              "x-scheme-handler/http;", "X-Flatpak=org.example.Browser\n");
        entry(flatpaks + "org.example.Gone.desktop", "Gone Flatpak",
              bin + "/flatpak run org.example.Gone @@u %u @@", "x-scheme-handler/http;",
              "X-Flatpak=org.example.Gone\n");

        writeIndexes();

        // The desktop's default for web addresses is the Flatpak.
        fs::create_directories(home("config"));
        platformtest::writeFile(home("config/mimeapps.list"),
                                "[Default Applications]\n"
                                "x-scheme-handler/http=org.example.Browser.desktop\n");

        platformtest::setEnvironment("XDG_DATA_DIRS",
                                     home("system") + ":" + home("flatpak/exports/share"));
        platformtest::setEnvironment("XDG_DATA_HOME", home("user"));
        platformtest::setEnvironment("XDG_CONFIG_HOME", home("config"));
        platformtest::setEnvironment("XDG_CONFIG_DIRS", home("config-dirs"));
        const char* path = std::getenv("PATH");
        platformtest::setEnvironment("PATH", bin + ":" + (path ? path : "/usr/bin:/bin"));
    }
    static void TearDownTestSuite() { desktop.reset(); }

    static std::string home(const std::string& name) { return desktop->file(name); }

    static void executable(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        platformtest::writeFile(path, "#!/bin/sh\n");
        chmod(path.c_str(), 0755);
    }
    // An entry in its folder, and its types in that folder's index.
    static void entry(const std::string& path, const std::string& name, const std::string& exec,
                      const std::string& types, const std::string& more = {}) {
        const fs::path file(path);
        fs::create_directories(file.parent_path());
        platformtest::writeFile(path, "[Desktop Entry]\nType=Application\nName=" + name +
                                          "\nExec=" + exec + "\nMimeType=" + types + "\n" + more);
        for (std::size_t start = 0, end; (end = types.find(';', start)) != std::string::npos;
             start = end + 1)
            handlers[file.parent_path()][types.substr(start, end - start)] +=
                file.filename().string() + ";";
    }
    // Each folder's index, as update-desktop-database writes it.
    static void writeIndexes() {
        for (const auto& [folder, types] : handlers) {
            std::string index = "[MIME Cache]\n";
            for (const auto& [type, entries] : types)
                index += type + "=" + entries + "\n";
            platformtest::writeFile((folder / "mimeinfo.cache").string(), index);
        }
    }

    static std::unique_ptr<platformtest::ScratchFolder> desktop;
    static std::map<fs::path, std::map<std::string, std::string>> handlers;
};
std::unique_ptr<platformtest::ScratchFolder> DesktopBrowsers::desktop;
std::map<fs::path, std::map<std::string, std::string>> DesktopBrowsers::handlers;

TEST_F(DesktopBrowsers, OffersEveryWebBrowserByNameThenTheSystemsDefault) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"alpha is installed", home("bin/alpha-snap")},
        {"Beta is installed", home("bin/beta")},
        {"Example Flatpak is installed", home("flatpak/exports/bin/org.example.Browser")},
        {"Zeta Browser is installed", home("bin/zeta")},
        {"The system's default browser", "/usr/bin/xdg-open"},
    };
    EXPECT_EQ(platformtest::offeredBrowsers(), expected);
    // Asked again, the same list.
    EXPECT_EQ(platformtest::offeredBrowsers(), expected);
}

TEST_F(DesktopBrowsers, TellsWhichBrowsersRunInAFlatpakSandbox) {
    const std::string exported = home("flatpak/exports/bin/org.example.Browser");
    const struct {
        std::string browser;
        std::optional<std::pair<std::string, std::string>> sandboxed; // app ID, program
    } cases[] = {
        {"/var/lib/flatpak/exports/bin/org.mozilla.firefox",
         {{"org.mozilla.firefox", "/var/lib/flatpak/exports/bin/org.mozilla.firefox"}}},
        {"/home/me/.local/share/flatpak/exports/bin/com.google.Chrome",
         {{"com.google.Chrome", "/home/me/.local/share/flatpak/exports/bin/com.google.Chrome"}}},
        {exported, {{"org.example.Browser", exported}}},
        // xdg-open hands the address to the desktop's default, here the Flatpak: its own program.
        {"/usr/bin/xdg-open", {{"org.example.Browser", exported}}},
        {"/usr/bin/firefox", std::nullopt},
        {home("bin/zeta"), std::nullopt},
        {"", std::nullopt},
        // Names no Flatpak app can have, or not in an export folder.
        {"/opt/browser/exports/bin/firefox", std::nullopt},
        {"/var/lib/flatpak/exports/bin/1org.example.App", std::nullopt},
        {"/var/lib/flatpak/exports/bin/org..App", std::nullopt},
        {"/var/lib/flatpak/exports/bin/org.example.App/", std::nullopt},
        {"/var/lib/flatpak/exports/bin/sub/org.example.App", std::nullopt},
        {"/var/lib/flatpak/app/org.example.App", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<platform::SandboxedBrowser> found =
            platform::sandboxedBrowser(c.browser);
        std::optional<std::pair<std::string, std::string>> got;
        if (found)
            got = std::make_pair(found->appId, found->program);
        EXPECT_EQ(got, c.sandboxed) << c.browser;
    }
}

} // namespace
