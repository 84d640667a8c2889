// The lobby manager's small services: output lines, player look-ups, the idle limit, the
// allowance counters, the room and rank tests and the player and challenge bookkeeping.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

namespace {

// The friends-and-foes list holds at most this many names.
constexpr std::int32_t kFriendsLimit = 50;
constexpr std::int32_t kMsgFriendsLimit = 2086;
// The state bits of the own player's away and back announcements.
constexpr std::uint32_t kAwayState = 0x200;
// Together the two state bits make up 0x300, the mask SetAway clears before it sets one of them. A
// change to either constant needs the same change in that mask.
constexpr std::uint32_t kBackState = 0x100;
constexpr std::int32_t kMsgMaximum = 50797;

} // namespace

// Builds a chat line from plain text and sends it through PostChatData, which fills in the sender
// and the addressee. Only colour, weight and reply target are decided here.
void LobbyManager::AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight,
                                 std::int32_t replyTarget) {
    ClientChatData line(text, 1, 0);
    line.colour = colour;
    line.weight = weight;
    line.replyToId = replyTarget;
    PostChatData(line);
}

void LobbyManager::SendChatRecord(RZChatStreamData& record) {
    chat_->SendChatRecord(record);
}

void LobbyManager::PostChatData(ClientChatData& line) {
    // The output tab is brought up before the chat is tested, so it is shown even when there is no
    // chat to publish the line. The window link itself must be set.
    winLink_->ShowOutputTab();
    // The caller's line is changed in place: whatever sender and addressee it had are overwritten.
    // Sender id 1 is the one GetUserName reports as "Server".
    line.senderName = "LOG";
    line.senderId = 1;
    line.addresseeId = GetLocalPlayerId();
    if (chat_)
        chat_->Publish(line);
}

SString LobbyManager::GetUserName(std::int32_t userId) const {
    // Id 1 is answered before the list is searched, so a listed player can never supply the name
    // for it.
    if (userId == 1)
        return "Server";
    const PlayerItem* player = FindPlayer(userId);
    return player ? player->GetName() : SString();
}

PlayerItem* LobbyManager::FindPlayer(std::int32_t userId) const {
    return players_ ? players_->FindById(userId) : nullptr;
}

// Returns 0 when there is no list or no such name, so callers must treat 0 as not found, as
// FindPlayerByName does.
std::int32_t LobbyManager::FindUserIdByName(const SString& name) const {
    const PlayerItem* player = players_ ? players_->FindByName(name) : nullptr;
    return player ? player->userId : 0;
}

PlayerItem* LobbyManager::FindPlayerByName(const SString& name) const {
    const std::int32_t id = FindUserIdByName(name);
    return id != 0 ? FindPlayer(id) : nullptr;
}

// This id comes from the own player's record, while GetOwnId takes it from the connection. Either
// can be 0 while the other is known, so they are not interchangeable.
std::int32_t LobbyManager::GetLocalPlayerId() const {
    return ownPlayer_ ? ownPlayer_->userId : 0;
}

std::int32_t LobbyManager::GetOwnId() const {
    return connection_ ? connection_->GetId() : 0;
}

bool LobbyManager::IsConnected() const {
    return connection_ && connection_->IsConnected();
}

// True as soon as the connection knows its id. It does not ask whether the link is up; that is
// IsConnected.
bool LobbyManager::HasConnection() const {
    return HasOwnId();
}

bool LobbyManager::HasOwnId() const {
    return connection_ && connection_->IsIdKnown();
}

bool LobbyManager::IsOnline() const {
    return loggedOn_ && IsConnected();
}

// Rank 0 is a guest. Without an own player record the answer is false here and in IsSysop, so a
// missing record counts as neither.
bool LobbyManager::IsGuest() const {
    return ownPlayer_ && ownPlayer_->GetMemberRank() == 0;
}

// The first sysop rank is 9, which is also the rank RankFitsRoom demands in a room with flag
// 0x8000.
bool LobbyManager::IsSysop() const {
    return ownPlayer_ && ownPlayer_->GetMemberRank() > 8;
}

