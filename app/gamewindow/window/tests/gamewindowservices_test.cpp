// A kernel bound to the window's services: its position question answered by the position
// input dialog driven as a user would, a game handed over by a sibling program through the
// exchange files, the clock-input window a full kernel shares between both sides, and the
// chess settings copied into the kernel.
#include "app/gamewindow/window/gamewindowservices.h"

#include "app/boards/board/tests/testboard.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/dialogs/clockinputclock.h"
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/clocks/windows/digits.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbservices/siblingexchange.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/kernelsettings.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/gamewindow/window/kernelsettingsreader.h"
#include "app/gamewindow/window/platformgameclipboard.h"
#include "app/settings/chessparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/textfileparams.h"
#include "app/shell/rzframewinmgr.h"
#include "common/testing/testfolders.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Kernel = GameDocument::MiniGameKernel;

// Gives each test a kernel that is bound to the window's services and shows the base fixture's
// board. The environment and the message manager are global, so SetUp changes them and TearDown
// has to put them back.
class GameWindowServicesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // getenv gives null for an unset variable, which a std::string cannot be made from. The
        // copy is also needed because the setenv below may invalidate the pointer.
        oldRuntime = runtime != nullptr ? runtime : "";
        std::filesystem::create_directories(dir.Path("run"));
        // A runtime folder has to belong to its user alone, so the rights of group and others are
        // taken away. The folder lies in the scratch folder, which keeps the test's files apart
        // from those of a running session.
        std::filesystem::permissions(dir.Path("run"), std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", dir.Path("run").c_str(), 1);
        SetProgramMessageManager(&messages);
        BindGameWindowServices(kernel, clipboard, nullptr);
        kernel.SetBoard(board.get());
    }
    void TearDown() override {
        // The kernel is a member and lives on after TearDown, so it lets go of the board before
        // the base fixture cleans up.
        kernel.DetachBoard();
        // The global pointer refers to a member of this fixture and must not outlast it.
        SetProgramMessageManager(nullptr);
        setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
        unsetenv("ARDENIX_RESOURCES");
        BoardTest::TearDown();
    }

    ScratchDir dir;
    std::string oldRuntime;
    ProgramMessageManager messages{0};
    RZFrameWinMgr frames;
    ModalDialogDriver driver;
    PlatformGameClipboard clipboard;
    GameKernelWinLink link;
    // Declared last, so it is destroyed first, while the link, the clipboard and the message
    // manager are still there.
    Kernel kernel{new RZGame, true, &link};
};

TEST_F(GameWindowServicesTest, ThePositionInputAnswersTheNewPositionCommand) {
    EXPECT_EQ(kernel.GetClipboardTransfer().clipboard, &clipboard);
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    // A modal dialog does not return until it is closed, so the answer is armed before the call
    // that opens it. Pending() counts the answers not used yet: 0 afterwards proves that the
    // dialog did appear.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(kernel.EnterPositionDialog());
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "a cancelled input leaves the game";

    // OK is pressed without changing anything, so the dialog hands back the position it was opened
    // with. The move 1.e4 is then no longer part of the game: the line has length 0 and Black is
    // to move.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_TRUE(kernel.EnterPositionDialog());
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    EXPECT_TRUE(kernel.IsBlackToMove()) << "the position after 1.e4 is the new start";
    EXPECT_TRUE(kernel.IsModified());
}

TEST_F(GameWindowServicesTest, AGameHandedOverBySiblingProgramArrivesWithItsDatabase) {
    // The runtime folder is new for this test, so there is no handed game to find.
    EXPECT_FALSE(kernel.TakeOverHandedGame()) << "nothing handed over yet";

    RZGame handed = rzgtest::MakeGame(5, 16);
    handed.header.gameNumber = 4;
    GameCursor sender(&handed);
    // The sender stands in the middle of the game, so the check for ply 7 below shows that the
    // cursor's place travels along with the moves.
    sender.GotoPly(7);
    // The test never creates this database. Its path has to arrive as text, and the game is taken
    // over all the same.
    ASSERT_TRUE(WriteGameExchange(sender, SString("/games/club.rzh")));
    ASSERT_TRUE(kernel.TakeOverHandedGame());
    EXPECT_EQ(kernel.GetCurrentPly(), 7);
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, 4);
    EXPECT_EQ(std::string(kernel.GetDatabasePath().GetFull().GetStr()), "/games/club.rzh");
    EXPECT_EQ(board->GetShown()[0], kernel.GetCursor().position->GetBoard().squares[0])
        << "the board shows the handed game";
}

