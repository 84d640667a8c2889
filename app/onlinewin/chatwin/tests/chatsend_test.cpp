// What the lobby's chat pane sends, as the project's loopback playing server receives it: a
// private line, a line to several players, the typing notices and a report, byte for byte.
#include "app/online/connection/tests/lobbyserver.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"
#include "common/testing/pumpmessages.h"

#include <map>

namespace chattest {
namespace {

// The pane of a lobby manager connected to the server: what it sends goes out for real.
class ConnectedChat : public ChessChatWin {
public:
    ConnectedChat(LobbyManager& manager, Window* parent)
        : ChessChatWin(parent, SString("Chat"), true), manager_(manager) {}
    LobbyManager* GetLobbyManager() override { return &manager_; }

private:
    LobbyManager& manager_;
};

// Writes two digits per byte, the high half first, so 14 becomes "0e" and the text lines up with
// the payload in the server's report.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// The length goes first and no terminator follows, so an empty text is nothing but a zero count.
void PutText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    PutInt(bytes, static_cast<std::int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Each word is split with its low byte first: 400 is 0x0190 and becomes 90 01.
void PutShorts(std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint16_t> words) {
    for (const std::uint16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
}

class ChatSend : public ::testing::Test {
protected:
    // The order matters: the server must run before its port can be handed to the manager, and the
    // trust file and server list must be set before connecting. The local player's id is read only
    // after the logon is through, and the chat comes last because it needs both the manager and
    // the host window.
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(520, 420));
        host->Show();
        ASSERT_TRUE(server.Start({"--user", "tester:secret"}, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
        own = manager.GetLocalPlayerId();
        ASSERT_GT(own, 5000);
        for (const auto& [id, name] : {std::pair{kAnna, "Anna"}, std::pair{kBoris, "Boris"}}) {
            auto player = std::make_unique<PlayerItem>(id, SString(name));
            // The rank is set while the test still owns the player, because Append takes the
            // pointer over.
            SetRank(*player, 2);
            manager.GetPlayerList()->Append(std::move(player));
        }
        SetRank(*manager.GetLocalPlayer(), 3);
        chat = std::make_unique<ConnectedChat>(manager, host.get());
        chat->CreateChildren();
        chat->SetPosSizePixel(Point(0, 0), Size(500, 400));
        chat->Show();
    }
    void TearDown() override {
        // The chat goes first, as it refers to the manager and has the host as its parent. ZWExit
        // comes after the last window is gone.
        chat.reset();
        manager.Disconnect();
        host.reset();
        ZWExit();
    }
    // The report line of the next received message of the type.
    std::string Received(int type) {
        // The blank at the end keeps a shorter number from matching a longer one, as type 90 would
        // otherwise match 900.
        const std::string prefix = "RECEIVED type=" + std::to_string(type) + " ";
        // The number of lines of this type that earlier calls have handed out. With one taken, the
        // wait below lasts until there are two, and the second is returned.
        const std::size_t seen = taken[type];
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
            server.HasLine("");
            std::size_t count = 0;
            for (const std::string& line : server.Lines())
                count += line.rfind(prefix, 0) == 0 ? 1 : 0;
            return count > seen;
        })) << "no message "
            << type;
        std::size_t count = 0;
        for (const std::string& line : server.Lines())
            if (line.rfind(prefix, 0) == 0 && count++ == seen) {
                ++taken[type];
                return line;
            }
        // Reached when the wait ran out. The empty text then fails the caller's comparison too,
        // instead of ending the test here.
        return {};
    }
    // Builds the line in the form the server reports, so that user, value and payload are compared
    // in a single check.
    std::string Expected(int type, std::int32_t user, std::int32_t value,
                         const std::vector<std::uint8_t>& payload) {
        return "RECEIVED type=" + std::to_string(type) + " user=" + std::to_string(user) +
               " value=" + std::to_string(value) + " payload=" + Hex(payload);
    }

    // Members are destroyed from the last to the first, so the manager goes before the server it
    // was connected to, and the test bed goes last.
    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    std::unique_ptr<Window> host;
    std::unique_ptr<ConnectedChat> chat;
    // Counts the lines handed out for each type. A type not asked for before starts at 0.
    std::map<int, std::size_t> taken;
    std::int32_t own = 0;
};

TEST_F(ChatSend, APrivateAnswerItsTypingNoticesAndALineToTwoArriveByteForByte) {
    chat->SetRecipients({kAnna});
    chat->GetInput()->SetText(SString("hi [EMO_HAPPY]"));
    chat->Send();
    std::vector<std::uint8_t> started;
    PutInt(started, 1);
    // A single send gives two messages, the typing notice and the line itself. Each is looked up
    // by its own type, so their order relative to each other is not checked. For one recipient the
    // value is that player's id.
    EXPECT_EQ(Received(903), Expected(903, own, kAnna, started));
    std::vector<std::uint8_t> line;
    PutText(line, "hi [EMO_HAPPY]");
    PutShorts(line, {400, 14, 0, 0});
    // For one recipient the first number is 0 and nothing follows the empty text at the end.
    for (const std::int32_t value : {0, 1, 0, 0})
        PutInt(line, value);
    PutText(line, "");
    EXPECT_EQ(Received(900), Expected(900, own, kAnna, line));

    chat->SetRecipients({kAnna, kBoris});
    chat->GetInput()->SetText(SString("both of you"));
    chat->Send();
    std::vector<std::uint8_t> many;
    PutText(many, "both of you");
    PutShorts(many, {400, 14, 0, 0});
    // With two recipients the first number becomes 0x10000 and the value in the header is 1
    // instead of an id. The recipients follow at the very end as a count of 2 and the two ids, in
    // the order they were set.
    for (const std::int32_t value : {0x10000, 2, 0, 0})
        PutInt(many, value);
    PutText(many, "");
    PutInt(many, 2);
    PutInt(many, kAnna);
    PutInt(many, kBoris);
    EXPECT_EQ(Received(900), Expected(900, own, 1, many));
}

TEST_F(ChatSend, AReportCarriesTheTranscriptAndThePlayer) {
    chat->SendReport(SString("Chat Protocol:\r\n\r\nBoris: rude\r\n"), kBoris);
    std::vector<std::uint8_t> report;
    PutText(report, "Chat Protocol:\r\n\r\nBoris: rude\r\n");
    // The reported player's id follows the transcript in the payload, while the value in the
    // header is 1.
    PutInt(report, kBoris);
    EXPECT_EQ(Received(910), Expected(910, own, 1, report));
}

} // namespace
} // namespace chattest
