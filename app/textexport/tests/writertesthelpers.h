#pragma once
// What the writer tests share: games read from PGN text, golden files compared byte for byte
// (written into the build folder's "golden-new" folder when they differ, for review), and peers
// run on written documents.
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace writertest {

// The first game of the PGN text.
inline void ReadGame(const std::string& pgn, RZGame& game) {
    FilePgn file;
    file.OpenText(pgn);
    file.ReadGame(1, game);
}

// The whole file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Compares the text with the golden file of the name in tests/data; a difference (or a missing
// file) writes the text into the build folder's golden-new/ for review.
inline void ExpectGolden(const std::string& name, const std::string& text) {
    const std::filesystem::path golden = std::filesystem::path(ARDENIX_TEST_DATA) / name;
    const std::string expected = ReadFile(golden);
    if (expected != text)
        WriteFile(std::filesystem::path(ARDENIX_BUILD_DIR) / "golden-new" / name, text);
    EXPECT_EQ(expected, text) << "golden file " << name;
}

// The output and exit code of a shell command.
inline std::string RunCommand(const std::string& command, int& status) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, n);
    status = pipe ? pclose(pipe.release()) : -1;
    return text;
}

// This process's folder in the build folder's writer-peers/, named after the process id so
// that copies of the test program running at once never write one another's files; removed
// when the program ends.
inline const std::filesystem::path& PeerFolder() {
    struct Folder {
        const std::filesystem::path path =
            std::filesystem::path(ARDENIX_BUILD_DIR) / "writer-peers" / std::to_string(::getpid());
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A fresh file in this process's writer-peers/ folder with the text.
inline std::string PeerFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = PeerFolder() / name;
    WriteFile(path, text);
    return path.string();
}

// How often the part occurs in the text.
inline int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Small games that together touch every part of the writers.
inline const char* kAnnotatedGame =
    "[Event \"Club Ch\"]\n[Site \"Bern\"]\n[Date \"2001.05.17\"]\n[Round \"3.2\"]\n"
    "[White \"M\xFCller, Hans\"]\n[Black \"Smith, Ann\"]\n[Result \"1-0\"]\n"
    "[WhiteElo \"2210\"]\n[BlackElo \"2105\"]\n[ECO \"C20\"]\n[Annotator \"Field, Tom\"]\n\n"
    "{A short game.} 1.e4 e5 2.Nf3 {The knight comes out; 1-0 soon, +- says the engine.} "
    "(2.f4 exf4 (2...d5) 3.Nf3) (2.Bc4 Nf6) (2.d4 exd4) 2...Nc6 $1 3.Bb5 a6 "
    "{[%eval 35,12] [%emt 0:00:05]} 4.Ba4 Nf6 5.O-O Be7 1-0\n";

inline const char* kPlainGame =
    "[Event \"Rapid\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
    "[White \"Lee\"]\n[Black \"Kim\"]\n[Result \"0-1\"]\n\n"
    "1.f3 e5 2.g4 Qh4# 0-1\n";

inline const char* kNestedGame =
    "[Event \"Study\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
    "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
    "1.d4 d5 2.c4 (2.Nf3 Nf6 3.c4 (3.Bf4 e6 4.e3 (4.Nc3 Bb4) (4.e4 dxe4)) (3.e3 c5) 3...e6) "
    "(2.Bf4 c5) 2...e6 "
    "3.Nc3 {Diagram \x04 here} Nf6 *\n";

} // namespace writertest
