// The print preview in a frame: the print hook's view shows its pages over the frame's client
// area with the frame's bars hidden, in the place of the client area's content (which the client
// area sizes with the frame), and the preview's close button ends it after the click, giving the
// content back. Printing from the preview writes the game into the documents folder of the
// test's own home, in a file and a PDF titled with the game. In a running program, the database
// frame's Print Selection shows the selected games' pages in that frame.
#include "app/shell/rzpreviewview.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectionoutput.h"
#include "app/printing/printpreviewwindow.h"
#include "app/printing/rzview.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/framefirstchildwin.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/printer.h"
#include "platform/window/tests/printtesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// The print preview window a frame's preview shows; null while it shows none.
PrintPreviewWindow* PagesOf(const RZPreviewView& preview) {
    return dynamic_cast<PrintPreviewWindow*>(preview.GetPagesWindow());
}

class PreviewFrame : public RZFrameWnd {
public:
    PreviewFrame() : RZFrameWnd(SString("PreviewFrame")) {}
};

class PrintPreviewInFrame : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ZWInit(); // the framework's timers end the preview after the click
        previousUi = plat::SetUiService(&ui);
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        SetProgramMessageManager(&catalogs);
        // The default printer: printouts go into the documents folder of the test's home.
        ASSERT_FALSE(home.Home().empty());
        plat::PrinterSelection printer;
        ASSERT_TRUE(plat::GetDefaultPrinter(&printer));
        EXPECT_EQ(printer.outputPath, "");
        printer.dpi = 50;
        plat::SetPrinterSelection(printer);
        frame = std::make_unique<PreviewFrame>();
        ASSERT_TRUE(
            frame->CreateFrameParts(SString("PreviewFrame"), manager.GetDefaultLayoutPath()));
        manager.AddFrame(frame.get());
    }
    void TearDown() override {
        frame.reset();
        plat::SetPrinterSelection(plat::PrinterSelection{});
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi);
        ZWExit();
    }
    std::unique_ptr<RZView> GameView() {
        PrintRequest request;
        request.kind = PrintRequest::kGame;
        request.cursor = &cursor;
        return std::make_unique<RZView>(frame.get(), request, settings, records);
    }

    settingstest::ScratchFolder folder;
    const print_testing::ScratchPrintHome home;
    FeedBackManager feedback;
    AppEventBus bus;
    RZFrameWinMgr manager;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    ProgramMessageManager catalogs{0};
    ChessPrintParams settings;
    PrinterSetupParams records;
    RZGame game;
    GameCursor cursor{&game};
    std::unique_ptr<PreviewFrame> frame;
};

TEST_F(PrintPreviewInFrame, ShowsThePagesAndClosesAfterTheClick) {
    ShowPrintPreview(frame.get(), GameView());
    RZPreviewView* preview = frame->GetActiveView();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(PagesOf(*preview), nullptr);
    EXPECT_FALSE(frame->IsMenuBarVisible());
    EXPECT_EQ(PagesOf(*preview)->PageCount(), 1);
    EXPECT_EQ(PagesOf(*preview)->GetOutputSizePixel(),
              frame->GetClientWindow()->GetOutputSizePixel());
    PagesOf(*preview)->ClosePreview();
    EXPECT_NE(frame->GetActiveView(), nullptr) << "the window outlives its own click";
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return frame->GetActiveView() == nullptr; }));
    EXPECT_TRUE(frame->IsMenuBarVisible());
}

TEST_F(PrintPreviewInFrame, ThePagesStandInForTheContentWhichComesBackAtTheClientSize) {
    auto* client = dynamic_cast<FrameFirstChildWin*>(frame->GetClientWindow());
    ASSERT_NE(client, nullptr);
    Window content(client, 0, WinKindChild);
    client->SetHostedWindow(&content);
    client->ShowContent();
    ShowPrintPreview(frame.get(), GameView());
    PrintPreviewWindow* pages = PagesOf(*frame->GetActiveView());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(client->GetHostedWindow(), pages);
    EXPECT_FALSE(content.IsVisible());
    // The frame changes its size while the preview is shown: the pages follow it.
    client->SetPosSizePixel(Point(0, 0), Size(300, 200));
    EXPECT_EQ(pages->GetOutputSizePixel(), Size(300, 200));
    frame->ClosePreview();
    EXPECT_EQ(client->GetHostedWindow(), &content);
    EXPECT_TRUE(content.IsVisible());
    EXPECT_EQ(content.GetOutputSizePixel(), client->GetOutputSizePixel());
    client->SetHostedWindow(nullptr);
}

