// The installed program as the desktop starts it: installed into a scratch prefix, then started
// with its menu entry's command line for a PGN file, as a file manager does on a double click,
// it opens the file's first game in a game frame, and its windows carry the window class the
// entry names, by which docks and task bars put them under the entry.
#include "desktop/tests/desktoptest.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The value of the key in the desktop entry's main group; empty when it is missing.
std::string EntryValue(const std::filesystem::path& entry, const std::string& key) {
    std::ifstream in(entry);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    return {};
}

// The entry's command line for one file: its words, the field code %f replaced by the file.
std::vector<std::string> CommandFor(const std::string& exec, const std::string& file) {
    std::vector<std::string> words;
    std::istringstream in(exec);
    for (std::string word; in >> word;)
        words.push_back(word == "%f" || word == "%F" ? file : word);
    return words;
}

using InstalledProgramPath = DesktopTest;

TEST_F(InstalledProgramPath, APgnFileOpensThroughTheMenuEntrysCommandLine) {
    const std::filesystem::path prefix = program.Home() / "installed";
    const desktop::ToolResult install =
        desktop::RunTool({"cmake", "--install", ARDENIX_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const std::filesystem::path entry = prefix / "share/applications/Ardenix.desktop";
    const std::vector<std::string> command =
        CommandFor(EntryValue(entry, "Exec"), (program.Home() / "two games.pgn").string());
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn",
                               program.Home() / "two games.pgn");
    ASSERT_EQ(command.size(), 2u) << "the entry's command line: " << EntryValue(entry, "Exec");
    // The desktop finds the entry's program in the search path, here the prefix's bin folder.
    const std::filesystem::path installedProgram = prefix / "bin" / command[0];
    ASSERT_TRUE(std::filesystem::exists(installedProgram)) << installedProgram;
    // Nothing of the build folder is used: the program runs from the prefix with its data.
    program.Stop();
    auto installed = std::make_unique<DesktopProgram>(installedProgram.string());
    ASSERT_TRUE(installed->Start({command[1]}));

    const WindowId frame = desk.WaitForWindow("^Lindqvist - Okafor", kStartWait);
    ASSERT_NE(frame, 0u) << "no game frame; " << desk.Shot("no-frame") << "; "
                         << installed->StartReport();
    WaitForSettledWindow(frame);
    const std::string windowClass =
        desktop::QueryTool({"xprop", "-id", std::to_string(frame), "WM_CLASS"}).output;
    const std::string wanted = EntryValue(entry, "StartupWMClass");
    ASSERT_FALSE(wanted.empty());
    EXPECT_NE(windowClass.find("\"" + wanted + "\", \"" + wanted + "\""), std::string::npos)
        << "the windows' class: " << windowClass;
    desk.Shot("installed-game-frame");
    installed->Stop();
}

} // namespace
} // namespace desktoptest
