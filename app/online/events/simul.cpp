/*
 * Runs an event in which the organiser plays a board against each listed player, with an optional
 * waiting list for further opponents. Starting the event sends a start message per board through
 * the lobby, and start data that comes back is handed to the window if both sides belong to the
 * event. Join and leave states of lobby users fill and empty the waiting list once the event is
 * running, and its first name is taken when the next game is to start. Finished games go into
 * counters that are sent to the room as a page, while the settings are kept in a file.
 */
#include "app/online/events/simul.h"

#include "app/core/data/databuffer.h"
#include "app/core/data/rzstream.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/models/playeritem.h"
#include "app/online/playerstatusrecord.h"

#include <algorithm>

namespace {

constexpr const char* kSimulLineEnd = "\r\n";
constexpr const char* kSimulPageColour = "#FEFDE8";
// The master's own output: the waiting list's lines.
constexpr std::int16_t kSimulOutputColour = 10;
constexpr std::int16_t kSimulOutputBold = 700;
constexpr std::int16_t kSimulRoomLineWeight = 400;
// The start data's flag bit that a simul game clears.
constexpr std::uint32_t kSimulClearedFlag = 0x1;

SString SimulNumber(std::int32_t value) {
    return SString(std::to_string(value).c_str());
}

} // namespace

// The lobby may be null, as it is for the scratch object in Load, so methods that use it check
// GetLobby() first.
Simul::Simul(EventLobby* lobby, const SString& master) : InvitedEvent(lobby, master) {}

Simul::~Simul() = default;

// ---- settings and texts ----

SString Simul::GetModeText() const {
    if (mode == ModeWalking)
        return SString("Classical walking simul");
    if (mode == ModeWaitingList)
        return SString("Open end walking simul with waiting list");
    // Any mode other than the two walking ones is described by its clock.
    return SString("Clock: ") + clock.Format();
}

// Assigns body instead of appending to it, so it has to run before any other text is added, as
// BuildPage does.
void Simul::WriteHeading(SString& body, SString& pageColour) const {
    pageColour = kSimulPageColour;
    body = "<h3>Simul invitation ";
    body += GetUiMessageText(kHeadingText, true);
    body += " ";
    body += organiser;
    body += ":</h3>";
    body += kSimulLineEnd;
    body += "<br>";
    body += kSimulLineEnd;
    body += "<h2>";
    body += title;
    body += "</h2>";
    body += kSimulLineEnd;
    body += "<br>";
    body += kSimulLineEnd;
}

// Puts the heading in front of the given text and wraps both in a complete page. The invitation
// and the results are both built through it.
SString Simul::BuildPage(const SString& text) const {
    SString body;
    SString pageColour;
    WriteHeading(body, pageColour);
    body += text;
    SString page("<html>");
    page += kSimulLineEnd;
    page += "<body";
    // An empty colour leaves the attribute out altogether.
    if (pageColour.Len() > 0)
        page += SString(" bgcolor=\"") + pageColour + "\"";
    page += ">";
    page += kSimulLineEnd;
    page += body;
    page += kSimulLineEnd;
    page += "</body>";
    page += kSimulLineEnd;
    page += "</html>";
    page += kSimulLineEnd;
    return page;
}

SString Simul::GetInvitationHtml() const {
    SString body("<p>Elo: ");
    body += SimulNumber(ratingMinimum) + " - " + SimulNumber(ratingMaximum);
    body += "<br>";
    body += kSimulLineEnd;
    body += GetModeText();
    body += "</p><p>";
    body += invitation;
    body += "</p>";
    if (masterHasWhite)
        body += "<p>Simul Master has White in all games</p>";
    if (privateEvent)
        body += "<p><i>Private Invitation</i></p>";
    return BuildPage(body);
}

// Sends the current totals to the room as a page, at the start and after each counted game. Three
// wins and a draw read "Games finished: 4" and "Wins = 3, Draws= 1, Losses: 0".
void Simul::UpdateResultsText() {
    SString body("Games finished: ");
    body += SimulNumber(gamesFinished);
    body += "<br>";
    body += kSimulLineEnd;
    body += SString("Wins = ") + SimulNumber(masterWins) + ", Draws= " + SimulNumber(draws) +
            ", Losses: " + SimulNumber(masterLosses);
    if (EventLobby* lobby = GetLobby())
        lobby->SendRoomText(BuildPage(body));
}

