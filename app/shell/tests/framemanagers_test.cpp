#include "app/shell/frames/chessframewinmgr.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/edition/trainingdatabases.h"
#include "app/shell/frames/databaseuser.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ChessFrameManager, PopupsGoBesideTheBoardAndStayOnScreen) {
    const Size popup(300, 200);
    const Size screen(1024, 768);
    // More room right of the board: beside its right edge.
    EXPECT_EQ(ChessFrameWinMgr::PopupPositionBeside(CRectangle(100, 50, 600, 550), popup, screen),
              Point(610, 50));
    // More room left of it: beside its left edge, and moved up to stay above the bottom.
    EXPECT_EQ(
        ChessFrameWinMgr::PopupPositionBeside(CRectangle(500, 700, 1000, 1200), popup, screen),
        Point(190, 558));
    struct Case {
        Point point;
        int flags;
        Point expected;
    };
    for (const Case& c :
         {Case{{900, 10}, ChessFrameWinMgr::kKeepRight, {724, 10}}, Case{{900, 10}, 0, {900, 10}},
          Case{{-20, -5}, ChessFrameWinMgr::kKeepLeft, {0, 0}}, Case{{-20, -5}, 0, {-20, 0}},
          Case{{10, 700}, ChessFrameWinMgr::kKeepBottom, {10, 558}},
          // At the right and bottom edges themselves the popup stays; one pixel past, it moves.
          Case{{724, 10}, ChessFrameWinMgr::kKeepRight, {724, 10}},
          Case{{725, 10}, ChessFrameWinMgr::kKeepRight, {724, 10}},
          Case{{10, 568}, ChessFrameWinMgr::kKeepBottom, {10, 568}},
          Case{{10, 569}, ChessFrameWinMgr::kKeepBottom, {10, 558}}})
        EXPECT_EQ(ChessFrameWinMgr::KeepOnScreen(c.point, popup, screen, c.flags), c.expected)
            << c.point.X() << "," << c.point.Y() << " flags " << c.flags;
}

// A window holding a database keeps it open exactly as long as it shows it.
class DatabaseUserTest : public ::testing::Test {
protected:
    DatabaseUserTest() {
        previous_ = plat::SetUiService(&ui_);
        SetGameRoot(DirEntry(SString((folder.Path().string() + "/").c_str())));
        for (const char* name : {"first.rzh", "second.rzh"})
            RzgDatabase(SString((folder / name).c_str()), true, false);
        first = GetDBManager()->OpenDatabase(SString((folder / "first.rzh").c_str()));
        second = GetDBManager()->OpenDatabase(SString((folder / "second.rzh").c_str()));
    }
    ~DatabaseUserTest() override {
        GetDBManager()->CloseDatabase(first);
        GetDBManager()->CloseDatabase(second);
        SetGameRoot(DirEntry());
        plat::SetUiService(previous_);
    }
    static int Count(Database* database) { return GetDBManager()->GetReferenceCount(database); }

    settingstest::ScratchFolder folder;
    FeedBackManager feedback;
    Database* first = nullptr;
    Database* second = nullptr;

private:
    plat::RecordingUiService ui_;
    plat::UiService* previous_ = nullptr;
};

TEST_F(DatabaseUserTest, ReferencesFollowTheDatabaseShown) {
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    {
        DatabaseUser user(first);
        EXPECT_EQ(Count(first), 2);
        user.SetDatabase(first); // the same database keeps its count
        EXPECT_EQ(Count(first), 2);
        user.SetDatabase(second);
        EXPECT_EQ(Count(first), 1);
        EXPECT_EQ(Count(second), 2);
        // No database releases the one held (it was kept for ever before).
        user.SetDatabase(nullptr);
        EXPECT_EQ(Count(second), 1);
        EXPECT_EQ(user.GetDatabase(), nullptr);
        // From none to a database counts it, so the destructor's release balances.
        user.SetDatabase(first);
        EXPECT_EQ(Count(first), 2);
    }
    EXPECT_EQ(Count(first), 1);
    EXPECT_EQ(Count(second), 1);
}

// The disc viewer's configuration names the training database; one outside the disc is
// refused, and a relative path is looked for on every disc.
TEST(TrainingDatabases, TheViewerConfigurationAndRelativePathsStayOnTheDisc) {
    settingstest::ScratchFolder folder;
    const std::filesystem::path disc = folder / "disc";
    std::filesystem::create_directories(disc / "Training");
    std::ofstream(disc / "Training" / "Tactics.rzh") << "x";
    std::ofstream(folder / "Outside.rzh") << "x";
    const auto configure = [&](const char* database) {
        std::ofstream(disc / kDiscViewerFile) << "[Run]\nDatabase=" << database << "\n";
    };
    EXPECT_TRUE(FindViewerDatabase(disc).empty()); // no configuration
    configure("Training/Tactics");
    EXPECT_EQ(FindViewerDatabase(disc),
              std::filesystem::weakly_canonical(disc / "Training" / "Tactics.rzh"));
    configure("../Outside.rzh");
    EXPECT_TRUE(FindViewerDatabase(disc).empty());
    configure("");
    EXPECT_TRUE(FindViewerDatabase(disc).empty());

    const std::vector<std::filesystem::path> discs = {folder / "empty", disc};
    EXPECT_EQ(FindOnDiscs(discs, SString("Training\\Tactics.rzf")),
              std::vector<std::filesystem::path>{disc / "Training" / "Tactics.rzh"});
    EXPECT_TRUE(FindOnDiscs(discs, SString("../Outside")).empty());
    EXPECT_TRUE(FindOnDiscs(discs, SString()).empty());
}

} // namespace
