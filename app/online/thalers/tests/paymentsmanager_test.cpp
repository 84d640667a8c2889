// The payments manager against recording links: what it sends for the account, a purchase, the
// extension and a voucher; payment proposals (refused to oneself, with amount 0, clamped) and
// the answers to arriving payments; the server's shop address (web addresses only, the query's
// values encoded) and the result texts.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/thalers/moneyaccount.h"
#include "app/online/thalers/paymentsmanager.h"
#include "app/online/thalers/tests/thalerstestlinks.h"
#include "app/online/thalers/thalersdialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(std::int32_t number) {
    return GetMessageText(number).GetStr();
}

// Gives every test its own message catalogue, recording links and a manager wired to them. The
// destructor clears what is shared by the whole program.
class PaymentsManagerTest : public ::testing::Test {
protected:
    PaymentsManagerTest() { SetProgramMessageManager(&messages); }
    ~PaymentsManagerTest() override {
        // The handlers capture locals of a finished test, so they are replaced before another test
        // can reach them.
        ThalersDialogs::Get() = ThalersDialogs();
        // The body runs before the members are destroyed, so the program never keeps a pointer to
        // a dead catalogue.
        SetProgramMessageManager(nullptr);
    }
    // Builds an arriving message: type 1000 is what Dispatch accepts as UserData, and userId is
    // the sender.
    SocketsMessage Routed(std::uint16_t subType, std::int32_t userId = 1) {
        SocketsMessage message(1000, userId, 0);
        message.subType = subType;
        return message;
    }
    // Decodes the payload of the newest recorded message, so a test checks what went over the wire
    // and not the object passed in.
    Payment LastPayment() {
        EXPECT_FALSE(links.sent.empty());
        Payment payment;
        SocketsMessage last = links.sent.back();
        EXPECT_TRUE(payment.Read(last.GetReadStream()));
        return payment;
    }

    ProgramMessageManager messages{0};
    ThalersTestLinks links;
    // Must stay below links, since members are built in declaration order and the manager is built
    // from links.
    PaymentsManager manager{links.Payments()};
};

TEST_F(PaymentsManagerTest, RequestsCarryTheOwnIdAndTheirFields) {
    manager.RequestAccount();
    manager.BuyThalers();
    manager.ExtendSubscription(40);
    manager.SubmitVoucher(SString("ABCDE"));
    // An assertion that stops the test, since the code below indexes four messages.
    ASSERT_EQ(links.sent.size(), 4u);
    const std::uint16_t subTypes[] = {450, 453, 471, 473};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(links.sent[i].subType, subTypes[i]);
        EXPECT_EQ(links.sent[i].userId, ThalersTestLinks::kOwnId);
        EXPECT_EQ(links.sent[i].value, 1);
    }
    SString text;
    DataBuffer& purchase = links.sent[1].GetReadStream();
    std::vector<std::string> texts;
    // The own name comes first, then the four texts the registeredUser link fills in.
    for (int i = 0; i < 5; ++i) {
        purchase.ReadString(text, 100);
        texts.push_back(text.GetStr());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Fenna", "John", "Doe", "", "board"}));
    DataBuffer& extension = links.sent[2].GetReadStream();
    EXPECT_EQ(extension.ReadInt(), 40);
    // ExtendSubscription writes a 0 between the price and the name.
    EXPECT_EQ(extension.ReadInt(), 0);
    extension.ReadString(text, 100);
    EXPECT_EQ(std::string(text.GetStr()), "Fenna");
    DataBuffer& voucher = links.sent[3].GetReadStream();
    voucher.ReadString(text, 100);
    EXPECT_EQ(std::string(text.GetStr()), "ABCDE");
    EXPECT_EQ(voucher.ReadInt(), 0);
}

