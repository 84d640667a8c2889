// The engine tournament: the number of games of each kind, the participants it refuses, the
// scheduler's field by falling Elo, the openings of the rounds, its file; and a real round
// robin of stockfish and fairy-stockfish at a blitz level that stores every result into its
// scheduled game, stops at the games of a human participant and continues with the next run.
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginetournament.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/engines/engineratingfile.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using playtest::EventRecorder;

// The name doubles as the test's name, so it must be unique in the suite and consist of letters
// and digits. The type is a plain number, as GamesTotal takes it: in the cases below 0 is the
// round robin, 1 the gauntlet, 2 the knockout and 3 the Swiss.
struct TotalCase {
    const char* name;
    int type;
    int players;
    int cycles;
    int extra;
    int games;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// TotalCase. A failing case then prints its name instead of the bytes of the struct.
void PrintTo(const TotalCase& c, std::ostream* out) {
    *out << c.name;
}

class GamesTotalTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(GamesTotalTest, CountsTheGamesOfTheKind) {
    const TotalCase& c = GetParam();
    EXPECT_EQ(EngineTournament::GamesTotal(c.type, c.players, c.cycles, c.extra), c.games);
}

// Worked out: four players make 4*3/2 = 6 pairings, twice 12; five Swiss players fill two boards a
// round, the fifth sitting out, so three rounds give 6; the gauntlet's one player meets four
// others twice, 8; eight knockout players need 7 matches of two games plus 3 extra, 17. Without
// players the pairings count as none and never go below zero: the gauntlet has 0 games and the
// knockout just its 3 extra ones.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GamesTotalTest,
    ::testing::Values(TotalCase{"RoundRobinOfFourInTwoCycles", 0, 4, 2, 0, 12},
                      TotalCase{"SwissOfFiveInThreeRounds", 3, 5, 3, 0, 6},
                      TotalCase{"GauntletOfOne", 1, 1, 2, 0, 0},
                      TotalCase{"GauntletOfNone", 1, 0, 2, 0, 0},
                      TotalCase{"GauntletOfFive", 1, 5, 2, 0, 8},
                      TotalCase{"KnockoutOfEightWithTieBreaks", 2, 8, 2, 3, 17},
                      TotalCase{"KnockoutWithoutPlayers", 2, 0, 2, 3, 3}),
    [](const ::testing::TestParamInfo<TotalCase>& info) { return info.param.name; });

