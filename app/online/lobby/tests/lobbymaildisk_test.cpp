// The lobby's mail on a full disk: a mail that arrives or is sent while the mail file cannot
// be written is still shown, and the output says that it is not on the disk.
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/mail/mailstore.h"
#include "app/online/mail/messagingitem.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// A manager that sends nothing.
class SilentManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage&, std::int32_t) override { return 1; }
};

void Receive(LobbyManager& manager, const char* sender) {
    SocketsMessage message(175, 1, 4);
    MessagingItem mail;
    mail.sender = sender;
    mail.recipient = "tester";
    mail.subject = "Hello";
    mail.text = "{\\rtf1 hi}";
    mail.Write(message.GetStream());
    manager.RunReceiveQueue(message);
}

TEST(LobbyMailDisk, MailThatCannotReachTheDiskIsShownAndTheOutputSaysSo) {
    LobbyTestBed bed;
    SilentManager manager{LogonIdentity("tester"), nullptr};
    OutputHearing heard{bed.output, manager};
    manager.GetAccountLimits().Set(2, 5);
    MailDialogs::Get().compose = [](MessagingItem& item, const std::vector<SString>&) {
        item.subject = "Re: Hello";
        return true;
    };
    Receive(manager, "Fenna");
    ASSERT_FALSE(bed.output.Has("Cannot write mail database")) << "the disk takes the first";
    {
        plat::FileSizeLimit full(std::filesystem::file_size(bed.folder / "duelhall.mail"));
        ASSERT_TRUE(full.IsActive());
        Receive(manager, "Arvid");
        EXPECT_EQ(bed.output.Count("Cannot write mail database"), 1);
        MessagingItem posted;
        posted.recipient = "Fenna";
        EXPECT_TRUE(manager.PostMessageItem(posted)) << "the mail is sent all the same";
        EXPECT_EQ(bed.output.Count("Cannot write mail database"), 2);
    }
    MailDialogs::Get() = MailDialogs();
    EXPECT_EQ(bed.output.Count(GetMessageText(2548).GetStr()), 2) << "both arrivals are told";
    const MailStore& store = *manager.GetMailStore();
    EXPECT_EQ(store.ChainIds(store.inboxHead).size(), 2u);
    EXPECT_EQ(store.ChainIds(store.outboxHead).size(), 1u);
}

} // namespace