bool LobbyManager::IsAway() const {
    return ownPlayer_ && ownAway_ != 0;
}

// The first matching case wins, so the order counts: a sysop in a play or tactics session gets 30
// and not 10, and a sysop who has been idle beyond the long limit gets 300. Only when none of the
// cases applies is it 60.
std::int32_t LobbyManager::GetIdleLimit() const {
    if (sessions_ && sessions_->HasPlayOrTacticsSession())
        return 30;
    if (LobbyClock::Get().UserIdleSeconds() > kUserIdleForLongLimit)
        return 300;
    if (IsSysop() || (tournament_ && (tournament_->HasAnyEvent() || tournament_->IsSimulEvent())))
        return 10;
    return 60;
}

bool LobbyManager::MayUseCounter0Feature() const {
    return !IsGuest() && accountLimits_.Get(0) > 0;
}

// A marked machine account gets in even with counter 1 used up, but being a guest rules out both
// ways.
bool LobbyManager::MayUseSessionFeatures() const {
    return !IsGuest() && (accountLimits_.Get(1) > 0 || IsMarkedMachineAccount());
}

bool LobbyManager::MayUseMessaging() const {
    return !IsGuest() && accountLimits_.Get(2) > 0;
}

bool LobbyManager::IsMarkedMachineAccount() const {
    // Either bit of 0x1800 is enough. The result also depends on the room: the same account loses
    // the mark on entering a room with flag 0x100.
    return ownPlayer_ && ownPlayer_->flagB != 0 && (ownPlayer_->GetState() & 0x1800) != 0 &&
           !RoomHasFlag100();
}

SString LobbyManager::GetRoomName() const {
    return currentRoom_.name;
}

std::uint32_t LobbyManager::GetRoomCategoryFlag() const {
    return static_cast<std::uint32_t>(currentRoom_.word1);
}

bool LobbyManager::MatchesRoomCategory(std::uint32_t value) const {
    // Zero matches every room. Any other value needs flag 0x200000, since word1 counts as a
    // category only with it: value 4 does not match a room whose word1 is 4 but whose flag is
    // clear.
    return value == 0 || ((currentRoom_.flags & 0x200000) != 0 && GetRoomCategoryFlag() == value);
}

void LobbyManager::OfferGameFromRecord(PlayerItem* player) {
    // The category is passed only if the room's flag 0x200000 says that word1 holds one; otherwise
    // 0 goes out, so an unrelated word1 is not taken for a category.
    roomHelper_.ResumeRecentGame(player,
                                 (currentRoom_.flags & 0x200000) != 0 ? GetRoomCategoryFlag() : 0);
}

bool LobbyManager::IsRememberedRoom0() const {
    return eventHandler_.GetRegistrationRoom(0) == currentRoom_.roomId;
}

bool LobbyManager::IsRememberedRoom1() const {
    return eventHandler_.GetRegistrationRoom(1) == currentRoom_.roomId;
}

bool LobbyManager::IsRememberedRoom2() const {
    return eventHandler_.GetRegistrationRoom(2) == currentRoom_.roomId;
}

namespace {

bool Has(std::uint32_t flags, std::uint32_t bit) {
    return (flags & bit) != 0;
}

} // namespace

bool LobbyManager::IsPlainRoom() const {
    // A single one of the four flags, together 0x3a000, is enough to make the room no longer
    // plain. Other flags, such as 0x100, do not matter.
    return (currentRoom_.flags & (0x2000 | 0x8000 | 0x10000 | 0x20000)) == 0;
}

bool LobbyManager::RoomHasFlag100() const {
    return Has(currentRoom_.flags, 0x100);
}

bool LobbyManager::RoomHasFlag2000() const {
    return Has(currentRoom_.flags, 0x2000);
}

namespace {

// Rank at least 3, at least 9 in a room with flag 0x8000.
bool RankFitsRoom(std::int16_t rank, std::uint32_t flags) {
    return rank >= 3 && (!Has(flags, 0x8000) || rank >= 9);
}

} // namespace

