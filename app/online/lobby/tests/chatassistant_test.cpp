// The chat assistant without a server: what becomes of received lines (foes, cleaning, the
// minimum rank, sounds, speech and automatic answers), what it sends and refuses, the typing
// notices and the unfiltered names on disk.
#include "app/online/chat/chatassistant.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/startgamedata.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using chattest::AddPlayer;
using chattest::Incoming;

constexpr std::int32_t kAnna = 21;    // rank 1, a stranger
constexpr std::int32_t kBoris = 22;   // rank 9, a system operator
constexpr std::int32_t kFoe = 23;     // rank 5, on the foes list
constexpr std::int32_t kFriend = 24;  // rank 1, on the friends list
constexpr std::int32_t kUnknown = 99; // not in the room

// Takes the expected text from the message catalog by number, so the tests do not depend on the
// wording of a message.
std::string ChatText(std::int32_t number) {
    return GetMessageText(number).GetStr();
}

// The text of a line's payload.
std::string PayloadText(SocketsMessage& message) {
    ClientChatData line;
    line.Read(message.GetReadStream());
    return line.text.GetStr();
}

// Wires an assistant to recorders: chat hears the shown lines, bed.output the lobby's output, and
// the two vectors the speech and the sounds. Members are destroyed in reverse order, so the
// manager goes before the listener, the settings and the folder it works with. Keep the manager
// declared after them.
class ChatAssistantTest : public ::testing::Test {
protected:
    ChatAssistantTest() {
        bed.output.Hear(*manager);
        chat.Hear(*manager);
        // The user is a member (rank 2) unless a test makes him a guest.
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 2);
        AddPlayer(*manager, kAnna, "Anna", 1);
        AddPlayer(*manager, kBoris, "Boris", 9);
        AddPlayer(*manager, kFoe, "Fiona", 5);
        AddPlayer(*manager, kFriend, "Frank", 1);
        // The entries are in lower case while the players are Fiona and Frank, so the foe and
        // friend rows below also need names to match regardless of case.
        manager->GetFriendsFoes().AddFoe("fiona");
        manager->GetFriendsFoes().AddFriend("frank");
        // The first function speaks a line and returns whether it could; the second plays a sound
        // by name. Both write into the fixture instead.
        assistant().SetOutputs({[this](const SString& text) {
                                    spoken.emplace_back(text.GetStr());
                                    return true;
                                },
                                [this](const std::string& sound) { sounds.push_back(sound); }});
        // With a reply text set, a line hidden by its writer's rank leaves a visible trace in the
        // sent messages.
        settings.params.SetRankLimitReply("Please come back with a higher rank");
    }
    // The lobby keeps its friends and foes in the client folder: the next run starts clean.
    ~ChatAssistantTest() override {
        // Some tests destroy the manager themselves, so it may be null here.
        if (manager) {
            manager->GetFriendsFoes().RemoveFoe("fiona");
            manager->GetFriendsFoes().RemoveFriend("frank");
        }
    }

    // Asks the manager anew on each call, because some tests replace the manager and a kept
    // reference would then dangle.
    ChatAssistant& assistant() { return *manager->GetChatAssistant(); }
    // Takes the message by value so that a test can pass a temporary, while Dispatch gets a named
    // object it may read from.
    void Receive(SocketsMessage message) { EXPECT_TRUE(manager->Dispatch(message)); }
    // The texts of the sent chat lines.
    std::vector<std::string> SentTexts() {
        // Messages of other types are skipped, so a test that compares the result looks at chat
        // lines alone. Tests that must see no message of any type check manager->sent itself.
        std::vector<std::string> texts;
        for (SocketsMessage& message : manager->sent)
            if (message.type == ChatAssistant::kChatType)
                texts.push_back(PayloadText(message));
        return texts;
    }

    LobbyTestBed bed;
    chattest::ChatFolder folder;
    chattest::SettingsScope settings;
    chattest::ChatListener chat;
    std::unique_ptr<chattest::CapturingManager> manager =
        std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), nullptr);
    std::vector<std::string> spoken;
    std::vector<std::string> sounds;
};

