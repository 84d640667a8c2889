// The database window's analyses of selected games in the play window: without an engine to
// analyse with no dialog opens and the information says so (the comparison, which loads its own
// engines, needs only the window's engine handle); Cancel in the settings opens no game; a
// game that does not open ends the run; and the play window takes no commands while the run
// goes on and has all of them back afterwards.
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/gamewindow/analysisdialogs/compareanaldialog.h"
#include "app/gamewindow/gamewin/databasegameanalysis.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/settings/analysisparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "platform/system/uiservice.h"

#include <string>
#include <vector>

namespace {

using Kind = ProductAnalysisHooks::PlayAnalysis;

// A play frame whose game window is a real game window.
class AnalysisPlayFrame : public CGameFrameWnd {
public:
    AnalysisPlayFrame(Window* host, const DirEntry& layout) : CGameFrameWnd(SString("Play")) {
        auto window = std::make_unique<TestGameWin>(host, layout);
        play = window.get();
        ReplaceGameWin(std::move(window));
    }
    TestGameWin* play = nullptr;
};

// The program's general functions as far as the run uses them: opening a game in the play
// frame shows the stored game there (or fails while `opens` is off) and records the play
// window's display flags at that moment.
class RecordingFunctions : public GeneralFunctions {
public:
    CGameFrameWnd* OpenGameInWindow(int number, Database* database, CGameFrameWnd* frame, int,
                                    bool) override {
        opened.push_back(number);
        flagsWhileOpening =
            frame && frame->GetGameWin() ? frame->GetGameWin()->GetDisplayFlags() : 0xFFFFFFFFu;
        RZGame game;
        if (!opens || !frame || !database || database->LoadGame(number, &game, 0) != 0)
            return nullptr;
        frame->SetGame(game);
        return frame;
    }
    bool AppendGame(Database*, RZGame&) override { return false; }
    void ResetFactorySettings() override {}
    CGameFrameWnd* OpenGameAtPosition(int, Database*, const Position*, CGameFrameWnd*,
                                      bool) override {
        return nullptr;
    }
    CEditorFrameWnd* OpenTextOfDatabase(Database*, int, bool) override { return nullptr; }
    CEditorFrameWnd* ShowTextItem(RZBaseTextItem*, Database*, bool) override { return nullptr; }
    CEditorFrameWnd* OpenText(int, RzgDatabase*, bool) override { return nullptr; }
    RZBaseTextItem* CreateTextItem(const SString&, bool) override { return nullptr; }
    bool CompactDatabase(const SString&, bool) override { return false; }
    bool ArchiveDatabase(const SString&) override { return false; }
    TableFrameWnd* OpenTournamentTable(int, Database*) override { return nullptr; }
    TableFrameWnd* OpenGamesTable(const SortedLONGArr&, Database*) override { return nullptr; }
    bool EditItemHeader(int, Database*, bool) override { return false; }
    CEditorFrameWnd* GetReusableEditorFrame() override { return nullptr; }
    int ChooseTextLanguage(const RZBaseTextItem&) override { return 0; }

    bool opens = false;
    std::vector<int> opened;
    std::uint32_t flagsWhileOpening = 0xFFFFFFFFu;
};

class DatabaseGameAnalysisTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        SetGeneralFunctions(&functions);
        BindAnalysisSettings(&analysis);
        BindBlunderCheckSettings(&blunder);
        games.Append(1);
        games.Append(2);
    }
    void TearDown() override {
        BindBlunderCheckSettings(nullptr);
        BindAnalysisSettings(nullptr);
        SetGeneralFunctions(nullptr);
        plat::SetUiService(previousUi);
        GameWinTest::TearDown();
    }
    bool Told(std::int32_t message) const {
        for (const plat::RecordedMessageBox& box : ui.boxes)
            if (box.text.find(GetMessageText(message).GetStr()) != std::string::npos)
                return true;
        return false;
    }
    bool Analyse(Kind kind, AnalysisPlayFrame& frame) {
        return AnalyseDatabaseGames(kind, frame, database, games);
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    RecordingFunctions functions;
    AnalysisParams analysis;
    BlunderCheckParams blunder;
    RzgDatabase database{SString(folder.Entry("Games.rzh").GetFull().GetStr()), true, false};
    SortedLONGArr games;
    ModalDialogDriver driver;
};

