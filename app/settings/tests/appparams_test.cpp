// The product settings' paths: the test-sets folder below the game root, the default paths,
// the opening book on the program disc, the last options page, and a round trip.
#include "app/settings/appparams.h"

#include "app/core/files/opticalmedium.h"
#include "app/settings/chessparams.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "common/testing/mounttable.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Gives each test a game root inside a scratch folder and a mount table of its own, so the paths
// and the disc that is found do not depend on the machine.
class AppParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        chess.GameRoot = DirEntry(SString(((folder / "games").string() + "/").c_str()));
        table = (folder / "mounts").string();
        // Lists only the root file system, so no disc is found until a test rewrites the table.
        // The temporary stream closes at the end of the statement, which puts the line in the file
        // before anything reads it.
        std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n";
        SetMountTableFile(table);
    }
    // The table's name is shared by the whole process, so it is taken back to keep it from
    // reaching later tests.
    void TearDown() override { SetMountTableFile(std::string()); }
    static std::string Full(const DirEntry& path) { return path.GetFull().GetStr(); }

    settingstest::ScratchFolder folder;
    ChessParams chess;
    std::string table;
};

TEST_F(AppParamsTest, DefaultPathsFollowTheChessFolders) {
    AppParams params(&chess, SString("Edition.rtg"));
    EXPECT_EQ(Full(params.GetTestsetsFolder()), (folder / "games/Testsets/").string());
    EXPECT_EQ(Full(params.PellickPath), (folder / "games/Testsets/").string());
    EXPECT_EQ(Full(params.EngTourn), (folder / "games/CompBase/Default.rztourn").string());
    EXPECT_EQ(std::string(params.TournPath.GetName().GetStr()), "Edition.rtg");
    EXPECT_NE(Full(params.TournPath).find("Books/"), std::string::npos);
    EXPECT_EQ(params.CDDrive.Len(), 0u);
    // Puts in a path that differs from the default, to show that SetDefaultPaths overwrites a path
    // already set.
    params.PellickPath = DirEntry(SString("/elsewhere/"));
    params.SetDefaultPaths();
    EXPECT_EQ(Full(params.PellickPath), (folder / "games/Testsets/").string());
}

TEST_F(AppParamsTest, LoadingMakesTheTestSetsFolderAndKeepsThePaths) {
    AppParams params(&chess);
    params.EngTourn = DirEntry(SString("/t/Final.rztourn"));
    params.CDDrive = SString("/media/disc/");
    params.Save(folder.Entry("App.ini"));
    AppParams again(&chess);
    again.Load(folder.Entry("App.ini"));
    EXPECT_EQ(Full(again.EngTourn), "/t/Final.rztourn");
    EXPECT_EQ(again.CDDrive, SString("/media/disc/"));
    // The test makes neither this folder nor the games folder above it, so both have to be created
    // on the way.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "games/Testsets"));
}

// Without chess settings there is no game root: loading makes no test-sets folder, not even
// one in the working folder.
TEST_F(AppParamsTest, WithoutChessSettingsLoadingMakesNoTestSetsFolder) {
    // The working folder belongs to the whole process. It is changed so that a relative "Testsets"
    // would land in the scratch folder, and the result is kept in a variable so that the old
    // folder is back before any check can fail.
    const auto working = std::filesystem::current_path();
    std::filesystem::create_directories(folder / "work");
    std::filesystem::current_path(folder / "work");
    AppParams params;
    params.Load(folder.Entry("App.ini"));
    const bool made = std::filesystem::exists(folder / "work/Testsets");
    std::filesystem::current_path(working);
    EXPECT_FALSE(made);
    EXPECT_FALSE(std::filesystem::exists(folder / "games/Testsets"));
}

// Each member is first checked at its default and then given a different value, so one that is not
// stored shows up after loading.
TEST_F(AppParamsTest, TheOptionsPageAndTheSoundChoicesSurviveARunAndTheResetForgetsThem) {
    AppParams params(&chess);
    EXPECT_EQ(params.OptPg, 0);
    EXPECT_TRUE(params.Chatter);
    EXPECT_TRUE(params.Talk);
    EXPECT_FALSE(params.Garrulous);
    EXPECT_EQ(params.Music, 0);
    params.OptPg = 3;
    params.Chatter = false;
    params.Talk = false;
    params.Garrulous = true;
    params.Music = 4;
    params.Save(folder.Entry("App.ini"));
    AppParams again(&chess);
    again.Load(folder.Entry("App.ini"));
    EXPECT_EQ(again.OptPg, 3);
    EXPECT_FALSE(again.Chatter);
    EXPECT_FALSE(again.Talk);
    EXPECT_TRUE(again.Garrulous);
    EXPECT_EQ(again.Music, 4);
    again.SetDefaults();
    EXPECT_EQ(again.OptPg, 0);
    EXPECT_TRUE(again.Talk);
    EXPECT_EQ(again.Music, 0);
}

// The first book of the list that the disc holds wins; a disc without any gives the edition's
// book on it; without a disc there is no book.
TEST_F(AppParamsTest, TheOpeningBookIsFoundOnTheProgramDisc) {
    // The table still lists only the root file system here, so even a set with an edition book
    // finds none.
    EXPECT_EQ(AppParams(&chess, SString("Edition.rtg")).FindOpeningBook().Len(), 0u);
    std::filesystem::create_directories(folder / "disc");
    // Opening the stream empties the table, so the disc's line replaces the root's.
    std::ofstream(table) << "/dev/sr0 " << MountTableField((folder / "disc").string())
                         << " iso9660 ro 0 0\n";
    // Made only after the table lists the disc, because CDDrive is filled in when the set is
    // built. FindOpeningBook looks at the disc on each call, so the same set notices the books
    // added below.
    AppParams params(&chess, SString("Edition.rtg"));
    const std::string disc = (folder / "disc/").string();
    EXPECT_EQ(std::string(params.CDDrive.GetStr()), disc);
    // The edition's book is named although the disc is still empty.
    EXPECT_EQ(std::string(params.FindOpeningBook().GetStr()), disc + "Edition.rtg");
    // The books are added from the lowest rank to the highest, so each new file has to win over
    // those already there: q5book.rtg, then power.rtg, then the edition's own.
    std::ofstream(folder / "disc/q5book.rtg") << "x";
    EXPECT_EQ(std::string(params.FindOpeningBook().GetStr()), disc + "q5book.rtg");
    std::ofstream(folder / "disc/power.rtg") << "x";
    EXPECT_EQ(std::string(params.FindOpeningBook().GetStr()), disc + "power.rtg");
    std::ofstream(folder / "disc/Edition.rtg") << "x";
    EXPECT_EQ(std::string(params.FindOpeningBook().GetStr()), disc + "Edition.rtg");
}

} // namespace
