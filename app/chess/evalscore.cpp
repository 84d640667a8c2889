/*
 * Converts one engine evaluation between its record, a signed score, a packed word, a 6-byte text
 * and display symbols. The low three bits of kind decide how value is read, so the scoring and
 * display code branches on them first. ToScore puts mates, second-kind results and plain values on
 * one scale, on which Outcome and DiffersFrom compare.
 */
#include "app/chess/evalscore.h"

#include "app/chess/annoentry.h"
#include "app/core/data/byteorder.h"

#include <cstdlib>

namespace {

// The kind without its upper flag bits.
int BaseKind(std::int32_t kind) {
    // Kind -1 gives 7, which matches no special case, so an empty record with value 0 shows as
    // "0.00" and "=".
    return kind & 7;
}

} // namespace

void EvalScore::FromPacked(std::uint32_t packed) {
    value = static_cast<std::int16_t>(packed & 0xFFFF);
    depth = static_cast<std::int16_t>((packed >> 16) & 0xFF);
    const std::uint32_t k = packed >> 24;
    // 0xFF must become -1 again, because the tests for an empty record compare with -1. For
    // example 0x0014FFE7 gives kind 0, depth 20, value -25.
    kind = k == 0xFF ? -1 : static_cast<std::int32_t>(k);
}

std::uint32_t EvalScore::ToPacked() const {
    // The masks and the 16-bit cast keep a negative field out of its neighbours: -25 goes in as
    // 0xFFE7. Just the low 8 bits of depth survive.
    return (std::uint32_t(kind & 0xFF) << 24) | (std::uint32_t(depth & 0xFF) << 16) |
           std::uint16_t(value);
}

void EvalScore::FromEngineEntry(const AnnoEntry& entry) {
    // FromRawText would answer an empty record for so short a text, and assigning that would wipe
    // the present values.
    if (!entry.text || entry.text->Len() <= 5)
        return;
    *this = FromRawText(*entry.text);
}

void EvalScore::FromScore(std::int32_t s) {
    // Mates are stored as a distance from 30000, second-kind results as one from 28000, with the
    // sign naming the side: 29997 gives value 3, -29997 gives -3. Depth is left alone.
    if (s >= 28000) {
        kind = 1;
        value = static_cast<std::int16_t>(30000 - s);
    } else if (s >= 26000) {
        kind = 2;
        value = static_cast<std::int16_t>(28000 - s);
    } else if (s >= -25999) {
        kind = 0;
        value = static_cast<std::int16_t>(s);
    } else if (s < -27999) {
        kind = 1;
        value = static_cast<std::int16_t>(-s - 30000);
    } else {
        kind = 2;
        value = static_cast<std::int16_t>(-s - 28000);
    }
}

std::int32_t EvalScore::ToScore() const {
    // Kind -1 has bit 2 set as well, so the empty record leaves here.
    if (kind & 4)
        return kNoValue;
    switch (BaseKind(kind)) {
    case 1:
        // Value 0 falls on the negative side and gives -30000.
        return value <= 0 ? -value - 30000 : 30000 - value;
    case 2:
        return value <= 0 ? -value - 28000 : 28000 - value;
    default:
        return value;
    }
}

std::int32_t EvalScore::ToScoreForSide(bool blackView) const {
    const std::int32_t score = ToScore();
    return blackView ? -score : score;
}

void EvalScore::Negate(bool flag) {
    if (flag && kind != -1)
        value = static_cast<std::int16_t>(-value);
}

SString EvalScore::ToText() const {
    const int k = BaseKind(kind);
    SString text;
    if (k == 1) {
        if (value < 0)
            text += '-';
        text += '#';
        text += SString(std::abs(static_cast<int>(value)));
        return text;
    }
    if (k == 2)
        return SString(static_cast<int>(value));
    if (k == 3)
        return SString("B");
    const int v = value;
    // The sign is written apart because -5 / 100 is 0 and would lose it; -5 has to give "-0.05".
    if (v < 0)
        text += '-';
    SString number;
    number.Format("%d.%02d", std::abs(v) / 100, std::abs(v) % 100);
    return text + number;
}