// Print in the preview writes the game into the documents folder, in a file and a PDF titled
// with the game, and ends the preview.
TEST_F(PrintPreviewInFrame, PrintWritesTheGameIntoTheDocumentsFolder) {
    game.header.whitePlayer = RZPlayer(SString("Fischer"), SString("Robert J."));
    game.header.blackPlayer = RZPlayer(SString("Tal"), SString("Mikhail"));
    ShowPrintPreview(frame.get(), GameView());
    RZPreviewView* preview = frame->GetActiveView();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(PagesOf(*preview), nullptr);
    // Only a preview that printed ends: without it the wait below would last its ceiling.
    ASSERT_TRUE(PagesOf(*preview)->Print());
    const std::filesystem::path pdf = home.Documents() / "Fischer - Tal.pdf";
    EXPECT_EQ(print_testing::PdfTitle(pdf), "Fischer - Tal");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return frame->GetActiveView() == nullptr; }));
}

TEST_F(PrintPreviewInFrame, WithoutAFrameNothingIsShown) {
    ShowPrintPreview(nullptr, GameView());
    EXPECT_EQ(frame->GetActiveView(), nullptr);
}

// The program runs with fresh folders of its own and a database frame over a native database
// of twelve games, the game list active, the preview bound as the program binds it.
class PrintSelectionRun : public ::testing::Test {
protected:
    PrintSelectionRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previousUi_ = plat::SetUiService(&ui);
        RZView::BindPreview(ShowPrintPreview);
        SelectionOutput::BindPreview(RZView::PreviewSelection);
    }
    ~PrintSelectionRun() override {
        SelectionOutput::BindPreview({});
        RZView::BindPreview({});
        plat::SetUiService(previousUi_);
    }

    void Run(std::function<void(DBListFrameWnd&, GameListWindow&)> script) {
        const SString path = scratch.SPath("Club games.rzh");
        {
            RzgDatabase db(path, true, false);
            for (unsigned seed = 1; seed <= 12; ++seed) {
                RZGame game = rzgtest::MakeGame(seed, 10);
                db.AppendGame(&game);
            }
        }
        shelltest::ScriptedApp app([&](shelltest::ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            Database* database = GetDBManager()->OpenDatabase(path);
            ASSERT_NE(database, nullptr);
            DBListFrameWnd* frame = frames->OpenDBListFrame(database);
            GetDBManager()->CloseDatabase(database);
            ASSERT_NE(frame, nullptr);
            GameListWindow* games = frame->GetGameList();
            ASSERT_NE(games, nullptr);
            frames->FrameActivated(frame);
            games->SetCursorRow(0);
            script(*frame, *games);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    shelltest::ProgramFolders folders;
    ScratchDir scratch;
    plat::RecordingUiService ui;

private:
    shelltest::ScopedEnvironment config_;
    shelltest::ScopedEnvironment data_;
    shelltest::ScopedEnvironment runtime_;
    shelltest::ScopedEnvironment bus_;
    plat::UiService* previousUi_ = nullptr;
};

// File > Print Selection shows the selected games' pages in the database frame; without a
// selection nothing is shown.
TEST_F(PrintSelectionRun, ShowsThePagesInTheFrame) {
    Run([&](DBListFrameWnd& frame, GameListWindow& games) {
        games.ClearSelection();
        PrintSelectionCmd print;
        EXPECT_FALSE(print.Run());
        EXPECT_EQ(frame.GetActiveView(), nullptr);
        ASSERT_TRUE(games.SelectAll());
        EXPECT_TRUE(print.Run());
        ASSERT_NE(frame.GetActiveView(), nullptr);
        PrintPreviewWindow* pages = PagesOf(*frame.GetActiveView());
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(pages->IsVisible());
        EXPECT_GT(pages->PageCount(), 1);
        frame.ClosePreview();
    });
}

} // namespace
