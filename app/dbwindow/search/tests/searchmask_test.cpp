// The search mask dialog driven as a user drives it: written back only on OK, the group boxes
// following the pages, Reset all, and the game data and annotation pages' cases.
#include "app/dbwindow/search/csearchmask.h"

#include "app/chess/ecocode.h"
#include "app/dbwindow/search/cannomaskdialog.h"
#include "app/dbwindow/search/cgamedatadialog.h"
#include "app/dbwindow/search/csearchmedalsdialog.h"
#include "app/dbwindow/search/ctimecontroldialog.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "common/testing/hangwatch.h"
#include "framework/window/zwinit.h"
#include "platform/controls/tabcontrol.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using namespace plat;

// The base of the page fixtures below. A test fills a mask, hands Run a script that works the
// controls, and checks the mask once Run returns. Checks on controls belong in the script, because
// the dialog is local to Run; checks on the mask belong after it, because edits reach the mask
// when OK closes the dialog.
class SearchMaskTest : public EntryDialogTest {
protected:
    // Runs the dialog on the mask; the script gets the dialog and its window. True on OK.
    bool Run(GameSearchMask& mask, const std::function<void(CSearchMask&, HWND)>& script,
             bool medals = false) {
        // Without a medals argument the dialog is built as for a database that stores none, which
        // leaves out the medals page and disables the extended annotation kinds.
        CSearchMask dialog(nullptr, mask, SString("Search"), medals);
        // The script must be armed before DoModal, which does not return until the dialog ends. A
        // script therefore has to close the dialog itself, by OK, Cancel or a command sent to a
        // page. The lambda may capture by reference because the dialog and the script both outlive
        // the DoModal call.
        driver.Arm([&](HWND window) { script(dialog, window); });
        return dialog.DoModal() == IDOK;
    }
    // Types the text into the edit as a user would: the edit reports the change.
    static void TypeInto(HWND page, int id, const std::string& text) {
        // WM_SETTEXT replaces the whole text instead of adding to it, so an empty string clears
        // the field. SendMessage returns after the edit's parent has handled the change, so the
        // boxes that follow the text can be checked on the next line.
        SendMessage(GetDlgItem(page, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // A page is a window of its own inside the dialog. Ids of a page's controls are looked up on
    // this handle, while the group boxes, the tabs, OK and Cancel are looked up on the dialog's
    // window.
    static HWND GameDataPage(CSearchMask& dialog) { return dialog.GetGameDataPage().m_hWnd; }
    static HWND AnnotationsPage(CSearchMask& dialog) { return dialog.GetAnnotationsPage().m_hWnd; }
};

// The name is typed in lower case and comes back as "Petrosian", so the write-back also
// capitalises it. The script never clicks the group's box: typing alone has to tick it.
TEST_F(SearchMaskTest, APlayerTypedOnTheGameDataPageIsWrittenBackOnOk) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        TypeInto(GameDataPage(dialog), CGameDataDialog::kWhiteLast, "petrosian");
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData));
        Screenshot(window, "search-mask-game-data");
        ModalDialogDriver::Click(window, IDOK);
    }));
    // The name is an optional that stays without a value when no player was given. ASSERT stops
    // the test here, before the next line would dereference an empty one.
    ASSERT_TRUE(mask.players.whiteLast.has_value());
    EXPECT_STREQ(mask.players.whiteLast->GetStr(), "Petrosian");
    EXPECT_EQ(mask.gameDataOn, 1);
    EXPECT_TRUE(mask.IsHeaderSearchOn());
}

// The edits cover a field that already held a value, a box and a text on a second page, so a page
// that wrote straight into the caller's mask would show up in one of the checks.
TEST_F(SearchMaskTest, CancelAfterEditsLeavesTheCallersMaskAsItWas) {
    GameSearchMask mask;
    mask.tournament = SString("Moscow");
    mask.gameDataOn = 1;
    // The copy has to be taken before Run, since Run gets the mask itself by reference.
    const GameSearchMask before(mask);
    EXPECT_FALSE(Run(mask, [](CSearchMask& dialog, HWND window) {
        TypeInto(GameDataPage(dialog), CGameDataDialog::kTournament, "Zurich");
        ClickCheck(GameDataPage(dialog), CGameDataDialog::kMate);
        TypeInto(AnnotationsPage(dialog), CAnnoMaskDialog::kText1, "novelty");
        ModalDialogDriver::Click(window, IDCANCEL);
    }));
    EXPECT_STREQ(mask.tournament.GetStr(), before.tournament.GetStr());
    EXPECT_EQ(mask.mateOn, before.mateOn);
    EXPECT_EQ(mask.gameDataOn, before.gameDataOn);
    EXPECT_EQ(mask.annotations.text1.Len(), 0u);
    EXPECT_EQ(mask.annotationsOn, before.annotationsOn);
}

// Two groups and the include lines option are set beforehand, and their boxes are checked as
// ticked first. Otherwise the unticked boxes after Reset all would prove nothing.
TEST_F(SearchMaskTest, ResetAllClearsEveryGroupBoxAndIncludeLines) {
    GameSearchMask mask;
    mask.tournament = SString("Moscow");
    mask.gameDataOn = 1;
    mask.includeLines = 1;
    mask.annotations.text1 = SString("idea");
    mask.annotations.anyText = 1;
    mask.annotationsOn = 1;
    EXPECT_TRUE(Run(mask, [](CSearchMask&, HWND window) {
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData));
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckAnnotations));
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckIncludeLines));
        ModalDialogDriver::Click(window, CSearchMask::kResetAll);
        // After the click each box listed in kChecks must be off, including those of groups this
        // mask never used. The box id is printed on failure, as the loop hides which one it was.
        for (const int check : CSearchMask::kChecks)
            EXPECT_FALSE(Checked(window, check)) << check;
        // Reset all changes what the dialog shows; the caller's mask is cleared by this OK.
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.tournament.Len(), 0u);
    EXPECT_EQ(mask.annotations.text1.Len(), 0u);
    EXPECT_FALSE(mask.HasCriteria());
    EXPECT_EQ(mask.includeLines, 0);
}

