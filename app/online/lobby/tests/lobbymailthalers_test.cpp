// Two lobby managers in one process on the loopback server: a mail written by one arrives in
// the other's inbox and its receipt comes back; a payment the member proposes is confirmed by
// the other and answered; the account, the purchase, a voucher and the premium thalers
// question travel as the server expects them.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/thalers/thalersdialogs.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kMainHall = 10;

// Walks the chain of ids that starts at the inbox or outbox head and reads each mail from the
// store. The subjects come in chain order. The store pointer is dereferenced without a check, so
// the manager must already have one.
std::vector<std::string> Subjects(const LobbyManager& manager, bool inbox) {
    const MailStore& store = *manager.GetMailStore();
    std::vector<std::string> subjects;
    for (const std::int32_t id : store.ChainIds(inbox ? store.inboxHead : store.outboxHead)) {
        MessagingItem item;
        store.Get(item, id);
        subjects.push_back(item.subject.GetStr());
    }
    return subjects;
}

// How many mails the manager's mail handler took from the server.
int MailsHandled(const LobbyManager& manager) {
    // The record adds up over the manager's life, so callers wait for a total, such as 1 after the
    // first mail, and not for a change.
    const auto& handled = manager.GetHandled();
    return static_cast<int>(std::count_if(handled.begin(), handled.end(), [](const auto& one) {
        return one.handler == "HandleMailMessage";
    }));
}

// A manager that keeps the types of the messages it sends.
class SentTypesManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t sendFlag) override {
        // Noted before the base sends, so a type is kept even when the base call fails.
        sentTypes.push_back(message.Type());
        return LobbyManager::Send(message, sendFlag);
    }
    std::vector<MessageType> sentTypes;
};

class LobbyMailThalers : public ::testing::Test {
protected:
    // The extra arguments follow the fixed ones. A failed ASSERT in here only leaves this helper,
    // so the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start(const std::vector<std::string>& extra) {
        std::vector<std::string> arguments{"--rooms", "--user", "tester:secret"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.Start(arguments, true));
        Connect(member);
        // The member is in the hall before the second manager connects, which keeps the order of
        // the two log-ons the same in each run.
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(member); }));
        Connect(other);
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(other); }));
        // The tests address the other by id through the member, so the member's player list must
        // hold him before a test goes on.
        ASSERT_TRUE(
            ardenix_testing::PumpUntil([&] { return member.FindPlayer(other.GetOwnId()); }));
    }
    ~LobbyMailThalers() override {
        // These dialog tables outlive the fixture, and the tests store lambdas in them that
        // capture local variables by reference. Fresh tables keep a later test from calling into
        // variables that are gone.
        MailDialogs::Get() = MailDialogs();
        ThalersDialogs::Get() = ThalersDialogs();
    }
    void Connect(LobbyManager& manager) {
        // The trust file and the server list are set first, because the connection is opened with
        // them.
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
    }
    static bool InMainHall(LobbyManager& manager) {
        // The room number alone is not enough: the own player must also stand in the player list.
        return manager.GetCurrentRoom().roomId == kMainHall &&
               manager.FindPlayer(manager.GetOwnId());
    }

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyServer server;
    // Both managers are declared after the server and the bed, so they are destroyed before them.
    LobbyManager member{LogonIdentity("tester", "secret", SString()), nullptr};
    SentTypesManager other{LogonIdentity("Guest"), nullptr};
};

TEST_F(LobbyMailThalers, AMailArrivesInTheOthersInboxAndItsReceiptComesBack) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // Counter 2 starts at 3, so that the use of one mail can be seen below.
    member.GetAccountLimits().Set(2, 3);
    // Takes the place of the compose dialog: it fills in the mail and answers true, as a user who
    // sends it.
    MailDialogs::Get().compose = [](MessagingItem& mail, const std::vector<SString>&) {
        mail.subject = "Friday";
        mail.text = "{\\rtf1\\ansi{\\colortbl;\\red0\\green255\\blue0;}\\cf1 green\\cf0\\par}";
        mail.receiptRequested = 1;
        mail.userWritten = 1;
        return true;
    };
    member.WriteMailTo(other.GetOwnId());
    // Posted at once: the mail stands in the writer's outbox before the server has it.
    ASSERT_EQ(Subjects(member, false), std::vector<std::string>{"Friday"});
    ASSERT_TRUE(server.WaitForLine("MAIL from=tester to=Guest "));
    EXPECT_TRUE(server.HasLine("MAIL from=tester to=Guest subject=Friday receipt=1 auto=0"));
    // The inbox is read once the mail was handled, whether it was taken or not.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return MailsHandled(other) == 1; }));
    // This also guards the read of the inbox head below, which needs a stored mail.
    ASSERT_EQ(Subjects(other, true), std::vector<std::string>{"Friday"});
    // The receipt went out while the mail was handled.
    ASSERT_EQ(std::count(other.sentTypes.begin(), other.sentTypes.end(), MessageType::Mail), 1);
    MessagingItem arrived;
    other.GetMailStore()->Get(arrived, other.GetMailStore()->inboxHead);
    // The colour table of the RTF text must survive the journey, not only the plain words.
    EXPECT_NE(std::string(arrived.text.GetStr()).find("\\green255"), std::string::npos);
    EXPECT_EQ(arrived.outgoing, 0);
    EXPECT_EQ(Subjects(member, false), std::vector<std::string>{"Friday"});
    // Sending one mail took one from the counter, 3 to 2.
    EXPECT_EQ(member.GetAccountLimits().Get(2), 2);
    // The receipt travels back and lands in the writer's inbox as an automatic receipt.
    ASSERT_TRUE(server.WaitForLine("MAIL from=Guest to=tester"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return MailsHandled(member) == 1; }));
    // The member's inbox was empty before, so its head is the receipt.
    ASSERT_EQ(Subjects(member, true).size(), 1u);
    MessagingItem receipt;
    member.GetMailStore()->Get(receipt, member.GetMailStore()->inboxHead);
    EXPECT_EQ(receipt.autoReceipt, 1);
    EXPECT_EQ(std::string(receipt.recipient.GetStr()), "tester");
    EXPECT_TRUE(Subjects(other, false).empty()) << "a receipt is not stored as sent";
}

