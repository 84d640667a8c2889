#pragma once
// The record classes of stored annotations: each decodes and encodes one record, a 6-byte
// big-endian head (24-bit move index, type byte, 16-bit length of the whole record) followed
// by the type's payload.
#include "app/chess/annoentry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Size of a record head.
inline constexpr std::uint16_t kAnnoHeadSize = 6;
// A record length that marks the end of a block's data-buffer form; no record is this long.
inline constexpr std::size_t kAnnoEndMark = 0xFFFF;
// Most text bytes a text or list record stores, keeping every record length below the 65535
// that marks the end of a block's data-buffer form.
inline constexpr std::uint32_t kAnnoMaxTextBytes = 65520;
// Most payload bytes of audio, picture, video and evaluation records.
inline constexpr std::uint32_t kAnnoMaxShortPayload = 254;

// Base of the record classes: the head's fields and the two codec operations.
class AnnoRec {
public:
    // A record of the type with the other head fields 0.
    explicit AnnoRec(std::uint16_t recordType) : type(recordType) {}
    virtual ~AnnoRec() = default;
    // Encodes the record into the buffer; 0 done, 1 nothing written (condition not met, no
    // room, or a record that would reach kAnnoEndMark bytes). Sets length.
    virtual int Write(std::span<std::uint8_t> buffer);
    // Decodes one record (the bytes of exactly one record, at least its length); 0 or 1.
    virtual int Read(std::span<const std::uint8_t> record);
    // Writes the 6-byte head from the members; false when the buffer is shorter.
    bool WriteHead(std::span<std::uint8_t> buffer) const;

    std::uint32_t moveIndex = 0; // 24-bit move index
    std::uint16_t type;          // full type byte
    std::uint16_t length = 0;    // whole record length, head included

protected:
    // Decodes the head; false when shorter than 6 bytes or its length runs past the bytes.
    bool ReadHead(std::span<const std::uint8_t> record);
    // Writes head and payload; 0 done, 1 when the record does not fit.
    int WriteRecord(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> payload);
    // The payload bytes of a read record.
    std::span<const std::uint8_t> Payload(std::span<const std::uint8_t> record) const;
};

// The bare head of any record.
class NullAnno : public AnnoRec {
public:
    NullAnno() : AnnoRec(0) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
};

// The prolog of a game's block in the annotation file: a byte, a 24-bit and a 32-bit number.
class AnnoProlog : public AnnoRec {
public:
    AnnoProlog() : AnnoRec(AnnoTypeProlog) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::uint8_t byteValue = 0;
    std::uint32_t number24 = 0;
    std::uint32_t number32 = 0;
};

// Texts after (2) and before (130) the move and group texts (32): group byte, language code
// byte, then the text's bytes.
class TextAnno : public AnnoRec {
public:
    explicit TextAnno(std::uint16_t recordType = AnnoTypeText) : AnnoRec(recordType) {}
    TextAnno(std::uint16_t recordType, const SString& content)
        : AnnoRec(recordType), text(content) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::uint8_t group = 0;
    std::uint8_t language = 0;
    SString text;
};

// Symbols: the symbol bytes up to the last non-zero one (0 to 3).
class SymbolAnno : public AnnoRec {
public:
    SymbolAnno() : AnnoRec(AnnoTypeSymbols) {}
    explicit SymbolAnno(std::int32_t word) : AnnoRec(AnnoTypeSymbols), symbols(word & 0xFFFFFF) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::int32_t symbols = 0; // move symbol in byte 0, position symbol 1, prefix symbol 2
};

// A record whose payload is a text's bytes, written only when there is a text, with a limit.
class PayloadTextAnno : public AnnoRec {
public:
    PayloadTextAnno(std::uint16_t recordType, std::uint32_t maxBytes)
        : AnnoRec(recordType), limit(maxBytes) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::optional<SString> text;
    std::uint32_t limit;
};

// Coloured squares: the square list's stored text.
class SquareListAnno : public PayloadTextAnno {
public:
    SquareListAnno() : PayloadTextAnno(AnnoTypeSquares, kAnnoMaxTextBytes) {}
};
// Arrows: the arrow list's stored text.
class ArrowListAnno : public PayloadTextAnno {
public:
    ArrowListAnno() : PayloadTextAnno(AnnoTypeArrows, kAnnoMaxTextBytes - kAnnoMaxTextBytes % 3) {}
};
// Audio file reference.
class AudioAnno : public PayloadTextAnno {
public:
    AudioAnno() : PayloadTextAnno(AnnoTypeAudio, kAnnoMaxShortPayload) {}
};
// Picture file reference.
class PictAnno : public PayloadTextAnno {
public:
    PictAnno() : PayloadTextAnno(AnnoTypePicture, kAnnoMaxShortPayload) {}
};
// Video file reference.
class VideoAnno : public PayloadTextAnno {
public:
    VideoAnno() : PayloadTextAnno(AnnoTypeVideo, kAnnoMaxShortPayload) {}
};
// Piece path.
class PiecePathAnno : public PayloadTextAnno {
public:
    PiecePathAnno() : PayloadTextAnno(AnnoTypePiecePath, kAnnoMaxTextBytes) {}
};
// Engine evaluation: the 6-byte evaluation text.
class QuarnEvalAnno : public PayloadTextAnno {
public:
    QuarnEvalAnno() : PayloadTextAnno(AnnoTypeEngineEval, kAnnoMaxShortPayload) {}
};

