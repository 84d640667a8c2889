#pragma once
// The fixed 46-byte record that every item of a native database owns in the header file, in
// its three kinds (file header, game, text), decoded into a plain value.
#include "app/core/data/byteorder.h"

#include <cstdint>
#include <span>

// Size of a header record as this program writes it.
inline constexpr std::size_t kHeaderRecordSize = 46;
// Bytes that the record conversions clear in a destination buffer when it has room.
inline constexpr std::size_t kHeaderRecordBuffer = 128;
// ECO words from this one on hold no ECO code.
inline constexpr std::uint16_t kFirstNonEcoWord = 64128;

// The key by which a database sorts its items.
struct HeaderSortKey {
    std::uint8_t isNotGame = 1;
    std::int32_t tournament = 0;
    std::uint8_t round = 0;
    std::uint8_t subRound = 255;
    std::int32_t date = 0;
    std::int32_t whitePlayer = -1;
    std::int32_t blackPlayer = -1;
    std::uint16_t eco = 0xFFFF;
};

// A stored game record (kind 1) read where it lies, field by field, without decoding the whole
// record: what a search tests on every record. bytes must hold kHeaderRecordSize bytes.
class StoredGameRecord {
public:
    explicit StoredGameRecord(const std::uint8_t* bytes) : b(bytes) {}

    // The record kind (bits 0-3 of the kind byte); the other getters assume kind 1.
    int Kind() const { return b[0] & 0x0F; }
    std::int32_t WhitePlayer() const { return Field(9, 3); }
    std::int32_t BlackPlayer() const { return Field(12, 3); }
    std::int32_t Tournament() const { return Field(15, 3); }
    std::int32_t Annotator() const { return Field(18, 3); }
    std::int32_t Source() const { return Field(21, 3); }
    std::int32_t Date() const { return Field(24, 3); }
    std::uint8_t ResultByte() const { return b[27]; }
    std::uint16_t WhiteElo() const { return static_cast<std::uint16_t>(Field(31, 2)); }
    std::uint16_t BlackElo() const { return static_cast<std::uint16_t>(Field(33, 2)); }
    std::uint16_t EcoWord() const { return static_cast<std::uint16_t>(Field(35, 2)); }
    std::uint8_t MoveCount() const { return b[45]; }

private:
    std::int32_t Field(int offset, int length) const {
        return static_cast<std::int32_t>(byteorder::GetBE(b + offset, length));
    }

    const std::uint8_t* b;
};

// The decoded header record: the kind word (kind in bits 0-3, flag bits above; 5 = no record)
// and the fields of its kind. Fields that two kinds share (tournament, annotator, source,
// round, content flags) are held once.
struct HeaderRecord {
    // Record kinds.
    enum Kind : std::uint16_t { KindFileHeader = 0, KindGame = 1, KindText = 3, KindNone = 5 };

    std::uint16_t kindWord = KindNone;

    // File header record (kind 0).
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::uint16_t formatWord = 0;
    std::int32_t recordCount24 = 0;
    std::uint16_t fileReserved = 0;
    std::uint32_t audioCounter = 0;
    std::uint32_t pictureCounter = 0;
    std::uint32_t videoCounter = 0;
    std::int32_t fileReserved3[4] = {0, 0, 0, 0};
    std::int64_t recordCount64 = 0;

    // Game record (kind 1); tournament, annotator, source, round and contentFlags also text.
    std::int32_t gamePosition = 0;
    std::int32_t annotationPosition = 0;
    std::int32_t whitePlayer = 0;
    std::int32_t blackPlayer = 0;
    std::int32_t tournament = 0;
    std::int32_t annotator = 0;
    std::int32_t source = 0;
    std::int32_t date = 0;
    std::uint8_t resultByte = 0;
    std::uint8_t lineEvaluation = 0;
    std::uint8_t round = 0;
    std::uint8_t subRound = 0;
    std::uint16_t whiteElo = 0;
    std::uint16_t blackElo = 0;
    std::uint16_t eco = 0;
    std::uint16_t medals = 0;
    std::uint32_t contentFlags = 0;
    std::uint16_t annotationKinds = 0;
    std::uint16_t moveCount = 0;

    // Text record (kind 3).
    std::int32_t textPosition = 0;
    std::uint16_t textAux = 0;
    std::uint16_t textWord = 0;
    std::uint8_t textReserved = 0;
    std::int32_t textReserved3[2] = {0, 0};

    // The record kind (bits 0-3 of the kind word).
    int Kind() const { return kindWord & 0x0F; }

    // Decodes a stored record: 0 done, 1 refused (a kind other than 0, 1, 3, or fewer than 46
    // bytes given).
    int FromRecord(std::span<const std::uint8_t> bytes);
    // Encodes the record (clearing up to 128 bytes first): 0 done, 1 refused (kind not 0, 1 or
    // 3, or fewer than 46 bytes of room).
    int ToRecord(std::span<std::uint8_t> bytes) const;

    // Kind 5, every field 0.
    void Clear();
    // An empty game record (kind 1, every field 0).
    void InitGame();
    // An empty text record (kind 3, every field 0).
    void InitText();
    // A new file header record: length 44, record length 46, format 256, counts 0.
    void InitFileHeader();

    // 2 when the header length is 44, else 1.
    int FormatVersion() const;
    // The record count of a file header (items + 1).
    std::uint32_t GetRecordCount() const;
    // Stores the record count of a file header.
    void SetRecordCount(std::uint32_t n);

    // The game's or text's data position; 0 for other kinds.
    std::int32_t GetPosition() const;
    // Sets the game's or text's data position.
    void SetPosition(std::int32_t value);
    // The game's annotation position; 0 for other kinds.
    std::int32_t GetAnnotationPosition() const;
    // Sets the game's annotation position.
    void SetAnnotationPosition(std::int32_t value);
    // White player index of a game; 0 otherwise.
    std::int32_t GetWhitePlayerIndex() const;
    // Black player index of a game; 0 otherwise.
    std::int32_t GetBlackPlayerIndex() const;
    // Tournament index of a game or text; 0 otherwise.
    std::int32_t GetTournamentIndex() const;
    // Annotator index of a game or text; 0 otherwise.
    std::int32_t GetAnnotatorIndex() const;
    // Source index of a game or text; 0 otherwise.
    std::int32_t GetSourceIndex() const;
    // Content flags of a game or text; 0 otherwise.
    std::uint32_t GetContentFlags() const;
    // Clears the data positions (and a text's word beside its position).
    void ClearPositions();
    // The sort key of the item.
    void GetSortKey(HeaderSortKey& key) const;
};
