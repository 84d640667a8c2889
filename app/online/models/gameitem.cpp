/*
 * Turns a game list entry into its wire form and back, into a start record, and into the texts of
 * the list's cells. Write and Read go through the fields in one fixed order, so a change to one
 * needs the same change in the other. The cell texts are worked out anew on each call from the
 * fields, with the bits of the game word and the game flags choosing between forms. An entry rated
 * by users keeps its numbers inside the second name, from where they are parsed each time. The
 * game document is optional, and const methods do without it.
 */
#include "app/online/models/gameitem.h"

#include "app/chess/ecocode.h"
#include "app/chess/evalvalue.h"
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Ratings keep 13 bits.
constexpr std::uint16_t kGameRatingMask = 0x1FFF;
// The bytes of a time control on the wire.
constexpr std::int32_t kGameClockBytes = 16;
// Start record flags set from the game word.
constexpr std::uint32_t kStartRated = 0x1;
// A start flag, not a game word bit: in the game word the same value 0x20 means rated. The two
// words therefore cannot be merged, and ToStartGameData translates bit by bit.
constexpr std::uint32_t kStartTypeBit4 = 0x20;
// Catalog texts of the results, the clock and the game kinds.
constexpr std::int32_t kOtherResultShown = 1980;
// Used for result 3 unless the game word has the open or the 0x4 bit, which take the number above.
constexpr std::int32_t kOtherResult = 1930;
// A game without a result yet (the server sends -1 while it is played): PGN's mark of a game
// under way. The catalog's text of that number asks a player to wait before claiming again.
constexpr const char* kGameUnderWay = "*";
constexpr std::int32_t kNoClockText = 1898;
constexpr std::int32_t kPrivateKindType = 2581;
constexpr std::int32_t kRatedGameType = 1885;
constexpr std::int32_t kPlayedGameType = 1884;
constexpr std::int32_t kOpenGameType = 1883;
constexpr std::int32_t kTypeBit4Type = 379;
// A user-rated entry shows at most this many stars, whatever its sum says.
constexpr int kMostStars = 100;

// Reads unsigned and converts, so the bytes FF FF FF FF become -1. On failure the value keeps what
// it had.
bool ReadGameInt(DataBuffer& buffer, std::int32_t& value) {
    std::uint32_t word = 0;
    if (!buffer.ReadUInt(word))
        return false;
    value = static_cast<std::int32_t>(word);
    return true;
}

// ReadShort hands back a value and no sign of failure, so the room is tested first. The cast keeps
// the word unsigned: FFFF is 65535, not -1.
bool ReadGameShort(DataBuffer& buffer, std::uint16_t& value) {
    if (buffer.Available() < 2)
        return false;
    value = static_cast<std::uint16_t>(buffer.ReadShort());
    return true;
}

bool ReadGameByte(DataBuffer& buffer, std::uint8_t& value) {
    if (buffer.Available() < 1)
        return false;
    value = buffer.ReadByte();
    return true;
}

// The viewer count and the ECO word in their block.
bool ReadViewerBlock(DataBuffer& buffer, GameItem& item) {
    // An empty block is refused just like one that cannot be entered.
    if (buffer.EnterBlock() <= 0)
        return false;
    std::int32_t viewers = 0;
    const bool complete = ReadGameInt(buffer, viewers) && ReadGameShort(buffer, item.ecoWord);
    // Left even when the two fields were incomplete, so the buffer is not kept inside the block on
    // the way out.
    buffer.LeaveBlock();
    // Only the low 16 bits count: 65537 becomes 1, and -1 becomes 65535.
    item.viewerCount = viewers & 0xFFFF;
    return complete;
}

