// The board colours dialog and the user board pictures dialog: the frame of a margin, the
// fixed rule with the screen's colour depth, the classic design that forces fixed pieces, the
// user-pictures design that opens its dialog only when chosen (and falls back to the user's
// colours without its pictures), Apply's design change, and the pictures' rows: a GIF stored
// as "bmp", a cancelled file dialog, a cancelled dialog keeping its choices. Pictures in
// screenshots/boardcolors.png and userboardbitmaps.png.
#include "app/dialogs/appearance/boardcolorsdialog.h"
#include "app/dialogs/appearance/userboardbmpdia.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace plat;
using Colours = CBoardColorsDialog;

// Keeps the word and payload of each heard event whose kind is kDesignEvent, in order of arrival,
// and drops the rest. Tests declare it after their AppEventBus, so it is destroyed before the bus.
class HeardDesignChanges : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == Colours::kDesignEvent)
            heard.emplace_back(event.word, event.payload);
    }
    // The payload pointers are not owned here; a test only compares them with the address of its
    // board.
    std::vector<std::pair<int, void*>> heard;
};

// All dialogs of one test work on the same board, so a second dialog starts from whatever an
// earlier one stored there. The counters are raised by the choosers that Open hands over.
class BoardColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        // The last argument 1 replaces a value that is already set, so the resources come from the
        // source tree whatever the caller's environment holds.
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
        // The process number in the name keeps test programs that run at the same time out of each
        // other's folder, which TearDown deletes whole.
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-boardcolours-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    // Runs before the fixture's members are destroyed, so the program's message manager is unset
    // while messages still exists.
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        std::filesystem::remove_all(folder);
    }
    // A dialog made without running its loop, on the test's choosers.
    std::unique_ptr<Colours> Open(int depth = 24) {
        // Two of these functions capture the fixture itself, so a dialog must not outlive its
        // test.
        Colours::Choosers choosers;
        // The comma expression counts the call and then answers true; the colour passed in stays
        // as it was.
        choosers.pickColour = [this](Color&) { return ++colourPicks, true; };
        choosers.pickPicture = [](HWND, DirEntry&, const SString&) { return false; };
        // picturesConfirmed is read at each call, so a test can change the answer while the dialog
        // is already open.
        choosers.userPictures = [this](CWnd*, BoardParams&) {
            ++pictureDialogs;
            return picturesConfirmed;
        };
        // Captures the depth by value, because the parameter is gone once Open has returned.
        choosers.colourDepth = [depth] { return depth; };
        auto dialog = std::make_unique<Colours>(nullptr, board, choosers);
        // EXPECT rather than ASSERT: the fatal form returns without a value and does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(dialog->Create(Colours::kTemplate, nullptr));
        return dialog;
    }
    static bool Enabled(const Colours& dialog, int id) {
        return IsWindowEnabled(dialog.GetDlgItem(id)) != 0;
    }
    // Asks the button window and not the board, so it shows the state of the dialog before
    // anything is stored.
    static bool Checked(const Colours& dialog, int id) {
        return SendMessage(dialog.GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Chooses the design in the list as a user would.
    static void ChooseDesign(Colours& dialog, int design) {
        const TextureLibrary library(GetBoardTextureLibraryName());
        // The list position of a design depends on how many boards the texture library holds, so
        // it is worked out from the library and not written as a fixed number.
        const int position = Colours::PositionOfDesign(design, library.GetBoardCount());
        SendMessage(dialog.GetDlgItem(Colours::kDesign), CB_SETCURSEL,
                    static_cast<WPARAM>(position), 0);
        // CB_SETCURSEL does not notify the parent by itself, so the selection change is sent by
        // hand; without it the dialog would not react to the new choice.
        SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(Colours::kDesign, CBN_SELCHANGE), 0);
    }
    // The inverse of the mapping in ChooseDesign, read from the list itself, so a fallback made by
    // the dialog is visible without Store.
    static int ChosenDesign(const Colours& dialog) {
        const TextureLibrary library(GetBoardTextureLibraryName());
        return Colours::DesignAt(
            static_cast<int>(SendMessage(dialog.GetDlgItem(Colours::kDesign), CB_GETCURSEL, 0, 0)),
            library.GetBoardCount());
    }
    DirEntry File(const std::string& name) {
        const std::filesystem::path path = folder / name;
        // The stream is a temporary that closes at the end of the statement, so the file is on
        // disk before its entry is returned. Its content is plain text, not an image.
        std::ofstream(path) << "picture";
        return DirEntry(SString(path.c_str()));
    }
    static void Screenshot(HWND window, const std::string& name) {
        UpdateWindow(window);
        // Updates the direct children one by one after the parent, so that their pending painting
        // is done before the image is saved.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        ExpectLabelsFit(window, name);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(SaveWindowImage(window, (shots / (name + ".png")).string()));
    }

    ProgramMessageManager messages{0};
    RecordingDialogHost host;
    BoardParams board;
    std::filesystem::path folder;
    int colourPicks = 0;
    int pictureDialogs = 0;
    bool picturesConfirmed = false;
};

