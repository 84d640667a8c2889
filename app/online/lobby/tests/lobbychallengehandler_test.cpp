// The lobby's challenge handler over a host of the test's own: which messages it takes, what a
// new challenge becomes (taken up by the own seek or a rematch, declined for a foe or for the
// own formula, kept), the refusals, withdrawals, updates and seeks of the server's records, a
// record that does not read, the user's answers (accepting, declining), his own challenges
// (their category, withdrawing, purging), the challenges dropped for leaving players or the own
// formula, and the seek record.
#include "app/online/lobby/lobbychallengehandler.h"

#include "app/online/cues/onlinesounds.h"
#include "app/online/lobby/lobbysessiongate.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/playerstatusrecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Named, so that its cases keep their names beside the other files of a unity build.
namespace lobbychallengehandlertest {

// The ids are distinct, so a wrong addressee shows in an expectation. The host's player list holds
// kTjark and kVlad but not kStranger, so a challenge of kStranger stands for one whose challenger
// cannot be looked up.
constexpr std::int32_t kOwnId = 7100;
constexpr std::int32_t kTjark = 7201;
constexpr std::int32_t kVlad = 7202;
constexpr std::int32_t kStranger = 7203;

// One AddChallengeLine call as the host received it. The text is kept as a std::string, so that a
// test can search it for a name.
struct Line {
    std::string text;
    std::int16_t colour;
    std::int16_t weight;
    std::int32_t replyTarget;
};

// The rematch dialog the host opens; it counts how often it heard that its lobby went.
struct RematchDialog : LobbyRematchDialog {
    void OnLobbyGone() override { ++lobbyGone; }
    int lobbyGone = 0;
};

// Plays both parts the handler is built on, the host and the session gate, which is why the tests
// pass the same object twice. A test sets the switches (guest, formulaPasses, rematchTakes and so
// on) before it hands over a record, and reads the recorders afterwards. The recorders are not
// reset within a test, so a count checked late in a test covers what came before it as well.
class ChallengeHost : public LobbyChallengeHost, public LobbySessionGate {
public:
    ChallengeHost() {
        players.emplace(kTjark, PlayerItem(kTjark, "Tjark"));
        players.emplace(kVlad, PlayerItem(kVlad, "Vlad"));
        // Record() leaves the connection word alone, so the 9 expected in a kept challenge has to
        // come from this entry. kVlad gets no such value.
        players.at(kTjark).connection = 9;
    }

