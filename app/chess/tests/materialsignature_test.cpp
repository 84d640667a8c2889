/*
 * Checks the packed piece counts of a position, their text, the material balance, and the search
 * for the largest counter in a table. A signature is built from a position, optionally normalised
 * so that the colours no longer matter, and then read through GetCount or ToText. The text depends
 * on the shared interface letters, so the tests that compare letters hold an EnglishLetters object
 * while they run. The balance pairs a state with a value whose meaning depends on that state.
 */
#include "app/chess/materialsignature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {

// Sets English interface letters for a test and restores the previous ones.
class EnglishLetters {
public:
    // The copy is taken in the initialiser, before the body changes the shared letters; taken
    // later, it would save the English ones.
    EnglishLetters() : saved(GetInterfaceLetters()) { GetInterfaceLetters().SetEnglish(); }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later
    // tests find the letters as they were.
    ~EnglishLetters() { GetInterfaceLetters() = saved; }

private:
    LocalizedNotation saved;
};

std::string Text(const SString& text) {
    return std::string(static_cast<const char*>(text), text.Len());
}

TEST(MaterialSignature, StartPosition) {
    EnglishLetters english;
    const std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    const MaterialSignature signature(*start, false);
    // 0x8292 is 8 << 12 for the pawns, 1 << 9 for the queen, and 2 in each of the three 3-bit
    // fields below for rooks, bishops and knights.
    EXPECT_EQ(signature.white, 0x8292u);
    EXPECT_EQ(signature.black, 0x8292u);
    EXPECT_EQ(Text(signature.ToText()), "QRRBBNN8P - QRRBBNN8P");
    EXPECT_EQ(signature.GetCount(6, 0), 8);
    // The kind may carry the colour bit 8, as a man on the board does; the colour is still given
    // by the second argument.
    EXPECT_EQ(signature.GetCount(2 + 8, 1), 1);
    // Kings are not counted, so kind 1 gives -1, as does the empty square's 0; a countable kind
    // that is absent gives 0.
    EXPECT_EQ(signature.GetCount(1, 0), -1);
    EXPECT_EQ(signature.GetCount(0, 0), -1);
}

struct SignatureCase {
    const char* fen;
    bool normalise;
    const char* text;
};

TEST(MaterialSignature, TableOfPositions) {
    EnglishLetters english;
    const SignatureCase cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, "R - "},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true, "R - "},
        {"3qk3/8/8/8/8/8/8/R3K3 w - - 0 1", false, "R - Q"},
        {"3qk3/8/8/8/8/8/8/R3K3 w - - 0 1", true, "Q - R"},
        {"4k3/pp6/8/8/8/8/PPPPP3/1NB1K3 b - - 0 1", false, "BN5P - 2P"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, " - "},
    };
    // Normalising may swap the sides: a rook against a queen reads "Q - R", while a rook against a
    // bare king stays first. Two bare kings still give " - ".
    for (const SignatureCase& c : cases) {
        const std::unique_ptr<Position> position = chesstest::SetupFromFen(c.fen);
        EXPECT_EQ(Text(MaterialSignature(*position, c.normalise).ToText()), c.text) << c.fen;
    }
}

