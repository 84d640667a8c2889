/*
 * Hosts one event at a time, a tournament or a simul, from the choice of its file to its end. A
 * tournament is created, set up or loaded, led through the collection or pairing dialog of its
 * kind, and then started and shown in the manager window. The open windows are kept in one slot
 * per kind, and most questions about the event's phase are answered from the event's type and
 * these slots. Routed messages and player status records come in from the lobby; notices go out
 * through the lobby manager and the event.
 */
#include "app/online/events/hostingassistant.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/simul.h"
#include "app/online/events/simulcloser.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <filesystem>
#include <string>

namespace {

constexpr std::int16_t kNormal = RZChatStreamData::kNormalWeight;
constexpr std::int16_t kBold = RZChatStreamData::kBoldWeight;
// A private line the server passes on as its own, and a line to the whole room.
constexpr std::uint32_t kServerLine = 0x1000;
// The start data of a simul game carries this flag.
constexpr std::uint32_t kSimulGameFlag = 0x100;

SString Text(const char* text) {
    return SString(text);
}

SString Number(std::int32_t value) {
    return SString(std::to_string(value).c_str());
}

// Serves as the tournament's failure handler; without a feedback manager the failure passes
// silently.
void TellDirectorOfFile(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

int WindowSlot(HostingAssistant::EventWindow window) {
    return static_cast<int>(window);
}

} // namespace

// Tournaments get a bare pointer to this link, so it has to outlive the event.
HostingAssistant::HostingAssistant(LobbyManager& lobby, Dialogs dialogs)
    : manager(lobby), dialogs(std::move(dialogs)), link(std::make_unique<LobbyEventLink>(lobby)) {}

HostingAssistant::~HostingAssistant() {
    for (HostedEventWindow*& window : windows) {
        HostedEventWindow* going = window;
        // Same order as in CloseWindow: the slot is empty and the assistant forgotten before the
        // window is ended.
        window = nullptr;
        if (going) {
            going->ForgetAssistant();
            going->EndWindow();
        }
    }
}

// ---- As the lobby asks it ----

bool HostingAssistant::OfferMessage(const SocketsMessage& message) {
    return HandleRoutedMessage(message);
}

bool HostingAssistant::HasNoEvent() const {
    return event == nullptr;
}

bool HostingAssistant::IsTournamentActive() const {
    // The manager window is part of the test, so a tournament still collecting its players is not
    // active yet.
    return GetTournament() && IsWindowOpen(EventWindow::Manager);
}

bool HostingAssistant::ConfirmRoomChange() {
    if (!IsHostingTournament() && !HasSimul())
        return true;
    // Without a question hook the answer is no, and the change of room is not confirmed.
    return dialogs.askYesNo && dialogs.askYesNo(GetPlainMessageText(kRoomChangeQuestion));
}

void HostingAssistant::ForwardPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId) {
    // Any event, a simul too, gets the status first; the registration request below concerns
    // tournaments alone.
    if (event)
        event->OnPlayerStatus(status, userId);
    TakeRegistrationRequest(status, userId);
}

void HostingAssistant::TakeRegistrationRequest(const PlayerStatusRecord& status,
                                               std::int32_t userId) {
    // Records without state bits cannot hold a request, and the director's own status is not taken
    // as one.
    if (!GetTournament() || (status.mask & PlayerStatusRecord::kHasState) == 0 ||
        userId == manager.GetOwnId())
        return;
    const PlayerItem* player = manager.FindPlayer(userId);
    if (!player)
        return;
    // A request is the state bit the player's record sets anew (his "join" or his leave).
    const std::uint32_t current = player->GetState();
    // The new bits are applied to a copy and compared with the listed state. If the join bit was
    // clear and is now set, the player is added; a record that repeats a set bit does nothing.
    // This works only while the list still holds the old state: if it were updated first, both
    // values would agree and no request would be seen.
    std::uint32_t next = current;
    status.ApplyStateBits(next);
    const SString name = player->GetNameRef();
    if ((current & Simul::kJoinState) == 0 && (next & Simul::kJoinState) != 0)
        director.AddPlayer(name);
    else if ((current & Simul::kLeaveState) == 0 && (next & Simul::kLeaveState) != 0)
        director.RemovePlayer(name);
}

