// What Append Games tells of a file it read: how many values it read in the file's old code page
// and which one (each value decided on its own: one in UTF-8 stays UTF-8), how many tag values
// the database could not keep, in which games, and which games of a variant the program does not
// play it refused; and that the old code page follows from the whole file, wherever the pieces
// it is weighed in end.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgntextencoding.h"
#include "app/pgn/tests/pgntesthelpers.h"
#include "app/pgn/wholefilereadlistener.h"

#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "platform/system/programtext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

namespace pgnimportnotetest {

namespace fs = std::filesystem;

// Append Games of the PGN file into a new native database; its import note.
std::string AppendedNote(const std::string& pgn, const std::string& name) {
    const fs::path folder = PgnScratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    RzgDatabase database(SString((folder / "games.rzh").string().c_str()), true, false);
    PgnDatabase source(SString(pgn.c_str()), false, false);
    int last = source.GetGameCount();
    ImportParameters parameters;
    EXPECT_EQ(database.CopyGameRange(&source, 1, &last, &parameters), 0);
    return database.GetImportNote().GetStr();
}

std::string Utf8Of(const GameHeader& header, bool white) {
    const RZPlayer& player = white ? header.whitePlayer : header.blackPlayer;
    return plat::ProgramTextToUtf8(std::string(player.GetLastName().GetStr()) + ", " +
                                   player.GetFirstName().GetStr());
}

// A file joined from several sources: one game in Latin-1, one in UTF-8. Each value is read in
// its own set, and the note counts the three values read as Latin-1 (two names and a comment).
TEST(PgnImportNote, EachValueIsReadInItsOwnCharacterSetAndTheOldOnesAreCounted) {
    fs::create_directories(PgnScratchFolder() / "hostile");
    const std::string pgn = PgnFixtureCopy("hostile/mixed-encodings.pgn");
    PgnDatabase source(SString(pgn.c_str()), false, false);
    RZGame game;
    ASSERT_EQ(source.LoadGame(1, &game, 0), 0);
    EXPECT_EQ(Utf8Of(game.header, true), "Caf\u00e9, Jean");
    EXPECT_EQ(Utf8Of(game.header, false), "M\u00fcller, Hans");
    ASSERT_EQ(source.LoadGame(2, &game, 0), 0);
    EXPECT_EQ(Utf8Of(game.header, true), "W\u0142adys\u0142aw, \u0160\u0165astn\u00fd");
    EXPECT_EQ(Utf8Of(game.header, false), "M\u00fcller, J\u00fcrgen");
    EXPECT_EQ(source.GetOldCodePageValues(), 3);

    const std::string note = AppendedNote(pgn, "mixed");
    EXPECT_TRUE(note.starts_with("3 ")) << note;
    EXPECT_TRUE(note.ends_with(PgnEncodingName(PgnEncoding::kLatin1))) << note;
}

// A tag value longer than a record of tag texts holds is not kept: the note counts it and names
// the game it was in.
TEST(PgnImportNote, TagValuesNotKeptAreCountedWithTheirGames) {
    std::string text;
    for (int n = 1; n <= 3; ++n)
        text += "[Event \"E\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"" +
                std::to_string(n) + "\"]\n[White \"W\"]\n[Black \"B\"]\n[Result \"*\"]\n" +
                (n == 2 ? "[Notes \"" + std::string(70000, 'x') + "\"]\n" : "") + "\n1. e4 *\n\n";
    const std::string pgn = (PgnScratchFolder() / "long-tag.pgn").string();
    std::ofstream(pgn, std::ios::binary) << text;
    const std::string note = AppendedNote(pgn, "longtag");
    EXPECT_TRUE(note.starts_with("1 ")) << note;
    EXPECT_TRUE(note.ends_with(" 2")) << note;
}

// A game of a variant the program does not play (Crazyhouse) is read with no moves and its move
// text whole, which the PGN database writes back as it was; Append Games refuses it and says
// which variant, in which game.
TEST(PgnImportNote, AGameOfAVariantNotPlayedIsKeptWholeOrRefusedWithTheReason) {
    fs::create_directories(PgnScratchFolder() / "peers");
    const std::string pgn =
        PgnFixtureCopy("peers/python-chess_knightvuillaume-jannlee-zh-lichess.pgn");
    FilePgn file;
    ASSERT_EQ(file.Open(pgn), FilePgn::kOpened);
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game), 0);
    EXPECT_EQ(game.body.mainLine.count, 0);
    EXPECT_EQ(game.header.GetResult(), 0);
    ASSERT_EQ(file.Reader().Messages().size(), 1u);
    EXPECT_EQ(file.Reader().Messages()[0].kind, PgnReadMessage::Kind::kVariantNotPlayed);
    EXPECT_EQ(file.Reader().Messages()[0].token, "Crazyhouse");
    std::string written;
    file.WriteGameToText(game, written);
    std::ifstream in(pgn, std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    const std::size_t moves = source.find("\n\n") + 2;
    EXPECT_EQ(written.substr(written.find("\n\n") + 2), source.substr(moves) + "\n");

    const fs::path folder = PgnScratchFolder() / "variant";
    fs::create_directories(folder);
    RzgDatabase database(SString((folder / "games.rzh").string().c_str()), true, false);
    PgnDatabase pgnDatabase(SString(pgn.c_str()), false, false);
    int last = pgnDatabase.GetGameCount();
    ImportParameters parameters;
    EXPECT_EQ(database.CopyGameRange(&pgnDatabase, 1, &last, &parameters), 0);
    EXPECT_EQ(database.GetGameCount(), 0);
    const std::string note = database.GetImportNote().GetStr();
    EXPECT_TRUE(note.starts_with("1 ")) << note;
    EXPECT_TRUE(note.ends_with(" Crazyhouse (1)")) << note;
}

