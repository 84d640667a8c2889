// The user's own status word, sent to the server and applied to the own player; the idle mark;
// the own data edited against the server's copy; the rights and allowances of the own rank; and
// the registration for the event of an event room.
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/rzplayerdata.h"

namespace {

constexpr std::int32_t kMsgWaitingForData = 2087;
constexpr std::int32_t kMsgOwnDataMissing = 2971;
constexpr std::int32_t kMsgNoDirector = 2545;
constexpr std::int32_t kMsgLeaveEvent = 2515;
constexpr std::uint32_t kOwnDataWait = 20000;
// The idle time must exceed this, so the mark comes from 121 seconds on.
constexpr std::int32_t kIdleSeconds = 120;
// Status bits.
constexpr std::uint32_t kIdle = 0x40;
constexpr std::uint32_t kStaffIdle = 0x4000;
constexpr std::uint32_t kAlways = 0x80;
constexpr std::uint32_t kOpenSeek = 0x2000;
// Clears 0x40, 0x80, 0x4000, 0x100000, 0x400000 and 0x800000. Both idle marks are among them, so a
// computed word never carries one.
constexpr std::uint32_t kFinalMask = 0xFF2FBF3F;

// One activity: the mask that clears the others and its bit.
struct Activity {
    std::uint32_t mask;
    std::uint32_t bit;
};
// Each of these masks keeps the mode and away bits (0x200 to 0x1000, and 0x200000) and clears the
// bits of the other activities and the open seek bit 0x2000. A new activity bit has to be cleared
// in all the other masks too.
constexpr Activity kTournament{0xFEF0DFC1, 0x8000};
constexpr Activity kSimultaneous{0xFEF15FC1, 0x10000};
constexpr Activity kRegistering{0xFEF25FC1, 0x20000};
constexpr Activity kLeaving{0xFEF45FC1, 0x40000};
constexpr Activity kPlaying{0xFEF05FC5, 0x4};
constexpr Activity kTactics{0xFFF05FC1, 0x1000000};
constexpr Activity kWatchingOwn{0xFEF05FE1, 0x20};
constexpr Activity kWatching{0xFEF05FC9, 0x8};
constexpr Activity kRegistered{0xFEF85FC1, 0x80000};
constexpr Activity kNone{0xFEF05FC3, 0x2};

std::uint32_t Choose(std::uint32_t word, const Activity& activity) {
    return (word & activity.mask) | activity.bit;
}

// The event director of an event room: the listed staff player who directs events.
const PlayerItem* FindEventDirector(const PlayerItemList& players) {
    // The first match in list order wins, and the pointer still belongs to the list.
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        if ((players.GetItem(row)->GetState() & PlayerItem::kStaffA) != 0)
            return players.GetItem(row);
    return nullptr;
}

} // namespace

// Builds the word from the playing mode, the away bit, exactly one activity and perhaps the open
// seek. A player in the default mode without an electronic board who is playing gets 0x400, then
// 0x404, and 0x484 with the bit that is always set.
std::uint32_t LobbyManager::ComputeOwnStatus() const {
    const PlayingModeSettings& mode = ownPlayer_->modeSettings;
    std::uint32_t word = 0;
    switch (mode.mode) {
    case PlayingModeSettings::kComputer:
        word = 0x800;
        break;
    case PlayingModeSettings::kCentaur:
        word = 0x1000;
        break;
    default:
        word = mode.electronicBoard ? 0x400 | 0x200000 : 0x400;
        break;
    }
    if (ownAway_ != 0)
        word |= 0x200;
    const std::int32_t room = currentRoom_.roomId;
    bool seekMayShow = false;
    // The order of the tests is the priority, as the first that holds decides. A registered user
    // who starts a game therefore shows as playing, and the registration shows again only when no
    // game, tactics or watching goes before it.
    if (tournament_ && tournament_->HasRunningEvent()) {
        word = Choose(word, kTournament);
    } else if (tournament_ && tournament_->IsSimulEvent()) {
        word = Choose(word, kSimultaneous);
    } else if (GetRegistrationRoom(0) != 0 && GetRegistrationRoom(0) == room) {
        word = Choose(word, kRegistering);
    } else if (GetRegistrationRoom(1) != 0 && GetRegistrationRoom(1) == room) {
        word = Choose(word, kLeaving);
    } else if (HasRunningPlaySession()) {
        word = Choose(word, kPlaying);
    } else if (HasTacticsSession()) {
        word = Choose(word, kTactics);
    } else if (HasWatchSession()) {
        word = Choose(word, HasOwnWatchSession() ? kWatchingOwn : kWatching);
        seekMayShow = true;
    } else if (GetRegistrationRoom(2) != 0 && GetRegistrationRoom(2) == room) {
        word = Choose(word, kRegistered);
        seekMayShow = true;
    } else {
        word = Choose(word, kNone);
        seekMayShow = true;
    }
    // Has to follow Choose, whose masks clear this bit. An otherwise inactive user with an open
    // seek goes from 0x402 to 0x2402 and ends at 0x2482.
    if (seekMayShow && IsOwnSeekOpen())
        word |= kOpenSeek;
    return (word & kFinalMask) | kAlways;
}

