// The annotation input over a move's annotation block: the language tabs and their labels,
// the tab it opens on, the mate sign's two forms, removing a language, Alt+O and Escape, and
// its place on a smaller screen.
#include "app/dialogs/entry/annoinputdialog.h"

#include "app/chess/moveannoblock.h"
#include "app/core/window/asynccaller.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/window/screen.h"

#include <functional>
#include <string>

namespace {

using namespace plat;

// The first shown window of the class inside the window, searched depth first.
HWND FindChildOfClass(HWND window, const std::string& className) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetClassName(child) == className && IsWindowVisible(child))
            return child;
        if (HWND inner = FindChildOfClass(child, className))
            return inner;
    }
    return nullptr;
}

std::string TabLabel(HWND dialog, int tab) {
    char text[64] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessage(GetDlgItem(dialog, CAnnoInputDia::kTabs), TCM_GETITEM, static_cast<WPARAM>(tab),
                reinterpret_cast<LPARAM>(&item));
    return text;
}

class AnnoInputTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        chess.LangChoice = {0, 0, 0};
        chess.InpAnnoLang = 0;
        chess.AnnoInputPos = Point(0, 0);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
    }
    void TearDown() override {
        BindChessSettings(nullptr);
        BindFrameSettings(nullptr);
        SetKeyDown(static_cast<int>(VK_MENU), false);
        EntryDialogTest::TearDown();
    }
    // Runs the dialog over the block (kind 2); the script gets the dialog and its window.
    bool Run(MoveAnnoBlock& block, const std::function<void(CAnnoInputDia&, HWND)>& script,
             int kind = 2) {
        CAnnoInputDia dialog(nullptr, SString("Text after the move"));
        dialog.LoadTexts(block, kind, 1);
        driver.Arm([&](HWND window) { script(dialog, window); });
        if (dialog.DoModal() != IDOK)
            return false;
        dialog.StoreTexts(block, kind, 1);
        return true;
    }
    ChessParams chess;
    FrameParams frame;
    AsyncCaller caller;
};

TEST_F(AnnoInputTest, OpensOnTheTabWithTextMarkedWithAStar) {
    MoveAnnoBlock block;
    block.SetText(SString("Eine starke Idee"), 0, 1);
    Run(block, [&](CAnnoInputDia& dialog, HWND window) {
        EXPECT_EQ(TabLabel(window, 2), "Deu *");
        EXPECT_EQ(TabLabel(window, 1), "Eng");
        EXPECT_EQ(TabLabel(window, 0), "ALL");
        EXPECT_EQ(dialog.GetSelectedTab(), 2);
        Screenshot(window, "annoinputdialog");
        ModalDialogDriver::Click(window, IDCANCEL);
    });
}

TEST_F(AnnoInputTest, WithoutTextsTheLastLanguageAndTheNinthTabFollowsTheChoice) {
    struct Case {
        int lastLanguage;
        int choice;
        int tab;
        const char* ninth;
    };
    // Choices 8 to 17 name the ninth tab's language; 7 and 18 leave it Polish.
    for (const Case& test : {Case{7, 9, 0, "Swe"}, Case{3, 3, 4, "Pol"}, Case{17, 17, 8, "Rus"},
                             Case{7, 8, 0, "Slo"}, Case{7, 7, 0, "Pol"}, Case{7, 18, 0, "Pol"}}) {
        chess.InpAnnoLang = test.lastLanguage;
        chess.LangChoice = {test.choice, 0, 0};
        MoveAnnoBlock block;
        Run(block, [&](CAnnoInputDia& dialog, HWND window) {
            EXPECT_EQ(dialog.GetSelectedTab(), test.tab) << test.lastLanguage;
            EXPECT_EQ(TabLabel(window, 8), test.ninth);
            EXPECT_EQ(dialog.GetPageEdit(8).conversionEnabled,
                      std::string(test.ninth) != "Pol" && std::string(test.ninth) != "Rus")
                << "Polish and Russian pages never switch to the symbol font";
            ModalDialogDriver::Click(window, IDCANCEL);
        });
    }
}

