// Reading a PGN file as a stream of games through pieces of bounded size gives the games that
// reading the whole file gives, in the same order, whatever the piece size: pieces that end
// inside a tag line, inside move text, or hold less than one game.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgngamestream.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace pgngamestreamtest {

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(ARDENIX_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A scratch file of the text; its path.
std::string ScratchFile(const std::string& name, const std::string& text) {
    const std::string path = (PgnScratchFolder() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Every game of the text as the writer writes it, read through FilePgn.
std::vector<std::string> WholeFileGames(const std::string& text) {
    FilePgn file;
    file.OpenText(text);
    std::vector<std::string> games;
    PgnWriter writer;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        games.push_back(writer.WriteGame(game));
    }
    return games;
}

std::vector<std::string> StreamGames(const std::string& path, std::size_t pieceBytes) {
    PgnGameStream stream(pieceBytes);
    EXPECT_TRUE(stream.Open(path));
    std::vector<std::string> games;
    PgnWriter writer;
    RZGame game;
    while (stream.ReadNext(game))
        games.push_back(writer.WriteGame(game));
    EXPECT_FALSE(stream.Failed());
    return games;
}

// All fixtures of the folder in one text, with text before the first game, a byte order mark
// in front and blank lines of both ends between games.
std::string MixedText(bool byteOrderMark) {
    std::string text = byteOrderMark ? std::string(kPgnByteOrderMark) : "";
    text += "Games of the round-trip fixtures.\n\n";
    for (const char* name : {"roundtrip_source.pgn", "final_positions.pgn", "roundtrip_latin1.pgn"})
        text += FixtureText(name) + "\r\n";
    return text;
}

struct PieceCase {
    const char* name;
    std::size_t pieceBytes;
    bool byteOrderMark;
};

const PieceCase kPieceCases[] = {
    {"OnePieceForAll", PgnGameStream::kPieceBytes, false},
    {"PiecesOfAFewGames", 1000, false},
    {"PiecesShorterThanAGame", 37, false},
    {"SingleBytes", 1, false},
    {"ByteOrderMarkInFront", 500, true},
};

class PgnGameStreamPieces : public testing::TestWithParam<PieceCase> {};

TEST_P(PgnGameStreamPieces, GivesTheGamesOfTheWholeFile) {
    const PieceCase& c = GetParam();
    const std::string text = MixedText(c.byteOrderMark);
    const std::vector<std::string> whole = WholeFileGames(text);
    ASSERT_GT(whole.size(), 15u);
    EXPECT_EQ(StreamGames(ScratchFile(std::string(c.name) + ".pgn", text), c.pieceBytes), whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnGameStreamPieces, testing::ValuesIn(kPieceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnGameStream, AMissingFileIsNotOpened) {
    PgnGameStream stream;
    EXPECT_FALSE(stream.Open((PgnScratchFolder() / "missing.pgn").string()));
    PgnImporter importer;
    const std::filesystem::path folder = PgnScratchFolder() / "missing_db";
    std::filesystem::create_directories(folder);
    RzgDatabase db(SString((folder / "games.rzh").c_str()), true, false);
    EXPECT_EQ(importer.Import((PgnScratchFolder() / "missing.pgn").string(), db), EC_CANNOT_OPEN);
}

// The bytes of every file of the folder, by file name.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(PgnGameStream, AStreamedImportStoresWhatTheWholeFileImportStores) {
    const std::string path = ScratchFile("import_source.pgn", MixedText(false));
    const std::filesystem::path streamed = PgnScratchFolder() / "streamed_db";
    const std::filesystem::path whole = PgnScratchFolder() / "whole_db";
    for (const auto& folder : {streamed, whole})
        std::filesystem::create_directories(folder);
    {
        RzgDatabase db(SString((streamed / "games.rzh").c_str()), true, false);
        PgnImporter importer(7);
        ASSERT_EQ(importer.Import(path, db), 0);
    }
    int games = 0;
    {
        FilePgn file;
        ASSERT_EQ(file.Open(path), FilePgn::kOpened);
        games = file.GetGameCount();
        RzgDatabase db(SString((whole / "games.rzh").c_str()), true, false);
        PgnImporter importer(7);
        ASSERT_EQ(importer.Import(file, db), 0);
        EXPECT_EQ(importer.GetImportedCount(), games);
    }
    const auto expected = FolderFiles(whole);
    const auto stored = FolderFiles(streamed);
    ASSERT_EQ(stored.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(stored.count(name), 1u) << name;
        EXPECT_TRUE(stored.at(name) == bytes) << name << " differs";
    }
    RzgDatabase db(SString((streamed / "games.rzh").c_str()), false, false);
    EXPECT_EQ(db.GetGameCount(), games);
}

} // namespace pgngamestreamtest
