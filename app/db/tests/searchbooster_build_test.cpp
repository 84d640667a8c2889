// Bringing a native database's search booster up to date, with and without the question.
#include "app/db/database/rzgdatabase.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/db/database/busylistener.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzgi.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBoosterGames = 12;

// A database of generated games without booster files, and a feedback manager over a
// recording user-interface service.
class BoosterBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        manager = std::make_unique<FeedBackManager>();
        RzgDatabase db(Path(), true, false);
        for (int i = 0; i < kBoosterGames; ++i) {
            RZGame game = rzgtest::MakeGame(static_cast<unsigned>(i + 1), 20);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        db.CloseSearchBooster();
        db.CloseBoosterIndex();
        std::filesystem::remove(dir.Path("games.rzb"));
        std::filesystem::remove(dir.Path("games.rzgi"));
    }
    void TearDown() override {
        manager.reset();
        plat::SetUiService(previous);
    }

    SString Path() const { return dir.SPath("games.rzh"); }

    // Opens a fresh booster and its index on the database and builds them.
    int Build(RzgDatabase& db, bool quiet, bool& askAgain) {
        EXPECT_EQ(db.OpenSearchBooster(true), 0);
        EXPECT_EQ(db.OpenBoosterIndex(true), 0);
        return db.BuildSearchBooster(SString("games"), &askAgain, quiet);
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> manager;

private:
    plat::UiService* previous = nullptr;
};

TEST_F(BoosterBuildTest, QuietBuildCoversEveryGameWithoutAsking) {
    RzgDatabase db(Path(), false, false);
    bool askAgain = false;
    EXPECT_EQ(Build(db, true, askAgain), 0);
    EXPECT_TRUE(askAgain);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(db.searchBooster->GetRecordCount(), static_cast<std::uint32_t>(kBoosterGames + 1));
    EXPECT_EQ(db.boosterIndex->GetLastGame(), kBoosterGames);
    EXPECT_FALSE(manager->IsOperationRunning());
}

// The build tells the listener of whoever asked while it enters the games, and sets neither the
// main window's title nor the cursor itself.
TEST_F(BoosterBuildTest, TheBuildTellsTheListenerAndShowsNothingItself) {
    struct RecordingBusy : BusyListener {
        void Busy(bool on) override { calls.push_back(on); }
        std::vector<bool> calls;
    } busy;
    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.OpenSearchBooster(true), 0);
    ASSERT_EQ(db.OpenBoosterIndex(true), 0);
    bool askAgain = false;
    EXPECT_EQ(db.BuildSearchBooster(SString("games"), &askAgain, true, &busy), 0);
    EXPECT_EQ(busy.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(db.boosterIndex->GetLastGame(), kBoosterGames);
    EXPECT_EQ(ui.waitCursorOn, 0);
    EXPECT_EQ(manager->GetMainWindowTitle().Len(), 0);
}

TEST_F(BoosterBuildTest, TheQuestionDecidesWhetherTheBoosterIsBuilt) {
    RzgDatabase db(Path(), false, false);
    bool askAgain = false;
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_EQ(Build(db, false, askAgain), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "games");
    EXPECT_NE(ui.boxes[0].text.find("(RZB) ?"), std::string::npos);
    EXPECT_TRUE(askAgain);
    EXPECT_EQ(db.searchBooster->GetRecordCount(), 1u);

    ui.ScriptAnswers({plat::IDYES});
    EXPECT_EQ(db.BuildSearchBooster(SString("games"), &askAgain, false), 0);
    EXPECT_EQ(db.searchBooster->GetRecordCount(), static_cast<std::uint32_t>(kBoosterGames + 1));
}

// Built as a step of a longer run (a reorganisation's last one), the booster's progress counts
// its games on the step bar: the percentage shown follows the count of games entered, not all
// of them after the first.
TEST_F(BoosterBuildTest, AsAStepOfALongerRunItsPercentageFollowsTheGamesEntered) {
    struct PercentRecorder : plat::RecordingUiService {
        void SetProgressText(plat::ProgressId id, int control, const std::string& text) override {
            if (control == 1100 && text.rfind("n=", 0) == 0) // the counter
                counted = std::stoll(text.substr(2));
            if (control == 1102 && !text.empty()) // the percentage
                shown.emplace_back(counted, std::stoll(text));
            RecordingUiService::SetProgressText(id, control, text);
        }
        long long counted = 0;
        std::vector<std::pair<long long, long long>> shown;
    } recorder;
    plat::UiService* before = plat::SetUiService(&recorder);
    {
        RzgDatabase db(Path(), false, false);
        ASSERT_TRUE(manager->BeginOperation(SString("Physical Deletions")));
        FeedBackObject outer(3, SString("Reorganizing"));
        outer.SetMainText(SString("Copying"), true);
        outer.SetMainText(SString("Search booster"), true);
        recorder.shown.clear();
        bool askAgain = false;
        EXPECT_EQ(Build(db, true, askAgain), 0);
        outer.Close();
        manager->EndOperation();
    }
    plat::SetUiService(before);
    // Some update counts games of the booster's own with their share of its step.
    bool counting = false;
    for (const auto& [counted, percent] : recorder.shown) {
        EXPECT_LE(percent, 100);
        if (counted > 0 && counted < kBoosterGames &&
            std::abs(percent - counted * 100 / kBoosterGames) <= 1)
            counting = true;
    }
    EXPECT_TRUE(counting) << "no count of the games entered shown";
}

} // namespace
