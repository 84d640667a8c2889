/*
 * Gives access to a game's header data, which is spread over a fixed record, an extension and name
 * objects for players, tournament, teams, source and annotator. The accessors to record and
 * extension check the header's kind first: a getter for a field that kind lacks answers a neutral
 * value, and a setter changes nothing. File positions are held twice, as 32 bits in the record and
 * 64 bits in the extension, and have to be changed together. Write and Read go through these
 * accessors and must keep the same field order.
 */
#include "app/chess/gameheader.h"

#include "app/chess/ecocode.h"
#include "app/core/data/databuffer.h"

namespace {

// Chess960 start-position numbers are stored from this word on.
constexpr std::uint32_t kFirstChess960Word = 64576;

// The record's 32-bit form of a 64-bit position: the low word when it fits in 31 bits or the
// value is negative, else 0.
std::int32_t RecordPosition(std::uint32_t low, std::int32_t high) {
    // With high 0, low 0x7FFFFFFF is kept while 0x80000000 gives 0, which sends the position
    // getters to the 64-bit value. A position of -1 stays -1.
    return (high < 0 || (high == 0 && low < 0x80000000u)) ? static_cast<std::int32_t>(low) : 0;
}

} // namespace

void GameHeader::Clear() {
    // Copying one shared empty header spares building and tearing down a fresh one per clear
    // (the reader clears a header for every game).
    static const GameHeader empty;
    *this = empty;
}

// Looks only at names and the title, so a header with nothing but a date, ratings or a result
// still counts as empty.
bool GameHeader::IsEmpty() const {
    return whitePlayer.GetShortName().Len() == 0 && blackPlayer.GetShortName().Len() == 0 &&
           tournament.GetDisplayName().Len() == 0 && whiteTeam.GetName().Len() == 0 &&
           blackTeam.GetName().Len() == 0 && source.GetName().Len() == 0 &&
           annotator.GetName().Len() == 0 && title.Len() == 0;
}

// Both forms are reset: with only the record at 0, the getters would fall back to the old 64-bit
// positions. The header's kind is not checked here.
void GameHeader::ClearPositions() {
    record.ClearPositions();
    extension.SetGamePosition64(0, 0);
    extension.SetAnnotationPosition64(0, 0);
}

std::int32_t GameHeader::GetDate() const {
    return IsGame() ? record.date : 0;
}
void GameHeader::SetDate(std::int32_t date) {
    if (IsGame())
        record.date = date;
}
std::uint8_t GameHeader::GetRound() const {
    return IsGameOrText() ? record.round : 0;
}
void GameHeader::SetRound(std::uint8_t round) {
    if (IsGameOrText())
        record.round = round;
}
std::uint8_t GameHeader::GetSubRound() const {
    return IsGame() ? record.subRound : 0;
}
void GameHeader::SetSubRound(std::uint8_t subRound) {
    if (IsGame())
        record.subRound = subRound;
}

// Differs from GetRound for texts: a text with round 3 answers 3 there but 0 here.
void GameHeader::GetRoundAndSubRound(std::uint8_t& round, std::uint8_t& subRound) const {
    round = GetRound();
    subRound = GetSubRound();
    if (!IsGame())
        round = 0;
}

// Leaves texts alone, although SetRound does store a round for them.
void GameHeader::SetRoundAndSubRound(std::uint8_t round, std::uint8_t subRound) {
    if (!IsGame())
        return;
    record.round = round;
    record.subRound = subRound;
}

// The result is the low two bits of the byte; the upper six hold the qualifier. A header that is
// no game answers 3.
int GameHeader::GetResult() const {
    return IsGame() ? (record.resultByte & 3) : 3;
}
void GameHeader::SetResult(int result) {
    // Only the low two bits are replaced. Setting result 1 in 0x16 (qualifier 5, result 2) gives
    // 0x15, with the qualifier untouched.
    if (IsGame())
        record.resultByte = static_cast<std::uint8_t>((record.resultByte & ~3u) | (result & 3));
}
std::uint8_t GameHeader::GetLineEvaluation() const {
    return IsGame() ? record.lineEvaluation : 0;
}