// Needs the own player's record, which is dereferenced untested here and in the other rank tests
// below.
bool LobbyManager::MayUseRoomFlag40000() const {
    return RankFitsRoom(ownPlayer_->GetMemberRank(), currentRoom_.flags) &&
           Has(currentRoom_.flags, 0x40000);
}

bool LobbyManager::MayUseRoomFlag80000() const {
    return Has(currentRoom_.flags, 0x80000) && ownPlayer_->GetMemberRank() > 0;
}

bool LobbyManager::MayUseRoomFlag80000Senior() const {
    return Has(currentRoom_.flags, 0x80000) && ownPlayer_->GetMemberRank() > 3;
}

bool LobbyManager::MayUseRoomFlag10000() const {
    return ownPlayer_->GetMemberRank() > 1 && Has(currentRoom_.flags, 0x10000);
}

bool LobbyManager::MayUseRoomFlag400() const {
    const std::int16_t rank = ownPlayer_->GetMemberRank();
    // Three independent ways in: rank 2 or more with flag 0x400, a sysop in whatever room, or rank
    // 3 or more with flag 0x40000. The last one ignores flag 0x8000, unlike MayUseRoomFlag40000:
    // with rank 3 and flags 0x48000 this is true and that one false.
    return (Has(currentRoom_.flags, 0x400) && rank > 1) || IsSysop() ||
           (rank >= 3 && Has(currentRoom_.flags, 0x40000));
}

namespace {

// The conditions every tournament command shares, asked after the tournament test.
bool CommonCommandConditions(std::int16_t rank, std::uint32_t flags) {
    // With flag 0x2000 alone rank 3 is enough; with flags 0xa000 it takes rank 9. Without 0x2000
    // no rank is enough.
    return RankFitsRoom(rank, flags) && Has(flags, 0x2000);
}

} // namespace

// The pointer tests come first and short-circuit, so the tournament is asked only if it exists.
// The three tests that follow differ from this one only in the tournament state they require.
bool LobbyManager::MayRunCommandWithoutEvent() const {
    return players_ && tournament_ && tournament_->HasNoEvent() &&
           CommonCommandConditions(ownPlayer_->GetMemberRank(), currentRoom_.flags);
}

bool LobbyManager::MayRunCommandInTournament() const {
    return players_ && tournament_ && tournament_->IsTournamentActive() &&
           CommonCommandConditions(ownPlayer_->GetMemberRank(), currentRoom_.flags);
}

bool LobbyManager::MayRunCommandInPhase2() const {
    return players_ && tournament_ && tournament_->IsTournamentInPhase2() &&
           CommonCommandConditions(ownPlayer_->GetMemberRank(), currentRoom_.flags);
}

bool LobbyManager::MayRunCommandInPhase4() const {
    return players_ && tournament_ && tournament_->IsTournamentInPhase4() &&
           CommonCommandConditions(ownPlayer_->GetMemberRank(), currentRoom_.flags);
}

bool LobbyManager::IsOwnSeekOpen() const {
    // An open seek is a challenge from the own id to the server's id, so a challenge to a
    // particular player does not count.
    return challengeHandler_.GetChallenges().FindByChallengerAndTarget(
               GetOwnId(), ChallengeItem::kServerId) != nullptr;
}

bool LobbyManager::IsOperatorOrEventHolder() const {
    return IsSysop() || (tournament_ && tournament_->HasAnyEvent());
}

bool LobbyManager::CanChallengePlayer(const PlayerItem* player) const {
    // The own player is excluded both as an object and by id, which also catches a second record
    // of the same user. A single bit of the mask 0x108225 in the state is enough to refuse: it
    // contains 0x200, the away bit, so a player announced as away cannot be challenged, while
    // 0x100 alone does not stand in the way.
    return player && player != ownPlayer_.get() && player->userId != GetLocalPlayerId() &&
           HasConnection() && (player->GetState() & (0x108200 | 0x25)) == 0;
}

void LobbyManager::ClearOwnMarks() {
    ownMarks_[0] = 0;
    ownMarks_[1] = 0;
}

bool LobbyManager::HasOwnMark() const {
    // The first mark counts only while the user is not away; the second counts regardless.
    return (ownMarks_[0] != 0 && ownAway_ == 0) || ownMarks_[1] != 0;
}