// The event goes out even when the user is not logged on and SendStatusRecord therefore does
// nothing.
bool LobbyManager::SendOwnStatus() {
    SendStatusRecord(ComputeOwnStatus());
    LobbyEvent event(LobbyEvent::kOwnStatusChanged, GetOwnId());
    Broadcast(event);
    return true;
}

// Changes only the own player's state: nothing is sent, and the user's row in the room's list
// stays as it was.
void LobbyManager::ApplyOwnStatusLocally() {
    ownPlayer_->state = ComputeOwnStatus();
    LobbyEvent event(LobbyEvent::kOwnStatusChanged, GetOwnId());
    Broadcast(event);
}

// Applies one record to the own player and to the listed row before sending it, so that the local
// copies and the server get the same state.
void LobbyManager::SendStatusRecord(std::uint32_t state) {
    if (!loggedOn_)
        return;
    PlayerStatusRecord record(state);
    record.userId = GetOwnId();
    ownPlayer_->ApplyStatusRecord(record);
    if (PlayerItem* listed = FindPlayer(GetOwnId())) {
        // The user's own row of the room shows the new state too.
        listed->ApplyStatusRecord(record);
        TellPlayerRefreshed(*listed);
    }
    SocketsMessage message = OwnRequest(MessageType::StatusRecord);
    record.Write(message.GetStream());
    Send(message);
}

// Sends only when the idle mark has to change, so repeated calls during one idle spell need not
// send again. Either idle bit counts as marked, but only 0x40 is set here; 0x482 becomes 0x4C2.
// The plain computed word takes the mark away, since it holds neither bit.
void LobbyManager::UpdateAutoAway() {
    const bool idle = LobbyClock::Get().UserIdleSeconds() > kIdleSeconds;
    const std::uint32_t state = ownPlayer_->GetState();
    const bool marked = (state & (kIdle | kStaffIdle)) != 0;
    if (idle && !marked)
        SendStatusRecord(ComputeOwnStatus() | kIdle);
    else if (!idle && marked)
        SendStatusRecord(ComputeOwnStatus());
}

// ---- Own data ----

bool LobbyManager::EditOwnData() {
    // Comes before the two requests, because it clears the arrival flags and an answer counts only
    // while the request stands.
    ownDataRequest_.Begin();
    SendOwnName21();
    SendOwnName700();
    ownDataTimer_.Start(Link(this, static_cast<Link::Function>(&LobbyManager::OnOwnDataTimer)),
                        kOwnDataWait);
    AddOutputLine(GetMessageText(kMsgWaitingForData), kColourSystem, kBold);
    return true;
}

long LobbyManager::OnOwnDataTimer(void*) {
    OnOwnDataWaitExpired();
    return 0;
}

void LobbyManager::OnOwnDataWaitExpired() {
    // The flag keeps a further expiry from putting up a second box while the first is still open.
    if (ownDataDialogOpen_)
        return;
    ownDataDialogOpen_ = true;
    ShowInfoBox(GetMessageText(kMsgOwnDataMissing));
    ownDataDialogOpen_ = false;
    ownDataRequest_.Drop();
}

void LobbyManager::ShowOwnDataDialog() {
    // The timer and the request end before the dialog opens. Otherwise the wait could run out
    // behind it and report missing data, or another arrival could open it again.
    ownDataTimer_.Stop();
    ownDataRequest_.Drop();
    ownPlayer_->ApplyLogonIdentity(identity_);
    const auto& dialog = LobbyDialogs::Get().ownData;
    bool confirmed = false;
    {
        // The inner block ends the guard before the profile is sent. Without a dialog in the slot
        // nothing is confirmed and nothing is sent.
        ModalGuard guard(*this);
        confirmed = dialog && dialog(*ownPlayer_);
    }
    if (confirmed && !IsGuest())
        SendOwnProfile();
}