void HostingAssistant::OnRoomChanged() {
    CloseWindow(EventWindow::TeamCollect);
    CloseWindow(EventWindow::PlayerCollect);
    if (IsWindowOpen(EventWindow::Manager)) {
        CloseTournament();
        manager.SendOwnStatus();
        CloseWindow(EventWindow::Manager);
    }
}

// ---- Predicates ----

bool HostingAssistant::IsWindowOpen(EventWindow window) const {
    return windows[WindowSlot(window)] != nullptr;
}

bool HostingAssistant::IsHostingTournament() const {
    // A simul collects its players in the same dialog: it is no tournament for that.
    return GetTournament() &&
           (IsWindowOpen(EventWindow::Manager) || IsWindowOpen(EventWindow::PlayerCollect) ||
            IsWindowOpen(EventWindow::TeamCollect));
}

bool HostingAssistant::IsTournamentOver() const {
    const ServerTournament* tournament = GetTournament();
    // Both are needed: the end has been reported and no round is left. Without a tournament the
    // answer is false.
    return tournament && tournament->endReported != 0 && !tournament->HasMoreRounds();
}

bool HostingAssistant::IsRegistrationOpen() const {
    const ServerTournament* tournament = GetTournament();
    // While players are being collected the kind does not matter; once the manager window is open,
    // only a Swiss tournament still takes entries.
    return tournament && (IsWindowOpen(EventWindow::PlayerCollect) ||
                          (IsWindowOpen(EventWindow::Manager) && tournament->kind == KindSwiss));
}

bool HostingAssistant::IsSwissRunning() const {
    const ServerTournament* tournament = GetTournament();
    return IsWindowOpen(EventWindow::Manager) && tournament && tournament->kind == KindSwiss;
}

bool HostingAssistant::IsManualPairingOpen() const {
    const ServerTournament* tournament = GetTournament();
    return IsWindowOpen(EventWindow::ManualPairing) && tournament &&
           tournament->kind == KindMatches;
}

bool HostingAssistant::IsOperator() const {
    return manager.IsSysop();
}

ServerTournament* HostingAssistant::GetTournament() const {
    // Null when there is no event and also when the event is a simul, so callers use it as the
    // test for "a tournament is hosted".
    return dynamic_cast<ServerTournament*>(event.get());
}

// ---- Event life ----

void HostingAssistant::CreateTournament() {
    // The previous event, of whichever type, is gone before the new one is built.
    event.reset();
    auto tournament = std::make_unique<ServerTournament>(OwnName(), link.get());
    tournament->category = (manager.GetCurrentRoom().flags & kRoomCategoryFlag) != 0
                               ? EventCategoryRoom
                               : EventCategoryLobby;
    tournament->SetFailureHandler(&TellDirectorOfFile);
    // The path is read here, once, so a newly chosen file must be stored in the settings before
    // this call.
    tournament->SetFilePath(LastTournamentFile().GetFull());
    event = std::move(tournament);
}

void HostingAssistant::DeleteTournament() {
    // A simul is left alone; code that must drop either type resets the event itself.
    if (GetTournament())
        event.reset();
}

void HostingAssistant::CloseTournament() {
    DeleteTournament();
    windows[WindowSlot(EventWindow::Manager)] = nullptr;
    manager.SendOwnStatus();
}