// OK rebuilds the mask from what the pages hold. A free text or a material criterion that came in
// with the mask has no page to carry it, so both are gone afterwards although the user changed
// nothing.
TEST_F(SearchMaskTest, OkDropsCriteriaNoPageShows) {
    GameSearchMask mask;
    mask.freeText = SString("Olympiad");
    mask.materialOn = 1;
    EXPECT_TRUE(
        Run(mask, [](CSearchMask&, HWND window) { ModalDialogDriver::Click(window, IDOK); }));
    EXPECT_EQ(mask.freeText.Len(), 0u);
    EXPECT_EQ(mask.materialOn, 0);
}

// With game data off and annotations on, the dialog must choose the page of the group in use
// instead of the first one. The run passes true for medals because training is one of the kinds
// that can be ticked only then.
TEST_F(SearchMaskTest, AMaskWithOnlyAnnotationsOpensOnTheAnnotationsPage) {
    GameSearchMask mask;
    mask.annotations.training = 1;
    mask.annotationsOn = 1;
    EXPECT_TRUE(Run(
        mask,
        [](CSearchMask& dialog, HWND window) {
            EXPECT_TRUE(IsWindowVisible(AnnotationsPage(dialog)));
            EXPECT_FALSE(IsWindowVisible(GameDataPage(dialog)));
            // The database stores medals: their group has its box.
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckMedals)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckMaterial)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckManoeuvre)));
            Screenshot(window, "search-mask-annotations");
            ModalDialogDriver::Click(window, IDOK);
        },
        true));
    // Opening and confirming without an edit must carry the criterion through unchanged.
    EXPECT_EQ(mask.annotations.training, 1);
    EXPECT_EQ(mask.annotationsOn, 1);
}

// Only the tabs' own notice of a changed selection shows the selected page: another notice of
// the tabs, or the same notice from another control, leaves the page shown.
TEST_F(SearchMaskTest, OnlyTheTabsSelectionChangeShowsTheSelectedPage) {
    GameSearchMask mask;
    EXPECT_FALSE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND tabs = GetDlgItem(window, CSearchMask::kTabs);
        // TCM_SETCURSEL moves the selection without sending TCN_SELCHANGE, so the dialog knows
        // nothing of it yet. That lets the script send each notice by itself and see which one
        // brings up the page of tab 1.
        SendMessage(tabs, TCM_SETCURSEL, 1, 0);
        const auto notify = [window, tabs](UINT_PTR from, UINT code) {
            // The header names the tabs' window in each case; what varies is the id and the code.
            // The foreign control differs by its id alone, so the dialog has to look at the id as
            // well as the code.
            NMHDR header{tabs, from, code};
            SendMessage(window, WM_NOTIFY, from, reinterpret_cast<LPARAM>(&header));
        };
        const HWND positions = dialog.GetPositionPage().m_hWnd;
        notify(CSearchMask::kTabs, TCN_SELCHANGING);
        EXPECT_FALSE(IsWindowVisible(positions)) << "another notice";
        notify(CSearchMask::kTabs + 1, TCN_SELCHANGE);
        EXPECT_FALSE(IsWindowVisible(positions)) << "another control";
        // Right id and right code together: the dialog now reads the selection set above, shows
        // the position page and hides the game data page that was open.
        notify(CSearchMask::kTabs, TCN_SELCHANGE);
        EXPECT_TRUE(IsWindowVisible(positions));
        EXPECT_FALSE(IsWindowVisible(GameDataPage(dialog)));
        ModalDialogDriver::Click(window, IDCANCEL);
    }));
}

} // namespace

namespace {

using namespace plat;

// ---- The game data page ----

class GameDataPageTest : public SearchMaskTest {};

// The range runs from C50 down to B20. The stored code is that of the From edit, C50, in both
// ends, even though B20 is the smaller of the two; the To code is dropped. The result is a search
// for exactly one code, not an empty or a swapped range.
TEST_F(GameDataPageTest, AReversedEcoRangeIsStoredAsTheLowerCodeTwice) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        TypeInto(GameDataPage(dialog), CGameDataDialog::kEcoFrom, "C50");
        TypeInto(GameDataPage(dialog), CGameDataDialog::kEcoTo, "B20");
        // Typing in either ECO edit ticks the range's own box, so the criterion counts without a
        // further click.
        EXPECT_TRUE(Checked(GameDataPage(dialog), CGameDataDialog::kEcoOn));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.ecoOn, 1);
    EXPECT_EQ(mask.ecoMin, EcoCodeFromText("C50", false));
    EXPECT_EQ(mask.ecoMax, mask.ecoMin);
}

// The steps share one page, and each relies on the state the one before left: the group must be
// off again before the next criterion is tried, or its box would stay ticked for the earlier
// reason.
TEST_F(GameDataPageTest, ATypedRatingSelectsBothAndClearingEveryFieldSwitchesTheGroupOff) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = GameDataPage(dialog);
        TypeInto(page, CGameDataDialog::kRatingFrom, "2600");
        EXPECT_TRUE(Checked(page, CGameDataDialog::kRatingBoth));
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData));
        // The rating choice None takes the criterion away, even though 2600 was typed before. That
        // is why eloOn is 0 after OK.
        ClickCheck(page, CGameDataDialog::kRatingNone);
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckGameData));
        TypeInto(page, CGameDataDialog::kTournament, "Candidates");
        ClickCheck(page, CGameDataDialog::kMate);
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData));
        // Two criteria are on here, so the group goes off after the second is removed. ClickCheck
        // toggles: the second click on mate unticks it.
        TypeInto(page, CGameDataDialog::kTournament, "");
        ClickCheck(page, CGameDataDialog::kMate);
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckGameData));
        // Ignore colours alone is no criterion.
        ClickCheck(page, CGameDataDialog::kIgnoreColours);
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckGameData));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.gameDataOn, 0);
    EXPECT_EQ(mask.eloOn, 0);
}

