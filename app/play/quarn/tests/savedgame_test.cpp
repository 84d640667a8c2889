// "Saved.game" and the tournament output: the game, its place, database and board orientation
// survive a restart; a game with moves is never replaced; a failed save keeps the last saved
// game; members with folders are refused; tournament moves replace the last database game, the
// published PGN file holds exactly the current game (as pgn-extract reads it) and the log lines
// carry date and time.
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/core/archive/archivefile.h"
#include "app/core/files/direntrylist.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/tests/enginetesthelpers.h"
#include "app/play/quarn/databasearchive.h"
#include "app/play/quarn/evaluationprofilemodel.h"
#include "app/play/quarn/savedgamefile.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/play/quarn/tests/scriptedquarnview.h"
#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>

namespace quarntest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPgnExtract = "/usr/games/pgn-extract";

// A link without window whose board window records its orientation.
class BoardLink : public WindowlessQuarnLink {
public:
    QuarnBoardView* GetBoardView() override { return &board; }
    EvalHistoryDisplay* GetEvaluationProfile() override { return &profile; }
    RecordingBoardView board;
    EvaluationProfileModel profile{std::make_unique<ClockTimer>()};
};

class SavedGameTest : public QuarnKernelTest {
protected:
    // A second kernel, as after a restart, on the same folder.
    std::unique_ptr<PlayQuarnGameKernel> Restarted() {
        auto restarted = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &boardLink, ticks);
        restarted->savedGameFolder = kernel->savedGameFolder;
        return restarted;
    }
    std::string SavedPath() const { return dir.Path(SavedGameFile::kFileName); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    BoardLink boardLink;
};

// The settings file the window's level store opens: each store starts from what the last one
// left and writes itself back as it goes.
class KeptLevelStore : public enginetest::MemoryConfigStore {
public:
    explicit KeptLevelStore(std::map<std::string, std::string>& file) : file(file) {
        values = file;
    }
    ~KeptLevelStore() override { file = values; }

private:
    std::map<std::string, std::string>& file;
};

// A window view whose level store is the map.
std::unique_ptr<ScriptedQuarnView> LevelFile(std::map<std::string, std::string>& file) {
    auto view = std::make_unique<ScriptedQuarnView>();
    view->openLevelStore = [&file] { return std::make_unique<KeptLevelStore>(file); };
    return view;
}

// The level's time a move (37 seconds) goes into the window's store with "Saved.game" and comes
// back from it after a restart; a kernel without a view keeps no level, and one restarted without a
// view reads none.
TEST_F(SavedGameTest, TheLevelSurvivesARestartThroughTheWindowsStore) {
    kernel->savedGameFolder = DirEntry(SString(dir.Path("").c_str()));
    std::map<std::string, std::string> file;
    kernel->GetQuarnLevel().SetSecondsPerMove(37);
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    EXPECT_TRUE(file.empty()) << "no view, no store";

    kernel->SetQuarnView(LevelFile(file));
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    EXPECT_FALSE(file.empty());

    auto withoutView = Restarted();
    withoutView->RestoreSavedGame();
    EXPECT_NE(withoutView->GetQuarnLevel().PerMovePeriod.time, 3700);

    auto restarted = Restarted();
    restarted->SetQuarnView(LevelFile(file));
    restarted->RestoreSavedGame();
    EXPECT_EQ(restarted->GetQuarnLevel().PerMovePeriod.time, 3700);
}

TEST_F(SavedGameTest, TheGameItsPlaceDatabaseAndBoardSurviveARestart) {
    kernel.reset();
    kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &boardLink, ticks);
    kernel->savedGameFolder = DirEntry(SString(dir.Path("").c_str()));
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3 b8c6"));
    EvalScore score;
    score.kind = 0;
    score.value = -25;
    score.depth = 11;
    kernel->RecordEvaluation(score);
    kernel->GotoMove(3);
    const int index = kernel->GetCursor().GetTreeIndex();
    kernel->GetGameHeader().gameNumber = 7;
    kernel->SetDatabasePath(DirEntry(SString(dir.Path("Games.rzh").c_str())));
    boardLink.board.flipped = true;
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    ASSERT_TRUE(fs::exists(SavedPath()));

    boardLink.board.flipped = false;
    auto restarted = Restarted();
    ASSERT_TRUE(restarted->RestoreSavedGame());
    EXPECT_EQ(restarted->GetCursor().GetLineLength(), 4);
    EXPECT_EQ(restarted->GetCursor().GetTreeIndex(), index);
    EXPECT_EQ(restarted->GetCurrentPly(), 3);
    EXPECT_EQ(restarted->GetGameHeader().gameNumber, 7);
    EXPECT_EQ(restarted->GetDatabasePath(), DirEntry(SString(dir.Path("Games.rzh").c_str())));
    EXPECT_TRUE(boardLink.board.flipped);
    EXPECT_EQ(boardLink.profile.GetEntries().GetEntry(3).value, -25) << "the profile is rebuilt";
    EXPECT_EQ(boardLink.profile.GetCurrentPly(), 3);
    EXPECT_TRUE(fs::exists(SavedPath())) << "the file stays until the next save";
}