bool HostingAssistant::NewTournament() {
    CreateTournament();
    ServerTournament& tournament = *GetTournament();
    bool dialogOpened = false;
    // A missing wizard hook counts as a cancelled wizard: the tournament is deleted and the result
    // is false.
    if (dialogs.runWizard && dialogs.runWizard(tournament)) {
        // The room sees the invitation page before the file is written and before any collection
        // opens, so players can answer as soon as the dialog is there.
        link->SendRoomText(tournament.GetInvitationHtml());
        SendInvitation();
        tournament.Save();
        // The order of the tests matters: matches and Scheveningen have their own dialogs and must
        // be caught before the general team test. Other team tournaments skip collecting and go
        // straight to the end of registration, the one branch after a finished wizard that returns
        // false.
        if (tournament.kind == KindMatches) {
            OpenManualPairingDialog();
            dialogOpened = true;
        } else if (tournament.kind == KindScheveningen) {
            OpenTeamCollectDialog();
            dialogOpened = true;
        } else if (tournament.teams != 0) {
            FinishRegistration();
        } else {
            OpenPlayerCollectDialog();
            dialogOpened = true;
        }
    } else {
        DeleteTournament();
    }
    manager.SendOwnStatus();
    return dialogOpened;
}

void HostingAssistant::OpenTournamentFile() {
    CreateTournament();
    ServerTournament& tournament = *GetTournament();
    // Load works on the path that CreateTournament has just set.
    if (!tournament.Load()) {
        // The director was told why; a tournament that did not load is not hosted.
        DeleteTournament();
        return;
    }
    // A started tournament goes straight to its manager window. One saved before its start resumes
    // at the dialog that fits its kind, except that an outside-paired team tournament opens none.
    if (tournament.started != 0)
        OpenManagerWindow();
    else if (tournament.kind == KindMatches)
        OpenManualPairingDialog();
    else if (tournament.kind == KindScheveningen)
        OpenTeamCollectDialog();
    else if (!(tournament.kind == KindOutside && tournament.teams != 0))
        OpenPlayerCollectDialog();
}

bool HostingAssistant::ChooseTournamentFile(bool newTournament) {
    // Another host in the room keeps out directors up to this rank; a higher rank may host beside
    // him.
    if (AnotherHostInRoom() && OwnRank() <= kHighestRankKeptOut)
        return false;
    const SString path =
        dialogs.chooseFile ? dialogs.chooseFile(newTournament, LastTournamentFile()) : SString();
    // An empty path means the choice was cancelled or there is no chooser; nothing has been
    // changed so far.
    if (path.Len() == 0)
        return false;
    // Stored first, because both branches below create the tournament from this path.
    LastTournamentFile() = DirEntry(path);
    if (newTournament) {
        std::error_code ignored;
        // A new tournament must not find an old one under its path. The error code form does not
        // throw on a file system error, and a file that does not exist yet is the normal case.
        std::filesystem::remove(std::filesystem::path(path.GetStr()), ignored);
        NewTournament();
    } else {
        OpenTournamentFile();
    }
    // Runs after a cancelled wizard or a failed load as well: the result says that a file was
    // chosen, not that a tournament is hosted.
    manager.RequestRoomData(true);
    manager.SendOwnStatus();
    return true;
}

void HostingAssistant::FinishRegistration() {
    if (!event)
        return;
    // Done before the branch, so a simul and a tournament both go on with the updated players.
    event->UpdatePlayers();
    if (GetSimul()) {
        OpenSimulFrame();
        return;
    }
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    // Only a Swiss tournament asks for its settings here. If that dialog is cancelled, or there is
    // no hook for it, the tournament is closed instead of started.
    if (tournament->kind != KindSwiss ||
        (dialogs.runSettings && dialogs.runSettings(*tournament))) {
        // The round is reset before Start, and the file is saved after it, so that it holds what
        // Start has set up by the time the manager window opens.
        tournament->currentRound = 0;
        tournament->Start();
        tournament->Save();
        OpenManagerWindow();
    } else {
        CloseTournament();
        manager.SendOwnStatus();
    }
}

void HostingAssistant::CancelTournamentSetup() {
    // The notice is sent by the event itself, so it has to go out before the event is deleted.
    AnnounceEventClosed();
    DeleteTournament();
    manager.SendOwnStatus();
}