// Each name field alone, White's and Black's, the first name and the last, switches the game
// data group on, and clearing it switches the group off again.
TEST_F(GameDataPageTest, EachNameFieldAloneSwitchesTheGroupOn) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = GameDataPage(dialog);
        for (const int field : {CGameDataDialog::kWhiteLast, CGameDataDialog::kWhiteFirst,
                                CGameDataDialog::kBlackLast, CGameDataDialog::kBlackFirst,
                                CGameDataDialog::kTournament, CGameDataDialog::kAnnotator}) {
            TypeInto(page, field, "Tal");
            EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData)) << field;
            // The field must be emptied before the next one is tried. A "Tal" left in it would
            // keep the group ticked and hide a field that fails to switch it on.
            TypeInto(page, field, "");
            EXPECT_FALSE(Checked(window, CSearchMask::kCheckGameData)) << field;
        }
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.gameDataOn, 0);
}

// Each criterion box alone, from the years to the check, switches the game data group on, and
// unchecked again switches it off.
TEST_F(GameDataPageTest, EachCriterionBoxAloneSwitchesTheGroupOn) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = GameDataPage(dialog);
        for (const int box :
             {CGameDataDialog::kYearOn, CGameDataDialog::kEcoOn, CGameDataDialog::kMovesOn,
              CGameDataDialog::kWhiteWins, CGameDataDialog::kBlackWins, CGameDataDialog::kDraw,
              CGameDataDialog::kText, CGameDataDialog::kMate, CGameDataDialog::kStalemate,
              CGameDataDialog::kCheck}) {
            // A tick is enough by itself: the year, ECO and moves boxes count with the ranges the
            // page already shows, without a number typed. The second click removes the tick, so
            // the next box starts from a group that is off.
            ClickCheck(page, box);
            EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData)) << box;
            ClickCheck(page, box);
            EXPECT_FALSE(Checked(window, CSearchMask::kCheckGameData)) << box;
        }
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.gameDataOn, 0);
}

// Return on the page (its default button's command) confirms the whole mask with the typed
// player, and Escape cancels it.
TEST_F(GameDataPageTest, ReturnOnThePageConfirmsTheMaskAndEscapeCancelsIt) {
    // The mask is declared inside the loop, so the Escape pass starts from an empty one and cannot
    // pass or fail on the name stored by the Return pass.
    for (const int command : {IDOK, IDCANCEL}) {
        GameSearchMask mask;
        const bool confirmed = Run(mask, [command](CSearchMask& dialog, HWND window) {
            const HWND page = GameDataPage(dialog);
            TypeInto(page, CGameDataDialog::kWhiteLast, "tal");
            // The command goes to the page and not to the dialog, since the page is what receives
            // Return while one of its edits has the focus. The page has to hand the command on for
            // the whole dialog to end.
            SendMessage(page, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
            // The command is handled before SendMessage returns, so the dialog should no longer be
            // modal. If it still is, the test records a failure and closes it, because DoModal
            // would otherwise keep waiting.
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the mask stays open after " << command;
                ModalDialogDriver::Click(window, IDCANCEL);
            }
        });
        EXPECT_EQ(confirmed, command == IDOK);
        EXPECT_EQ(mask.players.whiteLast.has_value(), command == IDOK) << command;
    }
}