// Returns 1 when the filter was confirmed and 0 otherwise. A guest's new formula is kept and
// announced, but no seek is sent and no challenges are purged.
int LobbyManager::EditChallengeFilter() {
    challengeHandler_.ForgetAccepting();
    // The dialog edits a copy, so cancelling leaves the formula in force untouched.
    ChallengeFormula formula = ownPlayer_->modeSettings.formula;
    const auto& dialog = LobbyDialogs::Get().challengeFormula;
    bool confirmed = false;
    {
        ModalGuard guard(*this);
        confirmed = dialog && dialog(formula);
    }
    if (!confirmed)
        return 0;
    ownPlayer_->modeSettings.formula = formula;
    LobbyEvent event(LobbyEvent::kLoggedOn, GetOwnId());
    Broadcast(event);
    if (!IsGuest()) {
        ChallengeItem seek;
        seek.formula = formula;
        seek.SetOwnerId(GetOwnId());
        seek.targetId = ChallengeItem::kServerId;
        seek.SetState(7);
        challengeHandler_.SendSeek(seek);
        challengeHandler_.PurgeUnacceptableChallenges();
    }
    return 1;
}

// The own player and the user's row in the room's list hold separate ratings, so both are set;
// without rating data neither is.
void LobbyManager::UpdateOwnRatings(std::int32_t category, std::int32_t rating) {
    if (!HasRatingData())
        return;
    ownPlayer_->data.ratings.SetByIndex(category, rating);
    if (PlayerItem* listed = FindPlayer(GetOwnId()))
        listed->data.ratings.SetByIndex(category, rating);
}

bool LobbyManager::HasAdminRight() const {
    return ownPlayer_->data.GetMemberRank().IsHelper();
}

bool LobbyManager::HasRoomPrivilege() const {
    // A room with flag 0x2 gives the privilege to everyone but guests; elsewhere it takes a rank
    // of at least 7.
    if ((currentRoom_.flags & 0x2) != 0)
        return !IsGuest();
    return ownPlayer_->GetMemberRank() > 6;
}

std::int32_t LobbyManager::GetChatAllowance() const {
    // Tested before the rank, so it overrides the table both ways: rank 0 rises from 2 to 300, and
    // rank 5 falls from 99999 to 300.
    if (ownPlayer_->flagB != 0)
        return 300;
    switch (ownPlayer_->GetMemberRank()) {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 10;
    case 3:
        return 20;
    case 4:
        return 40;
    default:
        // The default takes both ends: negative ranks get the same as rank 0, and ranks from 5 up
        // get 99999.
        return ownPlayer_->GetMemberRank() < 0 ? 2 : 99999;
    }
}

void LobbyManager::SendPlainRequest40() {
    Send(OwnRequest(MessageType::ServerStatisticsRequest));
}

// ---- Event registration ----

namespace {

// Registration travels as private chat to the director, in fixed English words rather than texts
// from the message catalogue.
void SendToDirector(ChatAssistant& chat, std::int32_t directorId, const SString& text) {
    chat.SendPrivateChat(directorId, text, 1, 0);
}

} // namespace

void LobbyManager::RegisterForEvent() {
    const PlayerItem* director = FindEventDirector(*players_);
    if (!director)
        return;
    const std::int32_t room = currentRoom_.roomId;
    // A user who has already asked or is already registered in this room sends no second request;
    // only the status goes out again.
    if (GetRegistrationRoom(0) != room && GetRegistrationRoom(2) != room) {
        SetRegistrationRooms(room, 0, 0);
        SendToDirector(*chat_, director->userId, "Please register me");
    }
    SendOwnStatus();
}

void LobbyManager::ToggleEventRegistration() {
    const PlayerItem* director = FindEventDirector(*players_);
    if (!director) {
        AddOutputLine(GetMessageText(kMsgNoDirector), kColourSystem, kBold);
        return;
    }
    const std::int32_t room = currentRoom_.roomId;
    // A registered user is asked before leaving, a pending request is cleared without a chat, and
    // otherwise a new request goes to the director.
    if (GetRegistrationRoom(2) == room) {
        if (AskYesNo(GetMessageText(kMsgLeaveEvent))) {
            SetRegistrationRooms(0, room, room);
            SendToDirector(*chat_, director->userId, "Remove me, please");
        }
    } else if (GetRegistrationRoom(0) == room) {
        SetRegistrationRooms(0, 0, 0);
    } else {
        SetRegistrationRooms(room, 0, 0);
        SendToDirector(*chat_, director->userId, "Please register me");
    }
    // Comes after the rooms are set, because ComputeOwnStatus reads them to choose the activity.
    SendOwnStatus();
}