TEST_F(PaymentsManagerTest, ProposalsAreRefusedToOneselfAndWithoutAnAmount) {
    struct Case {
        const char* name;
        std::int32_t userId;
        bool confirmed;
        std::int32_t typed;
        bool sent;
        std::int32_t amount;
    };
    // The own id is refused before a dialog opens. With -3 the clamp gives 0, which is refused
    // like a typed 0, and 2500 is cut to 1000.
    const Case cases[] = {
        {"to oneself", ThalersTestLinks::kOwnId, true, 5, false, 0},
        {"cancelled", 77, false, 5, false, 0},
        {"amount 0", 77, true, 0, false, 0},
        {"amount -3", 77, true, -3, false, 0},
        {"amount 2500", 77, true, 2500, true, 1000},
        {"amount 20", 77, true, 20, true, 20},
    };
    for (const Case& c : cases) {
        links.sent.clear();
        std::string askedName;
        // -1 cannot be the opening amount, so it shows whether the dialog ran.
        std::int32_t opened = -1;
        // Set anew in each round, because it captures that round's locals by reference.
        ThalersDialogs::Get().proposal = [&](PaymentRequest& request, const SString& name) {
            askedName = name.GetStr();
            opened = request.amount;
            EXPECT_TRUE(links.nested) << c.name << ": server messages go on meanwhile";
            request.amount = c.typed;
            request.reason = "lesson";
            return c.confirmed;
        };
        EXPECT_EQ(manager.OfferPayment(c.userId), c.sent) << c.name;
        // The flag must be back off after a cancelled dialog too, not only after a sent proposal.
        EXPECT_FALSE(links.nested) << c.name;
        ASSERT_EQ(links.sent.size(), c.sent ? 1u : 0u) << c.name;
        if (!c.sent)
            continue;
        // The dialog opens with the default 5 whatever is typed later.
        EXPECT_EQ(opened, 5) << c.name;
        EXPECT_EQ(askedName, "user77") << c.name;
        EXPECT_EQ(links.sent[0].value, 77) << c.name;
        const Payment payment = LastPayment();
        EXPECT_EQ(payment.kind, PaymentKind::kProposal) << c.name;
        EXPECT_EQ(payment.amount, c.amount) << c.name;
        EXPECT_EQ(std::string(payment.from.GetStr()), "Fenna") << c.name;
        EXPECT_EQ(std::string(payment.to.GetStr()), "user77") << c.name;
        // Proposal sets no date, so the word stays 0.
        EXPECT_EQ(payment.date.GetWord(), 0u) << c.name;
    }
}

// Checks that an answer is the received record with another kind, sent to the message's sender.
TEST_F(PaymentsManagerTest, AProposalFromUser77IsAnsweredTo77WithTheOtherFieldsUnchanged) {
    for (const bool confirm : {true, false}) {
        links.sent.clear();
        std::string prompt;
        ThalersDialogs::Get().confirmation = [&](const Payment&, const SString& title,
                                                 const SString& text) {
            EXPECT_EQ(std::string(title.GetStr()), Text(2626));
            prompt = text.GetStr();
            return confirm;
        };
        Payment proposal;
        proposal.kind = PaymentKind::kProposal;
        // The fields set here get values unlike their defaults, so one lost on the way shows up in
        // the comparison below.
        proposal.amount = 30;
        proposal.reason = "thanks";
        proposal.code = "C1";
        proposal.from = "Aldo";
        proposal.to = "Fenna";
        proposal.date = PackedDate(0x00FD5189);
        proposal.time = PackedTime(0x0A000000);
        SocketsMessage message = Routed(452, 77);
        proposal.Write(message.GetStream());
        EXPECT_TRUE(manager.Dispatch(message));
        // The name comes from the sender's id through userName, not from the record's from text,
        // which is Aldo.
        EXPECT_EQ(prompt, "user77 " + Text(2625) + ":");
        ASSERT_EQ(links.sent.size(), 1u);
        EXPECT_EQ(links.sent[0].value, 77);
        Payment answer = LastPayment();
        EXPECT_EQ(answer.kind, confirm ? PaymentKind::kConfirmed : PaymentKind::kDeclined);
        // With the kind put back, any remaining difference between the two records is an error.
        answer.kind = PaymentKind::kProposal;
        // Comparing the written bytes covers the fields Write puts out without listing them here.
        DataBuffer a, b;
        answer.Write(a);
        proposal.Write(b);
        EXPECT_EQ(std::string(a.ToText().GetStr()), std::string(b.ToText().GetStr()));
    }
}