// The mask starts with a name, years, an average rating and a draw, so Reset has something to undo
// in each kind of field. The first two checks in the script show that these values did reach the
// page.
TEST_F(GameDataPageTest, ResetShowsTheEmptyMasksDefaults) {
    GameSearchMask mask;
    mask.players.Set(SString("Tal"), SString("Mikhail"), SString(""), SString(""), true, false);
    mask.yearOn = 1;
    mask.yearMin = 1960;
    mask.yearMax = 1961;
    mask.eloOn = 1;
    mask.eloMode = GameSearchMask::kEloAverage;
    mask.resultFlags = GameSearchMask::kResultDraw;
    mask.gameDataOn = 1;
    const GameSearchMask empty;
    // The default year is taken from an empty mask instead of being written out, and both year
    // edits are compared with it, so the check follows the mask's own default.
    const std::string year = std::to_string(empty.yearMin);
    EXPECT_TRUE(Run(mask, [&](CSearchMask& dialog, HWND window) {
        const HWND page = GameDataPage(dialog);
        EXPECT_EQ(Text(page, CGameDataDialog::kWhiteLast), "Tal");
        EXPECT_TRUE(Checked(page, CGameDataDialog::kRatingAverage));
        // This is the Reset of the page, looked up on the page's window, unlike Reset all on the
        // dialog.
        ModalDialogDriver::Click(page, CGameDataDialog::kReset);
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckGameData));
        EXPECT_EQ(Text(page, CGameDataDialog::kWhiteLast), "");
        EXPECT_EQ(Text(page, CGameDataDialog::kWhiteFirst), "");
        EXPECT_EQ(Text(page, CGameDataDialog::kYearFrom), year);
        EXPECT_EQ(Text(page, CGameDataDialog::kYearTo), year);
        EXPECT_FALSE(Checked(page, CGameDataDialog::kYearOn));
        // The ranges are refilled with default limits, not blanked. They are no criteria as long
        // as their boxes are off, which is why the mask has no header criteria after OK although
        // the edits show numbers.
        EXPECT_EQ(Text(page, CGameDataDialog::kRatingFrom), "2500");
        EXPECT_EQ(Text(page, CGameDataDialog::kRatingTo), "2875");
        EXPECT_TRUE(Checked(page, CGameDataDialog::kRatingNone));
        EXPECT_EQ(Text(page, CGameDataDialog::kEcoFrom), "A00");
        EXPECT_EQ(Text(page, CGameDataDialog::kEcoTo), "E99/99");
        EXPECT_FALSE(Checked(page, CGameDataDialog::kEcoOn));
        EXPECT_EQ(Text(page, CGameDataDialog::kMovesFrom), "1");
        EXPECT_EQ(Text(page, CGameDataDialog::kMovesTo), "22");
        EXPECT_FALSE(Checked(page, CGameDataDialog::kMovesOn));
        EXPECT_FALSE(Checked(page, CGameDataDialog::kDraw));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_FALSE(mask.HasHeaderCriteria());
}

// A number typed into an edit and what the mask stores.
struct TypedNumber {
    const char* name;
    const char* typed;
    // Sixteen bits wide, so 65535 is the largest value a case can expect.
    std::uint16_t stored;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in
// messages. Without it the struct would be printed as raw bytes.
void PrintTo(const TypedNumber& number, std::ostream* out) {
    *out << number.name;
}

class TypedNumberTest : public ::testing::TestWithParam<TypedNumber> {};

TEST_P(TypedNumberTest, ReadsTheLeadingNumber) {
    // The reader is a free function, so these cases need no dialog and no driver.
    EXPECT_EQ(searchpage::ReadNumber(GetParam().typed), GetParam().stored);
}

// The point in "1.000" is skipped, giving 1000, while the x in "12x" ends the number at 12. Text
// with no leading digit gives 0, the same as an empty edit. A value too large for sixteen bits
// stops at 65535 instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Edits, TypedNumberTest,
    ::testing::Values(TypedNumber{"ThousandsPoint", "1.000", 1000},
                      TypedNumber{"TrailingLetters", "12x", 12}, TypedNumber{"Empty", "", 0},
                      TypedNumber{"Letters", "abc", 0}, TypedNumber{"Year", "1972", 1972},
                      TypedNumber{"ManyDigits", "99999999999999999999999999999999", 65535}),
    [](const ::testing::TestParamInfo<TypedNumber>& info) { return info.param.name; });

// ---- The annotations page ----

class AnnotationsPageTest : public SearchMaskTest {};

// A text typed into the symbols edit and the symbol triple the mask stores.
struct SymbolCase {
    const char* name;
    const char* typed;
    // Whether a symbol criterion is expected at all; the cases do not say which symbol is stored.
    bool found;
};

void PrintTo(const SymbolCase& symbol, std::ostream* out) {
    *out << symbol.name;
}

class SymbolsTextTest : public SearchMaskTest, public ::testing::WithParamInterface<SymbolCase> {};

// The text must be one known symbol and nothing else. "!!" counts as a single symbol, while "!! ?"
// holds two and "! good" has a word after it, so both give no criterion, and so does an empty
// edit. OK is still accepted in each case.
TEST_P(SymbolsTextTest, OnlyExactlyOneSymbolGivesASymbolCriterion) {
    GameSearchMask mask;
    const SymbolCase& symbol = GetParam();
    EXPECT_TRUE(Run(mask, [&](CSearchMask& dialog, HWND window) {
        TypeInto(AnnotationsPage(dialog), CAnnoMaskDialog::kSymbols, symbol.typed);
        ModalDialogDriver::Click(window, IDOK);
    }));
    const auto& triple = mask.annotations.symbols;
    // A symbol fills one or more of the three entries; three zeros mean none. The anySymbol flag
    // must agree with them, or the mask would claim a criterion it does not hold.
    EXPECT_EQ(triple[0] != 0 || triple[1] != 0 || triple[2] != 0, symbol.found);
    EXPECT_EQ(mask.annotations.anySymbol != 0, symbol.found);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SymbolsTextTest,
    ::testing::Values(SymbolCase{"GoodMove", "!", true}, SymbolCase{"Brilliant", "!!", true},
                      SymbolCase{"TwoSymbols", "!! ?", false},
                      SymbolCase{"SymbolAndWord", "! good", false},
                      SymbolCase{"Word", "novelty", false}, SymbolCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return info.param.name; });

// The flag and the box deliberately differ: the mask stores anyText as 1 next to the fragment, but
// a mask that has a fragment opens with the box unticked and the fragment in its edit.
TEST_F(AnnotationsPageTest, AnyTextWithAFragmentKeepsTheFlagAndShowsTheBoxUntickedNextTime) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = AnnotationsPage(dialog);
        ClickCheck(page, CAnnoMaskDialog::kAnyText);
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckAnnotations));
        TypeInto(page, CAnnoMaskDialog::kText1, "sacrifice");
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.annotations.anyText, 1);
    EXPECT_STREQ(mask.annotations.text1.GetStr(), "sacrifice");
    EXPECT_EQ(mask.annotationsOn, 1);
    // The second run opens on the mask the first one wrote, and is cancelled so that it only
    // looks.
    EXPECT_FALSE(Run(mask, [](CSearchMask& dialog, HWND window) {
        EXPECT_FALSE(Checked(AnnotationsPage(dialog), CAnnoMaskDialog::kAnyText));
        EXPECT_EQ(Text(AnnotationsPage(dialog), CAnnoMaskDialog::kText1), "sacrifice");
        ModalDialogDriver::Click(window, IDCANCEL);
    }));
}