// The rounds and the opening are counted from 1, and the opening is the game number expected in
// the opening database. The two flags are independent inputs: the Swiss case below sets both and
// still moves on each round.
struct OpeningCase {
    const char* name;
    int round;
    bool colourChange;
    bool swiss;
    int opening;
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class OpeningGameTest : public ::testing::TestWithParam<OpeningCase> {};

// The first opening game 2 of a database of 5 games.
TEST_P(OpeningGameTest, RoundsTakeTheirOpenings) {
    const OpeningCase& c = GetParam();
    EXPECT_EQ(EngineTournament::OpeningGameNumber(c.round, 2, 5, c.colourChange, c.swiss),
              c.opening);
}

// With colour change two rounds share an opening, so rounds 1 and 2 take game 2 and round 3 takes
// game 3. In a Swiss, or without colour change, each round moves on by one: round 4 takes 2 + 3 =
// 5, the last game, and round 5 would take 6, which wraps to 1 because games are numbered from 1.
INSTANTIATE_TEST_SUITE_P(
    Rounds, OpeningGameTest,
    ::testing::Values(OpeningCase{"FirstRound", 1, true, false, 2},
                      OpeningCase{"SecondRoundRepeatsWithColourChange", 2, true, false, 2},
                      OpeningCase{"ThirdRoundTakesTheNext", 3, true, false, 3},
                      OpeningCase{"SwissTakesTheNextEachRound", 2, true, true, 3},
                      OpeningCase{"WithoutColourChangeEachRound", 2, false, false, 3},
                      OpeningCase{"TheLastGameBeforeTheWrap", 4, false, false, 5},
                      OpeningCase{"WrapsAroundTheDatabase", 5, false, false, 1}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

// Gives the tests a runner on the base fixture's kernel and the two engine handles that each
// tournament borrows by reference. Tournaments are locals of the tests, so they are gone before
// TearDown releases what they refer to.
class TournamentTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        runner = std::make_unique<EngineGameRunner>(*kernel);
    }
    void TearDown() override {
        // The order matters: a handle is stopped before its engine is taken away, the engines go
        // before the scratch folder that describes them, and the runner goes before the base
        // fixture tears down the kernel it was built on.
        for (EngineWrapper* handle : {&handles[0], &handles[1]}) {
            handle->Stop();
            handle->SetEngine(nullptr);
        }
        runner.reset();
        engines.reset();
        PlayKernelTest::TearDown();
    }
    // The same name gives the same path within a test, so a second tournament opened on File()
    // reads what the first one left there. The default name has two dots on purpose, for the title
    // test.
    DirEntry File(const char* name = "Club.Cup.rztourn") const { return DirEntry(dir.SPath(name)); }
    // Builds a description only; no program is started and the path need not exist. That is enough
    // for the tests of the field, the file and the schedule, which can use paths such as "/a". The
    // Elo is stored unsigned, so it must not be negative.
    static EngineSpec Participant(const char* name, const char* path, int elo) {
        EngineSpec participant(16 * 1024);
        participant.Name = participant.Title = SString(name);
        participant.Path = SString(path);
        participant.Elo = static_cast<std::uint32_t>(elo);
        return participant;
    }
    // A UCI engine of the program, described in a scratch engine folder.
    EngineSpec UciParticipant(const char* name, const char* program, int elo) {
        // The scratch folder is made with the first real engine of a test and shared by the later
        // ones, so tests that start no engine do not pay for it.
        if (!engines) {
            engines = std::make_unique<enginetest::ScratchEngineFolders>(dir.Path("engines"));
            engines->Make(engines->OneFolder(), 60000);
        }
        const std::string descriptor = enginetest::WriteUciDescriptor(
            engines->root.string(), name, program, "Threads=1\n", "Author=Tester\n");
        // The path alone does not describe a UCI engine: Ini must name the descriptor just
        // written. The book is switched off so that the game does not depend on one.
        EngineSpec participant = Participant(name, program, elo);
        participant.Ini = SString(descriptor.c_str());
        participant.WithBook = false;
        return participant;
    }

    // Empty until UciParticipant is first called; TearDown resets it after the handles have let
    // their engines go.
    std::unique_ptr<enginetest::ScratchEngineFolders> engines;
    std::unique_ptr<EngineGameRunner> runner;
    EngineWrapper handles[2];
};

TEST_F(TournamentTest, ASecondHumanOrTheSameEngineFileIsRefused) {
    // The title comes from "Club.Cup.rztourn" in two steps: without its extension the base name is
    // "Club.Cup", and what stands before the last dot of that is "Club".
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    EXPECT_STREQ(tournament.title, "Club") << "the file's base name before its last dot";
    EXPECT_FALSE(tournament.bookLearning);
    EXPECT_TRUE(tournament.AddParticipant(Participant("Stockfish", "/usr/games/stockfish", 0)));
    // The path decides and not the name: "Other" is refused because it points to the program of
    // "Stockfish". Both humans carry the same kHumanPath, so the second is refused although its
    // name is new.
    EXPECT_FALSE(tournament.AddParticipant(Participant("Other", "/usr/games/stockfish", 0)));
    EXPECT_FALSE(tournament.HasHuman());
    EXPECT_TRUE(tournament.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 0)));
    EXPECT_FALSE(tournament.AddParticipant(Participant("You", EngineSpec::kHumanPath, 0)));
    EXPECT_TRUE(tournament.HasHuman());
    ASSERT_NE(tournament.FindParticipant(SString("Me")), nullptr);
    EXPECT_EQ(tournament.FindParticipant(SString("You")), nullptr);
    // The refused participants were never added, so the list is Stockfish at 0 and Me at 1. Index
    // 7 lies past the end and must change nothing, which leaves one participant and no human.
    tournament.RemoveParticipant(1);
    tournament.RemoveParticipant(7);
    EXPECT_EQ(tournament.GetParticipantCount(), 1);
    EXPECT_FALSE(tournament.HasHuman());
}

// The last participant added with a book gives the tournament its default book; one without a
// book keeps it.
TEST_F(TournamentTest, TheDefaultBookIsTheLastParticipantsBook) {
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    EngineSpec booked = Participant("A", "/a", 0);
    booked.Book = SString("/books/a.rzbook");
    ASSERT_TRUE(tournament.AddParticipant(booked));
    EXPECT_STREQ(tournament.defaultBook, "/books/a.rzbook");
    // This participant has no book, so the default must stay at the book of A and not become
    // empty.
    ASSERT_TRUE(tournament.AddParticipant(Participant("B", "/b", 0)));
    EXPECT_STREQ(tournament.defaultBook, "/books/a.rzbook");
    booked = Participant("C", "/c", 0);
    booked.Book = SString("/books/c.rzbook");
    ASSERT_TRUE(tournament.AddParticipant(booked));
    EXPECT_STREQ(tournament.defaultBook, "/books/c.rzbook");
}