TEST_F(AnnoInputTest, MateSignShowsAsBracesAndAClearedLanguageGoes) {
    MoveAnnoBlock block;
    block.SetText(SString("Mate \x9E"), 0, 0);
    block.SetText(SString("Matt \x04"), 0, 1);
    block.SetText(SString("Mat"), 0, 2);
    EXPECT_TRUE(Run(block, [&](CAnnoInputDia& dialog, HWND window) {
        const HWND english = dialog.GetPageEdit(1).GetEdit()->m_hWnd;
        EXPECT_EQ(GetWindowText(english), "Mate {#}");
        EXPECT_EQ(GetWindowText(dialog.GetPageEdit(2).GetEdit()->m_hWnd), "Matt {#}");
        SetWindowText(dialog.GetPageEdit(3).GetEdit()->m_hWnd, "");
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(std::string(block.GetText(0).GetStr()), "Mate \x9E");
    EXPECT_EQ(std::string(block.GetText(1).GetStr()), "Matt \x9E");
    EXPECT_FALSE(block.HasTextFor(2)) << "the cleared French text is gone";
}

TEST_F(AnnoInputTest, AltOEndsWithOkAndEscapeWithoutStoring) {
    MoveAnnoBlock block;
    EXPECT_TRUE(Run(block, [&](CAnnoInputDia& dialog, HWND) {
        const HWND edit = dialog.GetPageEdit(1).GetEdit()->m_hWnd;
        SetWindowText(edit, "Good");
        SetKeyDown(static_cast<int>(VK_MENU), true);
        SendMessage(edit, WM_SYSKEYDOWN, 'O', 0);
        SetKeyDown(static_cast<int>(VK_MENU), false);
    }));
    EXPECT_EQ(std::string(block.GetText(0).GetStr()), "Good");
    EXPECT_FALSE(Run(block, [&](CAnnoInputDia& dialog, HWND) {
        const HWND edit = dialog.GetPageEdit(1).GetEdit()->m_hWnd;
        SetWindowText(edit, "Bad");
        SendMessage(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    }));
    EXPECT_EQ(std::string(block.GetText(0).GetStr()), "Good");
}

TEST_F(AnnoInputTest, APlaceBeyondASmallerScreenComesBackToItsMiddle) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    chess.AnnoInputPos = Point(width + 500, 40);
    chess.AnnoInputSize = Size(10, 10);
    MoveAnnoBlock block;
    Run(block, [&](CAnnoInputDia&, HWND window) {
        RECT place;
        GetWindowRect(window, &place);
        EXPECT_EQ(place.left, width / 2);
        EXPECT_EQ(place.top, 40);
        RECT ok;
        GetWindowRect(GetDlgItem(window, IDOK), &ok);
        EXPECT_GE(place.right - place.left, 4 * (ok.right - ok.left)) << "at least 4 buttons wide";
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_EQ(chess.AnnoInputPos.X(), width / 2) << "the place is stored when it closes";
}

// A stored place is taken as it is when either coordinate is off 0, the left or the top edge
// of the screen alike; only (0, 0) means none stored, and the dialog then opens where the
// frame puts its pop-ups.
TEST_F(AnnoInputTest, AStoredPlaceOnAScreenEdgeIsKept) {
    for (const Point stored : {Point(0, 120), Point(120, 0)}) {
        chess.AnnoInputPos = stored;
        chess.AnnoInputSize = Size(10, 10);
        MoveAnnoBlock block;
        Run(block, [&](CAnnoInputDia&, HWND window) {
            RECT place;
            GetWindowRect(window, &place);
            EXPECT_EQ(place.left, stored.X());
            EXPECT_EQ(place.top, stored.Y());
            ModalDialogDriver::Click(window, IDCANCEL);
        });
    }
}

// A place below a smaller screen comes back to its middle, as one beside it does.
TEST_F(AnnoInputTest, APlaceBelowASmallerScreenComesBackToItsMiddle) {
    const int height = GetSystemMetrics(SM_CYSCREEN);
    chess.AnnoInputPos = Point(60, height + 500);
    chess.AnnoInputSize = Size(10, 10);
    MoveAnnoBlock block;
    Run(block, [&](CAnnoInputDia&, HWND window) {
        RECT place;
        GetWindowRect(window, &place);
        EXPECT_EQ(place.left, 60);
        EXPECT_EQ(place.top, height / 2);
        ModalDialogDriver::Click(window, IDCANCEL);
    });
}

// The dialog as the kernel's annotation tools run it: the title it is given, OK writing the
// typed text into the block, Cancel leaving the block as it was.
TEST_F(AnnoInputTest, TheToolsDialogShowsItsTitleAndStoresOnlyOnOk) {
    MoveAnnoBlock block;
    const auto type = [&](const char* text, int button) {
        driver.Arm([&, text, button](HWND window) {
            EXPECT_EQ(GetWindowText(window), "Text before the move");
            SetWindowText(FindChildOfClass(window, WC_EDIT), text);
            ModalDialogDriver::Click(window, button);
        });
        return EditAnnotationTexts(SString("Text before the move"), block, 2, 0);
    };
    EXPECT_FALSE(type("Not kept", IDCANCEL));
    EXPECT_FALSE(block.HasText());
    EXPECT_TRUE(type("Best by test", IDOK));
    EXPECT_EQ(std::string(block.GetText(0).GetStr()), "Best by test");
}

} // namespace
