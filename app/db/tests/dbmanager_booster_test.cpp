// The manager's search-booster questions: the threshold of 20000 games, the per-database
// "don't ask again" answer, a forced build, and deleting the booster files in their order.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/asksearchboosterupdate.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/config.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A native database that reports another game count, so that the threshold can be tested
// without 20000 real games.
class CountedDatabase : public RzgDatabase {
public:
    CountedDatabase(const SString& path, int reported)
        : RzgDatabase(path, false, false), reported(reported) {}
    int GetGameCount() override { return reported; }
    int reported;
};

class BoosterQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        RzgDatabase db(Path(), true, false);
        for (unsigned i = 0; i < 3; ++i) {
            RZGame game = rzgtest::MakeGame(i + 1, 10);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        ASSERT_EQ(db.OpenSearchBooster(true), 0);
        ASSERT_EQ(db.OpenBoosterIndex(true), 0);
        bool askAgain = true;
        ASSERT_EQ(db.BuildSearchBooster(SString("games"), &askAgain, true), 0);
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previous);
    }
    SString Path() const { return dir.SPath("games.rzh"); }
    std::string DontAsk() const {
        Config config(dir.SPath("games.ini"));
        config.SetGroup(SString("SearchBooster"));
        return config.ReadKey(SString("DontAskRzb")).GetStr();
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    DBManager manager;
};

TEST_F(BoosterQuestionTest, OnlyMoreThan20000GamesAreOfferedABuild) {
    GameSearchMask mask;
    mask.positionOn = 1;
    {
        CountedDatabase db(Path(), 20000);
        EXPECT_FALSE(manager.UpdateSearchBooster(&db, &mask, 0, false));
        EXPECT_TRUE(ui.boxes.empty());
    }
    {
        // The booster covers 3 games of the 20001 reported: the user is asked and declines
        // for the future.
        CountedDatabase db(Path(), 20001);
        ui.ScriptAnswers({plat::IDNO});
        manager.UpdateSearchBooster(&db, &mask, 0, false);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("(RZB) ?"), std::string::npos);
    }
}

TEST_F(BoosterQuestionTest, ADeclinedBoosterIsNotOfferedAgainButAForcedBuildRuns) {
    {
        Config config(dir.SPath("games.ini"));
        config.SetGroup(SString("SearchBooster"));
        config.WriteKey(SString("DontAskRzb"), SString("2"));
        config.Flush();
    }
    GameSearchMask mask;
    mask.materialOn = 1;
    {
        CountedDatabase db(Path(), 20001);
        EXPECT_FALSE(manager.UpdateSearchBooster(&db, &mask, 0, false));
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_EQ(DontAsk(), "2");
    EXPECT_TRUE(manager.BuildSearchBooster(Path()));
    EXPECT_EQ(DontAsk(), "1");
    EXPECT_EQ(manager.GetOpenCount(), 0);
}

// The booster command on a database that never had one makes its files and fills them.
TEST_F(BoosterQuestionTest, AForcedBuildMakesTheFilesOfADatabaseWithoutBooster) {
    fs::remove(dir.Path("games.rzb"));
    fs::remove(dir.Path("games.rzgi"));
    const int cursors = ui.waitCursorOn;
    EXPECT_TRUE(manager.BuildSearchBooster(Path()));
    // The manager, which asked for the build, showed the wait cursor while it opened the
    // database and while the games went in.
    EXPECT_EQ(ui.waitCursorOn - cursors, 2);
    EXPECT_EQ(ui.waitCursorOff, ui.waitCursorOn);
    EXPECT_TRUE(fs::exists(dir.Path("games.rzb")));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzgi")));
    Database* db = manager.OpenDatabase(Path());
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(manager.HasSearchBooster(Path()));
    EXPECT_FALSE(manager.IsSearchBoosterOutdated(Path()));
    manager.CloseDatabase(db);
}

// Whatever the answer, a loaded booster leaves with the query of the search's mask.
TEST_F(BoosterQuestionTest, TheLoadedBoosterIsPreparedForTheSearch) {
    GameSearchMask mask;
    mask.materialOn = 1;
    mask.positionOn = 1;
    CountedDatabase db(Path(), 3);
    ASSERT_EQ(db.OpenSearchBooster(false), 0);
    // Three games, no force: no build is considered, yet the booster is prepared.
    EXPECT_FALSE(manager.UpdateSearchBooster(&db, &mask, 0, true));
    SearchBooster* booster = db.GetSearchBooster();
    ASSERT_NE(booster, nullptr);
    std::unique_ptr<QuerySnapshot> query = booster->NewQuerySnapshot();
    std::uint32_t material = 0;
    booster->SaveQuery(*query, material);
    EXPECT_TRUE(query->switches.material);
    EXPECT_TRUE(query->switches.pattern);
    EXPECT_FALSE(query->switches.manoeuvre);
}

TEST_F(BoosterQuestionTest, HasAndOutdatedAnswerOnlyForOpenDatabases) {
    EXPECT_FALSE(manager.HasSearchBooster(Path()));
    EXPECT_FALSE(manager.IsSearchBoosterOutdated(Path()));
    Database* db = manager.OpenDatabase(Path());
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(manager.HasSearchBooster(Path()));
    EXPECT_FALSE(manager.IsSearchBoosterOutdated(Path()));
    RZGame game = rzgtest::MakeGame(9, 10);
    ASSERT_EQ(db->AsRzgDatabase()->AppendGame(&game), 0);
    EXPECT_TRUE(manager.IsSearchBoosterOutdated(Path()));
    manager.CloseDatabase(db);
}

TEST_F(BoosterQuestionTest, DeletingStopsAtAFileThatStays) {
    for (const char* name : {"games.rzo", "games.rb0", "games.rb1", "games.rb2"})
        std::ofstream(dir.Path(name)) << "x";
    // A folder in place of the position booster cannot be deleted as a file.
    fs::remove(dir.Path("games.rzo"));
    fs::create_directories(dir.Path("games.rzo/inside"));
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_FALSE(manager.DeleteSearchBooster(Path()));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, std::string(GetPlainMessageText(1845).GetStr()));
    EXPECT_FALSE(fs::exists(dir.Path("games.rzb")));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzgi")));
    EXPECT_TRUE(fs::exists(dir.Path("games.rb0")));
    EXPECT_EQ(DontAsk(), "0");

    fs::remove_all(dir.Path("games.rzo"));
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(manager.DeleteSearchBooster(Path()));
    for (const char* name : {"games.rzgi", "games.rb0", "games.rb1", "games.rb2"})
        EXPECT_FALSE(fs::exists(dir.Path(name))) << name;
    EXPECT_FALSE(manager.DeleteSearchBooster(dir.SPath("games.pgn")));
}

