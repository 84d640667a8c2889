// The game header sheet driven as a user would: one sheet at a time, Cancel touching nothing,
// dates with their boxes and clamping, typing that ticks a box, the result buttons and the
// evaluation list, the second page stored unchanged when never shown, and both pages'
// pictures.
#include "app/dialogs/header/gameheadersheet.h"

#include "app/core/data/packeddate.h"
#include "app/core/window/asynccaller.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/propertysheet.h"

#include <functional>
#include <string>

namespace {

using namespace plat;

// The window with the id anywhere inside the window.
HWND Find(HWND window, int id) {
    // Depth first: each child is tested before its own descendants, and the first match ends the
    // search. A dialog-class window is never returned itself, so a page whose id equals a
    // control's id cannot be taken for that control, but its children are still searched.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id && GetClassName(child) != WC_DIALOG)
            return child;
        if (HWND inner = Find(child, id))
            return inner;
    }
    return nullptr;
}

class HeaderSheetTest : public EntryDialogTest {
protected:
    bool Run(GameHeader& header, bool copy, const std::function<void(HWND)>& script,
             int variant = 0) {
        // The script is armed before the sheet opens because RunGameHeaderSheet returns only once
        // the sheet has closed; each script therefore has to end by clicking OK or Cancel. The
        // result is true after OK and false after Cancel.
        driver.Arm([&](HWND sheet) { script(sheet); });
        return RunGameHeaderSheet(header, variant, nullptr, copy, SString("Game data"));
    }
    static bool IsChecked(HWND sheet, int id) {
        return SendMessage(Find(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Sets a field's text as typing does: the field reports the change.
    static void Set(HWND sheet, int id, const std::string& text) {
        SendMessage(Find(sheet, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // BM_CLICK acts as a mouse click, so the parent gets BN_CLICKED and its handlers run; setting
    // the check state directly would skip them.
    static void Tick(HWND sheet, int id) { SendMessage(Find(sheet, id), BM_CLICK, 0, 0); }
    // Sets players, annotator and result 1, but no date and no Elo. The tests depend on those
    // gaps, since the matching boxes must open clear, and on result 1 opening with kDraw ticked.
    static GameHeader StoredGame() {
        GameHeader header;
        header.record.kindWord = HeaderRecord::KindGame;
        header.gameNumber = 5;
        header.whitePlayer = RZPlayer(SString("Carlsen"), SString("Magnus"));
        header.annotator.SetName(SString("Notes"));
        header.SetResult(1);
        return header;
    }
    AsyncCaller caller;
};

TEST_F(HeaderSheetTest, OneSheetAtATimeAndCancelTouchesNothing) {
    GameHeader header = StoredGame();
    EXPECT_FALSE(Run(header, true, [&](HWND sheet) {
        GameHeader other;
        // Runs while the first sheet is still open, so the call must return false at once instead
        // of opening a second one.
        EXPECT_FALSE(RunGameHeaderSheet(other, 0, nullptr, true, SString("Second")));
        Set(sheet, CSaveDialog::kWhiteLast, "Someone");
        Tick(sheet, CSaveDialog::kReset);
        ModalDialogDriver::Click(sheet, IDCANCEL);
    }));
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()), "Carlsen");
    EXPECT_EQ(header.GetResult(), 1);
    EXPECT_FALSE(IsGameHeaderSheetOpen());
}

TEST_F(HeaderSheetTest, DatesOpenWithTheirBoxesAndStoreClamped) {
    const PackedDate today;
    GameHeader fresh;
    fresh.record.kindWord = HeaderRecord::KindGame;
    EXPECT_TRUE(Run(fresh, false, [&](HWND sheet) {
        for (int id : {CSaveDialog::kYearKnown, CSaveDialog::kMonthKnown, CSaveDialog::kDayKnown})
            EXPECT_TRUE(IsChecked(sheet, id)) << id;
        // A packed date is year * 512 + month * 32 + day. Month and day together reach at most 12
        // * 32 + 31 = 415, so dividing by 512 leaves the year alone.
        EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog::kYear)),
                  std::to_string(today.GetWord() / 512));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, ID_APPLY_NOW)));
        // The labels are children of the page dialog, not of the sheet, so the page is reached
        // through one of its controls.
        const HWND page = GetParent(Find(sheet, CSaveDialog::kYear));
        for (int id :
             {1119, 1120, 1124, CSaveDialog::kYearKnown, CSaveDialog::kMonthKnown,
              CSaveDialog::kEcoKnown, CSaveDialog::kWhiteEloKnown, CSaveDialog::kBlackEloKnown,
              CSaveDialog::kSubroundKnown, CSaveDialog::kDraw, CSaveDialog::kDetails})
            EXPECT_TRUE(TextFits(page, id)) << GetWindowText(Find(sheet, id));
        EXPECT_EQ(GetWindowText(Find(sheet, 1124)), "Tournament");
        Screenshot(sheet, "headersheet_players");
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(static_cast<std::uint32_t>(fresh.GetDate()), today.GetWord());

    // Run with copy true, a header without a date keeps its boxes clear, where the fresh game
    // above, run with copy false, was given today's date.
    GameHeader stored = StoredGame();
    EXPECT_TRUE(Run(stored, true, [&](HWND sheet) {
        for (int id : {CSaveDialog::kYearKnown, CSaveDialog::kMonthKnown, CSaveDialog::kDayKnown})
            EXPECT_FALSE(IsChecked(sheet, id)) << id;
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(stored.GetDate(), 0) << "boxes left clear store no date";

    struct Case {
        const char* year;
        const char* month;
        const char* day;
        int stored;
    };
    // Year 5000 is cut to 4000 and stored as 4000 * 512 = 2048000, with month and day 0. Day 45 is
    // cut to 31, so the second case stores 1018880 + 96 + 31 = 1019007.
    for (const Case& test :
         {Case{"5000", "", "", 4000 * 512}, Case{"1990", "3", "45", 1990 * 512 + 3 * 32 + 31},
          Case{"2001", "", "", 2001 * 512}}) {
        GameHeader header = StoredGame();
        EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
            Set(sheet, CSaveDialog::kYear, test.year);
            // Calling Set would report a change even for a blank text, so a part the case leaves
            // out is not touched and its box stays clear.
            if (*test.month)
                Set(sheet, CSaveDialog::kMonth, test.month);
            if (*test.day)
                Set(sheet, CSaveDialog::kDay, test.day);
            ModalDialogDriver::Click(sheet, IDOK);
        }));
        EXPECT_EQ(header.GetDate(), test.stored)
            << test.year << "/" << test.month << "/" << test.day;
    }
}

TEST_F(HeaderSheetTest, TypingTicksAndTheEvaluationExcludesTheResult) {
    GameHeader header = StoredGame();
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        EXPECT_FALSE(IsChecked(sheet, CSaveDialog::kWhiteEloKnown));
        Set(sheet, CSaveDialog::kWhiteElo, "2850");
        EXPECT_TRUE(IsChecked(sheet, CSaveDialog::kWhiteEloKnown));
        EXPECT_TRUE(IsChecked(sheet, CSaveDialog::kDraw));
        const HWND list = Find(sheet, CSaveDialog::kEvaluation);
        // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a
        // user's choice would cause is sent by hand to the page that owns the list.
        SendMessage(list, CB_SETCURSEL, 1, 0);
        SendMessage(GetParent(list), WM_COMMAND,
                    MAKEWPARAM(CSaveDialog::kEvaluation, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
        EXPECT_FALSE(IsChecked(sheet, CSaveDialog::kDraw));
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    std::uint8_t result = 0;
    std::uint8_t glyph = 0;
    std::uint8_t extra = 0;
    header.GetResultInfo(result, glyph, extra);
    // Picking entry 1 replaced the stored result 1 with result 3, and the evaluation itself
    // travels in the glyph.
    EXPECT_EQ(result, 3);
    EXPECT_EQ(glyph, 18);
    EXPECT_EQ(header.GetWhiteElo(), 2850);
    EXPECT_EQ(std::string(header.annotator.Name.GetStr()), "Notes")
        << "the second page, never shown, stores what it loaded";

    // Continues with the header just stored, so the sheet starts from an evaluation. Clicking a
    // result must put the list back to entry 0, the exclusion working in the other direction.
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        Tick(sheet, CSaveDialog::kWhiteWins);
        EXPECT_EQ(SendMessage(Find(sheet, CSaveDialog::kEvaluation), CB_GETCURSEL, 0, 0), 0);
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(header.GetResult(), 2);
}

TEST_F(HeaderSheetTest, SecondPageEditsAnnotatorTeamsAndSource) {
    GameHeader header = StoredGame();
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        // TCM_SETCURFOCUS switches the tab and sends the selection notifications that make the
        // sheet change pages; TCM_SETCURSEL would send none.
        SendMessage(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL), TCM_SETCURFOCUS, 1, 0);
        EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog2::kAnnotator)), "Notes");
        Set(sheet, CSaveDialog2::kWhiteTeam, "Norway");
        const HWND page = GetParent(Find(sheet, CSaveDialog2::kAnnotator));
        for (int id : {1126, 1128, 1143, 1000})
            EXPECT_TRUE(TextFits(page, id)) << GetWindowText(Find(sheet, id));
        Screenshot(sheet, "headersheet_annotator");
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    // One OK stores both pages: the team typed on the second, and the player loaded by the first
    // and left alone.
    EXPECT_EQ(std::string(header.whiteTeam.Name.GetStr()), "Norway");
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()), "Carlsen");
}

} // namespace