TEST_F(AnnotationsPageTest, WholeWordAloneIsNoCriterionAndResetSwitchesTheGroupOff) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = AnnotationsPage(dialog);
        ClickCheck(page, CAnnoMaskDialog::kWholeWord);
        ClickCheck(page, CAnnoMaskDialog::kWholeWord);
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckAnnotations));
        // Variations is a criterion by itself and ticks the group. Reset on the page then has to
        // untick both the box on the page and the group's box on the dialog, and OK stores the
        // group as off.
        ClickCheck(page, CAnnoMaskDialog::kVariations);
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckAnnotations));
        ModalDialogDriver::Click(page, CAnnoMaskDialog::kReset);
        EXPECT_FALSE(Checked(page, CAnnoMaskDialog::kVariations));
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckAnnotations));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.annotationsOn, 0);
}

// Whether the kinds only the native database answers can be ticked.
class ExtendedKindsTest : public SearchMaskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExtendedKindsTest, FollowTheDatabasesMedals) {
    GameSearchMask mask;
    const bool medals = GetParam();
    EXPECT_FALSE(Run(
        mask,
        [&](CSearchMask& dialog, HWND window) {
            const HWND page = AnnotationsPage(dialog);
            // The seven kinds listed here must be enabled exactly when the flag is set. The
            // variations box is checked apart because it has to stay enabled in both runs; a page
            // disabled as a whole would fail there.
            for (const int box :
                 {CAnnoMaskDialog::kTraining, CAnnoMaskDialog::kMultimedia,
                  CAnnoMaskDialog::kCriticalOpening, CAnnoMaskDialog::kCriticalMiddlegame,
                  CAnnoMaskDialog::kCriticalEndgame, CAnnoMaskDialog::kPawnStructure,
                  CAnnoMaskDialog::kPiecePath})
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, box)) != 0, medals) << box;
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, CAnnoMaskDialog::kVariations)));
            ModalDialogDriver::Click(window, IDCANCEL);
        },
        medals));
}

INSTANTIATE_TEST_SUITE_P(Databases, ExtendedKindsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // letters, digits and underscores.
                             return info.param ? "NativeDatabase" : "OtherDatabase";
                         });

} // namespace

namespace {

using namespace plat;

// ---- The time control page ----

class TimeControlPageTest : public SearchMaskTest {
protected:
    static HWND TimeControlPage(CSearchMask& dialog) { return dialog.GetTimeControlPage().m_hWnd; }
};

// With or without the medals page, a time-only mask opens on its page, under the title given.
TEST_F(TimeControlPageTest, ATimeOnlyMaskOpensOnItsPage) {
    for (const bool medals : {false, true}) {
        GameSearchMask mask;
        mask.timeControl.kind = 2;
        mask.timeControl.timeOn = 1;
        mask.timeControlOn = 1;
        EXPECT_TRUE(Run(
            mask,
            [medals](CSearchMask& dialog, HWND window) {
                EXPECT_TRUE(IsWindowVisible(TimeControlPage(dialog))) << medals;
                EXPECT_FALSE(IsWindowVisible(GameDataPage(dialog))) << medals;
                EXPECT_TRUE(Checked(TimeControlPage(dialog), CTimeControlDialog::kTournament));
                EXPECT_TRUE(Checked(window, CSearchMask::kCheckTimeControl));
                EXPECT_EQ(GetWindowText(window), "Search");
                ModalDialogDriver::Click(window, IDOK);
            },
            medals));
        EXPECT_EQ(mask.timeControl.kind, 2) << medals;
        EXPECT_EQ(mask.timeControlOn, 1) << medals;
    }
}

// The time control group's box is ticked only for a mask whose group is on and whose time
// control holds a criterion.
TEST_F(TimeControlPageTest, TheGroupsBoxNeedsTheGroupOnAndACriterion) {
    // Each half of the condition is tried without the other: first a group that is on with an
    // empty time control, then a complete criterion whose group is off. The box must be unticked
    // in both.
    for (const auto& [groupOn, criterion] : {std::pair{true, false}, std::pair{false, true}}) {
        // Plain copies, because in C++17 a lambda cannot capture the names of a structured
        // binding.
        const bool on = groupOn;
        const bool active = criterion;
        GameSearchMask mask;
        mask.timeControl.kind = active ? 2 : 0;
        mask.timeControl.timeOn = active ? 1 : 0;
        mask.timeControlOn = on ? 1 : 0;
        EXPECT_FALSE(Run(mask, [on, active](CSearchMask&, HWND window) {
            EXPECT_FALSE(Checked(window, CSearchMask::kCheckTimeControl)) << on << active;
            ModalDialogDriver::Click(window, IDCANCEL);
        }));
    }
}

// The numbers are stored as typed, without scaling: 3 and 5 as the time limits and 2 as the lower
// increment. No kind is chosen in the script, yet the mask holds kind 1, so a range typed into an
// empty page settles the kind as well.
TEST_F(TimeControlPageTest, ATypedRangeTicksItsBoxAndIsStoredInMinutesAndSeconds) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = TimeControlPage(dialog);
        // Ticking the group's box shows its page.
        ClickCheck(window, CSearchMask::kCheckTimeControl);
        EXPECT_TRUE(IsWindowVisible(page));
        // One typed number ticks two boxes: the one beside the range and the group's on the
        // dialog.
        TypeInto(page, CTimeControlDialog::kIncrementFrom, "2");
        EXPECT_TRUE(Checked(page, CTimeControlDialog::kIncrementOn));
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckTimeControl));
        TypeInto(page, CTimeControlDialog::kTimeFrom, "3");
        TypeInto(page, CTimeControlDialog::kTimeTo, "5");
        EXPECT_TRUE(Checked(page, CTimeControlDialog::kTimeOn));
        Screenshot(window, "search-mask-time-control");
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.timeControl.kind, 1);
    EXPECT_EQ(mask.timeControl.timeMin, 3);
    EXPECT_EQ(mask.timeControl.timeMax, 5);
    EXPECT_EQ(mask.timeControl.incMin, 2);
    EXPECT_EQ(mask.timeControl.timeOn, 1);
    EXPECT_EQ(mask.timeControl.incOn, 1);
    EXPECT_EQ(mask.timeControlOn, 1);
}

