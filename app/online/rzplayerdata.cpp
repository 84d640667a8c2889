/*
 * Turns a player record into a payload and back. Write and Read walk the same fields in the same
 * order with no tags between them, so a change to one needs the matching change in the other. Read
 * fills a copy and assigns it only at the end; Write clears texts over their limit in the record
 * itself. ToMessage wraps Write for sending and reports a name that is too long.
 */
#include "app/online/rzplayerdata.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/online/clientdata.h"

namespace {

// Write limits of the texts.
constexpr std::int32_t kPasswordWrite = 30;
constexpr std::int32_t kHintWrite = 30;
constexpr std::int32_t kEmailWrite = 50;
constexpr std::int32_t kNoteWrite = 60;
constexpr std::int32_t kPersonNameWrite = 32;
constexpr std::int32_t kFingerTextWrite = 400;
// Read limits of the texts.
constexpr std::int32_t kPasswordRead = 30;
// A hint, email or note may be read longer than it can be written: a hint of 100 characters is
// taken here, but the next Write clears it, as it exceeds 30.
constexpr std::int32_t kHintRead = 250;
constexpr std::int32_t kEmailRead = 60;
constexpr std::int32_t kNoteRead = 80;
constexpr std::int32_t kPersonNameRead = 32;
constexpr std::int32_t kFingerTextRead = 400;

// Skipped and Failed differ in where they leave the buffer: after Skipped the next field can be
// read, after Failed the caller has to give up the record.
enum class TextRead { Taken, Skipped, Failed };

// A text of at most maximum characters. A longer one is skipped whole and not taken; a length
// word or text that runs past the payload fails.
TextRead ReadText(DataBuffer& buffer, SString& text, std::int32_t maximum) {
    std::uint32_t word = 0;
    if (!buffer.ReadUInt(word))
        return TextRead::Failed;
    const auto length = static_cast<std::int32_t>(word);
    // Tested before anything is allocated: a word of 0xFFFFFFFF becomes -1 and fails, and a length
    // beyond the remaining payload never reaches the string below.
    if (length < 0 || length > buffer.Available())
        return TextRead::Failed;
    if (length > maximum) {
        // An email of 70 characters against the limit of 60 is passed over, so the next field
        // still starts at the right byte; text keeps its former value.
        buffer.Skip(length);
        return TextRead::Skipped;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    buffer.Read(bytes.data(), length);
    text = SString(bytes.data(), 0, static_cast<unsigned>(length), true);
    return TextRead::Taken;
}

bool ReadOptionalText(DataBuffer& buffer, SString& text, std::int32_t maximum) {
    return ReadText(buffer, text, maximum) != TextRead::Failed;
}

// Clears the text when it is longer than the limit, then writes it.
void WriteLimited(DataBuffer& buffer, SString& text, std::int32_t limit) {
    // The caller's own member is emptied, so a Write can change the record. The empty text is
    // still written to keep the place of the fields that follow.
    if (static_cast<std::int32_t>(text.Len()) > limit)
        text = SString();
    buffer.WriteString(text);
}

// Reads one 32-bit word into value; false on a short read.
bool ReadWord(DataBuffer& buffer, std::int32_t& value) {
    std::uint32_t word = 0;
    const bool complete = buffer.ReadUInt(word);
    value = static_cast<std::int32_t>(word);
    return complete;
}

} // namespace

SString NameTooLongText() {
    SString text("The name is too long to send: at most ");
    text += RZPlayerData::kMaxSentName;
    text += " characters are allowed.";
    return text;
}

RZPlayerData::RZPlayerData() {
    ResetRankBounds();
}

// The rank word holds the code in its low byte and the extra value in its upper half: 0x00050003
// gives code 3 and extra 5.
RZPlayerData::RZPlayerData(const ChessClientData& client)
    : name(client.name), rating(client.rating), titleFlags(client.titleFlags),
      rank(static_cast<std::int32_t>(client.rankWord & 0xFF),
           static_cast<std::int16_t>(client.rankWord >> 16)),
      computerAccount((client.rankWord & kComputerAccountBit) != 0), geoPosition(client.position),
      birthDate(client.birthDate), guid(client.guid), ratings(client.ratings),
      connectionWord(client.statusValue) {
    ResetRankBounds();
}

void RZPlayerData::Assign(const RZPlayerData& other) {
    if (this != &other)
        *this = other;
}

void RZPlayerData::ResetRankBounds() {
    rankBoundLow = kLowestRankBound;
    rankBoundHigh = kHighestRankBound;
}

bool RZPlayerData::Write(DataBuffer& buffer) {
    // Checked before the first field goes out, so a refused record leaves the buffer untouched.
    if (static_cast<std::int32_t>(name.Len()) > kMaxSentName)
        return false;
    buffer.WriteString(name);
    WriteLimited(buffer, password, kPasswordWrite);
    WriteLimited(buffer, passwordHint, kHintWrite);
    WriteLimited(buffer, email, kEmailWrite);
    WriteLimited(buffer, fingerNote, kNoteWrite);
    buffer.WriteInt(infoValue);
    WriteLimited(buffer, firstName, kPersonNameWrite);
    WriteLimited(buffer, lastName, kPersonNameWrite);
    buffer.WriteInt(playerKind);
    buffer.WriteInt(rating);
    // Packs the rank the way Read splits it: code 3 and extra 5 give 0x00050003. The cast to 16
    // bits keeps a negative code from spilling into the extra half.
    buffer.WriteInt(static_cast<std::int32_t>(static_cast<std::uint16_t>(rank.code) |
                                              static_cast<std::uint32_t>(rank.extra) << 16));
    buffer.WriteInt(titleFlags);
    geoPosition.Write(buffer);
    buffer.WriteInt(static_cast<std::int32_t>(birthDate.GetWord()));
    WriteLimited(buffer, fingerText, kFingerTextWrite);
    guid.Write(buffer);
    buffer.WriteInt(rankBoundLow);
    buffer.WriteInt(rankBoundHigh);
    ratings.Write(buffer);
    buffer.WriteShort(static_cast<std::int16_t>(connectionWord));
    conduct.Write(buffer);
    // Ends the record with an empty block, the counterpart of EnterBlock and LeaveBlock in Read.
    buffer.BeginBlock();
    buffer.EndBlock();
    return true;
}

bool RZPlayerData::Read(DataBuffer& buffer) {
    // Read into a copy: a refused record leaves this one as it was.
    RZPlayerData read(*this);
    // The name is the one text that may not be skipped: too long or too short refuses the whole
    // record.
    if (ReadText(buffer, read.name, kMaxReadName) != TextRead::Taken ||
        static_cast<std::int32_t>(read.name.Len()) < kMinReadName)
        return false;
    if (!ReadOptionalText(buffer, read.password, kPasswordRead) ||
        !ReadOptionalText(buffer, read.passwordHint, kHintRead) ||
        !ReadOptionalText(buffer, read.email, kEmailRead) ||
        !ReadOptionalText(buffer, read.fingerNote, kNoteRead) ||
        !ReadWord(buffer, read.infoValue) ||
        !ReadOptionalText(buffer, read.firstName, kPersonNameRead) ||
        !ReadOptionalText(buffer, read.lastName, kPersonNameRead))
        return false;
    if (!ReadWord(buffer, read.playerKind) || read.playerKind > kMaxPlayerKind ||
        !ReadWord(buffer, read.rating))
        return false;
    std::int32_t rankWord = 0;
    if (!ReadWord(buffer, rankWord) || (rankWord & 0xFF) > kMaxRankCode)
        return false;
    read.rank = MemberRank(rankWord & 0xFF, static_cast<std::int16_t>(rankWord >> 16));
    if (!ReadWord(buffer, read.titleFlags) || read.titleFlags < 0 ||
        read.titleFlags > kMaxTitleFlags)
        return false;
    if (buffer.Available() < 12 || !read.geoPosition.Read(buffer))
        return false;
    std::int32_t date = 0;
    if (!ReadWord(buffer, date))
        return false;
    read.birthDate.SetWord(static_cast<std::uint32_t>(date));
    if (!ReadOptionalText(buffer, read.fingerText, kFingerTextRead) || !read.guid.Read(buffer) ||
        !ReadWord(buffer, read.rankBoundLow) || !ReadWord(buffer, read.rankBoundHigh) ||
        !read.ratings.Read(buffer) || buffer.Available() < 2)
        return false;
    // The cast through 16 unsigned bits keeps a word such as 0xFFFE at 65534 instead of -2.
    read.connectionWord = static_cast<std::uint16_t>(buffer.ReadShort());
    if (!read.conduct.Read(buffer))
        return false;
    // The extension block: a newer peer's additions are skipped.
    buffer.EnterBlock();
    buffer.LeaveBlock();
    *this = read;
    return true;
}

std::optional<MessageDraft> RZPlayerData::ToMessage(std::uint16_t type) {
    MessageDraft message{type, 1, 0, DataBuffer()};
    if (!Write(message.payload)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(NameTooLongText());
        return std::nullopt;
    }
    return message;
}
