// The hint dialog on a position where a black knight attacks a white pawn: the first hint on a
// suggested castling marks the king, the three buttons mark attackers, attacked and undefended
// pieces, the suggestion and the plan speak their situations and show their moves; without a
// suggested move nothing is said or shown, and a side in check hears so instead of a plan.
// A failure inside a button's action answers that the hint was not shown.
#include "app/playwindow/trainingdialogs/hintdialog.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/play/quarn/chintdia.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

Bitboard Bits(std::initializer_list<const char*> squares) {
    Bitboard bits = 0;
    for (const char* square : squares)
        bits |= Bitboard(1) << chesstest::Square(square);
    return bits;
}

class HintDialogTest : public QuarnDialogTest {
protected:
    HintDialogTest()
        : position(SetupPosition(SString("4k3/8/8/3n4/8/4P3/8/4K2R w K - 0 1"), kFenPieceLetters)
                       .position->Clone()) {
        EvaluatedVariation castling;
        castling.moves.push_back(Move(chesstest::Square("e1"), chesstest::Square("g1"), 0));
        castling.score.kind = 0;
        castling.score.value = 30;
        lines.Add(castling);
        actions.say = [this](int situation, const PhraseContext&) {
            said.push_back(situation);
            return SString(("situation " + std::to_string(situation)).c_str());
        };
        actions.mark = [this](Bitboard squares, int kind) { marks.emplace_back(squares, kind); };
        actions.showMove = [this](const Move& move, int kind) {
            shown.emplace_back(move.from * 64 + move.to, kind);
        };
    }

    std::unique_ptr<Position> position;
    ChessEngine64::EvaluatedVariationVector lines;
    HintActions actions;
    std::vector<int> said;
    std::vector<std::pair<Bitboard, int>> marks;
    std::vector<std::pair<int, int>> shown;
};

TEST_F(HintDialogTest, MarksThePiecesAndSpeaksTheSuggestionAndThePlan) {
    EXPECT_EQ(HintDialog::AttackerSquares(*position, 0), Bits({"d5"}));
    EXPECT_EQ(HintDialog::AttackedSquares(*position, 0), Bits({"e3"}));
    EXPECT_EQ(HintDialog::UndefendedSquares(*position, 0), Bits({"e3", "h1"}));

    CHintDia record(lines);
    record.SetSides(0, 1);
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Hint");
        for (int button : {HintDialog::kAttackers, HintDialog::kAttacked, HintDialog::kUndefended,
                           HintDialog::kSuggestion, HintDialog::kPlan})
            ModalDialogDriver::Click(dialog, button);
        ScreenshotInside(dialog, HintDialog::kPlan, "hint_dialog");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunHintDialog(record, *position, Move(), actions));
    EXPECT_EQ(said, (std::vector<int>{13, 30, 20, 25}))
        << "opening words, castling, a clear suggestion, a plan as good as the best line";
    const std::vector<std::pair<Bitboard, int>> expected = {
        {Bits({"e1"}), 1}, {Bits({"d5"}), 1}, {Bits({"e3"}), 3}, {Bits({"e3", "h1"}), 2}};
    EXPECT_EQ(marks, expected);
    const int castle = chesstest::Square("e1") * 64 + chesstest::Square("g1");
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{castle, 1}, {castle, 3}}));
}

// Without a suggested move the dialog keeps its opening words: neither the suggestion nor the
// plan speaks or shows a move, whether the engine sent no line or a line without moves.
TEST_F(HintDialogTest, WithoutASuggestedMoveTheButtonsSayAndShowNothing) {
    for (const bool emptyLine : {false, true}) {
        SCOPED_TRACE(emptyLine ? "LineWithoutMoves" : "NoLine");
        ChessEngine64::EvaluatedVariationVector none;
        if (emptyLine)
            none.Add(EvaluatedVariation());
        CHintDia record(none);
        record.SetSides(0, 1);
        said.clear();
        shown.clear();
        driver.Arm([](plat::HWND dialog) {
            ModalDialogDriver::Click(dialog, HintDialog::kSuggestion);
            ModalDialogDriver::Click(dialog, HintDialog::kPlan);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_TRUE(RunHintDialog(record, *position, Move(), actions));
        EXPECT_EQ(said, (std::vector<int>{HintDialog::kFirstWords}));
        EXPECT_TRUE(shown.empty());
    }
}

// A side in check hears that it is in check instead of a plan, and no plan move is shown; the
// same position without the check gets its plan.
TEST_F(HintDialogTest, InCheckThePlanButtonSaysSoInsteadOfAPlan) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<int> said;
        std::size_t shownMoves;
    };
    const Case cases[] = {
        {"InCheck",
         "4k3/8/8/8/8/5n2/8/4K2R w K - 0 1",
         {HintDialog::kFirstWords, HintDialog::kInCheck},
         0},
        {"NotInCheck", "4k3/8/8/8/5n2/8/8/4K2R w K - 0 1", {HintDialog::kFirstWords, 25}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Position> shownPosition(
            SetupPosition(SString(c.fen), kFenPieceLetters).position->Clone());
        EvaluatedVariation rook;
        rook.moves.push_back(Move(chesstest::Square("h1"), chesstest::Square("h8"), 0));
        ChessEngine64::EvaluatedVariationVector plan;
        plan.Add(rook);
        CHintDia record(plan);
        record.SetSides(0, 1);
        said.clear();
        shown.clear();
        driver.Arm([](plat::HWND dialog) {
            ModalDialogDriver::Click(dialog, HintDialog::kPlan);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_TRUE(RunHintDialog(record, *shownPosition, Move(), actions));
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(shown.size(), c.shownMoves);
    }
}

// A failure while a button's action runs answers that the hint could not be shown, as if the
// user had cancelled it.
TEST_F(HintDialogTest, AFailureDuringAnActionAnswersNotShown) {
    CHintDia record(lines);
    record.SetSides(0, 1);
    actions.showMove = [](const Move&, int) { throw std::runtime_error("the board is gone"); };
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, HintDialog::kSuggestion);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_FALSE(RunHintDialog(record, *position, Move(), actions));
}

} // namespace
