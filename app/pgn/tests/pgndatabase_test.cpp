// The PGN file as a database: made by the manager for kind 3 once registered, games appended
// and replaced (longer, shorter, equal text) with the offsets of the games behind following,
// the operations a PGN file cannot store answering "not supported" without touching the file,
// the switch for engine evaluations, and a copy of listed games, which writes each game once
// and the index once however the list falls into runs.
#include "app/pgn/pgndatabase.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/gameheader.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/importparameters.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/pgn/filepgn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pgndatabasetest {

// The cases of the tables below print by name (common/testing/caseprinter.h).
using ardenix_testing::operator<<;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A game whose event names it, with the given moves.
RZGame GameOf(const std::string& event, const std::string& moves) {
    const std::string text = "[Event \"" + event +
                             "\"]\n[Site \"S\"]\n[Date \"2001.01.01\"]\n[Round \"1\"]\n"
                             "[White \"W\"]\n[Black \"B\"]\n[Result \"*\"]\n\n" +
                             moves + " *\n";
    RZGame game;
    FilePgn parser;
    EXPECT_EQ(parser.ParseGameText(game, text), 0) << text;
    return game;
}

std::string EventOf(Database& database, int n) {
    GameHeader header;
    EXPECT_EQ(database.LoadHeader(n, &header), 0) << n;
    return header.tournament.GetTitle().GetStr();
}

class PgnDatabaseTest : public ::testing::Test {
protected:
    std::string path = (PgnScratchFolder() / "db.pgn").string();

    void SetUp() override {
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path));
    }

    // A new database of five games named G1 to G5.
    std::unique_ptr<PgnDatabase> FiveGames() {
        auto database = std::make_unique<PgnDatabase>(SString(path.c_str()), true, false);
        for (int n = 1; n <= 5; ++n) {
            RZGame game = GameOf("G" + std::to_string(n), "1. e4 e5 2. Nf3");
            EXPECT_EQ(database->AppendGame(&game), 0);
            EXPECT_EQ(game.header.gameNumber, n);
        }
        return database;
    }
};

TEST_F(PgnDatabaseTest, ManagerMakesKindThreeOnceRegistered) {
    QuarnDBManager manager;
    RegisterDatabaseMaker(kDatabaseKindPgn, nullptr);
    EXPECT_EQ(manager.NewDatabaseObject(SString(path.c_str()), kDatabaseKindPgn, 1), nullptr);

    RegisterPgnDatabaseKind();
    std::unique_ptr<Database> made =
        manager.NewDatabaseObject(SString(path.c_str()), kDatabaseKindPgn, 1);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->AsPgnDatabase(), nullptr);
    EXPECT_TRUE(made->AsPgnDatabase()->WasCreated());
    EXPECT_EQ(made->GetGameCount(), 0);
    RZGame game = GameOf("Stored", "1. d4 d5");
    ASSERT_EQ(made->AsPgnDatabase()->AppendGame(&game), 0);
    made.reset();

    std::unique_ptr<Database> again =
        manager.NewDatabaseObject(SString(path.c_str()), kDatabaseKindPgn, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->openError, 0);
    EXPECT_FALSE(again->AsPgnDatabase()->WasCreated());
    ASSERT_EQ(again->GetGameCount(), 1);
    EXPECT_EQ(EventOf(*again, 1), "Stored");
    RZGame read;
    ASSERT_EQ(again->LoadGame(1, &read, 0), 0);
    EXPECT_EQ(read.header.gameNumber, 1);
}

TEST_F(PgnDatabaseTest, MissingFileWithoutCreateIsAnOpenError) {
    PgnDatabase database(SString(path.c_str()), false, false);
    EXPECT_EQ(database.openError, EC_CANNOT_OPEN);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(database.GetAccess(), 0);
}

TEST_F(PgnDatabaseTest, FileAnswersAsGameFile) {
    auto database = FiveGames();
    FileGame& file = *database->GetFile();
    EXPECT_EQ(file.AsPgnFile(), database->GetFile());
    EXPECT_EQ(file.AsRzfFile(), nullptr);
    EXPECT_EQ(file.GetGameOffset(0), 6) << "entries: games + 1";
    EXPECT_EQ(file.GetGameOffset(1), 0);
    EXPECT_EQ(file.GetGameOffset(6), static_cast<std::int64_t>(ReadBytes(path).size()));
    EXPECT_EQ(database->GetDiskSize(), ReadBytes(path).size());
    EXPECT_EQ(file.GetIndexFile(), nullptr);
}