// Whole division with limits: 14 / 5 = 2 is raised to 3, 19 / 5 = 3 stays, 20 / 5 = 4 is the first
// step up, and 35 / 5 = 7 is held at 6.
TEST(BoardColoursFrame, IsAFifthOfTheMarginFromThreeToSix) {
    for (int margin = 0; margin <= 19; ++margin)
        EXPECT_EQ(Colours::FrameOfMargin(margin), 3) << margin;
    EXPECT_EQ(Colours::FrameOfMargin(20), 4);
    EXPECT_EQ(Colours::FrameOfMargin(35), 6);
}

TEST_F(BoardColoursTest, TheMarginSliderStoresMarginAndFrame) {
    auto dialog = Open();
    SendMessage(dialog->GetDlgItem(Colours::kMargin), TBM_SETPOS, 1, 20);
    dialog->Store();
    EXPECT_EQ(board.margin, 20);
    EXPECT_EQ(board.frame, 4);
    // One below the step at 20: the second Store of the same dialog must bring the frame back down
    // from 4 to 3.
    SendMessage(dialog->GetDlgItem(Colours::kMargin), TBM_SETPOS, 1, 19);
    dialog->Store();
    EXPECT_EQ(board.frame, 3);
    DestroyWindow(dialog->m_hWnd);
}

TEST_F(BoardColoursTest, PaletteScreensKeepRoundedAndSmoothedOff) {
    // Fixed pieces would disable controls on their own, as the classic design does with the
    // shadows. With them off, the disabled boxes below can only come from the colour depth.
    board.fixedPieces = false;
    auto palette = Open(8);
    EXPECT_FALSE(Enabled(*palette, Colours::kRounded));
    EXPECT_FALSE(Enabled(*palette, Colours::kAntiAlias));
    EXPECT_TRUE(Enabled(*palette, Colours::kShadows));
    DestroyWindow(palette->m_hWnd);
    auto colourful = Open(24);
    EXPECT_TRUE(Enabled(*colourful, Colours::kRounded));
    EXPECT_TRUE(Enabled(*colourful, Colours::kAntiAlias));
    DestroyWindow(colourful->m_hWnd);
}

