#pragma once
// Engine evaluations attached to moves: the value record, its single 16-bit score form, its
// packed 32-bit form, its texts and symbols.
#include "framework/base/sstring.h"

#include <cstdint>

struct AnnoEntry;

// An evaluation: kind -1 none; otherwise bits 0-2 give 0 value in hundredths of a pawn, 1 mate
// in n, 2 a forced result of the second kind in n, 3 a book mark (bit 2 set: no value).
struct EvalScore {
    // The score form of "no value".
    static constexpr std::int32_t kNoValue = 0x7FFF;

    std::int32_t kind = -1; // kind flags, -1 none
    std::int16_t value = 0; // the value, or n for kinds 1 and 2, for the side the record speaks for
    std::int16_t depth = 0; // search depth

    // Fills the record from the packed form (value bits 0-15, depth 16-23, kind 24-31, 0xFF = -1).
    void FromPacked(std::uint32_t packed);
    // The packed form.
    std::uint32_t ToPacked() const;
    // Fills the record from an engine-evaluation annotation entry (type 33) whose stored
    // evaluation has at least 6 bytes; otherwise the record stays unchanged.
    void FromEngineEntry(const AnnoEntry& entry);
    // Fills the record from a single 16-bit score.
    void FromScore(std::int32_t score);
    // The single 16-bit score; kNoValue for kinds with bit 2 set (and for -1).
    std::int32_t ToScore() const;
    // ToScore, negated for black's view.
    std::int32_t ToScoreForSide(bool blackView) const;
    // With the flag and a kind other than -1, negates the value.
    void Negate(bool flag);
    // "#3", "-#3", "B", "1.25", "-0.05" or the plain number of the second kind.
    SString ToText() const;
    // The evaluation symbol ("+-", "-+", "=", 0xB1, 0xB2, 0xB3, 0xB5, "#", "B" or empty).
    SString ToSymbol() const;
    // Assessment class 0..8 of the value (0 for kinds 1 and 2).
    int ToAssessment() const;
    // The PGN position code of the value (0 for kinds 1 and 2).
    int ToNag() const;
    // 2 won, 0 lost, 1 drawn or unknown.
    int Outcome() const;
    // True when the scores differ by more than the threshold and by more than 0.4 × this score.
    bool DiffersFrom(const EvalScore& other, std::int32_t threshold) const;
    // The 6-byte stored form inside an annotation entry: value, kind (low 16 bits) and depth,
    // each 16-bit little-endian.
    SString ToRawText() const;
    // Decodes the 6-byte stored form; a shorter text gives the empty evaluation.
    static EvalScore FromRawText(const SString& text);
};