// One received line with its expected effects. Flags of 0 make it a private line and 0x2000 a room
// line; minRank is the chat rank limit in force when it arrives.
struct IncomingCase {
    const char* name;
    std::int32_t sender;
    const char* text;
    std::uint32_t flags;
    std::int32_t minRank;
    // The text shown, or null when the line is hidden.
    const char* shown;
    // Whether the writer receives "MinRankReplay".
    bool answered;
    std::vector<std::string> sounds;
};

// Each row sends one line and checks its display, its answer and its sounds together. The first
// row's writer has rank 5 against a limit of 3, so the rank filter would let him pass and the foes
// list must be what hides him. His text is "ping", which rings when Boris sends it, so the empty
// sound list shows that the line was dropped before that step.
TEST_F(ChatAssistantTest, ReceivedLines) {
    const IncomingCase cases[] = {
        {"a foe's private line is dropped before sound, event and answer",
         kFoe,
         "ping",
         0,
         3,
         nullptr,
         false,
         {}},
        {"a smiley at the end becomes its code",
         kBoris,
         "well done :-)",
         0,
         0,
         "well done [EMO_HAPPY]",
         false,
         {}},
        {"a wink at the end becomes its code",
         kBoris,
         "see you ;-)",
         0,
         0,
         "see you [EMO_WINK]",
         false,
         {}},
        {"a smiley also earlier in the text stays",
         kBoris,
         "a :) b :)",
         0,
         0,
         "a :) b :)",
         false,
         {}},
        {"program names are defused wherever they stand",
         kBoris,
         "get setup.exe, x.Exe and y.exe",
         0,
         0,
         "get setup_exe, x_Exe and y_exe",
         false,
         {}},
        {"a rank-1 stranger below MinRankChat 3 is hidden and answered",
         kAnna,
         "hello",
         0,
         3,
         nullptr,
         true,
         {}},
        {"a system operator's line is always shown", kBoris, "hello", 0, 3, "hello", false, {}},
        {"a friend's line passes the rank filter", kFriend, "hello", 0, 3, "hello", false, {}},
        {"a room line passes the rank filter",
         kAnna,
         "hello all",
         0x2000,
         3,
         "hello all",
         false,
         {}},
        {"a writer who is not in the room is hidden", kUnknown, "hello", 0, 3, nullptr, true, {}},
        {"a private ping rings, its codes too", kBoris, "ping", 0, 0, "ping", false, {"Ping"}},
        {"codes of a room line do not ring",
         kBoris,
         "[SND_GONG]",
         0x2000,
         0,
         "[SND_GONG]",
         false,
         {}},
        {"an empty line is never shown", kBoris, "", 0, 0, nullptr, false, {}},
    };
    // Set once for the whole table, so the smiley, program name and sound rows all run with this
    // switch on.
    settings.model.SetBool(ChatSettings::kAutoTranslate, true);
    for (const IncomingCase& one : cases) {
        SCOPED_TRACE(one.name);
        // The recorders gather over the rows. Without the three clears, the size check and the
        // comparisons would count what earlier rows left behind.
        chat.lines.clear();
        manager->sent.clear();
        sounds.clear();
        settings.params.SetChatRankLimit(one.minRank);
        Receive(Incoming(one.sender, one.text, one.flags));
        if (one.shown == nullptr) {
            EXPECT_TRUE(chat.lines.empty());
        } else {
            // Stops the test when the count is wrong, since lines[0] must not be read from an
            // empty list.
            ASSERT_EQ(chat.lines.size(), 1u);
            EXPECT_STREQ(chat.lines[0].text.GetStr(), one.shown);
        }
        // A row without an answer expects an empty list, so a reply sent to a writer who should
        // have none fails too.
        const std::vector<std::string> answers =
            one.answered ? std::vector<std::string>{"Please come back with a higher rank"}
                         : std::vector<std::string>{};
        EXPECT_EQ(SentTexts(), answers);
        EXPECT_EQ(sounds, one.sounds);
    }
}