// A search reads the file's games with their moves, the last game as the first; a game beyond
// the file is not read.
TEST_F(PgnDatabaseTest, ASearchReadsTheGamesWithTheirMoves) {
    PgnDatabase database(SString(path.c_str()), true, false);
    RZGame first = GameOf("G1", "1. e4 e5 2. Nf3");
    RZGame last = GameOf("G2", "1. d4");
    ASSERT_EQ(database.AppendGame(&first), 0);
    ASSERT_EQ(database.AppendGame(&last), 0);
    struct Case {
        int n;
        std::int32_t positions; // the start position and one after each ply
    };
    for (const Case& c : {Case{1, 4}, Case{2, 2}}) {
        GameReplayBuffer info;
        RZGame game;
        ASSERT_EQ(database.LoadGameForSearch(c.n, &info, &game, 0), 0) << c.n;
        EXPECT_EQ(info.recordedCount, c.positions) << c.n;
    }
    GameReplayBuffer info;
    RZGame game;
    EXPECT_NE(database.LoadGameForSearch(3, &info, &game, 0), 0);
}

struct ReplaceCase {
    const char* name;
    const char* moves;
    int growth; // the sign of the change in length
};

class PgnReplaceTest : public PgnDatabaseTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(PgnReplaceTest, GamesBehindMoveWithTheText) {
    auto database = FiveGames();
    FileGame& file = *database->GetFile();
    const std::string before = ReadBytes(path);
    const std::int64_t start = file.GetGameOffset(3);
    const std::int64_t oldLength = file.GetGameOffset(4) - start;
    const std::int64_t fourth = file.GetGameOffset(4);
    const std::int64_t fifth = file.GetGameOffset(5);

    RZGame game = GameOf("G3", GetParam().moves);
    ASSERT_EQ(database->ReplaceGame(3, &game), 0);
    EXPECT_EQ(game.header.gameNumber, 3);