TEST(MaterialSignature, EqualMaterialOfEitherColourNormalisesAlike) {
    const std::unique_ptr<Position> a = chesstest::SetupFromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const std::unique_ptr<Position> b = chesstest::SetupFromFen("r3k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const MaterialSignature first(*a, true);
    const MaterialSignature second(*b, true);
    // After normalising, the member white no longer tells the colour: the black rook of the second
    // position is counted there too.
    EXPECT_EQ(first.white, second.white);
    EXPECT_EQ(first.black, second.black);
}

TEST(MaterialSignature, MissingSignatureHasNoText) {
    const MaterialSignature missing;
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_EQ(missing.ToText().Len(), 0u);
}

TEST(MaterialSignature, CountsDoNotSpillIntoTheNextField) {
    // Nine white knights: the 3-bit field keeps 9 & 7 and leaves the queen field alone.
    const std::unique_ptr<Position> position =
        chesstest::SetupFromFen("4k3/8/8/8/8/8/NNNNNNNN/N3K3 w - - 0 1");
    const MaterialSignature signature(*position, false);
    EXPECT_EQ(signature.GetCount(3, 0), 1);
    EXPECT_EQ(signature.GetCount(2, 0), 0);
}

struct BalanceCase {
    const char* fen;
    // 0 while the game is not decided by mate or by the variant's rule, 1 when it is, and -1 when
    // nothing was computed.
    int state;
    // With state 0, White's material minus Black's, whoever is to move: rook and knight against
    // queen and three pawns is 800 - 1200 = -400. With state 1, the winner: 1 for White, -1 for
    // Black.
    int value;
};

TEST(MaterialBalance, TableOfPositions) {
    const BalanceCase cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 0, 500},
        {"4k3/8/8/8/8/8/8/R3K3 b - - 0 1", 0, 500},
        {"3qk3/ppp5/8/8/8/8/8/RN2K3 w - - 0 1", 0, 800 - 1200},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, 0},  // stalemate: no value whatever the material
        {"7K/6q1/6k1/8/8/8/8/8 w - - 0 1", 1, -1}, // White is mated
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 1, 1},  // Black is mated
    };
    for (const BalanceCase& c : cases) {
        const std::unique_ptr<Position> position = chesstest::SetupFromFen(c.fen);
        const struct MaterialBalance balance(*position);
        EXPECT_EQ(balance.state, c.state) << c.fen;
        EXPECT_EQ(balance.value, c.value) << c.fen;
    }
}

TEST(MaterialBalance, GiveawaySideWithoutMovesWins) {
    std::unique_ptr<Position> position(CreatePosition(Variant::kGiveaway));
    auto& chess = dynamic_cast<ChessPosition&>(*position);
    std::uint8_t squares[64] = {};
    squares[0 * 8 + 6] = 14; // a black pawn on a7, White has nothing
    chess.SetUp(squares, 0, 0, 0);
    // White is to move and has no men, hence no moves, which wins in this variant.
    chess.sideToMove = 0;
    const struct MaterialBalance balance(*position);
    EXPECT_EQ(balance.state, 1);
    EXPECT_EQ(balance.value, 1);
}

TEST(MaterialBalance, NotComputedByDefault) {
    const struct MaterialBalance balance;
    EXPECT_EQ(balance.state, -1);
}

TEST(MaterialSignature, FindLargestCounter) {
    std::vector<std::uint16_t> table(65536, 0);
    // Two sets of 32768 counters, each with 8 values of k, 64 of j and 64 of index. Returning a
    // reference lets the lines below write into the table.
    const auto at = [&](int set, int k, int j, int index) -> std::uint16_t& {
        return table[set * 32768 + k * 4096 + j * 64 + index];
    };
    std::pair<int, int> out;
    FindLargestCounter(table.data(), 5, false, out);
    // A j of 64 lies outside the range 0 to 63 and so marks that no counter above zero was found.
    EXPECT_EQ(out, std::make_pair(0, 64));

    at(0, 2, 10, 5) = 7;
    at(0, 5, 3, 5) = 7;    // as large but later: the first stays
    at(0, 1, 60, 6) = 100; // another index
    FindLargestCounter(table.data(), 5, false, out);
    EXPECT_EQ(out, std::make_pair(2, 10));

    at(1, 3, 4, 5) = 9;
    FindLargestCounter(table.data(), 5, true, out);
    // With the flag set the second set is searched too, and its k is reported 8 higher: 3 becomes
    // 11. Its 9 beats the 7 found before.
    EXPECT_EQ(out, std::make_pair(11, 4));

    // Index 64 is outside the range and gives the same answer as an empty table, though the table
    // now has entries.
    FindLargestCounter(table.data(), 64, false, out);
    EXPECT_EQ(out, std::make_pair(0, 64));
}

} // namespace
