#pragma once
// EvalValue: a game result or the annotation symbols of a move in four bytes, with the texts,
// palettes and packed codes the stored forms use; RoundNumber: a game's round and sub-round.
#include <cstdint>

#include "framework/base/sstring.h"

class DataBuffer;

class EvalValue {
public:
    // The number of symbol codes (0 to 164).
    static constexpr int kCodeCount = 165;

    // Byte 0 (result code or move symbol), byte 1 (evaluation symbol), byte 2 (result flags
    // or prefix symbol); byte 3 is 0. A value without result is (3, 0, 0).
    explicit EvalValue(std::uint8_t b0 = 3, std::uint8_t b1 = 0, std::uint8_t b2 = 0)
        : bytes{b0, b1, b2, 0} {}

    // Writes bytes 0, 1 and 2 as single bytes.
    void Write(DataBuffer& buffer) const;
    // Reads bytes 0, 1 and 2 (0 past the end); always true.
    bool Read(DataBuffer& buffer);
    // The 6-bit packed result code (result plus evaluation-palette index).
    std::uint16_t GetPackedCode() const;
    void SetPackedCode(int code);

    // Store a code in byte 0, 1 or 2; a code of 165 or more (or negative) stores 0.
    void SetSymbol(int code);
    void SetEvaluation(int code);
    void SetSecondSymbol(int code);
    SString GetMoveSymbolText() const;
    SString GetEvaluationText() const;
    SString GetSecondSymbolText() const;
    // Prefix, evaluation and move-symbol texts joined.
    SString GetText() const;
    // The value of one symbol text (all zero when it matches no code).
    static EvalValue Parse(const SString& text);
    // Swaps White and Black in byte 1; answers the new byte 1.
    int MirrorEvaluation();

    bool HasMovePaletteSymbol() const;
    int GetMovePaletteIndex() const;
    void SetFromMovePaletteIndex(int index);
    bool HasEvaluationPaletteSymbol() const;
    int GetEvaluationPaletteIndex() const;
    void SetFromEvaluationPaletteIndex(int index);
    bool HasPrefixPaletteSymbol() const;
    int GetPrefixPaletteIndex() const;
    void SetFromPrefixPaletteIndex(int index);

    // The result as lists and exports show it; empty for byte 0 above 3.
    SString GetResultText() const;
    // The result as one short symbol.
    SString GetSymbolText() const;

    std::uint8_t operator[](int i) const { return bytes[i]; }
    bool operator==(const EvalValue& other) const = default;

private:
    std::uint8_t bytes[4];
};

// The text of one symbol code, 0 to 164.
SString GetAnnotationSymbolText(int code);
// The draw text: one-half, hyphen, one-half; "1/2" under code pages without that sign.
SString GetDrawText();
// The same result seen from the other side (0 <-> 2, 256 <-> 257, 258 <-> 259; 1 stays; else 3).
int MirrorResultCode(int code);

// A game's round and sub-round.
struct RoundNumber {
    std::uint8_t round = 0;
    std::uint8_t subRound = 0;

    // "" for round 0, else "5" or "5.2".
    SString GetText() const;
};