// Anna has rank 1 against a limit of 3, so her line is answered. The message's value field names
// her as the receiver, and the line inside has the automatic flag and the answer colour.
TEST_F(ChatAssistantTest, TheRankAnswerIsAnAutomaticLineToTheWriter) {
    settings.params.SetChatRankLimit(3);
    Receive(Incoming(kAnna, "hello"));
    ASSERT_EQ(manager->sent.size(), 1u);
    SocketsMessage& answer = manager->sent[0];
    EXPECT_EQ(answer.value, kAnna);
    ClientChatData line;
    ASSERT_TRUE(line.Read(answer.GetReadStream()));
    // Comparing the masked flags with the mask, not with zero, requires the whole mask to be set
    // even if it has several bits.
    EXPECT_EQ(line.flags & ChatAssistant::kFromServer, ChatAssistant::kFromServer);
    EXPECT_EQ(line.colour, ChatAssistant::kAnswerColour);
}

// With rank 1 and a limit of 3, Anna's line would be hidden. Writing to her first makes her a
// partner and puts her name on the unfiltered list, which lets her reply through.
TEST_F(ChatAssistantTest, WritingPrivatelyLetsTheAnswerPassTheRankFilter) {
    settings.params.SetChatRankLimit(3);
    assistant().SendPrivateChat(kAnna, "hi Anna", 1, 0);
    EXPECT_TRUE(assistant().IsUnfiltered("Anna"));
    EXPECT_TRUE(assistant().IsPartner(kAnna));
    Receive(Incoming(kAnna, "hi back"));
    EXPECT_EQ(chat.Texts(), std::vector<std::string>{"hi back"});
    // Holding just the user's own line, the list also proves that Anna was not sent the rank
    // reply.
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"hi Anna"});
}

// Each refused action must return false, send no message of any type and put its own explanation
// in the lobby output.
TEST_F(ChatAssistantTest, RefusalsSendNothing) {
    const struct {
        const char* name;
        bool guest;
        std::function<bool(ChatAssistant&)> action;
        std::int32_t refusal;
    } cases[] = {
        {"a player not in the room", false,
         [](ChatAssistant& a) { return a.SendPrivateChat(kUnknown, "hi", 1, 0); },
         ChatAssistant::kMsgUnknownPlayer},
        {"a guest writing to a member", true,
         [](ChatAssistant& a) { return a.SendPrivateChat(kAnna, "hi", 1, 0); },
         ChatAssistant::kMsgGuestToMember},
        {"a guest's record outside a channel", true,
         [](ChatAssistant& a) {
             // The kind 0x2000 is a room line. The same call with kChannelLine is accepted from a
             // guest in a later test, so the kind decides here.
             ClientChatData record("hi all", 0, 0);
             record.SetKind(0x2000);
             return a.SendChatRecord(record);
         },
         ChatAssistant::kMsgGuestRecord},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        // Set in every row, because the rank stays with the player and a guest row would otherwise
        // affect the rows after it.
        chattest::SetMemberRank(*manager->GetLocalPlayer(), one.guest ? 0 : 2);
        manager->sent.clear();
        EXPECT_FALSE(one.action(assistant())) << "the chat window keeps the refused text";
        EXPECT_TRUE(manager->sent.empty());
        EXPECT_TRUE(bed.output.Has(ChatText(one.refusal)));
    }
}

// Checks both edges. With a limit of 3, rank 2 is hidden and rank 3 shown. With a limit of 12,
// rank 8 is still hidden, but rank 9 is shown although it is below the limit.
TEST_F(ChatAssistantTest, TheRankFilterHoldsAtTheMinimumAndShowsEveryRankAboveEight) {
    const struct {
        const char* name;
        std::int16_t rank;
        std::int32_t minRank;
        bool shown;
    } cases[] = {
        {"one below the minimum", 2, 3, false},
        {"at the minimum", 3, 3, true},
        {"rank 8 below a minimum of 12", 8, 12, false},
        {"rank 9 below a minimum of 12", 9, 12, true},
    };
    // Starts above the fixture's ids 21 to 24. A new player for each row keeps a partner or
    // unfiltered name from carrying over to the next.
    std::int32_t id = 40;
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        chat.lines.clear();
        manager->sent.clear();
        const std::string name = "Writer" + std::to_string(id);
        AddPlayer(*manager, id, name.c_str(), one.rank);
        settings.params.SetChatRankLimit(one.minRank);
        // The id moves on here, after the name and the player have been made from it; raising it
        // earlier would send the line from an unknown writer.
        Receive(Incoming(id++, "hello"));
        EXPECT_EQ(chat.Texts(),
                  one.shown ? std::vector<std::string>{"hello"} : std::vector<std::string>{});
        EXPECT_EQ(SentTexts().size(), one.shown ? 0u : 1u) << "a hidden line is answered";
    }
}