// A box ticked on the page keeps what was typed beside it.
TEST_F(TimeControlPageTest, ABoxClickedKeepsTheTypedRange) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = TimeControlPage(dialog);
        TypeInto(page, CTimeControlDialog::kIncrementFrom, "2");
        // The click is on a different box than the one beside the typed number. A page that
        // refilled its edits from an older criterion at this point would replace the 2 with the
        // default, and the next check would see it.
        ClickCheck(page, CTimeControlDialog::kTimeOn);
        EXPECT_EQ(Text(page, CTimeControlDialog::kIncrementFrom), "2");
        EXPECT_TRUE(Checked(page, CTimeControlDialog::kIncrementOn));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.timeControl.incMin, 2);
}

// One page's part of the Return and Escape test: where to type, what to type and how to recognise
// it in the mask. A new page joins the test by adding a case.
struct ReturnCase {
    const char* name;
    // A function instead of a handle, because the page belongs to a dialog that does not exist yet
    // when the cases are listed. The lambdas below convert to this pointer only as long as they
    // capture nothing.
    HWND (*page)(CSearchMask&);
    int edit;
    const char* typed;
    // Must answer false for an empty mask, since the Escape pass starts with one and expects false
    // afterwards.
    bool (*stored)(const GameSearchMask&);
};

void PrintTo(const ReturnCase& c, std::ostream* out) {
    *out << c.name;
}

class PageReturnTest : public SearchMaskTest, public ::testing::WithParamInterface<ReturnCase> {};

// Return on a page (its default button's command) confirms the whole mask with what was typed,
// and Escape cancels it.
TEST_P(PageReturnTest, ConfirmsTheMaskAndEscapeCancelsIt) {
    const ReturnCase& c = GetParam();
    for (const int command : {IDOK, IDCANCEL}) {
        GameSearchMask mask;
        const bool confirmed = Run(mask, [&c, command](CSearchMask& dialog, HWND window) {
            const HWND page = c.page(dialog);
            // The text goes in before the command, so after Return the mask holds it, and after
            // Escape the same text must be lost.
            TypeInto(page, c.edit, c.typed);
            SendMessage(page, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the mask stays open after " << command;
                ModalDialogDriver::Click(window, IDCANCEL);
            }
        });
        EXPECT_EQ(confirmed, command == IDOK);
        EXPECT_EQ(c.stored(mask), command == IDOK) << command;
    }
}

// The annotations case looks at the group's flag, which shows that the typed text also switched
// the group on. The time control case looks at the number itself, 3, which no empty mask holds.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageReturnTest,
    ::testing::Values(
        ReturnCase{"Annotations",
                   [](CSearchMask& dialog) { return dialog.GetAnnotationsPage().m_hWnd; },
                   CAnnoMaskDialog::kText1, "novelty",
                   [](const GameSearchMask& mask) { return mask.annotationsOn == 1; }},
        ReturnCase{"TimeControl",
                   [](CSearchMask& dialog) { return dialog.GetTimeControlPage().m_hWnd; },
                   CTimeControlDialog::kTimeFrom, "3",
                   [](const GameSearchMask& mask) { return mask.timeControl.timeMin == 3; }}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// Reset puts the increment range back to 0 and 999 and unticks its box. A full range with its box
// off is no criterion, so the group's box goes off too and the time control is inactive after OK.
TEST_F(TimeControlPageTest, ResetShowsAnEmptyCriterionAndSwitchesTheGroupOff) {
    GameSearchMask mask;
    mask.timeControl.kind = 1;
    mask.timeControl.incOn = 1;
    mask.timeControl.incMin = 10;
    mask.timeControlOn = 1;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        const HWND page = TimeControlPage(dialog);
        EXPECT_EQ(Text(page, CTimeControlDialog::kIncrementFrom), "10");
        ModalDialogDriver::Click(page, CTimeControlDialog::kReset);
        EXPECT_FALSE(Checked(page, CTimeControlDialog::kIncrementOn));
        EXPECT_EQ(Text(page, CTimeControlDialog::kIncrementFrom), "0");
        EXPECT_EQ(Text(page, CTimeControlDialog::kIncrementTo), "999");
        EXPECT_FALSE(Checked(window, CSearchMask::kCheckTimeControl));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.timeControlOn, 0);
    EXPECT_FALSE(mask.timeControl.IsActive());
}

} // namespace

