#pragma once
// Games from PGN text and files, a scratch output folder and the generator options the
// publishing tests share.
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/publishing/htmlmanager.h"
#include "common/testing/generouswait.h"
#include "common/testing/shellquote.h"
#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace publishtest {

// The game of the PGN text (a tag section is put in front when it has none).
inline std::unique_ptr<RZGame> GameFromPgn(const std::string& pgn) {
    auto game = std::make_unique<RZGame>();
    FilePgn file;
    file.OpenText(pgn.rfind("[", 0) == 0 ? pgn : "[Event \"Club\"]\n\n" + pgn);
    file.ReadGame(1, *game);
    return game;
}

// Game n (from 1) of a PGN file of testdata/pgn.
inline std::unique_ptr<RZGame> GameFromFile(const std::string& name, int n) {
    std::ifstream in(ardenix_testing::SourcePath(("testdata/pgn/" + name).c_str()),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto game = std::make_unique<RZGame>();
    FilePgn file;
    file.OpenText(text.str());
    file.ReadGame(n, *game);
    return game;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// How often the piece occurs in the text (overlapping occurrences counted).
inline int Occurrences(const std::string& text, const std::string& piece) {
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// Runs the shell command and answers what it wrote to its standard output. The command gets
// the shared generous ceiling: a peer that hangs (a page's script that never ends under node,
// say) is ended there and the test fails naming the command.
inline std::string RunCommand(const std::string& command) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(ardenix_testing::kGenerousWait).count();
    const std::string limited =
        "timeout -k 5 " + std::to_string(seconds) + " sh -c " + ShellQuoted(command);
    std::string out;
    int status = -1;
    if (FILE* pipe = popen(limited.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, got);
        status = pclose(pipe);
    }
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137))
        ADD_FAILURE() << "ran past its ceiling of " << seconds << " s: " << command;
    return out;
}

// The errors tidy reports for the page (empty when it accepts it).
inline std::string TidyErrors(const std::filesystem::path& page) {
    std::string out;
    std::istringstream lines(RunCommand("tidy -q -e '" + page.string() + "' 2>&1"));
    for (std::string line; std::getline(lines, line);)
        if (line.find("Error:") != std::string::npos)
            out += line + "\n";
    return out;
}

// A picture read back from a PNG file (through ImageMagick's convert), as rows of RGB pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The pixel's colour as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
    }
    // How many pixels of the rectangle have the colour.
    int Count(std::uint32_t colour, int left, int top, int right, int bottom) const {
        return CountIf([colour](std::uint32_t seen) { return seen == colour; }, left, top, right,
                       bottom);
    }
    // How many pixels of the rectangle have a colour the predicate accepts.
    template <typename Predicate>
    int CountIf(Predicate accepts, int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += accepts(At(x, y)) ? 1 : 0;
        return count;
    }
};

// The picture of the PNG file; empty (no pixels) when it cannot be read.
inline Picture ReadPicture(const std::filesystem::path& png) {
    Picture picture;
    const std::string bytes = RunCommand("convert '" + png.string() + "' -depth 8 ppm:-");
    // "P6 <width> <height> 255" and one blank, then the pixels.
    std::istringstream head(bytes);
    std::string magic;
    int maximum = 0;
    head >> magic >> picture.width >> picture.height >> maximum;
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * 3;
    const auto start = static_cast<std::size_t>(head.tellg()) + 1;
    if (magic != "P6" || maximum != 255 || !head || bytes.size() < start + size)
        return {};
    picture.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
    return picture;
}

// A folder of its own for one test, removed afterwards.
class OutputFolder {
public:
    OutputFolder() {
        static int serial = 0;
        path = std::filesystem::temp_directory_path() /
               ("ardenix-publish-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path);
    }
    ~OutputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    std::filesystem::path path;
};

// Options writing into the folder, list page with embedded replayable games.
inline HtmlPublishOptions ListOptions(const std::filesystem::path& folder) {
    HtmlPublishOptions options;
    options.folderRoot = SString(folder.string().c_str());
    options.baseName = SString("Games");
    options.useFrames = false;
    options.embeddedGames = true;
    options.playableGames = true;
    options.gifLocation = 0;
    return options;
}

inline std::vector<RZGame*> Pointers(const std::vector<std::unique_ptr<RZGame>>& games) {
    std::vector<RZGame*> list;
    for (const auto& game : games)
        list.push_back(game.get());
    return list;
}

} // namespace publishtest
