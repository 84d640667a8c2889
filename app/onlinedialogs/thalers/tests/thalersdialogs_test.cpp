// The thalers dialogs on the screen: the proposal clamps its amount, the overview enables the
// extension only when the balance covers a price, the voucher entry takes a code from the
// clipboard and moves the focus along its fields, the confirmation shows the proposal; each
// is photographed.
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/thalers/paymentsmanager.h"
#include "app/online/thalers/tests/thalerstestlinks.h"
#include "app/online/thalers/thalersdialogs.h"
#include "app/onlinedialogs/thalers/moneyaccountdialogs.h"
#include "app/onlinedialogs/thalers/paymentdialogs.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/clipboard.h"
#include "framework/window/zwinit.h"
#include "platform/system/uiservice.h"

#include <string>

namespace {

// 9 December 2026.
constexpr std::uint32_t kSubscriptionDate = 9 + 12 * 32 + 2026 * 512;

// The top-level dialog of the title once it holds the focus (a dialog opened from another
// one takes it a moment after it runs); null when it never does.
plat::HWND WaitForFocusedDialog(const std::string& title) {
    plat::HWND found = nullptr;
    ardenix_testing::PumpUntil([&] {
        // Climbs from the focused control through its parents, since the focus may sit on a
        // control inside the dialog. The climb does not stop at a match, so the outermost titled
        // window that is not a child wins; with no focus the loop does nothing and the pump goes
        // on.
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (!(plat::GetWindowStyle(window) & plat::WS_CHILD) &&
                plat::GetWindowText(window) == title)
                found = window;
        return found != nullptr;
    });
    return found;
}

// Each test gets its own links and payments manager, so whatever links.sent holds was sent by that
// test. The dialogs run modally and are worked by handlers queued in the driver beforehand.
class ThalersDialogsTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        // The dialog hooks are one object for the whole program; resetting it keeps what
        // InstallThalersDialogs put there from reaching the next test.
        ThalersDialogs::Get() = ThalersDialogs();
        ZWExit();
        EntryDialogTest::TearDown();
    }
    ThalersTestLinks links;
    // Built from links, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    PaymentsManager payments{links.Payments()};
};

TEST_F(ThalersDialogsTest, TheProposalClampsTheTypedAmountToOneRange) {
    struct Case {
        const char* name;
        const char* typed;
        bool sent;
        std::int32_t amount;
    };
    // 2500 is sent as 1000, the top of the range; -3 makes OfferPayment answer false and sends
    // nothing; 20 lies inside and is sent unchanged.
    const Case cases[] = {
        {"2500", "2500", true, 1000}, {"-3", "-3", false, 0}, {"20", "20", true, 20}};
    InstallThalersDialogs();
    bool shot = false;
    for (const Case& c : cases) {
        links.sent.clear();
        // Armed before OfferPayment, which returns once the dialog has been closed; the references
        // the handler captures therefore stay valid while it runs.
        driver.Arm([&](plat::HWND dialog) {
            EXPECT_EQ(Text(dialog, CMoneyOfferPaymentDia::kAmount), "5") << c.name;
            EXPECT_NE(plat::GetWindowText(dialog).find("-> user77"), std::string::npos);
            Type(dialog, CMoneyOfferPaymentDia::kAmount, c.typed);
            Type(dialog, CMoneyOfferPaymentDia::kReason, "lesson");
            if (!shot) {
                Screenshot(dialog, "thalers-payment-proposal");
                shot = true;
            }
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_EQ(payments.OfferPayment(77), c.sent) << c.name;
        ASSERT_EQ(links.sent.size(), c.sent ? 1u : 0u) << c.name;
        if (!c.sent)
            continue;
        Payment payment;
        ASSERT_TRUE(payment.Read(links.sent[0].GetReadStream()));
        EXPECT_EQ(payment.amount, c.amount) << c.name;
        EXPECT_EQ(std::string(payment.reason.GetStr()), "lesson") << c.name;
    }
    // The amount 20 was accepted above, so here the Cancel button alone accounts for nothing being
    // sent.
    links.sent.clear();
    driver.Arm([](plat::HWND dialog) {
        Type(dialog, CMoneyOfferPaymentDia::kAmount, "20");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(payments.OfferPayment(77)) << "a cancelled proposal";
    EXPECT_TRUE(links.sent.empty());
}

TEST_F(ThalersDialogsTest, TheOverviewEnablesTheExtensionOnlyWhenTheBalanceCoversThePrice) {
    struct Case {
        std::int32_t balance;
        std::int32_t price;
        bool enabled;
    };
    // A balance equal to the price is enough (100 against 100) and one short is not (99). A price
    // of 0 disables the extension, at a balance of 500 just as at 0.
    const Case cases[] = {{100, 100, true}, {99, 100, false}, {500, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        MoneyAccount account;
        account.balance = c.balance;
        EXPECT_EQ(MoneyAccountControls::CanExtend(account, c.price), c.enabled);
        driver.Arm([&](plat::HWND dialog) {
            EXPECT_EQ(plat::IsWindowEnabled(plat::GetDlgItem(dialog, CMoneyAccountDia::kExtend)) !=
                          0,
                      c.enabled)
                << c.balance << " against " << c.price;
            EXPECT_EQ(Text(dialog, MoneyAccountControls::kBalance),
                      std::to_string(c.balance) + " Thalers");
            // The packed date holds the day plus 32 times the month plus 512 times the year: 9 +
            // 384 + 1037312 gives 1037705, shown as 09.12.2026.
            EXPECT_EQ(Text(dialog, MoneyAccountControls::kDate), "09.12.2026");
            if (c.enabled)
                Screenshot(dialog, "thalers-account");
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_TRUE(
            RunMoneyAccountDialog(account, payments, PackedDate(kSubscriptionDate), c.price));
    }
}

TEST_F(ThalersDialogsTest, TheExtensionAsksAndSendsThePrice) {
    MoneyAccount account;
    account.balance = 100;
    // Two handlers are queued for two nested dialogs: the first presses the extension button of
    // the account dialog, the second serves the dialog which that opens.
    driver.Arm(
        [&](plat::HWND dialog) { ModalDialogDriver::Click(dialog, CMoneyAccountDia::kExtend); });
    driver.Arm([&](plat::HWND) {
        const plat::HWND dialog = WaitForFocusedDialog(GetPlainMessageText(3383).GetStr());
        // ASSERT_NE leaves this handler and not the test, so the checks after the dialog are still
        // made.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(dialog, CMoneyAccountExtendSubDia::kPrice), "100");
        Screenshot(dialog, "thalers-extension");
        ModalDialogDriver::Click(dialog, CMoneyAccountExtendSubDia::kExtend);
    });
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    // The recording service answers the question box with Yes from its script, so no real box
    // waits for a user. It lives on this stack, so the previous service goes back as soon as the
    // dialog returns.
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDYES});
    RunMoneyAccountDialog(account, payments, PackedDate(kSubscriptionDate), 100);
    plat::SetUiService(previous);
    ASSERT_EQ(links.sent.size(), 1u) << "Yes sends the extension and closes both dialogs";
    EXPECT_EQ(links.sent[0].subType, 471);
    EXPECT_EQ(links.sent[0].GetReadStream().ReadInt(), 100);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetUiMessageText(3394).GetStr()));
}

TEST_F(ThalersDialogsTest, APastedCodeWithDashesFillsTheFiveFieldsAndEnablesSubmitting) {
    MoneyAccount account;
    account.balance = 40;
    // Put on the clipboard before the dialog exists, so the code is there whenever the dialog
    // looks.
    Clipboard::CopyString(SString("AAAAA-BBBBB-CCCCC-DDDDD-EEEEE"));
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND submit = plat::GetDlgItem(dialog, CMoneyAccountSubmitVoucherDia::kSubmit);
        // The fields are compared after the submit button has come alive, because filling them may
        // take some message rounds.
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return plat::IsWindowEnabled(submit) != 0; }));
        const std::string expected[] = {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"};
        for (std::size_t g = 0; g < 5; ++g)
            EXPECT_EQ(Text(dialog, CMoneyAccountSubmitVoucherDia::kFields[g]), expected[g]);
        Screenshot(dialog, "thalers-voucher");
        ModalDialogDriver::Click(dialog, CMoneyAccountSubmitVoucherDia::kSubmit);
    });
    ResourceHandleSwitch resources;
    CMoneyAccountSubmitVoucherDia dialog(nullptr, account, payments);
    EXPECT_EQ(dialog.DoModal(), 6) << "sending ends the entry with Yes";
    ASSERT_EQ(links.sent.size(), 1u);
    EXPECT_EQ(links.sent[0].subType, 473);
    SString code;
    links.sent[0].GetReadStream().ReadString(code, 100);
    // The five groups of five travel as one run of 25 characters, without the dashes.
    EXPECT_EQ(std::string(code.GetStr()), "AAAAABBBBBCCCCCDDDDDEEEEE");
    Clipboard::Clear();
}