void Simul::Announce() {
    EventLobby* lobby = GetLobby();
    if (!lobby)
        return;
    // The payload has no field names: the chat form of the invitation comes first, then three
    // fixed integers, the rating range and the clock. A reader has to take them in this order, so
    // nothing may be moved or inserted on one side alone.
    SocketsMessage message(RoutedType::EventInvitation, lobby->GetOwnId(), Duelhall::kServerId);
    DataBuffer& payload = message.GetStream();
    MessageDraft chat;
    MakeChatData(invitation).ToMessage(chat);
    payload.Write(chat.payload.GetData(), chat.payload.GetDataLength());
    payload.WriteInt(1);
    payload.WriteInt(0);
    payload.WriteInt(1);
    payload.WriteInt(ratingMinimum);
    payload.WriteInt(ratingMaximum);
    clock.Write(payload);
    lobby->Send(message, 0);
}

// ---- players and waiting list ----

void Simul::UpdatePlayers() {
    // The organiser must leave the list before the players are counted, because boards is the
    // number of opponents and a player's index is also the board number.
    players->Remove(organiser);
    InvitedEvent::UpdatePlayers();
    boards = players->GetCount();
    Save();
}

bool Simul::AddToWaitingList(const SString& name) {
    // A name is listed once. The false result lets the caller skip its messages for a player who
    // is already waiting.
    if (IsOnWaitingList(name))
        return false;
    waitingList.push_back(name);
    if (EventLobby* lobby = GetLobby())
        lobby->AddOutputLine(name + " on Waiting List", kSimulOutputColour, kSimulOutputBold);
    if (windowLink)
        windowLink->RefreshWaitingList();
    return true;
}

void Simul::RemoveFromWaitingList(const SString& name) {
    const auto found = std::find(waitingList.begin(), waitingList.end(), name);
    if (found != waitingList.end())
        waitingList.erase(found);
}

bool Simul::IsOnWaitingList(const SString& name) const {
    return std::find(waitingList.begin(), waitingList.end(), name) != waitingList.end();
}

bool Simul::IsWaitingListOpen() const {
    // All three must hold: the list is open, the mode has a list at all and the event has started.
    return waitingListOpen && mode == ModeWaitingList && running;
}

// Tells whether a user takes part: the organiser's own id, a listed player or the opponent last
// taken from the waiting list. Users the lobby does not know are refused.
bool Simul::BelongsToSimul(std::int32_t userId) const {
    if (userId == OwnId())
        return true;
    const EventLobby* lobby = GetLobby();
    const PlayerItem* player = lobby ? lobby->FindPlayer(userId) : nullptr;
    if (!player)
        return false;
    const SString& name = player->GetNameRef();
    // An opponent from the waiting list is neither among the players nor still on the list when
    // the game starts, so the name is remembered separately. One name is held, and each new draw
    // replaces it.
    return players->Find(name) >= 0 || (mode == ModeWaitingList && name == lastFromWaitingList);
}

// Turns changes of a user's state bits into entries on the waiting list. It has to be called while
// the player item still holds the old state, because it compares that with the state the record
// would produce.
void Simul::OnPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId) {
    if (!running || (status.mask & PlayerStatusRecord::kHasState) == 0 || userId == OwnId())
        return;
    const EventLobby* lobby = GetLobby();
    const PlayerItem* player = lobby ? lobby->FindPlayer(userId) : nullptr;
    if (!player)
        return;
    const std::uint32_t current = player->GetState();
    std::uint32_t next = current;
    // The bits are applied to a copy, so the player item itself is not changed here.
    status.ApplyStateBits(next);
    const SString name = player->GetNameRef();
    // Just the change from not joined to joined counts. A repeated status with the bit already set
    // does nothing, so the user is not answered again.
    if ((current & kJoinState) == 0 && (next & kJoinState) != 0) {
        if (!IsWaitingListOpen()) {
            SendTextToUser(SString("The simul is running and the waiting list is closed"), userId,
                           false);
            return;
        }
        if (AddToWaitingList(name)) {
            SendTextToUser(SString("You are number ") +
                               SimulNumber(static_cast<std::int32_t>(waitingList.size())) +
                               " on the waiting list.",
                           userId, false);
            SendNotice(userId, 1);
        }
    } else if ((current & kWaitingState) != 0 && (next & kLeaveState) != 0) {
        // This applies to a user who was in the waiting state before the record arrived. A record
        // that newly sets the join bit is handled above and does not get here.
        RemoveFromWaitingList(name);
        SendNotice(userId, 0);
        SendTextToUser(SString("You have been taken off the waiting list"), userId, false);
    }
}

// ---- board games ----

bool Simul::MasterHasWhiteOn(std::int32_t board) const {
    // Boards count from 0, so without the fixed colour the organiser has White on boards 0, 2 and
    // 4, which the room sees as 1, 3 and 5.
    return masterHasWhite != 0 || board % 2 == 0;
}