TEST_F(LobbyMailThalers, AProposedPaymentIsConfirmedByTheOtherAndAnswered) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // Plays the proposal dialog: amount and reason are filled in, and true lets the offer go out.
    ThalersDialogs::Get().proposal = [](PaymentRequest& request, const SString&) {
        request.amount = 12;
        request.reason = "lesson";
        return true;
    };
    std::string prompt;
    ThalersDialogs::Get().confirmation = [&](const Payment& payment, const SString&,
                                             const SString& text) {
        prompt = text.GetStr();
        // True accepts the payment. Any amount other than 12 would be declined, so a damaged
        // amount would show in the answer too.
        return payment.amount == 12;
    };
    EXPECT_TRUE(member.GetPaymentsManager()->OfferPayment(other.GetOwnId()));
    // The exchange leaves three payments at the server: kind 1 with the reason, kind 2 between the
    // same two users, and kind 20, all with the amount 12.
    EXPECT_TRUE(server.WaitForLine("PAYMENT kind=1 amount=12 from=tester to=Guest reason=lesson"));
    EXPECT_TRUE(server.WaitForLine("PAYMENT kind=2 amount=12 from=tester to=Guest"));
    EXPECT_TRUE(server.WaitForLine("PAYMENT kind=20 amount=12"));
    // rfind with position 0 finds the text only at the very start, so the prompt must begin with
    // the payer's name.
    EXPECT_EQ(prompt.rfind("tester ", 0), 0u) << prompt;
}

TEST_F(LobbyMailThalers, TheAccountVoucherAndPremiumQuestionTravelAsTheServerExpects) {
    ASSERT_NO_FATAL_FAILURE(Start({"--balance", "100", "--extension-price", "100",
                                   "--voucher-result", "8", "--then", "premium:Aldo:1:4711"}));
    // -1 marks that the account dialog has not run yet; the wait below ends once a balance of 0 or
    // more was stored.
    std::int32_t balance = -1;
    std::int32_t price = -1;
    ThalersDialogs::Get().account = [&](const MoneyAccount& account, PaymentsManager& payments,
                                        PackedDate, std::int32_t extensionPrice) {
        balance = account.balance;
        price = extensionPrice;
        // The voucher is sent from inside the account dialog, through the payments manager handed
        // to it.
        payments.SubmitVoucher(SString("AAAAABBBBBCCCCCDDDDDEEEEE"));
        return true;
    };
    // Enter on the premium question answers No.
    EXPECT_TRUE(server.WaitForLine("PREMIUM answer=1 value=4711 name=Aldo own=tester"));
    // Must hold before the first box is read by its index.
    ASSERT_FALSE(bed.ui.boxes.empty());
    // The second button is the default one, which is why Enter means No here.
    EXPECT_NE(bed.ui.boxes[0].type & plat::MB_DEFBUTTON2, 0u);
    member.GetPaymentsManager()->RequestAccount();
    EXPECT_TRUE(server.WaitForLine("THALERS account user=tester"));
    // The server's note of the request comes before its answer is handled here, so the balance has
    // to be waited for separately.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return balance >= 0; }));
    EXPECT_EQ(balance, 100);
    EXPECT_EQ(price, 100);
    EXPECT_TRUE(server.WaitForLine("THALERS voucher code=AAAAABBBBBCCCCCDDDDDEEEEE user=tester"));
    EXPECT_TRUE(
        ardenix_testing::PumpUntil([&] { return bed.BoxSays(GetMessageText(3430).GetStr()); }));
    member.GetPaymentsManager()->BuyThalers();
    EXPECT_TRUE(server.WaitForLine("THALERS buy user=tester"));
}

} // namespace