// The note of games read: its count, its text, the games named.
std::string GamesNote(int count, std::int32_t message, const std::string& games) {
    return std::to_string(count) + " " + GetPlainMessageText(message).GetStr() + games;
}

constexpr std::int32_t kGamesRepaired = 50351;
constexpr std::int32_t kResultsDiffer = 50352;

// Append Games of games first to last of the file into a new native database; its import note.
std::string AppendedRangeNote(const std::string& pgn, const std::string& name, int first,
                              int last) {
    const fs::path folder = PgnScratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    RzgDatabase database(SString((folder / "games.rzh").string().c_str()), true, false);
    PgnDatabase source(SString(pgn.c_str()), false, false);
    ImportParameters parameters;
    EXPECT_EQ(database.CopyGameRange(&source, first, &last, &parameters), 0);
    return database.GetImportNote().GetStr();
}

// A result after the moves other than the Result tag's: the game keeps the tag's result (the two
// should agree, and the tag's is what the lists show), and the note counts and names those games;
// a game whose result agrees, that has no Result tag (the one after the moves is its result) or
// no result after the moves is not among them. The opened file says it of the games read.
TEST(PgnImportNote, ResultsAfterTheMovesOtherThanTheTagsAreCountedWithTheirGames) {
    fs::create_directories(PgnScratchFolder() / "hostile");
    const std::string pgn = PgnFixtureCopy("hostile/results-after-moves.pgn");
    PgnDatabase source(SString(pgn.c_str()), false, false);
    ASSERT_EQ(source.GetGameCount(), 7);
    EXPECT_EQ(std::string(source.GetImportNote().GetStr()), "");
    const int results[] = {2, 2, 0, 1, 3, 0, 0}; // 1-0, 1-0, 0-1, 1/2-1/2, *, 0-1, 0-1
    for (int n = 1; n <= 7; ++n) {
        RZGame game;
        ASSERT_EQ(source.LoadGame(n, &game, 0), 0);
        EXPECT_EQ(game.header.GetResult(), results[n - 1]) << "game " << n;
    }
    const std::string note = GamesNote(4, kResultsDiffer, " 2, 3, 4, 5");
    EXPECT_EQ(std::string(source.GetImportNote().GetStr()), note);
    EXPECT_EQ(AppendedNote(pgn, "results"), note);
    EXPECT_EQ(AppendedRangeNote(pgn, "results-range", 4, 7), GamesNote(2, kResultsDiffer, " 4, 5"));
}