// A participant removed from the middle leaves the field; the others keep their Elo order.
TEST_F(TournamentTest, ARemovedParticipantLeavesTheField) {
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.AddParticipant(Participant("A", "/a", 2700));
    tournament.AddParticipant(Participant("B", "/b", 2950));
    tournament.AddParticipant(Participant("C", "/c", 2800));
    tournament.AddParticipant(Participant("D", "/d", 2900));
    tournament.AddParticipant(Participant("E", "/e", 2600));
    // The index counts in the order of adding and not by Elo: 1 is B with 2950. Counted by Elo it
    // would be D with 2900, which the expected order below still holds at the top.
    tournament.RemoveParticipant(1);
    const TournamentDescriptor descriptor = tournament.BuildDescriptor();
    ASSERT_EQ(descriptor.Count(), 4);
    const char* order[] = {"D", "C", "A", "E"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(descriptor.participants[i].GetLastName(), order[i]);
    EXPECT_EQ(descriptor.ratings, (std::vector<int>{2900, 2800, 2700, 2600}));
}

// A and C both have 2700 and A was added first, so A must stand before C. This asks for a stable
// sort: the pairings follow from the order of the field, and equal ratings must not shuffle it.
TEST_F(TournamentTest, TheFieldGoesByFallingEloAndEqualRatingsKeepTheirOrder) {
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.AddParticipant(Participant("A", "/a", 2700));
    tournament.AddParticipant(Participant("B", "/b", 2800));
    tournament.AddParticipant(Participant("C", "/c", 2700));
    tournament.AddParticipant(Participant("D", "/d", 2900));
    const TournamentDescriptor descriptor = tournament.BuildDescriptor();
    ASSERT_EQ(descriptor.Count(), 4);
    const char* order[] = {"D", "B", "A", "C"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(descriptor.participants[i].GetLastName(), order[i]);
    EXPECT_EQ(descriptor.ratings, (std::vector<int>{2900, 2800, 2700, 2700}));
    EXPECT_STREQ(descriptor.source.GetDisplayName(), "Ardenix Engine Tournament");
    EXPECT_STREQ(descriptor.tournament.Title, "Club");
}

// The tournament file's groups and keys against a golden file.
TEST_F(TournamentTest, TheTournamentFileMatchesItsGoldenForm) {
    {
        // The inner block ends this tournament's life before the file is read. The test makes no
        // explicit call to save, so the comparison must stay outside the block.
        EngineTournament written(File("Cup.rztourn"), *kernel, *runner, handles[0], handles[1]);
        written.type = EngineTournament::Knockout;
        written.cycles = 2;
        written.maximumMoves = 120;
        written.AddParticipant(Participant("Stockfish", "/usr/games/stockfish", 2900));
        written.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 1800));
    }
    // Reads in binary mode so that line ends are compared as they are stored, byte for byte.
    const auto text = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(text(dir.Path("Cup.rztourn")),
              text((fs::path(ARDENIX_TEST_DATA) / "Cup.rztourn").string()));
}

// The end is how the dialog's callback says it was left, and the answer is what Edit makes of it
// for the caller. The two are separate enumerations, and the human decides between them in some
// cases.
struct EditCase {
    const char* name;
    EngineTournament::DialogEnd end;
    bool human; // a human takes part
    int answer;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would not do, since
// it derives from testing::Test itself and the class would then have that base twice.
class TournamentEdits : public TournamentTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TournamentEdits, AnswerHowTheDialogWasLeft) {
    const EditCase& c = GetParam();
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.AddParticipant(Participant("Stockfish", "/usr/games/stockfish", 0));
    if (c.human)
        tournament.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 0));
    const EngineTournament::DialogEnd end = c.end;
    // The callback stands in for the dialog: it leaves the settings and the changed flag
    // untouched, so the answer depends just on the end it returns and on whether a human takes
    // part.
    EXPECT_EQ(tournament.Edit([end](EngineTournament&, bool&) { return end; }), c.answer);
}