    // Noted only by name. Together with damaged it tells a record that was read and acted on from
    // one that was taken but did not read: the latter raises damaged and leaves handled empty.
    void NoteChallengeHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    void ReportDamagedChallenge(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetChallengeUserId() const override { return kOwnId; }
    SString GetOwnChallengeName() const override { return "Maren"; }
    bool IsChallengeGuest() const override { return guest; }
    const PlayingModeSettings& GetChallengeModeSettings() const override { return settings; }
    // Gives null for an id outside the player list. The pointer goes into the map, whose elements
    // stay where they are when others are added, so it holds until that player is erased.
    const PlayerItem* FindChallengePlayer(std::int32_t userId) const override {
        const auto found = players.find(userId);
        return found == players.end() ? nullptr : &found->second;
    }
    SString GetChallengeUserName(std::int32_t userId) const override {
        const PlayerItem* player = FindChallengePlayer(userId);
        return player ? player->GetName() : SString();
    }
    bool IsChallengeFoe(const SString& name) const override {
        return foes.count(name.GetStr()) > 0;
    }
    bool PassesOwnFormula(const ChallengeItem&) const override { return formulaPasses; }
    LobbyRematchDialog* OpenChallengeRematch(const ChallengeItem&) override {
        // Counted before the answer is chosen, so an offer the host turns down counts too. That is
        // why the plain new challenge expects one offer although no dialog opens.
        ++rematchOffers;
        return rematchTakes ? &rematchDialog : nullptr;
    }
    std::uint32_t GetChallengeRoomCategory() const override { return roomCategory; }
    bool AreSessionsAllowed() const override { return gamesAllowed; }
    bool ConfirmChallengeStakes(const ChallengeItem&, const SString& challenger) override {
        // Noted whether or not the stakes are then confirmed, so a test can check the name the
        // user was asked about apart from his answer.
        stakesAsked.push_back(challenger.GetStr());
        return stakesConfirmed;
    }
    void AddChallengeLine(const SString& text, std::int16_t colour, std::int16_t weight,
                          std::int32_t replyTarget) override {
        lines.push_back({text.GetStr(), colour, weight, replyTarget});
    }
    void SendChallengeChat(std::int32_t userId, const SString& text) override {
        chats.emplace_back(userId, text.GetStr());
    }
    void TellChallengesChanged() override { ++changes; }
    void RefreshChallengePlayer(std::int32_t userId) override { refreshed.push_back(userId); }
    int SendChallengeMessage(const SocketsMessage& message) override {
        // The message is stored, not sent on, and its order in the vector is the order of sending.
        // The tests rely on that order when a purge sends more than one.
        sent.push_back(message);
        return 1;
    }
    void SendChallengeOwnStatus() override { ++ownStatusSent; }
    bool HasChallengeFriends() const override { return hasFriends; }
    void SendChallengeFriends() override { ++friendsSent; }

    // Handed to the handler by reference, so a mode, pause or formula that a test sets after the
    // handler was built is what the handler reads through the host.
    PlayingModeSettings settings;
    std::map<std::int32_t, PlayerItem> players;
    std::set<std::string> foes;
    bool guest = false;
    bool formulaPasses = true;
    bool rematchTakes = false;
    bool gamesAllowed = true;
    bool stakesConfirmed = true;
    std::uint32_t roomCategory = 0;
    std::vector<std::string> handled;
    std::vector<std::string> stakesAsked;
    std::vector<Line> lines;
    std::vector<std::pair<std::int32_t, std::string>> chats;
    std::vector<std::int32_t> refreshed;
    std::vector<SocketsMessage> sent;
    int damaged = 0;
    int changes = 0;
    int rematchOffers = 0;
    RematchDialog rematchDialog;
    int ownStatusSent = 0;
    bool hasFriends = false;
    int friendsSent = 0;
};

// A record of the server in the state, from the challenger to the user.
ChallengeItem Record(std::int16_t state, std::int32_t challenger = kTjark, int minutes = 5) {
    // Challenger and sender are the same, as for a record that comes straight from its challenger.
    // The default of 5 minutes matters: it equals the clock of OwnSeek(5) and differs from that of
    // OwnSeek(15), and this decides whether a new challenge takes up the own seek.
    ChallengeItem challenge;
    challenge.SetState(state);
    challenge.challengerId = challenger;
    challenge.targetId = kOwnId;
    challenge.senderId = challenger;
    challenge.clock.minutes = minutes;
    return challenge;
}

// The user's own open seek, addressed to the server.
ChallengeItem OwnSeek(int minutes) {
    ChallengeItem seek;
    seek.challengerId = kOwnId;
    seek.targetId = ChallengeItem::kServerId;
    seek.clock.minutes = minutes;
    // State 7 is also the state in which the tests hand in another player's seek, but that one is
    // kept in state 6. An own seek put straight into the list keeps the 7.
    seek.SetState(7);
    return seek;
}

// Reads a sent message back into a record. The parameter is taken by value, so a const message can
// be passed and Read works on the copy. A failed read marks the test as failed but does not stop
// it, and the caller then goes on with whatever was read.
ChallengeItem SentRecord(SocketsMessage message) {
    ChallengeItem read;
    EXPECT_TRUE(read.Read(message));
    return read;
}

// The common setting of the cases: records go in through Receive or a direct call on the handler,
// and the effects are read from the host, from the handler's list and from the OnlineSounds
// counters. Tests also append to the list directly, which skips the steps for a new challenge and
// so leaves no line, sound or change behind. GoogleTest builds a new fixture for each test, so the
// list and the recorders start fresh, while the sound counters belong to OnlineSounds and have to
// be compared with an earlier reading.
class ChallengeHandlerTest : public testing::Test {
protected:
    // The challenge sound is on, so that it counts when it plays.
    void SetUp() override {
        soundSettings.SetSound(GameServerParams::SoundChallenge, true);
        OnlineSounds::Bind(&soundSettings, nullptr);
    }
    // OnlineSounds was given the address of soundSettings, which dies with the fixture. Unbinding
    // here keeps it from being left with a dangling pointer between tests.
    void TearDown() override { OnlineSounds::Bind(nullptr, nullptr); }

    // Hands the record to the handler as the server's message.
    bool Receive(const ChallengeItem& record) {
        // The record goes through its wire form, so a field a test relies on must survive both
        // ToMessage and the handler's reading of it.
        SocketsMessage message = record.ToMessage();
        return handler.Handle(message);
    }