bool LobbyManager::IsCachedNameMarked(const PlayerItem* player) const {
    if (!player)
        return false;
    // The id is looked up in the name cache and not taken from the player's record. A negative
    // result means the name is not cached, so it must be sorted out before the marked ids are
    // searched.
    const std::int32_t id = playerIds_->FindId(player->GetName());
    return id >= 0 && markedIds_.count(id) > 0;
}

int LobbyManager::RequestGeoData(std::int32_t a, std::int32_t b) {
    // The result is 0 for a guest as well as when there is no geo data service, and no request is
    // made in either case.
    if (IsGuest() || !geoData_)
        return 0;
    return geoData_->Request(a, b);
}

int LobbyManager::PassGeoPosition(std::int32_t position) {
    return geoData_ ? geoData_->PassPosition(position) : 0;
}

void LobbyManager::ShowLocalPage(const SString& name) {
    const FrameParams* frame = GetFrameSettings();
    if (frame && winLink_)
        winLink_->ShowPage(frame->GetHtmlPagePath(name), false);
}

void LobbyManager::ShowTimeZoneConverter() {
    handled_.push_back({"ShowTimeZoneConverter", 0, 0, logonValue_});
}

// Answers true even when there is no tournament to run an action for, so the result does not tell
// whether something ran.
bool LobbyManager::RunEventAction() {
    if (tournament_)
        tournament_->RunCurrentEventAction();
    return true;
}

void LobbyManager::SetAway(bool away) {
    const std::uint8_t value = away ? 1 : 0;
    // A repeated call with the same value sends nothing, so the server hears only of real changes.
    if (ownAway_ == value)
        return;
    ownAway_ = value;
    // Both announcement bits are cleared from the current state before the new one is set, so they
    // never go out together. For example, state 0x1901 on going away becomes 0x1801 and then
    // 0x1a01.
    SendStatusRecord((away ? kAwayState : kBackState) | (ownPlayer_->GetState() & ~0x300u));
}

void LobbyManager::RefreshPlayer(std::int32_t userId) {
    if (PlayerItem* player = FindPlayer(userId))
        TellPlayerRefreshed(*player);
}

void LobbyManager::RefreshRelation(std::int32_t userId) {
    PlayerItem* player = FindPlayer(userId);
    if (!player)
        return;
    const SString relation = friendsFoes_->GetRelationText(player->GetName());
    // An unchanged marker ends here, so a pass over the whole list announces only those players
    // whose relation really changed.
    if (relation == player->friendMarker)
        return;
    player->friendMarker = relation;
    TellPlayerRefreshed(*player);
}

void LobbyManager::RefreshAllRelations() {
    // The flag turns away a call that arrives while a pass is running, so the limit report and the
    // friends list go out once, after all markers are up to date.
    if (refreshingRelations_ || !players_)
        return;
    refreshingRelations_ = true;
    for (std::int32_t k = 0; k < players_->GetCount(); ++k)
        RefreshRelation((*players_)[k]->userId);
    ReportFriendsLimit();
    SendFriendsList();
    refreshingRelations_ = false;
}

void LobbyManager::ReportFriendsLimit() {
    const std::int32_t names = friendsFoes_->GetFriendCount() + friendsFoes_->GetFoeCount();
    // Friends and foes count together: 30 friends and 20 foes make 50 and stay silent, one more
    // name brings the alert. The line only informs; no name is removed here.
    if (names <= kFriendsLimit)
        return;
    SString text = GetMessageText(kMsgFriendsLimit);
    text += ": ";
    text += names;
    text += "; ";
    text += GetMessageText(kMsgMaximum);
    text += "=";
    text += kFriendsLimit;
    AddOutputLine(text, kColourAlert, kBold);
}

void LobbyManager::UpdateOwnChallenge(const ChallengeItem& challenge) {
    if (challenge.targetId != GetOwnId())
        return;
    // Only a challenge already in the list is replaced. If there is none to replace, nothing is
    // sent and no change is broadcast, so an unknown challenge is not added this way.
    if (!challengeHandler_.GetChallenges().ReplaceSame(challenge))
        return;
    challengeHandler_.SendChallenge(challenge);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
}