    const std::string after = ReadBytes(path);
    const std::int64_t shift = (file.GetGameOffset(4) - start) - oldLength;
    EXPECT_EQ((shift > 0) - (shift < 0), GetParam().growth);
    EXPECT_EQ(file.GetGameOffset(4), fourth + shift);
    EXPECT_EQ(file.GetGameOffset(5), fifth + shift);
    EXPECT_EQ(static_cast<std::int64_t>(after.size()),
              static_cast<std::int64_t>(before.size()) + shift);
    EXPECT_EQ(after.substr(static_cast<std::size_t>(fourth + shift)),
              before.substr(static_cast<std::size_t>(fourth)))
        << "games 4 and 5 moved unchanged";
    EXPECT_EQ(after.substr(0, static_cast<std::size_t>(start)),
              before.substr(0, static_cast<std::size_t>(start)));
    ASSERT_EQ(database->GetGameCount(), 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(EventOf(*database, n), "G" + std::to_string(n));
    RZGame read;
    ASSERT_EQ(database->LoadGame(3, &read, 1), 0);
    std::string text;
    database->GetFile()->WriteGameToText(read, text);
    EXPECT_NE(text.find(GetParam().moves), std::string::npos) << text;

    // The file re-reads to the same games from a fresh open.
    PgnDatabase reopened(SString(path.c_str()), false, false);
    ASSERT_EQ(reopened.GetGameCount(), 5);
    EXPECT_EQ(EventOf(reopened, 3), "G3");
    EXPECT_EQ(EventOf(reopened, 5), "G5");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PgnReplaceTest,
    ::testing::Values(ReplaceCase{"Longer", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6", 1},
                      ReplaceCase{"Shorter", "1. e4", -1},
                      ReplaceCase{"Equal", "1. d4 d5 2. Nf3", 0}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST_F(PgnDatabaseTest, ReplaceNumbersOutsideTheFile) {
    auto database = FiveGames();
    RZGame game = GameOf("Added", "1. c4");
    EXPECT_EQ(database->ReplaceGame(0, &game), 1);
    EXPECT_EQ(database->GetGameCount(), 5);
    EXPECT_EQ(database->ReplaceGame(6, &game), 0) << "count + 1 appends";
    EXPECT_EQ(game.header.gameNumber, 6);
    ASSERT_EQ(database->GetGameCount(), 6);
    EXPECT_EQ(EventOf(*database, 6), "Added");
}

TEST_F(PgnDatabaseTest, WhatTheFileCannotStoreIsNotSupportedAndChangesNothing) {
    auto database = FiveGames();
    const std::string before = ReadBytes(path);
    GameHeader header;
    ASSERT_EQ(database->LoadHeader(2, &header), 0);
    header.whitePlayer = RZPlayer(SString("Edited"));
    int added = 0;
    EXPECT_EQ(database->WriteHeader(2, &header), PgnDatabase::kNotSupported);
    EXPECT_EQ(database->AppendHeader(&added, &header), PgnDatabase::kNotSupported);
    EXPECT_EQ(database->SetDeleted(2, true), PgnDatabase::kNotSupported);
    EXPECT_EQ(database->ToggleDeleted(2), PgnDatabase::kNotSupported);
    EXPECT_EQ(database->ToggleSecondFlag(2), PgnDatabase::kNotSupported);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(EventOf(*database, 2), "G2");
    ASSERT_EQ(database->LoadHeader(2, &header), 0);
    EXPECT_EQ(header.record.kindWord & 0x80u, 0u) << "never marked deleted";

    int* kept = nullptr;
    int keptCount = -1;
    ASSERT_EQ(database->RemoveDeleted(&kept, &keptCount, nullptr), 0);
    ASSERT_EQ(keptCount, 5) << "every game is kept";
    for (int i = 0; i < keptCount; ++i)
        EXPECT_EQ(kept[i], i);
    delete[] kept;
}

TEST_F(PgnDatabaseTest, EngineEvaluationsWrittenUnlessSwitchedOff) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetUp();
        PgnDatabase database(SString(path.c_str()), true, false);
        database.SetWriteEngineEvals(on);
        RZGame game = GameOf("Eval", "1. e4 { [%eval 25,0] } e5");
        ASSERT_EQ(database.AppendGame(&game), 0);
        EXPECT_EQ(ReadBytes(path).find("%eval") != std::string::npos, on) << ReadBytes(path);
    }
}

// A copy of listed games into a PGN database writes the file that appending them one at a time
// writes, in list order, and writes each byte once: the games at the end of the file, the index
// when the update ends, though the list falls into a run of one game for each game.
TEST_F(PgnDatabaseTest, CopiedListWritesEachGameOnceAndTheIndexOnce) {
    const std::string fixture = PgnFixtureCopy("pgn-extract_test_fischer.pgn");
    PgnDatabase source(SString(fixture.c_str()), false, false);
    const int count = source.GetGameCount();
    ASSERT_EQ(count, 34);
    SortedLONGArr list;
    for (int i = 0; i < 2 * count; ++i) // every game twice, in an order without neighbours
        list.Append(1 + (i * 7) % count);

    const std::string single = (PgnScratchFolder() / "single.pgn").string();
    std::filesystem::remove(single);
    {
        PgnDatabase one(SString(single.c_str()), true, false);
        for (int i = 0; i < list.GetCount(); ++i) {
            RZGame game;
            ASSERT_EQ(source.LoadGame(*list.At(i), &game, 0), 0);
            ASSERT_EQ(one.AppendGame(&game), 0);
        }
    }
    const std::uint64_t before = PgnBytesWritten();
    {
        PgnDatabase copy(SString(path.c_str()), true, false);
        const std::uint64_t made = PgnBytesWritten();
        ImportParameters parameters;
        parameters.listSorted = true;
        ASSERT_EQ(copy.CopyListedGames(&source, &list, &parameters), 0);
        EXPECT_EQ(copy.GetGameCount(), 2 * count);
        EXPECT_EQ(made, before) << "an empty file is made without bytes";
        EXPECT_EQ(PgnBytesWritten() - before,
                  ReadBytes(path).size() + ReadBytes(FilePgn::IndexPath(path)).size());
    }
    EXPECT_EQ(ReadBytes(path), ReadBytes(single));
    EXPECT_EQ(ReadBytes(FilePgn::IndexPath(path)), ReadBytes(FilePgn::IndexPath(single)));
}

// Closing the files ends a deferred write: the games appended in it are in the file and the
// index is written then, not only when the database goes (a second reader uses it at once).
TEST_F(PgnDatabaseTest, ClosingTheFilesEndsADeferredWriteWithItsIndex) {
    PgnDatabase database(SString(path.c_str()), true, false);
    database.SetDeferredWrite(true);
    for (int n = 1; n <= FilePgn::kIndexedGames; ++n) {
        RZGame game = GameOf("G" + std::to_string(n), "1. d4 d5");
        ASSERT_EQ(database.AppendGame(&game), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(FilePgn::IndexPath(path)));
    database.CloseFiles();
    EXPECT_EQ(ReadBytes(FilePgn::IndexPath(path)).size(), 4u * (FilePgn::kIndexedGames + 2));
    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    EXPECT_TRUE(again.UsedStoredIndex());
    EXPECT_EQ(again.GetGameCount(), FilePgn::kIndexedGames);
}

} // namespace pgndatabasetest