SString Simul::PlayerName(std::int32_t index) const {
    // An index outside the list gives "?" so that texts can still be built.
    return index >= 0 && index < players->GetCount() ? players->GetName(index) : SString("?");
}

SString Simul::GetWhiteName(std::int32_t board) const {
    // This and GetBlackName ask the same question and answer it in opposite ways, so the organiser
    // is on exactly one side of each board.
    return MasterHasWhiteOn(board) ? organiser : PlayerName(board);
}

SString Simul::GetBlackName(std::int32_t board) const {
    return MasterHasWhiteOn(board) ? PlayerName(board) : organiser;
}

std::int32_t Simul::OwnId() const {
    const EventLobby* lobby = GetLobby();
    return lobby ? lobby->GetOwnId() : 0;
}

std::int32_t Simul::UserIdOf(const SString& name) const {
    // The organiser's name stands for the own id without a search in the lobby. For other names, 0
    // means that the lobby has no such player.
    if (name == organiser)
        return OwnId();
    const EventLobby* lobby = GetLobby();
    const PlayerItem* player = lobby ? lobby->FindPlayerByName(name) : nullptr;
    return player ? player->userId : 0;
}

// Tells the room about the board and sends the start data for the game to the server. The board
// index is used for the shown number, counted from 1; the colours were settled by the caller.
void Simul::StartBoard(const SString& white, const SString& black, bool reconnect,
                       std::int32_t board) {
    EventLobby* lobby = GetLobby();
    if (!lobby)
        return;
    lobby->SendRoomLine(SString(reconnect ? "Reconnect board " : "Board ") +
                            SimulNumber(board + 1) + ": " + white + " - " + black,
                        kSimulRoomLineWeight);
    RZStartSimulGameData start;
    start.firstPlayerName = white;
    start.secondPlayerName = black;
    start.eventTitle = title;
    start.flags &= ~kSimulClearedFlag;
    // Just the clock mode makes a timed game; the clock itself is sent in each mode.
    if (mode == ModeClock)
        start.flags |= RZSessionData::kTimed;
    start.flags |= RZSessionData::kSimul;
    start.clock = clock;
    start.firstPlayerId = UserIdOf(white);
    start.secondPlayerId = UserIdOf(black);
    start.ownId = lobby->GetOwnId();
    start.modeFlag = reconnect ? 1 : 0;
    SocketsMessage message = start.ToMessage();
    // The sender and the receiver are set after ToMessage has built the message, so these values
    // are the ones that travel.
    message.userId = lobby->GetOwnId();
    message.value = Duelhall::kServerId;
    lobby->Send(message, 0);
}

void Simul::StartAllBoards(bool reconnect) {
    for (std::int32_t board = 0; board < players->GetCount(); ++board)
        StartBoard(GetWhiteName(board), GetBlackName(board), reconnect, board);
}

void Simul::StartSimul() {
    // The list and the running flag are set before the boards start, because join requests are
    // refused or ignored until both are in place.
    waitingListOpen = mode == ModeWaitingList ? 1 : 0;
    running = 1;
    StartAllBoards(resumed != 0);
    UpdateResultsText();
}

// Starts a game on the given board against the first in the queue. The result is the length before
// the removal: with three waiting it returns 3 and leaves two, while 0 means that no game was
// started.
std::int32_t Simul::StartNextFromWaitingList(std::int32_t board) {
    if (waitingList.empty())
        return 0;
    const std::int32_t length = static_cast<std::int32_t>(waitingList.size());
    // The name is copied before the erase destroys the front entry, and before the board starts,
    // so that BelongsToSimul recognises the opponent when the start data comes in.
    lastFromWaitingList = waitingList.front();
    waitingList.erase(waitingList.begin());
    const bool masterWhite = MasterHasWhiteOn(board);
    StartBoard(masterWhite ? organiser : lastFromWaitingList,
               masterWhite ? lastFromWaitingList : organiser, false, board);
    if (windowLink)
        windowLink->RefreshWaitingList();
    return length;
}

