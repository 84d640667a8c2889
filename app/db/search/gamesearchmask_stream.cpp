// The stream form of a game search mask, stored by classification keys (full form) and by
// search-mask links (compact form). Every multi-byte value is big-endian as RZStream writes
// it. Writers always write version 16; the reader accepts the older versions that stored
// masks carry. Layout (version 16):
//   u16 resultFlags, u16 medals
//   byte yearOn  [u16 yearMin, u16 yearMax]              present when on, or in the full form
//   byte eloOn   [u16 eloMode, u16 eloMin, u16 eloMax]   likewise
//   byte ecoOn   [u16 ecoMin, u16 ecoMax]                likewise
//   byte movesOn [u16 movesMin, u16 movesMax]            likewise; full form adds u32 0xFFFFFFFF
//   u16 playerKind (4 or 0), u16 tournamentCount (0/1), u16 annotatorCount (0/1)
//   player block; tournament and annotator patterns (compact: string, full: text64) + u16 0
//   byte positionOn, byte materialOn, byte manoeuvreOn, then the blocks of those that are on
//   byte textOnly, byte mateOn, byte stalemateOn, byte checkOn, byte annotationsOn
//   [annotation block]
//   trailer: u16 size (freeText length + 4), byte includeLines, byte invertHeader,
//            string freeText
#include "app/db/search/gamesearchmask.h"

#include "app/core/data/rzstream.h"
#include "app/db/search/maskreadstream.h"
#include "app/db/search/masktext.h"

#include <algorithm>