namespace {

using namespace plat;

// ---- The medals page ----

class MedalsPageTest : public SearchMaskTest {
protected:
    // The medal row is a window of the window framework.
    void SetUp() override {
        SearchMaskTest::SetUp();
        // The framework has to be up before a dialog creates the medal row, so it starts here and
        // not in Run.
        ZWInit();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the framework first, then what the base
        // fixture set up.
        ZWExit();
        SearchMaskTest::TearDown();
    }
    // Whether the row's window shows coloured pixels (tiles) at its middle's left and right.
    static bool RowShowsTiles(MedalsWindow& row) {
        const HWND window = row.GetHWND();
        // Paints what is still pending at once. Without it the pixels read below could be those
        // from before the row got its medals.
        UpdateWindow(window);
        RECT client{};
        GetClientRect(window, &client);
        const HDC dc = GetDC(window);
        auto coloured = [&](int x) {
            // A COLORREF holds red in its lowest byte, then green, then blue. A grey has three
            // nearly equal parts, so the spread between largest and smallest tells a tile from the
            // background: 192, 192, 192 gives 0, while 200, 160, 40 gives 160. A failed GetPixel
            // returns all bits set, which reads as white and counts as uncoloured.
            const COLORREF pixel = GetPixel(dc, x, client.bottom / 2);
            const int red = pixel & 0xFF, green = (pixel >> 8) & 0xFF, blue = (pixel >> 16) & 0xFF;
            return std::max({red, green, blue}) - std::min({red, green, blue}) > 40;
        };
        // Both points must be coloured, so a row with a tile on one side fails. In a client area
        // 160 wide they lie at 40 and 120. The answer is kept in a variable so that the device
        // context is released before returning.
        const bool shown = coloured(client.right / 4) && coloured(client.right * 3 / 4);
        ReleaseDC(window, dc);
        return shown;
    }
    // Call this only in a run with medals: GetMedalsPage returns null without them, and the
    // pointer is dereferenced here.
    static HWND MedalsPage(CSearchMask& dialog) { return dialog.GetMedalsPage()->m_hWnd; }
    // The number of tabs of the dialog.
    static int TabCount(HWND window) {
        return static_cast<int>(
            SendMessage(GetDlgItem(window, CSearchMask::kTabs), TCM_GETITEMCOUNT, 0, 0));
    }
};

// The program's question opens the dialog with the medals page only for a database with medals.
TEST_F(MedalsPageTest, TheProgramsQuestionHasTheMedalsPageOnlyWithMedals) {
    for (const int medals : {0, 1}) {
        GameSearchMask mask;
        // The driver is armed directly instead of through Run, because RunSearchMaskDialog builds
        // and runs a dialog of its own.
        driver.Arm([medals](HWND window) {
            EXPECT_EQ(TabCount(window), medals != 0 ? 5 : 4) << medals;
            ModalDialogDriver::Click(window, IDCANCEL);
        });
        EXPECT_FALSE(RunSearchMaskDialog(mask, medals, SString("Search")));
    }
}

// The mask arrives with a medal and its group switched on, as if stored for another database. With
// no page to hold them, OK clears both the word and the flag.
TEST_F(MedalsPageTest, WithoutMedalsThereIsNoPageAndTheBoxIsHidden) {
    GameSearchMask mask;
    mask.annotations.medals = 0x10;
    mask.medalsOn = 1;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        EXPECT_EQ(dialog.GetMedalsPage(), nullptr);
        EXPECT_EQ(TabCount(window), 4);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckMedals)));
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.medalsOn, 0);
    EXPECT_EQ(mask.annotations.medals, 0);
}

// Box 0 stands for bit 0 and box 15 for bit 15, so the two ticks give 0x0001 + 0x8000 = 0x8001.
// The row in the page must show the same word before OK, and the mask must hold it after.
TEST_F(MedalsPageTest, BestGameAndUserGive0x8001AndSwitchTheGroupOn) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(
        mask,
        [](CSearchMask& dialog, HWND window) {
            EXPECT_EQ(TabCount(window), 5);
            // Ticking the group's box brings its page to the front, which the row needs for its
            // pixels to be readable.
            ClickCheck(window, CSearchMask::kCheckMedals);
            const HWND page = MedalsPage(dialog);
            EXPECT_TRUE(IsWindowVisible(page));
            ClickCheck(page, CSearchMedalsDialog::kBoxes[0]);
            ClickCheck(page, CSearchMedalsDialog::kBoxes[15]);
            EXPECT_TRUE(Checked(window, CSearchMask::kCheckMedals));
            MedalsWindow* row = dialog.GetMedalsPage()->GetMedalsWindow();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetMedals(), 0x8001);
            EXPECT_EQ(row->GetOutputSizePixel(),
                      Size(CMedalsBaseDialog::kRowWidth, CMedalsBaseDialog::kRowHeight));
            // The row shows two tiles: the best game's on the left, the user's on the right.
            EXPECT_TRUE(RowShowsTiles(*row)) << "the medal row shows no tiles";
            Screenshot(window, "search-mask-medals");
            ModalDialogDriver::Click(window, IDOK);
        },
        true));
    EXPECT_EQ(mask.annotations.medals, 0x8001);
    EXPECT_EQ(mask.medalsOn, 1);
}

// 0x0009 is 1 + 8, bits 0 and 3, so boxes 0 and 3 open ticked. Reset must reach four places: the
// boxes, the group's box, the row and, through OK, the mask.
TEST_F(MedalsPageTest, AMedalsMaskOpensOnItsPageAndResetSwitchesTheGroupOff) {
    GameSearchMask mask;
    mask.annotations.medals = 0x0009;
    mask.medalsOn = 1;
    EXPECT_TRUE(Run(
        mask,
        [](CSearchMask& dialog, HWND window) {
            const HWND page = MedalsPage(dialog);
            EXPECT_TRUE(IsWindowVisible(page));
            EXPECT_TRUE(Checked(page, CSearchMedalsDialog::kBoxes[0]));
            EXPECT_TRUE(Checked(page, CSearchMedalsDialog::kBoxes[3]));
            EXPECT_TRUE(Checked(window, CSearchMask::kCheckMedals));
            ModalDialogDriver::Click(page, CSearchMedalsDialog::kReset);
            EXPECT_FALSE(Checked(page, CSearchMedalsDialog::kBoxes[0]));
            EXPECT_FALSE(Checked(window, CSearchMask::kCheckMedals));
            EXPECT_EQ(dialog.GetMedalsPage()->GetMedalsWindow()->GetMedals(), 0);
            ModalDialogDriver::Click(window, IDOK);
        },
        true));
    EXPECT_EQ(mask.annotations.medals, 0);
    EXPECT_EQ(mask.medalsOn, 0);
}

