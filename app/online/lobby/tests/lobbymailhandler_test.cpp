// The lobby's mail handler over a host of the test's own: which messages it takes, the mail it
// drops, stores and answers with a receipt, the mail it posts against the allowance counter,
// the server's mail it completes, and the notice that the inbox was shown.
#include "app/online/lobby/lobbymailhandler.h"

#include "app/online/connection/accountlimits.h"
#include "app/online/mail/mailstore.h"
#include "app/online/mail/messagingitem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Checks the mail handler by calling it directly and looking at what it did to its host. MailHost
// records each call the handler makes and answers the questions it asks, so a test sets foes,
// compose or limits first, then calls Handle, Post or SendMailboxOpened, and last compares the
// recorded lists and counters. MailOf packs a mail into a message as it would arrive, and SentMail
// unpacks one that the handler sent. The tests that look into the inbox or outbox give the handler
// a MailStore over a scratch folder, named by process id and removed at the end.
constexpr std::int32_t kMailerId = 5150;

// Records rather than acts. Left as constructed it knows no foes and cancels every compose, so a
// test has to set compose before any mail can be posted or completed.
class MailHost : public LobbyMailHost {
public:
    void NoteMailHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    void ReportDamagedMail(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetMailUserId() const override { return kMailerId; }
    SString GetMailUserName() const override { return "Maren"; }
    // The set compares exactly, so a foe entered as "vlad" is found only when the handler asks
    // with the name already in lower case.
    bool IsFoeName(const SString& name) const override { return foes.count(name.GetStr()) > 0; }
    bool ComposeMail(MessagingItem& mail, bool modal) override {
        composedModal.push_back(modal);
        // An unset compose counts as the user cancelling; calling an empty std::function would
        // throw instead.
        return compose ? compose(mail) : false;
    }
    AccountLimits& GetMailLimits() override { return limits; }
    void AddMailLine(const SString&, std::int16_t colour) override {
        lineColours.push_back(colour);
    }
    void TellMailboxChanged() override { ++mailboxChanges; }
    int SendMail(const SocketsMessage& message) override {
        sent.push_back(message);
        return 1;
    }

    std::set<std::string> foes;
    std::function<bool(MessagingItem&)> compose;
    std::vector<bool> composedModal;
    std::vector<std::string> handled;
    std::vector<std::int16_t> lineColours;
    std::vector<SocketsMessage> sent;
    AccountLimits limits;
    int damaged = 0;
    int mailboxChanges = 0;
};

SocketsMessage MailOf(MessageType type, const MessagingItem& mail) {
    SocketsMessage message(type, 1, 0);
    mail.Write(message.GetStream());
    return message;
}

// Reads from its own copy, so a message kept in host.sent can be passed even through a const
// reference. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
MessagingItem SentMail(SocketsMessage message) {
    MessagingItem mail;
    EXPECT_TRUE(mail.Read(message.GetReadStream()));
    return mail;
}

MessagingItem MailFrom(const char* sender) {
    MessagingItem mail;
    mail.sender = sender;
    mail.recipient = "Maren";
    mail.subject = "Saturday";
    mail.text = "The club plays at eight.";
    return mail;
}

// The host is declared before the handler because the handler is built from it and must be
// destroyed first. gtest builds a new fixture for each test, so no records carry over.
class MailHandlerTest : public testing::Test {
protected:
    MailHost host;
    LobbyMailHandler handler{host};
};

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TakenCase {
    const char* name;
    MessageType type;
    bool taken;
};

class MailHandlerTakes : public MailHandlerTest, public testing::WithParamInterface<TakenCase> {};

TEST_P(MailHandlerTakes, OnlyTheMailsKinds) {
    // Each kind carries the same readable mail, so a refusal can only come from the message type.
    SocketsMessage message = MailOf(GetParam().type, MailFrom("Tjark"));
    EXPECT_EQ(handler.Handle(message), GetParam().taken);
    EXPECT_EQ(host.handled.size(), GetParam().taken ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MailHandlerTakes,
    testing::Values(TakenCase{"Mail", MessageType::Mail, true},
                    TakenCase{"ServerMail", MessageType::ServerMail, true},
                    TakenCase{"Chat", MessageType::Chat, false},
                    TakenCase{"MailboxOpened", MessageType::MailboxOpened, false},
                    TakenCase{"ServerMailReply", MessageType::ServerMailReply, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailHandlerTest, AMailFromAFoeIsDroppedWhateverTheCaseOfHisName) {
    host.foes = {"vlad"};
    MessagingItem mail = MailFrom("Vlad");
    // Asking for a receipt makes the empty sent list below mean something: the mail is dropped
    // before the receipt step.
    mail.receiptRequested = 1;
    SocketsMessage message = MailOf(MessageType::Mail, mail);
    // A dropped mail still counts as taken; the false result is for kinds that are not the
    // handler's.
    EXPECT_TRUE(handler.Handle(message));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleMailMessage"});
    EXPECT_TRUE(host.lineColours.empty());
    EXPECT_EQ(host.mailboxChanges, 0);
    EXPECT_TRUE(host.sent.empty()) << "no receipt for a foe";
}

TEST_F(MailHandlerTest, AMailIsAnnouncedAndOneAskingForItIsAnsweredWithAReceipt) {
    MessagingItem mail = MailFrom("Tjark");
    SocketsMessage plain = MailOf(MessageType::Mail, mail);
    handler.Handle(plain);
    EXPECT_EQ(host.lineColours, std::vector<std::int16_t>{LobbyMailHandler::kColourNewMail});
    EXPECT_EQ(host.mailboxChanges, 1);
    EXPECT_TRUE(host.sent.empty());

    // Only this flag differs from the first mail, which sent nothing, so sent[0] has to be the
    // receipt.
    mail.receiptRequested = 1;
    SocketsMessage asking = MailOf(MessageType::Mail, mail);
    handler.Handle(asking);
    ASSERT_EQ(host.sent.size(), 1u);
    const SocketsMessage& receipt = host.sent[0];
    EXPECT_EQ(receipt.Type(), MessageType::Mail);
    EXPECT_EQ(receipt.subType, 1);
    EXPECT_EQ(receipt.userId, kMailerId);
    EXPECT_EQ(receipt.value, 1);
    const MessagingItem answer = SentMail(receipt);
    // The names swap: a mail from Tjark to Maren is answered by one from Maren to Tjark, marked as
    // an automatic receipt.
    EXPECT_EQ(answer.recipient, SString("Tjark"));
    EXPECT_EQ(answer.sender, SString("Maren"));
    EXPECT_EQ(answer.autoReceipt, 1);
}

TEST_F(MailHandlerTest, AMailThatDoesNotReadIsReportedAndNothingElse) {
    for (const MessageType type : {MessageType::Mail, MessageType::ServerMail}) {
        SocketsMessage cut(type, 1, 0);
        // One lone integer is far less than the fields a mail writes, so reading it back fails.
        cut.GetStream().WriteInt(2000000);
        EXPECT_TRUE(handler.Handle(cut));
    }
    // One report for each of the two kinds; the server's mail must not reach the compose dialog
    // half read.
    EXPECT_EQ(host.damaged, 2);
    EXPECT_TRUE(host.composedModal.empty());
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.mailboxChanges, 0);
}

TEST_F(MailHandlerTest, TheServersMailGoesBackOnlyWhenTheUserCompletesIt) {
    SocketsMessage offered = MailOf(MessageType::ServerMail, MailFrom("Server"));
    handler.Handle(offered);
    EXPECT_TRUE(host.sent.empty()) << "cancelled";

    host.compose = [](MessagingItem& mail) {
        mail.text = "Done.";
        return true;
    };
    SocketsMessage again = MailOf(MessageType::ServerMail, MailFrom("Server"));
    handler.Handle(again);
    // Both offers opened the dialog, the cancelled one too, and neither modally, unlike a mail the
    // user posts.
    EXPECT_EQ(host.composedModal, (std::vector<bool>{false, false}));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::ServerMailReply);
    EXPECT_EQ(host.sent[0].subType, 1);
    EXPECT_EQ(SentMail(host.sent[0]).text, SString("Done."));
}

TEST_F(MailHandlerTest, APostedMailGoesFromTheOwnNameAndTheLastOneAllowedIsSaid) {
    MessagingItem cancelled = MailFrom("");
    EXPECT_FALSE(handler.Post(cancelled));
    EXPECT_TRUE(host.sent.empty());

    // Counter 2 is the one a posted mail draws on. With 1 left, this post takes it to 0 and the
    // last-mail line appears; in the outbox test 5 goes to 4 and no such line is added.
    host.limits.Set(2, 1);
    host.compose = [](MessagingItem&) { return true; };
    MessagingItem mail = MailFrom("");
    mail.recipient = "Tjark";
    EXPECT_TRUE(handler.Post(mail));
    // The first entry comes from the cancelled post, which shows that it got as far as the dialog
    // and was not stopped earlier.
    EXPECT_EQ(host.composedModal, (std::vector<bool>{true, true}));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::Mail);
    EXPECT_EQ(host.sent[0].subType, 1);
    EXPECT_EQ(SentMail(host.sent[0]).sender, SString("Maren"));
    EXPECT_EQ(host.limits.Get(2), 0);
    EXPECT_EQ(host.lineColours, std::vector<std::int16_t>{LobbyMailHandler::kColourLastMail});
    // Post works on the caller's own item, so the outgoing mark can be seen here after it returns.
    EXPECT_EQ(mail.outgoing, 1);
    EXPECT_EQ(host.mailboxChanges, 1);
}

// A posted mail goes to the outbox; only an outbox the disk refuses is said, in the store's
// colour. The refusing folder is a plain file, which no mail file can be written under.
TEST(MailHandlerPosting, APostedMailIsKeptInTheOutboxAndOnlyAFailedSaveIsSaid) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() /
        ("ardenix-outbox-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "good");
    // The temporary stream closes at the end of this statement, so the plain file exists before a
    // store is pointed at it.
    std::ofstream(scratch / "plainfile") << "not a folder";
    struct Case {
        const char* name;
        std::filesystem::path folder;
        std::vector<std::int16_t> lines;
    };
    const Case cases[] = {
        {"a writable folder", scratch / "good", {}},
        {"a folder that is a file", scratch / "plainfile", {LobbyMailHandler::kColourStoreError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailHost host;
        host.limits.Set(2, 5);
        host.compose = [](MessagingItem&) { return true; };
        LobbyMailHandler handler(
            host, std::make_unique<MailStore>(MailStore::Folders{c.folder, c.folder}));
        MessagingItem mail = MailFrom("");
        EXPECT_TRUE(handler.Post(mail));
        MailStore& store = *handler.GetStore();
        // The chain holds the mail in both cases: a failed save does not take it out of the store
        // in memory.
        EXPECT_EQ(store.ChainIds(store.outboxHead).size(), 1u);
        EXPECT_EQ(host.lineColours, c.lines);
        // The allowance is spent even when the save fails, since the mail was sent.
        EXPECT_EQ(host.limits.Get(2), 4);
    }
    std::filesystem::remove_all(scratch);
}

// A host whose sending posts a second mail, as a message loop run while the first is sent
// could.
class ReenteringHost : public MailHost {
public:
    // Posts before recording the outer message. Were the inner post let through, it would call
    // SendMail again and recurse without end.
    int SendMail(const SocketsMessage& message) override {
        MessagingItem second;
        innerPosts.push_back(handler->Post(second));
        return MailHost::SendMail(message);
    }
    // Set after construction because the handler needs the host first; it must be set before
    // anything is sent, as SendMail uses it unchecked.
    LobbyMailHandler* handler = nullptr;
    std::vector<bool> innerPosts;
};

TEST(MailHandlerPosting, AMailPostedWhileAnotherIsSentIsRefused) {
    ReenteringHost host;
    // Compose accepts everything, so the inner post's false result cannot be a cancelled dialog.
    host.compose = [](MessagingItem&) { return true; };
    LobbyMailHandler handler{host};
    host.handler = &handler;
    MessagingItem first = MailFrom("");
    EXPECT_TRUE(handler.Post(first));
    EXPECT_EQ(host.innerPosts, std::vector<bool>{false});
    EXPECT_EQ(host.sent.size(), 1u);
    MessagingItem later = MailFrom("");
    EXPECT_TRUE(handler.Post(later)) << "the guard is down once the first is posted";
}

TEST_F(MailHandlerTest, OpeningTheInboxIsToldWithoutAPayload) {
    handler.SendMailboxOpened();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::MailboxOpened);
    EXPECT_EQ(host.sent[0].subType, 1);
    EXPECT_EQ(host.sent[0].userId, kMailerId);
    EXPECT_FALSE(host.sent[0].HasPayload());
}

} // namespace

// A server that never stops sending mail fills the inbox up to its limit, not beyond: the
// mails past it are not kept and get no receipt, the user is told once; once he deleted a mail
// the inbox takes one again, and when it is full again he is told again.
TEST(MailHandlerLimit, TheInboxKeepsItsMostMailsAndSaysOnceWhenItIsFull) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ardenix-inbox-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The enclosing block destroys the handler and its store before the folder is deleted.
        MailHost host;
        LobbyMailHandler handler(host,
                                 std::make_unique<MailStore>(MailStore::Folders{folder, folder}));
        MailStore& store = *handler.GetStore();
        // Counting from 1 leaves room for exactly one mail: a limit of 3 would store 2 here. They
        // go straight into the store, so the host records nothing for them.
        for (std::size_t k = 1; k < LobbyMailHandler::kMostInboxMails; ++k) {
            MessagingItem earlier = MailFrom("Tjark");
            ASSERT_TRUE(store.PostToInbox(earlier));
        }
        const auto receive = [&](const char* sender) {
            MessagingItem mail = MailFrom(sender);
            // Every mail asks for a receipt, so the number sent equals the number of received
            // mails that were kept.
            mail.receiptRequested = 1;
            SocketsMessage message = MailOf(MessageType::Mail, mail);
            handler.Handle(message);
        };
        const auto inbox = [&] { return store.ChainIds(store.inboxHead).size(); };
        receive("Last");
        EXPECT_EQ(inbox(), LobbyMailHandler::kMostInboxMails);
        EXPECT_EQ(host.sent.size(), 1u) << "the last mail kept is answered";
        receive("Flooder1");
        receive("Flooder2");
        EXPECT_EQ(inbox(), LobbyMailHandler::kMostInboxMails);
        EXPECT_EQ(host.sent.size(), 1u) << "a mail not kept gets no receipt";
        EXPECT_EQ(host.mailboxChanges, 1);
        // Two mails were turned away but only one error line follows the new-mail line.
        EXPECT_EQ(host.lineColours,
                  (std::vector<std::int16_t>{LobbyMailHandler::kColourNewMail,
                                             LobbyMailHandler::kColourStoreError}));
        std::int32_t head = store.inboxHead;
        ASSERT_TRUE(store.Remove(head, store.inboxHead));
        receive("Welcome");
        EXPECT_EQ(inbox(), LobbyMailHandler::kMostInboxMails);
        receive("Flooder3");
        // The four lines are Last announced, the inbox full, Welcome announced, and the inbox full
        // again; Flooder2 added none.
        EXPECT_EQ(host.lineColours.size(), 4u) << "full once more, the user is told again";
    }
    std::filesystem::remove_all(folder);
}