namespace {

// Versions that introduced parts of the layout.
constexpr std::int32_t kVersionMedals = 3;   // medals word, final-position part, negated steps
constexpr std::int32_t kVersionTextOnly = 6; // textOnly, promotion conditions of steps
constexpr std::int32_t kVersionTrailers = 16;
// Player kind of the current player block.
constexpr std::uint16_t kPlayerBlock = 4;
// The number of flag bytes and symbol bytes of the annotation block.
constexpr std::uint16_t kAnnotationFlags = 16;
constexpr std::uint16_t kSymbolBytes = 4;
// Most symbol bytes an annotation block holds; a larger count marks a damaged stream.
constexpr std::uint16_t kMaxSymbolBytes = 1000;
// Largest last move number the position block's byte holds.
constexpr int kMaxStoredLastMove = 255;
// Piece types of a position pattern that the stream holds.
constexpr int kFirstPatternType = 1;
constexpr int kLastPatternType = 7;

void WriteU16(RZStream& stream, int value) {
    stream.WriteShortBE(static_cast<std::int16_t>(value));
}

void WriteFlag(RZStream& stream, int value) {
    stream.WriteByte(value != 0 ? 1 : 0);
}

std::uint8_t ReadFlag(RZStream& stream) {
    return stream.ReadByte() != 0 ? 1 : 0;
}

std::int16_t ReadS16(RZStream& stream) {
    return stream.ReadShortBE();
}

// Skips the bytes of a trailer that the reader does not know.
void SkipRest(RZStream& stream, std::int32_t size, std::int32_t consumed) {
    if (size > consumed)
        stream.Skip(size - consumed);
}

// ---- position block ----
// u16 firstMove, u16 length, u16 (lastMove clamped to 0-255 in bits 0-7, coloursSwapped bit 8,
// filesMirrored bit 9); for piece types 1 to 7 the bitboards white look-for, black look-for, white
// or, black or, white not, black not (8 bytes each, byte k = file k); u16 2, byte sacrificeOnly,
// byte sideToMove.
constexpr PositionPattern::SetIndex kStoredSets[] = {
    PositionPattern::WhiteLookFor, PositionPattern::BlackLookFor, PositionPattern::WhiteOr,
    PositionPattern::BlackOr,      PositionPattern::WhiteNot,     PositionPattern::BlackNot};

void WriteBitboard(RZStream& stream, std::uint64_t bits) {
    std::uint8_t bytes[8];
    for (int file = 0; file < 8; ++file)
        bytes[file] = static_cast<std::uint8_t>(bits >> (8 * file));
    stream.Write(bytes, 8);
}

std::uint64_t ReadBitboard(RZStream& stream) {
    std::uint8_t bytes[8] = {};
    stream.Read(bytes, 8);
    std::uint64_t bits = 0;
    for (int file = 0; file < 8; ++file)
        bits |= std::uint64_t{bytes[file]} << (8 * file);
    return bits;
}

void WritePosition(RZStream& stream, const PositionPattern& pattern) {
    WriteU16(stream, pattern.firstMove);
    WriteU16(stream, pattern.length);
    // A later last move than the byte holds is stored as its largest value, not wrapped.
    const int lastMove = std::clamp<int>(pattern.lastMove, 0, kMaxStoredLastMove);
    WriteU16(stream,
             lastMove | (pattern.coloursSwapped ? 0x100 : 0) | (pattern.filesMirrored ? 0x200 : 0));
    for (int type = kFirstPatternType; type <= kLastPatternType; ++type) {
        for (PositionPattern::SetIndex set : kStoredSets)
            WriteBitboard(stream, pattern.groups[0][set][type]);
    }
    WriteU16(stream, 2);
    WriteFlag(stream, pattern.sacrificeOnly);
    stream.WriteByte(pattern.sideToMove);
}

void ReadPosition(RZStream& stream, std::int32_t version, PositionPattern& pattern) {
    pattern.firstMove = ReadS16(stream);
    pattern.length = ReadS16(stream);
    const std::uint16_t packed = stream.ReadUShortBE();
    pattern.lastMove = static_cast<std::int16_t>(packed & 0xFF);
    pattern.coloursSwapped = (packed & 0x100) ? 1 : 0;
    pattern.filesMirrored = (packed & 0x200) ? 1 : 0;
    for (int type = kFirstPatternType; type <= kLastPatternType; ++type) {
        for (PositionPattern::SetIndex set : kStoredSets)
            pattern.groups[0][set][type] = ReadBitboard(stream);
    }
    pattern.BuildMirrors();
    if (version < kVersionTrailers)
        return;
    const std::uint16_t size = stream.ReadUShortBE();
    if (size >= 1)
        pattern.sacrificeOnly = ReadFlag(stream);
    if (size >= 2)
        pattern.sideToMove = stream.ReadByte();
    SkipRest(stream, size, 2);
}

// ---- material block ----
// 29 u16 ranges (minPlies, then queens, knights, bishops, rooks, pawns, minors and pieces, each
// as MinA, MinB, MaxA, MaxB), three flag bytes, u16 1, byte (bit 0 sumMode).
// clang-format off
std::int16_t MaterialCriterion::*const kStoredRanges[] = {
    &MaterialCriterion::minPlies,
    &MaterialCriterion::queensMinA,  &MaterialCriterion::queensMinB,
    &MaterialCriterion::queensMaxA,  &MaterialCriterion::queensMaxB,
    &MaterialCriterion::knightsMinA, &MaterialCriterion::knightsMinB,
    &MaterialCriterion::knightsMaxA, &MaterialCriterion::knightsMaxB,
    &MaterialCriterion::bishopsMinA, &MaterialCriterion::bishopsMinB,
    &MaterialCriterion::bishopsMaxA, &MaterialCriterion::bishopsMaxB,
    &MaterialCriterion::rooksMinA,   &MaterialCriterion::rooksMinB,
    &MaterialCriterion::rooksMaxA,   &MaterialCriterion::rooksMaxB,
    &MaterialCriterion::pawnsMinA,   &MaterialCriterion::pawnsMinB,
    &MaterialCriterion::pawnsMaxA,   &MaterialCriterion::pawnsMaxB,
    &MaterialCriterion::minorsMinA,  &MaterialCriterion::minorsMinB,
    &MaterialCriterion::minorsMaxA,  &MaterialCriterion::minorsMaxB,
    &MaterialCriterion::piecesMinA,  &MaterialCriterion::piecesMinB,
    &MaterialCriterion::piecesMaxA,  &MaterialCriterion::piecesMaxB,
};
// clang-format on

// The flags of the three flag bytes, bit 0 first.
using MaterialFlag = std::uint8_t MaterialCriterion::*;
constexpr MaterialFlag kStoredFlags[3][8] = {
    {&MaterialCriterion::oppositeBishops, &MaterialCriterion::sameBishops,
     &MaterialCriterion::passedA, &MaterialCriterion::noPassedA, &MaterialCriterion::passedB,
     &MaterialCriterion::noPassedB, &MaterialCriterion::ramsClosed, &MaterialCriterion::ramsOpen},
    {&MaterialCriterion::eitherColour, &MaterialCriterion::unitedA, &MaterialCriterion::separatedA,
     &MaterialCriterion::unitedB, &MaterialCriterion::separatedB, &MaterialCriterion::doubledA,
     &MaterialCriterion::doubledB, &MaterialCriterion::bothWings},
    {&MaterialCriterion::differenceMode, &MaterialCriterion::badBishopA,
     &MaterialCriterion::goodBishopA, &MaterialCriterion::noDoubledA,
     &MaterialCriterion::noDoubledB, &MaterialCriterion::symmetric,
     &MaterialCriterion::notSymmetric, &MaterialCriterion::notBothWings},
};

void WriteMaterial(RZStream& stream, const MaterialCriterion& material) {
    for (auto range : kStoredRanges)
        WriteU16(stream, material.*range);
    for (const auto& flags : kStoredFlags) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit)
            byte |= static_cast<std::uint8_t>((material.*flags[bit] != 0 ? 1 : 0) << bit);
        stream.WriteByte(byte);
    }
    WriteU16(stream, 1);
    WriteFlag(stream, material.sumMode);
}

