// What the lobby frame's commands ask of the manager: who may broadcast, stream or pay, and
// the account, purchase, friends and tactics calls behind their menu items.
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/tactics/tacticparams.h"
#include "app/online/thalers/paymentsmanager.h"

namespace {

// The question before a tactics run on the server.
constexpr std::int32_t kMsgAskServerTactics = 3565;

} // namespace

bool LobbyManager::MayBroadcast() const {
    return !IsGuest() && IsLoggedOn();
}

bool LobbyManager::MayMediaBroadcast() const {
    return MayBroadcast();
}

bool LobbyManager::MayStream() const {
    return (currentRoom_.flags & kMediaRoomFlag) != 0 && ownPlayer_ &&
           ownPlayer_->GetMemberRank() > 0;
}

bool LobbyManager::MayEncode() const {
    // Only a room with media takes a broadcast, and only from a member above the plain ones:
    // the Encoder pane's command is greyed for anyone else, who would wait for the server's
    // grant in vain.
    return (currentRoom_.flags & kMediaRoomFlag) != 0 && ownPlayer_ &&
           ownPlayer_->GetMemberRank() > kLeastEncoderRank;
}

bool LobbyManager::MayUsePayments() const {
    return !IsGuest() && payments_ && payments_->IsAvailable();
}

bool LobbyManager::ShowAccount() {
    if (!MayUsePayments())
        return false;
    payments_->RequestAccount();
    return true;
}

bool LobbyManager::BuyWithThalers() {
    return MayUsePayments() && payments_->BuyThalers();
}

bool LobbyManager::EditFriends() {
    const auto& dialog = LobbyDialogs::Get().friends;
    if (!dialog || !RunModal([this, &dialog] { return dialog(GetFriendsFoes()); }))
        return false;
    // The new sets mark the listed players and go to the server.
    RefreshAllRelations();
    SendFriendsList();
    return true;
}

bool LobbyManager::StartServerTactics() {
    if (HasPlaySession() || HasTacticsSession() || !AskYesNo(GetMessageText(kMsgAskServerTactics)))
        return false;
    return SendTacticsStart(TacticParams::kDefaultTotalSeconds, TacticParams::kDefaultTaskSeconds,
                            0);
}

bool LobbyManager::BeginEditUserData() {
    return EditOwnData();
}

bool LobbyManager::UploadRoomPage() {
    return roomHelper_.SendRoomHtml();
}

bool LobbyManager::AskUserInfo() {
    return QueryPlayerDialog();
}

bool LobbyManager::AskRatingInfo() {
    return AskEloQuery();
}

void LobbyManager::RequestServerStatistics() {
    SendPlainRequest40();
}

void LobbyManager::SearchFriends() {
    SendFriendsList();
}

bool LobbyManager::SearchPlayer() {
    return FindPlayerDialog();
}

bool LobbyManager::RequestRankInfo() {
    if (!ownPlayer_)
        return false;
    roomHelper_.SendName(ownPlayer_->GetName());
    return true;
}

void LobbyManager::RequestTitledPlayers() {
    roomHelper_.SendRequest154();
}

bool LobbyManager::RequestTopList(std::uint16_t subType, std::int32_t count) {
    switch (subType) {
    case Wire(RoutedType::TopListRequest505):
        SendEventRequest505(count);
        return true;
    case Wire(RoutedType::TopListRequest507):
        SendEventRequest507(count);
        return true;
    case Wire(RoutedType::TopListRequest509):
        SendEventRequest509(count);
        return true;
    default:
        return false;
    }
}
