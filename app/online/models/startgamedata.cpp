/*
 * Holds the start records of server games and turns them into payloads and back. The played-game
 * record and the broadcast record both begin with the shared session part and add their own
 * fields; in the former, flag bits tell whether a game and rating stakes follow. The payload
 * readers fill a fresh record, which replaces the target only when everything was read. The
 * tournament and simul records put the same start payload into their own routed messages and
 * append the event's fields.
 */
#include "app/online/models/startgamedata.h"

#include "app/chess/gamebody.h"
#include "app/chess/rztournament.h"
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/models/challengeitem.h"

#include <utility>

namespace {

// Catalog texts of the game's title.
constexpr std::int32_t kAnalysisText = 379;
constexpr std::int32_t kFriendlyGameText = 862;
constexpr std::int32_t kUntimedGameText = 1898;
constexpr std::int32_t kRatedGameText = 2225;

// The rating stakes' form: two 16-bit and three 32-bit values in front of their block.
constexpr std::int32_t kStakesFixedBytes = 2 + 2 + 4 + 4 + 4;
// The server's block: two 16-bit values and one 32-bit value.
constexpr std::int32_t kExtensionBytes = 2 + 2 + 4;

// Whether a whole block starts offset bytes behind the buffer's position: its length word is
// there, not negative and not longer than what follows it.
bool BlockFits(const DataBuffer& buffer, std::int32_t offset) {
    // The probe is a copy, so the caller's position does not move. With offset 16 and 20 bytes
    // left the length word just fits (20 - 4 = 16), and then only a length of 0 passes.
    DataBuffer probe(buffer);
    if (probe.Available() - 4 < offset)
        return false;
    probe.Skip(offset);
    const std::int32_t length = probe.ReadInt();
    return length >= 0 && length <= probe.Available();
}

// Skips a whole block; false when it does not fit the payload.
bool SkipBlock(DataBuffer& buffer) {
    if (!BlockFits(buffer, 0))
        return false;
    // Entering and leaving moves the position behind the block without looking at its content.
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return true;
}

// Stakes with both of these at 0 are left out of the payload together with their flag, whatever
// their other fields hold.
bool HasStakesToWrite(const RatingStakes& stakes) {
    return stakes.a != 0 || stakes.b != 0;
}

} // namespace

bool RZSessionData::Equals(const RZSessionData& other) const {
    return firstPlayerName == other.firstPlayerName && secondPlayerName == other.secondPlayerName;
}

// The flag word is the caller's, not the member, so that it can announce exactly what the caller
// appends.
void RZSessionData::WriteSessionPart(DataBuffer& buffer, std::uint32_t wireFlags) const {
    buffer.WriteInt(sessionId);
    buffer.WriteInt(roomId);
    buffer.WriteInt(static_cast<std::int32_t>(wireFlags));
    clock.Write(buffer);
    buffer.WriteString(firstPlayerName);
    buffer.WriteString(secondPlayerName);
}

bool RZSessionData::ReadSessionPart(DataBuffer& buffer) {
    // The numbers below are read without a result to test, so their space is checked up front; the
    // two strings report their own failure.
    if (buffer.Available() < kFixedBytes)
        return false;
    RZSessionData part;
    part.sessionId = buffer.ReadInt();
    part.roomId = buffer.ReadInt();
    part.flags = static_cast<std::uint32_t>(buffer.ReadInt());
    part.clock.Read(buffer);
    if (!buffer.ReadString(part.firstPlayerName, kMaxName) ||
        !buffer.ReadString(part.secondPlayerName, kMaxName))
        return false;
    // The qualified call assigns the base part alone, so a derived record keeps its other fields.
    RZSessionData::operator=(part);
    return true;
}

RZStartGameData::RZStartGameData() {
    clock = ClockParams(5, 0, 0);
}