void HostingAssistant::CancelPlayerCollection() {
    AnnounceEventClosed();
    // Resets the event directly, not through DeleteTournament, because a simul collects its
    // players in the same dialog and must go too.
    event.reset();
    manager.SendOwnStatus();
}

bool HostingAssistant::HandleRoutedMessage(const SocketsMessage& message) {
    // True means the message was taken here; types without a case are answered with false.
    switch (message.Routed()) {
    case RoutedType::FinishedGame:
        return OnTournamentGame(message);
    case RoutedType::StartGame:
        return OnSimulStartGame(message);
    case RoutedType::RestartGame:
        return OnSimulGameStarted(message);
    default:
        return false;
    }
}

bool HostingAssistant::OnTournamentGame(const SocketsMessage& message) {
    ServerTournament* tournament = GetTournament();
    // A finished game is answered as taken even with no tournament to store it in, and likewise
    // when its record cannot be read.
    if (!tournament)
        return true;
    // Read from a copy, which leaves the offered message as it was.
    SocketsMessage copy;
    copy.CopyFrom(message);
    GameRecord record;
    if (!record.FromMessage(copy))
        return true;
    const DataBuffer& payload = copy.GetReadStream();
    FinishedTournamentGame game;
    game.title = tournament->title;
    game.database = tournament->GetFilePath();
    const std::int32_t length = payload.GetDataLength();
    // The game's own bytes follow the fixed part: a payload 100 bytes longer than kFixedBytes
    // yields 100 bytes. With nothing after the fixed part the game is stored with no bytes.
    if (length > GameRecord::kFixedBytes)
        game.bytes.assign(payload.GetData() + GameRecord::kFixedBytes, payload.GetData() + length);
    tournament->StoreGame(game);
    return true;
}

// ---- Windows ----

bool HostingAssistant::OpenWindow(EventWindow window) {
    if (IsWindowOpen(window))
        return true;
    // A window may attach itself while it is made (the manager pane of the lobby window).
    if (HostedEventWindow* made = dialogs.openWindow ? dialogs.openWindow(*this, window) : nullptr)
        windows[WindowSlot(window)] = made;
    // Answers from the slot, not from the hook's result, so a window that attached itself counts
    // as open even if the hook returned null.
    return IsWindowOpen(window);
}

void HostingAssistant::AttachWindow(EventWindow window, HostedEventWindow* made) {
    // Replaces what the slot held without ending it.
    windows[WindowSlot(window)] = made;
}

void HostingAssistant::CloseWindow(EventWindow window) {
    HostedEventWindow* going = windows[WindowSlot(window)];
    // The slot is emptied first, so that the window already counts as closed while it is being
    // ended.
    windows[WindowSlot(window)] = nullptr;
    if (going) {
        going->ForgetAssistant();
        going->EndWindow();
    }
}

void HostingAssistant::OpenPlayerCollectDialog() {
    OpenWindow(EventWindow::PlayerCollect);
}

void HostingAssistant::OpenTeamCollectDialog() {
    OpenWindow(EventWindow::TeamCollect);
}

void HostingAssistant::OpenManualPairingDialog() {
    OpenWindow(EventWindow::ManualPairing);
}

void HostingAssistant::OpenManagerWindow() {
    OpenWindow(EventWindow::Manager);
}

bool HostingAssistant::OpenEventWindow() {
    if (HasSimul())
        return OpenSimulFrame();
    const ServerTournament* tournament = GetTournament();
    // Before its start a tournament has no manager window to show; its collection dialogs are not
    // opened from here.
    if (!tournament || tournament->started == 0)
        return false;
    // An open pane is shown again: the window hook brings the lobby window's tab to the front.
    if (IsWindowOpen(EventWindow::Manager) && dialogs.openWindow)
        return dialogs.openWindow(*this, EventWindow::Manager) != nullptr;
    return OpenWindow(EventWindow::Manager);
}

void HostingAssistant::OnWindowClosed(EventWindow window) {
    // The window is already closing by itself, so the slot is cleared and nothing more is asked of
    // it. The status is sent again because it may depend on the open windows.
    windows[WindowSlot(window)] = nullptr;
    manager.SendOwnStatus();
}