// Any medal word a stored mask may hold: each bit ticks its box, the row shows the word, and
// OK writes it back unchanged.
class MedalWordTest : public MedalsPageTest, public ::testing::WithParamInterface<std::uint16_t> {};

// The words cover all bits set, a mixed pattern and the top bit alone. 0x5AA5 has bits 0, 2, 5, 7,
// 9, 11, 12 and 14 set, so a box tied to the wrong bit shows up. 0x8000 would be lost if the word
// were cut or treated as signed on its way.
TEST_P(MedalWordTest, TicksItsBoxesAndIsWrittenBackUnchanged) {
    const std::uint16_t word = GetParam();
    GameSearchMask mask;
    mask.annotations.medals = word;
    mask.medalsOn = 1;
    EXPECT_TRUE(Run(
        mask,
        [word](CSearchMask& dialog, HWND window) {
            const HWND page = MedalsPage(dialog);
            // The index into kBoxes is the bit's number. For 0x8000 the shift leaves 1 at bit 15
            // and 0 at the fifteen others, so unticked boxes are checked as well as ticked ones.
            for (int bit = 0; bit < 16; ++bit)
                EXPECT_EQ(Checked(page, CSearchMedalsDialog::kBoxes[bit]), ((word >> bit) & 1) != 0)
                    << bit;
            EXPECT_EQ(dialog.GetMedalsPage()->GetMedalsWindow()->GetMedals(), word);
            ModalDialogDriver::Click(window, IDOK);
        },
        true));
    EXPECT_EQ(mask.annotations.medals, word);
    EXPECT_EQ(mask.medalsOn, 1);
}

INSTANTIATE_TEST_SUITE_P(Words, MedalWordTest,
                         ::testing::Values(std::uint16_t{0xFFFF}, std::uint16_t{0x5AA5},
                                           std::uint16_t{0x8000}),
                         [](const ::testing::TestParamInfo<std::uint16_t>& info) {
                             // "Word", four hexadecimal digits and the ending zero take 9 of the
                             // 16 characters, as in Word5AA5.
                             char name[16];
                             std::snprintf(name, sizeof name, "Word%04X", info.param);
                             return std::string(name);
                         });

// Return on the medals page (its default button's command) confirms the mask with the ticked
// medals, and Escape cancels it.
TEST_F(MedalsPageTest, ReturnOnThePageConfirmsTheTickedMedalsAndEscapeCancels) {
    for (const int command : {IDOK, IDCANCEL}) {
        GameSearchMask mask;
        const bool confirmed = Run(
            mask,
            [command](CSearchMask& dialog, HWND window) {
                ClickCheck(window, CSearchMask::kCheckMedals);
                const HWND page = MedalsPage(dialog);
                // Box 3 is bit 3, so Return must store 0x0008; after Escape the word stays 0.
                ClickCheck(page, CSearchMedalsDialog::kBoxes[3]);
                SendMessage(page, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
                if (dialog.IsModal()) {
                    ADD_FAILURE() << "the mask stays open after " << command;
                    ModalDialogDriver::Click(window, IDCANCEL);
                }
            },
            true);
        EXPECT_EQ(confirmed, command == IDOK);
        EXPECT_EQ(mask.annotations.medals, command == IDOK ? 0x0008 : 0) << command;
    }
}

// The row stands centred in its page, the page's width counted with both edges: widths of
// either parity on both sides of 300, where the row stands at 70.
TEST_F(MedalsPageTest, TheRowStandsCentredAtEveryWidthOfItsPage) {
    GameSearchMask mask;
    mask.annotations.medals = 0x8001;
    mask.medalsOn = 1;
    EXPECT_TRUE(Run(
        mask,
        [](CSearchMask& dialog, HWND window) {
            CSearchMedalsDialog& page = *dialog.GetMedalsPage();
            // Read once for the page's height, which is kept while the width changes.
            RECT rect{};
            GetWindowRect(page.m_hWnd, &rect);
            const struct {
                int width;
                int x;
            } kWidths[] = {{299, 70}, {300, 70}, {301, 71}, {302, 71}};
            for (const auto& c : kWidths) {
                SetWindowPos(page.m_hWnd, nullptr, 0, 0, c.width, rect.bottom - rect.top,
                             SWP_NOMOVE | SWP_NOZORDER);
                // Called after the resize so that the row is placed for the new width; kRowY is
                // the height at which it is expected below.
                page.ShowMedals(CSearchMedalsDialog::kRowY);
                MedalsWindow& row = *page.GetMedalsWindow();
                EXPECT_EQ(row.GetPosPixel(), Point(c.x, CSearchMedalsDialog::kRowY)) << c.width;
                // Being in the right place is not enough: the row must also have painted its tiles
                // after the move.
                EXPECT_TRUE(RowShowsTiles(row)) << c.width;
            }
            ModalDialogDriver::Click(window, IDOK);
        },
        true));
}

// The position is plain arithmetic, so this needs neither a dialog nor the framework. A dialog 300
// wide leaves 140 beside the row, 70 on each side, and one exactly as wide as the row leaves
// nothing.
TEST(MedalRowTest, ARowIsCentredInItsDialog) {
    EXPECT_EQ(CMedalsBaseDialog::RowX(300), 70);
    EXPECT_EQ(CMedalsBaseDialog::RowX(160), 0);
}

} // namespace