// The place comes back wherever the game was left: before its first move, inside it, at its
// last move.
TEST_F(SavedGameTest, TheGameComesBackAtThePlyItWasLeftAtTheStartInsideAndAtTheEnd) {
    ASSERT_TRUE(UserPlays("e2e4 c7c6 d2d4"));
    for (const int ply : {0, 1, 2, 3}) {
        kernel->GotoMove(ply);
        ASSERT_TRUE(kernel->SaveGameForAutoStart()) << ply;
        auto restarted = Restarted();
        ASSERT_TRUE(restarted->RestoreSavedGame()) << ply;
        EXPECT_EQ(restarted->GetCursor().GetLineLength(), 3) << ply;
        EXPECT_EQ(restarted->GetCurrentPly(), ply);
    }
}

// The result comes back as it was left: none for a new game before its first move and for a
// game under way (a header without a game record came back as "0-1"), and each of the three
// results of a finished game.
TEST_F(SavedGameTest, TheResultComesBackNoneBeforeAndDuringTheGameAndEachOneAfterIt) {
    struct Case {
        const char* moves;
        int result;
    };
    for (const Case& c : {Case{"", PlayQuarnGameKernel::kNoResult},
                          Case{"e2e4 e7e5", PlayQuarnGameKernel::kNoResult},
                          Case{"f2f3 e7e5 g2g4 d8h4", PlayQuarnGameKernel::kBlackWon},
                          Case{"d2d4 d7d5", PlayQuarnGameKernel::kDraw},
                          Case{"e2e4 f7f6 d2d4 g7g5", PlayQuarnGameKernel::kWhiteWon}}) {
        kernel->NewGame();
        ASSERT_TRUE(UserPlays(c.moves)) << c.moves;
        if (c.result != PlayQuarnGameKernel::kNoResult)
            kernel->SetGameResult(c.result);
        ASSERT_EQ(kernel->GetGameHeader().GetResult(), c.result) << c.moves;
        ASSERT_TRUE(kernel->SaveGameForAutoStart()) << c.moves;
        auto restarted = Restarted();
        ASSERT_TRUE(restarted->RestoreSavedGame()) << c.moves;
        EXPECT_EQ(restarted->GetGameHeader().GetResult(), c.result) << c.moves;
        EXPECT_EQ(restarted->GetGameHeader().whitePlayer, kernel->GetGameHeader().whitePlayer)
            << c.moves;
    }
}

TEST_F(SavedGameTest, GameAnnotationsOfTheMaskAreDroppedAndTheGameNumberWithThem) {
    ASSERT_TRUE(UserPlays("d2d4 d7d5"));
    MoveAnnoBlock& block = kernel->GetGame().body.GetGameAnnotations();
    block.Append(16, 1);
    block.Append(26, 2);
    block.Append(20, 3);
    kernel->GetGameHeader().gameNumber = 12;
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    EXPECT_EQ(kernel->GetGameHeader().gameNumber, 0) << "the game no longer equals the stored one";

    auto restarted = Restarted();
    ASSERT_TRUE(restarted->RestoreSavedGame());
    const MoveAnnoBlock* restored = restarted->GetGame().body.gameAnnotations;
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->FindType(16), MoveAnnoBlock::kNone);
    EXPECT_EQ(restored->FindType(26), MoveAnnoBlock::kNone);
    EXPECT_NE(restored->FindType(20), MoveAnnoBlock::kNone);
    EXPECT_EQ(restarted->GetGameHeader().gameNumber, 0);
}

TEST_F(SavedGameTest, AGameWithMovesIsNeverReplaced) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    auto restarted = Restarted();
    restarted->PlayMove(playtest::MoveOf("d2d4"), GameCursor::kModeOverwrite);
    EXPECT_FALSE(restarted->RestoreSavedGame());
    EXPECT_EQ(restarted->GetCursor().GetLineLength(), 1);
}