TEST_F(DatabaseGameAnalysisTest, WithoutAnEngineNoSettingsAreAskedAndTheInformationSaysSo) {
    AnalysisPlayFrame frame(host.get(), folder.Entry("Default.lay"));
    for (const Kind kind : {Kind::kFullAnalysis, Kind::kBlunderCheck, Kind::kCompareAnalysis}) {
        ui.boxes.clear();
        EXPECT_FALSE(Analyse(kind, frame));
        EXPECT_TRUE(Told(50111)) << static_cast<int>(kind);
    }
    // A handle without an engine: the comparison loads its own, the others have none.
    ChessEngine64::EngineWrapper handle;
    frame.play->GetEngineManager()->SetMainEngine(&handle);
    for (const Kind kind : {Kind::kFullAnalysis, Kind::kBlunderCheck}) {
        ui.boxes.clear();
        EXPECT_FALSE(Analyse(kind, frame));
        EXPECT_TRUE(Told(50111)) << static_cast<int>(kind);
    }
    ui.boxes.clear();
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(Analyse(Kind::kCompareAnalysis, frame));
    EXPECT_EQ(driver.Pending(), 0u) << "the comparison's settings were asked";
    EXPECT_FALSE(Told(50111));
    EXPECT_TRUE(functions.opened.empty()) << "cancelled: no game opened";
    EXPECT_EQ(frame.play->GetDisplayFlags(), kDatabaseAnalysisAllCommands);
    frame.play->GetEngineManager()->SetMainEngine(nullptr);
}

TEST_F(DatabaseGameAnalysisTest, AGameThatDoesNotOpenEndsTheRunAndGivesTheCommandsBack) {
    AnalysisPlayFrame frame(host.get(), folder.Entry("Default.lay"));
    ChessEngine64::EngineWrapper handle;
    frame.play->GetEngineManager()->SetMainEngine(&handle);
    blunder.NEngines = 1;
    blunder.Engines[0].Title = SString("Absent");
    blunder.Engines[0].Name = SString("Absent");
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_FALSE(Analyse(Kind::kCompareAnalysis, frame));
    EXPECT_EQ(functions.opened, std::vector<int>{1}) << "the run stopped at the first game";
    EXPECT_EQ(functions.flagsWhileOpening, kDatabaseAnalysisNoCommands);
    EXPECT_EQ(frame.play->GetDisplayFlags(), kDatabaseAnalysisAllCommands);
    frame.play->GetEngineManager()->SetMainEngine(nullptr);
}

// The comparison of each selected game (its one engine does not load, so each game stays as it
// was) stores the game in place of the original with "Replace", else after the last game.
TEST_F(DatabaseGameAnalysisTest, EachAnalysedGameReplacesTheOriginalOrIsAppended) {
    for (int n = 1; n <= 3; ++n) {
        std::unique_ptr<RZGame> game(GameFromFile("fischer.pgn", n == 2 ? 2 : 1));
        ASSERT_EQ(database.AppendGame(game.get()), 0);
    }
    AnalysisPlayFrame frame(host.get(), folder.Entry("Default.lay"));
    ChessEngine64::EngineWrapper handle;
    frame.play->GetEngineManager()->SetMainEngine(&handle);
    functions.opens = true;
    blunder.NEngines = 1;
    blunder.Engines[0].Title = SString("Absent");
    blunder.Engines[0].Name = SString("Absent");
    for (const bool replace : {true, false}) {
        functions.opened.clear();
        driver.Arm([replace](plat::HWND dialog) {
            ModalDialogDriver::Click(dialog, replace ? CCompareAnalDialog::kReplace
                                                     : CCompareAnalDialog::kAppend);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_TRUE(Analyse(Kind::kCompareAnalysis, frame)) << replace;
        EXPECT_EQ(functions.opened, (std::vector<int>{1, 2})) << replace;
        EXPECT_EQ(database.GetGameCount(), replace ? 3 : 5) << replace;
        EXPECT_EQ(frame.play->GetDisplayFlags(), kDatabaseAnalysisAllCommands);
    }
    RZGame stored;
    RZGame original;
    ASSERT_EQ(database.LoadGame(5, &stored, 0), 0);
    ASSERT_EQ(database.LoadGame(2, &original, 0), 0);
    EXPECT_EQ(stored.header.whitePlayer.GetLastName(), original.header.whitePlayer.GetLastName())
        << "the second selected game went last";
    frame.play->GetEngineManager()->SetMainEngine(nullptr);
}

} // namespace
