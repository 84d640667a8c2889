#pragma once
// The record of the older single-file game format in hand: the 14-byte record head with its
// fields as stored, the texts, and the byte scrambler that hides head, texts and move data.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Record layout at the record's offset in the game file:
//   head      14 bytes, scrambled (below)
//   names     namesLength & 0x3F bytes: "White-Black"     } scrambled together
//   event     eventLength & 0x3F bytes: "Event ;Source [Annotator]" }
//   moves     movesLength - 1 bytes, scrambled from the second byte on
//   comments  commentsLength bytes, plain
//   position  33 bytes, only with the set-up flag (bit 0 of flagsByte)
//
// Head (after unscrambling):
//   0     yearCode        0-126: 1900 + v; 128-255: 1644 + v; 127: no year
//   1     resultCode      bits 0-1 result; with result 3 bits 2-5 index of the line evaluation
//   2-3   movesLength     big-endian, length of the move data + 1 (at most 65528)
//   4     namesLength     bits 0-5 length of the names text; bits 6-7 ECO bits 12-13
//   5     eventLength     bits 0-5 length of the event text; bits 6-7 ECO bits 14-15
//   6-7   commentsLength  big-endian, length of the comment data (at most 65528)
//   8     whiteEloCode    rating 1600 + 5 v, 0 none
//   9     blackEloCode    the same for black
//   10    flagsByte       bit 0 set-up; bit 6 marked; bit 7 deleted; without set-up bits 1-5
//                         ECO bits 7-11, with set-up bit 1 black to move, bits 2-5 castling
//   11    extraByte       bit 6 newer character form; without set-up bits 0-5 ECO bits 0-5
//                         and bit 7 ECO bit 6, with set-up bits 0-3 en-passant file; stored
//                         further XOR-ed with a value of the two text lengths
//   12    moveCount       moves of the game (at most 2 × movesLength)
//   13    checkByte       computed by the writer from other head bytes; never tested
struct RzfRecordHead {
    static constexpr int kSize = 14;
    // Largest movesLength and commentsLength.
    static constexpr int kMaxDataLength = 65528;
    // Longest names and event text.
    static constexpr int kMaxTextLength = 63;

    // flagsByte bits.
    static constexpr std::uint8_t kSetupFlag = 0x01;
    static constexpr std::uint8_t kBlackToMoveFlag = 0x02;
    static constexpr std::uint8_t kMarkedFlag = 0x40;
    static constexpr std::uint8_t kDeletedFlag = 0x80;
    // extraByte bit of the newer character form.
    static constexpr std::uint8_t kNewerFormFlag = 0x40;
    // The year code of a record without year.
    static constexpr std::uint8_t kNoYear = 127;

    std::uint8_t yearCode = kNoYear;
    std::uint8_t resultCode = 3;
    std::uint16_t movesLength = 1;
    std::uint8_t namesLength = 0;
    std::uint8_t eventLength = 0;
    std::uint16_t commentsLength = 0;
    std::uint8_t whiteEloCode = 0;
    std::uint8_t blackEloCode = 0;
    std::uint8_t flagsByte = 0;
    std::uint8_t extraByte = 0;
    std::uint8_t moveCount = 0;
    std::uint8_t checkByte = 0;

    // The head as stored: fields in order, byte 11 XOR-ed with the value of the text lengths,
    // checkByte computed, then scrambled.
    std::array<std::uint8_t, kSize> Encode() const;
    // Unscrambles and takes the stored bytes apart; false when the head breaks a limit (a data
    // length above 65528, evaluation bits on a decided result, more moves than twice the move
    // data length, or a move data length of 0).
    bool Decode(std::span<const std::uint8_t, kSize> stored);
    // The check value the writer stores in byte 13.
    std::uint8_t ComputeCheckByte() const;

    // Length of the names text (bits 0-5 of namesLength).
    int NamesTextLength() const { return namesLength & 0x3F; }
    // Length of the event text (bits 0-5 of eventLength).
    int EventTextLength() const { return eventLength & 0x3F; }
    bool HasSetup() const { return (flagsByte & kSetupFlag) != 0; }

    // The year, or 0 without one.
    int GetYear() const;
    // Stores years 1782 to 2026; any other as no year.
    void SetYear(int year);
    // The rating of an Elo code, 0 for none.
    static int EloOfCode(std::uint8_t code);
    // The code of a rating: (rating - 1600) / 5 for 1605 to 2875, else 0.
    static std::uint8_t CodeOfElo(int rating);
    // The ECO word spread over bytes 4, 5, 10 and 11 (0 with a set-up position).
    std::uint16_t GetEcoWord() const;
    // Spreads the ECO word over those bytes (a record with set-up keeps them for the position).
    void SetEcoWord(std::uint16_t word);
    // Result (bits 0-1) and line evaluation symbol code of resultCode.
    int GetResult() const { return resultCode & 3; }
    int GetLineEvaluation() const;
    // Stores result and line evaluation (a code not in the table stores index 0; decided
    // games store no evaluation).
    void SetResult(int result, int lineEvaluation);
};

// The XOR stream of the format: walking from the last byte towards the first, each byte is
// XOR-ed with the next value of a multiplicative byte sequence. Applying it twice restores the
// bytes.
void ScrambleRzfHead(std::span<std::uint8_t> bytes);
// The texts' sequence starts from a value of their total length.
void ScrambleRzfTexts(std::span<std::uint8_t> bytes);
// The move data's sequence: the first byte is left as it is; data shorter than 2 bytes is not
// scrambled.
void ScrambleRzfMoves(std::span<std::uint8_t> bytes);

// The line-evaluation table of the format: the symbol code of index 0-15.
int RzfLineEvaluationOfIndex(int index);
// The index of a symbol code in that table; 0 when it is not in it.
int RzfIndexOfLineEvaluation(int code);

// The record in hand: the head, its texts in the program's character form, and the set-up
// position bytes.
struct RzfRecord {
    // Bytes of the set-up position behind the comment data.
    static constexpr int kSetupSize = 33;

    RzfRecordHead head;
    std::string white;     // white player ("Last,First")
    std::string black;     // black player
    std::string event;     // "Tournament (round) ;Source", the annotator taken off
    std::string annotator; // the bracketed annotator at the end of the event text
    std::array<std::uint8_t, kSetupSize> setup{};

    // The names text as stored: white, "-", black ("-" only when both are there); a "-" inside
    // a name becomes "_" unless a "0" stands right before or after it.
    std::string NamesText() const;
    // The event text as stored: the event, then " [annotator]" when it fits within 63.
    std::string EventText() const;
    // Splits the stored texts (already in the program's character form).
    void SplitTexts(const std::string& names, const std::string& eventText);
};
