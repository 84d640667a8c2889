#pragma once
// The annotation and medal criterion of a game search: kinds of annotations on the moves
// (texts, symbols, coloured squares and arrows, training, diagrams, critical positions, texts
// of one language), game properties kept in the header and medals.
#include <array>
#include <cstdint>

#include "framework/base/sstring.h"

class FileRza;
class GameHeader;
class MoveAnnoBlock;
class MoveLine;
class RZGame;

struct AnnotationCriterion {
    // Answer of the matches when the game does not fit.
    static constexpr std::int32_t kNoMatch = 0x1FFFFFFF;
    // Answer of PreCheck when the moves must be scanned.
    static constexpr std::int32_t kScanMoves = -1;

    // Empty texts and the state of Reset; the language key has all bits set.
    AnnotationCriterion() = default;

    // Every flag clear, wholeWord 1, texts emptied, symbols 0, active 0, medals 0,
    // languageText 0, classNumber -1; the language key keeps its value.
    void Reset();
    // active := a move annotation kind or a medal is looked for.
    void UpdateActive();
    // True when any part of the criterion (move annotations, header properties, class
    // number) is switched on; the mask's annotationsOn follows it.
    bool IsActive() const;
    // Looks for training questions (the search for the next training question).
    void SetTrainingSearch();
    // The header test: kScanMoves (the moves must be scanned), 0 (hit at ply 0) or kNoMatch.
    std::int32_t PreCheck(const GameHeader& header) const;
    // The test of a database search that reads headers only: 0 or kNoMatch.
    std::int32_t MatchHeaderFlags(const GameHeader& header) const;
    // True when one move's annotations fit; out is 1 when the hit belongs to the position
    // after the move (critical position, medal), else 0.
    bool MatchMove(const MoveAnnoBlock& block, std::int32_t& out) const;
    // The ply of the first fitting move of a game in memory (main line, then the variations
    // from the last node to the first), 0 for a header-only hit, or kNoMatch.
    std::int32_t MatchGame(const RZGame& game) const;
    // The same for a stored game, its annotation records read through the annotation file.
    std::int32_t MatchStoredGame(const GameHeader& header, FileRza& reader) const;

    std::array<std::uint8_t, 4> symbols{}; // move, position and prefix symbol; byte 3 unused
    SString text1, text2;                  // texts looked for (either one suffices)
    std::int32_t classNumber = -1;         // class number 0 to 959 in place of the ECO, -1 none
    std::uint16_t medals = 0;              // medal bits a game must carry
    std::uint8_t colours = 0;              // coloured squares or arrows
    std::uint8_t training = 0;
    std::uint8_t multimedia = 0;
    std::uint8_t hasPosition = 0; // the game starts from a set-up position
    std::uint8_t hasVariations = 0;
    std::uint8_t deleted = 0; // the record carries the deleted mark
    std::uint8_t pawnStructure = 0;
    std::uint8_t piecePath = 0;
    std::uint8_t contentFlag19 = 0; // header content flag 0x80000
    std::uint8_t criticalOpening = 0;
    std::uint8_t criticalMiddlegame = 0;
    std::uint8_t criticalEndgame = 0;
    std::uint8_t anyText = 0;           // a text is looked for
    std::uint8_t anySymbol = 0;         // symbols are looked for
    std::uint8_t wholeWord = 1;         // text1 and text2 must be whole words
    std::uint8_t active = 0;            // derived by UpdateActive
    std::uint8_t languageText = 0;      // a text of the language key exists on a move
    std::uint16_t languageKey = 0xFFFF; // language key for languageText

private:
    // True when a text before or after the move contains text1 or text2.
    bool MatchText(const MoveAnnoBlock& block) const;
    // True when one of the selected symbols is on the move.
    bool MatchSymbols(const MoveAnnoBlock& block) const;
    // True when a critical-position kind looked for is on the move.
    bool MatchCritical(const MoveAnnoBlock& block) const;
    // Walks a line, then its variations from the last node to the first; counter numbers the
    // nodes in that order. The hit ply or kNoMatch.
    std::int32_t MatchLine(const MoveLine& line, std::int32_t& counter) const;
    // True when a kind looked for lacks its content flag in the header.
    bool LacksContentFlag(std::uint32_t flags) const;
};