// ---- Texts and notices ----

void HostingAssistant::NotifyEntry(const SString& name, bool in) {
    // The name is looked up in the lobby's list, and a player who is not there gets no notice at
    // all; the director sees no line either. Otherwise the text goes to the player, to the
    // director's own output, and the event sends its entry notice.
    const std::int32_t userId = UserIdInRoom(name);
    if (userId <= 0)
        return;
    const SString text = Text(in ? "You are in, " : "You are out, ") + name;
    SendPrivateLine(text, userId, kNoticeColour, kNormal, 0);
    ShowLine(text, kNoticeColour, kNormal);
    SendEntryNotice(userId, in);
}

void HostingAssistant::NotifyTeamEntry(const SString& name, std::int32_t team, bool in) {
    const std::int32_t userId = UserIdInRoom(name);
    if (userId <= 0)
        return;
    // For team 2 and Anna this gives "You are in team 2, Anna"; the number is shown as passed,
    // without counting from one.
    const SString text =
        Text(in ? "You are in team " : "You are out team ") + Number(team) + Text(", ") + name;
    SendPrivateLine(text, userId, kNoticeColour, kNormal, 0);
    ShowLine(text, kNoticeColour, kNormal);
    SendEntryNotice(userId, in);
}

void HostingAssistant::NotifyRegistration(const SString& name, bool registered) {
    const std::int32_t userId = UserIdInRoom(name);
    if (userId <= 0)
        return;
    // Only the text is sent. Unlike NotifyEntry, this leaves the event's entry notice out.
    const SString text = Text(registered ? "You are registered, " : "You are kibitzing, ") + name;
    SendPrivateLine(text, userId, kNoticeColour, kNormal, 0);
    ShowLine(text, kNoticeColour, kNormal);
}

void HostingAssistant::ReportOpponentGone(const SString& present, const SString& absent) {
    const SString text = Text("Opponent gone: ") + absent;
    const std::int32_t userId = UserIdInRoom(present);
    if (userId > 0)
        SendPrivateLine(text, userId, kGoneColour, kBold, 0);
    // Shown to the director even when the present player cannot be reached, so that he learns of
    // the missing opponent in either case.
    ShowLine(text, kGoneColour, kBold);
}

void HostingAssistant::AnnounceBoard(std::int32_t board, const SString& white, const SString& black,
                                     std::int32_t seconds) {
    // Board 3 with Anna, Boris and 30 seconds reads "Board 3: Anna - Boris in 30 seconds"; with 0
    // seconds the last part is left out.
    SString text = Text("Board ") + Number(board) + Text(": ") + white + Text(" - ") + black;
    if (seconds > 0)
        text += Text(" in ") + Number(seconds) + Text(" seconds");
    // Each player is looked up for himself, so one who is missing does not keep the line from the
    // other.
    for (const SString* name : {&white, &black}) {
        const std::int32_t userId = UserIdInRoom(*name);
        if (userId > 0)
            SendPrivateLine(text, userId, kNoticeColour, kNormal, kServerLine);
    }
    ShowLine(text, kNoticeColour, kNormal);
}

void HostingAssistant::AnnounceBoardOfPairing(std::int32_t round, std::int32_t board,
                                              std::int32_t seconds) {
    const ServerTournament* tournament = GetTournament();
    const TournamentPairing* pairing = tournament ? tournament->GetPairing(round, board) : nullptr;
    if (!pairing)
        return;
    // Indices from playerCount up stand for no player. With 5 players a pairing of 5 and 5 is
    // skipped, while 2 against 5 is still announced because one side is real.
    const std::int32_t count = tournament->playerCount;
    if (pairing->white >= count && pairing->black >= count)
        return;
    // Boards are counted from 0 in the pairing and from 1 in the text.
    AnnounceBoard(board + 1, tournament->GetPlayerName(pairing->white),
                  tournament->GetPlayerName(pairing->black), seconds);
}