TEST_F(ThalersDialogsTest, FiveCharactersInTheFirstFieldMoveTheFocusToTheSecond) {
    MoneyAccount account;
    // A code left on the clipboard could fill the fields by itself, so it is emptied first.
    Clipboard::Clear();
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND second =
            plat::GetDlgItem(dialog, CMoneyAccountSubmitVoucherDia::kFields[1]);
        const plat::HWND first =
            plat::GetDlgItem(dialog, CMoneyAccountSubmitVoucherDia::kFields[0]);
        // The characters go straight to the first field one at a time, as typing would deliver
        // them, so it is the fifth that completes the field.
        for (const char c : std::string("ABCDE"))
            plat::SendMessage(first, plat::WM_CHAR, static_cast<plat::WPARAM>(c), 0);
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return plat::GetFocus() == second; }));
        EXPECT_EQ(
            plat::IsWindowEnabled(plat::GetDlgItem(dialog, CMoneyAccountSubmitVoucherDia::kSubmit)),
            0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ResourceHandleSwitch resources;
    CMoneyAccountSubmitVoucherDia dialog(nullptr, account, payments);
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    // Shows that the armed handler ran; had it not, the expectations inside it would have been
    // skipped unnoticed.
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_TRUE(links.sent.empty());
}

TEST_F(ThalersDialogsTest, TheConfirmationShowsTheProposal) {
    Payment payment;
    payment.amount = 30;
    payment.reason = "thanks for the lesson";
    // The same payment is shown twice, because both ways of closing count: OK must come back as
    // true, Cancel as false.
    for (const bool confirm : {true, false}) {
        driver.Arm([&](plat::HWND dialog) {
            EXPECT_EQ(Text(dialog, CConfirmPaymentDia::kAmount), "30");
            EXPECT_EQ(Text(dialog, CConfirmPaymentDia::kReason), "thanks for the lesson");
            EXPECT_EQ(Text(dialog, CConfirmPaymentDia::kPrompt), "Aldo proposes a payment:");
            if (confirm)
                Screenshot(dialog, "thalers-payment-confirmation");
            ModalDialogDriver::Click(dialog, confirm ? plat::IDOK : plat::IDCANCEL);
        });
        EXPECT_EQ(RunConfirmPaymentDialog(payment, SString("Payment"),
                                          SString("Aldo proposes a payment:")),
                  confirm);
    }
}

} // namespace
