// The automatic-play command of a play window, with stockfish: a confirmed Monte Carlo run
// stores its games in the experiment's database only when asked and closes it again; a
// cancelled dialog, an unknown kind or a handle without an engine runs nothing.
#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplayrun.h"
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/playgamekernel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using autoplaytest::StockfishKernelTest;

// A manager that opens every special database it is asked for at one scratch path.
class ExperimentDatabaseManager : public DBManager {
public:
    Database* OpenStandardDatabase(int code, int /*variant*/) override {
        ++requests[code];
        return OpenDatabase(SString(path.c_str()), 0, 1);
    }
    std::string path;
    std::map<int, int> requests;
};

// A window without windows that ends the run at its first finished game.
class EndAtFirstGame : public NoWindowGameKernelWinLink {
public:
    void UpdateBookPane(const Move*) override {
        ++refreshed;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->RequestAbort();
    }
    int refreshed = 0;
};

class AutoplayRunTest : public StockfishKernelTest {
protected:
    void SetUp() override {
        StockfishKernelTest::SetUp();
        ASSERT_TRUE(EngineRecord()->LoadEngine(wrapper));
        auto owned = std::make_unique<ExperimentDatabaseManager>();
        databases = owned.get();
        databases->path = dir.Path("Experiment.rzh");
        SetDBManager(std::move(owned));
        runKernel =
            std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &window, ticks);
        MonteCarlo::SetSettingsDialog([this](MonteCarloSettings& settings) {
            ++dialogs;
            settings.parallel = 1;
            settings.depth = 1;
            settings.moves = 4;
            return confirm;
        });
    }
    void TearDown() override {
        MonteCarlo::SetSettingsDialog(nullptr);
        // The run left the player on the kernel's level, which goes with the kernel.
        wrapper.Stop();
        wrapper.UseDefaultSettings();
        runKernel.reset();
        StockfishKernelTest::TearDown();
    }
    // The games of the experiment's database.
    int StoredGames() const {
        if (!std::filesystem::exists(databases->path))
            return 0;
        RzgDatabase stored(SString(databases->path.c_str()), false, false);
        return stored.GetGameCount();
    }

    ExperimentDatabaseManager* databases = nullptr;
    EndAtFirstGame window;
    std::unique_ptr<GameDocument::PlayGameKernel> runKernel;
    int dialogs = 0;
    bool confirm = true;
};

TEST_F(AutoplayRunTest, AConfirmedRunStoresItsGamesOnlyWhenAskedAndClosesTheDatabase) {
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store ? "storing" : "not storing");
        window.refreshed = 0;
        EXPECT_TRUE(RunAutoplay(Autoplay::kMonteCarlo, *runKernel, &wrapper, store));
        EXPECT_GE(window.refreshed, 1);
        EXPECT_EQ(databases->requests[Autoplay::kMonteCarloDatabase], store ? 1 : 0);
        EXPECT_EQ(databases->GetOpenCount(), 0) << "the database is closed after the run";
        // At least the first game, which stopped the run; games the worker finished before the
        // stop reached it are stored too.
        if (store)
            EXPECT_GE(StoredGames(), 1);
        else
            EXPECT_FALSE(std::filesystem::exists(databases->path));
    }
    EXPECT_EQ(dialogs, 2);
}

TEST_F(AutoplayRunTest, ACancelledDialogAnUnknownKindOrAHandleWithoutEngineRunsNothing) {
    confirm = false;
    EXPECT_FALSE(RunAutoplay(Autoplay::kMonteCarlo, *runKernel, &wrapper, true));
    EXPECT_EQ(dialogs, 1);
    confirm = true;
    EXPECT_FALSE(RunAutoplay(0, *runKernel, &wrapper, true));
    ChessEngine64::EngineWrapper empty;
    EXPECT_FALSE(RunAutoplay(Autoplay::kMonteCarlo, *runKernel, &empty, true));
    EXPECT_FALSE(RunAutoplay(Autoplay::kMonteCarlo, *runKernel, nullptr, true));
    EXPECT_EQ(dialogs, 1) << "no dialog without an engine or for an unknown kind";
    EXPECT_EQ(window.refreshed, 0);
    EXPECT_TRUE(databases->requests.empty());
}

} // namespace
