#include "app/chess/annorec.h"

#include "app/core/data/byteorder.h"

#include <algorithm>

namespace {

// The bytes of a text.
std::span<const std::uint8_t> TextBytes(const SString& text, std::size_t limit) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.GetStr()),
                                         std::min<std::size_t>(text.Len(), limit));
}

// A text of exactly the given bytes.
SString BytesText(std::span<const std::uint8_t> bytes) {
    return SString(reinterpret_cast<const char*>(bytes.data()), 0,
                   static_cast<unsigned>(bytes.size()), true);
}

} // namespace

// ---- AnnoRec ----

// Head, 6 bytes big-endian: 0-2 move index, 3 type byte, 4-5 length of the whole record.
bool AnnoRec::WriteHead(std::span<std::uint8_t> buffer) const {
    if (buffer.size() < kAnnoHeadSize)
        return false;
    byteorder::PutBE24(buffer.data(), moveIndex);
    buffer[3] = static_cast<std::uint8_t>(type);
    byteorder::PutBE16(buffer.data() + 4, length);
    return true;
}

bool AnnoRec::ReadHead(std::span<const std::uint8_t> record) {
    if (record.size() < kAnnoHeadSize)
        return false;
    moveIndex = byteorder::GetBE24(record.data());
    type = record[3];
    length = byteorder::GetBE16(record.data() + 4);
    return length >= kAnnoHeadSize && length <= record.size();
}

std::span<const std::uint8_t> AnnoRec::Payload(std::span<const std::uint8_t> record) const {
    return record.subspan(kAnnoHeadSize, length - kAnnoHeadSize);
}

int AnnoRec::WriteRecord(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> payload) {
    const std::size_t total = kAnnoHeadSize + payload.size();
    if (total >= kAnnoEndMark || total > buffer.size())
        return 1;
    length = static_cast<std::uint16_t>(total);
    WriteHead(buffer);
    std::copy(payload.begin(), payload.end(), buffer.begin() + kAnnoHeadSize);
    return 0;
}

int AnnoRec::Write(std::span<std::uint8_t> buffer) {
    return WriteRecord(buffer, {});
}

int AnnoRec::Read(std::span<const std::uint8_t> record) {
    return ReadHead(record) ? 0 : 1;
}

// ---- NullAnno, AnnoProlog ----

int NullAnno::Write(std::span<std::uint8_t> buffer) {
    length = kAnnoHeadSize;
    return WriteHead(buffer) ? 0 : 1;
}

int NullAnno::Read(std::span<const std::uint8_t> record) {
    return ReadHead(record) ? 0 : 1;
}

// Prolog, 14 bytes: head, 6 byte, 7-9 24-bit number, 10-13 32-bit number (big-endian).
int AnnoProlog::Write(std::span<std::uint8_t> buffer) {
    if (type != AnnoTypeProlog)
        return 1;
    std::uint8_t payload[8];
    payload[0] = byteValue;
    byteorder::PutBE24(payload + 1, number24);
    byteorder::PutBE32(payload + 4, number32);
    return WriteRecord(buffer, payload);
}

int AnnoProlog::Read(std::span<const std::uint8_t> record) {
    if (!ReadHead(record) || type != AnnoTypeProlog || length < 14)
        return 1;
    byteValue = record[6];
    number24 = byteorder::GetBE24(record.data() + 7);
    number32 = byteorder::GetBE32(record.data() + 10);
    return 0;
}

// ---- TextAnno ----

// Payload: group byte, language code byte, then at most kAnnoMaxTextBytes of the text.
int TextAnno::Write(std::span<std::uint8_t> buffer) {
    const std::span<const std::uint8_t> bytes = TextBytes(text, kAnnoMaxTextBytes);
    std::vector<std::uint8_t> payload(2 + bytes.size());
    payload[0] = group;
    payload[1] = language;
    std::copy(bytes.begin(), bytes.end(), payload.begin() + 2);
    return WriteRecord(buffer, payload);
}