void HostingAssistant::SendRoomLine(const SString& text, std::int16_t weight) {
    link->SendRoomLine(text, weight);
}

void HostingAssistant::RingGong() {
    if (!event)
        return;
    const PlayerCollector& players = event->GetPlayers();
    // One record serves all the event's players: those found in the lobby are collected as its
    // recipients, and the others are passed over.
    RZChatStreamData line(Text("[SND_GONG]"), manager.GetOwnId(), 0);
    for (std::int32_t i = 0; i < players.GetCount(); ++i) {
        const std::int32_t userId = UserIdInRoom(players.GetName(i));
        if (userId > 0)
            line.recipients.Append(userId);
    }
    // With nobody to ring for, no record is sent.
    if (line.recipients.IsEmpty())
        return;
    // The flag and the count describe the recipient list, so they are set once it is complete.
    line.flags |= RZChatStreamData::kToRecipients;
    line.recipientCount = line.recipients.GetCount();
    line.weight = kNormal;
    manager.SendChatRecord(line);
}

void HostingAssistant::SendEntryNotice(std::int32_t userId, bool in) {
    if (event)
        event->SendNotice(userId, in ? 1 : 0);
}

void HostingAssistant::AnnounceEventClosed() {
    if (event)
        event->SendClearToAll();
}

void HostingAssistant::SendInvitation() {
    // A private event is not announced; its players can still be invited one by one through
    // InvitePlayer.
    if (event && event->privateEvent == 0)
        event->Announce();
}

bool HostingAssistant::InvitePlayer(const SString& name) {
    if (!event)
        return false;
    const std::int32_t userId = UserIdInRoom(name);
    // The director is told why nothing was sent, whereas a missing event is answered with false
    // and no line.
    if (userId <= 0) {
        ShowLine(name + Text(" is not in the room: no invitation was sent"), kGoneColour, kBold);
        return false;
    }
    event->SendTextToUser(event->GetInvitationHtml(), userId, false);
    ShowLine(Text("Invitation sent to ") + name, kNoticeColour, kNormal);
    return true;
}

// Returns a reference that callers also write through: a chosen file lands in the settings, or,
// when there are none, in a member that lasts as long as the assistant.
DirEntry& HostingAssistant::LastTournamentFile() {
    if (ChessParams* settings = GetChessSettings())
        return settings->LastServerTourn;
    return ownLastTournament;
}

// ---- Helpers ----

std::int32_t HostingAssistant::UserIdInRoom(const SString& name) const {
    const PlayerItem* player = manager.FindPlayerByName(name);
    // 0 means "not found", which is why callers test for an id above 0 before they send.
    return player ? player->userId : 0;
}

bool HostingAssistant::AnotherHostInRoom() const {
    const PlayerItemList* players = manager.GetPlayerList();
    if (!players)
        return false;
    return players->HasOtherEventHost(manager.GetOwnId());
}

std::int32_t HostingAssistant::OwnRank() const {
    const LocalPlayerItem* own = manager.GetLocalPlayer();
    // Rank 0 also stands for a missing local player.
    return own ? own->GetMemberRank() : 0;
}

SString HostingAssistant::OwnName() const {
    const LocalPlayerItem* own = manager.GetLocalPlayer();
    return own ? own->GetNameRef() : SString();
}

void HostingAssistant::SendPrivateLine(const SString& text, std::int32_t userId,
                                       std::int16_t colour, std::int16_t weight,
                                       std::uint32_t flags) {
    RZChatStreamData line(text, manager.GetOwnId(), userId);
    line.colour = colour;
    line.weight = weight;
    // Adds to the flags the record already has; passing 0 leaves them unchanged.
    line.flags |= flags;
    manager.SendChatRecord(line);
}

void HostingAssistant::ShowLine(const SString& text, std::int16_t colour, std::int16_t weight) {
    // Local output only; what a player should read has to be sent separately.
    manager.AddOutputLine(text, colour, weight);
}