SString EvalScore::ToSymbol() const {
    const int k = BaseKind(kind);
    if (k == 1)
        return SString(value > 0 ? "+-" : (value < 0 ? "-+" : "#"));
    if (k == 2)
        return SString();
    if (k == 3)
        return SString("B");
    // The tests descend, so each needs one bound: 71 to 140 ends at the second, 26 to 70 at the
    // third. ToAssessment and ToNag use the same limits.
    if (value > 140)
        return SString("+-");
    if (value > 70)
        return SString('\xB1');
    if (value > 25)
        return SString('\xB2');
    if (value >= -25)
        return SString("=");
    if (value >= -70)
        return SString('\xB3');
    if (value >= -140)
        return SString('\xB5');
    return SString("-+");
}

int EvalScore::ToAssessment() const {
    const int k = BaseKind(kind);
    if (k == 1 || k == 2)
        return 0;
    if (value > 140)
        return 1;
    if (value > 70)
        return 2;
    if (value > 25)
        return 3;
    if (value < -140)
        return 8;
    if (value < -70)
        return 7;
    if (value < -25)
        return 6;
    return 4;
}

// White's codes 18, 16 and 14 each have Black's counterpart one higher, the pairs that
// EvalValue::MirrorEvaluation swaps.
int EvalScore::ToNag() const {
    const int k = BaseKind(kind);
    if (k == 1 || k == 2)
        return 0;
    if (value > 140)
        return 18;
    if (value > 70)
        return 16;
    if (value > 25)
        return 14;
    if (value < -140)
        return 19;
    if (value < -70)
        return 17;
    if (value < -25)
        return 15;
    return 11;
}

int EvalScore::Outcome() const {
    // Without this test the empty record's score of 32767 would count as won.
    if (kind == -1)
        return 1;
    const std::int32_t score = ToScore();
    return score > 80 ? 2 : (score < -80 ? 0 : 1);
}

bool EvalScore::DiffersFrom(const EvalScore& other, std::int32_t threshold) const {
    if (kind == -1 || other.kind == -1)
        return false;
    const std::int32_t d = std::abs(ToScore() - other.ToScore());
    // The second condition asks more of large scores: with threshold 30, 100 against 150 differs
    // (50 > 40), 500 against 550 does not (50 < 200). It uses this record's score, so swapping the
    // two records can change the answer.
    return d > threshold && 0.4 * std::abs(ToScore()) < d;
}

// Stored form, 6 bytes little-endian: 0-1 value, 2-3 kind (low 16 bits), 4-5 depth; read as a
// 32-bit word the first four bytes carry the value in the low and the kind in the high half.
SString EvalScore::ToRawText() const {
    std::uint8_t bytes[6];
    byteorder::PutLE16(bytes, static_cast<std::uint16_t>(value));
    byteorder::PutLE16(bytes + 2, static_cast<std::uint16_t>(kind & 0xFFFF));
    byteorder::PutLE16(bytes + 4, static_cast<std::uint16_t>(depth));
    return SString(reinterpret_cast<const char*>(bytes), 0, 6, true);
}

EvalScore EvalScore::FromRawText(const SString& text) {
    EvalScore score;
    if (text.Len() < 6)
        return score;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.GetStr());
    const std::uint32_t word = byteorder::GetLE32(bytes);
    score.value = static_cast<std::int16_t>(word & 0xFFFF);
    // The signed cast turns a stored 0xFFFF back into -1; without it kind would be 65535.
    score.kind = static_cast<std::int16_t>(word >> 16);
    score.depth = static_cast<std::int16_t>(byteorder::GetLE16(bytes + 4));
    return score;
}