TEST_F(BoardColoursTest, TheClassicDesignForcesFixedPiecesAndAnotherReleasesThem) {
    auto dialog = Open();
    ChooseDesign(*dialog, Colours::kFixedDesign);
    EXPECT_TRUE(Checked(*dialog, Colours::kFixed));
    EXPECT_FALSE(Enabled(*dialog, Colours::kFont));
    EXPECT_FALSE(Enabled(*dialog, Colours::kShadows));
    EXPECT_FALSE(Enabled(*dialog, Colours::kWhiteColour));
    ChooseDesign(*dialog, Colours::kUserColoursDesign);
    EXPECT_FALSE(Checked(*dialog, Colours::kFixed));
    EXPECT_TRUE(Enabled(*dialog, Colours::kShadows));
    EXPECT_TRUE(Enabled(*dialog, Colours::kWhiteColour));
    // The button was disabled under the classic design; now that it is enabled, one click must
    // reach the colour chooser exactly once.
    SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(Colours::kWhiteColour, BN_CLICKED), 0);
    EXPECT_EQ(colourPicks, 1);
    // Goes back to the classic design before storing, so the flags checked below come from the
    // last choice and not from the user's colours in between.
    ChooseDesign(*dialog, Colours::kFixedDesign);
    dialog->Store();
    EXPECT_TRUE(board.fixedPieces);
    EXPECT_TRUE(board.classicPieces);
    EXPECT_EQ(board.GetDesign()->kind, Colours::kFixedDesign);
    DestroyWindow(dialog->m_hWnd);
}

TEST_F(BoardColoursTest, UserPicturesOpenTheirDialogOnlyWhenChosen) {
    // Set before Open, so the dialog starts on this design without a selection message.
    board.GetDesign()->kind = Colours::kUserPicturesDesign;
    auto dialog = Open();
    EXPECT_EQ(pictureDialogs, 0) << "initialising opens no picture dialog";
    EXPECT_EQ(ChosenDesign(*dialog), Colours::kUserPicturesDesign);
    // Cancelled: back to the user's colours.
    ChooseDesign(*dialog, Colours::kUserPicturesDesign);
    EXPECT_EQ(pictureDialogs, 1);
    EXPECT_EQ(ChosenDesign(*dialog), Colours::kUserColoursDesign);
    // Confirmed without the square pictures: back to the user's colours too.
    picturesConfirmed = true;
    // The chooser answers true but sets no pictures on the board, so confirming alone is not
    // enough to keep the design.
    ChooseDesign(*dialog, Colours::kUserPicturesDesign);
    EXPECT_EQ(ChosenDesign(*dialog), Colours::kUserColoursDesign);
    // Confirmed with both square pictures: kept.
    board.lightSquareBitmap = File("light.bmp");
    board.darkSquareBitmap = File("dark.bmp");
    ChooseDesign(*dialog, Colours::kUserPicturesDesign);
    EXPECT_EQ(ChosenDesign(*dialog), Colours::kUserPicturesDesign);
    // One call for each of the three choices, including the first, which picked the design that
    // was already selected.
    EXPECT_EQ(pictureDialogs, 3);
    DestroyWindow(dialog->m_hWnd);
}

TEST_F(BoardColoursTest, ApplyStoresAndAnnouncesTheBoardDesignsAtOnce) {
    AppEventBus bus;
    HeardDesignChanges heard;
    auto dialog = Open();
    SendMessage(dialog->GetDlgItem(Colours::kCoordinates), BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(dialog->GetDlgItem(Colours::kAnimation), TBM_SETPOS, 1, 7);
    SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(Colours::kApply, BN_CLICKED), 0);
    // Fatal on failure, because the next lines read the first entry.
    ASSERT_EQ(heard.heard.size(), 1u);
    EXPECT_EQ(heard.heard[0].first, Colours::kBoardBits);
    EXPECT_EQ(heard.heard[0].second, &board);
    EXPECT_TRUE(board.coordinates);
    EXPECT_EQ(board.animation, 7);
    Screenshot(dialog->m_hWnd, "boardcolors");
    DestroyWindow(dialog->m_hWnd);
}