bool LobbyManager::OnPlayerLeftChallenges(const PlayerStatusRecord& record) {
    return challengeHandler_.OnPlayerLeft(record);
}

void LobbyManager::EndPrivateChatWith(const PlayerItem& player) {
    // Nothing happens for a player who is not a chat partner, so it can be called for everyone who
    // leaves. The line names the current room, so call this before the manager moves to another
    // one.
    if (!chat_->IsPartner(player.userId))
        return;
    // The user was talking with him privately: say that he went.
    SString text = "...";
    text += player.GetName();
    text += " leaves room '";
    text += GetRoomName();
    text += "'";
    AddOutputLine(text, kColourConnect, kNormal, player.userId);
    chat_->RemovePartner(player.userId);
}

// Both the listed player and the session must be found; if either is missing the session keeps
// what it has.
void LobbyManager::UpdateSessionPlayer(std::int32_t sessionId, std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    GameSession* session = FindSession(sessionId);
    if (player && session)
        session->TakeListedPlayer(*player);
}

void LobbyManager::FillChallengerConnectionQuality(ChallengeItem& challenge) {
    // Zero means not filled in yet. A value that came with the challenge is kept, and an unlisted
    // challenger leaves it at zero.
    if (challenge.connectionWord != 0)
        return;
    if (const PlayerItem* challenger = FindPlayer(challenge.challengerId))
        challenge.connectionWord = challenger->connection;
}

void LobbyManager::NotifyWindowLink(PlayerItemList& players) {
    winLink_->OnPlayerList(players);
}

TournamentAssistant* LobbyManager::GetServerTournament() const {
    // The pointer is lent and the manager stays its owner. It is null both without an assistant
    // and when the assistant has no active tournament.
    return tournament_ && tournament_->tournamentActive ? tournament_.get() : nullptr;
}

SocketsMessage LobbyManager::MakeMessage(MessageType type, std::int32_t userId, std::int32_t value,
                                         std::int32_t aux2) {
    SocketsMessage message(type, userId, value);
    message.aux2 = aux2;
    return message;
}

SocketsMessage LobbyManager::OwnRequest(MessageType type, std::int32_t aux2) const {
    return MakeMessage(type, GetOwnId(), 1, aux2);
}

SocketsMessage LobbyManager::OwnRouted(RoutedType kind, std::int32_t aux2) const {
    // Routed requests all travel as UserData; the actual kind is carried in the subtype, in its
    // wire form.
    SocketsMessage message = MakeMessage(MessageType::UserData, GetOwnId(), 1, aux2);
    message.subType = Wire(kind);
    return message;
}

bool LobbyManager::AcceptsChallenge(const ChallengeItem& challenge) const {
    // The flag and guest cases are settled before any look-up, so such a challenge is accepted
    // even if its challenger is not listed. In the remaining cases an unlisted challenger means
    // refusal, as there is no rank, rating or connection to test.
    if ((challenge.challengeFlags & ChallengeItem::kNoFormulaTest) || IsGuest())
        return true;
    const PlayerItem* challenger = players_->FindById(challenge.challengerId);
    if (!challenger)
        return false;
    // Without an own player record a default formula is applied, so the tests below still run.
    const ChallengeFormula formula =
        ownPlayer_ ? ownPlayer_->modeSettings.formula : ChallengeFormula();
    if (!formula.MatchesChallenge(challenge))
        return false;
    // A challenger who fails the player test is refused only if the stakes are not accepted
    // either; acceptable stakes make up for it. They do not make up for a failed challenge test
    // above or a failed connection test below.
    if (!formula.MatchesPlayer(challenger->GetMemberRank(), challenger->GetState(),
                               challenger->data.ratings, challenge.clock, 0) &&
        !formula.AcceptsStakes(challenge.stakes))
        return false;
    const std::uint16_t ownWord = ownPlayer_ ? ownPlayer_->connection : 0;
    return formula.MatchesConnection(challenger->connection, ownWord);
}
