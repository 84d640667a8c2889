/*
 * Turns a choice from a list of odds into a changed starting position. AskOddsPosition runs the
 * question and hands the chosen index to Apply, which looks it up in kEntries. EntryTexts has to
 * list its texts in the same order, as the index is the only link between the two. Apply begins
 * again from the starting position, so what the position held before is lost once a valid choice
 * is made.
 */
#include "app/playwindow/quarndialogs/oddsposition.h"

#include "app/chess/board.h"
#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/options/variablehierarchy.h"

#include <array>

namespace {

constexpr int kOddsTitleText = 50337;
// Catalog words of the entries.
constexpr int kPawnText = 99, kKnightText = 96, kRookText = 98, kQueenText = 95;
constexpr int kMoveText = 2239, kMovesText = 72;

// The board's code of a white pawn.
constexpr std::uint8_t kWhitePawn = 6;

// What an entry changes: squares emptied (-1 none), pawn moves of White (from, to; -1 none),
// a random pawn removed (0 none, 1 White's on rank 2, 2 Black's on rank 7), and who gives
// the odds.
struct OddsEntry {
    std::array<int, 2> removed;
    std::array<std::array<int, 2>, 2> pawnMoves;
    int randomPawn;
    bool whiteGives;
};

// Takes a square as players write it and passes zero-based numbers on: ('f', 7) becomes
// MakeSquare(5, 6).
constexpr int Square(char file, int rank) {
    return MakeSquare(file - 'a', rank - 1);
}

constexpr std::array<int, 2> kNoMove = {-1, -1};

// Where an entry's text promises moves, Black gives the odds and White's ordinary first turn
// counts as one of them. Entry 3 speaks of 2 moves: e2-e4 is already made and the second is
// White's to play. Entry 4 adds d2-d4 and so comes to 3.
constexpr std::array<OddsEntry, OddsPositions::kCount> kEntries = {{
    {{-1, -1}, {kNoMove, kNoMove}, 1, true},
    {{-1, -1}, {kNoMove, kNoMove}, 2, false},
    {{Square('f', 7), -1}, {kNoMove, kNoMove}, 0, false},
    {{Square('f', 7), -1}, {{{Square('e', 2), Square('e', 4)}, kNoMove}}, 0, false},
    {{Square('f', 7), -1},
     {{{Square('d', 2), Square('d', 4)}, {Square('e', 2), Square('e', 4)}}},
     0,
     false},
    {{Square('a', 1), Square('b', 8)}, {kNoMove, kNoMove}, 0, true},
    {{Square('b', 1), Square('a', 8)}, {kNoMove, kNoMove}, 0, false},
    {{Square('b', 1), -1}, {kNoMove, kNoMove}, 0, true},
    {{Square('b', 8), -1}, {kNoMove, kNoMove}, 0, false},
    {{Square('a', 1), -1}, {kNoMove, kNoMove}, 0, true},
    {{Square('a', 8), -1}, {kNoMove, kNoMove}, 0, false},
    {{Square('a', 1), Square('b', 1)}, {kNoMove, kNoMove}, 0, true},
    {{Square('d', 1), Square('b', 8)}, {kNoMove, kNoMove}, 0, true},
    {{Square('d', 1), -1}, {kNoMove, kNoMove}, 0, true},
    {{Square('d', 8), -1}, {kNoMove, kNoMove}, 0, false},
}};

SString Word(int message) {
    return GetPlainMessageText(message);
}

} // namespace

std::vector<SString> OddsPositions::EntryTexts() {
    const SString p = Word(kPawnText), n = Word(kKnightText), r = Word(kRookText);
    const SString q = Word(kQueenText), m = Word(kMoveText), ms = Word(kMovesText);
    const SString plus(" + "), odds(" % ");
    return {p,
            p + plus + m,
            p + SString(" (f7) + ") + m,
            p + SString(" (f7) + 2 ") + ms,
            p + SString(" (f7) + 3 ") + ms,
            r + odds + n,
            r + plus + m + odds + n,
            n,
            n + plus + m,
            r,
            r + plus + m,
            r + plus + n,
            q + odds + n,
            q,
            q + plus + m};
}

std::unique_ptr<VariableHierarchy> OddsPositions::MakeQuestion(int lastChoice) {
    const int preset = lastChoice >= 0 && lastChoice < kCount ? lastChoice : 0;
    auto question = std::make_unique<VariableHierarchy>(GetPlainMessageText(kOddsTitleText), 0);
    question->Add(std::make_unique<StringChoiceVariable>(SString(kVariable), EntryTexts(), preset,
                                                         kOddsTitleText,
                                                         StringChoiceVariable::Automatic, true));
    return question;
}

bool OddsPositions::Apply(Position& position, int choice, RandomGenerator& random) {
    // Checked before the position is touched. The false returned here also means that Black gives
    // the odds, so a caller has to check the range itself, as AskOddsPosition does.
    if (choice < 0 || choice >= kCount)
        return false;
    const OddsEntry& entry = kEntries[static_cast<std::size_t>(choice)];
    position.SetStartPosition();
    Board& board = position.GetBoard();
    for (int square : entry.removed)
        if (square >= 0)
            board[square] = 0;
    for (const auto& [from, to] : entry.pawnMoves)
        if (from >= 0) {
            board[from] = 0;
            board[to] = kWhitePawn;
        }
    // Entries 0 and 1 alone draw a number; the others do not advance the generator.
    if (entry.randomPawn != 0) {
        const int file = static_cast<int>(random.GetRandom(8));
        const bool white = entry.randomPawn == 1;
        // Ranks are zero-based here: 1 is rank 2 and 6 is rank 7.
        board[MakeSquare(file, white ? 1 : 6)] = 0;
    }
    return entry.whiteGives;
}

OddsChoice AskOddsPosition(Position& position, int lastChoice) {
    std::unique_ptr<VariableHierarchy> question = OddsPositions::MakeQuestion(lastChoice);
    if (!question->RunDialog())
        return {};
    const int choice = question->GetInt(SString(OddsPositions::kVariable));
    RandomGenerator* global = RandomGenerator::GetGlobal();
    // Stands in when there is no global generator, since Apply takes a reference and needs an
    // object.
    RandomGenerator own;
    OddsChoice answer;
    // Gives the same answer as a cancelled dialog, before Apply can touch the position.
    if (choice < 0 || choice >= OddsPositions::kCount)
        return answer;
    answer.choice = choice;
    answer.whiteGivesOdds = OddsPositions::Apply(position, choice, global ? *global : own);
    return answer;
}
