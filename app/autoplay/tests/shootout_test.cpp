// The shoot-out: the factory's kinds, the depths of a run and the dialog's game count, the
// summary line, the stored settings and a real run of stockfish at small depths.
#include "app/autoplay/autoplay.h"
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/shootout.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/playgamekernel.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using autoplaytest::StockfishKernelTest;

// One row of the depth table: both bounds are inclusive, and the list holds the expected depths in
// playing order. gtest also uses the name as the test's suffix, so it may hold only letters and
// digits.
struct DepthCase {
    const char* name;
    std::uint32_t from;
    std::uint32_t to;
    bool skipEven;
    std::vector<std::uint32_t> depths;
};

class ShootOutDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ShootOutDepthTest, DepthsOfARun) {
    const DepthCase& c = GetParam();
    EXPECT_EQ(ShootOut::Depths(c.from, c.to, c.skipEven), c.depths);
}

// Skipping leaves out the even depths after the first, not the first itself: 2 to 9 gives 2, 3, 5,
// 7, 9, while 3 to 9 gives 3, 5, 7, 9. A last depth below the first gives an empty list, not a
// descending one.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ShootOutDepthTest,
    ::testing::Values(DepthCase{"ThreeToNineSkipping", 3, 9, true, {3, 5, 7, 9}},
                      DepthCase{"TwoToNineSkipping", 2, 9, true, {2, 3, 5, 7, 9}},
                      DepthCase{"ThreeToNineEvery", 3, 9, false, {3, 4, 5, 6, 7, 8, 9}},
                      DepthCase{"LastBelowFirst", 9, 3, true, {}}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

// The second argument counts half points. Two games can bring 4 of them, so 2 + 1 is 3 of 4, or
// 75%, and 0 + 1 is 1 of 4, or 25%. With no games at all only the label is left, and nothing is
// divided by zero.
TEST(ShootOutTest, SummaryOfDecidedAndUndecidedGames) {
    const SString games = GetPlainMessageText(50527);
    const SString score = GetPlainMessageText(179) + " " + GetPlainMessageText(62) + ": ";
    EXPECT_STREQ(ShootOut::Summary(2, 2 + 1, 2, 0), score + "75%, 2 " + games);
    EXPECT_STREQ(ShootOut::Summary(2, 0 + 1, 2, 0), score + "25%, 2 " + games);
    EXPECT_STREQ(ShootOut::Summary(0, 0, 0, 0), GetPlainMessageText(50549) + ": ");
    // This checks the layout without spelling out the text in between: after the label and its
    // colon come exactly four characters, then two spaces and the bracket that begins with the
    // third argument, 2.
    EXPECT_EQ(std::string(ShootOut::Summary(0, 0, 2, 100).GetStr()).find("  (2 "),
              (GetPlainMessageText(50549) + ": ").Len() + 4);
}

TEST(ShootOutTest, ShortEngineNames) {
    EXPECT_STREQ(ShootOut::ShortEngineName(SString("Stockfish 16.1")), "Stockfish161");
    // More happens here than the removal of spaces and punctuation: nothing after the 2 survives,
    // whereas the first name keeps the digits on both sides of its dot.
    EXPECT_STREQ(ShootOut::ShortEngineName(SString("Alpha: 2.0!/64 bit")), "Alpha2");
}

TEST_F(StockfishKernelTest, FactoryMakesOnlyKindsOneAndTwo) {
    // Kinds outside the known two give a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(CreateAutoplay(0, *kernel), nullptr);
    EXPECT_EQ(CreateAutoplay(3, *kernel), nullptr);
    auto shootOut = CreateAutoplay(Autoplay::kShootOut, *kernel);
    ASSERT_NE(dynamic_cast<ShootOut*>(shootOut.get()), nullptr);
    EXPECT_EQ(shootOut->GetResultDatabaseKind(0), 258);
    // The result kind is the same for both arguments tried.
    EXPECT_EQ(shootOut->GetResultDatabaseKind(2), 258);
    auto monteCarlo = CreateAutoplay(Autoplay::kMonteCarlo, *kernel);
    ASSERT_NE(dynamic_cast<MonteCarlo*>(monteCarlo.get()), nullptr);
    EXPECT_EQ(monteCarlo->GetResultDatabaseKind(0), 259);
}

TEST_F(StockfishKernelTest, CancelChangesNothing) {
    ShootOut shootOut(*kernel, &wrapper);
    shootOut.GetSettings().plyTo = 5;
    // The dialog is a static hook shared by all ShootOut objects. It receives settings to edit,
    // and its return value decides whether they are taken: this one writes 42 and returns false,
    // so plyTo must still be 5 afterwards.
    ShootOut::SetSettingsDialog([](ShootOutSettings& edited, int) {
        edited.plyTo = 42;
        return false;
    });
    EXPECT_FALSE(shootOut.EditSettings());
    EXPECT_EQ(shootOut.GetSettings().plyTo, 5u);
    // An exception out of the dialog counts as a cancel: EditSettings catches it and returns
    // false.
    ShootOut::SetSettingsDialog([](ShootOutSettings&, int) -> bool { throw 1; });
    EXPECT_FALSE(shootOut.EditSettings());
    // The hook outlives this test's object, so it is taken out again; otherwise a later test that
    // edits settings would call the lambda above.
    ShootOut::SetSettingsDialog(nullptr);
}

TEST_F(StockfishKernelTest, SettingsGroupsHoldTheirKeysAndReadBackWithoutBooks) {
    ShootOutSettings written;
    written.participants.push_back(EngineRecord());
    // Set to true so that the false read back at the end comes from the round trip and not from
    // the engine record's own value.
    written.participants.back()->WithBook = true;
    written.maxMoves = 40;
    written.plyFrom = 2;
    written.plyTo = 6;
    written.depthMode = false;
    written.skipEven = false;
    written.timeControlKind = 1;
    written.blitz[0].time = 30000;
    written.tournament[2].moves = 1000;
    const DirEntry file(dir.SPath("Shoot.ini"));
    {
        // The writing config lives in a scope of its own, so the checks below read what Save put
        // on disk and not what this object still holds in memory.
        RZConfig config(file);
        written.Save(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(file);
    ASSERT_TRUE(config.OpenGroup(SString("ShootOutTC")));
    std::vector<std::string> keys;
    for (int i = 0; i < config.GetKeyCount(); ++i)
        keys.emplace_back(config.GetKeyName(i).GetStr());
    // The order of keys in the group is not part of the check. Sorting goes by character code, so
    // the expected list must put an upper-case T before a lower-case s: TournMoveTime2 comes
    // before TournMoves0.
    std::sort(keys.begin(), keys.end());
    const std::vector<std::string> expected{
        "AddBltzMoveTime", "AddBltzTime",    "BltzMoveTime",   "BltzTime",       "BltzType",
        "TCType",          "TournMoveTime0", "TournMoveTime1", "TournMoveTime2", "TournMoves0",
        "TournMoves1",     "TournMoves2",    "TournTime0",     "TournTime1",     "TournTime2",
        "TournType0",      "TournType1",     "TournType2"};
    EXPECT_EQ(keys, expected);
    std::int32_t blitzTime = 0;
    EXPECT_TRUE(config.ReadLong(SString("BltzTime"), blitzTime));
    EXPECT_EQ(blitzTime, 30000);
    // Reads go to the group opened last, so the engine keys can be asked for only after this
    // switch.
    ASSERT_TRUE(config.OpenGroup(SString("ShootOutEng")));
    int count = 0;
    EXPECT_TRUE(config.ReadInt(SString("NEngines"), count));
    EXPECT_EQ(count, 1);
    // Starts at the opposite of the stored value, so a read that leaves the variable alone is
    // noticed.
    bool depthMode = true;
    EXPECT_TRUE(config.ReadBool(SString("DepthMode"), depthMode));
    EXPECT_FALSE(depthMode);

    ShootOutSettings read;
    read.Load(config);
    ASSERT_EQ(read.participants.size(), 1u);
    EXPECT_FALSE(read.participants[0]->WithBook);
    EXPECT_EQ(read.maxMoves, 40u);
    EXPECT_EQ(read.plyFrom, 2u);
    EXPECT_EQ(read.plyTo, 6u);
    EXPECT_FALSE(read.depthMode);
    EXPECT_FALSE(read.skipEven);
    EXPECT_EQ(read.timeControlKind, 1u);
    EXPECT_EQ(read.blitz[0].time, 30000);
    // This field and the tournament time below were never set above, so they show that default
    // values come through the round trip too.
    EXPECT_EQ(read.blitz[1].kind, TimeControl::TimeOdds);
    EXPECT_EQ(read.tournament[0].time, 720000);
}

TEST_F(StockfishKernelTest, GameCountIsDepthsTimesParticipants) {
    ShootOutSettings settings;
    settings.participants.push_back(EngineRecord());
    settings.participants.push_back(EngineRecord());
    // The default range holds four depths, and two participants play each of them once: 4 * 2 = 8.
    EXPECT_EQ(ShootOut::GameCount(settings), 8u);
    // A last ply of 2 lies below the default first ply of 3, so there are no depths and the
    // product is 0.
    settings.plyTo = 2;
    EXPECT_EQ(ShootOut::GameCount(settings), 0u);
}

// The shoot-out plays its participants at every ply from the first to the last, odd and even,
// each game of at most four moves.
void PlayEveryPly(ShootOutSettings& settings, std::uint32_t first, std::uint32_t last) {
    settings.plyFrom = first;
    settings.plyTo = last;
    // With skipping on, a run from 1 to 2 would play depth 1 alone.
    settings.skipEven = false;
    // The cap ends a game that is still open; a mate inside the four moves still decides it.
    settings.maxMoves = 4;
}

TEST_F(StockfishKernelTest, StockfishPlaysEveryDepthIntoTheShootOutDatabase) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ShootOut shootOut(*kernel, &wrapper);
    ShootOutSettings& settings = shootOut.GetSettings();
    // The game counts below rest on exactly one participant, whatever list the settings start
    // with.
    settings.participants.clear();
    settings.participants.push_back(EngineRecord());
    PlayEveryPly(settings, 1, 2);
    RzgDatabase database(dir.SPath("Shootout.rzh"), true, false);
    shootOut.Run(&database);
    ASSERT_EQ(database.GetGameCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        RZGame game;
        // Games are numbered from 1, and a return value of 0 means the game was loaded.
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        // The user's two plies open the stored game, so a count above 2 means the engine added at
        // least one move.
        EXPECT_GT(game.body.mainLine.GetCount(), 2) << "the start position's moves stay";
        // The title names the engine and the depth it searched to.
        const std::string title = game.header.tournament.GetTitle().GetStr();
        EXPECT_NE(title.find("Stockfish, " + std::to_string(n) + "ply) "), std::string::npos)
            << title;
    }
    const std::vector<SString>& lines = shootOut.GetLogLines();
    // The log holds the title, then a heading and a game line for each of the two depths, then the
    // summary: 1 + 2 * 2 + 1 = 6. The size is asserted first because the lines are then read by
    // index.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_STREQ(lines[0], "Shoot out:");
    EXPECT_STREQ(lines[1], "----- Ply = 1 -----");
    EXPECT_STREQ(lines[3], "----- Ply = 2 -----");
    EXPECT_EQ(kernel->GetCurrentPly(), kernel->GetCurrentPly());
}

// A window without windows whose engine pane's start button is pressed at the first move the
// run plays.
class PressStopAtFirstMove : public NoWindowGameKernelWinLink {
public:
    void UpdateBookPane(const Move*) override {
        // The counter goes on rising with later calls, but only the first one presses.
        if (pressed++ == 0)
            GetEngineManager()->OnPaneStartPressed(nullptr);
    }
    int pressed = 0;
};

// A press on an engine pane's start button ends the run: the game it stopped is not stored and
// no later depth plays; after the run a press reaches it no more.
TEST_F(StockfishKernelTest, AnEnginePanesStopEndsTheRun) {
    // The window is declared before the kernel that keeps a pointer to it, so it is destroyed
    // after the kernel.
    PressStopAtFirstMove window;
    GameDocument::PlayGameKernel running(new RZGame, true, &window, ticks);
    ShootOut shootOut(running, &wrapper);
    ShootOutSettings& settings = shootOut.GetSettings();
    settings.participants.clear();
    settings.participants.push_back(EngineRecord());
    // Three depths are on offer, so the stop at the first one leaves later ones that must not
    // start.
    PlayEveryPly(settings, 1, 3);
    RzgDatabase database(dir.SPath("Shootout.rzh"), true, false);
    shootOut.Run(&database);
    // Without this check, the empty database below could also mean that the run never played a
    // move.
    EXPECT_GE(window.pressed, 1);
    EXPECT_EQ(database.GetGameCount(), 0);
    for (const SString& line : shootOut.GetLogLines())
        EXPECT_STRNE(line, "----- Ply = 2 -----");
    // The stop link must be cleared when the run ends, or a later press would reach a run that is
    // over.
    EXPECT_FALSE(window.GetEngineManager()->GetPaneStopLink().IsSet());
}

// A participant whose engine does not load is told and passed over: the next one still plays.
TEST_F(StockfishKernelTest, AnEngineThatDoesNotLoadIsPassedOver) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6"));
    ShootOut shootOut(*kernel, &wrapper);
    ShootOutSettings& settings = shootOut.GetSettings();
    settings.participants.clear();
    // The record names an engine file under the test's root that is not there, so loading fails
    // when this participant's turn comes.
    auto missing = std::make_unique<ChessEngine64::EngineSpec>(
        SString("Missing"), SString((root + "/missing.uci").c_str()), 1024);
    missing->Name = SString("Missing");
    settings.participants.push_back(std::move(missing));
    settings.participants.push_back(EngineRecord());
    // A single depth means one game for each participant that plays, so a count of 1 shows that
    // only the failed one dropped out.
    PlayEveryPly(settings, 6, 6);
    RzgDatabase database(dir.SPath("Shootout.rzh"), true, false);
    shootOut.Run(&database);
    EXPECT_EQ(database.GetGameCount(), 1) << "the second participant played";
}

// A game the engine wins on the board counts as decided: its line shows the result 1-0 and
// the summary counts one decided game of full score.
TEST_F(StockfishKernelTest, AGameWonOnTheBoardCountsAsDecided) {
    // White to move mates at once with the queen from h5 to f7, so the game ends on the board well
    // before the cap of four moves.
    ASSERT_TRUE(UserPlays("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6"));
    ShootOut shootOut(*kernel, &wrapper);
    ShootOutSettings& settings = shootOut.GetSettings();
    settings.participants.clear();
    settings.participants.push_back(EngineRecord());
    PlayEveryPly(settings, 6, 6);
    RzgDatabase database(dir.SPath("Shootout.rzh"), true, false);
    shootOut.Run(&database);
    ASSERT_EQ(database.GetGameCount(), 1);
    const std::vector<SString>& lines = shootOut.GetLogLines();
    ASSERT_GE(lines.size(), 4u);
    // Index 2 is the first game's line, after the title and the ply heading.
    EXPECT_NE(std::string(lines[2].GetStr()).find("   1-0"), std::string::npos)
        << lines[2].GetStr();
    // One win is 2 half points out of 2. Comparing with Summary itself keeps the check free of the
    // message texts.
    EXPECT_STREQ(lines.back(), ShootOut::Summary(1, 2, 1, 0));
}

// A stored participant count that the file's engines do not bear out: only the participants
// whose keys are there are made, and a negative count makes none.
TEST(ShootOutSettingsLoad, TheParticipantCountIsCutWhereTheStoredEnginesEnd) {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string
    // that it can change.
    std::string pattern = (std::filesystem::temp_directory_path() / "shootout-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const DirEntry file(SString((folder / "Shoot.ini").string().c_str()));
    std::vector<ChessEngine64::EngineSpec> stored(2);
    stored[0].Name = SString("First");
    stored[1].Name = SString("Second");
    // Two engines are stored in each case. The smaller of the count and 2 decides: 1 gives First
    // alone, 3 and 1000 stop after Second, and -5 gives none.
    const std::pair<int, std::vector<std::string>> cases[] = {{-5, {}},
                                                              {0, {}},
                                                              {1, {"First"}},
                                                              {2, {"First", "Second"}},
                                                              {3, {"First", "Second"}},
                                                              {1000, {"First", "Second"}}};
    for (const auto& [count, names] : cases) {
        SCOPED_TRACE(count);
        {
            RZConfig config(file);
            // The same file serves all the cases, so the group is started afresh before the new
            // count and engines go in.
            config.ResetGroup(SString("ShootOutEng"));
            config.WriteInt(SString("NEngines"), count);
            RZEngineConfigStore store(config);
            // Both engines are written whatever the count says, so the case with count 1 shows
            // that the count limits the list too, not just the stored keys.
            for (std::size_t i = 0; i < stored.size(); ++i)
                stored[i].WriteToConfig(store, int(i));
            ASSERT_TRUE(config.Save());
        }
        RZConfig config(file);
        ShootOutSettings read;
        read.Load(config);
        std::vector<std::string> readNames;
        for (const auto& participant : read.participants)
            readNames.emplace_back(participant->Name.GetStr());
        EXPECT_EQ(readNames, names);
    }
    std::filesystem::remove_all(folder);
}

// After an upgrade only the older text file may hold the shoot-out's groups: their sections are
// read; with neither file, or a text file without them, the settings keep what they had (the
// time control kind always starts again from blitz).
TEST(ShootOutSettingsLoad, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroups) {
    std::string pattern = (std::filesystem::temp_directory_path() / "shootout-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    // The second case holds the same keys under a foreign section, which shows that the section
    // name matters and not the keys alone. The 3 expected in the last two cases is the default
    // first ply, as the test never sets it.
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        std::vector<std::string> names;
        std::uint32_t plyFrom;
        std::uint32_t timeControlKind;
    } cases[] = {
        {"Sections",
         "[ShootOutEng]\nNEngines=1\nName0=Old\nNPlyFrom=9\n[ShootOutTC]\nTCType=1\n",
         {"Old"},
         9,
         1},
        {"OtherSections", "[Other]\nNEngines=1\nName0=Old\nNPlyFrom=9\nTCType=1\n", {"Kept"}, 3, 0},
        {"NoFile", nullptr, {"Kept"}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the text of the case before; without this the case with no file would still find
        // the foreign sections.
        std::filesystem::remove(folder / "Shoot.ini");
        if (c.text)
            std::ofstream(folder / "Shoot.ini") << c.text;
        RZConfig config(DirEntry(SString((folder / "Shoot.ini").string().c_str())));
        ShootOutSettings read;
        // A participant is in place before loading: stored engines replace it instead of joining
        // it, and it stays when no group is found.
        read.participants.push_back(std::make_unique<ChessEngine64::EngineSpec>());
        read.participants[0]->Name = SString("Kept");
        // Starts away from blitz, so the 0 expected in the last two cases can only come from Load
        // resetting it.
        read.timeControlKind = 1;
        read.Load(config);
        std::vector<std::string> readNames;
        for (const auto& participant : read.participants)
            readNames.emplace_back(participant->Name.GetStr());
        EXPECT_EQ(readNames, c.names);
        EXPECT_EQ(read.plyFrom, c.plyFrom);
        EXPECT_EQ(read.timeControlKind, c.timeControlKind);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
