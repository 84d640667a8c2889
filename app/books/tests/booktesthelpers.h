#pragma once
// Helpers the book tests share: a scratch folder per test, positions from FEN texts, the bytes
// of a book file.
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/pgn/pgnreader.h"
#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace booktest {

// A folder of its own for each test, removed at its end.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        // A number of its own, so that two runs of the same test (two clones, two builds)
        // never share a folder.
        name += "_" + std::to_string(std::random_device{}());
        path_ = std::filesystem::temp_directory_path() / ("ardenix_books_" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t BE(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// The number of a square named like "e4" (file * 8 + rank).
inline int Sq(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

// A chess position of the variant from a FEN text; owned by the caller.
inline std::unique_ptr<ChessPosition> FromFen(const char* fen, int variant = 0) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<Position> made(CreatePosition(variant));
    auto* chess = dynamic_cast<ChessPosition*>(made.get());
    chess->AssignChess(*setup.position->AsChessPosition());
    setup.Free();
    made.release();
    return std::unique_ptr<ChessPosition>(chess);
}

inline std::unique_ptr<ChessPosition> StartPosition(int variant = 0) {
    return std::unique_ptr<ChessPosition>(dynamic_cast<ChessPosition*>(CreatePosition(variant)));
}

// The classical position after moves written like "e2e4".
inline std::unique_ptr<ChessPosition> After(std::initializer_list<const char*> moves) {
    auto position = StartPosition();
    for (const char* move : moves)
        position->MakeMove(Sq(move), Sq(move + 2), 0);
    return position;
}

// The text of a real-game file of testdata/pgn.
inline std::string RealGames(const char* name) {
    const std::string path = std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + name;
    const auto bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Where each game of a PGN text begins (its first tag line) and ends.
inline std::vector<std::pair<std::int64_t, std::int64_t>> GameRanges(const std::string& text) {
    std::vector<std::int64_t> starts;
    if (text.rfind("[Event ", 0) == 0)
        starts.push_back(0);
    for (auto at = text.find("\n[Event "); at != std::string::npos;
         at = text.find("\n[Event ", at + 1))
        starts.push_back(static_cast<std::int64_t>(at + 1));
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    for (std::size_t i = 0; i < starts.size(); ++i)
        ranges.emplace_back(starts[i], i + 1 < starts.size()
                                           ? starts[i + 1]
                                           : static_cast<std::int64_t>(text.size()));
    return ranges;
}

// Reads the games of a PGN text one by one and hands each to the visitor (at most limit).
template <typename Visitor>
void ForEachGame(const std::string& text, std::size_t limit, Visitor visit) {
    PgnReader reader(text, false);
    std::size_t done = 0;
    for (const auto& range : GameRanges(text)) {
        if (done++ >= limit)
            break;
        RZGame game;
        reader.ReadGame(game, range.first, range.second);
        visit(game);
    }
}

} // namespace booktest
