// The internet-address dialog: leading blanks cut from the address and the user name (trailing
// ones kept), the password as typed and masked, the password empty at every opening, Cancel
// leaving all three, the FTPS box, the installed hook, and its picture
// (screenshots/online_internetaddress.png).
#include "app/onlinedialogs/cinternetaddressdia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/game/follow/internetaddressdialog.h"
#include "platform/controls/editcontrol.h"

#include <string>

namespace internetaddresstest {

// Runs the internet-address dialog on three member texts, which serve as both its input and its
// output. Ask arms a script and then opens the dialog, so a test states what the user does and
// afterwards compares the members. The typed cases share this fixture through a parameterized
// subclass, while the plain tests cover masking, Cancel and the hook.
class InternetAddressTest : public EntryDialogTest {
protected:
    // Runs the dialog on the three texts with the script; answers the dialog's answer.
    bool Ask(std::function<void(plat::HWND)> script) {
        driver.Arm(std::move(script));
        return AskInternetAddressDialog(address, user, password);
    }

    SString address{"http://127.0.0.1/old.pgn"};
    SString user{"relay"};
    SString password{"kept-secret"};
};

// What the user types and what the caller receives.
struct TypedCase {
    std::string name;
    std::string address;
    std::string user;
    std::string password;
    bool encrypted;
    std::string expectedAddress;
    std::string expectedUser;
};

// WithParamInterface adds the parameter to the existing fixture; its GetParam is static, which is
// why the script below can call it without capturing anything.
class InternetAddressTyped : public InternetAddressTest,
                             public ::testing::WithParamInterface<TypedCase> {};

TEST_P(InternetAddressTyped, OkGivesTheFieldsWithoutLeadingBlanks) {
    ASSERT_TRUE(Ask([](plat::HWND dialog) {
        Type(dialog, CInternetAddressDia::kAddress, GetParam().address);
        Type(dialog, CInternetAddressDia::kUser, GetParam().user);
        Type(dialog, CInternetAddressDia::kPassword, GetParam().password);
        // A click toggles the box, so it is clicked only when its state differs from the wanted
        // one; the case then holds whatever state the box opened in.
        if (Checked(dialog, CInternetAddressDia::kEncrypted) != GetParam().encrypted)
            ClickCheck(dialog, CInternetAddressDia::kEncrypted);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(std::string(address.GetStr()), GetParam().expectedAddress);
    EXPECT_EQ(std::string(user.GetStr()), GetParam().expectedUser);
    EXPECT_EQ(std::string(password.GetStr()), GetParam().password) << "as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InternetAddressTyped,
    ::testing::Values(
        TypedCase{"LeadingBlanksCutTrailingKept", "  http://a.test/live.pgn ", "\tanna ", " pa ss ",
                  false, "http://a.test/live.pgn ", "anna "},
        TypedCase{"TheBoxEncryptsAnFtpAddress", "ftp://a.test/live.pgn", "anna", "pw", true,
                  "ftps://a.test/live.pgn", "anna"},
        TypedCase{"AnEmptyBoxKeepsItPlain", " ftps://a.test/live.pgn", "anna", "pw", false,
                  "ftp://a.test/live.pgn", "anna"},
        TypedCase{"TheBoxLeavesAWebAddress", "http://a.test/live.pgn", "", "", true,
                  "http://a.test/live.pgn", ""},
        TypedCase{"TheBoxEncryptsTheBareScheme", "ftp://", "", "", true, "ftps://", ""},
        TypedCase{"AnEmptyBoxTakesTheBareSchemePlain", "ftps://", "", "", false, "ftp://", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(InternetAddressTest, ThePasswordIsMaskedAndEmptyAtEveryOpening) {
    // Both openings are handed a password that is not empty, "kept-secret" at first and then the
    // "typed-secret" the first OK stored, so an empty field means the dialog does not show the
    // caller's password.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(Ask([&](plat::HWND dialog) {
            EXPECT_EQ(Text(dialog, CInternetAddressDia::kPassword), "") << "opening " << opening;
            EXPECT_EQ(Text(dialog, CInternetAddressDia::kAddress), address.GetStr());
            EXPECT_EQ(Text(dialog, CInternetAddressDia::kUser), "relay");
            const plat::HWND field = plat::GetDlgItem(dialog, CInternetAddressDia::kPassword);
            EXPECT_NE(plat::GetWindowStyle(field) & plat::ES_PASSWORD, 0u);
            // Typed before the picture is taken, so that the screenshot shows a filled, masked
            // field.
            Type(dialog, CInternetAddressDia::kPassword, "typed-secret");
            if (opening == 1)
                Screenshot(dialog, "online_internetaddress");
            ModalDialogDriver::Click(dialog, plat::IDOK);
        }));
        EXPECT_EQ(std::string(password.GetStr()), "typed-secret");
    }
}

TEST_F(InternetAddressTest, CancelLeavesTheThreeTexts) {
    // All three fields are changed before Cancel, so a text written back too early would show in
    // any of them.
    EXPECT_FALSE(Ask([](plat::HWND dialog) {
        Type(dialog, CInternetAddressDia::kAddress, "ftp://other.test/x.pgn");
        Type(dialog, CInternetAddressDia::kUser, "someone");
        Type(dialog, CInternetAddressDia::kPassword, "other");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    EXPECT_EQ(std::string(address.GetStr()), "http://127.0.0.1/old.pgn");
    EXPECT_EQ(std::string(user.GetStr()), "relay");
    EXPECT_EQ(std::string(password.GetStr()), "kept-secret");
}

TEST_F(InternetAddressTest, TheInstalledDialogAnswersTheProgramsQuestion) {
    // The hook is a global reached by reference. It is cleared first so that the comparison proves
    // the install call set it, and cleared again at the end so that no later test finds the dialog
    // installed.
    InternetAddressDialogHook() = nullptr;
    InstallInternetAddressDialog();
    EXPECT_EQ(InternetAddressDialogHook(), &AskInternetAddressDialog);
    InternetAddressDialogHook() = nullptr;
}

} // namespace internetaddresstest