// Diagram mark: the bare head, exactly 6 bytes.
class DiagramAnno : public AnnoRec {
public:
    DiagramAnno() : AnnoRec(AnnoTypeDiagram) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
};

// A record with a 32-bit big-endian value; some types are written only for a value not 0.
class ValueAnno : public AnnoRec {
public:
    ValueAnno(std::uint16_t recordType, bool zeroWritten)
        : AnnoRec(recordType), writeZero(zeroWritten) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::int32_t value = 0;
    bool writeZero;
};

// Time (a packed time), always written.
class TimeAnno : public ValueAnno {
public:
    TimeAnno() : ValueAnno(AnnoTypeTime, true) {}
};
// Date, written when not 0.
class DateAnno : public ValueAnno {
public:
    DateAnno() : ValueAnno(AnnoTypeDate, false) {}
};
// Middlegame class, always written.
class MClassAnno : public ValueAnno {
public:
    MClassAnno() : ValueAnno(AnnoTypeMiddlegameClass, true) {}
};
// Endgame class, always written.
class EClassAnno : public ValueAnno {
public:
    EClassAnno() : ValueAnno(AnnoTypeEndgameClass, true) {}
};
// Medal bits, written when not 0.
class MedalAnno : public ValueAnno {
public:
    MedalAnno() : ValueAnno(AnnoTypeMedals, false) {}
};
// Colour, written when not 0.
class ColorAnno : public ValueAnno {
public:
    ColorAnno() : ValueAnno(AnnoTypeColor, false) {}
};
// Synchronisation point, always written.
class SyncAnno : public ValueAnno {
public:
    SyncAnno() : ValueAnno(AnnoTypeSync, true) {}
};

// A record with one byte value, exactly 7 bytes.
class ByteValueAnno : public AnnoRec {
public:
    explicit ByteValueAnno(std::uint16_t recordType) : AnnoRec(recordType) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::uint8_t value = 0;
};
// Pawn structure.
class PawnStructAnno : public ByteValueAnno {
public:
    PawnStructAnno() : ByteValueAnno(AnnoTypePawnStructure) {}
};
// Critical position.
class CriticalPosAnno : public ByteValueAnno {
public:
    CriticalPosAnno() : ByteValueAnno(AnnoTypeCriticalPosition) {}
};

// A record whose payload is an annotation object's stored form.
class ObjectAnno : public AnnoRec {
public:
    explicit ObjectAnno(std::uint16_t recordType) : AnnoRec(recordType) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::vector<std::uint8_t> payload;
    bool present = false;
};
// Training question: 16-bit little-endian item count, then the items' own forms.
class TrainingAnno : public ObjectAnno {
public:
    TrainingAnno() : ObjectAnno(AnnoTypeTraining) {}
};
// Embedded game: the embedded game's stored form; not written when that form is empty.
class GameAnno : public ObjectAnno {
public:
    GameAnno() : ObjectAnno(AnnoTypeGame) {}
    int Write(std::span<std::uint8_t> buffer) override;
};

// Time control: three 11-byte periods, then white's and black's percentage (16-bit each)
// when either is not 0.
class TControlAnno : public AnnoRec {
public:
    // Bytes of the three stored periods.
    static constexpr std::size_t kPeriodBytes = 33;
    TControlAnno() : AnnoRec(AnnoTypeTimeControl) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::vector<std::uint8_t> periods; // the 33 period bytes; empty when there is no table
    std::uint16_t whitePercent = 0;
    std::uint16_t blackPercent = 0;
};

// Any type without a class of its own: the whole stored record as a text.
class GenericAnno : public AnnoRec {
public:
    GenericAnno() : AnnoRec(AnnoTypeGeneric) {}
    int Write(std::span<std::uint8_t> buffer) override;
    int Read(std::span<const std::uint8_t> record) override;
    std::optional<SString> record;
};

// The record class that reads and writes entries of a type (bit 7 masked off); GenericAnno
// for types without one (the prolog, type 1, is read by the annotation file itself).
std::unique_ptr<AnnoRec> MakeAnnoRec(std::uint16_t type);