// Runs all four combinations of the two quiet states. Anna's rank 1 is below the limit of 3 each
// time, so the missing answer in the first row can come from the states alone.
TEST_F(ChatAssistantTest, NoAnswerGoesOutOnlyWhenBothTheUserAndTheWriterAreQuiet) {
    const struct {
        const char* name;
        bool ownQuiet;
        bool writerQuiet;
        bool answered;
    } cases[] = {
        {"both quiet", true, true, false},
        {"only the user quiet", true, false, true},
        {"only the writer quiet", false, true, true},
        {"neither quiet", false, false, true},
    };
    settings.params.SetChatRankLimit(3);
    PlayerItem* anna = manager->GetPlayerList()->FindById(kAnna);
    ASSERT_NE(anna, nullptr);
    PlayerItem& own = *manager->GetLocalPlayer();
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        manager->sent.clear();
        // Sets or clears one bit and keeps the rest of the state, so a row differs from the others
        // in nothing but the quiet marks.
        own.state = one.ownQuiet ? own.state | ChatAssistant::kOwnQuietState
                                 : own.state & ~ChatAssistant::kOwnQuietState;
        anna->state = one.writerQuiet ? anna->state | ChatAssistant::kWriterQuietState
                                      : anna->state & ~ChatAssistant::kWriterQuietState;
        Receive(Incoming(kAnna, "hello"));
        const std::vector<std::string> answers =
            one.answered ? std::vector<std::string>{"Please come back with a higher rank"}
                         : std::vector<std::string>{};
        EXPECT_EQ(SentTexts(), answers);
    }
}

// Context 0 stands for none: the line then lacks the kWithContext flag and reads back 0. With 7
// the flag is set and 7 comes back.
TEST_F(ChatAssistantTest, APrivateLineCarriesItsContextOnlyWhenItHasOne) {
    for (const std::int32_t context : {0, 7}) {
        SCOPED_TRACE(context);
        manager->sent.clear();
        ASSERT_TRUE(assistant().SendPrivateChat(kAnna, "in the game", 1, context));
        ASSERT_EQ(manager->sent.size(), 1u);
        ClientChatData line;
        ASSERT_TRUE(line.Read(manager->sent[0].GetReadStream()));
        EXPECT_EQ((line.flags & ChatAssistant::kWithContext) != 0, context != 0);
        EXPECT_EQ(line.contextId, context);
    }
}

TEST_F(ChatAssistantTest, AGuestMaySendChannelRecordsAndNothingToMany) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 0);
    // A guest's line to several players is dropped whole: no message goes out, although both
    // receivers are in the room.
    assistant().SendChatToMany({kAnna, kBoris}, "to you both", 0);
    EXPECT_TRUE(manager->sent.empty());
    ClientChatData record("in the channel", 0, kAnna);
    // The channel kind is what lets this guest's record pass; a room record from a guest is
    // refused.
    record.SetKind(ChatAssistant::kChannelLine);
    assistant().SendChatRecord(record);
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"in the channel"});
}

TEST_F(ChatAssistantTest, AnAwayUserAnswersPrivateLinesOnce) {
    settings.params.SetAutoReply(true);
    settings.params.SetIdleReplyText("Back soon");
    manager->SetAway(true);
    // Forgets whatever going away may have sent, so that the check sees just the answers to the
    // two lines below.
    manager->sent.clear();
    Receive(Incoming(kBoris, "are you there?"));
    Receive(Incoming(kBoris, "room line", 0x2000));
    // The single entry belongs to the private line. The room line from the same writer gets no
    // answer.
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"Back soon"});
    EXPECT_TRUE(bed.output.Has(ChatText(ChatAssistant::kMsgAnswerSent) + ": Back soon"));
}