// What the booster question leaves behind: a declined build is not offered again, an accepted
// one is; a quiet update asks nothing; a booster file that stays stops the deletion first.
class BoosterAnswerTest : public BoosterQuestionTest {};

// The dialog's check box ("don't ask again") decides, whether the user builds or not.
TEST_F(BoosterAnswerTest, TheCheckBoxDecidesWhetherTheBuildIsOfferedAgain) {
    GameSearchMask mask;
    mask.positionOn = 1;
    const std::pair<int, const char*> cases[] = {
        {0, "1"},
        {kBoosterUpdateChecked, "2"},
        {kBoosterUpdateChosen, "1"},
        {kBoosterUpdateChosen | kBoosterUpdateChecked, "2"},
    };
    for (const auto& [answer, dontAsk] : cases) {
        {
            Config config(dir.SPath("games.ini"));
            config.SetGroup(SString("SearchBooster"));
            config.WriteKey(SString("DontAskRzb"), SString("0"));
            config.Flush();
        }
        int asked = 0;
        SetSearchBoosterAnswerer([&asked, answer = answer](bool, const SString&) {
            ++asked;
            return answer;
        });
        CountedDatabase db(Path(), 20001);
        manager.UpdateSearchBooster(&db, &mask, 0, false);
        EXPECT_EQ(asked, 1) << answer;
        EXPECT_EQ(DontAsk(), dontAsk) << answer;
    }
    SetSearchBoosterAnswerer({});
}

TEST_F(BoosterAnswerTest, AQuietUpdateBuildsWithoutAsking) {
    GameSearchMask mask;
    mask.positionOn = 1;
    int asked = 0;
    SetSearchBoosterAnswerer([&asked](bool, const SString&) { return ++asked, 0; });
    CountedDatabase db(Path(), 20001);
    manager.UpdateSearchBooster(&db, &mask, 0, true);
    SetSearchBoosterAnswerer({});
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(DontAsk(), "1");
}

TEST_F(BoosterAnswerTest, ABoosterFileThatStaysStopsTheDeletionBeforeTheOthers) {
    fs::remove(dir.Path("games.rzb"));
    fs::create_directories(dir.Path("games.rzb/inside"));
    std::ofstream(dir.Path("games.rzo")) << "x";
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_FALSE(manager.DeleteSearchBooster(Path()));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, std::string(GetPlainMessageText(1845).GetStr()));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzo")));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzgi")));
}

} // namespace