// Members are listed by hand. One added to the class but not here would keep its default in every
// copy, and in copy assignment too, which goes through this constructor.
RZStartGameData::RZStartGameData(const RZStartGameData& other)
    : RZSessionData(other), firstPlayerId(other.firstPlayerId),
      secondPlayerId(other.secondPlayerId), firstPeerAddress(other.firstPeerAddress),
      secondPeerAddress(other.secondPeerAddress), modeFlag(other.modeFlag),
      firstPlayerValue(other.firstPlayerValue), secondPlayerValue(other.secondPlayerValue),
      stakes(other.stakes), extensionA(other.extensionA), extensionB(other.extensionB),
      extensionC(other.extensionC), ownId(other.ownId),
      game(other.game ? std::make_unique<GameBody>(*other.game) : nullptr) {}

RZStartGameData& RZStartGameData::operator=(const RZStartGameData& other) {
    if (this != &other) {
        // Cloning the game body can throw, and does so before this record changes; the move that
        // follows is noexcept.
        RZStartGameData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

RZStartGameData::RZStartGameData(RZStartGameData&& other) noexcept = default;
RZStartGameData& RZStartGameData::operator=(RZStartGameData&& other) noexcept = default;
RZStartGameData::~RZStartGameData() = default;

// The result of Read is dropped; after a failed read the record holds its defaults.
RZStartGameData::RZStartGameData(SocketsMessage& message) : RZStartGameData() {
    Read(message);
}

// Expects the extension block at the end. WritePayload writes none, so its output has to be read
// back through ReadPayload with withExtension false.
bool RZStartGameData::Read(SocketsMessage& message) {
    return ReadPayload(message.GetReadStream(), true);
}

void RZStartGameData::WritePayload(DataBuffer& buffer) const {
    WriteStartPayload(buffer, 0);
}

void RZStartGameData::WriteStartPayload(DataBuffer& buffer, std::uint32_t addedFlags) const {
    // The flag word says exactly what follows, so that a reader of the same layout keeps step.
    std::uint32_t wireFlags = (flags | addedFlags) & ~(kHasGame | kHasStakes);
    // Flag and data must both be present. kHasGame without a body goes out with the bit cleared,
    // and a body without the flag is not written. addedFlags cannot set either bit, since both are
    // masked out first.
    const bool writeGame = (flags & kHasGame) != 0 && game != nullptr;
    const bool writeStakes = (flags & kHasStakes) != 0 && HasStakesToWrite(stakes);
    if (writeGame)
        wireFlags |= kHasGame;
    if (writeStakes)
        wireFlags |= kHasStakes;
    WriteSessionPart(buffer, wireFlags);
    // The session id goes out a second time here, after the session part; on reading, this later
    // copy wins.
    for (std::int32_t value : {sessionId, firstPlayerId, secondPlayerId, ownId})
        buffer.WriteInt(value);
    buffer.WriteByte(modeFlag);
    buffer.WriteInt(firstPlayerValue);
    buffer.WriteInt(secondPlayerValue);
    if (writeGame) {
        buffer.WriteInt(game->GetVariant());
        game->Write(buffer);
        // ReadGame requires a block behind the game and fails without one, so an empty one is
        // written.
        buffer.BeginBlock();
        buffer.EndBlock();
    }
    if (writeStakes)
        stakes.Write(buffer);
}

bool RZStartGameData::ReadPayload(DataBuffer& buffer, bool withExtension) {
    // The peer addresses are not in the payload and are carried over by hand. Everything else
    // starts afresh, so a game or stakes from an earlier read do not linger.
    RZStartGameData read;
    read.firstPeerAddress = firstPeerAddress;
    read.secondPeerAddress = secondPeerAddress;
    if (!read.ReadFields(buffer, withExtension))
        return false;
    *this = std::move(read);
    return true;
}

// Fills this record directly and may stop halfway, which is why ReadPayload runs it on a
// temporary.
bool RZStartGameData::ReadFields(DataBuffer& buffer, bool withExtension) {
    if (!ReadSessionPart(buffer) || buffer.Available() < kGameFixedBytes)
        return false;
    sessionId = buffer.ReadInt();
    firstPlayerId = buffer.ReadInt();
    secondPlayerId = buffer.ReadInt();
    ownId = buffer.ReadInt();
    modeFlag = buffer.ReadByte();
    firstPlayerValue = buffer.ReadInt();
    secondPlayerValue = buffer.ReadInt();
    // The flags tested here are those ReadSessionPart has just taken from the payload. Game before
    // stakes is the order of WriteStartPayload.
    if ((flags & kHasGame) != 0 && !ReadGame(buffer))
        return false;
    if ((flags & kHasStakes) != 0) {
        // Stakes need 16 fixed bytes and a whole block, so at least 20 bytes. Both are checked
        // beforehand because the read itself gives no result to test here.
        if (buffer.Available() < kStakesFixedBytes || !BlockFits(buffer, kStakesFixedBytes))
            return false;
        stakes.Read(buffer);
    }
    return !withExtension || ReadExtension(buffer);
}

bool RZStartGameData::ReadGame(DataBuffer& buffer) {
    if (buffer.Available() < 4)
        return false;
    // The variant stands in front because the body's Read needs it as an argument.
    const std::int32_t variant = buffer.ReadInt();
    auto body = std::make_unique<GameBody>();
    if (!body->Read(buffer, variant) || !SkipBlock(buffer))
        return false;
    // Set only once the trailing block has proved whole as well.
    game = std::move(body);
    return true;
}

bool RZStartGameData::ReadExtension(DataBuffer& buffer) {
    if (!BlockFits(buffer, 0))
        return false;
    // Fields the block is too short for read as 0; later additions behind them are skipped.
    const std::int32_t length = buffer.EnterBlock();
    // All three values are read or none: a block of 4 bytes sets nothing, while one of 12 gives
    // its first 8 and the rest is skipped.
    if (length >= kExtensionBytes) {
        extensionA = buffer.ReadShort();
        extensionB = buffer.ReadShort();
        extensionC = buffer.ReadInt();
    }
    buffer.LeaveBlock();
    return true;
}

// When ownId is neither player's, the first player is the answer.
std::int32_t RZStartGameData::GetOpponentId() const {
    return firstPlayerId == ownId ? secondPlayerId : firstPlayerId;
}

// The flag bits are relative to the own user, not to first and second player, so the id is first
// sorted into own or opponent. Anyone else gets false.
bool RZStartGameData::EngineTakesPartFor(std::int32_t userId) const {
    if (userId == ownId)
        return (flags & kOwnEngine) != 0;
    return userId == GetOpponentId() && (flags & kOpponentEngine) != 0;
}

bool RZStartGameData::EngineModeTwoFor(std::int32_t userId) const {
    if (userId == ownId)
        return (flags & kOwnEngineModeTwo) != 0;
    return userId == GetOpponentId() && (flags & kOpponentEngineModeTwo) != 0;
}

// The flag goes with the body, since CopyGameTo and the writer ask for both. A body already held
// is assigned in place, so pointers to it stay good, and passing the record's own body is allowed.
void RZStartGameData::SetGame(const GameBody& body) {
    flags |= kHasGame;
    if (!game)
        game = std::make_unique<GameBody>(body);
    else if (game.get() != &body)
        *game = body;
}

// On false the target is left as it was.
bool RZStartGameData::CopyGameTo(GameBody& target) const {
    if ((flags & kHasGame) == 0 || !game)
        return false;
    if (&target != game.get())
        target = *game;
    return true;
}

// The two seatings are treated differently. A challenge from 7 to 9 matches a game of first player
// 9 against second player 7 by the ids alone; with 7 first and 9 second, the clock and the
// compared flags must agree too.
bool RZStartGameData::MatchesChallenge(const ChallengeItem& challenge) const {
    if (challenge.challengerId == secondPlayerId && challenge.targetId == firstPlayerId)
        return true;
    if (challenge.challengerId != firstPlayerId || challenge.targetId != secondPlayerId)
        return false;
    constexpr std::uint32_t kCompared = kRated | kTimed;
    const ClockParams& other = challenge.clock;
    return other.minutes == clock.minutes && other.incrementSeconds == clock.incrementSeconds &&
           other.oddsMinutes == clock.oddsMinutes &&
           (static_cast<std::uint32_t>(challenge.challengeFlags) & kCompared) ==
               (flags & kCompared);
}

SString RZStartGameData::GetTitle() const {
    SString title;
    // The plain title wins over the other flags and carries no clock text. Below, rated is tested
    // before simul, so a rated simul is titled as a rated game.
    if (flags & kPlainTitle)
        return GetMessageText(kAnalysisText);
    if (flags & kRated)
        title = GetMessageText(kRatedGameText);
    else if (flags & kSimul)
        title = "Simul Game";
    else
        title = GetMessageText(kFriendlyGameText);
    title += ", ";
    title += (flags & kTimed) ? clock.Format() : GetMessageText(kUntimedGameText);
    return title;
}

void RZStartGameData::FillTournamentHeader(RZTournament& tournament, const SString& place) const {
    tournament.SetTitle(GetTitle());
    tournament.SetPlace(place);
    tournament.Date = PackedDate().GetWord();
}

RZStartTournamentGameData::RZStartTournamentGameData() {
    flags |= kTournament;
}

SocketsMessage RZStartTournamentGameData::ToMessage() const {
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    // The flag is passed again although the constructor set it, so it reaches the wire even if
    // flags was overwritten since. The event title follows directly, with no extension block
    // between.
    WriteStartPayload(buffer, kTournament);
    buffer.WriteString(eventTitle);
    buffer.WriteShort(round);
    buffer.WriteShort(board);
    buffer.WriteShort(spareShort);
    buffer.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    return message;
}

RZStartSimulGameData::RZStartSimulGameData() {
    flags |= kSimul;
}

SocketsMessage RZStartSimulGameData::ToMessage() const {
    // A modeFlag other than 0 picks the other sub-type; the flag itself also travels in the
    // payload.
    UserDataMessage message(modeFlag != 0 ? kModeSubType : kSubType);
    DataBuffer& buffer = message.GetStream();
    WriteStartPayload(buffer, kSimul);
    buffer.WriteString(eventTitle);
    buffer.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    return message;
}

RZStartBroadcastData::RZStartBroadcastData(SocketsMessage& message) {
    Read(message);
}

// A record of another class is not equal even with the same names. The broadcaster's id, the kind
// and value C are not compared.
bool RZStartBroadcastData::Equals(const RZSessionData& other) const {
    const auto* broadcast = dynamic_cast<const RZStartBroadcastData*>(&other);
    return broadcast != nullptr && RZSessionData::Equals(other) &&
           broadcastValueA == broadcast->broadcastValueA &&
           broadcastValueB == broadcast->broadcastValueB &&
           broadcastText == broadcast->broadcastText;
}

bool RZStartBroadcastData::Read(SocketsMessage& message) {
    // Another message type is refused before its payload is touched, and the record stays as it
    // is.
    if (message.Type() != MessageType::UserData)
        return false;
    return ReadPayload(message.GetReadStream());
}

void RZStartBroadcastData::WritePayload(DataBuffer& buffer) const {
    WriteSessionPart(buffer);
    buffer.WriteInt(broadcasterId);
    buffer.WriteByte(broadcastKind);
    buffer.WriteInt(broadcastValueA);
    buffer.WriteInt(broadcastValueB);
    buffer.WriteString(broadcastText);
    buffer.WriteInt(broadcastValueC);
}

bool RZStartBroadcastData::ReadPayload(DataBuffer& buffer) {
    RZStartBroadcastData read;
    if (!read.ReadSessionPart(buffer) || buffer.Available() < kBroadcastFixedBytes)
        return false;
    read.broadcasterId = buffer.ReadInt();
    read.broadcastKind = buffer.ReadByte();
    read.broadcastValueA = buffer.ReadInt();
    read.broadcastValueB = buffer.ReadInt();
    // The text's length varies, so room for the last value can be checked only behind it.
    if (!buffer.ReadString(read.broadcastText, kMaxText) || buffer.Available() < 4)
        return false;
    read.broadcastValueC = buffer.ReadInt();
    *this = read;
    return true;
}

SocketsMessage RZStartBroadcastData::ToMessage(std::uint16_t subType) const {
    UserDataMessage message(subType);
    // The broadcaster's id is sent twice, as the message's user id and inside the payload.
    message.userId = broadcasterId;
    WritePayload(message.GetStream());
    return message;
}