// The counterpart of the next test: the switch and the text are set in the same way, but the
// session list holds no game, so neither line is answered.
TEST_F(ChatAssistantTest, TheGameReplyWaitsForAGameOfTheUser) {
    settings.params.SetGameReply(true);
    settings.params.SetGameReplyText(SString("Playing, back after the game"));
    manager->sent.clear();
    Receive(Incoming(kBoris, "a game?"));
    Receive(Incoming(kBoris, "room line", 0x2000));
    EXPECT_TRUE(SentTexts().empty()) << "no game is running: nothing is answered";
}

TEST_F(ChatAssistantTest, DuringAGameAPrivateLineHasTheGameReply) {
    settings.params.SetGameReply(true);
    settings.params.SetGameReplyText(SString("Playing, back after the game"));
    // The user has id 1 and is the first player, with Anna as his opponent. Boris, who writes
    // below, is not in the game, so the reply is not limited to the opponent.
    RZStartGameData start;
    start.ownId = 1;
    start.firstPlayerId = 1;
    start.secondPlayerId = kAnna;
    manager->GetSessionList().Add(PlayGameSession::Create(manager.get(), start));
    manager->sent.clear();
    Receive(Incoming(kBoris, "a game?"));
    Receive(Incoming(kBoris, "room line", 0x2000));
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"Playing, back after the game"})
        << "the private line is answered, the room line is not";
}

// The first line comes before speech is switched on and stays silent. Of the two lines from sender
// 1, the plain one is not spoken, while the one with 12 as its fourth argument is.
TEST_F(ChatAssistantTest, LinesAreSpokenWhenAskedButNotTheServersPlainLines) {
    Receive(Incoming(kBoris, "not spoken"));
    settings.params.SetChatToSpeech(true);
    Receive(Incoming(kBoris, "spoken"));
    Receive(Incoming(1, "server notice"));
    Receive(Incoming(1, "server alert", 0, 12));
    EXPECT_EQ(spoken, (std::vector<std::string>{"spoken", "server alert"}));
}

TEST_F(ChatAssistantTest, WithoutAVoiceTheLineIsStillShown) {
    // Replaces both outputs: the speech function reports failure and there is no sound function.
    // The line must reach the chat listeners all the same.
    assistant().SetOutputs({[](const SString&) { return false; }, nullptr});
    settings.params.SetChatToSpeech(true);
    Receive(Incoming(kBoris, "hello"));
    EXPECT_EQ(chat.Texts(), std::vector<std::string>{"hello"});
}

TEST_F(ChatAssistantTest, EmoticonCodesAreStrippedAsTheSettingsSay) {
    // This switch concerns lines to the user. The private line loses its code but keeps the space
    // before it, while the room line is shown unchanged.
    settings.model.SetBool(ChatSettings::kEmosToMe, true);
    Receive(Incoming(kBoris, "private [EMO_HAPPY]"));
    Receive(Incoming(kBoris, "public [EMO_HAPPY]", 0x2000));
    EXPECT_EQ(chat.Texts(), (std::vector<std::string>{"private ", "public [EMO_HAPPY]"}));
}

// Counts how often the chat tab was brought to the front.
class ChatTabLink : public LobbyManagerWinLink {
public:
    void SelectChat() override { ++shown; }
    int shown = 0;
};

// The order of the lines gives the counts. Before the user is idle, Boris's private line does
// nothing and the server's line raises the tab count to 1. Once idle, the private line plays the
// sound and raises it to 2, and the room line adds neither.
TEST_F(ChatAssistantTest, AnIdleUserHearsPrivateLinesAndSeesTheChatTab) {
    ChatTabLink link;
    // This manager needs its link from the start. It replaces the fixture's, so Boris and the
    // outputs have to be set up again.
    manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), &link);
    AddPlayer(*manager, kBoris, "Boris", 9);
    assistant().SetOutputs(
        {nullptr, [this](const std::string& sound) { sounds.push_back(sound); }});
    settings.params.SetSound(GameServerParams::SoundChatReceived, true);
    Receive(Incoming(kBoris, "while you are here"));
    Receive(Incoming(1, "the server brings the tab forward"));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(link.shown, 1);
    // One second past the limit, so the user counts as idle whether or not the limit itself is
    // included.
    bed.clock.idleSeconds = ChatAssistant::kIdleSeconds + 1;
    Receive(Incoming(kBoris, "are you there?"));
    Receive(Incoming(kBoris, "a room line", 0x2000));
    EXPECT_EQ(sounds, std::vector<std::string>{"ChatReceived"});
    EXPECT_EQ(link.shown, 2);
    // The link is a local of this test and dies before the fixture. The manager holds a pointer to
    // it and must go first.
    manager.reset();
}