// Sends an earlier game's start data again, brought up to date with the event's title, clock and
// flags.
void Simul::Relaunch(const RZStartGameData& start) {
    EventLobby* lobby = GetLobby();
    if (!lobby)
        return;
    RZStartSimulGameData again;
    // Copies the common part of the record; what belongs to a simul game alone is filled in below.
    static_cast<RZStartGameData&>(again) = start;
    again.eventTitle = title;
    again.flags = (start.flags & ~kSimulClearedFlag) | RZSessionData::kSimul;
    if (mode == ModeClock)
        again.flags |= RZSessionData::kTimed;
    again.clock = clock;
    // The ids are looked up again by name, so a player who has come back under another id is the
    // one addressed.
    again.firstPlayerId = UserIdOf(start.firstPlayerName);
    again.secondPlayerId = UserIdOf(start.secondPlayerName);
    again.ownId = lobby->GetOwnId();
    SocketsMessage message = again.ToMessage();
    message.userId = lobby->GetOwnId();
    message.value = Duelhall::kServerId;
    lobby->Send(message, 0);
    lobby->SendRoomLine(SString("Relaunch: ") + start.firstPlayerName + "-" +
                            start.secondPlayerName,
                        kSimulRoomLineWeight);
}

// Returns false if there is no window or if one of the two sides does not belong to this event;
// the record is then left to the caller.
bool Simul::TakeStartData(const RZStartGameData& start) {
    if (!windowLink || !BelongsToSimul(start.firstPlayerId) ||
        !BelongsToSimul(start.secondPlayerId))
        return false;
    windowLink->AddGame(start);
    return true;
}

void Simul::CountResult(bool masterPlaysWhite, std::int32_t result) {
    if (result == kNotPlayed)
        return;
    ++gamesFinished;
    if (result == kDraw)
        ++draws;
    else if ((result == kWhiteWins) == masterPlaysWhite)
        ++masterWins;
    else
        ++masterLosses;
    UpdateResultsText();
}

void Simul::ReconnectBoards() {
    if (windowLink)
        windowLink->ReconnectBoards();
}

void Simul::OnWindowClosed() {
    // The link is cleared first, so code called from the handler finds no window to use.
    windowLink = nullptr;
    if (closeHandler)
        closeHandler();
}

// ---- the file ----

void Simul::Write(DataBuffer& buffer) const {
    // Read takes the fields in exactly this order and with these sizes, so a change here needs the
    // same change there. The waiting list and the result counters are not among the fields written
    // here.
    WriteBase(buffer);
    buffer.WritePair(DataPair(ratingMinimum, ratingMaximum));
    buffer.WriteInt(mode);
    buffer.WriteInt(boards);
    buffer.WriteByte(waitingListOpen);
    buffer.WriteByte(masterHasWhite);
    // The two blocks are empty but still part of the record: Read enters and leaves two blocks at
    // this point.
    buffer.BeginBlock();
    buffer.EndBlock();
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool Simul::Read(DataBuffer& buffer) {
    // The remaining length is checked once for all fixed settings, so that the reads below need no
    // checks of their own.
    if (!ReadBase(buffer) || buffer.Available() < kSettingsBytes)
        return false;
    DataPair range;
    buffer.ReadPair(range);
    const std::int32_t readMode = buffer.ReadInt();
    const std::int32_t readBoards = buffer.ReadInt();
    // Mode and board count are tested before any setting of this class is assigned. The base part
    // has already been read by then, which is why Load tries the record on another object first.
    if (readMode < ModeClock || readMode > ModeWaitingList || readBoards < 0 ||
        readBoards > kMaxBoards)
        return false;
    ratingMinimum = range.first;
    ratingMaximum = range.second;
    mode = readMode;
    boards = readBoards;
    waitingListOpen = static_cast<std::uint8_t>(buffer.ReadChar());
    masterHasWhite = static_cast<std::uint8_t>(buffer.ReadChar());
    buffer.EnterBlock();
    buffer.LeaveBlock();
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return true;
}

bool Simul::Load() {
    RZFileStream file;
    // Open returns 0 on success. An event without a path has nothing to load.
    if (filePath.Len() == 0 || file.Open(filePath, RZFileStream::ModeRead) != 0)
        return false;
    DataBuffer buffer(kFirstReadRoom);
    const int read = file.ReadDataBuffer(buffer);
    file.Close();
    if (read != 0)
        return false;
    // A damaged record leaves every setting as it was: it is tried on a scratch simul first.
    buffer.Rewind();
    Simul trial(nullptr, organiser);
    if (!trial.Read(buffer))
        return false;
    // The trial run has used up the buffer, so it goes back to the start before the real read.
    buffer.Rewind();
    return Read(buffer);
}

bool Simul::Save() const {
    // Without a path nothing is written, so UpdatePlayers can call this for an event that has no
    // file.
    if (filePath.Len() == 0)
        return false;
    DataBuffer buffer(kSaveRoom);
    Write(buffer);
    RZFileStream file;
    if (file.Open(filePath, RZFileStream::ModeCreate) != 0)
        return false;
    file.WriteDataBuffer(buffer);
    file.Close();
    // The result is taken after closing, so it covers the writing and the closing of the file.
    return file.IsOk();
}
