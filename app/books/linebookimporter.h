#pragma once
// Reads opening books that store lines with an assessment per move ("hbk", mode 0; "hbb",
// mode 1) and writes every position, with the move played from it, its weight and its mark,
// straight into a position tree.
//
// Records: a byte with bit 7 set ends a line and gives in bits 0-6 the ply to go back to;
// otherwise two bytes: mode 0 a big-endian word with the departure square in bits 6-11, the
// target square in bits 0-5 (each as rank in the high and file in the low three bits) and the
// assessment in bits 12-14; mode 1 the 1-based number of the move in the position's legacy
// move list and the assessment.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class ChessPosition;
class PositionTree;
struct CompactMove;

class LineBookImporter {
public:
    static constexpr int kModeHbk = 0;
    static constexpr int kModeHbb = 1;

    explicit LineBookImporter(int mode) : mode_(mode) {}

    // Reads the file into the tree; true when it was read and parsed.
    bool Import(const SString& path, PositionTree& tree);
    // The same from the file's bytes.
    bool ImportBytes(const std::vector<std::uint8_t>& bytes, PositionTree& tree);

    // The mark (assessment symbol) and weight (frequency class) of a move's assessment byte.
    void MarkAndWeight(int value, std::uint8_t& mark, std::uint8_t& weight) const;
    // The book flag of a position reached by a move with that assessment (0 none).
    std::uint8_t FlagAfter(int value) const;

private:
    // Enters the position (and the move played from it, when given) into the tree.
    void Enter(PositionTree& tree, const ChessPosition& position, std::uint8_t flag,
               const CompactMove* move, int value);

    int mode_;
};