// The whole number in the text's range, held to the 32-bit range; 0 for an empty range.
std::int32_t NumberInRange(const std::string& text, std::size_t from, std::size_t to) {
    // Guards the substr below, which throws for a start behind the end of the text.
    if (from >= to || to > text.size())
        return 0;
    // strtoll stops at the first character that is no digit and gives 0 when there is none, so
    // "12x" is 12 and "abc" is 0. A number too large even for 64 bits saturates, and the clamp
    // then brings 3000000000 down to 2147483647.
    const long long value = std::strtoll(text.substr(from, to - from).c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The positions of "[", "," and "]" of a "[count,sum]" part; false without one.
bool FindRatedPart(const std::string& text, std::size_t& open, std::size_t& comma,
                   std::size_t& close) {
    // A missing bracket is passed on as npos through close and comma, so the last line alone
    // decides. "[4,18]" gives 0, 2 and 5. In "[4]x,1" the comma at 4 lies behind the bracket at 2,
    // which is refused.
    open = text.find('[');
    close = open == std::string::npos ? open : text.find(']', open);
    comma = close == std::string::npos ? close : text.find(',', open);
    return comma != std::string::npos && comma < close;
}

// localtime_r writes into the caller's struct instead of a shared one, so GetStartText can hold
// two results side by side.
std::tm LocalStartTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

} // namespace

// The base class's fields come first. Ratings go out with all 16 bits; it is the reader that cuts
// them.
void GameItem::Write(DataBuffer& buffer) const {
    SessionItem::Write(buffer);
    buffer.WriteInt(whiteId);
    buffer.WriteInt(blackId);
    buffer.WriteInt(thirdId);
    buffer.WriteInt(gameFlags);
    buffer.WriteString(eventText);
    buffer.WriteShort(static_cast<std::int16_t>(whiteRating));
    buffer.WriteShort(static_cast<std::int16_t>(blackRating));
    buffer.WriteByte(roundNumber);
    buffer.WriteByte(subNumber);
    buffer.WriteShort(static_cast<std::int16_t>(spare));
    buffer.BeginBlock();
    // A private game is sent with 0 viewers while the item itself keeps its count, so a copy read
    // back can differ from the original here.
    buffer.WriteInt((gameFlags & kPrivate) ? 0 : viewerCount);
    buffer.WriteShort(static_cast<std::int16_t>(ecoWord));
    buffer.EndBlock();
    clock.Write(buffer);
}

// Works on a copy, so a failure at any field leaves this item as it was. The buffer is not put
// back: after a failure its position is wherever reading stopped.
bool GameItem::Read(DataBuffer& buffer) {
    GameItem item(*this);
    // The qualified name calls the base class's reader. A plain call would be dispatched to this
    // method again and never end.
    if (!item.SessionItem::Read(buffer) || !ReadGameInt(buffer, item.whiteId) ||
        !ReadGameInt(buffer, item.blackId) || !ReadGameInt(buffer, item.thirdId) ||
        !ReadGameInt(buffer, item.gameFlags) || !buffer.ReadString(item.eventText, kMaxEventText) ||
        !ReadGameShort(buffer, item.whiteRating) || !ReadGameShort(buffer, item.blackRating) ||
        !ReadGameByte(buffer, item.roundNumber) || !ReadGameByte(buffer, item.subNumber) ||
        !ReadGameShort(buffer, item.spare) || !ReadViewerBlock(buffer, item) ||
        buffer.Available() < kGameClockBytes)
        return false;
    // Bits above the 13 are dropped: 10692, which is 0x2000 + 2500, becomes 2500.
    item.whiteRating &= kGameRatingMask;
    item.blackRating &= kGameRatingMask;
    // Gives no result to test, which is why the condition above already asked for the time
    // control's 16 bytes.
    item.clock.Read(buffer);
    GameItem::operator=(item);
    return true;
}

// Write is virtual, so a derived class that overrides it gets its own payload into the message
// without overriding this method.
std::optional<SocketsMessage> GameItem::ToMessage(std::uint16_t subType) const {
    UserDataMessage message(subType);
    Write(message.GetStream());
    return message;
}

// The item keeps ownership; the pointer is good only while the item holds this document.
RZGame* GameItem::GetGameDocument() {
    if (!gameDocument)
        gameDocument = std::make_unique<RZGame>();
    return gameDocument.get();
}

SString GameItem::Describe() const {
    SString text = name + SString("-") + secondName + SString(", t='") + eventText + SString("'");
    if (gameWord & kFeatured)
        text += " <!>";
    return text;
}

// Does not make a document; one that exists is kept in step with the item's result.
void GameItem::SetResult(std::int32_t newResult) {
    result = newResult;
    if (gameDocument)
        gameDocument->header.SetResult(newResult);
}

// White is compared first. Someone who is neither player, such as an observer, gets 0.
std::int32_t GameItem::GetOpponentOf(std::int32_t userId) const {
    if (userId == whiteId)
        return blackId;
    if (userId == blackId)
        return whiteId;
    return 0;
}

// Being const it never makes a document, so 0 stands both for a missing document and for variant
// 0.
std::int32_t GameItem::GetVariant() const {
    return gameDocument ? gameDocument->body.GetVariant() : 0;
}

std::int32_t GameItem::GetRatingFlags() const {
    return GetGameRatingFlags(gameWord, GetVariant(), clock.GetSpeedClass());
}

// The game flags are copied whole, then bits 0x20 and 0x1 are set or cleared from the game word
// alone. Game flags 0x21 with game word 0x4 give 0x20: the type bit is set and the rated bit
// removed. Without the else branches a bit of the game flags would slip through.
void GameItem::ToStartGameData(RZStartGameData& start) const {
    start = RZStartGameData();
    start.flags = static_cast<std::uint32_t>(gameFlags);
    start.sessionId = gameId;
    start.clock = clock;
    start.firstPlayerId = whiteId;
    start.secondPlayerId = blackId;
    start.ownId = thirdId;
    start.secondPlayerValue = sessionValue;
    start.firstPlayerName = name;
    start.secondPlayerName = secondName;
    if (gameWord & kTypeBit4)
        start.flags |= kStartTypeBit4;
    else
        start.flags &= ~kStartTypeBit4;
    if (gameWord & kRated)
        start.flags |= kStartRated;
    else
        start.flags &= ~kStartRated;
}

// A user-rated entry uses the two rating columns for something else: stars in White's, the number
// of votes in Black's.
SString GameItem::GetWhiteRatingText() const {
    if (gameWord & kUserRated)
        return GetStarsText();
    return whiteRating ? SString(static_cast<int>(whiteRating)) : SString();
}

SString GameItem::GetBlackRatingText() const {
    if (gameWord & kUserRated)
        return GetRatedTimesText();
    return blackRating ? SString(static_cast<int>(blackRating)) : SString();
}

// For "[4,18]" the count is 4 and the sum 18.
std::int32_t GameItem::GetRatedCount() const {
    const std::string text = secondName.GetStr();
    std::size_t open = 0, comma = 0, close = 0;
    return FindRatedPart(text, open, comma, close) ? NumberInRange(text, open + 1, comma) : 0;
}

std::int32_t GameItem::GetRatedSum() const {
    const std::string text = secondName.GetStr();
    std::size_t open = 0, comma = 0, close = 0;
    return FindRatedPart(text, open, comma, close) ? NumberInRange(text, comma + 1, close) : 0;
}

SString GameItem::GetStarsText() const {
    const std::int32_t count = GetRatedCount();
    if (count <= 0)
        return SString();
    // Adding a half and cutting the fraction rounds the average: 18 / 4 + 0.5 is 5.0 and shows
    // five stars, 17 / 4 + 0.5 is 4.75 and shows four.
    const double stars = static_cast<double>(GetRatedSum()) / count + 0.5;
    // Limited while still a double, since converting one beyond int's range is undefined. A
    // negative average shows no star instead of becoming a huge string length.
    const int shown = stars > 0 ? static_cast<int>(std::min<double>(stars, kMostStars)) : 0;
    return SString(std::string(static_cast<std::size_t>(shown), '*').c_str());
}

SString GameItem::GetRatedTimesText() const {
    const std::int32_t count = GetRatedCount();
    if (count <= 0)
        return SString();
    return SString("Rated ") + SString(static_cast<int>(count)) + SString(" times");
}

SString GameItem::GetResultText() const {
    // 0 is a win for Black, 1 a draw, 2 a win for White. Every number without a case, -1 included,
    // shows as a game under way.
    switch (result) {
    case 0:
        return SString("0-1");
    case 1:
        return GetDrawText();
    case 2:
        return SString("1-0");
    case 3:
        return GetMessageText(gameWord & (kOpenGame | kTypeBit4) ? kOtherResultShown
                                                                 : kOtherResult);
    default:
        return SString(kGameUnderWay);
    }
}

SString GameItem::GetViewersText() const {
    return viewerCount ? SString(static_cast<int>(viewerCount)) : SString();
}

// The shown-clock flag wins over the kind, so an open game with that flag still shows its time
// control; without it an open game's cell stays empty.
SString GameItem::GetClockText() const {
    if (gameFlags & kClockShown)
        return clock.Format();
    if (gameWord & kOpenGame)
        return SString();
    return GetMessageText(kNoClockText);
}

SString GameItem::GetStartText() const {
    return GetStartText(std::time(nullptr));
}

// Both moments are converted to local time, so the day changes at local midnight. A game begun on
// Tuesday at 14:05 reads "14:05" that day and "14:05 (Tue.)" on Wednesday, with the weekday in the
// locale's spelling.
SString GameItem::GetStartText(std::int64_t now) const {
    const std::tm start = LocalStartTime(startTime);
    const std::tm today = LocalStartTime(now);
    char text[64];
    std::strftime(text, sizeof text, "%H:%M", &start);
    SString shown(text);
    if (start.tm_mday != today.tm_mday) {
        char weekday[32];
        std::strftime(weekday, sizeof weekday, "%a", &start);
        shown += " (";
        shown += std::string(weekday).substr(0, 3).c_str();
        shown += ".)";
    }
    return shown;
}

// The order of the tests is the precedence: private hides everything else, and played comes before
// open. Game word 0x23 without the private flag is a rated game, although its open bit is set too.
SString GameItem::GetTypeText() const {
    if (gameFlags & kPrivate)
        return GetPlainMessageText(kPrivateKindType);
    if (gameWord & kPlayedGame)
        return GetMessageText(gameWord & kRated ? kRatedGameType : kPlayedGameType);
    if (gameWord & kOpenGame)
        return GetMessageText(kOpenGameType);
    if (gameWord & kTypeBit4)
        return GetMessageText(kTypeBit4Type);
    return SString();
}

// Round 3 with sub-number 2 reads "3.2"; with round 0 the sub-number is not shown at all.
SString GameItem::GetRoundText() const {
    if (roundNumber == 0)
        return SString();
    SString text(static_cast<int>(roundNumber));
    if (subNumber != 0)
        text += SString(".") + SString(static_cast<int>(subNumber));
    return text;
}

SString GameItem::GetEcoText() const {
    if (ecoWord == 0)
        return SString();
    char text[8] = {};
    EcoCodeToText(ecoWord, text);
    return SString(text);
}
