// The broadcast dialogs: the rating dialog rates 3 untouched and 5 minus the chosen line; the
// payment question is accepted without a window while "AutoPayLiveStream" is on, and its
// Cancel leaves the setting off even with the box ticked; the picture upload dialog edits the
// five settings, its password hidden; the installed dialogs answer the lobby's panes.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/streaming/broadcastdialogs.h"
#include "app/onlinedialogs/streaming/pictureuploaddialog.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"

namespace {

// Drives the rating, payment and picture upload dialogs through armed scripts and compares both
// the answer and the value each one leaves behind. The payment question reads and writes the
// program's chess settings, so the fixture binds its own ChessParams before a test and unbinds it
// afterwards. A script is armed ahead of each call that is expected to open a window, since the
// call blocks until the script clicks OK or Cancel.
class StreamingDialogs : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        BindChessSettings(&chess);
    }
    void TearDown() override {
        // The binding is a raw pointer to a member of this fixture, so it must go before the
        // fixture does, or the settings would point at a destroyed object.
        BindChessSettings(nullptr);
        EntryDialogTest::TearDown();
    }
    static void Tick(plat::HWND dialog, int id) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::BM_SETCHECK, plat::BST_CHECKED, 0);
    }
    static bool Ticked(plat::HWND dialog, int id) {
        return plat::SendMessage(plat::GetDlgItem(dialog, id), plat::BM_GETCHECK, 0, 0) ==
               plat::BST_CHECKED;
    }
    // Each test gets a new fixture and so a new object, which keeps an automatic payment switched
    // on in one test from suppressing the window in another.
    ChessParams chess;
};

TEST_F(StreamingDialogs, TheRatingIsTheChosenLine) {
    // The rating is 5 minus the index of the chosen line: index 0 gives 5, the preselected index 2
    // gives 3 and index 4 gives 1.
    const struct {
        const char* name;
        int choice; // -1: untouched
        bool ok;
        std::int32_t rating;
    } cases[] = {{"untouched", -1, true, 3},
                 {"first line", CBroadcastEvalDia::kFirstChoice, true, 5},
                 {"last line", CBroadcastEvalDia::kFirstChoice + 4, true, 1},
                 {"cancelled", CBroadcastEvalDia::kFirstChoice, false, 2}};
    for (const auto& c : cases) {
        // The start value 2 is not the result of any OK case, so it can only remain if Cancel
        // wrote nothing.
        std::int32_t rating = 2;
        driver.Arm([&](plat::HWND dialog) {
            EXPECT_TRUE(Ticked(dialog, CBroadcastEvalDia::kFirstChoice + 2)) << c.name;
            if (c.choice >= 0) {
                // BM_SETCHECK changes just the button it is sent to and does not clear the rest of
                // the group, so every line is cleared first; otherwise the preselected middle line
                // would stay checked beside the chosen one.
                for (int i = 0; i < CBroadcastEvalDia::kChoices; ++i)
                    plat::SendMessage(plat::GetDlgItem(dialog, CBroadcastEvalDia::kFirstChoice + i),
                                      plat::BM_SETCHECK, plat::BST_UNCHECKED, 0);
                Tick(dialog, c.choice);
            }
            ModalDialogDriver::Click(dialog, c.ok ? plat::IDOK : plat::IDCANCEL);
        });
        EXPECT_EQ(RunBroadcastEvalDialog(rating), c.ok) << c.name;
        EXPECT_EQ(rating, c.rating) << c.name;
    }
}

TEST_F(StreamingDialogs, ThePaymentQuestionAndItsAutomaticAnswer) {
    // Cancel with the box ticked: refused, the setting stays off.
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, ThalersLiveStreamingDia::kFirstNumber), "25");
        EXPECT_EQ(Text(dialog, ThalersLiveStreamingDia::kSecondNumber), "3");
        Tick(dialog, ThalersLiveStreamingDia::kAutoPay);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskLiveStreamPayment(25, 3));
    EXPECT_FALSE(chess.AutoPayLiveStream);
    // OK with the box ticked: accepted, and from now on without a window.
    driver.Arm([&](plat::HWND dialog) {
        Tick(dialog, ThalersLiveStreamingDia::kAutoPay);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(AskLiveStreamPayment(25, 3));
    EXPECT_TRUE(chess.AutoPayLiveStream);
    // No script is armed here: the answer has to come from the setting alone, whatever the two
    // numbers are.
    EXPECT_TRUE(AskLiveStreamPayment(40, 1));
}

TEST_F(StreamingDialogs, ThePictureUploadDialogEditsTheFiveSettings) {
    PictureServerRecord record{SString("ftp.example"), SString("shots"), SString("caster"),
                               SString("Pic-7secret"), SString("http://pics.example")};
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, ServerStreamingPictureDia::kServer), "ftp.example");
        EXPECT_NE(
            plat::GetWindowStyle(plat::GetDlgItem(dialog, ServerStreamingPictureDia::kPassword)) &
                plat::ES_PASSWORD,
            0u);
        Type(dialog, ServerStreamingPictureDia::kFolder, "live");
        Type(dialog, ServerStreamingPictureDia::kWebLink, "http://pics.example/live");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunPictureUploadDialog(record));
    EXPECT_STREQ(record.folder.GetStr(), "live");
    EXPECT_STREQ(record.webLink.GetStr(), "http://pics.example/live");
    // The script never touches the password, so this shows that OK hands back the real text behind
    // the masked field.
    EXPECT_STREQ(record.password.GetStr(), "Pic-7secret");

    // The second run starts from the record the first one changed, so it is "live", not "shots",
    // that has to survive the Cancel.
    driver.Arm([&](plat::HWND dialog) {
        Type(dialog, ServerStreamingPictureDia::kFolder, "other");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunPictureUploadDialog(record));
    EXPECT_STREQ(record.folder.GetStr(), "live");
}

} // namespace