using End = EngineTournament::DialogEnd;
// Confirmed answers EditCancelled like a cancelled dialog, because the caller has nothing to run
// in either case; whether the settings are kept is tested separately. A start runs with or without
// a human, while the next human game needs a human and otherwise also answers EditCancelled.
INSTANTIATE_TEST_SUITE_P(
    Cases, TournamentEdits,
    ::testing::Values(
        EditCase{"Cancelled", End::Cancelled, true, EngineTournament::EditCancelled},
        EditCase{"ConfirmedWithAHuman", End::Confirmed, true, EngineTournament::EditCancelled},
        EditCase{"Start", End::Start, false, EngineTournament::EditRun},
        EditCase{"StartWithAHuman", End::Start, true, EngineTournament::EditRun},
        EditCase{"HumanGame", End::NextHumanGame, true, EngineTournament::EditHumanGame},
        EditCase{"HumanGameWithoutAHuman", End::NextHumanGame, false,
                 EngineTournament::EditCancelled}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TournamentTest, CancelledEditsAreUndoneAndAChangedScheduleIsMadeAnew) {
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.cycles = 2;
    tournament.created = true;
    // Makes a dialog that sets seven cycles, reports whether the schedule changed, and ends as
    // told. The flag and the edit are set apart on purpose, so that the test can tell which of
    // them Edit goes by.
    const auto editor = [](End end, bool change) {
        return [end, change](EngineTournament& edited, bool& changed) {
            edited.cycles = 7;
            changed = change;
            return end;
        };
    };
    // Cancelling brings back the two cycles and keeps the schedule even though the flag says
    // changed.
    tournament.Edit(editor(End::Cancelled, true));
    EXPECT_EQ(tournament.cycles, 2);
    EXPECT_TRUE(tournament.created);
    // The flag decides about the schedule, not a comparison of settings. Here the cycles go from 2
    // to 7 with the flag false and created stays; in the last edit they stay at 7 with the flag
    // true and created is dropped.
    tournament.Edit(editor(End::Confirmed, false));
    EXPECT_EQ(tournament.cycles, 7);
    EXPECT_TRUE(tournament.created) << "the same schedule";
    tournament.Edit(editor(End::Confirmed, true));
    EXPECT_FALSE(tournament.created);
}

TEST_F(TournamentTest, AnEloListRatesTheParticipantsByName) {
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.AddParticipant(Participant("Stockfish", "/a", 100));
    tournament.AddParticipant(Participant("Fairy", "/b", 100));
    EngineRatingFile list;
    list.Add(SString("Stockfish"), SString(), 3500);
    // The list replaces the ratings of all participants and not just of those it names: Stockfish
    // goes from 100 to 3500, while Fairy loses its 100 and gets 0, the value for unrated.
    tournament.LinkEloList(list);
    EXPECT_EQ(tournament.GetParticipant(0).Elo, 3500u);
    EXPECT_EQ(tournament.GetParticipant(1).Elo, 0u) << "not in the list";
}

TEST_F(TournamentTest, TheTournamentFileKeepsSettingsAndParticipants) {
    {
        // Settings are plain fields and are written with the participants by the time this block
        // ends. The values are chosen so that each can be recognised when the file is read back.
        EngineTournament written(File(), *kernel, *runner, handles[0], handles[1]);
        written.type = EngineTournament::Swiss;
        written.cycles = 5;
        written.maximumMoves = 80;
        written.created = true;
        written.firstGame = 3;
        written.AddParticipant(Participant("A", "/a", 2700));
        written.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 1800));
    }
    // Constructing a tournament on an existing file is enough to load it; there is no separate
    // call. The human is recognised again after the round trip.
    EngineTournament read(File(), *kernel, *runner, handles[0], handles[1]);
    EXPECT_EQ(read.type, EngineTournament::Swiss);
    EXPECT_EQ(read.cycles, 5);
    EXPECT_EQ(read.maximumMoves, 80);
    EXPECT_TRUE(read.created);
    EXPECT_EQ(read.firstGame, 3);
    ASSERT_EQ(read.GetParticipantCount(), 2);
    EXPECT_STREQ(read.GetParticipant(1).Name, "Me");
    EXPECT_TRUE(read.HasHuman());
}

// A round robin of one writes no game and is no schedule; two make one game.
TEST_F(TournamentTest, AScheduleNeedsTwoParticipants) {
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    // Type and cycles are set here because the counts depend on them: one participant makes 1*0/2
    // = 0 games and two make 2*1/2 = 1. Without a game the schedule must not count as created, or
    // a later run would look for games that are not there.
    tournament.type = EngineTournament::RoundRobin;
    tournament.cycles = 1;
    tournament.AddParticipant(Participant("A", "/a", 2700));
    EXPECT_FALSE(tournament.CreateSchedule(database));
    EXPECT_FALSE(tournament.created);
    EXPECT_EQ(database.GetGameCount(), 0);
    tournament.AddParticipant(Participant("B", "/b", 2700));
    EXPECT_TRUE(tournament.CreateSchedule(database));
    EXPECT_TRUE(tournament.created);
    EXPECT_EQ(database.GetGameCount(), 1);
}