// The outputs are filled before the kind is checked, so callers such as GetResultValue can pass
// uninitialised variables.
void GameHeader::GetResultInfo(std::uint8_t& result, std::uint8_t& lineEvaluation,
                               std::uint8_t& qualifier) const {
    result = 3;
    lineEvaluation = 0;
    qualifier = 0;
    if (!IsGame())
        return;
    result = record.resultByte & 3;
    lineEvaluation = record.lineEvaluation;
    qualifier = static_cast<std::uint8_t>(record.resultByte >> 2);
}

void GameHeader::SetResultInfo(std::uint8_t result, std::uint8_t lineEvaluation,
                               std::uint8_t qualifier) {
    if (!IsGame())
        return;
    // Result 2 and qualifier 5 pack to 2 + 20 = 22. The qualifier has six bits, so 63 is its
    // largest value and 64 would be stored as 0.
    record.resultByte = static_cast<std::uint8_t>((result & 3) | ((qualifier & 0x3F) << 2));
    record.lineEvaluation = lineEvaluation;
}

EvalValue GameHeader::GetResultValue() const {
    std::uint8_t result, lineEvaluation, qualifier;
    GetResultInfo(result, lineEvaluation, qualifier);
    return EvalValue(result, lineEvaluation, qualifier);
}

void GameHeader::SetResultValue(const EvalValue& value) {
    SetResultInfo(value[0], value[1], value[2]);
}

std::uint16_t GameHeader::GetWhiteElo() const {
    return IsGame() ? record.whiteElo : 0;
}
void GameHeader::SetWhiteElo(std::uint16_t elo) {
    if (IsGame())
        record.whiteElo = elo;
}
std::uint16_t GameHeader::GetBlackElo() const {
    return IsGame() ? record.blackElo : 0;
}
void GameHeader::SetBlackElo(std::uint16_t elo) {
    if (IsGame())
        record.blackElo = elo;
}
// The same word also stores values that are no ECO code, from kFirstNonEcoWord on; those answer 0
// here, while GetEcoWord returns the word as it is.
std::uint16_t GameHeader::GetEco() const {
    return IsGame() && record.eco < kFirstNonEcoWord ? record.eco : 0;
}
void GameHeader::SetEco(std::uint32_t eco) {
    // Compared before it is narrowed to 16 bits, otherwise 65541 would be stored as 5.
    if (IsGame())
        record.eco = eco < kFirstNonEcoWord ? static_cast<std::uint16_t>(eco) : 0;
}
SString GameHeader::GetEcoText() const {
    char text[8] = {};
    EcoCodeToText(GetEco(), text);
    return SString(text);
}
std::uint16_t GameHeader::GetEcoWord() const {
    return IsGame() ? record.eco : 0;
}
void GameHeader::SetEcoWord(std::uint16_t word) {
    if (IsGame())
        record.eco = word;
}

// Reads the word as a Chess960 start number: 64576 gives 0 and 65535 gives 959, because adding 960
// wraps round at 65536. Smaller words answer -1.
std::int16_t GameHeader::GetEcoKey() const {
    if (!IsGame() || record.eco < kFirstChess960Word)
        return -1;
    return static_cast<std::int16_t>((record.eco + 960u) % 65536u);
}

// Reverse of GetEcoKey: key 518 is stored as 518 - 960 + 65536 = 65094. Keys must lie in 0 to 959
// to be read back; a negative key clears the word.
void GameHeader::SetEcoFromKey(int key) {
    if (IsGame())
        record.eco = key < 0 ? 0 : static_cast<std::uint16_t>((key - 960 + 65536) % 65536);
}

