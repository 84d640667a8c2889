// The training databases the program ships and the user's copies of them: what each shipped
// database holds for its training (real games from the initial position, opening trees with
// variations, endgames from set-up positions), and the copy made once, whole, beside nothing
// the user already has.
#include "app/db/manager/shippedtrainingdatabases.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Shipped() {
    return fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Training";
}

// Whether some main-line move of the game has variations.
bool HasVariations(RZGame& game) {
    GameCursor cursor(&game);
    for (int ply = 0; ply < cursor.GetLineLength(); ++ply)
        if (cursor.GetVariationCount(ply) > 0)
            return true;
    return false;
}

TEST(ShippedTrainingDatabases, EachHoldsWhatItsTrainingNeeds) {
    ScratchDir dir;
    ASSERT_EQ(ShippedTrainingDatabases::InstallMissing(Shipped(), dir.Path("Training")), 3);

    RzgDatabase tactics(dir.SPath("Training/Tactics.rzh"), false, false);
    ASSERT_GE(tactics.GetGameCount(), 100);
    RZGame game;
    ASSERT_EQ(tactics.LoadGame(1, &game, 1), 0);
    GameCursor tacticsCursor(&game);
    EXPECT_TRUE(tacticsCursor.StartsFromInitialPosition());
    EXPECT_GE(tacticsCursor.GetLineLength(), 40);

    RzgDatabase openings(dir.SPath("Training/Openings.rzh"), false, false);
    ASSERT_GE(openings.GetGameCount(), 20);
    int trees = 0;
    for (int n = 1; n <= openings.GetGameCount(); ++n) {
        RZGame entry;
        ASSERT_EQ(openings.LoadGame(n, &entry, 1), 0);
        EXPECT_GT(entry.header.whitePlayer.GetDisplayName().Len(), 0u) << "entry " << n;
        trees += HasVariations(entry) ? 1 : 0;
    }
    EXPECT_GE(trees, openings.GetGameCount() / 2) << "most openings branch";

    RzgDatabase endgames(dir.SPath("Training/Endgames.rzh"), false, false);
    ASSERT_GE(endgames.GetGameCount(), 10);
    RZGame ending;
    ASSERT_EQ(endgames.LoadGame(1, &ending, 1), 0);
    EXPECT_FALSE(GameCursor(&ending).StartsFromInitialPosition());
    EXPECT_NE(std::string(ending.header.whitePlayer.GetDisplayName().GetStr()).find("endgame"),
              std::string::npos);
}

TEST(ShippedTrainingDatabases, TheCopyIsMadeOnceAndNeverOverTheUsersOwn) {
    ScratchDir dir;
    const fs::path folder = dir.Path("Training");
    fs::create_directories(folder);
    // The user's own openings database of the name stays as it is.
    std::ofstream(folder / "Openings.rzh") << "own";
    EXPECT_EQ(ShippedTrainingDatabases::InstallMissing(Shipped(), folder), 2);
    std::ifstream own(folder / "Openings.rzh");
    std::string text;
    own >> text;
    EXPECT_EQ(text, "own");
    EXPECT_FALSE(fs::exists(folder / "Openings.rzg")) << "no member is copied beside it";
    EXPECT_EQ(fs::file_size(folder / "Tactics.rzg"), fs::file_size(Shipped() / "Tactics.rzg"));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();

    EXPECT_EQ(ShippedTrainingDatabases::InstallMissing(Shipped(), folder), 0) << "made once";
    EXPECT_EQ(ShippedTrainingDatabases::InstallMissing(dir.Path("nothing shipped"), dir.Path("x")),
              0);
}

} // namespace