// Games the reader repaired (a token that is no move, an illegal move, each kept as a comment
// where it stood) are counted and named in the note of Append Games and of the opened file.
TEST(PgnImportNote, GamesRepairedAsTheyWereReadAreCountedWithTheirGames) {
    fs::create_directories(PgnScratchFolder() / "hostile");
    const std::string pgn = PgnFixtureCopy("hostile/unreadable-tokens.pgn");
    const std::string note = GamesNote(2, kGamesRepaired, " 2, 3");
    EXPECT_EQ(AppendedNote(pgn, "repairs"), note);
    PgnDatabase source(SString(pgn.c_str()), false, false);
    RZGame game;
    ASSERT_EQ(source.LoadGame(3, &game, 0), 0);
    EXPECT_EQ(std::string(source.GetImportNote().GetStr()), GamesNote(1, kGamesRepaired, " 3"));
    for (int n = 1; n <= source.GetGameCount(); ++n)
        ASSERT_EQ(source.LoadGame(n, &game, 0), 0);
    EXPECT_EQ(std::string(source.GetImportNote().GetStr()), note);
}

struct NamedGamesCase {
    const char* name;
    const char* finding; // the move text of a game with the finding
    std::int32_t message;
    int games; // how many such games, each after a game without
    const char* named;
};

class PgnImportNoteGames : public testing::TestWithParam<NamedGamesCase> {};

// The note names the first five games of a finding, and says that more follow.
TEST_P(PgnImportNoteGames, TheFirstFiveGamesAreNamed) {
    const NamedGamesCase& c = GetParam();
    std::string text;
    for (int n = 1; n <= 2 * c.games + 1; ++n)
        text += "[Event \"E\"]\n[Result \"*\"]\n\n" +
                std::string(n % 2 == 0 ? c.finding : "1. e4 e5 *") + "\n\n";
    const std::string pgn = (PgnScratchFolder() / (std::string(c.name) + ".pgn")).string();
    std::ofstream(pgn, std::ios::binary) << text;
    EXPECT_EQ(AppendedNote(pgn, c.name),
              c.games == 0 ? "" : GamesNote(c.games, c.message, c.named));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PgnImportNoteGames,
    testing::Values(
        NamedGamesCase{"RepairedNone", "1. e4 Zz9 e5 *", kGamesRepaired, 0, ""},
        NamedGamesCase{"RepairedOne", "1. e4 Zz9 e5 *", kGamesRepaired, 1, " 2"},
        NamedGamesCase{"RepairedFive", "1. e4 Zz9 e5 *", kGamesRepaired, 5, " 2, 4, 6, 8, 10"},
        NamedGamesCase{"RepairedSix", "1. e4 Zz9 e5 *", kGamesRepaired, 6, " 2, 4, 6, 8, 10, ..."},
        NamedGamesCase{"ResultNone", "1. e4 e5 1-0", kResultsDiffer, 0, ""},
        NamedGamesCase{"ResultOne", "1. e4 e5 1-0", kResultsDiffer, 1, " 2"},
        NamedGamesCase{"ResultFive", "1. e4 e5 0-1", kResultsDiffer, 5, " 2, 4, 6, 8, 10"},
        NamedGamesCase{"ResultSix", "1. e4 e5 1/2-1/2", kResultsDiffer, 6, " 2, 4, 6, 8, 10, ..."}),
    [](const testing::TestParamInfo<NamedGamesCase>& info) {
        return std::string(info.param.name);
    });

// Both findings in one file: the repairs first, then the results.
TEST(PgnImportNote, RepairsAndResultsAreNotedTogether) {
    const std::string text = "[Event \"E\"]\n[Result \"1-0\"]\n\n1. e4 Zz9 e5 0-1\n\n"
                             "[Event \"E\"]\n[Result \"*\"]\n\n1. e4 e5 *\n\n"
                             "[Event \"E\"]\n[Result \"0-1\"]\n\n1. e4 e5 1-0\n\n";
    const std::string pgn = (PgnScratchFolder() / "repairs-and-results.pgn").string();
    std::ofstream(pgn, std::ios::binary) << text;
    EXPECT_EQ(AppendedNote(pgn, "both"),
              GamesNote(1, kGamesRepaired, " 1") + "; " + GamesNote(2, kResultsDiffer, " 1, 3"));
}