// The human's game against an engine that does not load is not started; the user is told which.
TEST_F(TournamentTest, AHumansGameAgainstAnEngineThatWillNotLoadIsNotStarted) {
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.AddParticipant(Participant("Ghost", "/nonexistent/ghost", 2000));
    tournament.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 1800));
    // The opponent has a handle of its own, apart from the two that the tournament uses for games
    // between engines. After the failure it must hold no engine, and the human game number must be
    // 0, which means that none is in progress.
    EngineWrapper opponent;
    EXPECT_FALSE(tournament.PlayHumanGame(database, opponent));
    EXPECT_EQ(tournament.GetHumanGame(), 0);
    EXPECT_EQ(opponent.GetEngine(), nullptr);
    // Asserted and not just expected, since back() on an empty list would be undefined.
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.find("Ghost"), std::string::npos) << ui.boxes.back().text;
}

// A run finds its schedule in the database as long as the database holds the first scheduled
// game, a schedule of one game too; a database cut short of it gets a new schedule behind.
TEST_F(TournamentTest, ARunKeepsTheScheduleWhileTheDatabaseHoldsItsFirstGame) {
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.AddParticipant(Participant("Ghost", "/nonexistent/ghost", 2000));
    tournament.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 1800));
    // The only game involves the human, so the run can end with that game waiting although the
    // program of Ghost does not exist. This lets the test check the schedule without starting an
    // engine.
    EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::HumanGameWaits);
    ASSERT_EQ(database.GetGameCount(), 1);
    EXPECT_EQ(tournament.firstGame, 1);
    // This is the edge of the rule: the first scheduled game is 1 and the database holds 1 game,
    // so the number is still within it. A strict comparison would take the schedule as lost and
    // append another game at each run.
    EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::HumanGameWaits);
    EXPECT_EQ(database.GetGameCount(), 1) << "the one game is still the schedule";
    EXPECT_EQ(tournament.firstGame, 1);
    // The schedule's first game lies one past the database's last: the schedule is made again.
    tournament.firstGame = 2;
    // Now the first game is 2 and the database ends at 1, so a new schedule is written behind the
    // old game, which stays. It starts at game 2, the number firstGame already had.
    EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::HumanGameWaits);
    EXPECT_EQ(database.GetGameCount(), 2);
    EXPECT_EQ(tournament.firstGame, 2);
}

// A schedule made again behind an earlier one takes a title of its own, and the next Swiss round
// keeps it.
TEST_F(TournamentTest, ANewScheduleTakesAUniqueTitleThatItsRoundsKeep) {
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.type = EngineTournament::Swiss;
    // A Swiss writes one round at a time because the next pairings depend on the results. Four
    // players make two games a round, so each CreateSchedule adds 2 games, not the 4 of both
    // rounds.
    tournament.cycles = 2;
    for (const char* name : {"A", "B", "C", "D"})
        tournament.AddParticipant(Participant(name, name, 2700));
    ASSERT_TRUE(tournament.CreateSchedule(database));
    ASSERT_EQ(database.GetGameCount(), 2);
    // The second schedule takes games 3 and 4. The first one already uses the title "Club", so
    // this one becomes "Club-1"; with the same title the games of both would count as one
    // tournament.
    ASSERT_TRUE(tournament.CreateSchedule(database));
    ASSERT_EQ(database.GetGameCount(), 4);
    EXPECT_EQ(tournament.firstGame, 3);
    GameHeader header;
    ASSERT_EQ(database.LoadHeader(1, &header), 0);
    EXPECT_STREQ(header.tournament.Title, "Club");
    ASSERT_EQ(database.LoadHeader(3, &header), 0);
    EXPECT_STREQ(header.tournament.Title, "Club-1");
    // Both games of the second schedule are decided; the next round follows them.
    for (int g = 3; g <= 4; ++g) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(g, &game, 0), 0);
        // Result 2 is a win for White. Both games need a result, because the next round can be
        // paired only when the current one is finished.
        game.header.SetResult(2);
        ASSERT_EQ(database.ReplaceGame(g, &game), 0);
    }
    // With the last argument true the search must not write anything: games 3 and 4 are done, so
    // it answers -1. With false it writes the next round behind them and answers its first game,
    // 5. The order of the two calls matters, since the second changes the database.
    EXPECT_EQ(tournament.FindNextGame(database, 3, true), -1) << "no new round when asked";
    EXPECT_EQ(tournament.FindNextGame(database, 3, false), 5);
    ASSERT_EQ(database.LoadHeader(5, &header), 0);
    EXPECT_STREQ(header.tournament.Title, "Club-1");
    EXPECT_EQ(header.GetRound(), 2);
}

