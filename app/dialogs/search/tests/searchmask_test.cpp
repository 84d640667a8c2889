// The search mask dialog driven as a user drives it: written back only on OK, the group boxes
// following the pages, Reset all, and the game data and annotation pages' cases.
#include "app/dialogs/search/csearchmask.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/search/cannomaskdialog.h"
#include "app/dialogs/search/cgamedatadialog.h"
#include "platform/controls/tabcontrol.h"

#include <functional>

namespace {

using namespace plat;

// Gives the tests Run, which opens the real modal dialog on a mask and lets a script act as the
// user, and short ways to the windows of the two pages. What a test checks afterwards is the
// caller's mask, so the data goes from the mask to the dialog and its pages and back.
class SearchMaskTest : public EntryDialogTest {
protected:
    // Runs the dialog on the mask; the script gets the dialog and its window. True on OK.
    bool Run(GameSearchMask& mask, const std::function<void(CSearchMask&, HWND)>& script,
             bool medals = false) {
        CSearchMask dialog(nullptr, mask, SString("Search"), medals);
        // The script has to be armed before DoModal, which does not return until the dialog ends.
        // The script must end the dialog itself with IDOK or IDCANCEL, or the test would hang.
        // Capturing by reference works because dialog and script both outlive DoModal.
        driver.Arm([&](HWND window) { script(dialog, window); });
        return dialog.DoModal() == IDOK;
    }
    // Types the text into the edit as a user would: the edit reports the change.
    static void TypeInto(HWND page, int id, const std::string& text) {
        // WM_SETTEXT replaces the whole content rather than adding to it, and SendMessage returns
        // after the edit has handled it, so the pointer into text stays valid long enough.
        SendMessage(GetDlgItem(page, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    static HWND GameDataPage(CSearchMask& dialog) { return dialog.GetGameDataPage().m_hWnd; }
    static HWND AnnotationsPage(CSearchMask& dialog) { return dialog.GetAnnotationsPage().m_hWnd; }
};

TEST_F(SearchMaskTest, APlayerTypedOnTheGameDataPageIsWrittenBackOnOk) {
    GameSearchMask mask;
    EXPECT_TRUE(Run(mask, [](CSearchMask& dialog, HWND window) {
        TypeInto(GameDataPage(dialog), CGameDataDialog::kWhiteLast, "petrosian");
        // The script never ticks this box: typing into the page has to tick it.
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData));
        Screenshot(window, "search-mask-game-data");
        ModalDialogDriver::Click(window, IDOK);
    }));
    // Stops the test here when the optional is empty, since the next line dereferences it.
    ASSERT_TRUE(mask.players.whiteLast.has_value());
    // Typed with a small p, the name comes back with a capital.
    EXPECT_STREQ(mask.players.whiteLast->GetStr(), "Petrosian");
    EXPECT_EQ(mask.gameDataOn, 1);
    EXPECT_TRUE(mask.IsHeaderSearchOn());
}

TEST_F(SearchMaskTest, CancelAfterEditsLeavesTheCallersMaskAsItWas) {
    GameSearchMask mask;
    mask.tournament = SString("Moscow");
    mask.gameDataOn = 1;
    const GameSearchMask before(mask);
    EXPECT_FALSE(Run(mask, [](CSearchMask& dialog, HWND window) {
        // Touches both pages, texts and a check box, so Cancel has to discard edits of each kind.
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

TEST_F(SearchMaskTest, ResetAllClearsEveryGroupBoxAndIncludeLines) {
    GameSearchMask mask;
    mask.tournament = SString("Moscow");
    mask.gameDataOn = 1;
    mask.includeLines = 1;
    mask.annotations.text1 = SString("idea");
    mask.annotations.anyText = 1;
    mask.annotationsOn = 1;
    EXPECT_TRUE(Run(mask, [](CSearchMask&, HWND window) {
        // Shows that the boxes start ticked; otherwise the loop after Reset all could pass without
        // anything having been cleared.
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckGameData));
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckAnnotations));
        EXPECT_TRUE(Checked(window, CSearchMask::kCheckIncludeLines));
        ModalDialogDriver::Click(window, CSearchMask::kResetAll);
        for (const int check : CSearchMask::kChecks)
            EXPECT_FALSE(Checked(window, check)) << check;
        // OK follows the reset so that the cleared state is written to the caller's mask.
        ModalDialogDriver::Click(window, IDOK);
    }));
    EXPECT_EQ(mask.tournament.Len(), 0u);
    EXPECT_EQ(mask.annotations.text1.Len(), 0u);
    EXPECT_FALSE(mask.HasCriteria());
    EXPECT_EQ(mask.includeLines, 0);
}

TEST_F(SearchMaskTest, OkDropsCriteriaNoPageShows) {
    GameSearchMask mask;
    mask.freeText = SString("Olympiad");
    mask.materialOn = 1;
    // The script edits nothing, so opening the dialog and pressing OK is enough to lose these two
    // criteria.
    EXPECT_TRUE(
        Run(mask, [](CSearchMask&, HWND window) { ModalDialogDriver::Click(window, IDOK); }));
    EXPECT_EQ(mask.freeText.Len(), 0u);
    EXPECT_EQ(mask.materialOn, 0);
}

TEST_F(SearchMaskTest, AMaskWithOnlyAnnotationsOpensOnTheAnnotationsPage) {
    GameSearchMask mask;
    mask.annotations.training = 1;
    mask.annotationsOn = 1;
    EXPECT_TRUE(Run(
        mask,
        [](CSearchMask& dialog, HWND window) {
            EXPECT_TRUE(IsWindowVisible(AnnotationsPage(dialog)));
            EXPECT_FALSE(IsWindowVisible(GameDataPage(dialog)));
            // Hidden although this run passes true for medals.
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckMedals)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckMaterial)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSearchMask::kCheckManoeuvre)));
            Screenshot(window, "search-mask-annotations");
            ModalDialogDriver::Click(window, IDOK);
        },
        true));
    EXPECT_EQ(mask.annotations.training, 1);
    EXPECT_EQ(mask.annotationsOn, 1);
}

} // namespace