TEST_F(GameWindowServicesTest, AFullKernelSharesOneClockInputWindowBetweenBothSides) {
    using GameDocument::GameKernel;
    // Taken before the kernel and its window exist, so the measured time covers the whole time the
    // dialog's clock can have run.
    const auto began = std::chrono::steady_clock::now();
    // Held by a pointer so that the kernel can be destroyed in the middle of the test, at the
    // reset below.
    auto full = std::make_unique<GameKernel>(new RZGame, true, &link);
    BindGameWindowServices(*full, clipboard, nullptr);
    ASSERT_TRUE(full->OpenClockInput(GameKernel::kWhite));
    ASSERT_TRUE(full->OpenClockInput(GameKernel::kBlack));
    auto* window = dynamic_cast<CClockInput*>(full->GetClockInput(GameKernel::kWhite));
    ASSERT_NE(window, nullptr) << "the real clock-input dialog";
    EXPECT_EQ(full->GetClockInput(GameKernel::kBlack), window);
    // The handle is kept because the window object may no longer be used once both sides have
    // released it.
    const plat::HWND shown = window->m_hWnd;
    EXPECT_TRUE(plat::IsWindowVisible(shown));

    // The kernel is the window's game: the clock follows its cursor.
    ASSERT_NE(window->Selected(), nullptr);
    // This is the KernelClockInputGame made for the window. It deletes itself when the window
    // forgets it, so the reference is read only before the sides release the window.
    const ClockInputGame& game = *window->Selected()->Game();
    // The dialog's clock runs on the steady clock from the two hours: it shows no more gone than
    // the test has run, however loaded the machine (a second more for the display's rounding).
    int hours = 0, minutes = 0, seconds = 0;
    // sscanf returns the number of fields it filled, so a display that is not in the form h:mm:ss
    // stops the test here.
    ASSERT_EQ(std::sscanf(window->WhiteDisplay()->Text().GetText().GetStr(), "%d:%d:%d", &hours,
                          &minutes, &seconds),
              3);
    const auto ran =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
    // A display of 1:59:58 gives 7200 - 7198 = 2 seconds gone. The measured time is cut down to
    // whole seconds, so 1.9 seconds count as 1, and the extra second in the limit below makes up
    // for that.
    const int gone = 7200 - (hours * 3600 + minutes * 60 + seconds);
    EXPECT_GE(gone, 0) << "the clock shows more than the two hours";
    EXPECT_LE(gone, ran.count() + 1) << "the clock ran before the game began";
    full->PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    // Nothing tells the window about the move. The game object asks the kernel at each call, so
    // the new ply and side show at once.
    EXPECT_EQ(game.CursorPly(), 1);
    EXPECT_TRUE(game.IsBlackToMove());
    EXPECT_TRUE(game.CursorAtMainLineEnd());
    // The cursor goes to ply 0 while the line keeps its length of 1, so the end test 0 >= 1 fails
    // although the cursor is still on the main line.
    full->GotoStart();
    EXPECT_FALSE(game.CursorAtMainLineEnd()) << "browsing back leaves the line's end";

    // Each side holds the shared window on its own. Giving up White's hold leaves Black's, and the
    // window goes only with the second release.
    full->ReleaseClockInput(GameKernel::kWhite);
    EXPECT_TRUE(plat::IsWindowVisible(shown)) << "Black still uses it";
    full->ReleaseClockInput(GameKernel::kBlack);
    EXPECT_FALSE(plat::IsWindowVisible(shown)) << "the last side closes it";

    // The user closes the window: the kernel forgets it and makes a new one on the next need.
    ASSERT_TRUE(full->OpenClockInput(GameKernel::kWhite));
    // Destroying the window by its handle stands for the user closing it. The kernel did not ask
    // for this and has to learn of it through ForgetToolWindow, or it would keep a pointer to a
    // dead window.
    plat::DestroyWindow(
        dynamic_cast<CClockInput*>(full->GetClockInput(GameKernel::kWhite))->m_hWnd);
    EXPECT_FALSE(full->IsClockInputOpen(GameKernel::kWhite));

    // A kernel that goes takes its window along.
    ASSERT_TRUE(full->OpenClockInput(GameKernel::kBlack));
    // The handle is fetched first, since the kernel cannot be asked for its window after the
    // reset.
    const plat::HWND last =
        dynamic_cast<CClockInput*>(full->GetClockInput(GameKernel::kBlack))->m_hWnd;
    full.reset();
    EXPECT_FALSE(plat::IsWindowVisible(last));
}

