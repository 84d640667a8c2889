// The program's dialog factory answers the shell's save dialogs with the real header dialogs:
// the sheet's OK and Cancel for a game's header, and the text item's dialog for a text.
#include "app/gamewindow/headerdialogs/quarndialogs.h"

#include "app/core/window/asynccaller.h"
#include "app/dialogs/dialogtexture.h"
#include "app/editor/rzbasetextitem.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/gamewindow/headerdialogs/savetextdialog.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"
#include "platform/dialogs/propertysheet.h"

#include <string>

namespace {

using namespace plat;

class QuarnDialogsTest : public RecordDialogTest {
protected:
    // The sheet's control of the id, searched through its pages.
    static HWND Find(HWND window, int id) {
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == id && GetClassName(child) != WC_DIALOG)
                return child;
            if (HWND inner = Find(child, id))
                return inner;
        }
        return nullptr;
    }
    QuarnDialogs factory;
    AsyncCaller caller;
};

// The credits box is shown, and the factory says so once it is closed.
TEST_F(QuarnDialogsTest, TheCreditsAreShown) {
    bool shown = false;
    driver.Arm([&](HWND dialog) {
        shown = IsWindowVisible(dialog) != 0;
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(factory.ShowCredits(nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(QuarnDialogsTest, TheShellsSaveDialogsAreTheHeaderDialogs) {
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.gameNumber = 2;
    header.whitePlayer = RZPlayer(SString("Tal"), SString("Mikhail"));
    for (const bool confirm : {false, true}) {
        driver.Arm([&](HWND sheet) {
            SendMessage(Find(sheet, CSaveDialog::kWhiteLast), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>("Petrosian"));
            ModalDialogDriver::Click(sheet, confirm ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(factory.AskGameHeader(header, nullptr), confirm);
        EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()),
                  confirm ? "Petrosian" : "Tal");
    }

    RZBaseTextItem item;
    item.header.record.kindWord = HeaderRecord::KindText;
    driver.Arm([&](HWND dialog) {
        Enter(dialog, CSaveTextDialog::kTitle, "Endgame lessons");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(factory.AskTextHeader(item, nullptr));
    EXPECT_EQ(std::string(item.GetTitle(0).GetStr()), "Endgame lessons");
}

// The background start-up hands over becomes the one every dialog paints; a library without
// one (an empty texture) leaves the current background in place.
TEST(QuarnDialogsBackground, ATextureBecomesTheDialogBackground) {
    FreeDialogTexture();
    QuarnDialogs factory;
    factory.SetDialogBackground(Texture());
    EXPECT_EQ(GetDialogTexture(), nullptr);
    factory.SetDialogBackground(Texture(Color(10u, 20u, 30u)));
    ASSERT_NE(GetDialogTexture(), nullptr);
    EXPECT_TRUE(GetDialogTexture()->IsColor());
    EXPECT_NE(GetDialogBrush(), nullptr);
    factory.SetDialogBackground(Texture());
    ASSERT_NE(GetDialogTexture(), nullptr);
    EXPECT_TRUE(GetDialogTexture()->IsColor());
    FreeDialogTexture();
}

} // namespace