    GameServerParams soundSettings;
    ChallengeHost host;
    // Must stand after host: members are destroyed in reverse order, and a handler going with a
    // rematch dialog still open calls OnLobbyGone on the dialog inside host. The reference below
    // must in turn follow the handler whose list it names.
    LobbyChallengeHandler handler{host, host};
    ChallengeItemList& challenges = handler.GetChallenges();
};

struct TakenCase {
    const char* name;
    std::uint16_t subType;
    bool taken;
};

class ChallengeHandlerTakes : public ChallengeHandlerTest,
                              public testing::WithParamInterface<TakenCase> {};

TEST_P(ChallengeHandlerTakes, OnlyTheChallengeRecord) {
    SocketsMessage message = Record(5).ToMessage();
    // Only the subtype changes; the body stays a readable challenge record. A message that is not
    // taken is therefore turned away for its kind and not for its contents.
    message.subType = GetParam().subType;
    EXPECT_EQ(handler.Handle(message), GetParam().taken);
    EXPECT_EQ(host.handled.size(), GetParam().taken ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChallengeHandlerTakes,
    testing::Values(TakenCase{"Challenge", Wire(RoutedType::Challenge), true},
                    TakenCase{"Seek", Wire(RoutedType::Seek), false},
                    TakenCase{"RegistrationAnswer", Wire(RoutedType::RegistrationAnswer), false},
                    TakenCase{"StartGame", Wire(RoutedType::StartGame), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeHandlerTest, ARecordThatDoesNotReadIsReportedAndNothingElse) {
    // The challenge at stake: it has the same challenger as the cut withdrawal below, so a handler
    // that acted on a half-read record would remove it.
    challenges.Append(Record(0));
    SocketsMessage empty(MessageType::UserData, kTjark, kOwnId);
    empty.subType = Wire(RoutedType::Challenge);
    SocketsMessage cut(MessageType::UserData, kTjark, kOwnId);
    cut.subType = Wire(RoutedType::Challenge);
    // The state and one id are written and the stream ends there. The record begins like a valid
    // withdrawal, which makes it a harder case than the empty message.
    cut.GetStream().WriteInt(ChallengeItem::kWithdrawnState);
    cut.GetStream().WriteInt(kTjark);
    for (SocketsMessage* message : {&empty, &cut})
        EXPECT_TRUE(handler.Handle(*message));
    // Both messages were still taken, as Handle returned true for them: a damaged challenge record
    // is reported here and not left for another handler.
    EXPECT_EQ(host.damaged, 2);
    EXPECT_TRUE(host.handled.empty());
    EXPECT_EQ(challenges.GetCount(), 1) << "a cut withdrawal removes nothing";
    EXPECT_EQ(host.changes, 0);
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(ChallengeHandlerTest, ANewChallengeIsKeptNamedAfterItsChallengerWithItsLineAndSound) {
    // The counter runs on across tests, so only its growth is checked.
    const int sounds = OnlineSounds::GetChallengeSoundCount();
    EXPECT_TRUE(Receive(Record(1)));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleChallengeRecord"});
    ASSERT_EQ(challenges.GetCount(), 1);
    const ChallengeItem& kept = *challenges.GetItem(0);
    // The record arrived in state 1 and is kept in state 0. State 1 marks a challenge as new, and
    // PurgeUnacceptableChallenges spares that state, so the change also decides whether a later
    // purge may drop it.
    EXPECT_EQ(kept.GetState(), 0);
    EXPECT_EQ(kept.GetName(), SString("Tjark"));
    EXPECT_EQ(kept.connectionWord, 9) << "the connection comes from the player list";
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_NE(host.lines[0].text.find("Tjark"), std::string::npos);
    EXPECT_EQ(host.lines[0].colour, LobbyChallengeHandler::kColourChallenge);
    EXPECT_EQ(host.lines[0].weight, LobbyChallengeHandler::kNormal);
    EXPECT_EQ(host.lines[0].replyTarget, kTjark);
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(OnlineSounds::GetChallengeSoundCount(), sounds + 1);
    EXPECT_TRUE(host.sent.empty());
}

// The handler keeps the one open rematch dialog: while it is open a new challenge is not offered
// as a rematch but kept, once it is gone the next one is offered again; a dialog still open when
// the handler goes is told so, one that went before is not.
TEST_F(ChallengeHandlerTest, OneRematchDialogIsOpenAtATimeAndHearsWhenTheLobbyGoes) {
    host.rematchTakes = true;
    EXPECT_TRUE(Receive(Record(1, kTjark)));
    EXPECT_EQ(host.rematchOffers, 1);
    EXPECT_TRUE(handler.HasRematchDialog());
    // The dialog has taken this challenge over, so it must not stand in the list as well.
    EXPECT_EQ(challenges.FindByChallengerAndTarget(kTjark, kOwnId), nullptr);

    EXPECT_TRUE(Receive(Record(1, kVlad)));
    EXPECT_EQ(host.rematchOffers, 1) << "one dialog at a time";
    EXPECT_NE(challenges.FindByChallengerAndTarget(kVlad, kOwnId), nullptr);

    // Stands for the dialog closing on its own. Without this call the handler would go on counting
    // it as open, and the next challenge would be kept without an offer.
    handler.ForgetRematchDialog();
    EXPECT_FALSE(handler.HasRematchDialog());
    EXPECT_TRUE(Receive(Record(1, kTjark)));
    EXPECT_EQ(host.rematchOffers, 2);
    EXPECT_TRUE(handler.HasRematchDialog());
    EXPECT_EQ(host.rematchDialog.lobbyGone, 0);

    {
        // A handler of its own on the same host, ended by the closing brace. It starts without a
        // dialog, although the fixture's handler has one open, so the offer is made and the count
        // of lobbyGone rises from 0 to 1 when it goes.
        LobbyChallengeHandler going{host, host};
        EXPECT_TRUE(going.OfferRematch(Record(1, kTjark)));
    }
    EXPECT_EQ(host.rematchDialog.lobbyGone, 1);
    {
        LobbyChallengeHandler going{host, host};
        EXPECT_TRUE(going.OfferRematch(Record(1, kTjark)));
        // Forgotten before the handler ends, so its destruction must leave the count at 1.
        going.ForgetRematchDialog();
    }
    EXPECT_EQ(host.rematchDialog.lobbyGone, 1) << "a dialog that went hears nothing";

    // The host now returns null for an offer. OfferRematch has to answer false and hold no dialog,
    // or later challenges would be held back by one that never opened.
    host.rematchTakes = false;
    LobbyChallengeHandler refused{host, host};
    EXPECT_FALSE(refused.OfferRematch(Record(1, kTjark)));
    EXPECT_FALSE(refused.HasRematchDialog()) << "no dialog opened";
}

// What becomes of a new challenge: sent back in a state, kept, shown, offered as a rematch.
struct NewChallengeCase {
    const char* name;
    std::function<void(ChallengeHost&, ChallengeItemList&)> arrange;
    std::int32_t challenger;
    // The state it is sent back in, -1 when none goes back.
    std::int16_t sentState;
    // Stands for the sound as well: the test expects one challenge sound exactly when the
    // challenge is kept. A challenge that is only shown, such as one failing the formula, stays
    // silent.
    bool kept;
    bool shown;
    bool chatted;
    // The number of times the host was asked, whatever it answered. It tells at which point the
    // handler stopped: 0 means the matter was settled before the offer of a rematch.
    int rematchOffers;
};

class ChallengeHandlerNewChallenge : public ChallengeHandlerTest,
                                     public testing::WithParamInterface<NewChallengeCase> {};

TEST_P(ChallengeHandlerNewChallenge, BecomesWhatTheUserSettled) {
    const NewChallengeCase& c = GetParam();
    if (c.arrange)
        c.arrange(host, challenges);
    // Read after arrange, so the own seek or the earlier challenge put in by the case is counted.
    // For TakesUpTheOwnSeek it is 1 and must still be 1 afterwards: taking up the seek does not
    // remove it from the list here.
    const std::int32_t before = challenges.GetCount();
    const int sounds = OnlineSounds::GetChallengeSoundCount();
    EXPECT_TRUE(Receive(Record(1, c.challenger)));
    EXPECT_EQ(OnlineSounds::GetChallengeSoundCount(), sounds + (c.kept ? 1 : 0));
    if (c.sentState < 0) {
        EXPECT_TRUE(host.sent.empty());
    } else {
        ASSERT_EQ(host.sent.size(), 1u);
        EXPECT_EQ(host.sent[0].userId, kOwnId);
        // In a sent message userId is the sender and value the addressee.
        EXPECT_EQ(host.sent[0].value, c.challenger) << "it goes back to the challenger";
        const ChallengeItem back = SentRecord(host.sent[0]);
        EXPECT_EQ(back.GetState(), c.sentState);
        EXPECT_EQ(back.senderId, kOwnId);
        if (c.sentState == ChallengeItem::kDeclinedState)
            EXPECT_EQ(back.GetName(), host.GetChallengeUserName(c.challenger))
                << "a declined record goes back named after its challenger";
    }
    // Looked up by challenger and target together, so an own seek in the list, whose challenger is
    // kOwnId, is not mistaken for the new challenge.
    EXPECT_EQ(challenges.FindByChallengerAndTarget(c.challenger, kOwnId) != nullptr, c.kept);
    if (!c.kept)
        EXPECT_EQ(challenges.GetCount(), before);
    EXPECT_EQ(host.lines.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(host.chats.size(), c.chatted ? 1u : 0u);
    if (c.chatted)
        EXPECT_EQ(host.chats[0].first, c.challenger);
    EXPECT_EQ(host.rematchOffers, c.rematchOffers);
}

// The cases fix the order of the steps. A matching own seek answers in state 2 with no offer made,
// so it comes before the rematch. A foe and a failed formula are declined in state 3 after one
// offer, so the rematch comes before both. The foe is declined without a line, the failed formula
// with a line and a chat to the challenger. A challenger outside the room gets a line but is
// neither kept nor answered. While paused, or with a challenge of the same player already kept, no
// offer is made and the new one is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeHandlerNewChallenge,
    testing::Values(
        NewChallengeCase{"Plain", nullptr, kTjark, -1, true, true, false, 1},
        NewChallengeCase{
            "TakesUpTheOwnSeek",
            [](ChallengeHost&, ChallengeItemList& challenges) { challenges.Append(OwnSeek(5)); },
            kTjark, 2, false, false, false, 0},
        NewChallengeCase{
            "OnOtherTermsThanTheOwnSeek",
            [](ChallengeHost&, ChallengeItemList& challenges) { challenges.Append(OwnSeek(15)); },
            kTjark, -1, true, true, false, 1},
        NewChallengeCase{"WhilePausedTheSeekTakesNothing",
                         [](ChallengeHost& h, ChallengeItemList& challenges) {
                             // This seek has the same 5 minutes as the incoming record and would
                             // be taken up if the pause did not prevent it.
                             challenges.Append(OwnSeek(5));
                             h.settings.paused = true;
                         },
                         kTjark, -1, true, true, false, 0},
        NewChallengeCase{"OfAChallengerAlreadyKept",
                         [](ChallengeHost&, ChallengeItemList& challenges) {
                             // The matching seek is here on purpose: nothing may be sent, which
                             // shows that the challenge already kept stops the own seek from being
                             // taken up.
                             challenges.Append(OwnSeek(5));
                             challenges.Append(Record(0));
                         },
                         kTjark, -1, true, true, false, 0},
        NewChallengeCase{"TakenByTheRematchDialog",
                         [](ChallengeHost& h, ChallengeItemList&) { h.rematchTakes = true; },
                         kTjark, -1, false, false, false, 1},
        NewChallengeCase{"OfAFoe", [](ChallengeHost& h, ChallengeItemList&) { h.foes = {"Vlad"}; },
                         kVlad, 3, false, false, false, 1},
        NewChallengeCase{"FailingTheOwnFormula",
                         [](ChallengeHost& h, ChallengeItemList&) { h.formulaPasses = false; },
                         kTjark, 3, false, true, true, 1},
        NewChallengeCase{"OfAChallengerNotInTheRoom", nullptr, kStranger, -1, false, true, false,
                         1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeHandlerTest, ARefusalMarksTheUsersChallengeDeclinedAndBeeps) {
    challenges.Append(Record(0));
    const int beeps = OnlineSounds::GetBeepCount();
    // Has the same challenger and target as the kept challenge. A refusal marks that entry and
    // leaves it in the list, unlike a withdrawal, which removes it.
    Receive(Record(ChallengeItem::kDeclinedState));
    EXPECT_EQ(challenges.GetItem(0)->GetState(), ChallengeItem::kDeclinedState);
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(OnlineSounds::GetBeepCount(), beeps + 1);
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(ChallengeHandlerTest, AWithdrawalRemovesTheChallengersChallengeOnly) {
    challenges.Append(Record(0, kTjark));
    challenges.Append(Record(0, kVlad));
    Receive(Record(ChallengeItem::kWithdrawnState, kTjark));
    ASSERT_EQ(challenges.GetCount(), 1);
    EXPECT_EQ(challenges.GetItem(0)->challengerId, kVlad);
    EXPECT_EQ(host.changes, 1);
    // The same withdrawal again. Its challenge is already gone, so this must be harmless and must
    // not make the host redraw.
    Receive(Record(ChallengeItem::kWithdrawnState, kTjark));
    EXPECT_EQ(host.changes, 1) << "nothing left to remove, nothing to tell";
}

TEST_F(ChallengeHandlerTest, AnUpdateReplacesTheSameChallengeNamedAndGivesUpTheAcceptance) {
    ChallengeItem kept = Record(5);
    kept.SetName("Tjark");
    challenges.Append(kept);
    // The acceptance is of another player's challenge than the one updated below. The update still
    // gives it up, so callers must not expect GetAccepting to outlive the update of an unrelated
    // challenge.
    handler.Accept(Record(0, kVlad));
    ASSERT_NE(handler.GetAccepting(), nullptr);
    ChallengeItem update = Record(5);
    update.SetName("Tjark");
    update.colour = 2;
    Receive(update);
    EXPECT_EQ(handler.GetAccepting(), nullptr);
    EXPECT_EQ(challenges.GetItem(0)->colour, 2);
    // Counted over the acceptance and the update together.
    EXPECT_EQ(host.changes, 2);
}

TEST_F(ChallengeHandlerTest, AnotherPlayersSeekIsShownKeptAndHisRowRedrawn) {
    Receive(Record(7));
    ASSERT_EQ(challenges.GetCount(), 1);
    // Received in state 7 and kept in state 6, the state the other tests give to another player's
    // open seek.
    EXPECT_EQ(challenges.GetItem(0)->GetState(), 6);
    EXPECT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.refreshed, std::vector<std::int32_t>{kTjark});
    EXPECT_TRUE(host.sent.empty());

    host.foes = {"Vlad"};
    Receive(Record(7, kVlad));
    EXPECT_EQ(challenges.GetCount(), 1) << "a foe's seek is not shown";
    EXPECT_EQ(host.lines.size(), 1u);
}

TEST_F(ChallengeHandlerTest, ASeekFailingTheFormulaTellsTheServerTheOwnFormulaOnce) {
    host.formulaPasses = false;
    host.settings.formula.flags = ChallengeFormula::kActive | ChallengeFormula::kRated;
    Receive(Record(7));
    // A second failing seek, from a different player. Still just one message goes out, so the
    // formula is told once by the handler and not once for each player.
    Receive(Record(7, kVlad));
    EXPECT_EQ(challenges.GetCount(), 0);
    ASSERT_EQ(host.sent.size(), 1u);
    const SocketsMessage& seek = host.sent[0];
    EXPECT_EQ(seek.Routed(), RoutedType::Seek);
    EXPECT_EQ(seek.userId, kOwnId);
    EXPECT_EQ(seek.value, 1);
    const ChallengeItem read = SentRecord(seek);
    EXPECT_EQ(read.GetState(), 7);
    EXPECT_EQ(read.challengerId, kOwnId);
    EXPECT_EQ(read.targetId, ChallengeItem::kServerId);
    EXPECT_EQ(read.formula.flags, host.settings.formula.flags);
}

TEST_F(ChallengeHandlerTest, TheFriendsGoBeforeASeekOnceTheUserHasSome) {
    // The call without friends must not use up the one sending: the handler may count the friends
    // as sent only when the host really sent them.
    handler.SendFriendsBeforeSeek();
    EXPECT_EQ(host.friendsSent, 0) << "without friends there is nothing to send";
    host.hasFriends = true;
    handler.SendFriendsBeforeSeek();
    EXPECT_EQ(host.friendsSent, 1) << "the first seek with friends sends them";
    handler.SendFriendsBeforeSeek();
    handler.SendFriendsBeforeSeek();
    EXPECT_EQ(host.friendsSent, 1) << "the later seeks do not";
    EXPECT_TRUE(host.sent.empty()) << "the friends go through the host, no challenge goes";
}

TEST_F(ChallengeHandlerTest, AGuestSendsNoSeekFormula) {
    host.formulaPasses = false;
    host.guest = true;
    Receive(Record(7));
    EXPECT_TRUE(host.sent.empty());
}

// The user's acceptance and what stops it.
struct AcceptCase {
    const char* name;
    // Changes the challenge handed to Accept and not the copy in the list, which was appended
    // before it runs.
    std::function<void(ChallengeHost&, ChallengeItem&)> arrange;
    std::int32_t challenger;
    bool sent;
    bool leftLine;
};

class ChallengeHandlerAccept : public ChallengeHandlerTest,
                               public testing::WithParamInterface<AcceptCase> {};

TEST_P(ChallengeHandlerAccept, SendsTheChallengeBackAcceptedOrNothing) {
    const AcceptCase& c = GetParam();
    challenges.Append(Record(0, c.challenger));
    ChallengeItem challenge = Record(0, c.challenger);
    // Cleared so that the kOwnId expected in the sent record can only have been filled in by
    // Accept.
    challenge.targetId = 0;
    if (c.arrange)
        c.arrange(host, challenge);
    handler.Accept(challenge);
    ASSERT_EQ(host.sent.size(), c.sent ? 1u : 0u);
    // An acceptance is pending exactly when one was sent. If a stopped acceptance stayed pending,
    // the next Accept could be taken for a second one, which gives up instead of sending.
    EXPECT_EQ(handler.GetAccepting() != nullptr, c.sent);
    EXPECT_EQ(host.lines.size(), c.leftLine ? 1u : 0u);
    if (c.leftLine) {
        EXPECT_EQ(host.lines[0].colour, LobbyChallengeHandler::kColourSystem);
        EXPECT_EQ(host.lines[0].weight, LobbyChallengeHandler::kBold);
    }
    if (!c.sent)
        return;
    EXPECT_EQ(host.sent[0].value, c.challenger);
    const ChallengeItem back = SentRecord(host.sent[0]);
    EXPECT_EQ(back.GetState(), 2);
    EXPECT_EQ(back.targetId, kOwnId);
    EXPECT_EQ(back.senderId, kOwnId);
    // The kept entry moves to state 2 along with the sent record, although the challenge passed in
    // was a separate object with another target.
    EXPECT_EQ(challenges.FindByChallenger(c.challenger)->GetState(), 2);
    EXPECT_EQ(host.changes, 1);
}

// Three ways of being stopped, told apart by the line. Held-back games and refused stakes send
// nothing and add no line; a challenger who left, by his state bit or by his absence from the
// player list, adds the bold system line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeHandlerAccept,
    testing::Values(AcceptCase{"Plain", nullptr, kTjark, true, false},
                    AcceptCase{"WhileGamesAreHeldBack",
                               [](ChallengeHost& h, ChallengeItem&) { h.gamesAllowed = false; },
                               kTjark, false, false},
                    AcceptCase{"OfAChallengerWhoLeft",
                               [](ChallengeHost& h, ChallengeItem&) {
                                   // The player stays in the map and only carries the bit, so
                                   // finding him in the list is not enough for Accept to go on.
                                   h.players.at(kTjark).state |= PlayerItem::kLeft;
                               },
                               kTjark, false, true},
                    AcceptCase{"OfAChallengerNotInTheRoom", nullptr, kStranger, false, true},
                    AcceptCase{"WithStakesTheUserRefuses",
                               [](ChallengeHost& h, ChallengeItem& challenge) {
                                   h.stakesConfirmed = false;
                                   // The stakes flag goes onto the challenge as well, so that the
                                   // user is asked and his refusal has something to stop.
                                   challenge.challengeFlags |= ChallengeItem::kStakes;
                               },
                               kTjark, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeHandlerTest, StakesAreConfirmedWithTheChallengersNameAndAcceptingTwiceGivesUp) {
    ChallengeItem challenge = Record(0);
    challenge.challengeFlags |= ChallengeItem::kStakes;
    challenges.Append(challenge);
    handler.Accept(challenge);
    EXPECT_EQ(host.stakesAsked, std::vector<std::string>{"Tjark"});
    ASSERT_EQ(host.sent.size(), 1u);
    // A copy, because the second Accept clears the pending acceptance that GetAccepting points to.
    ChallengeItem again = *handler.GetAccepting();
    handler.Accept(again);
    EXPECT_EQ(handler.GetAccepting(), nullptr);
    EXPECT_EQ(host.sent.size(), 1u) << "the second acceptance sends nothing";
}

TEST_F(ChallengeHandlerTest, ADeclinedChallengeGoesBackMarkedAndAnOpenSeekGoesQuietly) {
    challenges.Append(Record(0, kTjark));
    ChallengeItem seek = Record(6, kVlad);
    // Addressed to the server, which makes it an open seek and not a challenge to the user.
    // Decline then drops it without a message but still tells the host of the change.
    seek.targetId = ChallengeItem::kServerId;
    challenges.Append(seek);
    handler.Decline(Record(0, kTjark));
    ASSERT_EQ(host.sent.size(), 1u);
    const ChallengeItem back = SentRecord(host.sent[0]);
    EXPECT_EQ(back.GetState(), ChallengeItem::kDeclinedState);
    // Checked beside the state, since a declined record carries both marks.
    EXPECT_NE(back.challengeFlags & ChallengeItem::kDeclined, 0);
    EXPECT_EQ(host.sent[0].value, kTjark);
    handler.Decline(seek);
    EXPECT_EQ(host.sent.size(), 1u) << "the server learns nothing of a declined seek";
    EXPECT_EQ(challenges.GetCount(), 0);
    EXPECT_EQ(host.changes, 2);
    handler.Decline(Record(0, kTjark));
    EXPECT_EQ(host.changes, 2) << "a challenge no longer kept is not declined again";
}

TEST_F(ChallengeHandlerTest, AnAnswerGoesToTheChallengerInTheStateTheCallerSet) {
    // The list is empty here, so Answer needs no kept challenge, and the state 4 passes through
    // unchanged.
    ChallengeItem answer = Record(4);
    handler.Answer(answer);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].value, kTjark);
    EXPECT_EQ(SentRecord(host.sent[0]).GetState(), 4);
}

// The rating category of an own challenge by the playing mode, the room and the clock.
struct CategoryCase {
    const char* name;
    std::int32_t mode;
    std::uint32_t roomCategory;
    int minutes;
    int incrementSeconds;
    std::int32_t category;
};

class ChallengeHandlerOwnCategory : public ChallengeHandlerTest,
                                    public testing::WithParamInterface<CategoryCase> {};

TEST_P(ChallengeHandlerOwnCategory, FollowsTheModeTheRoomAndTheClock) {
    const CategoryCase& c = GetParam();
    host.settings.mode = c.mode;
    host.roomCategory = c.roomCategory;
    ChallengeItem own;
    // Challenger and name are left unset. AddOwn must fill them from the host, and the kOwnId and
    // "Maren" expected below show that it does.
    own.targetId = kTjark;
    own.SetState(1);
    own.clock.minutes = c.minutes;
    own.clock.incrementSeconds = c.incrementSeconds;
    handler.AddOwn(own);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].value, kTjark) << "it goes to its opponent";
    const ChallengeItem sent = SentRecord(host.sent[0]);
    EXPECT_EQ(sent.ratingFlags, c.category);
    EXPECT_EQ(sent.challengerId, kOwnId);
    EXPECT_EQ(sent.GetName(), SString("Maren"));
    ASSERT_EQ(challenges.GetCount(), 1);
    EXPECT_EQ(challenges.GetItem(0)->ratingFlags, c.category);
}

// For a human, 2 minutes without increment give 1, but 2 minutes with 2 seconds give 2, so the
// increment counts. 3 and 14 minutes give 2, and 15 gives 4. A room category takes the place of
// the clock's for a human (66) and of the engine's own 8 (34). The centaur keeps 16 even in a room
// of category 66, so the mode has to be looked at before the room.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeHandlerOwnCategory,
    testing::Values(CategoryCase{"Bullet", PlayingModeSettings::kHuman, 0, 2, 0, 1},
                    CategoryCase{"BulletByItsIncrement", PlayingModeSettings::kHuman, 0, 2, 2, 2},
                    CategoryCase{"Blitz", PlayingModeSettings::kHuman, 0, 3, 0, 2},
                    CategoryCase{"BlitzToItsEnd", PlayingModeSettings::kHuman, 0, 14, 0, 2},
                    CategoryCase{"Long", PlayingModeSettings::kHuman, 0, 15, 0, 4},
                    CategoryCase{"InACategoryRoom", PlayingModeSettings::kHuman, 66, 2, 0, 66},
                    CategoryCase{"Engine", PlayingModeSettings::kComputer, 0, 2, 0, 8},
                    CategoryCase{"EngineInACategoryRoom", PlayingModeSettings::kComputer, 34, 2, 0,
                                 34},
                    CategoryCase{"Centaur", PlayingModeSettings::kCentaur, 66, 2, 0, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeHandlerTest, AnOwnChallengeReplacesTheOneToTheSameOpponent) {
    ChallengeItem own;
    own.targetId = kTjark;
    handler.AddOwn(own);
    own.clock.minutes = 15;
    // Same opponent, new clock: this one replaces the first. With the one to kVlad, three
    // additions leave two entries, and kTjark's has the 15 minutes.
    handler.AddOwn(own);
    own.targetId = kVlad;
    handler.AddOwn(own);
    ASSERT_EQ(challenges.GetCount(), 2);
    EXPECT_EQ(challenges.FindByTargetId(kTjark)->clock.minutes, 15);
}

// Withdrawing an own challenge: what goes to its opponent, what is dropped, what is told.
struct WithdrawCase {
    const char* name;
    std::int32_t challenger;
    std::int32_t target;
    std::int16_t state;
    bool sent;
    bool dropped;
    bool ownStatus;
};

class ChallengeHandlerWithdraw : public ChallengeHandlerTest,
                                 public testing::WithParamInterface<WithdrawCase> {};

TEST_P(ChallengeHandlerWithdraw, SendsDropsAndTellsAsTheChallengeIs) {
    const WithdrawCase& c = GetParam();
    ChallengeItem challenge;
    challenge.challengerId = c.challenger;
    challenge.targetId = c.target;
    challenge.SetState(c.state);
    challenges.Append(challenge);
    // Gets the challenge as the caller holds it, with an equal entry in the list. Whether it is
    // withdrawn depends on who made it, whom it is addressed to and its state.
    handler.Withdraw(challenge);
    ASSERT_EQ(host.sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
        EXPECT_EQ(host.sent[0].value, c.target);
        EXPECT_EQ(SentRecord(host.sent[0]).GetState(), ChallengeItem::kWithdrawnState);
    }
    EXPECT_EQ(challenges.GetCount(), c.dropped ? 0 : 1);
    EXPECT_EQ(host.changes, c.dropped ? 1 : 0);
    EXPECT_EQ(host.ownStatusSent, c.ownStatus ? 1 : 0);
}

// A challenge the opponent has declined is dropped without a message to him. An open seek has no
// opponent to write to; the own status goes out in its place. A challenge made by someone else is
// left alone: nothing is sent, dropped or told.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeHandlerWithdraw,
    testing::Values(WithdrawCase{"ToAPlayer", kOwnId, kTjark, 1, true, true, false},
                    WithdrawCase{"DeclinedByHim", kOwnId, kTjark, ChallengeItem::kDeclinedState,
                                 false, true, false},
                    WithdrawCase{"AnOpenSeek", kOwnId, ChallengeItem::kServerId, 7, false, true,
                                 true},
                    WithdrawCase{"AnotherPlayers", kTjark, kOwnId, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeHandlerTest, PurgingWithdrawsTheOwnDeclinesTheUsersAndDropsOpenSeeks) {
    ChallengeItem own;
    own.challengerId = kOwnId;
    own.targetId = kTjark;
    own.SetState(1);
    challenges.Append(own);
    challenges.Append(Record(0, kVlad));
    ChallengeItem seek = Record(6, kStranger);
    seek.targetId = ChallengeItem::kServerId;
    challenges.Append(seek);
    // Treats the three kinds in one pass over a list that shrinks as it goes, so an entry skipped
    // after a removal would show in the count of 0.
    handler.PurgeOwn();
    EXPECT_EQ(challenges.GetCount(), 0);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(SentRecord(host.sent[0]).GetState(), ChallengeItem::kWithdrawnState);
    EXPECT_EQ(host.sent[0].value, kTjark);
    EXPECT_EQ(SentRecord(host.sent[1]).GetState(), ChallengeItem::kDeclinedState);
    EXPECT_EQ(host.sent[1].value, kVlad);
    // One change for the withdrawal and one for the declined challenge. This differs from Decline
    // on a single open seek, which does tell the host.
    EXPECT_EQ(host.changes, 2) << "the other player's open seek goes without a word";
}

TEST_F(ChallengeHandlerTest, PurgingTheUnacceptableKeepsTheNewTheOwnAndThoseThatPass) {
    ChallengeItem own = OwnSeek(5);
    challenges.Append(own);
    // Appended directly, so it keeps state 1. Through Receive it would be kept in state 0 and lose
    // the protection that a new challenge has here.
    challenges.Append(Record(1, kTjark));
    challenges.Append(Record(0, kVlad));
    handler.PurgeUnacceptableChallenges();
    EXPECT_EQ(challenges.GetCount(), 3) << "all pass the formula";
    EXPECT_EQ(host.changes, 0);
    host.formulaPasses = false;
    handler.PurgeUnacceptableChallenges();
    ASSERT_EQ(challenges.GetCount(), 2);
    EXPECT_EQ(challenges.FindByChallenger(kVlad), nullptr);
    EXPECT_NE(challenges.FindByChallenger(kTjark), nullptr) << "a new one stays";
    EXPECT_NE(challenges.FindByChallenger(kOwnId), nullptr) << "the own one stays";
    // One change for the one challenge dropped; the earlier purge, which removed nothing, told
    // nothing.
    EXPECT_EQ(host.changes, 1);
}

// A player's status record and the challenges it leaves of his: his direct challenge, the one
// to him and his open seek.
struct LeftCase {
    const char* name;
    std::uint32_t mask;
    std::uint32_t stateBits;
    // How many of the three challenges stay in the list, from 3 for none dropped to 0 for all.
    std::int32_t left;
};

class ChallengeHandlerPlayerLeft : public ChallengeHandlerTest,
                                   public testing::WithParamInterface<LeftCase> {};

TEST_P(ChallengeHandlerPlayerLeft, DropsWhatTheStateWordSays) {
    challenges.Append(Record(0, kTjark));
    ChallengeItem toHim;
    toHim.challengerId = kOwnId;
    toHim.targetId = kTjark;
    challenges.Append(toHim);
    ChallengeItem seek = Record(6, kTjark);
    seek.targetId = ChallengeItem::kServerId;
    challenges.Append(seek);
    PlayerStatusRecord record(GetParam().stateBits);
    // The mask says which parts of the record count. Without kHasState in it the state bits must
    // be ignored, whatever they hold.
    record.mask = GetParam().mask;
    record.userId = kTjark;
    // The result says whether something was dropped, and the host is told once however many went.
    EXPECT_EQ(handler.OnPlayerLeft(record), GetParam().left < 3);
    EXPECT_EQ(challenges.GetCount(), GetParam().left);
    EXPECT_EQ(host.changes, GetParam().left < 3 ? 1 : 0);
}

// The two bits work apart. 0x4 drops both direct challenges, his and the one to him; a missing
// 0x2000 drops his open seek. So 0x0 leaves 2, 0x4 leaves none, and 0x2004 leaves just the seek.
// The first case has 0x4 set too, but without the state mask all 3 stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeHandlerPlayerLeft,
    testing::Values(LeftCase{"WithoutAStateWord", 0x2, 0x4, 3},
                    LeftCase{"StillSeeking", PlayerStatusRecord::kHasState, 0x2000, 3},
                    LeftCase{"NoLongerSeeking", PlayerStatusRecord::kHasState, 0x0, 2},
                    LeftCase{"Gone", PlayerStatusRecord::kHasState, 0x4, 0},
                    LeftCase{"GoneButSeeking", PlayerStatusRecord::kHasState, 0x2004, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace lobbychallengehandlertest