std::uint16_t GameHeader::GetExtraWord() const {
    return IsGame() ? record.medals : 0;
}
void GameHeader::SetExtraWord(std::uint16_t word) {
    if (IsGame())
        record.medals = word;
}
std::uint32_t GameHeader::GetContentFlags() const {
    return IsGameOrText() ? record.contentFlags : 0;
}
void GameHeader::SetContentFlags(std::uint32_t flags) {
    if (IsGameOrText())
        record.contentFlags = flags;
}
std::uint16_t GameHeader::GetAnnotationKinds() const {
    return IsGame() ? record.annotationKinds : 0;
}
void GameHeader::SetAnnotationKinds(std::uint16_t kinds) {
    if (IsGame())
        record.annotationKinds = kinds;
}
// Despite the name this is the full 16-bit move count of the record.
std::uint16_t GameHeader::GetLastByte() const {
    return IsGame() ? record.moveCount : 0;
}
void GameHeader::SetLastByte(std::uint16_t moves) {
    if (IsGame())
        record.moveCount = moves;
}
std::uint16_t GameHeader::GetTextWord() const {
    return IsText() ? record.textWord : 0;
}
void GameHeader::SetTextWord(std::uint16_t word) {
    if (IsText())
        record.textWord = word;
}
std::int32_t GameHeader::GetWhitePlayerIndex() const {
    return IsGame() ? record.whitePlayer : -1;
}
void GameHeader::SetWhitePlayerIndex(std::int32_t index) {
    if (IsGame())
        record.whitePlayer = index;
}
std::int32_t GameHeader::GetBlackPlayerIndex() const {
    return IsGame() ? record.blackPlayer : -1;
}
void GameHeader::SetBlackPlayerIndex(std::int32_t index) {
    if (IsGame())
        record.blackPlayer = index;
}
std::int32_t GameHeader::GetTournamentIndex() const {
    return IsGameOrText() ? record.tournament : -1;
}
void GameHeader::SetTournamentIndex(std::int32_t index) {
    if (IsGameOrText())
        record.tournament = index;
}
std::int32_t GameHeader::GetAnnotatorIndex() const {
    return IsGameOrText() ? record.annotator : -1;
}
void GameHeader::SetAnnotatorIndex(std::int32_t index) {
    if (IsGameOrText())
        record.annotator = index;
}
std::int32_t GameHeader::GetSourceIndex() const {
    return IsGameOrText() ? record.source : -1;
}
void GameHeader::SetSourceIndex(std::int32_t index) {
    if (IsGameOrText())
        record.source = index;
}
// Team indexes are kept in the extension, unlike the player indexes, which are in the record. As
// there, -1 means none.
std::int32_t GameHeader::GetWhiteTeamIndex() const {
    return IsGame() ? extension.whiteTeam : -1;
}
void GameHeader::SetWhiteTeamIndex(std::int32_t index) {
    if (IsGame())
        extension.whiteTeam = index;
}
std::int32_t GameHeader::GetBlackTeamIndex() const {
    return IsGame() ? extension.blackTeam : -1;
}
void GameHeader::SetBlackTeamIndex(std::int32_t index) {
    if (IsGame())
        extension.blackTeam = index;
}
std::int32_t GameHeader::GetTextMediaIndex() const {
    return IsText() ? extension.mediaPosition : -1;
}
void GameHeader::SetTextMediaIndex(std::int32_t index) {
    if (IsText())
        extension.SetMediaPosition(index);
}

// The record's value wins unless it is 0; only then is the 64-bit one used. Position 5000000000
// does not fit the record, which holds 0 for it, so it comes from the extension.
std::int64_t GameHeader::GetGamePosition() const {
    if (!IsGameOrText())
        return -1;
    const std::int32_t stored = record.GetPosition();
    return stored != 0 ? stored : extension.gamePosition64;
}

// Writes both forms, so that a value left over in one cannot contradict the other.
void GameHeader::SetGamePosition(std::uint32_t low, std::int32_t high) {
    if (!IsGameOrText())
        return;
    record.SetPosition(RecordPosition(low, high));
    extension.SetGamePosition64(low, high);
}

// Same choice between the two forms as for the game position, but texts have no annotation
// position and answer -1.
std::int64_t GameHeader::GetAnnotationPosition() const {
    if (!IsGame())
        return -1;
    return record.annotationPosition != 0 ? record.annotationPosition
                                          : extension.annotationPosition64;
}

void GameHeader::SetAnnotationPosition(std::uint32_t low, std::int32_t high) {
    if (!IsGame())
        return;
    record.annotationPosition = RecordPosition(low, high);
    extension.SetAnnotationPosition64(low, high);
}