TEST_F(SavedGameTest, AFailedSaveKeepsTheLastSavedGame) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    const std::string before = Read(SavedPath());
    ASSERT_TRUE(UserPlays("e7e5"));
    // The new file cannot be written: its name is taken by a folder that is not empty.
    fs::create_directories(SavedPath() + ".new/kept");
    EXPECT_FALSE(kernel->SaveGameForAutoStart());
    EXPECT_EQ(Read(SavedPath()), before);
    fs::remove_all(SavedPath() + ".new");
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    EXPECT_NE(Read(SavedPath()), before);
}

struct MemberCase {
    const char* name;
    const char* member; // replaces the first member's name "Quarn.rzh", as long
};
void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << c.name;
}

class MemberName : public SavedGameTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberName, WithAFolderOrAStepOutRestoresNothing) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    std::string bytes = Read(SavedPath());
    const std::size_t at = bytes.find("Quarn.rzh");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 9, GetParam().member);
    std::ofstream(SavedPath(), std::ios::binary) << bytes;
    auto restarted = Restarted();
    EXPECT_FALSE(restarted->RestoreSavedGame());
    EXPECT_EQ(restarted->GetCursor().GetLineLength(), 0);
    EXPECT_FALSE(fs::exists(fs::path(dir.Path("")).parent_path() / "rn.rzh"));
}