void ReadMaterial(RZStream& stream, std::int32_t version, MaterialCriterion& material) {
    for (auto range : kStoredRanges)
        material.*range = ReadS16(stream);
    for (const auto& flags : kStoredFlags) {
        const std::uint8_t byte = stream.ReadByte();
        for (int bit = 0; bit < 8; ++bit)
            material.*flags[bit] = (byte >> bit) & 1;
    }
    if (version < kVersionTrailers)
        return;
    const std::uint16_t size = stream.ReadUShortBE();
    if (size >= 1)
        material.sumMode = stream.ReadByte() & 1;
    SkipRest(stream, size, 1);
}

// ---- manoeuvre block ----
// u16 stepCount, u16 firstMove, u16 window, u16 lastMove; per step: bytes side, piece,
// fromFile, toFile, fromRank, toRank, captureTest, capturedPiece, sacrifice, negated,
// promotionTest, promotionPiece, u16 sacrificeMin, u16 2, u16 checkKind; then u16 2, byte
// ordered, byte colourSwap.
void WriteManoeuvre(RZStream& stream, const ManoeuvreCriterion& manoeuvre) {
    const int count = std::clamp<int>(manoeuvre.stepCount, 0, ManoeuvreCriterion::kMaxSteps);
    WriteU16(stream, count);
    WriteU16(stream, manoeuvre.firstMove);
    WriteU16(stream, manoeuvre.window);
    WriteU16(stream, manoeuvre.lastMove);
    for (int i = 0; i < count; ++i) {
        const ManoeuvreStep& step = manoeuvre.steps[static_cast<std::size_t>(i)];
        for (std::uint8_t byte : {step.side, step.piece, step.fromFile, step.toFile, step.fromRank,
                                  step.toRank, step.captureTest, step.capturedPiece, step.sacrifice,
                                  step.negated, step.promotionTest, step.promotionPiece})
            stream.WriteByte(byte);
        WriteU16(stream, step.sacrificeMin);
        WriteU16(stream, 2);
        WriteU16(stream, step.checkKind);
    }
    WriteU16(stream, 2);
    WriteFlag(stream, manoeuvre.ordered);
    WriteFlag(stream, manoeuvre.colourSwap);
}