TEST_F(GameWindowServicesTest, TheKernelReadsTheChessSettingsItUses) {
    ChessParams chess;
    chess.SetDefaults();
    chess.DGTPort = "/dev/serial/by-id/usb-board-if00";
    chess.AlwaysPromoteQueen = true;
    chess.ReplaySpeed = 9;
    chess.MoveSound = false;
    FrameParams frame;
    frame.UserLast = "Lasker";
    frame.UserFirst = "Emanuel";
    ChessParams::SetUserSource(&frame);
    // The settings must be bound before the services, because binding the services is what copies
    // them into the kernel.
    BindChessSettings(&chess);
    // The fixture's kernel was bound in SetUp, before these settings existed, so the test needs
    // one of its own.
    Kernel fresh{new RZGame, true, &link};
    BindGameWindowServices(fresh, clipboard, nullptr);
    // Both sources are taken away before the values are checked, which shows that the kernel holds
    // copies. It also keeps the global pointers from referring to locals after the test.
    BindChessSettings(nullptr);
    ChessParams::SetUserSource(nullptr);
    EXPECT_EQ(fresh.settings.userPlayerName, SString("Lasker,Emanuel"))
        << "the user's name: the played games' side and the annotator";
    EXPECT_EQ(fresh.settings.electronicBoardPort, SString("/dev/serial/by-id/usb-board-if00"));
    EXPECT_TRUE(fresh.settings.alwaysPromoteQueen);
    EXPECT_EQ(fresh.settings.replaySpeed, 9);
    EXPECT_FALSE(fresh.settings.moveSound);

    // Binding the same kernel again overwrites the values of the first time. The empty port has to
    // replace the old one and not be passed over as missing.
    chess.SetDefaults();
    BindChessSettings(&chess);
    BindGameWindowServices(fresh, clipboard, nullptr);
    BindChessSettings(nullptr);
    EXPECT_EQ(fresh.settings.electronicBoardPort.Len(), 0) << "no port: the first board found";
}