// A game that replaces one whose reading was repaired is the game's own again: the note forgets
// that finding, of the first game and of the last alike.
TEST(PgnImportNote, AReplacedGameLeavesNoFindingOfTheGameBefore) {
    const std::string text = "[Event \"E\"]\n[Result \"*\"]\n\n1. e4 Zz9 e5 *\n\n"
                             "[Event \"E\"]\n[Result \"*\"]\n\n1. e4 e5 *\n\n"
                             "[Event \"E\"]\n[Result \"*\"]\n\n1. d4 Zz9 d5 *\n\n";
    for (const int replaced : {1, 3}) {
        const std::string pgn =
            (PgnScratchFolder() / ("replaced-" + std::to_string(replaced) + ".pgn")).string();
        std::ofstream(pgn, std::ios::binary) << text;
        PgnDatabase opened(SString(pgn.c_str()), false, false);
        RZGame game;
        for (int n = 1; n <= 3; ++n)
            ASSERT_EQ(opened.LoadGame(n, &game, 0), 0) << n;
        ASSERT_EQ(std::string(opened.GetReadNote(1, 3).GetStr()),
                  GamesNote(2, kGamesRepaired, " 1, 3"));
        ASSERT_EQ(opened.LoadGame(2, &game, 0), 0);
        ASSERT_EQ(opened.ReplaceGame(replaced, &game), 0);
        EXPECT_EQ(std::string(opened.GetReadNote(1, 3).GetStr()),
                  GamesNote(1, kGamesRepaired, replaced == 1 ? " 3" : " 1"))
            << replaced;
    }
}

// Counts the ends of a database's readings of its whole file, told on each reading's thread.
class WholeFileReadEnds final : public WholeFileReadListener {
public:
    void WholeFileReadEnded() override {
        const std::lock_guard<std::mutex> hold(guard);
        ++ends;
        ended.notify_all();
    }
    // How many readings have ended.
    int Ends() {
        const std::lock_guard<std::mutex> hold(guard);
        return ends;
    }
    // Whether the readings that ended came to `count` within a generous ceiling.
    bool AwaitEnds(int count) {
        std::unique_lock<std::mutex> hold(guard);
        return ended.wait_for(hold, std::chrono::seconds(60), [&] { return ends >= count; });
    }

private:
    std::mutex guard;
    std::condition_variable ended;
    int ends = 0;
};

// The note of the opened file once the reading for it that the note asked for now starts has
// ended, as the ends listener has told `readings` ends in all.
std::string NoteOnceTheFileIsRead(PgnDatabase& opened, WholeFileReadEnds& ends, int readings) {
    opened.GetImportNote();
    EXPECT_TRUE(ends.AwaitEnds(readings)) << "the reading of the whole file did not end";
    return opened.GetImportNote().GetStr();
}

// An opened file's note comes to tell the repairs and the other results of every game of the
// file, also of games never loaded, the first and the last among them: the games are read for it
// on a thread of its own, which tells its end once; the note asked for again reads nothing more.
TEST(PgnImportNote, AnOpenedFilesNoteCoversTheGamesNotReadYet) {
    fs::create_directories(PgnScratchFolder() / "hostile");
    const std::string firstAndLast = (PgnScratchFolder() / "repaired-first-and-last.pgn").string();
    std::ofstream(firstAndLast, std::ios::binary)
        << "[Event \"E\"]\n[Result \"*\"]\n\n1. e4 Zz9 e5 *\n\n"
           "[Event \"E\"]\n[Result \"*\"]\n\n1. e4 e5 *\n\n"
           "[Event \"E\"]\n[Result \"*\"]\n\n1. d4 Zz9 d5 *\n\n";
    const std::pair<std::string, std::string> cases[] = {
        {PgnFixtureCopy("hostile/unreadable-tokens.pgn"), GamesNote(2, kGamesRepaired, " 2, 3")},
        {PgnFixtureCopy("hostile/results-after-moves.pgn"),
         GamesNote(4, kResultsDiffer, " 2, 3, 4, 5")},
        {firstAndLast, GamesNote(2, kGamesRepaired, " 1, 3")},
    };
    for (const auto& [fixture, note] : cases) {
        WholeFileReadEnds ends;
        {
            PgnDatabase opened(SString(fixture.c_str()), false, false);
            opened.SetWholeFileReadListener(&ends);
            EXPECT_EQ(NoteOnceTheFileIsRead(opened, ends, 1), note) << fixture;
            EXPECT_EQ(std::string(opened.GetImportNote().GetStr()), note) << fixture;
        }
        EXPECT_EQ(ends.Ends(), 1) << fixture;
    }
}