void ReadStep(RZStream& stream, std::int32_t version, ManoeuvreStep& step) {
    step = ManoeuvreStep();
    for (std::uint8_t* field :
         {&step.side, &step.piece, &step.fromFile, &step.toFile, &step.fromRank, &step.toRank,
          &step.captureTest, &step.capturedPiece, &step.sacrifice})
        *field = stream.ReadByte();
    step.negated = version >= kVersionMedals ? stream.ReadByte() : 0;
    step.promotionTest = version >= kVersionTextOnly ? stream.ReadByte() : 0;
    step.promotionPiece = version >= kVersionTextOnly ? stream.ReadByte() : 0;
    step.sacrificeMin = ReadS16(stream);
    step.checkKind = 0;
    if (version < kVersionTrailers)
        return;
    const std::uint16_t size = stream.ReadUShortBE();
    if (size >= 2)
        step.checkKind = stream.ReadUShortBE();
    SkipRest(stream, size, std::min<std::int32_t>(size, 2));
}

// False when the stored step count does not fit the criterion.
bool ReadManoeuvre(RZStream& stream, std::int32_t version, ManoeuvreCriterion& manoeuvre) {
    const std::int16_t count = ReadS16(stream);
    if (count < 0 || count > ManoeuvreCriterion::kMaxSteps)
        return false;
    manoeuvre.stepCount = count;
    manoeuvre.firstMove = ReadS16(stream);
    manoeuvre.window = ReadS16(stream);
    manoeuvre.lastMove = ReadS16(stream);
    for (int i = 0; i < count; ++i)
        ReadStep(stream, version, manoeuvre.steps[static_cast<std::size_t>(i)]);
    if (version < kVersionTrailers)
        return true;
    const std::uint16_t size = stream.ReadUShortBE();
    if (size >= 2) {
        manoeuvre.ordered = ReadFlag(stream);
        manoeuvre.colourSwap = ReadFlag(stream);
    }
    SkipRest(stream, size, std::min<std::int32_t>(size, 2));
    return true;
}

// ---- annotation block ----
// u16 16 and 16 flag bytes; u16 2, u32 languageKey, u32 classNumber; u16 2, string text1,
// string text2; u16 4 and the 4 symbol bytes.
using AnnotationFlag = std::uint8_t AnnotationCriterion::*;
constexpr AnnotationFlag kAnnotationFlagOrder[kAnnotationFlags] = {
    &AnnotationCriterion::colours,
    &AnnotationCriterion::multimedia,
    &AnnotationCriterion::training,
    &AnnotationCriterion::hasPosition,
    &AnnotationCriterion::hasVariations,
    &AnnotationCriterion::deleted,
    &AnnotationCriterion::anyText,
    &AnnotationCriterion::anySymbol,
    &AnnotationCriterion::pawnStructure,
    &AnnotationCriterion::piecePath,
    &AnnotationCriterion::contentFlag19,
    &AnnotationCriterion::criticalOpening,
    &AnnotationCriterion::criticalMiddlegame,
    &AnnotationCriterion::criticalEndgame,
    &AnnotationCriterion::wholeWord,
    &AnnotationCriterion::languageText,
};
// Flags that every stored annotation block holds; the last two came later.
constexpr std::uint16_t kOldAnnotationFlags = 14;

void WriteAnnotations(RZStream& stream, const AnnotationCriterion& annotations) {
    WriteU16(stream, kAnnotationFlags);
    for (AnnotationFlag flag : kAnnotationFlagOrder)
        WriteFlag(stream, annotations.*flag);
    WriteU16(stream, 2);
    stream.WriteUInt(annotations.languageKey);
    stream.WriteInt(annotations.classNumber);
    WriteU16(stream, 2);
    stream.WriteString(annotations.text1);
    stream.WriteString(annotations.text2);
    WriteU16(stream, kSymbolBytes);
    stream.Write(annotations.symbols.data(), kSymbolBytes);
}