// Covers kinds that open no dialog: a confirmation is answered, the others show a text or do
// nothing.
TEST_F(PaymentsManagerTest, ArrivingPaymentsOfTheOtherKinds) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::size_t sent;
        std::string info;
        std::string line;
    };
    // A declined payment names to, a notice names from. The completed one has no reason, so its
    // line lacks the "Re:" part; kind 9 falls to the default case.
    const Case cases[] = {
        {"confirmed", 2, 1, "", ""},
        {"declined", 3, 0, "Aldo " + Text(2972), ""},
        {"a notice", 4, 0, "Fenna " + Text(2973), ""},
        {"completed", 21, 0, "",
         Text(2624) + ": 30 Thalers., " + Text(1118) + ": Fenna -> Aldo, code= "},
        {"an unknown kind", 9, 0, "", ""},
    };
    for (const Case& c : cases) {
        links.sent.clear();
        links.infos.clear();
        links.lines.clear();
        Payment payment;
        payment.kind = static_cast<PaymentKind>(c.kind);
        payment.amount = 30;
        payment.from = "Fenna";
        payment.to = "Aldo";
        SocketsMessage message = Routed(452, 77);
        payment.Write(message.GetStream());
        EXPECT_TRUE(manager.Dispatch(message)) << c.name;
        EXPECT_EQ(links.sent.size(), c.sent) << c.name;
        if (c.sent == 1) {
            EXPECT_EQ(LastPayment().kind, PaymentKind::kProposerAnswer) << c.name;
            EXPECT_EQ(links.sent[0].value, 77) << c.name;
        }
        EXPECT_EQ(links.infos,
                  c.info.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.info})
            << c.name;
        EXPECT_EQ(links.lines,
                  c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << c.name;
        // Only a case with a line may look at the last colour, as the list could be empty
        // otherwise.
        if (!c.line.empty())
            EXPECT_EQ(links.colours.back(), 14) << c.name;
    }
}

TEST_F(PaymentsManagerTest, OnlyWebShopAddressesAreOpenedWithTheirQueryEncoded) {
    struct Case {
        const char* name;
        const char* shop;
        const char* coin;
        std::string opened;
    };
    // The first two keep their spelling and get the query appended, with & as %26 and = as %3D.
    // The others fail on the scheme, on the space or on the missing host.
    const Case cases[] = {
        {"an http address", "http://127.0.0.1:8080/shop/thalers?", "c0in",
         "http://127.0.0.1:8080/shop/thalers?user=Fenna&coin=c0in"},
        {"an https address", "HTTPS://shop.example/shop/thalers?", "a&b=c",
         "HTTPS://shop.example/shop/thalers?user=Fenna&coin=a%26b%3Dc"},
        {"empty", "", "c", ""},
        {"a file address", "file:///etc/passwd?", "c", ""},
        {"a path", "/usr/bin/xterm", "c", ""},
        {"a script", "javascript:alert(1)//", "c", ""},
        {"a space inside", "http://host/a b?", "c", ""},
        {"no host", "http:///shop?", "c", ""},
    };
    for (const Case& c : cases) {
        links.opened.clear();
        SocketsMessage message = Routed(454);
        message.GetStream().WriteString(SString(c.shop));
        message.GetStream().WriteString(SString(c.coin));
        // A refused address still counts as a handled message.
        EXPECT_TRUE(manager.Dispatch(message)) << c.name;
        EXPECT_EQ(links.opened, c.opened.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.opened})
            << c.name;
    }
}