// A game stored while the games are read for the note stops that reading, which reads the file
// as it was, and its end is told; the note asked for again reads the file anew and still comes to
// cover it all, here the repaired games at its end.
TEST(PgnImportNote, AGameStoredMeanwhileLeavesTheNoteToCoverTheWholeFile) {
    fs::create_directories(PgnScratchFolder() / "hostile");
    std::string text;
    for (const char* fixture :
         {"gnuchess-book_book_1.02_first5000.pgn", "hostile/unreadable-tokens.pgn"}) {
        std::ifstream in(PgnFixtureCopy(fixture), std::ios::binary);
        text += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    }
    const std::string pgn = (PgnScratchFolder() / "book-then-repairs.pgn").string();
    std::ofstream(pgn, std::ios::binary) << text;
    WholeFileReadEnds ends;
    {
        PgnDatabase opened(SString(pgn.c_str()), false, false);
        opened.SetWholeFileReadListener(&ends);
        const int count = opened.GetGameCount();
        ASSERT_EQ(count, 5004);
        const SString encoding = opened.GetImportNote();
        RZGame game;
        ASSERT_EQ(opened.LoadGame(1, &game, 0), 0);
        ASSERT_EQ(opened.AppendGame(&game), 0);
        EXPECT_EQ(ends.Ends(), 1);
        const std::string note =
            std::string(encoding.GetStr()) + "; " +
            GamesNote(2, kGamesRepaired,
                      " " + std::to_string(count - 2) + ", " + std::to_string(count - 1));
        EXPECT_EQ(NoteOnceTheFileIsRead(opened, ends, 2), note);
    }
    EXPECT_EQ(ends.Ends(), 2);
}

// The old code page is the whole file's: fed in pieces of any size, the weighing answers what it
// answers for the file in one piece, wherever a piece ends beside a letter of the evidence.
TEST(PgnEncodingWeighing, TheAnswerDoesNotDependOnWherePiecesEnd) {
    const std::string texts[] = {
        "[Site \"Br\x81ssel\"]\n[White \"Caf\xe9\"]\n", // a DOS letter between ASCII letters
        // Two DOS letters that Windows-1252 has as signs outweigh one Windows-1252 letter.
        "[White \"M\x94ller\"]\n[Black \"K\x84se\"]\n[Site \"Caf\xe9\"]\n",
        "[White \"Caf\xe9\"]\n[Black \"S\x9a\"]\n", // Windows-1252
        "[White \"Caf\xe9 M\xfcller\"]\n",          // Latin-1
        "[White \"W\xc5\x82"
        "adys\xc5\x82"
        "aw\"]\n[Black \"\xe9t\xe9\"]\n",
    };
    for (const std::string& text : texts) {
        const PgnEncoding whole = GuessPgnEncoding(text);
        for (std::size_t piece = 1; piece <= text.size(); ++piece) {
            PgnEncodingGuess guess;
            for (std::size_t at = 0; at < text.size(); at += piece)
                guess.Add(std::string_view(text).substr(at, piece));
            guess.Finish();
            EXPECT_EQ(guess.Result(), whole) << text << " in pieces of " << piece;
        }
    }
}

} // namespace pgnimportnotetest