// False when a text or the symbol count does not fit the format.
bool ReadAnnotations(MaskReadStream& stream, AnnotationCriterion& annotations) {
    const std::uint16_t flagCount = stream.ReadUShortBE();
    for (std::uint16_t i = 0; i < kAnnotationFlags; ++i) {
        const bool stored = i < kOldAnnotationFlags || i < flagCount;
        annotations.*kAnnotationFlagOrder[i] = stored ? ReadFlag(stream) : 0;
    }
    SkipRest(stream, flagCount, kAnnotationFlags);

    const std::uint16_t numbers = stream.ReadUShortBE();
    std::uint32_t key = 0xFFFFFFFFu;
    std::int32_t classNumber = -1;
    if (numbers >= 1)
        stream.ReadUInt(key);
    if (numbers >= 2)
        stream.ReadInt(classNumber);
    annotations.languageKey = static_cast<std::uint16_t>(key);
    annotations.classNumber = classNumber;
    SkipRest(stream, 4 * std::int32_t{numbers}, 8);

    const std::uint16_t texts = stream.ReadUShortBE();
    if (!ReadMaskString(stream, annotations.text1) || !ReadMaskString(stream, annotations.text2))
        return false;
    SString unused;
    for (std::uint16_t i = 2; i < texts && stream.IsOk(); ++i) {
        if (!ReadMaskString(stream, unused))
            return false;
    }

    const std::uint16_t symbolCount = stream.ReadUShortBE();
    if (symbolCount > kMaxSymbolBytes)
        return false;
    annotations.symbols = {};
    const std::int32_t kept = std::min(symbolCount, kSymbolBytes);
    stream.Read(annotations.symbols.data(), kept);
    SkipRest(stream, symbolCount, kept);
    annotations.UpdateActive();
    return stream.IsOk();
}

// A pattern text: compact as a string, full as a 64-byte field, each followed by u16 0.
void WritePatternText(RZStream& stream, const SString& text, bool compact) {
    if (compact)
        stream.WriteString(text);
    else
        WriteText64(stream, text);
    WriteU16(stream, 0);
}

// The first of count pattern texts into first; further entries (text64 + u16) are skipped.
// False when the stream ends among them or the text's length is out of range.
bool ReadPatternTexts(MaskReadStream& stream, std::uint16_t count, bool compact, SString& first) {
    if (compact) {
        if (!ReadMaskString(stream, first))
            return false;
    } else {
        first = ReadText64(stream);
    }
    stream.ReadUShortBE();
    for (std::uint16_t i = 1; i < count && stream.IsOk(); ++i) {
        ReadText64(stream);
        stream.ReadUShortBE();
    }
    return stream.IsOk();
}

// A switch byte, then the range values when the switch is on or the form is full.
template <typename... Fields>
void WriteRange(RZStream& stream, std::uint8_t on, bool full, Fields... values) {
    WriteFlag(stream, on);
    if (on || full)
        (WriteU16(stream, values), ...);
}

template <typename... Fields>
void ReadRange(RZStream& stream, std::uint8_t& on, bool full, Fields&... values) {
    on = ReadFlag(stream);
    if (on || full)
        ((values = static_cast<Fields>(stream.ReadUShortBE())), ...);
}

} // namespace

void GameSearchMask::Write(RZStream& stream, bool full) const {
    const bool compact = !full;
    WriteU16(stream, resultFlags);
    WriteU16(stream, annotations.medals);
    WriteRange(stream, yearOn, full, yearMin, yearMax);
    WriteRange(stream, eloOn, full, eloMode, eloMin, eloMax);
    WriteRange(stream, ecoOn, full, ecoMin, ecoMax);
    WriteRange(stream, movesOn, full, movesMin, movesMax);
    if (full)
        stream.WriteUInt(0xFFFFFFFFu);
    WriteU16(stream, players.IsSet() ? kPlayerBlock : 0);
    WriteU16(stream, tournament.Len() == 0 ? 0 : 1);
    WriteU16(stream, annotator.Len() == 0 ? 0 : 1);
    if (players.IsSet())
        players.Write(stream, kStreamVersion, compact);
    if (tournament.Len() != 0)
        WritePatternText(stream, tournament, compact);
    if (annotator.Len() != 0)
        WritePatternText(stream, annotator, compact);
    WriteFlag(stream, positionOn);
    WriteFlag(stream, materialOn);
    WriteFlag(stream, manoeuvreOn);
    if (positionOn)
        WritePosition(stream, position);
    if (materialOn)
        WriteMaterial(stream, material);
    if (manoeuvreOn)
        WriteManoeuvre(stream, manoeuvre);
    for (std::uint8_t flag : {textOnly, mateOn, stalemateOn, checkOn, annotationsOn})
        WriteFlag(stream, flag);
    if (annotationsOn)
        WriteAnnotations(stream, annotations);
    // The size counts the characters WriteString stores, at most 999.
    const auto textLength =
        std::min<int>(static_cast<int>(freeText.Len()), RZStream::kMaxStringLength);
    WriteU16(stream, textLength + 4);
    WriteFlag(stream, includeLines);
    WriteFlag(stream, invertHeader);
    stream.WriteString(freeText);
}