int TextAnno::Read(std::span<const std::uint8_t> record) {
    if (!ReadHead(record) ||
        (type != AnnoTypeText && type != AnnoTypeGroupText && type != AnnoTypePreText) ||
        length < 8)
        return 1;
    group = record[6];
    language = record[7];
    text = BytesText(record.subspan(8, length - 8u));
    return 0;
}

// ---- SymbolAnno ----

int SymbolAnno::Write(std::span<std::uint8_t> buffer) {
    if (symbols == 0)
        return 1;
    std::uint8_t payload[3];
    std::size_t used = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        payload[i] = static_cast<std::uint8_t>(symbols >> (8 * i));
        if (payload[i] != 0)
            used = i + 1;
    }
    return WriteRecord(buffer, std::span<const std::uint8_t>(payload, used));
}

int SymbolAnno::Read(std::span<const std::uint8_t> record) {
    if (!ReadHead(record) || type != AnnoTypeSymbols || length > 9)
        return 1;
    symbols = 0;
    const std::span<const std::uint8_t> payload = Payload(record);
    for (std::size_t i = 0; i < payload.size(); ++i)
        symbols |= std::int32_t(payload[i]) << (8 * i);
    return 0;
}

// ---- PayloadTextAnno ----

int PayloadTextAnno::Write(std::span<std::uint8_t> buffer) {
    if (!text)
        return 1;
    return WriteRecord(buffer, TextBytes(*text, limit));
}

int PayloadTextAnno::Read(std::span<const std::uint8_t> record) {
    const std::uint16_t expected = type;
    if (!ReadHead(record) || type != expected)
        return 1;
    text = BytesText(Payload(record));
    return 0;
}

// ---- DiagramAnno ----

int DiagramAnno::Write(std::span<std::uint8_t> buffer) {
    return WriteRecord(buffer, {});
}

int DiagramAnno::Read(std::span<const std::uint8_t> record) {
    if (!ReadHead(record) || type != AnnoTypeDiagram || length != kAnnoHeadSize)
        return 1;
    return 0;
}

// ---- ValueAnno ----

// Payload: the value, 32-bit big-endian.
int ValueAnno::Write(std::span<std::uint8_t> buffer) {
    if (value == 0 && !writeZero)
        return 1;
    std::uint8_t payload[4];
    byteorder::PutBE32(payload, static_cast<std::uint32_t>(value));
    return WriteRecord(buffer, payload);
}

int ValueAnno::Read(std::span<const std::uint8_t> record) {
    const std::uint16_t expected = type;
    if (!ReadHead(record) || type != expected || length < 10)
        return 1;
    value = static_cast<std::int32_t>(byteorder::GetBE32(record.data() + 6));
    return 0;
}

// ---- ByteValueAnno ----

int ByteValueAnno::Write(std::span<std::uint8_t> buffer) {
    const std::uint8_t payload[1] = {value};
    return WriteRecord(buffer, payload);
}

int ByteValueAnno::Read(std::span<const std::uint8_t> record) {
    const std::uint16_t expected = type;
    if (!ReadHead(record) || type != expected || length != 7)
        return 1;
    value = record[6];
    return 0;
}

// ---- ObjectAnno ----

int ObjectAnno::Write(std::span<std::uint8_t> buffer) {
    if (!present)
        return 1;
    return WriteRecord(buffer, payload);
}

int ObjectAnno::Read(std::span<const std::uint8_t> record) {
    const std::uint16_t expected = type;
    if (!ReadHead(record) || type != expected)
        return 1;
    const std::span<const std::uint8_t> bytes = Payload(record);
    payload.assign(bytes.begin(), bytes.end());
    present = true;
    return 0;
}

int GameAnno::Write(std::span<std::uint8_t> buffer) {
    if (payload.empty())
        return 1;
    return ObjectAnno::Write(buffer);
}

// ---- TControlAnno ----