// A publisher that notes what the running tournament tells it.
class HearingPublisher : public RunPublisher {
public:
    explicit HearingPublisher(std::string& heard) : heard(heard) {}
    void LoadSettings(RZConfig&) override {}
    void SaveSettings(RZConfig&) const override {}
    void SetGameNumber(int gameNumber) override {
        heard += "game " + std::to_string(gameNumber) + " ";
    }
    void StartGameTimer(GameDocument::PlayGameKernel&) override { heard += "start "; }
    void StopGameTimer() override { heard += "stop "; }
    void PublishWithKernel(GameDocument::PlayGameKernel&) override { heard += "publish "; }
    void AddDatabaseGames(Database&, int first, int last) override {
        heard += "games " + std::to_string(first) + "-" + std::to_string(last) + " ";
    }

private:
    std::string& heard;
};

// The tests that play real games need these programs installed and fail with a hint when they are
// absent, instead of being skipped.
constexpr const char* kTournamentStockfish = "/usr/games/stockfish";
constexpr const char* kTournamentFairy = "/usr/games/fairy-stockfish";

TEST_F(TournamentTest, EngineGamesArePlayedAndTheHumansGamesWait) {
    ASSERT_TRUE(fs::exists(kTournamentStockfish)) << "install the package stockfish";
    ASSERT_TRUE(fs::exists(kTournamentFairy)) << "install the package fairy-stockfish";
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    std::string heard;
    {
        // The block destroys the tournament before the file is opened again further down, so the
        // second one starts from what was saved.
        EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
        tournament.maximumMoves = 8;
        // Three seconds a game for each side.
        tournament.blitz[0] = TimeControlRecord{300, 0, 1000, 3};
        // The publisher hears of the game played and of the games stored.
        tournament.SetPublisher(std::make_unique<HearingPublisher>(heard));
        ASSERT_TRUE(
            tournament.AddParticipant(UciParticipant("Stockfish", kTournamentStockfish, 2900)));
        ASSERT_TRUE(tournament.AddParticipant(UciParticipant("Fairy", kTournamentFairy, 2800)));
        ASSERT_TRUE(tournament.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 1800)));
        EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::HumanGameWaits);
        EXPECT_TRUE(tournament.created);
        EXPECT_FALSE(tournament.complete);
    }
    // Three scheduled games; the engines' game has its result, the human's wait.
    ASSERT_EQ(database.GetGameCount(), 3);
    int played = 0;
    for (int g = 1; g <= 3; ++g) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(g, &game, 0), 0);
        // Result 3 with qualifier 0 marks a scheduled game that has not been played. A played game
        // can also carry result 3, but then with a qualifier, so the engines' game is checked for
        // either sign.
        std::uint8_t result = 0, line = 0, qualifier = 0;
        game.header.GetResultInfo(result, line, qualifier);
        const bool human = game.header.whitePlayer.GetLastName() == "Me" ||
                           game.header.blackPlayer.GetLastName() == "Me";
        if (human) {
            EXPECT_EQ(result, 3);
            EXPECT_EQ(qualifier, 0);
            continue;
        }
        ++played;
        EXPECT_TRUE(result != 3 || qualifier != 0) << "the engines' game is stored";
        EXPECT_GT(game.body.mainLine.GetCount(), 0);
    }
    EXPECT_EQ(played, 1);
    // The game's number comes before its timer.
    EXPECT_EQ(heard.rfind("game ", 0), 0u) << heard;
    // The spaces make start and stop direct neighbours after the game number: nothing else may be
    // reported while the timer runs. The last number of the stored range is left open in the next
    // check.
    EXPECT_NE(heard.find(" start stop "), std::string::npos) << heard;
    EXPECT_NE(heard.find("games 1-"), std::string::npos) << heard;
    EXPECT_NE(heard.find("publish"), std::string::npos) << heard;
    // The next run finds nothing new for the engines and keeps the schedule.
    EngineTournament again(File(), *kernel, *runner, handles[0], handles[1]);
    EXPECT_EQ(again.Run(database), EngineTournament::RunEnd::HumanGameWaits);
    EXPECT_EQ(database.GetGameCount(), 3);

    // The human's first game: its engine is loaded and the scheduled game set up; its result
    // goes over the scheduled game.
    EngineWrapper opponent;
    ASSERT_TRUE(again.PlayHumanGame(database, opponent));
    // The number is copied now because storing the result sets the human game back to 0, and the
    // stored game is loaded afterwards.
    const int g = again.GetHumanGame();
    ASSERT_GT(g, 0);
    ASSERT_NE(opponent.GetEngine(), nullptr);
    const GameHeader& header = kernel->GetGameHeader();
    const bool humanWhite = header.whitePlayer.GetLastName() == "Me";
    EXPECT_TRUE(humanWhite || header.blackPlayer.GetLastName() == "Me");
    // The program must have the colour the human does not have. The test follows whichever colour
    // the schedule gave the human and assumes neither.
    EXPECT_EQ(kernel->GetProgramColour(), humanWhite ? GameDocument::PlayGameKernel::kBlack
                                                     : GameDocument::PlayGameKernel::kWhite);
    // As White the user opens with e2e4; as Black no move is passed, since the engine has the
    // first one. The result set next is a win for the human in both cases: 2 for White, 0 for
    // Black.
    ASSERT_TRUE(UserPlays(humanWhite ? "e2e4" : ""));
    kernel->SetGameResult(humanWhite ? 2 : 0);
    ASSERT_TRUE(again.StoreHumanGameResult(database));
    EXPECT_EQ(again.GetHumanGame(), 0);
    EXPECT_FALSE(again.StoreHumanGameResult(database)) << "stored once";
    RZGame stored;
    ASSERT_EQ(database.LoadGame(g, &stored, 0), 0);
    EXPECT_EQ(stored.header.GetResult(), humanWhite ? 2 : 0);
    EXPECT_STREQ(stored.header.tournament.Title, header.tournament.Title);
    // This handle is local, so the fixture's TearDown does not know it. It must give its engine
    // back here, before the scratch folder is removed.
    opponent.Stop();
    opponent.SetEngine(nullptr);
}

