#pragma once
// The training question attached to a move: what every kind of question holds (time limit,
// points, the answered flag, four text tables and the board marks shown with a text), and the
// null-safe readers and the writer of a held question.
#include <cstdint>
#include <vector>

#include "app/chess/boardsetup.h"
#include "framework/base/sstring.h"

// Base of the question kinds (1 move input, 2 multiple choice). The four text tables hold the
// question (1), the default reply (2), the first hint (3) and the second hint (4); each has nine
// answers (0-6 the languages, 7 the arrows text, 8 the coloured-squares text) by two variants
// (0 the text, 1 the name of its audio file).
class TrainingItem {
public:
    // Number of text tables.
    static constexpr int kTables = 4;
    // Answers of one table.
    static constexpr int kAnswers = 9;
    // Variants of one answer.
    static constexpr int kVariants = 2;
    // The answer holding a table's arrows text.
    static constexpr int kArrowsAnswer = 7;
    // The answer holding a table's coloured-squares text.
    static constexpr int kSquaresAnswer = 8;
    // Time limit of a new question, in seconds.
    static constexpr std::int32_t kDefaultTimeLimit = 300;

    virtual ~TrainingItem() = default;
    TrainingItem& operator=(const TrainingItem&) = delete;

    // The question kind: 1 move input, 2 multiple choice.
    virtual int GetKind() const = 0;
    // Appends the item's stored block to the bytes; answers its length in bytes.
    virtual int Write(std::vector<std::uint8_t>& out) const = 0;

    // Stores a copy of a text: table 1-4, answer reduced modulo 9, variant modulo 2; a table
    // outside 1-4 is ignored.
    void SetText(int table, int answer, int variant, const SString& text);
    // The text of a table (1-4), answer (modulo 9) and variant (modulo 2); empty for a table
    // outside 1-4.
    SString GetText(int table, int answer, int variant) const;
    // Fills the display record from a stored coloured-squares text and a stored arrows text
    // (an empty text gives no squares or no arrows); answers the record.
    const BoardSetup& LoadDiagramMarks(const SString& squares, const SString& arrows);
    // Fills the display record from a table's own squares (answer 8) and arrows (answer 7)
    // texts; answers the record.
    const BoardSetup& LoadDiagramMarks(int table);

    std::int32_t timeLimit = kDefaultTimeLimit;  // seconds
    std::int16_t maxPoints = 0;     // the highest points of any answer, 0 when none is positive
    std::int16_t scoredPoints = 0;  // points credited while the game is played through
    bool answered = false;          // the question has been answered; neither stored nor copied
    BoardSetup display;             // board marks of the text shown last

protected:
    TrainingItem() = default;
    // Copies everything but the answered flag.
    TrainingItem(const TrainingItem& other);

private:
    SString texts_[kTables][kAnswers][kVariants];
};

// True when a question is held and it has been answered.
bool HasItemFlag(const TrainingItem* holder);
// The held question's maximum points; 0 when none is held.
std::int16_t ItemWordA(const TrainingItem* holder);
// The held question's scored points; 0 when none is held.
std::int16_t ItemWordB(const TrainingItem* holder);
// Appends the payload of a training-question annotation: with a question the 16-bit count 1
// (little-endian), its kind byte and its block, answering the block length + 3; without one the
// count 0, answering 2.
int WriteOptionalItem(const TrainingItem* holder, std::vector<std::uint8_t>& buffer);
