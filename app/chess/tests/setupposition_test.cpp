/*
 * Checks how a start position is read from FEN, written back, and stored as a record or in a
 * buffer. Two readers of FEN are held apart: the constructor repairs what it can and still yields
 * a position, while CheckFen refuses faulty text and names the reason. The storage tests write a
 * setup, read it into a second object and compare the FEN of both. A setup's position is released
 * by an explicit Free, which FenSetup does in its destructor and the other tests do at their end.
 */
#include "app/chess/setupposition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chess/position.h"
#include "app/core/data/databuffer.h"

namespace {

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Copies by pointer and length into a std::string, so that the test macros compare contents and
// print readable text on failure.
std::string Text(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// A setup record read from FEN, freed at the end of the test.
struct FenSetup {
    SetupPosition setup;
    explicit FenSetup(const char* fen) : setup(SString(fen), kFenPieceLetters) {}
    ~FenSetup() { setup.Free(); }
    // The pointer cast gives null for a position of another class, so this is for texts that yield
    // a ChessPosition. The reference is good until the destructor frees the setup.
    ChessPosition& Position() { return *dynamic_cast<ChessPosition*>(setup.position); }
    std::string Fen() const { return Text(setup.ToFen(kFenPieceLetters)); }
};

// A default setup already owns a position, so it needs Free like one read from text. Board coding
// 1 is the form with the 28-byte record.
TEST(SetupPosition, DefaultIsTheStandardStart) {
    SetupPosition setup;
    EXPECT_EQ(Text(setup.ToFen(kFenPieceLetters)), kStartFen);
    EXPECT_EQ(setup.isStandardStart, 1);
    EXPECT_EQ(setup.startMoveNumber, 1);
    EXPECT_EQ(setup.boardCoding, 1);
    setup.Free();
}

// Where input and output are the same text, the case shows that nothing was repaired; where they
// differ, the output shows the repair.
struct FenCase {
    const char* name;
    const char* input;
    const char* output;
};

// GoogleTest finds this overload by the argument's type and prints the case name; without it, a
// failure would show the raw bytes of the three pointers.
void PrintTo(const FenCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupPositionFen : public ::testing::TestWithParam<FenCase> {};

TEST_P(SetupPositionFen, ReadsLenientlyAndWritesBack) {
    FenSetup setup(GetParam().input);
    EXPECT_EQ(setup.Fen(), GetParam().output);
}

// En passant survives only if a pawn can capture: e3 stays with a black pawn on d4 beside e4, and
// becomes "-" when none stands on d4 or f4. In OnlyBlackInCheck the side changes from w to b,
// since White could not be on move with Black's king attacked; the shielded king shows that a rook
// behind a piece gives no check. A half-move field "x" also loses the 12 after it, so the counters
// become 0 1. A row of ten pawns keeps eight, and a row of five squares is filled up with empty
// ones.
const FenCase kFenCases[] = {
    {"Start", kStartFen, kStartFen},
    {"EmptyBoard", "8/8/8/8/8/8/8/8 w - - 0 1", "8/8/8/8/8/8/8/8 w - - 0 1"},
    {"EnPassantKept", "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
     "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3"},
    {"EnPassantOnTheAFile", "rnbqkbnr/1ppppppp/8/pP6/8/8/P1PPPPPP/RNBQKBNR w KQkq a6 0 3",
     "rnbqkbnr/1ppppppp/8/pP6/8/8/P1PPPPPP/RNBQKBNR w KQkq a6 0 3"},
    {"EnPassantOnTheHFile", "rnbqkbnr/ppppppp1/8/6Pp/8/8/PPPPPP1P/RNBQKBNR w KQkq h6 0 3",
     "rnbqkbnr/ppppppp1/8/6Pp/8/8/PPPPPP1P/RNBQKBNR w KQkq h6 0 3"},
    {"EnPassantWrongFile", "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq d3 0 3",
     "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
    {"EnPassantNoCapturer", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
    {"KingShieldedByOwnRook", "4k3/8/8/8/8/8/8/4KR1r w - - 0 1", "4k3/8/8/8/8/8/8/4KR1r w - - 0 1"},
    {"OnlyBlackInCheck", "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "4k3/4R3/8/8/8/8/8/4K3 b - - 0 1"},
    {"PlacementOnly", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", kStartFen},
    {"NonNumericHalfMoves", "8/8/8/8/8/8/8/8 w - - x 12", "8/8/8/8/8/8/8/8 w - - 0 1"},
    {"MoveNumberZero", "8/8/8/8/8/8/8/8 w - - 0 0", "8/8/8/8/8/8/8/8 w - - 0 1"},
    {"DoubleSlashIsAnEmptyRow", "4k3//8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
    {"ShortRowThenSlash", "4k/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
    {"LongRowDropsTheSurplus", "4k3/pppppppppp/8/8/8/8/8/4K3 w - - 0 1",
     "4k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1"},
    {"UnknownLettersSkipped", "4k3/8/8/3x4/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
    {"ImpossibleRightsDropped", "4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1",
     "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
    {"Chess960Letters", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1",
     "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1"},
    {"Chess960TwoRights", "r3k2r/8/8/8/8/8/8/R3K2R w Ah - 0 1",
     "r3k2r/8/8/8/8/8/8/R3K2R w Ah - 0 1"},
    {"MoveNumberKept", "8/8/8/8/8/8/8/8 b - - 7 300", "8/8/8/8/8/8/8/8 b - - 7 300"},
    {"HalfMoveClockKept", "4k3/8/8/8/8/8/4P3/4K3 w - - 99 60", "4k3/8/8/8/8/8/4P3/4K3 w - - 99 60"},
};

// The case name becomes the end of the test's name, so names in the table must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, SetupPositionFen, ::testing::ValuesIn(kFenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both texts describe the same board, with king and rooks on their usual squares. The notation of
// the rights alone decides the variant: HAha names rook files and gives Chess960, KQkq gives
// classical chess.
TEST(SetupPosition, FileLettersMakeAChess960Position) {
    FenSetup setup("r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1");
    EXPECT_EQ(setup.Position().GetVariant(), Variant::kChess960);
    EXPECT_EQ(setup.Position().castlingRights, Castling::kAll);
    FenSetup classical("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(classical.Position().GetVariant(), Variant::kClassical);
}

// The text ends after the side to move. White's king on e1 and rook on h1 allow the short side,
// Black's king on e8 and rook on a8 the long side, and the missing move number becomes 1.
TEST(SetupPosition, EmptyCastlingFieldGrantsWhatTheBoardAllows) {
    FenSetup setup("r3k3/8/8/8/8/8/8/4K2R w");
    EXPECT_EQ(setup.Position().castlingRights, Castling::kWhiteShort | Castling::kBlackLong);
    EXPECT_EQ(setup.setup.startMoveNumber, 1);
}

TEST(SetupPosition, OverlongAndGarbageTextsDoNotCrash) {
    const std::string longText(100000, 'p');
    FenSetup overlong(longText.c_str());
    // Square 7 is a8 (file 0, rank 7), the first square a FEN fills. Its black pawn shows that the
    // start of the text was used and the surplus dropped.
    EXPECT_EQ(overlong.Position().board.squares[7], Piece::kPawn + Piece::kBlack);
    FenSetup garbage("\x01\x02 // /// 9999999999999 b 99999999 -- 9999999999 99999999999999");
    EXPECT_NE(garbage.setup.position, nullptr);
    EXPECT_EQ(garbage.setup.startMoveNumber, 1);
    FenSetup hugeNumber("8/8/8/8/8/8/8/8 w - - 0 123456789");
    EXPECT_EQ(hugeNumber.setup.startMoveNumber, 0xFFFF) << "held at the largest 16-bit number";
}

// The message is a fragment to be found in the error, not the whole text, so the wording around it
// may change without breaking a case.
struct BadFenCase {
    const char* name;
    const char* fen;
    const char* message;
};

void PrintTo(const BadFenCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupPositionCheckFen : public ::testing::TestWithParam<BadFenCase> {};

// CheckFen must both return false and fill the error; the found fragment proves that the text was
// refused for the intended reason and not for some other one.
TEST_P(SetupPositionCheckFen, ReportsWhatIsWrong) {
    SString error;
    EXPECT_FALSE(SetupPosition::CheckFen(SString(GetParam().fen), kFenPieceLetters, error));
    EXPECT_NE(Text(error).find(GetParam().message), std::string::npos) << Text(error);
}

// Each text should break one rule, or another message may be reported first; the case without a
// white king therefore asks for Black's castling rights alone. In ASCII the backquote comes just
// before 'a' and 'i' just after 'h', so these two try the edges of the file range. The last two
// en-passant cases put a knight on d6, the target, and on d7, where the pawn must have come from.
// TooMuchMaterial has seven pawns, so one promotion is possible, but its second queen and third
// rook need two.
const BadFenCase kBadFenCases[] = {
    {"Empty", "", "empty"},
    {"ShortRank", "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "rank 7 has 7 squares"},
    {"LongRank", "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "unknown character '9'"},
    {"WideRank", "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "rank 7 has more than 8 squares"},
    {"SevenRanks", "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "7 ranks"},
    {"NineRanks", "8/8/8/8/8/8/8/8/8 w - - 0 1", "more than 8 ranks"},
    {"UnknownPiece", "rnbqkbnr/pppppppp/8/8/3X4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "unknown character 'X'"},
    {"WhiteKingMissing", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w kq - 0 1",
     "white king is missing"},
    {"TwoBlackKings", "rnbqkbnr/pppppppp/8/8/8/2k5/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "more than one black king"},
    {"PawnOnFirstRank", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "pawn on rank 1"},
    {"BadSide", "4k3/8/8/8/8/8/8/4K3 x - - 0 1", "side to move"},
    {"ImpossibleCastling", "4k3/8/8/8/8/8/8/4K3 w K - 0 1", "castling right 'K' is impossible"},
    {"CastlingTwice", "r3k2r/8/8/8/8/8/8/R3K2R w KKkq - 0 1", "given twice"},
    {"CastlingJunk", "r3k2r/8/8/8/8/8/8/R3K2R w KQz - 0 1", "unknown character 'z'"},
    {"EnPassantWrongRank", "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 2",
     "bad en-passant square"},
    {"EnPassantNoPawn", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1",
     "no pawn has just made"},
    {"EnPassantJunk", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq z9 0 1",
     "bad en-passant square"},
    {"EnPassantThreeCharacters", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d66 0 3",
     "bad en-passant square"},
    {"EnPassantFileBeforeA", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq `6 0 3",
     "bad en-passant square"},
    {"EnPassantFileAfterH", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq i6 0 3",
     "bad en-passant square"},
    {"EnPassantTargetTaken", "rnbqkbnr/ppp1pppp/3n4/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
     "no pawn has just made"},
    {"EnPassantOriginTaken", "rnbqkbnr/pppnpppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
     "no pawn has just made"},
    {"BadCounter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1", "bad move counter"},
    {"HugeCounter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 99999999",
     "bad move counter"},
    {"TooManyFields", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra", "more than 6 fields"},
    {"NotToMoveInCheck", "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "cannot arise"},
    {"TooMuchMaterial", "4k3/8/8/8/8/1P6/PPPPPP2/QQRRRK2 w - - 0 1", "cannot arise"},
};

INSTANTIATE_TEST_SUITE_P(Texts, SetupPositionCheckFen, ::testing::ValuesIn(kBadFenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupPosition, CheckFenAcceptsGoodTextsAndRefusesOverlongOnes) {
    SString error;
    EXPECT_TRUE(SetupPosition::CheckFen(SString(kStartFen), kFenPieceLetters, error))
        << Text(error);
    EXPECT_TRUE(SetupPosition::CheckFen(SString("r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1"),
                                        kFenPieceLetters, error));
    EXPECT_TRUE(SetupPosition::CheckFen(
        SString("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3"), kFenPieceLetters,
        error))
        << Text(error);
    // The start FEN has 56 characters, so this text has 356. The 300 added are blanks and bring no
    // new field, so it is the length itself that is refused.
    const std::string overlong = std::string(kStartFen) + std::string(300, ' ');
    EXPECT_FALSE(SetupPosition::CheckFen(SString(overlong.c_str()), kFenPieceLetters, error));
    EXPECT_NE(Text(error).find("too long"), std::string::npos);
}

// Record of the setup, written and read back into a fresh position of the variant.
std::vector<std::uint8_t> Record(const SetupPosition& setup) {
    // ToRecord is given no buffer length, so the buffer must have room for the largest record
    // first. The returned count then cuts it to the bytes written.
    std::vector<std::uint8_t> bytes(SetupPosition::kMaxRecordSize);
    bytes.resize(static_cast<std::size_t>(setup.ToRecord(bytes.data())));
    return bytes;
}

// The sizes are 4 bytes plus the board: 24 bytes in form 1 make 28, and 32 bytes in form 2, half a
// byte for each of 64 squares, make 36. RecordSize must agree with what ToRecord wrote, and the
// form itself must survive the trip.
TEST(SetupPosition, RecordRoundTripsInBothBoardForms) {
    for (std::uint16_t coding : {1, 2}) {
        FenSetup setup("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b Kq - 0 17");
        setup.setup.boardCoding = coding;
        const std::vector<std::uint8_t> bytes = Record(setup.setup);
        ASSERT_EQ(static_cast<int>(bytes.size()), coding == 2 ? 36 : 28);
        EXPECT_EQ(setup.setup.RecordSize(), static_cast<int>(bytes.size()));
        SetupPosition read(bytes.data(), static_cast<int>(bytes.size()), Variant::kClassical);
        EXPECT_EQ(Text(read.ToFen(kFenPieceLetters)), setup.Fen());
        EXPECT_EQ(read.boardCoding, coding);
        read.Free();
    }
}

// The setup record and the buffer form have no field for the half-move clock: read back, the
// position is the same with clock 0, and a position made otherwise starts at 0.
TEST(SetupPosition, RecordsAndMadePositionsHaveNoHalfMoveClock) {
    FenSetup setup("4k3/8/8/8/8/8/4P3/4K3 w - - 37 60");
    EXPECT_EQ(setup.setup.halfMoveClock, 37);
    const std::vector<std::uint8_t> bytes = Record(setup.setup);
    SetupPosition read(bytes.data(), static_cast<int>(bytes.size()), Variant::kClassical);
    EXPECT_EQ(Text(read.ToFen(kFenPieceLetters)), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 60");
    DataBuffer buffer;
    setup.setup.Write(buffer);
    // Reading has to begin at the first byte written, so the buffer is set back between Write and
    // Read.
    buffer.Rewind();
    // The clock is set to 5 before each call below. A 0 afterwards then shows that the call
    // cleared it, and not that it was 0 already.
    read.halfMoveClock = 5;
    ASSERT_TRUE(read.Read(buffer, Variant::kClassical));
    EXPECT_EQ(read.halfMoveClock, 0);
    read.halfMoveClock = 5;
    read.Assign(*setup.setup.position);
    EXPECT_EQ(read.halfMoveClock, 0);
    read.halfMoveClock = 5;
    read.SetStandard(Variant::kClassical);
    EXPECT_EQ(read.halfMoveClock, 0);
    read.Free();
}

// The 36 bytes of form 2 grow by 8 to 44 for this variant. The rooks start on b and g, so the
// letters GBgb come back only if their start squares were stored.
TEST(SetupPosition, Chess960RecordCarriesTheStartSquares) {
    FenSetup setup("1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1");
    setup.setup.boardCoding = 2;
    const std::vector<std::uint8_t> bytes = Record(setup.setup);
    ASSERT_EQ(bytes.size(), 44u);
    SetupPosition read(bytes.data(), 44, Variant::kChess960);
    // Reads the same record again into an object already filled. The return value is the number of
    // bytes used, where 0 would mean refusal.
    EXPECT_EQ(read.FromRecord(bytes.data(), 44), 44);
    EXPECT_EQ(Text(read.ToFen(kFenPieceLetters)),
              "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1");
    read.Free();
}

TEST(SetupPosition, RecordKeepsMoveNumbersAbove255) {
    FenSetup setup("4k3/8/8/8/8/8/8/4K3 w - - 0 300");
    const std::vector<std::uint8_t> bytes = Record(setup.setup);
    // 300 is 256 + 44, so byte 3 holds 44, the low part. Reading back 300 shows that the rest is
    // kept elsewhere in the record.
    EXPECT_EQ(bytes[3], 300 & 0xFF);
    SetupPosition read(bytes.data(), static_cast<int>(bytes.size()), Variant::kClassical);
    EXPECT_EQ(read.startMoveNumber, 300);
    read.Free();
    // The FEN reader takes numbers up to 0xFFFF, but a record has less room. 5000 is therefore
    // held at the record's maximum instead of wrapping round to a small number.
    FenSetup beyond("4k3/8/8/8/8/8/8/4K3 w - - 0 5000");
    const std::vector<std::uint8_t> held = Record(beyond.setup);
    SetupPosition readHeld(held.data(), static_cast<int>(held.size()), Variant::kClassical);
    EXPECT_EQ(readHeld.startMoveNumber, SetupPosition::kMaxRecordMoveNumber);
    readHeld.Free();
}

// Form 1 has room for 32 pieces. Squares 0 to 39 are the files a to e, 40 pawns in all, so the
// record takes form 2 with 36 bytes although the test never asks for it. The variant kIllegal is
// used for a board that chess could not produce.
TEST(SetupPosition, MoreThan32PiecesFallBackToTheNibbleForm) {
    std::unique_ptr<Position> illegal(CreatePosition(Variant::kIllegal));
    auto& chess = dynamic_cast<ChessPosition&>(*illegal);
    for (int square = 0; square < 40; ++square)
        chess.board[square] = Piece::kPawn;
    SetupPosition setup;
    // The default setup owns a start position, which is released before another is set.
    setup.Free();
    setup.Set(chess, 1);
    EXPECT_EQ(setup.RecordSize(), 36);
    const std::vector<std::uint8_t> bytes = Record(setup);
    ASSERT_EQ(bytes.size(), 36u);
    // The first byte names the board form, which the reader needs to know how many bytes follow.
    EXPECT_EQ(bytes[0], 2);
    SetupPosition read(bytes.data(), 36, Variant::kIllegal);
    EXPECT_TRUE(read.position->GetBoard().Equals(chess.board));
    read.Free();
    setup.Free();
}

// FromRecord answers 0 for a record one byte short of 28, for a null pointer, for a form that
// needs more bytes than given, and for a board with too many pieces. A null pointer is refused
// even with a valid length beside it.
TEST(SetupPosition, ShortOrCorruptRecordsAreRefused) {
    FenSetup setup(kStartFen);
    std::vector<std::uint8_t> bytes = Record(setup.setup);
    SetupPosition read(bytes.data(), 27, Variant::kClassical);
    EXPECT_EQ(read.FromRecord(bytes.data(), 27), 0);
    EXPECT_EQ(read.FromRecord(nullptr, 28), 0);
    bytes[0] = 2; // claims the 32-byte nibble form in a 28-byte record
    EXPECT_EQ(read.FromRecord(bytes.data(), 28), 0);
    std::vector<std::uint8_t> dense(28, 0xFF); // every square occupied: runs past 24 bytes
    // Puts a known form back in the first byte, so that the crowded board is what the reader has
    // to refuse.
    dense[0] = 1;
    EXPECT_EQ(read.FromRecord(dense.data(), 28), 0);
    read.Free();
}

TEST(SetupPosition, BufferFormRoundTrips) {
    FenSetup setup("4k3/8/8/8/8/8/8/R3K3 b Q - 0 40");
    DataBuffer buffer;
    setup.setup.Write(buffer);
    buffer.Rewind();
    SetupPosition read;
    ASSERT_TRUE(read.Read(buffer, Variant::kClassical));
    EXPECT_EQ(Text(read.ToFen(kFenPieceLetters)), setup.Fen());
    // Nothing was written to this buffer, so Read must report failure. The setup is still freed
    // afterwards.
    DataBuffer empty;
    EXPECT_FALSE(read.Read(empty, Variant::kClassical));
    read.Free();
}

// One object goes through three changes of position and is freed once at the end. The
// standard-start flag has to follow each change: 0 after Assign, 1 again after SetStandard, for
// Chess960 as well.
TEST(SetupPosition, SetStandardAndAssign) {
    SetupPosition setup;
    FenSetup other("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    setup.Assign(other.Position());
    EXPECT_EQ(setup.isStandardStart, 0);
    EXPECT_EQ(Text(setup.ToFen(kFenPieceLetters)), "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    setup.SetStandard(Variant::kClassical);
    EXPECT_EQ(Text(setup.ToFen(kFenPieceLetters)), kStartFen);
    setup.SetStandard(Variant::kChess960);
    EXPECT_EQ(setup.position->GetVariant(), Variant::kChess960);
    EXPECT_EQ(setup.isStandardStart, 1);
    setup.Free();
}

} // namespace