// Builds, for example, "12: White - Black, Event" for a game; the number is left out when it is 0
// and the event when it has no name. Other kinds answer their stored title.
SString GameHeader::GetTitle() const {
    if (!IsGame())
        return title;
    const SString white = whitePlayer.GetName(1);
    const SString black = blackPlayer.GetName(1);
    // The dash appears only when both names are present; a single name stands alone.
    SString text = white.Len() == 0 ? black : (black.Len() == 0 ? white : white + " - " + black);
    const SString event = tournament.GetDisplayNameWithYear();
    if (event.Len() != 0)
        text += SString(", ") + event;
    if (gameNumber != 0)
        text = SString(static_cast<int>(gameNumber)) + ": " + text;
    return text;
}

// Does not depend on the header's kind, unlike GetTitle.
SString GameHeader::GetShortTitle() const {
    SString text = whitePlayer.GetShortName();
    if (blackPlayer.GetShortName().Len() != 0)
        text += SString(" - ") + blackPlayer.GetShortName();
    return text;
}

// Data-buffer form (little-endian): white player, black player, tournament, source, annotator
// (their stream forms), white Elo (2), black Elo (2), raw ECO word (2), result code, line
// evaluation and result qualifier (1 each), date (4), move count (2), round (1), sub-round (1),
// two reserved words (4 each, 0), then a nested block with the white and the black team.
void GameHeader::Write(DataBuffer& buffer) const {
    whitePlayer.Write(buffer);
    blackPlayer.Write(buffer);
    tournament.Write(buffer);
    source.Write(buffer);
    annotator.Write(buffer);
    // The getters supply neutral values for a header that is no game, so the layout is the same
    // for every kind. The casts keep the bits, and Read casts them back to unsigned.
    buffer.WriteShort(static_cast<std::int16_t>(GetWhiteElo()));
    buffer.WriteShort(static_cast<std::int16_t>(GetBlackElo()));
    buffer.WriteShort(static_cast<std::int16_t>(GetEcoWord()));
    std::uint8_t result = 3;
    std::uint8_t lineEvaluation = 0;
    std::uint8_t qualifier = 0;
    GetResultInfo(result, lineEvaluation, qualifier);
    buffer.WriteByte(result);
    buffer.WriteByte(lineEvaluation);
    buffer.WriteByte(qualifier);
    buffer.WriteInt(GetDate());
    buffer.WriteShort(static_cast<std::int16_t>(GetLastByte()));
    buffer.WriteByte(GetRound());
    buffer.WriteByte(GetSubRound());
    buffer.WriteInt(0);
    buffer.WriteInt(0);
    buffer.BeginBlock();
    whiteTeam.Write(buffer);
    blackTeam.Write(buffer);
    buffer.EndBlock();
}

// Reads the fields in the order Write stores them. The setters still check the kind, so for a text
// the game fields are consumed but not stored. On false the header may already be partly filled.
bool GameHeader::Read(DataBuffer& buffer) {
    if (!whitePlayer.Read(buffer) || !blackPlayer.Read(buffer) || !tournament.Read(buffer) ||
        !source.Read(buffer) || !annotator.Read(buffer))
        return false;
    SetWhiteElo(static_cast<std::uint16_t>(buffer.ReadShort()));
    SetBlackElo(static_cast<std::uint16_t>(buffer.ReadShort()));
    SetEcoWord(static_cast<std::uint16_t>(buffer.ReadShort()));
    std::uint8_t info[3] = {3, 0, 0};
    buffer.Read(info, 3);
    SetResultInfo(info[0], info[1], info[2]);
    SetDate(buffer.ReadInt());
    const std::int16_t moves = buffer.ReadShort();
    // A count with its top bit set arrives as negative and is refused as bad data.
    if (moves < 0)
        return false;
    SetLastByte(static_cast<std::uint16_t>(moves));
    const std::uint8_t round = buffer.ReadByte();
    const std::uint8_t subRound = buffer.ReadByte();
    SetRound(round);
    SetSubRound(subRound);
    // The two reserved words are read only to step over them; without this the team block would be
    // looked for eight bytes too early.
    buffer.ReadInt();
    buffer.ReadInt();
    buffer.EnterBlock();
    // Black's team follows White's, so it is read only if White's could be. Missing teams do not
    // make the read fail, and the block is left in either case.
    if (whiteTeam.Read(buffer))
        blackTeam.Read(buffer);
    buffer.LeaveBlock();
    return true;
}
