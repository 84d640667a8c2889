/*
 * Keeps the user's own player item: which playing mode it announces, whom it may challenge, and
 * which kind of session a starting game gets. The settings feed the state bits, the challenge test
 * and the electronic-board step in session creation. QuarnPlayerItem puts the robot's session
 * maker ahead of that path and falls back to it.
 */
#include "app/online/models/localplayeritem.h"

#include "app/chess/rzgame.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/models/playgamesession.h"
#include "app/settings/gameserverparams.h"

namespace {

constexpr std::uint32_t kComputerBit = 0x800;
constexpr std::uint32_t kCentaurBit = 0x1000;
constexpr std::uint32_t kHumanBit = 0x400;
constexpr std::uint32_t kElectronicBoardBit = 0x200000;
constexpr std::uint32_t kPausedBit = 0x200;

} // namespace

void PlayingModeSettings::Reset(std::int32_t newMode) {
    // Saved first, because assigning a fresh object overwrites every setting, this one included.
    const bool keptAutoChallenge = autoChallenge;
    *this = PlayingModeSettings();
    mode = newMode;
    autoChallenge = keptAutoChallenge;
}

std::uint32_t PlayingModeSettings::GetStateBits() const {
    std::uint32_t bits = 0;
    if (mode == kComputer)
        bits = kComputerBit;
    else if (mode == kCentaur)
        bits = kCentaurBit;
    else
        bits = kHumanBit | (electronicBoard ? kElectronicBoardBit : 0);
    return paused ? bits | kPausedBit : bits;
}

// The cheap tests come first, and a pause blocks challenges even with autoChallenge on. The
// formula and the filter must then both accept the player.
bool PlayingModeSettings::MayChallenge(const PlayerItem& player, const ClockParams& clock,
                                       std::int32_t variant) const {
    return player.IsAvailable() && autoChallenge && !paused &&
           formula.MatchesPlayer(player.GetMemberRank(), player.GetState(), player.data.ratings,
                                 clock, variant) &&
           playerFilter.AcceptsPlayer(player);
}

LocalPlayerItem::LocalPlayerItem(const LogonIdentity& identity) : LocalPlayerItem() {
    ApplyLogonIdentity(identity);
}

void LocalPlayerItem::CopyFrom(const LocalPlayerItem& other) {
    CopyData(other);
    modeSettings = other.modeSettings;
    logonWord = other.logonWord;
}

std::unique_ptr<LocalPlayerItem> LocalPlayerItem::Clone() const {
    auto copy = std::make_unique<LocalPlayerItem>();
    // The ListItem base is assigned separately from CopyFrom. A subclass with fields of its own
    // must override Clone, or the copy loses them and its type.
    copy->ListItem::operator=(*this);
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<PlayGameSession>
LocalPlayerItem::CreatePlayGameSession(LobbyManager* manager, const RZStartGameData& start) {
    std::unique_ptr<PlayGameSession> session = PlayGameSession::Create(manager, start);
    // The session is tested before it is asked anything, so an empty result is passed on
    // unchanged.
    if (modeSettings.electronicBoard && session && session->IsSlowGame() &&
        session->CanConnectElectronicBoard())
        session->ConnectElectronicBoard();
    return session;
}

void LocalPlayerItem::ApplyLogonIdentity(const LogonIdentity& identity) {
    SetName(identity.userName);
    data.password = identity.password;
    data.passwordHint = identity.hint;
    logonWord = identity.firstValue;
    data.guid = identity.clientId;
}

// True reports that one side was changed. With the item on, the setting off and toItem false, the
// setting turns on.
bool LocalPlayerItem::SyncElectronicBoardSetting(GameServerParams& params, bool toItem) {
    if (modeSettings.electronicBoard == params.useDgtBoard)
        return false;
    if (toItem)
        modeSettings.electronicBoard = params.useDgtBoard;
    else
        params.useDgtBoard = modeSettings.electronicBoard;
    return true;
}

std::unique_ptr<LocalPlayerItem> QuarnPlayerItem::Clone() const {
    auto copy = std::make_unique<QuarnPlayerItem>();
    copy->ListItem::operator=(*this);
    copy->CopyFrom(*this);
    // Copies the pointer only, so both items then refer to the same robot.
    copy->robot = robot;
    copy->robotSessions = robotSessions;
    return copy;
}

std::unique_ptr<PlayGameSession>
QuarnPlayerItem::CreatePlayGameSession(LobbyManager* manager, const RZStartGameData& start) {
    // Both are needed, since calling an empty std::function throws. A robot without a maker gets
    // the ordinary session.
    if (robot && robotSessions)
        return robotSessions(manager, start);
    return LocalPlayerItem::CreatePlayGameSession(manager, start);
}