// Each run gets its driver armed beforehand, since RunBoardColorsDialog returns only when the
// dialog has ended. The announcements add up over the runs: none after the plain cancel, one from
// Apply, and a second from OK.
TEST_F(BoardColoursTest, RunAnnouncesAfterOkOnlyAndCancelKeepsWhatApplyStored) {
    AppEventBus bus;
    HeardDesignChanges heard;
    ModalDialogDriver driver;
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    EXPECT_FALSE(RunBoardColorsDialog(board, {}));
    EXPECT_TRUE(heard.heard.empty());
    driver.Arm([](HWND dialog) {
        SendMessage(GetDlgItem(dialog, Colours::kAnimation), TBM_SETPOS, 1, 2);
        ModalDialogDriver::Click(dialog, Colours::kApply);
        // Moved after Apply and then cancelled, so 9 must be lost while the applied 2 stays on the
        // board.
        SendMessage(GetDlgItem(dialog, Colours::kAnimation), TBM_SETPOS, 1, 9);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(RunBoardColorsDialog(board, {}));
    EXPECT_EQ(board.animation, 2);
    EXPECT_EQ(heard.heard.size(), 1u);
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDOK); });
    EXPECT_TRUE(RunBoardColorsDialog(board, {}));
    EXPECT_EQ(heard.heard.size(), 2u);
}

// The paths are handled as text; no such files are made. A gif or tiff ending becomes bmp, while
// png, bmp and JPG stay, the last with its capitals, so the comparison ignores case but keeps the
// spelling.
TEST(UserBoardPictures, StoredPathsKeepReadableExtensionsOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/p/light.gif", "/p/light.bmp"},
        {"/p/light.png", "/p/light.png"},
        {"/p/light.JPG", "/p/light.JPG"},
        {"/p/light.bmp", "/p/light.bmp"},
        {"/p/light.tiff", "/p/light.bmp"}};
    for (const auto& [chosen, stored] : cases)
        EXPECT_EQ(
            CUserBoardBMPDia::StoredPath(DirEntry(SString(chosen.c_str()))).GetFull().GetStr(),
            stored)
            << chosen;
}

TEST_F(BoardColoursTest, UserPicturesRowsTakeChosenFilesAndKeepThemAfterCancel) {
    board.darkSquareBitmap = DirEntry(SString("/pictures/dark.bmp"));
    std::vector<SString> titles;
    DirEntry answer(SString("/pictures/light.gif"));
    bool choose = true;
    // Captures by reference, so changing choose later alters the answer of the open dialog. The
    // path is written only when a file is chosen.
    CUserBoardBMPDia dialog(board, nullptr, [&](HWND, DirEntry& path, const SString& title) {
        titles.push_back(title);
        if (choose)
            path = answer;
        return choose;
    });
    ASSERT_TRUE(dialog.Create(CUserBoardBMPDia::kTemplate, nullptr));
    EXPECT_EQ(dialog.GetDlgItemText(1720), "/pictures/dark.bmp");
    EXPECT_EQ(dialog.GetDlgItemText(1615), GetMessageText(444).GetStr());
    // Button 1243 belongs to the light row, whose text is 1719; 1244 and 1720 are the dark row.
    // The chosen gif passes through the StoredPath rule and arrives as bmp on the board and in the
    // row.
    SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(1243, BN_CLICKED), 0);
    EXPECT_EQ(board.lightSquareBitmap.GetFull(), SString("/pictures/light.bmp"));
    EXPECT_EQ(dialog.GetDlgItemText(1719), "/pictures/light.bmp");
    ASSERT_EQ(titles.size(), 1u);
    // The file dialog gets the same message text as the label 1615.
    EXPECT_EQ(titles[0], GetMessageText(444));
    // A cancelled file dialog leaves the row as it was.
    choose = false;
    SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(1244, BN_CLICKED), 0);
    EXPECT_EQ(board.darkSquareBitmap.GetFull(), SString("/pictures/dark.bmp"));
    EXPECT_EQ(dialog.GetDlgItemText(1720), "/pictures/dark.bmp");
    Screenshot(dialog.m_hWnd, "userboardbitmaps");
    // Cancel of the dialog keeps what was chosen.
    dialog.OnCancel();
    EXPECT_EQ(board.lightSquareBitmap.GetFull(), SString("/pictures/light.bmp"));
    // The window is destroyed here only if it still exists after OnCancel.
    if (IsWindow(dialog.m_hWnd))
        DestroyWindow(dialog.m_hWnd);
}

} // namespace