// A page writer that keeps the names of the pages written, with a game running.
class NamingPageWriter : public RunPageWriter {
public:
    SString GetEditionName() const override { return SString("Ardenix"); }
    bool IsNoGameRunning() const override { return false; }
    SString GetMainPageName() const override { return SString("index.htm"); }
    bool WritePage(RZText&, const SString&, const SString& pageName, Database*) override {
        pages.emplace_back(pageName.GetStr());
        return true;
    }
    std::vector<std::string> pages;
};

// A publisher whose live clock writes the page once as the game ends, before the tournament
// stores it: what the kernel's game and the database then hold is noted.
class LivePagePublisher : public RunPublisher {
public:
    // The defaults are the opposite of what the test expects or impossible counts, so the test
    // fails if StopGameTimer was never called or the stored game could not be loaded.
    struct Seen {
        bool changedBefore = false;
        bool changedAfter = true;
        int kernelPlies = -1;
        int storedPlies = -1;
        std::vector<std::string> pages;
    };
    // The page is the tournament that owns this publisher, so the reference stays valid for the
    // publisher's life. The database and the notes belong to the test and must be declared before
    // the tournament.
    LivePagePublisher(RunPage& page, RzgDatabase& database, Seen& seen)
        : page(page), database(database), seen(seen) {}
    void LoadSettings(RZConfig&) override {}
    void SaveSettings(RZConfig&) const override {}
    void SetGameNumber(int gameNumber) override { game = gameNumber; }
    void StartGameTimer(GameDocument::PlayGameKernel& running) override { kernel = &running; }
    // Relies on SetGameNumber and StartGameTimer having been called, as they supply the number and
    // the kernel used here. The changed mark is read before and after WritePage, because that call
    // is what stores the game and clears the mark.
    void StopGameTimer() override {
        seen.changedBefore = kernel->IsModified();
        NamingPageWriter writer;
        page.WritePage(writer, game);
        seen.changedAfter = kernel->IsModified();
        seen.kernelPlies = kernel->GetGame().body.mainLine.GetCount();
        RZGame stored;
        // A return of 0 means loaded. On failure the count stays -1, which cannot equal the
        // kernel's count.
        if (database.LoadGame(game, &stored, 0) == 0)
            seen.storedPlies = stored.body.mainLine.GetCount();
        seen.pages = writer.pages;
    }
    void PublishWithKernel(GameDocument::PlayGameKernel&) override {}
    void AddDatabaseGames(Database&, int, int) override {}

private:
    RunPage& page;
    RzgDatabase& database;
    Seen& seen;
    GameDocument::PlayGameKernel* kernel = nullptr;
    int game = 0;
};

// The live page stores the running game over its scheduled game; the kernel's game is then
// no longer marked as changed.
TEST_F(TournamentTest, TheLivePageStoresTheRunningGameAndItIsNoLongerMarkedChanged) {
    ASSERT_TRUE(fs::exists(kTournamentStockfish)) << "install the package stockfish";
    ASSERT_TRUE(fs::exists(kTournamentFairy)) << "install the package fairy-stockfish";
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    LivePagePublisher::Seen seen;
    EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
    tournament.maximumMoves = 4;
    tournament.blitz[0] = TimeControlRecord{300, 0, 1000, 3};
    // The tournament is passed to its own publisher as the page to write. Two engines make a
    // single game, so the notes come from that game alone.
    tournament.SetPublisher(std::make_unique<LivePagePublisher>(tournament, database, seen));
    ASSERT_TRUE(tournament.AddParticipant(UciParticipant("Stockfish", kTournamentStockfish, 2900)));
    ASSERT_TRUE(tournament.AddParticipant(UciParticipant("Fairy", kTournamentFairy, 2800)));
    EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::Complete);
    EXPECT_TRUE(seen.changedBefore) << "the game's moves mark it as changed";
    EXPECT_FALSE(seen.changedAfter);
    EXPECT_GT(seen.kernelPlies, 0);
    // The equal ply counts show that the database already held the whole game when the page was
    // written, before the tournament's own storing at the end.
    EXPECT_EQ(seen.storedPlies, seen.kernelPlies);
    EXPECT_EQ(seen.pages, (std::vector<std::string>{"engines.htm", "index.htm"}));
}