INSTANTIATE_TEST_SUITE_P(Members, MemberName,
                         ::testing::Values(MemberCase{"Folder", "s/uarn.rzh"},
                                           MemberCase{"BackslashFolder", "s\\uarn.rzh"},
                                           MemberCase{"StepOut", "../rn.rzh"},
                                           MemberCase{"Absolute", "/tmp/a.rz"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every member moved into a folder, so that the database inside it would be whole: the folder
// alone refuses it.
class EveryMemberName : public SavedGameTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(EveryMemberName, InAFolderRestoresNothing) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    std::string bytes = Read(SavedPath());
    int renamed = 0;
    for (std::size_t at = bytes.find("Quarn."); at != std::string::npos;
         at = bytes.find("Quarn.", at)) {
        bytes.replace(at, 6, GetParam().member);
        ++renamed;
    }
    ASSERT_GT(renamed, 1);
    std::ofstream(SavedPath(), std::ios::binary) << bytes;
    auto restarted = Restarted();
    EXPECT_FALSE(restarted->RestoreSavedGame());
    EXPECT_EQ(restarted->GetCursor().GetLineLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Members, EveryMemberName,
                         ::testing::Values(MemberCase{"Folder", "s/arn."},
                                           MemberCase{"BackslashFolder", "s\\arn."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, MissingSettingsTakeTheirDefaults) {
    const std::string database = dir.Path("Plain.rzg");
    std::ofstream(dir.Path("Plain.ini")) << "[AutoStart]\nMoveIndex=x12\nGameIndex=99999999999\n";
    SavedGameFile::Place place;
    place.moveIndex = 5;
    SavedGameFile::ReadPlace(database, place);
    EXPECT_EQ(place.moveIndex, 0);
    EXPECT_EQ(place.gameIndex, 0);
    EXPECT_EQ(place.database.Len(), 0u);
    EXPECT_FALSE(place.boardFlipped);
}

// One file object saves twice and reads back the second game with its place; its scratch
// folder lives in the temporary folder while the object lives and goes with it.
TEST_F(SavedGameTest, OneFileSavesTwiceReadsTheLastGameAndLeavesNoScratchFolder) {
    const fs::path temporary = dir.Path("tmp");
    fs::create_directories(temporary);
    const ScopedEnvironmentVariable tmpdir("TMPDIR", temporary.string());
    {
        SavedGameFile file(DirEntry(SString(dir.Path("").c_str())));
        SavedGameFile::Place place;
        ASSERT_TRUE(UserPlays("e2e4"));
        place.gameIndex = 4;
        ASSERT_TRUE(file.Save(kernel->GetGame(), place));
        ASSERT_TRUE(UserPlays("e7e5 g1f3"));
        place.gameIndex = 9;
        ASSERT_TRUE(file.Save(kernel->GetGame(), place));
        RZGame read;
        SavedGameFile::Place readPlace;
        ASSERT_TRUE(file.Load(read, readPlace));
        EXPECT_EQ(read.body.mainLine.GetCount(), 3);
        EXPECT_EQ(readPlace.gameIndex, 9);
        EXPECT_EQ(std::distance(fs::directory_iterator(temporary), fs::directory_iterator()), 1)
            << "one scratch folder";
    }
    EXPECT_TRUE(fs::is_empty(temporary)) << "the scratch folder went with the file object";
}

// Without a temporary folder for the scratch folder nothing is saved (the last saved game stays)
// and nothing is restored.
TEST_F(SavedGameTest, WithoutATemporaryFolderTheLastSavedGameStaysAndNothingIsRestored) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameForAutoStart());
    const std::string before = Read(SavedPath());
    ASSERT_TRUE(UserPlays("e7e5"));
    const ScopedEnvironmentVariable tmpdir("TMPDIR", dir.Path("missing"));
    EXPECT_FALSE(kernel->SaveGameForAutoStart());
    EXPECT_EQ(Read(SavedPath()), before);
    auto restarted = Restarted();
    EXPECT_FALSE(restarted->RestoreSavedGame());
    EXPECT_EQ(restarted->GetCursor().GetLineLength(), 0);
}

// A file whose database holds no game restores nothing.
TEST_F(SavedGameTest, AFileWhoseDatabaseHoldsNoGameRestoresNothing) {
    fs::create_directories(dir.Path("Empty"));
    const SString empty(dir.Path("Empty/Quarn.rzg").c_str());
    { RzgDatabase database(empty, true, false); }
    ASSERT_EQ(DatabaseArchive::PackDatabase(empty, SString(SavedPath().c_str())), 0);
    auto restarted = Restarted();
    EXPECT_FALSE(restarted->RestoreSavedGame());
    EXPECT_EQ(restarted->GetCursor().GetLineLength(), 0);
}

class TournamentTest : public QuarnKernelTest {
protected:
    void SetUp() override {
        QuarnKernelTest::SetUp();
        TournamentOutput& tournament = kernel->GetTournament();
        tournament.version = true;
        tournament.log = true;
        tournament.logFile = DirEntry(SString(dir.Path("Tournament.log").c_str()));
        tournament.pgn = true;
        tournament.pgnPath = DirEntry(SString((dir.Path("Publish") + "/").c_str()));
        tournament.opponent = "Opponent, Otto";
    }
};

TEST_F(TournamentTest, MovesOfOneGameReplaceTheLastDatabaseGame) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("c7c5"));
    ASSERT_TRUE(UserPlays("g1f3"));
    RzgDatabase database(SString(manager->path.c_str()), false, false);
    ASSERT_EQ(database.GetGameCount(), 1);
    RZGame stored;
    ASSERT_EQ(database.LoadGame(1, &stored, 0), 0);
    EXPECT_EQ(stored.body.mainLine.GetCount(), 3);
}

TEST_F(TournamentTest, ThePublishedFileHoldsExactlyTheCurrentGameAsPgnExtractReadsIt) {
    ASSERT_TRUE(fs::exists(kPgnExtract)) << "install the package pgn-extract";
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    ASSERT_TRUE(UserPlays("g1f3"));
    const std::string file = dir.Path("Publish/Publish.pgn");
    ASSERT_TRUE(fs::exists(file));
    const std::string command = std::string(kPgnExtract) + " -s -Wuci --notags " + file;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe != nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    EXPECT_EQ(output.find("e2e4 e7e5 g1f3"), output.rfind("e2e4 e7e5 g1f3")) << output;
    EXPECT_NE(output.find("e2e4 e7e5 g1f3"), std::string::npos) << output;
}

TEST_F(TournamentTest, TheLogLinesCarryDateAndTime) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    std::ifstream log(dir.Path("Tournament.log"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(log, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    const std::regex form(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d - .+)");
    for (const std::string& text : lines)
        EXPECT_TRUE(std::regex_match(text, form)) << text;
    EXPECT_NE(lines[0].find("Opponent"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(": e2-e4"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("e7-e5"), std::string::npos) << lines[1];
}

TEST_F(TournamentTest, APathWithoutFileNameGetsPublishPgn) {
    EXPECT_EQ(std::string(kernel->GetTournament().GetPublishFile().GetName().GetStr()),
              "Publish.pgn");
}

// The log is written only while both the tournament version and its log switch are on.
TEST_F(TournamentTest, WithoutTheVersionOrTheLogSwitchNothingIsLogged) {
    TournamentOutput& tournament = kernel->GetTournament();
    tournament.version = false;
    EXPECT_FALSE(tournament.Log("Search start"));
    tournament.version = true;
    tournament.log = false;
    EXPECT_FALSE(tournament.Log("Search start"));
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    EXPECT_FALSE(fs::exists(dir.Path("Tournament.log")));
    tournament.log = true;
    EXPECT_TRUE(tournament.Log("Search start"));
    EXPECT_TRUE(fs::exists(dir.Path("Tournament.log")));
}

} // namespace
} // namespace quarntest