// Replacing a stored game asks first: the kernel's replace question is the header sheet titled
// with the database it goes to, and only a confirmed sheet lets the game be replaced.
TEST_F(GameWindowServicesTest, ReplacingAStoredGameAsksWithTheHeaderSheet) {
    ASSERT_NE(kernel.GetServices(), nullptr) << "the window's services are given";
    const std::string path = dir.Path("Club.rzh");
    RzgDatabase database(SString(path.c_str()), true, false);
    RZGame stored = rzgtest::MakeGame(3, 8, false);
    // AppendGame returns 0 on success. A failure stops the test, as the question below is about
    // the stored game number 1.
    ASSERT_EQ(database.AppendGame(&stored), 0);
    GameHeader header = stored.header;

    std::string caption;
    // The title is read inside the answer because the sheet exists only while the modal call runs.
    // The checks on it follow after the call has returned.
    driver.Arm([&caption](plat::HWND sheet) {
        caption = plat::GetWindowText(sheet);
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(kernel.GetServices()->AskReplace(header, 1, database))
        << "a cancelled sheet replaces nothing";
    EXPECT_EQ(driver.Pending(), 0u) << "no sheet was shown";
    // The caption is printed on failure, so a changed title can be read from the test's output.
    EXPECT_NE(caption.find(" -> "), std::string::npos) << caption;
    EXPECT_NE(caption.find("Club.rzh"), std::string::npos) << caption;

    // The same question is asked once more, and only the button differs, so the result follows the
    // user's answer alone.
    driver.Arm([](plat::HWND sheet) { ModalDialogDriver::Click(sheet, plat::IDOK); });
    EXPECT_TRUE(kernel.GetServices()->AskReplace(header, 1, database));
    EXPECT_EQ(driver.Pending(), 0u);
}

// A picture beside the board (a pawn structure, a piece's path) shows in the picture dialog at
// the point the kernel gives: the diagram of 24-pixel squares inside its margin.
TEST_F(GameWindowServicesTest, APictureBesideTheBoardShowsAtThePointGiven) {
    ASSERT_NE(kernel.GetServices(), nullptr) << "the window's services are given";
    Board pawns;
    // A square's index is file * 8 + rank, both counted from 0: e4 is 4 * 8 + 3 = 35 and d5 is 3 *
    // 8 + 4 = 28.
    pawns[4 * 8 + 3] = Piece::kPawn;                 // e4
    pawns[3 * 8 + 4] = Piece::kPawn | Piece::kBlack; // d5
    plat::RECT shown{};
    plat::RECT client{};
    // Capturing by reference is sound here: the answer runs inside ShowPicture, while the locals
    // are alive, and the sizes are checked after it returns.
    driver.Arm([&](plat::HWND dialog) {
        plat::GetWindowRect(dialog, &shown);
        plat::GetClientRect(dialog, &client);
        // Painting normally waits for the message loop. The dialog and its direct children are
        // painted at once, so that the saved image shows the finished picture.
        plat::UpdateWindow(dialog);
        for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            plat::UpdateWindow(child);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(dialog, (shots / "picture_beside_board.png").string()));
        // The key is posted, not sent, so the dialog handles it in its own loop after this answer
        // has returned, and closes then.
        plat::PostMessage(dialog, plat::WM_KEYDOWN, plat::VK_SPACE, 0);
    });
    kernel.GetServices()->ShowPicture(pawns, BoardMarks(), LinkPoint{300, 120});
    EXPECT_EQ(driver.Pending(), 0u) << "no picture was shown";
    // Eight squares of 24 pixels and a margin of 10 on both sides make 212 pixels each way.
    EXPECT_EQ(client.right, 8 * 24 + 2 * 10);
    EXPECT_EQ(client.bottom, 8 * 24 + 2 * 10);
    // The place comes from the window rectangle, which is in screen coordinates. The client
    // rectangle starts at 0, 0 and could only tell the size.
    EXPECT_EQ(shown.left, 300);
    EXPECT_EQ(shown.top, 120);
}

// A move's picture annotation shows the picture of the database's picture folder beside the
// board when the game goes to the move.
TEST_F(GameWindowServicesTest, AMovesPictureShowsWhenTheGameGoesToTheMove) {
    using GameDocument::GameKernel;
    const std::string path = dir.Path("Media.rzh");
    {
        // The inner block ends this database object before the database manager opens the same
        // file below.
        RzgDatabase database(SString(path.c_str()), true, false);
        const std::filesystem::path pictures(
            plat::ToLinuxPath(database.pictureFolder.GetFull().GetStr()));
        // copy_file does not create folders, so the picture folder has to exist first.
        std::filesystem::create_directories(pictures);
        DirEntry file;
        // The target name comes from GetMediaFilePath and not from the test, so the file lies
        // where the annotation's name "opening" leads.
        std::filesystem::copy_file(
            ardenix_testing::SourcePath("resources/bitmaps/1314.bmp"),
            plat::ToLinuxPath(
                GetMediaFilePath(&database, &file, SString("opening"), 17)->GetFull().GetStr()));
        RZGame stored;
        GameCursor at(&stored);
        at.AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
        at.AddMove(MoveOf("e7e5"), GameCursor::kModeOverwrite);
        // Index 0 is the first move, 1.e4. Going to move 1 below puts the cursor right after it,
        // where its picture is due.
        at.GetMove(0).GetAnnotations()->SetPicture(SString("opening"));
        ASSERT_EQ(database.AppendGame(&stored), 0);
    }
    auto full = std::make_unique<GameKernel>(new RZGame, true, &link);
    BindGameWindowServices(*full, clipboard, nullptr);
    ASSERT_NE(full->GetServices(), nullptr) << "the move's media are bound";
    full->SetBoard(board.get());
    Database* database = GetDBManager()->OpenDatabase(SString(path.c_str()));
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(full->LoadGameFromDatabase(*database, 1));
    // The test closes its database before the move is gone to, so the picture has to be found
    // without this handle.
    GetDBManager()->CloseDatabase(database);

    plat::RECT client{};
    // Armed only after loading, so the dialog that uses up the answer is the one shown while the
    // game goes to the move.
    driver.Arm([&](plat::HWND dialog) {
        plat::GetClientRect(dialog, &client);
        plat::PostMessage(dialog, plat::WM_KEYDOWN, plat::VK_SPACE, 0);
    });
    full->GotoMove(1);
    EXPECT_EQ(driver.Pending(), 0u) << "the move's picture did not show";
    EXPECT_EQ(client.right, 40 + 2 * 10) << "the 40-pixel picture inside its margin";
    // The board belongs to the fixture and outlives this kernel, so the two are parted before the
    // kernel is destroyed.
    full->DetachBoard();
}

// The options' single-click entry (off, by the target square, by the piece too) is the level
// the kernel completes one-click moves by, on every board.
TEST(KernelSettingsReaderTest, TheSingleClickChoiceIsTheKernelsOneClickLevel) {
    for (const int choice : {0, 1, 2}) {
        ChessParams chess;
        chess.SetDefaults();
        chess.MiniVivize = choice;
        KernelSettings settings;
        // 7 is none of the choices, so a reader that left the field alone would fail for all three
        // of them.
        settings.oneClickLevel = 7;
        ReadKernelSettings(chess, settings);
        EXPECT_EQ(settings.oneClickLevel, choice);
    }
}

TEST(ClipboardSettingsReaderTest, TheCopiesTakeTheClipboardAndTextExportSettings) {
    ClipboardParams clipboardSet;
    clipboardSet.GameType = 1;
    clipboardSet.PgnType = 2;
    clipboardSet.PosType = 1;
    clipboardSet.WithHTML = true;
    TextFileParams textFile;
    textFile.MaxWidth = 60;
    textFile.RTFStatus = 0x200;
    textFile.DiaFont = "DiagramTTOther";
    textFile.DiaFontHeight = 24;
    KernelSettings settings;
    // Set before the reading, because the text-export options replace the whole writer block and
    // the author must come through that.
    settings.textWriter.author = "Field, Tom";
    ReadClipboardSettings(&clipboardSet, &textFile, settings);
    EXPECT_EQ(settings.gameType, 1);
    EXPECT_EQ(settings.pgnType, 2);
    EXPECT_EQ(settings.posType, 1);
    EXPECT_TRUE(settings.withHtml);
    EXPECT_EQ(settings.textWriter.lineWidth, 60);
    EXPECT_EQ(settings.textWriter.rtfStatus, 0x200u);
    EXPECT_EQ(settings.textWriter.author, SString("Field, Tom")) << "the author stays the user's";
    EXPECT_EQ(settings.diagramFont, SString("DiagramTTOther"));
    EXPECT_EQ(settings.diagramFontHeight, 24);

    // Without the sets nothing changes.
    KernelSettings untouched;
    ReadClipboardSettings(nullptr, nullptr, untouched);
    EXPECT_FALSE(untouched.withHtml);
    // The expected width is taken from a new KernelSettings, so the test still holds if the
    // default changes.
    EXPECT_EQ(untouched.textWriter.lineWidth, KernelSettings().textWriter.lineWidth);
}

} // namespace