// The human's game through the runner, as the play window plays it: the last tournament's file
// opened without its dialog, the tournament's database held through the database manager (a
// database window that shows the cross table holds the same database), the engine loaded into
// the handle that answers the user's moves, and the result stored over the scheduled game once,
// the database windows told. The cross table shows the tournament's database at its first game.
TEST_F(TournamentTest, TheRunnerPlaysTheHumansGameOverTheSharedDatabaseAndShowsTheTable) {
    ASSERT_TRUE(fs::exists(kTournamentStockfish)) << "install the package stockfish";
    ChessParams chess;
    // The runner finds its database below this root, in CompBase, so that directory must exist
    // before the game is prepared. The settings are bound by pointer to a local and must be
    // unbound before it goes out of scope.
    chess.GameRoot = DirEntry(dir.SPath("Games/"));
    fs::create_directories(dir.Path("Games/CompBase"));
    BindChessSettings(&chess);
    std::vector<int> shown;
    // The shower is set for the whole class and captures a local by reference, so it must be
    // cleared before the test ends.
    EngineEngine::SetDatabaseShower([&shown](Database&, int game) { shown.push_back(game); });
    EXPECT_FALSE(runner->ShowCrossTable()) << "no tournament, no table";
    EXPECT_FALSE(runner->StoreHumanGameResult()) << "no game of the human to store";
    {
        EngineTournament written(File(), *kernel, *runner, handles[0], handles[1]);
        ASSERT_TRUE(
            written.AddParticipant(UciParticipant("Stockfish", kTournamentStockfish, 2900)));
        ASSERT_TRUE(written.AddParticipant(Participant("Me", EngineSpec::kHumanPath, 1800)));
    }
    // The bus and its recorder must exist before the result is stored, or the change would go
    // unheard.
    AppEventBus bus;
    EventRecorder events;
    EngineWrapper answering;
    // One call opens the tournament from its file, makes the schedule, loads the engine and sets
    // up the game. The handle passed in is the one that replies to the user's moves.
    ASSERT_TRUE(runner->PrepareHumanGame(File(), answering));
    ASSERT_NE(runner->GetTournament(), nullptr) << "opened from its file";
    const int g = runner->GetTournament()->GetHumanGame();
    ASSERT_EQ(g, 1) << "the one game of the two";
    ASSERT_NE(answering.GetEngine(), nullptr) << "the answering handle plays Stockfish";
    const bool humanWhite = kernel->GetGameHeader().whitePlayer.GetLastName() == "Me";
    ASSERT_TRUE(UserPlays(humanWhite ? "e2e4" : ""));
    // The user resigns.
    kernel->SetGameResult(humanWhite ? 0 : 2);
    ASSERT_TRUE(runner->StoreHumanGameResult());
    EXPECT_FALSE(runner->StoreHumanGameResult()) << "stored once";
    // Other events may come as well, so any one of the right kind is enough.
    EXPECT_TRUE(std::any_of(events.heard.begin(), events.heard.end(), [](const auto& heard) {
        return heard.kind == DBChangeEvent::kGamesChanged;
    })) << "the database windows hear of the result";
    {
        // Reads the result through a database object of its own, closed again at the end of the
        // block, so the check goes to what was stored and not to the kernel's game.
        RzgDatabase database(dir.SPath("Games/CompBase/EngTourn.rzh"), false, false);
        ASSERT_EQ(database.GetGameCount(), 1);
        RZGame stored;
        ASSERT_EQ(database.LoadGame(g, &stored, 0), 0);
        EXPECT_EQ(stored.header.GetResult(), humanWhite ? 0 : 2);
    }
    EXPECT_TRUE(runner->ShowCrossTable());
    EXPECT_EQ(shown, std::vector<int>{1}) << "the table from the tournament's first game";
    // Undoes the global bindings and releases the engine while the objects they refer to are still
    // alive. TearDown covers the fixture's handles but not this one.
    EngineEngine::SetDatabaseShower(nullptr);
    answering.Stop();
    answering.SetEngine(nullptr);
    BindChessSettings(nullptr);
}

} // namespace
