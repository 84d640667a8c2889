// Move texts in every notation, move numbers, piece letters and figurine conversion.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace notationsymbolstest {

// English letters and default settings for every test; the globals are restored afterwards.
class NotationSymbolsTest : public ::testing::Test {
protected:
    // The copies are taken before anything is changed, so TearDown can put back exactly what stood
    // there. A test may therefore change letters, style or check sign freely without affecting the
    // next one. The interface letters are a separate global that is not saved here; tests that
    // switch them to English set them back to figurines themselves.
    void SetUp() override {
        savedLetters = GetNotationLetters();
        savedSettings = GetNotationSettings();
        GetNotationLetters().SetEnglish();
        GetNotationSettings() = NotationSettings{};
    }
    void TearDown() override {
        GetNotationLetters() = savedLetters;
        GetNotationSettings() = savedSettings;
    }
    LocalizedNotation savedLetters;
    NotationSettings savedSettings;
};

// The piece letters for parsing are passed in explicitly, so the FEN strings keep their meaning
// when a test has set other notation letters.
std::unique_ptr<ChessPosition> FromFen(int variant, const char* fen) {
    return chesstest::PositionFromFen(variant, fen, kFenPieceLetters, chesstest::ChessRights);
}

// The legal move of the position named by "e2e4", "e7e8q" or, for castling, "O-O" / "O-O-O".
MoveNode LegalMove(const Position& position, const std::string& text) {
    // The list has to come from the position before the move, so callers look the move up first
    // and call DoMove afterwards.
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& entry = list->At(i);
        // Castling entries are recognised by their flags and kept out of the comparison by
        // squares. A text such as "e1g1" therefore never finds castling, and "O-O" works wherever
        // king and rook stand, which the Chess960 test needs. Squares count up the files: "e2" is
        // 4 * 8 + 1 = 33 and "e4" is 35. The promotion letter is matched by its place in the
        // string, "q" being 2; without a fifth character the first promotion in the list is taken.
        const bool castling = (entry.special & MoveFlag::kCastlingMask) != 0;
        bool match = false;
        if (text == "O-O")
            match = castling && (entry.special & (MoveFlag::kWhiteShort | MoveFlag::kBlackShort));
        else if (text == "O-O-O")
            match = castling && (entry.special & (MoveFlag::kWhiteLong | MoveFlag::kBlackLong));
        else
            match = !castling && entry.from == (text[0] - 'a') * 8 + (text[1] - '1') &&
                    entry.to == (text[2] - 'a') * 8 + (text[3] - '1') &&
                    (text.size() < 5 || entry.promotion == std::string(" kqnbrp").find(text[4]));
        if (match) {
            // The list entry is a compact record; CompletedNode turns it into a full node and
            // needs the position in which the move has not been played yet.
            MoveNode node = chesstest::CompletedNode(position, entry);
            return node;
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, which a function with a return
    // value needs: the ASSERT macros would return without one. The caller then goes on with a
    // default node.
    ADD_FAILURE() << "no legal move " << text;
    return MoveNode();
}

// Plays the move and returns its text. The order matters: the move is looked up in the position
// before it, while FormatMove is given the position after it. The buffer holds 15 characters and
// the terminator, so a test with longer piece letters has to bring its own buffer.
std::string Format(int variant, const char* fen, const std::string& move, NotationSymbols& writer) {
    auto position = FromFen(variant, fen);
    MoveNode node = LegalMove(*position, move);
    position->DoMove(node);
    char text[16] = {};
    writer.FormatMove(*position, node, text, sizeof text);
    return text;
}

struct TextCase {
    const char* name;
    // Value for NotationSettings::style. As the table below shows, 0 writes the short form, 1 the
    // descriptive one, 2 digits for the squares, 3 no text at all and 4 the long form with both
    // squares.
    int style;
    const char* fen;
    const char* move;
    const char* expected;
};

// Names the case in test output (the raw bytes of the record would include its padding).
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Nothing stands between the king and either rook, so both castlings are legal, and neither gives
// check, so no sign is expected after the zeros.
constexpr const char* kCastle = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* kCentre = "rnbqkbnr/pppp1ppp/8/4p3/3PP3/8/PPP2PPP/RNBQKBNR w KQkq - 0 2";
// The en passant field f6 is what makes e5f6 legal as a capture, since f6 itself is empty.
constexpr const char* kPassant = "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3";
// The new queen on d8 looks along the empty eighth rank to the king on h8, which can still step
// off it: check, not mate.
constexpr const char* kPromote = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";
// The knights on c3 and g1 both reach e2 and stand on different files, so the file alone tells
// them apart.
constexpr const char* kTwoKnights = "4k3/8/8/8/8/2N5/8/4K1N1 w - - 0 1";
// Both knights stand on the g-file, so the file would not help and the rank is written instead.
constexpr const char* kFileKnights = "4k3/8/8/8/8/6N1/8/4K1N1 w - - 0 1";
// The knight on g1 shares its file with g3 and its rank with c1. Neither file nor rank alone is
// enough, which forces the full square.
constexpr const char* kThreeKnights = "4k3/8/8/8/8/6N1/8/2N1K1N1 w - - 0 1";
// The white king is on e2 to leave the first rank open, so that both rooks reach d1.
constexpr const char* kTwoRooks = "4k3/8/8/8/8/8/4K3/R6R w - - 0 1";
// A second piece of the kind that lines up with the target: a pinned one still counts (the
// pseudo-legal moves decide), a blocked one or one of the other colour does not.
constexpr const char* kPinnedKnight = "4k3/8/8/b7/8/2N5/8/4K1N1 w - - 0 1";
// The bishop on c1 stands between the a1 rook and d1, so the h1 rook needs no disambiguation.
constexpr const char* kBlockedRook = "4k3/8/8/8/8/8/4K3/R1B4R w - - 0 1";
// The black bishop on b1 also reaches d3, through c2, but it belongs to the other side and must
// not add a file letter.
constexpr const char* kOtherColourBishop = "4k3/8/8/8/8/8/8/1b2KB2 w - - 0 1";
constexpr const char* kCheck = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";
// The king's own pawns on f7, g7 and h7 take away its flight squares, so the rook on a8 mates.
constexpr const char* kMate = "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1";
constexpr const char* kBlackToMove = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr const char* kScandinavian =
    "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2";
// The pawn on e4 can take on d5 or f5. A bare "PxP" would fit both, so the descriptive text has to
// name the queen's pawn.
constexpr const char* kTwoTargets = "4k3/8/8/3p1p2/4P3/8/8/4K3 w - - 0 1";
constexpr const char* kWhiteNxB = "4k3/8/8/3b4/8/4N3/8/4K3 w - - 0 1";
constexpr const char* kBlackNxB = "4k3/8/4n3/8/3B4/8/8/4K3 b - - 0 1";
// The black king on a2 is attacked by neither a queen nor a knight on e8, so the promotion texts
// carry no sign.
constexpr const char* kQuietPromote = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";
// The bishop gives no check itself; leaving e2 opens the file for the rook on e1.
constexpr const char* kDiscovered = "4k3/8/8/8/8/8/4B3/4R1K1 w - - 0 1";
// Here the check comes from the rook, which lands on f1 facing the king on f8.
constexpr const char* kCastlingCheck = "5k2/8/8/8/8/8/8/4K2R w K - 0 1";
// Taking en passant removes both pawns from the fifth rank at once, and that opens the line from
// the rook on a5 to the king on h5. Looking at the capturing pawn alone would miss this check.
constexpr const char* kPassantCheck = "8/8/8/R2pP2k/8/8/8/4K3 w - d6 0 1";
// A queen checking beside the king: its only step takes her, which her own king forbids.
constexpr const char* kLoneQueenCheck = "7k/8/8/8/8/8/8/6QK w - - 0 1";
// The king on f6 guards g7, so the queen there cannot be taken and the sign is "#". In the
// position above, the same queen move leaves her unguarded and gets "+".
constexpr const char* kGuardedQueenCheck = "7k/8/5K2/8/8/8/8/6Q1 w - - 0 1";

// Joins the fixture to the table parameter. SetUp and TearDown run around each case, so the style
// a case sets does not reach the next one.
class NotationTable : public NotationSymbolsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(NotationTable, WritesTheMove) {
    const TextCase& c = GetParam();
    GetNotationSettings().style = c.style;
    NotationSymbols writer;
    EXPECT_EQ(Format(Variant::kClassical, c.fen, c.move, writer), c.expected);
}

// The two steps the PGN writer takes (the text from the position before the move, the sign from
// the one after it) write what FormatMove writes: with the sign found from the whole position,
// from the move alone, or from the check the node already knows.
TEST_P(NotationTable, TwoStepsWriteTheSameText) {
    // The position is built anew for each source of the sign, because DoMove has changed the one
    // from the round before.
    const TextCase& c = GetParam();
    GetNotationSettings().style = c.style;
    NotationSymbols writer;
    enum class SignFrom { kPosition, kMove, kNode };
    for (const SignFrom from : {SignFrom::kPosition, SignFrom::kMove, SignFrom::kNode}) {
        auto position = FromFen(Variant::kClassical, c.fen);
        MoveNode node = LegalMove(*position, c.move);
        char text[24] = {};
        bool signFollows = false;
        // Called while the move is still unplayed. signFollows reports whether the second step is
        // due; when it stays false, the text must already be complete, as the comparison below
        // checks.
        int length = writer.FormatMoveBefore(*position, node, text, sizeof text, signFollows);
        position->DoMove(node);
        // After DoMove the side to move is the one that may be in check, so IsInCheck now answers
        // whether the move gave check. The kMove round makes the same call further down without
        // this stored answer.
        if (from == SignFrom::kNode)
            node.SetGivesCheck(position->IsInCheck());
        if (signFollows && from == SignFrom::kPosition)
            length = writer.AppendCheckSign(*position, text, length, sizeof text);
        else if (signFollows)
            length = writer.AppendCheckSignAfterMove(*position, node, text, length, sizeof text);
        EXPECT_STREQ(text, c.expected) << "sign from " << static_cast<int>(from);
        // The length has to be that of the finished text, sign included: 6 for "exd8Q+".
        EXPECT_EQ(length, static_cast<int>(std::string(c.expected).size()));
    }
}

// Each row runs through both tests above. In style 2 a square is its file digit and rank digit, so
// e7e8q gives 57, 58 and a final 1 for the queen. Descriptive ranks count from the mover's side,
// which is why Black's e7e5 is "P-K4" just like White's e2e4. The lambda turns the row name into
// the test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    NotationSymbols, NotationTable,
    ::testing::Values(TextCase{"PawnStep", 0, kStart, "e2e4", "e4"},
                      TextCase{"Knight", 0, kStart, "g1f3", "Nf3"},
                      TextCase{"PawnCapture", 0, kCentre, "d4e5", "dxe5"},
                      TextCase{"EnPassant", 0, kPassant, "e5f6", "exf6"},
                      TextCase{"ShortCastling", 0, kCastle, "O-O", "0-0"},
                      TextCase{"LongCastling", 0, kCastle, "O-O-O", "0-0-0"},
                      TextCase{"PromotionWithCheck", 0, kPromote, "e7d8q", "exd8Q+"},
                      TextCase{"UnderPromotion", 0, kQuietPromote, "e7e8n", "e8N"},
                      TextCase{"ByFile", 0, kTwoKnights, "g1e2", "Nge2"},
                      TextCase{"ByRank", 0, kFileKnights, "g1e2", "N1e2"},
                      TextCase{"BySquare", 0, kThreeKnights, "g1e2", "Ng1e2"},
                      TextCase{"RookByFile", 0, kTwoRooks, "a1d1", "Rad1"},
                      // A twin pinned to its king has no legal move there: the PGN standard
                      // disambiguates among legal moves only.
                      TextCase{"PinnedTwinIgnored", 0, kPinnedKnight, "g1e2", "Ne2"},
                      TextCase{"BlockedTwinIgnored", 0, kBlockedRook, "h1d1", "Rd1"},
                      TextCase{"OtherColourIgnored", 0, kOtherColourBishop, "f1d3", "Bd3"},
                      TextCase{"Check", 0, kCheck, "a1a8", "Ra8+"},
                      TextCase{"Mate", 0, kMate, "a1a8", "Ra8#"},
                      TextCase{"KingTakesChecker", 0, kLoneQueenCheck, "g1g7", "Qg7+"},
                      TextCase{"GuardedCheckerMates", 0, kGuardedQueenCheck, "g1g7", "Qg7#"},
                      TextCase{"DiscoveredCheck", 0, kDiscovered, "e2d3", "Bd3+"},
                      TextCase{"CastlingCheck", 0, kCastlingCheck, "O-O", "0-0+"},
                      TextCase{"EnPassantCheck", 0, kPassantCheck, "e5d6", "exd6+"},
                      TextCase{"LongPawn", 4, kStart, "e2e4", "e2-e4"},
                      TextCase{"LongCapture", 4, kCentre, "d4e5", "d4xe5"},
                      TextCase{"LongKnight", 4, kStart, "g1f3", "Ng1-f3"},
                      TextCase{"LongFormCastling", 4, kCastle, "O-O", "0-0"},
                      TextCase{"NumericStep", 2, kStart, "e2e4", "5254"},
                      TextCase{"NumericPromotion", 2, kQuietPromote, "e7e8q", "57581"},
                      TextCase{"NumericMateHasNoSign", 2, kMate, "a1a8", "1118"},
                      TextCase{"NoText", 3, kStart, "e2e4", ""},
                      TextCase{"DescriptiveWhite", 1, kStart, "e2e4", "P-K4"},
                      TextCase{"DescriptiveBlack", 1, kBlackToMove, "e7e5", "P-K4"},
                      TextCase{"DescriptiveKnight", 1, kStart, "g1f3", "N-KB3"},
                      TextCase{"DescriptiveCapture", 1, kScandinavian, "e4d5", "PxP"},
                      TextCase{"DescriptiveAmbiguousCapture", 1, kTwoTargets, "e4d5", "PxQP"},
                      TextCase{"DescriptivePieceCapture", 1, kWhiteNxB, "e3d5", "NxB"},
                      TextCase{"DescriptiveBlackPieceCapture", 1, kBlackNxB, "e6d4", "NxB"},
                      TextCase{"DescriptiveEnPassant", 1, kPassant, "e5f6", "PxP"},
                      TextCase{"DescriptivePromotion", 1, kQuietPromote, "e7e8q", "P-K8(Q)"},
                      TextCase{"DescriptiveCastling", 1, kCastle, "O-O", "0-0"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The UCI text of a generated move (castling as the king's two-square step).
std::string Uci(const CompactMove& entry) {
    // KindOf yields 1 for the king up to 6 for the pawn; the leading blank in the letter string
    // shifts it so that the kind is the index, 2 giving "q".
    std::string text = chesstest::SquareName(entry.from) + chesstest::SquareName(entry.to);
    if (entry.special & MoveFlag::kPromotion)
        text += " kqnbrp"[Piece::KindOf(entry.promotion)];
    return text;
}

// Our text in the standard form chessops writes: castling with letter O, promotions with "=".
std::string Standard(std::string text) {
    // Works on its own copy of the text. "0-0-0+" becomes "O-O-O+" and "exd8Q+" becomes "exd8=Q+".
    // The search starts at index 1 to pass over a leading piece letter, and the test for a first
    // character from a to h restricts the "=" to pawn moves.
    if (text.rfind("0-0", 0) == 0)
        for (char& c : text)
            if (c == '0')
                c = 'O';
    const std::size_t promotion = text.find_first_of("QRBN", 1);
    if (promotion != std::string::npos && text[0] >= 'a' && text[0] <= 'h')
        text.insert(promotion, "=");
    return text;
}

// Every legal move of every position of seeded random games, written as its short text, reads
// as chessops writes it: the piece letter, the least disambiguation (file, rank or both), the
// capture sign, the promotion, castling and the check and mate signs. The positions bring
// several men of a kind to one square, pins, promotions, en passant and mates.
TEST_F(NotationSymbolsTest, ShortTextsAgreeWithChessopsInRandomGames) {
    chesstest::ChessopsPeer& peer = chesstest::SharedChessops();
    // If the peer is not available the test fails here with the reason in the message; it is not
    // skipped.
    ASSERT_EQ(peer.Missing(), "");
    const char* const fens[] = {
        kStart,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "7k/8/2N1N3/1N3N2/8/1N3N2/2N1N3/4K3 w - - 0 1",
        "7k/8/8/8/2Q1Q3/8/2Q1Q3/4K3 w - - 0 1",
        "r3k3/1P4P1/8/3pP3/8/8/1p4p1/R3K2R w KQq d6 0 1",
    };
    // The seed is fixed and the generator is used directly with a remainder, not through a
    // standard distribution, whose results differ between libraries. As long as the move lists
    // keep their order, the same games are played on each run.
    std::mt19937 random(20270401);
    int compared = 0;
    for (const char* fen : fens) {
        std::unique_ptr<Position> position = chesstest::SetupFromFen(fen);
        ASSERT_NE(position, nullptr) << fen;
        NotationSymbols writer;
        std::string played;
        for (int ply = 0; ply < 40; ++ply) {
            const std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
            // No legal move means mate or stalemate, so this game ends early and the next start
            // position follows.
            if (list->GetCount() == 0)
                break;
            std::string ucis;
            std::vector<std::string> ours;
            for (int i = 0; i < list->GetCount(); ++i) {
                const CompactMove& entry = list->At(i);
                MoveNode node = chesstest::CompletedNode(*position, entry);
                // FormatMove needs the position after the move, so each candidate is played on a
                // clone and the game position stays as it was for the next candidate.
                std::unique_ptr<Position> after(position->Clone());
                after->DoMove(node);
                char text[32] = {};
                writer.FormatMove(*after, node, text, sizeof text);
                ours.push_back(Standard(text));
                ucis += " " + Uci(entry);
            }
            // The request carries the start position, the moves played so far and the candidates.
            // The answer is read as one word per candidate in the same order, so ours and ucis
            // must be filled in step.
            const std::string answer =
                peer.Ask(std::string("san ") + fen + " ;" + played + " ;" + ucis);
            std::istringstream theirs(answer);
            for (std::size_t i = 0; i < ours.size(); ++i) {
                // The word is fresh in each round: if the answer is too short, it stays empty and
                // the comparison fails instead of repeating the previous word.
                std::string word;
                theirs >> word;
                EXPECT_EQ(ours[i], word)
                    << fen << " after" << played << ": " << Uci(list->At(static_cast<int>(i)));
                ++compared;
            }
            // All moves of the failing position are still reported, but the games stop there,
            // which keeps one error from flooding the output.
            if (HasFailure())
                return;
            // The entry refers into the list, which must stay alive until Uci has read it below.
            const CompactMove& entry = list->At(static_cast<int>(random() % list->GetCount()));
            MoveNode node = chesstest::CompletedNode(*position, entry);
            position->DoMove(node);
            played += " " + Uci(entry);
        }
    }
    // Guards against a run that passes because it compared almost nothing, for instance if the
    // lists came back short or the games broke off early.
    EXPECT_GT(compared, 3000);
}

TEST_F(NotationSymbolsTest, StandardScopeWritesExportForm) {
    // Both settings contradict the export form on purpose: no check signs and "S" for the knight.
    // Inside the scope "+" and "N" must appear all the same.
    GetNotationSettings().checkSign = 0;
    GetNotationLetters().Set(3, "S");
    NotationSymbols writer;
    {
        StandardNotationScope scope(&writer);
        EXPECT_EQ(Format(Variant::kClassical, kPromote, "e7d8q", writer), "exd8=Q+");
        EXPECT_EQ(Format(Variant::kClassical, kCastle, "O-O-O", writer), "O-O-O");
        EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "Nf3");
        // A scope inside it finds the export form in force and leaves it so at its end.
        { StandardNotationScope inner(&writer); }
        EXPECT_EQ(Format(Variant::kClassical, kPromote, "e7d8q", writer), "exd8=Q+");
    }
    // The end of the scope has to bring back the caller's sign setting and letters, not the
    // defaults.
    EXPECT_EQ(GetNotationSettings().checkSign, 0);
    EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "Sf3");
}

// The export form is English however the letters were set, also when none of them is the
// English letter of its piece.
TEST_F(NotationSymbolsTest, StandardScopeReplacesLettersOfWhichNoneIsEnglish) {
    // "R" stands for the king here although it is the English rook letter, so a check for familiar
    // letters alone could not tell that this set is not English.
    const char* letters[] = {"R", "D", "C", "F", "T", "O"}; // king to pawn
    for (int kind = 1; kind <= 6; ++kind)
        GetNotationLetters().Set(kind, letters[kind - 1]);
    NotationSymbols writer;
    EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "Cf3");
    {
        StandardNotationScope scope(&writer);
        EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "Nf3");
        EXPECT_EQ(Format(Variant::kClassical, kQuietPromote, "e7e8q", writer), "e8=Q");
    }
    EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "Cf3");
}