bool GameSearchMask::Read(RZStream& stream, std::int32_t version) {
    return Read(stream, version, false);
}

// Reads through a view that notices data ending early; any count or length that does not fit
// the format fails the read.
bool GameSearchMask::Read(RZStream& source, std::int32_t version, bool compact) {
    const bool full = !compact;
    MaskReadStream stream(source);
    resultFlags = stream.ReadUShortBE();
    const std::uint16_t medals = stream.ReadUShortBE();
    if (version >= kVersionMedals) {
        annotations.medals = medals;
        medalsOn = medals != 0 ? 1 : 0;
    }
    ReadRange(stream, yearOn, full, yearMin, yearMax);
    ReadRange(stream, eloOn, full, eloMode, eloMin, eloMax);
    ReadRange(stream, ecoOn, full, ecoMin, ecoMax);
    ReadRange(stream, movesOn, full, movesMin, movesMax);
    if (full)
        stream.Skip(4);
    const std::uint16_t playerKind = stream.ReadUShortBE();
    const std::uint16_t tournamentCount = stream.ReadUShortBE();
    const std::uint16_t annotatorCount = stream.ReadUShortBE();
    if (playerKind > kPlayerBlock)
        return false;
    if (playerKind == kPlayerBlock && !players.Read(stream, version, compact))
        return false;
    if (playerKind != 0 && playerKind != kPlayerBlock)
        players.ReadSingleName(stream, playerKind);
    if (tournamentCount != 0 && !ReadPatternTexts(stream, tournamentCount, compact, tournament))
        return false;
    if (annotatorCount != 0 && !ReadPatternTexts(stream, annotatorCount, compact, annotator))
        return false;
    if (!stream.IsOk() || !ReadBody(stream, version))
        return false;
    if (version >= kVersionTrailers)
        ReadTrailer(stream);
    UpdateCombined();
    gameDataOn = HasHeaderCriteria() ? 1 : 0;
    return stream.IsOk();
}

bool GameSearchMask::ReadBody(MaskReadStream& stream, std::int32_t version) {
    positionOn = ReadFlag(stream);
    materialOn = ReadFlag(stream);
    manoeuvreOn = ReadFlag(stream);
    if (positionOn)
        ReadPosition(stream, version, position);
    if (materialOn)
        ReadMaterial(stream, version, material);
    if (manoeuvreOn && !ReadManoeuvre(stream, version, manoeuvre))
        return false;
    if (version < kVersionMedals)
        return true;
    if (version >= kVersionTextOnly)
        textOnly = ReadFlag(stream);
    mateOn = ReadFlag(stream);
    stalemateOn = ReadFlag(stream);
    checkOn = ReadFlag(stream);
    annotationsOn = ReadFlag(stream);
    if (annotationsOn && !ReadAnnotations(stream, annotations))
        return false;
    return stream.IsOk();
}

// The trailer: u16 size, then as far as the size reaches byte includeLines, byte invertHeader
// and string freeText; bytes beyond them are skipped.
void GameSearchMask::ReadTrailer(MaskReadStream& stream) {
    const std::uint16_t size = stream.ReadUShortBE();
    includeLines = size >= 1 ? ReadFlag(stream) : 0;
    invertHeader = size >= 2 ? ReadFlag(stream) : 0;
    std::int32_t consumed = std::min<std::int32_t>(size, 2);
    if (size >= 4) {
        if (!ReadMaskString(stream, freeText)) {
            stream.Fail();
            return;
        }
        consumed += 2 + static_cast<std::int32_t>(freeText.Len());
    }
    SkipRest(stream, size, consumed);
}