// Payload: three periods of 11 bytes each (time 32-bit, increment 32-bit, moves 16-bit, type
// byte, big-endian), then, when either percentage is not 0, white's and black's percentage
// (16-bit each): 39 or 43 bytes in all. A record too short for the three periods is refused.
int TControlAnno::Write(std::span<std::uint8_t> buffer) {
    if (periods.size() != kPeriodBytes)
        return 1;
    std::vector<std::uint8_t> payload(periods);
    if (whitePercent != 0 || blackPercent != 0) {
        payload.resize(kPeriodBytes + 4);
        byteorder::PutBE16(payload.data() + kPeriodBytes, whitePercent);
        byteorder::PutBE16(payload.data() + kPeriodBytes + 2, blackPercent);
    }
    return WriteRecord(buffer, payload);
}

int TControlAnno::Read(std::span<const std::uint8_t> record) {
    if (!ReadHead(record) || type != AnnoTypeTimeControl || length < kAnnoHeadSize + kPeriodBytes)
        return 1;
    periods.assign(record.begin() + kAnnoHeadSize, record.begin() + kAnnoHeadSize + kPeriodBytes);
    whitePercent = 0;
    blackPercent = 0;
    if (length >= kAnnoHeadSize + kPeriodBytes + 4) {
        whitePercent = byteorder::GetBE16(record.data() + kAnnoHeadSize + kPeriodBytes);
        blackPercent = byteorder::GetBE16(record.data() + kAnnoHeadSize + kPeriodBytes + 2);
    }
    return 0;
}

// ---- GenericAnno ----

// Writes the stored record whole, with the move index of this writing; its head's length is
// the record's own, so the records behind it stay where their heads say.
int GenericAnno::Write(std::span<std::uint8_t> buffer) {
    if (!record || record->Len() < kAnnoHeadSize || record->Len() >= kAnnoEndMark ||
        record->Len() > buffer.size())
        return 1;
    const std::span<const std::uint8_t> bytes = TextBytes(*record, record->Len());
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    type = bytes[3];
    length = static_cast<std::uint16_t>(bytes.size());
    WriteHead(buffer);
    return 0;
}

int GenericAnno::Read(std::span<const std::uint8_t> record) {
    if (!ReadHead(record))
        return 1;
    this->record = BytesText(record.first(length));
    return 0;
}

// ---- factory ----

std::unique_ptr<AnnoRec> MakeAnnoRec(std::uint16_t type) {
    switch (type & 0x7F) {
    case AnnoTypeText:
        return std::make_unique<TextAnno>(AnnoTypeText);
    case AnnoTypeGroupText:
        return std::make_unique<TextAnno>(AnnoTypeGroupText);
    case AnnoTypeSymbols:
        return std::make_unique<SymbolAnno>();
    case AnnoTypeSquares:
        return std::make_unique<SquareListAnno>();
    case AnnoTypeArrows:
        return std::make_unique<ArrowListAnno>();
    case AnnoTypeDiagram:
        return std::make_unique<DiagramAnno>();
    case AnnoTypeTime:
        return std::make_unique<TimeAnno>();
    case AnnoTypeDate:
        return std::make_unique<DateAnno>();
    case AnnoTypeTraining:
        return std::make_unique<TrainingAnno>();
    case AnnoTypeAudio:
        return std::make_unique<AudioAnno>();
    case AnnoTypePicture:
        return std::make_unique<PictAnno>();
    case AnnoTypeVideo:
        return std::make_unique<VideoAnno>();
    case AnnoTypeGame:
        return std::make_unique<GameAnno>();
    case AnnoTypePawnStructure:
        return std::make_unique<PawnStructAnno>();
    case AnnoTypePiecePath:
        return std::make_unique<PiecePathAnno>();
    case AnnoTypeMiddlegameClass:
        return std::make_unique<MClassAnno>();
    case AnnoTypeEndgameClass:
        return std::make_unique<EClassAnno>();
    case AnnoTypeCriticalPosition:
        return std::make_unique<CriticalPosAnno>();
    case AnnoTypeEngineEval:
        return std::make_unique<QuarnEvalAnno>();
    case AnnoTypeMedals:
        return std::make_unique<MedalAnno>();
    case AnnoTypeColor:
        return std::make_unique<ColorAnno>();
    case AnnoTypeTimeControl:
        return std::make_unique<TControlAnno>();
    case AnnoTypeSync:
        return std::make_unique<SyncAnno>();
    default:
        return std::make_unique<GenericAnno>();
    }
}