TEST_F(ChatAssistantTest, TypingNoticesSetAndClearTheTitle) {
    // Builds a typing notice whose payload is one integer: 1 when the player starts typing, 2 when
    // he stops.
    const auto notice = [](std::int32_t sender, std::int32_t value) {
        SocketsMessage message(ChatAssistant::kTypingType, sender, 0);
        message.GetStream().WriteInt(value);
        return message;
    };
    SocketsMessage started = notice(kAnna, 1);
    EXPECT_NE(assistant().HandleTypingNotice(started), nullptr);
    EXPECT_EQ(std::string(bed.feedback.GetMainWindowTitle().GetStr()),
              "Anna " + ChatText(ChatAssistant::kMsgIsTyping));
    SocketsMessage stranger = notice(kUnknown, 2);
    // A sender who is not in the room yields null and must not clear the title that Anna's notice
    // has set, even with the value for stopping.
    EXPECT_EQ(assistant().HandleTypingNotice(stranger), nullptr);
    EXPECT_STRNE(bed.feedback.GetMainWindowTitle().GetStr(), "");
    SocketsMessage stopped = notice(kAnna, 2);
    assistant().HandleTypingNotice(stopped);
    EXPECT_STREQ(bed.feedback.GetMainWindowTitle().GetStr(), "");
}

// Writing to Anna makes her a partner, so her leaving is announced and the partnership ends. Boris
// was not written to, and his leaving adds no line.
TEST_F(ChatAssistantTest, APartnerWhoLeavesIsAnnounced) {
    assistant().SendPrivateChat(kAnna, "hi", 1, 0);
    manager->MarkPlayerLeft(kAnna);
    EXPECT_TRUE(bed.output.Has("...Anna leaves room"));
    EXPECT_FALSE(assistant().IsPartner(kAnna));
    manager->MarkPlayerLeft(kBoris);
    EXPECT_FALSE(bed.output.Has("Boris"));
}

// Follows the names through memory, file and a second manager. Of the 45 names the first five are
// dropped on saving, so Name5 becomes the first entry and Name44 the fortieth.
TEST_F(ChatAssistantTest, SavingKeepsTheLast40NamesForTheNextSession) {
    for (int k = 0; k < 45; ++k)
        assistant().AddUnfiltered(SString(("Name" + std::to_string(k)).c_str()));
    // A known name is neither added twice nor moved to the end; if it moved, Name3 would be the
    // last saved name instead of Name44. The empty name is ignored, so the count stays at 45.
    assistant().AddUnfiltered("Name3");
    assistant().AddUnfiltered("");
    EXPECT_EQ(assistant().GetUnfiltered().GetCount(), 45);
    // The names are written when the manager is destroyed, so the file can be read only after
    // this.
    manager.reset();

    RZConfig config(DirEntry((folder.path / ChatAssistant::kFileName).string().c_str()));
    StringList names;
    ChatAssistant::ReadNames(config, "ChatNoFilter_tester", names);
    ASSERT_EQ(names.GetCount(), 40);
    EXPECT_STREQ(names[0]->GetStr(), "Name5");
    EXPECT_STREQ(names[39]->GetStr(), "Name44");

    // A manager with the same log-on name finds the same group in the file and loads its 40 names.
    manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), nullptr);
    EXPECT_EQ(assistant().GetUnfiltered().GetCount(), 40);
    EXPECT_TRUE(assistant().IsUnfiltered("Name44"));
    assistant().Reset();
    EXPECT_EQ(assistant().GetUnfiltered().GetCount(), 0);
}

