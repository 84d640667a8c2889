// The shared settings of engine matches and tournaments in their file, the match's own group,
// the names of the target databases, and how a database is handed to the database windows.
#include "app/matches/engineengine.h"
#include "app/matches/enginematch.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/engines/bookmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets its own fixture object and so its own scratch directory; a file written by one
// test is not found by the next.
class EngineSettingsTest : public ::testing::Test {
protected:
    // The path is built anew on each call, so a writing and a reading RZConfig within one test
    // name the same file without sharing an object.
    DirEntry File() const { return DirEntry(dir.SPath("CompComp.rzmatch")); }
    ScratchDir dir;
};

// The values differ from a fresh object's where a default is known (colourChange starts true,
// gameType 0, blitz[0] at 24000 and 200), so a setting that was not stored or not read shows up as
// its default.
TEST_F(EngineSettingsTest, GeneralAndTimeControlSurviveTheFile) {
    EngineEngine written;
    written.title = SString("Night match");
    written.permanentBrain = true;
    written.colourChange = false;
    written.useOpeningsDatabase = true;
    written.firstOpeningGame = 12;
    written.gameType = 2;
    written.openingsDatabase = SString("/data/Openings.rzh");
    written.controlKind = 2;
    // The last two numbers, 1000 and 3, are the ones a fresh blitz[0] already holds. The whole
    // record can therefore be compared below although the spare value never reaches the file.
    written.blitz[0] = TimeControlRecord{6000, 100, 1000, 3};
    written.periods[1] = TimeControlRecord{300000, 10, 25, 1};
    {
        // The writing config lives in its own block and is gone before the file is opened again,
        // so what is read below can only have come from the disk.
        RZConfig config(File());
        written.WriteGeneral(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(File());
    EngineEngine read;
    read.ReadGeneral(config);
    EXPECT_STREQ(read.title, "Night match");
    EXPECT_TRUE(read.permanentBrain);
    EXPECT_FALSE(read.colourChange);
    EXPECT_TRUE(read.useOpeningsDatabase);
    EXPECT_EQ(read.firstOpeningGame, 12);
    EXPECT_EQ(read.gameType, 2u);
    EXPECT_STREQ(read.openingsDatabase, "/data/Openings.rzh");
    EXPECT_EQ(read.controlKind, 2);
    EXPECT_FALSE(read.UsesBlitzControl());
    EXPECT_EQ(read.blitz[0], written.blitz[0]);
    EXPECT_EQ(read.periods[1], written.periods[1]);
    // The blitz records' spare value is not stored.
    EXPECT_EQ(read.blitz[1].spare, 1000);
}

// After an upgrade only the older text file of the match may hold the groups: their sections
// are read; with neither file, or a text file without them, the settings keep what they had.
TEST_F(EngineSettingsTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroups) {
    // The two groups are looked up separately. In "OnlyTimeControl" the title stays "Kept" because
    // there is no [General] section, TCType turns the control kind from 1 to 2, and the blitz time
    // stays 1234 because BlitzTime is missing.
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        const char* title;
        std::int32_t controlKind;
        std::int32_t blitzTime;
    } cases[] = {
        {"Sections", "[General]\nTitle=Old match\n[TimeControl]\nTCType=2\nBlitzTime=9000\n",
         "Old match", 2, 9000},
        {"OnlyTimeControl", "[TimeControl]\nTCType=2\n", "Kept", 2, 1234},
        {"OtherSections", "[Other]\nTitle=Old match\nTCType=2\n", "Kept", 1, 1234},
        {"NoFile", nullptr, "Kept", 1, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = dir.Path("CompComp.match");
        // The cases share one scratch directory, so the text of the case before must go first;
        // otherwise "NoFile" would still find the file of "OtherSections".
        std::remove(text.c_str());
        // The temporary stream is destroyed at the end of its statement, which flushes and closes
        // the file before the config below opens it.
        if (c.text)
            std::ofstream(text) << c.text;
        EngineEngine read;
        // These starting values differ from those in the texts, so a kept setting can be told from
        // one that was read.
        read.title = SString("Kept");
        read.controlKind = 1;
        read.blitz[0].time = 1234;
        RZConfig config{DirEntry(dir.SPath("CompComp.match"))};
        read.ReadGeneral(config);
        EXPECT_STREQ(read.title, c.title);
        EXPECT_EQ(read.controlKind, c.controlKind);
        EXPECT_EQ(read.blitz[0].time, c.blitzTime);
    }
}

TEST_F(EngineSettingsTest, GameTypeOutOfRangeOrMissingReadsAsZero) {
    {
        RZConfig config(File());
        config.ResetGroup(SString("General"));
        // GameType is the only key written to the group, which leaves colourChange without one for
        // the check further down.
        config.WriteUInt(SString("GameType"), 7);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(File());
    EngineEngine read;
    // Starting from 3 shows that an out-of-range number is replaced by 0; the setting does not
    // simply keep its earlier value.
    read.gameType = 3;
    read.ReadGeneral(config);
    EXPECT_EQ(read.gameType, 0u);
    EXPECT_TRUE(read.colourChange) << "a missing key keeps its value";

    EngineEngine fresh;
    // Nothing was ever written under this name, so the blitz and period records checked below are
    // the ones the constructor set.
    RZConfig empty(DirEntry(dir.SPath("Empty.rzmatch")));
    fresh.ReadGeneral(empty);
    EXPECT_EQ(fresh.gameType, 0u);
    EXPECT_EQ(fresh.blitz[0], (TimeControlRecord{24000, 200, 1000, 3}));
    EXPECT_EQ(fresh.periods[2], (TimeControlRecord{180000, 0, 1000, 0}));
}

// The order is machineName, then userTown, then UserLast. The title is chosen during construction,
// so each check builds a new EngineEngine after the names change. One binding is enough for all of
// them, since later changes to the bound object are seen.
TEST(EngineDefaultsTest, TheTitleIsTheFirstOfTheUsersNamesThatIsSet) {
    FrameParams user;
    user.machineName = SString();
    user.userTown = SString("Oslo");
    user.UserLast = SString("Carlsen");
    BindFrameSettings(&user);
    EXPECT_STREQ(EngineEngine().title, "Oslo");
    user.userTown = SString();
    EXPECT_STREQ(EngineEngine().title, "Carlsen");
    user.machineName = SString("Bench");
    EXPECT_STREQ(EngineEngine().title, "Bench");
    // The binding is global and points to a local object, so it has to be undone before the test
    // returns. With nothing bound the title is empty.
    BindFrameSettings(nullptr);
    EXPECT_EQ(EngineEngine().title.Len(), 0u);
}

struct NameCase {
    const char* name;
    int kind;
    unsigned gameType;
    const char* file;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class TargetDatabaseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TargetDatabaseNameTest, KindAndGameType) {
    const NameCase& c = GetParam();
    EXPECT_STREQ(EngineEngine::TargetDatabaseName(c.kind, c.gameType), c.file);
}

// The kind picks the base name (256 match, 257 tournament) and the game type the suffix: 257 with
// 2 gives "EngTourn-960.rzh". Type 0 has no suffix, and neither does type 5.
INSTANTIATE_TEST_SUITE_P(Names, TargetDatabaseNameTest,
                         ::testing::Values(NameCase{"Match", 256, 0, "EngMatch.rzh"},
                                           NameCase{"Tournament", 257, 0, "EngTourn.rzh"},
                                           NameCase{"Giveaway", 256, 1, "EngMatch-Giveaway.rzh"},
                                           NameCase{"Chess960", 257, 2, "EngTourn-960.rzh"},
                                           NameCase{"Ouk", 256, 3, "EngMatch-Ouk.rzh"},
                                           NameCase{"Twin", 256, 4, "EngMatch-Twin.rzh"},
                                           NameCase{"TypeFive", 256, 5, "EngMatch.rzh"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // GoogleTest makes this part of the test's name, so the names must be
                             // unique and hold only letters, digits or underscores.
                             return info.param.name;
                         });

// The database windows get a database file only when it holds games: at the asked game, the
// last one for 0 or a number past the end; the file is closed again afterwards.
TEST(DatabaseShowerTest, AFileWithGamesShowsAtTheAskedGame) {
    ScratchDir dir;
    std::vector<std::pair<int, int>> shown; // games held, game shown
    // The shower is kept for the whole class, not per object, and captures a local vector by
    // reference; it is taken out again at the end of the test.
    EngineEngine::SetDatabaseShower(
        [&](Database& database, int game) { shown.emplace_back(database.GetGameCount(), game); });
    const SString games = dir.SPath("EngMatch.rzh");
    {
        // The block ends the database's life before ShowDatabaseFile opens the same file by its
        // path.
        RzgDatabase database(games, true, false);
        for (int i = 0; i < 3; ++i) {
            RZGame game;
            ASSERT_EQ(database.AppendGame(&game), 0);
        }
    }
    { RzgDatabase empty(dir.SPath("EngTourn.rzh"), true, false); }
    struct Case {
        SString path;
        int game;
        int held;
        int shownAt; // 0: not shown
    };
    // With three games held, 0 and 7 both show game 3, while 1 shows game 1. A database without
    // games and a missing file both return 0 and never reach the shower.
    const Case cases[] = {{games, 0, 3, 3},
                          {games, 1, 3, 1},
                          {games, 7, 3, 3},
                          {dir.SPath("EngTourn.rzh"), 1, 0, 0},
                          {dir.SPath("Missing.rzh"), 1, 0, 0},
                          {SString(), 1, 0, 0}};
    for (const Case& c : cases) {
        shown.clear();
        EXPECT_EQ(EngineEngine::ShowDatabaseFile(c.path, c.game), c.held) << c.path.GetStr();
        if (c.shownAt == 0) {
            EXPECT_TRUE(shown.empty()) << c.path.GetStr();
            continue;
        }
        // This has to be an assertion that ends the test, because the next line reads the first
        // element.
        ASSERT_EQ(shown.size(), 1u) << c.path.GetStr();
        EXPECT_EQ(shown[0], std::make_pair(c.held, c.shownAt)) << c.path.GetStr();
        EXPECT_FALSE(GetDBManager()->IsOpen(c.path)) << "closed again";
    }
    EngineEngine::SetDatabaseShower(nullptr);
    EXPECT_EQ(EngineEngine::ShowDatabaseFile(games, 0), 3) << "without windows only counted";
}

// A book that opens for every path and remembers it.
class PathBook : public ChessEngine64::OpeningsBook {
public:
    explicit PathBook(const SString& path) : path(path) {}
    int GetState() const override { return kStateOpen; }
    SString GetPath() const override { return path; }

private:
    SString path;
};

class BookSetupTest : public ::testing::Test {
protected:
    // The opener is a static hook. Replacing it lets the tests use book paths that do not exist on
    // the disk.
    void SetUp() override {
        ChessEngine64::BookManager::SetBookOpener(
            [](const SString& path) { return std::make_unique<PathBook>(path); });
    }
    // The handles let go of their books while the manager still exists; only then is the test's
    // opener removed.
    void TearDown() override {
        EngineEngine::ClearBooks(handles[0], handles[1]);
        ChessEngine64::BookManager::SetBookOpener(nullptr);
    }
    // The book switch is turned on here because a book path alone does not give an engine its
    // book.
    static ChessEngine64::EngineSpec Participant(const char* path, const char* book) {
        ChessEngine64::EngineSpec engine(1024);
        engine.Path = SString(path);
        engine.Book = SString(book);
        engine.WithBook = true;
        return engine;
    }
    static std::string BookOf(const ChessEngine64::EngineWrapper& handle) {
        return handle.GetBook() ? handle.GetBook()->GetPath().GetStr() : "";
    }

    // Declared before the handles and so destroyed after them. SetupBooks is not passed this
    // manager, yet the user count below shows that it opens its books there.
    ChessEngine64::BookManager manager;
    ChessEngine64::EngineWrapper handles[2];
};

TEST_F(BookSetupTest, EachEngineTakesItsBookAndTheHumansEngineTheOpponents) {
    EngineEngine settings;
    ChessEngine64::EngineSpec a = Participant("/a", "/books/a.rtg");
    ChessEngine64::EngineSpec b = Participant("/b", "/books/b.rtg");
    settings.SetupBooks(a, b, handles[0], handles[1]);
    EXPECT_EQ(BookOf(handles[0]), "/books/a.rtg");
    EXPECT_EQ(BookOf(handles[1]), "/books/b.rtg");
    EXPECT_EQ(manager.GetUserCount(handles[0].GetBook()), 1) << "the handle holds the book";

    // The human's own book, "/h.rtg", is not used. With the human first, handle 0 takes the
    // opponent's book; with the human second, handle 1 is left without one.
    ChessEngine64::EngineSpec human = Participant(ChessEngine64::EngineSpec::kHumanPath, "/h.rtg");
    settings.SetupBooks(human, b, handles[0], handles[1]);
    EXPECT_EQ(BookOf(handles[0]), "/books/b.rtg") << "the engine playing for the human";
    EXPECT_EQ(BookOf(handles[1]), "/books/b.rtg");
    settings.SetupBooks(a, human, handles[0], handles[1]);
    EXPECT_EQ(BookOf(handles[0]), "/books/a.rtg");
    EXPECT_EQ(BookOf(handles[1]), "");

    EngineEngine::ClearBooks(handles[0], handles[1]);
    EXPECT_EQ(handles[0].GetBook(), nullptr);
}

// An engine whose book switch is off plays without its book; the other keeps its own.
TEST_F(BookSetupTest, AnEngineWithoutItsBookSwitchGetsNoBook) {
    EngineEngine settings;
    // The handles keep their state between the passes: the first leaves book b on handle 1, and
    // the second, with that engine's switch off, must take it away again.
    for (const int off : {0, 1}) {
        SCOPED_TRACE(off);
        ChessEngine64::EngineSpec specs[2] = {Participant("/a", "/books/a.rtg"),
                                              Participant("/b", "/books/b.rtg")};
        specs[off].WithBook = false;
        settings.SetupBooks(specs[0], specs[1], handles[0], handles[1]);
        EXPECT_EQ(BookOf(handles[off]), "");
        EXPECT_EQ(BookOf(handles[1 - off]), off == 0 ? "/books/b.rtg" : "/books/a.rtg");
    }
}

TEST_F(BookSetupTest, AnOpeningsDatabaseInUseOpensNoBook) {
    EngineEngine settings;
    ChessEngine64::EngineSpec a = Participant("/a", "/books/a.rtg");
    ChessEngine64::EngineSpec b = Participant("/b", "/books/b.rtg");
    // All three settings are needed before the books are skipped: the switch, a path and a first
    // game above 0. The steps below take away the path and then the game number, one at a time.
    settings.useOpeningsDatabase = true;
    settings.firstOpeningGame = 3;
    settings.openingsDatabase = SString("/data/Openings.rzh");
    settings.SetupBooks(a, b, handles[0], handles[1]);
    EXPECT_EQ(handles[0].GetBook(), nullptr);
    EXPECT_EQ(handles[1].GetBook(), nullptr);
    // Without a path, or from game 0, the books are opened all the same.
    settings.openingsDatabase = SString();
    settings.SetupBooks(a, b, handles[0], handles[1]);
    EXPECT_EQ(BookOf(handles[0]), "/books/a.rtg");
    settings.openingsDatabase = SString("/data/Openings.rzh");
    settings.firstOpeningGame = 0;
    settings.SetupBooks(a, b, handles[0], handles[1]);
    EXPECT_EQ(BookOf(handles[1]), "/books/b.rtg");
}

} // namespace