TEST_F(NotationSymbolsTest, LocalisedLettersAndFigurines) {
    GetNotationLetters().Set(2, "D");
    GetNotationLetters().Set(3, "S");
    NotationSymbols writer;
    EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "Sf3");
    EXPECT_EQ(Format(Variant::kClassical, kQuietPromote, "e7e8q", writer), "e8D");
    GetNotationLetters().SetFigurines();
    // The literal is split because a hex escape takes in all hex digits that follow, and both "f"
    // and "3" are hex digits.
    EXPECT_EQ(Format(Variant::kClassical, kStart, "g1f3", writer), "\xA4"
                                                                   "f3");
}

// Letters longer than the few bytes a move text usually needs stay whole and in their place.
TEST_F(NotationSymbolsTest, LongLettersStayWholeInTheirPlace) {
    const std::string knight(40, 'N');
    const std::string queen(36, 'Q');
    GetNotationLetters().Set(3, knight.c_str());
    GetNotationLetters().Set(2, queen.c_str());
    NotationSymbols writer;
    // Does what Format does but with 128 bytes, since the texts here run to 44 and 41 characters
    // and would not fit its buffer.
    const auto format = [&writer](const char* fen, const std::string& move) {
        auto position = FromFen(Variant::kClassical, fen);
        MoveNode node = LegalMove(*position, move);
        position->DoMove(node);
        char text[128] = {};
        writer.FormatMove(*position, node, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(format(kThreeKnights, "g1e2"), knight + "g1e2");
    EXPECT_EQ(format(kPromote, "e7d8q"), "exd8" + queen + "+");
}

TEST_F(NotationSymbolsTest, Chess960CastlingBothWings) {
    // The king starts on d1 with rooks on b1 and g1, so the castling text cannot depend on the
    // king leaving e1.
    const char* fen = "1r1k2r1/pppppppp/8/8/8/8/PPPPPPPP/1R1K2R1 w KQkq - 0 1";
    NotationSymbols writer;
    EXPECT_EQ(Format(Variant::kChess960, fen, "O-O", writer), "0-0");
    EXPECT_EQ(Format(Variant::kChess960, fen, "O-O-O", writer), "0-0-0");
    // This scope lasts to the end of the test, so the checks with zeros have to come before it.
    StandardNotationScope scope(&writer);
    EXPECT_EQ(Format(Variant::kChess960, fen, "O-O", writer), "O-O");
}

TEST_F(NotationSymbolsTest, RuleLessVariantWritesSquares) {
    auto position = FromFen(Variant::kIllegal, "4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    // The node is filled by hand instead of through LegalMove. Squares 0 and 5 are a1 and a6.
    // CompleteMove is run on the position before the move, then DoMove. The text shows both
    // squares although the style is the default short one.
    MoveNode node;
    node.from = 0;
    node.to = 5;
    Position::CompleteMove(*position, node);
    position->DoMove(node);
    NotationSymbols writer;
    char text[16] = {};
    writer.FormatMove(*position, node, text, sizeof text);
    EXPECT_STREQ(text, "Ra1-a6");
}

TEST_F(NotationSymbolsTest, BufferSizeIsRespected) {
    auto position = FromFen(Variant::kClassical, kThreeKnights);
    MoveNode node = LegalMove(*position, "g1e2");
    position->DoMove(node);
    NotationSymbols writer;
    // The whole text would be "Ng1e2". With a size of 3 it must stop after two characters and the
    // terminator, and the fourth byte, outside the stated size, must keep its question mark.
    char text[4] = {'?', '?', '?', '?'};
    writer.FormatMove(*position, node, text, 3);
    EXPECT_STREQ(text, "Ng");
    EXPECT_EQ(text[3], '?');
}

TEST_F(NotationSymbolsTest, MoveNumbers) {
    NotationSymbols writer;
    char text[32] = {};
    // Plies count from 0, so an even ply is White's in a game from the normal start: 22 / 2 + 1 =
    // 12. Ply 23 is Black's reply with the same number.
    writer.MoveNumberWithEllipsis(22, text, sizeof text);
    EXPECT_STREQ(text, "12.");
    writer.MoveNumberWithEllipsis(23, text, sizeof text);
    EXPECT_STREQ(text, "12...");
    // This suffix puts a blank after the period and sets the dots for Black apart. MoveNumber
    // leaves those dots out even for a Black ply.
    GetNotationSettings().moveNumberSuffix = '_';
    writer.MoveNumberWithEllipsis(23, text, sizeof text);
    EXPECT_STREQ(text, "12. ... ");
    writer.MoveNumber(23, text, sizeof text);
    EXPECT_STREQ(text, "12. ");
    GetNotationSettings().moveNumberSuffix = 0;
    writer.MoveNumberWithEllipsis(23, text, sizeof text);
    EXPECT_STREQ(text, "12..");
    // Three bytes are exactly enough for "12" and its terminator.
    writer.MoveNumberWithEllipsis(22, text, 3);
    EXPECT_STREQ(text, "12");

    // With Black to move at number 7, ply 0 is Black's seventh move and ply 1 is already White's
    // eighth, so the parity of the ply no longer tells the colour by itself.
    SetupPosition setup(SString(kBlackToMove), kFenPieceLetters);
    setup.isStandardStart = 0;
    setup.startMoveNumber = 7;
    writer.SetStart(setup);
    GetNotationSettings().moveNumberSuffix = '.';
    writer.MoveNumberWithEllipsis(0, text, sizeof text);
    EXPECT_STREQ(text, "7...");
    writer.MoveNumber(1, text, sizeof text);
    EXPECT_STREQ(text, "8.");
    // The setup is released by hand, after the last use of the writer it was given to.
    setup.Free();
}

TEST_F(NotationSymbolsTest, AppendMoveTextNumbersWhiteMovesAndForcedBlackMoves) {
    NotationSymbols writer;
    MoveNode node;
    // The move text is stored in the node beforehand and no position is passed, so AppendMoveText
    // takes it as it stands and adds the number.
    std::snprintf(node.text, sizeof node.text, "Nf3");
    char text[32] = {};
    writer.AppendMoveText(node, 22, false, text, sizeof text);
    EXPECT_STREQ(text, "12.Nf3");
    // The function appends to what is in the buffer, so the buffer must be emptied between the
    // calls.
    text[0] = 0;
    writer.AppendMoveText(node, 23, false, text, sizeof text);
    EXPECT_STREQ(text, "Nf3");
    text[0] = 0;
    writer.AppendMoveText(node, 23, true, text, sizeof text);
    EXPECT_STREQ(text, "12...Nf3");
}

TEST_F(NotationSymbolsTest, FormatMoveAtPutsTheNumberInFront) {
    auto position = FromFen(Variant::kClassical, kStart);
    MoveNode node = LegalMove(*position, "g1f3");
    NotationSymbols writer;
    // Unlike FormatMove, this call is given the position before the move; DoMove is not called
    // here. Ply 0 gives number 1, and 0x8000 gives the text without a number.
    EXPECT_STREQ(writer.FormatMoveAt(*position, node, 0).GetStr(), "1.Nf3");
    EXPECT_STREQ(writer.FormatMoveAt(*position, node, 0x8000).GetStr(), "Nf3");
}

TEST_F(NotationSymbolsTest, LongTextOfMoves) {
    GetInterfaceLetters().SetEnglish();
    // Squares 12 and 28 are b5 and d5. The move is not completed from a position, so it shows
    // neither a piece letter nor a capture.
    Move plain(12, 28, 0);
    EXPECT_STREQ(ToLongText(plain).GetStr(), "b5-d5");
    auto position = FromFen(Variant::kClassical, kCentre);
    Move capture(27, 36, 0);
    // Completing the move against the position is what makes the capture on e5 known, turning "-"
    // into "x". The marker set afterwards adds the star.
    ChessPosition::CompleteMove(*position, capture);
    capture.marker = 1;
    EXPECT_STREQ(ToLongText(capture).GetStr(), "d4xe5*");
    GetInterfaceLetters().SetFigurines();
}

TEST_F(NotationSymbolsTest, FigurineTextBecomesPlainText) {
    GetInterfaceLetters().SetEnglish();
    EXPECT_STREQ(NotationSymbols::FigurineToText("\xB1", false).GetStr(), "+/-");
    EXPECT_STREQ(NotationSymbols::FigurineToText("\xA2"
                                                 "f3\x8D",
                                                 false)
                     .GetStr(),
                 "Kf3x");
    // The second argument switches the transcription of umlauts; with false the byte stays
    // unchanged while figurines and symbols are still replaced.
    EXPECT_STREQ(NotationSymbols::FigurineToText("K\xF6nig", true).GetStr(), "Koenig");
    EXPECT_STREQ(NotationSymbols::FigurineToText("K\xF6nig", false).GetStr(), "K\xF6nig");
    EXPECT_STREQ(NotationSymbols::ReplacePieceFigurines("\xA3\x8D").GetStr(), "Qx");
    GetInterfaceLetters().SetFigurines();
}

// The ASCII forms of export texts: the piece figurines are English letters whatever the
// interface letters, the diagram markers become "#", and only with transcription the umlauts
// become two letters.
TEST_F(NotationSymbolsTest, ExportTextsInAscii) {
    // With figurines as interface letters, a conversion that used them would put symbols back into
    // the text, and the row FigurinesAreEnglish would fail.
    GetInterfaceLetters().SetFigurines();
    struct Case {
        const char* name;
        const char* text;
        bool transcribe;
        const char* ascii;
    };
    const Case cases[] = {
        {"PlainStays", "1.e4 e5", false, "1.e4 e5"},
        {"FigurinesAreEnglish",
         "\xA2"
         "f3\x8D\xA4",
         false, "Kf3xN"},
        {"Evaluations", "\xB1 \xB2 \xB5", false, "+/- +/= -/+"},
        {"DiagramMarkers", "\x04 \x9E", false, "# #"},
        {"UmlautsKept", "K\xF6nig \xDF", false, "K\xF6nig \xDF"},
        {"UmlautsTranscribed", "K\xF6nig \xC4\xDC\xDF", true, "Koenig AeUess"},
        {"SymbolAndUmlaut", "\xB1\xE4", true, "+/-ae"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotationSymbols::ToAscii(c.text, c.transcribe), c.ascii) << c.name;
}

TEST(LocalizedNotation, NormalizeAndText) {
    LocalizedNotation letters;
    // Normalize cuts a name to two characters and makes the first a capital: "kon" becomes "Ko".
    letters.Set(1, "kon");
    letters.Set(6, "");
    letters.Normalize();
    EXPECT_STREQ(letters.Get(1).GetStr(), "Ko");
    letters.SetEnglish();
    letters.Set(6, "");
    // An empty letter shows as a blank, so the string keeps six places and each piece stays at its
    // own.
    EXPECT_STREQ(letters.GetPieceLetters().GetStr(), "KQNBR ");
}

// Refresh takes the names of a new language, normalised, and leaves the letters alone while
// the language stays the same.
TEST(LocalizedNotation, RefreshTakesTheNamesOfANewLanguageOnly) {
    const SString french[6] = {"roi", "dame", "cavalier", "fou", "tour", "pion"};
    const SString other[6] = {"x", "x", "x", "x", "x", "x"};
    LocalizedNotation letters;
    // The names run from king to pawn, and the number identifies the language. The second call
    // with 2 must ignore its names; the call with 3 takes them and turns each "x" into "X".
    letters.Refresh(2, french);
    EXPECT_EQ(letters.language, 2);
    EXPECT_STREQ(letters.GetPieceLetters().GetStr(), "RoDaCaFoToPi");
    letters.Refresh(2, other);
    EXPECT_STREQ(letters.GetPieceLetters().GetStr(), "RoDaCaFoToPi");
    letters.Refresh(3, other);
    EXPECT_STREQ(letters.GetPieceLetters().GetStr(), "XXXXXX");
}

} // namespace notationsymbolstest