// A guest with an unfiltered name leaves no file behind under either name once the manager is
// gone.
TEST_F(ChatAssistantTest, AGuestsNamesAreNotSaved) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 0);
    assistant().AddUnfiltered("Anna");
    manager.reset();
    EXPECT_FALSE(std::filesystem::exists(folder.path / "NoChatFilter.rzini"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / ChatAssistant::kFileName));
}

// The file claims two billion names but holds one. Reading must end at its own ceiling instead of
// looping over the claimed count, and the missing entries must not turn into empty names.
TEST(ChatAssistantFile, ADamagedCountReadsNoMoreThanItsCeiling) {
    chattest::ChatFolder folder;
    const DirEntry path((folder.path / "names.ini").string().c_str());
    {
        // The inner block ends the writing configuration before the file is opened again for
        // reading.
        RZConfig config(path);
        config.ResetGroup("ChatNoFilter_x");
        config.WriteInt("Cnt", 2000000000);
        config.WriteString("Val1", "Anna");
        config.Save();
    }
    RZConfig config(path);
    StringList names;
    ChatAssistant::ReadNames(config, "ChatNoFilter_x", names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_STREQ(names[0]->GetStr(), "Anna");
}

} // namespace

// Each of the chat's switches reads its own setting, on and off; with no settings bound each
// is off.
TEST(ChatSettingsSwitches, EachReadsItsOwnSettingAndIsOffUnbound) {
    // Pairs a setting's writer with the chat's reader of it. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Switch {
        const char* name;
        void (*set)(GameServerParams&, bool);
        bool (*get)();
    };
    const Switch switches[] = {
        {"ChatToSpeech", [](GameServerParams& p, bool on) { p.SetChatToSpeech(on); },
         &ChatSettings::GetChatToSpeech},
        {"AutoReply", [](GameServerParams& p, bool on) { p.SetAutoReply(on); },
         &ChatSettings::GetAutoReply},
        {"GameReply", [](GameServerParams& p, bool on) { p.SetGameReply(on); },
         &ChatSettings::GetGameReply},
        {"ChatReceivedSound",
         [](GameServerParams& p, bool on) { p.SetSound(GameServerParams::SoundChatReceived, on); },
         &ChatSettings::GetChatReceivedSound},
    };
    for (const Switch& one : switches) {
        for (const bool on : {false, true}) {
            chattest::SettingsScope settings;
            // Gives all the settings the opposite value first and then sets the tested one. A
            // reader bound to the wrong setting would return the opposite: for AutoReply on, the
            // other three are off. Swapping the two steps would undo the value under test.
            for (const Switch& other : switches)
                other.set(settings.params, !on);
            one.set(settings.params, on);
            EXPECT_EQ(one.get(), on) << one.name << (on ? " on" : " off");
        }
        // The settings scope ended with the inner loop, so nothing is bound here and the switch
        // must read as off.
        EXPECT_FALSE(one.get()) << one.name << " unbound";
    }
}

// The chat's reply texts and rank limit are the settings' own; with no settings bound they are
// empty and 0.
TEST(ChatSettingsSwitches, TheRepliesAndTheRankLimitAreTheSettingsAndEmptyUnbound) {
    {
        // The settings are bound for this block alone; the checks after it rely on the scope
        // having ended.
        chattest::SettingsScope settings;
        settings.params.SetIdleReplyText("Back soon");
        settings.params.SetGameReplyText("In a game");
        settings.params.SetRankLimitReply("Members only");
        settings.params.SetChatRankLimit(3);
        EXPECT_STREQ(ChatSettings::GetIdleReplyText().GetStr(), "Back soon");
        EXPECT_STREQ(ChatSettings::GetGameReplyText().GetStr(), "In a game");
        EXPECT_STREQ(ChatSettings::GetMinRankReply().GetStr(), "Members only");
        EXPECT_EQ(ChatSettings::GetMinRank(), 3);
    }
    EXPECT_STREQ(ChatSettings::GetIdleReplyText().GetStr(), "");
    EXPECT_STREQ(ChatSettings::GetGameReplyText().GetStr(), "");
    EXPECT_STREQ(ChatSettings::GetMinRankReply().GetStr(), "");
    EXPECT_EQ(ChatSettings::GetMinRank(), 0);
}