TEST_F(PaymentsManagerTest, TheThalersPageIsTheNeutralShopPathForTheLanguage) {
    // Uses the site the links start with, which the first expected address shows to be the same as
    // the one set next.
    EXPECT_TRUE(manager.OpenThalersPage(1));
    links.shopSite = "http://127.0.0.1:8080";
    EXPECT_TRUE(manager.OpenThalersPage(3));
    // 0 has no case of its own and falls back to the English page.
    EXPECT_TRUE(manager.OpenThalersPage(0));
    links.shopSite = "file:///tmp";
    EXPECT_FALSE(manager.OpenThalersPage(0));
    // Three entries for four calls: the last was refused before reaching the opener.
    EXPECT_EQ(links.opened,
              (std::vector<std::string>{"http://127.0.0.1:8080/shop/thalers?lang=de&user=Fenna",
                                        "http://127.0.0.1:8080/shop/thalers?lang=fr&user=Fenna",
                                        "http://127.0.0.1:8080/shop/thalers?lang=en&user=Fenna"}));
}

TEST_F(PaymentsManagerTest, ResultsShowTheirTexts) {
    struct Case {
        std::uint16_t subType;
        std::int32_t result;
        std::int32_t text; // 0: none
    };
    // Extension result 3 shows nothing, whereas voucher results 8 and 0 lie outside 1 to 7 and
    // show the fallback text 3430.
    const Case cases[] = {{472, 1, 3379}, {472, 2, 3380}, {472, 3, 0},    {474, 1, 3379},
                          {474, 2, 3382}, {474, 3, 3381}, {474, 4, 3386}, {474, 5, 3387},
                          {474, 6, 3388}, {474, 7, 3397}, {474, 8, 3430}, {474, 0, 3430}};
    for (const Case& c : cases) {
        links.infos.clear();
        SocketsMessage message = Routed(c.subType);
        message.GetStream().WriteInt(c.result);
        // An extra number the handlers leave unread.
        message.GetStream().WriteInt(0);
        EXPECT_TRUE(manager.Dispatch(message));
        EXPECT_EQ(links.infos,
                  c.text == 0 ? std::vector<std::string>{} : std::vector<std::string>{Text(c.text)})
            << c.subType << " result " << c.result;
    }
}

TEST_F(PaymentsManagerTest, TheAccountOpensTheOverviewWithItsDateAndPrice) {
    MoneyAccount shown;
    PackedDate date(0);
    std::int32_t price = 0;
    ThalersDialogs::Get().account = [&](const MoneyAccount& account, PaymentsManager&,
                                        PackedDate subscriptionDate, std::int32_t extensionPrice) {
        // Copied, because the account passed in is a local of OnAccount.
        shown = account;
        date = subscriptionDate;
        price = extensionPrice;
        EXPECT_TRUE(links.nested);
        return true;
    };
    MoneyAccount account;
    account.balance = 120;
    SocketsMessage message = Routed(451);
    // The account goes first, then the date word and the price, the order in which OnAccount reads
    // them.
    account.Write(message.GetStream());
    message.GetStream().WriteInt(0x00FD5189);
    message.GetStream().WriteInt(100);
    EXPECT_TRUE(manager.Dispatch(message));
    EXPECT_EQ(shown.balance, 120);
    EXPECT_EQ(date.GetWord(), 0x00FD5189u);
    EXPECT_EQ(price, 100);
    SocketsMessage other = Routed(455);
    EXPECT_FALSE(manager.Dispatch(other)) << "other sub-types are the lobby's";
    // A message of another type whose sub-type word reads 451 is no account.
    SocketsMessage notRouted(std::uint16_t{451}, 1, 0);
    notRouted.subType = 451;
    // A new balance makes a wrong acceptance visible: shown would change from 120 to 7.
    account.balance = 7;
    account.Write(notRouted.GetStream());
    EXPECT_FALSE(manager.Dispatch(notRouted)) << "only routed messages are the manager's";
    EXPECT_EQ(shown.balance, 120);
    links.guest = true;
    // The guest link is asked at each call, so the change shows at once.
    EXPECT_FALSE(manager.IsAvailable());
}

} // namespace
