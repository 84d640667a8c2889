// The PGN reader: every game of the real-game fixtures read with the same main line as
// pgn-extract, and the reader's rules for tokens, tags, comments and symbols on small texts.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnreader.h"
#include "app/pgn/pgntagtable.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/timecontrolperiods.h"
#include "app/chess/variantnames.h"
#include "app/core/nations/nationtable.h"
#include "common/testing/shellquote.h"

namespace {

// The main line of a game in coordinates (e2e4, e7e8q; castling as the king's step).
std::vector<std::string> MainLineCoordinates(RZGame& game) {
    std::vector<std::string> moves;
    GameCursor cursor(&game);
    cursor.GotoStart();
    // The ply is the count of moves already played, so GetMove(GetPly()) is the next move of the
    // main line. A node is therefore read before Forward steps over it, and the loop ends once the
    // ply equals the line's length, at once for a game without moves.
    while (cursor.GetPly() < cursor.GetLineLength()) {
        const MoveNode& node = cursor.GetMove(cursor.GetPly());
        int to = node.to;
        // A square is numbered file * 8 + rank, so for castling the target is rebuilt from the
        // king's rank: file 6 (g) for short, 2 (c) for long. White's short castling gives 6 * 8 +
        // 0 = 48, written g1. The node's own target is not used here, so the text is the same
        // king's step wherever the king started.
        if ((node.special & MoveFlag::kCastlingMask) != 0) {
            const bool isShort = (node.special & (MoveFlag::kWhiteShort | MoveFlag::kBlackShort));
            to = (isShort ? 6 : 2) * 8 + RankOfSquare(node.from);
        }
        std::string text{static_cast<char>('a' + FileOfSquare(node.from)),
                         static_cast<char>('1' + RankOfSquare(node.from)),
                         static_cast<char>('a' + FileOfSquare(to)),
                         static_cast<char>('1' + RankOfSquare(to))};
        // The index is the promotion value less one into a string that begins with a blank: 2
        // gives q, 3 n, 4 b and 5 r. The value must be at least 1 when the flag is set, as 0 would
        // index before the string.
        if (node.special & MoveFlag::kPromotion)
            text += " qnbr"[node.promotion - 1];
        moves.push_back(text);
        cursor.Forward();
    }
    return moves;
}

// pgn-extract's main lines of every game of a file, in coordinates.
std::vector<std::vector<std::string>> PgnExtractMainLines(const std::string& path) {
    // The UCI output with variations, comments, NAGs and tags left out holds only moves and a
    // result for a game. The path passes through a shell and has to be quoted. Without the program
    // at this path the output is empty, so the caller's comparison of game counts fails instead of
    // passing with nothing compared.
    const std::string command = "/usr/games/pgn-extract -Wuci --novars --nocomments --nonags "
                                "--notags -s " +
                                ShellQuoted(path) + " 2>/dev/null";
    // A stream from popen must be closed with pclose, which also waits for the child process, so
    // pclose is the deleter. The deleter is not run for a null pointer, which covers a popen that
    // failed.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::vector<std::string>> games;
    if (!pipe)
        return games;
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        text.append(buffer.data(), n);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A game's moves stand on one line, and blank lines between games are no games. Counting
        // them would shift the lists against the game numbers.
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::vector<std::string> moves;
        std::string word;
        while (words >> word) {
            for (char& c : word) // pgn-extract writes promotion letters in upper case
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            moves.push_back(word);
        }
        // The last word of a line is the result, not a move. A game without moves has only that
        // word and still adds an empty list, so that entry n - 1 stays the line of game n.
        if (!moves.empty())
            moves.pop_back(); // the result
        games.push_back(moves);
    }
    return games;
}

class PgnReaderFixture : public testing::TestWithParam<const char*> {};

TEST_P(PgnReaderFixture, EveryGameHasPgnExtractsMainLine) {
    const std::string path = PgnFixtureCopy(GetParam());
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    const auto expected = PgnExtractMainLines(path);
    // The counts must agree before the loop, as expected is indexed by game number and a shorter
    // list would be read past its end.
    ASSERT_EQ(file.GetGameCount(), static_cast<int>(expected.size()));
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        ASSERT_EQ(file.ReadGame(n, game), 0);
        const auto ours = MainLineCoordinates(game);
        const auto& theirs = expected[static_cast<std::size_t>(n - 1)];
        // The length of the common beginning is counted instead of comparing the lists whole, so
        // that a failure names the first ply that differs. The lines are equal only if this count
        // reaches the end of both: a line that is merely the start of the other fails as well.
        std::size_t same = 0;
        while (same < ours.size() && same < theirs.size() && ours[same] == theirs[same])
            ++same;
        EXPECT_TRUE(same == ours.size() && same == theirs.size())
            << "game " << n << ": " << ours.size() << " against " << theirs.size()
            << " plies, first difference at ply " << same << ": "
            << (same < ours.size() ? ours[same] : "(end)") << " against "
            << (same < theirs.size() ? theirs[same] : "(end)");
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list. The check finds tokens that were refused without changing the main line, for
    // example inside a variation, which the comparison above cannot see.
    EXPECT_TRUE(file.Reader().Messages().empty())
        << "game " << file.Reader().Messages().front().game << " line "
        << file.Reader().Messages().front().line << ": " << file.Reader().Messages().front().token;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnReaderFixture,
                         testing::Values("gnuchess-book_book_1.02_first5000.pgn",
                                         "pgn-extract_test_fischer.pgn",
                                         "pgn-extract_test_petrosian.pgn", "pychess_mate_in_2.pgn",
                                         "pychess_mate_in_3.pgn", "scid_gtest_gameLatin1.pgn",
                                         "scid_gtest_gameUTF8.pgn"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // A test name may hold only letters, digits and underscores, so other
                             // characters are replaced: pychess_mate_in_2.pgn becomes
                             // pychess_mate_in_2_pgn. Two fixtures must not become equal by this,
                             // since the names in a suite have to differ.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Reads the one game of a text.
struct ReadText {
    // Opens the text and reads its first game. With no game found, or with a read that fails,
    // nothing is reported here and the tests see it by what the game holds. The file stays a
    // member because the messages and clocks are asked of its reader afterwards.
    explicit ReadText(const std::string& text) {
        file.OpenText(text);
        if (file.GetGameCount() >= 1)
            file.ReadGame(1, game);
    }
    std::string Moves() {
        std::string out;
        for (const std::string& move : MainLineCoordinates(game))
            out += (out.empty() ? "" : " ") + move;
        return out;
    }
    FilePgn file;
    RZGame game;
};

std::string Game(const std::string& moves, const std::string& tags = "") {
    return "[Event \"T\"]\n[White \"A\"]\n[Black \"B\"]\n" + tags + "\n" + moves + "\n";
}

struct MoveTextCase {
    const char* name;
    const char* tags;
    const char* moves;
    // Moves are joined by single blanks, and the text is empty when no token was read as a move.
    const char* expected;      // main line in coordinates
    std::size_t commentTokens; // tokens turned into comment text
};

class PgnReaderMoveText : public testing::TestWithParam<MoveTextCase> {};

TEST_P(PgnReaderMoveText, ReadsTheMainLine) {
    const MoveTextCase& c = GetParam();
    ReadText read(Game(c.moves, c.tags));
    EXPECT_EQ(read.Moves(), c.expected);
    // The count is needed beside the main line, since a line can stop for two reasons. "1. e4 e5
    // 0-1 2. Nf3" and "1. e4 e5 2. Ke3 Nc6 *" both give e2e4 e7e5, but the first ended at its
    // result with 0 messages, while the second had 2 tokens refused.
    EXPECT_EQ(read.file.Reader().Messages().size(), c.commentTokens);
}

// A refused move leaves the turn where it was, so the reply after it is tried for the wrong side:
// after 2. Ke3 is refused, Nc6 is tried for White, whose knights cannot reach c6, hence 2 tokens.
// Pins decide which piece is meant: with knights on c4 and e4, a king on e1 and a black rook on
// e8, Nd2 can only be the c4 knight, and Ned2 names the pinned one and is refused.
const MoveTextCase kMoveTextCases[] = {
    {"NumbersWithoutBlanks", "", "1.e4 e5 2.Nf3 *", "e2e4 e7e5 g1f3", 0},
    {"BlackMoveNumber", "", "1.e4 1...e5 2. Nf3 1-0", "e2e4 e7e5 g1f3", 0},
    {"NumbersWithoutDotsAndLongNumbers", "", "1 e4 e5 20 Nf3 123.Nc6 1...... Bc4 *",
     "e2e4 e7e5 g1f3 b8c6 f1c4", 0},
    {"NumberGluedToAMove", "", "1.e4 e5 2Nf3 Nc6 *", "e2e4 e7e5", 1},
    {"NumberZeroIsNoMove", "", "0.e4 e5 *", "e2e4 e7e5", 1},
    {"StarGluedToAMoveEndsTheText", "", "1.e4 e5* 2.Nf3", "e2e4 e7e5", 0},
    {"NumberBeforeAVariation", "", "1.e4 e5 2.(2.d4) Nf3 *", "e2e4 e7e5 g1f3", 1},
    {"Coordinates", "", "1. e2e4 g8f6 2. g1f3 *", "e2e4 g8f6 g1f3", 0},
    {"PawnLetterIsNoMove", "", "1. Pe4 e5 *", "", 2},
    {"DisambiguatedKnight", "", "1. Nf3 Nf6 2. Nc3 d6 3. Nd4 Nbd7 *",
     "g1f3 g8f6 b1c3 d7d6 f3d4 b8d7", 0},
    {"CastlingForms", "", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. o-o Nf6 5. d3 O-O *",
     "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6 d2d3 e8g8", 0},
    {"GermanPieces", "[Pieces \"KDTLSB\"]\n", "1. Sf3 d5 2. e4 Dd6 *", "g1f3 d7d5 e2e4 d8d6", 0},
    {"PromotionForms", "[FEN \"8/4P1k1/8/8/8/8/4p1K1/8 w - - 0 1\"]\n[SetUp \"1\"]\n",
     "1. e8=Q e1Q 2. Qe5+ *", "e7e8q e2e1q e8e5", 0},
    {"PromotionWithoutPiece", "[FEN \"8/4P1k1/8/8/8/8/6K1/8 w - - 0 1\"]\n[SetUp \"1\"]\n",
     "1. e8 *", "", 1},
    {"IllegalMoveBecomesComment", "", "1. e4 e5 2. Ke3 Nc6 *", "e2e4 e7e5", 2},
    {"VariationsAndComments", "", "1. e4 {best} (1. d4 d5 (1... Nf6) 2. c4) 1... e5 $1 2. Nf3 *",
     "e2e4 e7e5 g1f3", 0},
    {"ResultEndsTheText", "", "1. e4 e5 0-1 2. Nf3", "e2e4 e7e5", 0},
    {"PinnedKnightLeavesOneMove", "[FEN \"4r2k/8/8/8/2N1N3/8/8/4K3 w - - 0 1\"]\n", "1. Nd2 *",
     "c4d2", 0},
    {"PinnedKnightCannotMove", "[FEN \"4r2k/8/8/8/2N1N3/8/8/4K3 w - - 0 1\"]\n", "1. Ned2 *", "",
     1},
    {"EnPassant", "", "1. e4 a6 2. e5 d5 3. exd6 *", "e2e4 a7a6 e4e5 d7d5 e5d6", 0},
    {"BlockedDoubleStep", "[FEN \"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1\"]\n", "1. e4 *", "", 1},
    {"PawnCaptureWithoutFileIsAmbiguous", "[FEN \"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1\"]\n",
     "1. d5 *", "", 1},
    {"PawnCaptureWithFile", "[FEN \"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1\"]\n", "1. exd5 *", "e4d5",
     0},
    {"KingStepOntoCastlingSquare", "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n", "1. Kf2 *", "e1f2",
     0},
    {"KingMoveToCastlingTarget", "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n", "1. Kg1 *", "e1g1",
     0},
    {"KingCapture", "[FEN \"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1\"]\n", "1. Kxd2 *", "e1d2", 0},
    {"KingCaptureOfDefendedPawnIsNoMove", "[FEN \"4k3/8/8/8/8/4p3/3p4/4K3 w - - 0 1\"]\n",
     "1. Kxd2 *", "", 1},
    {"KingStepIntoCheckIsNoMove", "[FEN \"4kr2/8/8/8/8/8/8/4K3 w - - 0 1\"]\n", "1. Kf2 *", "", 1},
    {"KingStepAlongTheCheckingLineIsNoMove", "[FEN \"4k3/8/8/8/8/8/8/r3K3 w - - 0 1\"]\n",
     "1. Kf1 *", "", 1},
    {"KingStepOffTheCheckingLine", "[FEN \"4k3/8/8/8/8/8/8/r3K3 w - - 0 1\"]\n", "1. Kd2 *", "e1d2",
     0},
    {"KingOutOfReachIsNoMove", "[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n", "1. Kh4 *", "", 1},
    // Whether the side to move is in check carries from move to move: the reply to a check
    // must answer it.
    {"CheckOfTheLastMoveIgnoredIsNoMove", "", "1. e4 f6 2. Qh5+ Nc6 *", "e2e4 f7f6 d1h5", 1},
    {"CheckOfTheLastMoveBlocked", "", "1. e4 f6 2. Qh5+ g6 *", "e2e4 f7f6 d1h5 g7g6", 0},
    // The check state belongs to the position of the line the move is read in: a variation
    // of the checking move, or one the check is in, leaves the other line's state as it was.
    {"CheckAfterAVariationIsAnsweredAgain", "", "1. e4 f6 2. Qh5+ (2. d4 Nc6) 2... Nc6 *",
     "e2e4 f7f6 d1h5", 1},
    {"CheckInAVariationStaysThere", "", "1. e4 f6 2. d4 (2. Qh5+ Nc6) 2... Nc6 *",
     "e2e4 f7f6 d2d4 b8c6", 1},
    {"DiscoveredCheckIgnoredIsNoMove", "[FEN \"4k3/n7/8/8/8/8/4N3/4RK2 w - - 0 1\"]\n",
     "1. Nc3 Nb5 *", "e2c3", 1},
    {"DiscoveredCheckAnswered", "[FEN \"4k3/n7/8/8/8/8/4N3/4RK2 w - - 0 1\"]\n", "1. Nc3 Kd7 *",
     "e2c3 e8d7", 0},
    {"CheckFromTheSetUpPosition", "[FEN \"4k3/8/8/8/8/8/3N4/r3K3 w - - 0 1\"]\n", "1. Nf3 *", "",
     1},
    {"CheckFromTheSetUpPositionBlocked", "[FEN \"4k3/8/8/8/8/8/3N4/r3K3 w - - 0 1\"]\n", "1. Nb1 *",
     "d2b1", 0},
    {"PinnedRookAlongItsLine", "[FEN \"4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1\"]\n", "1. Re5 *", "e2e5",
     0},
    {"PinnedRookTakesThePinner", "[FEN \"4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1\"]\n", "1. Rxe8+ *",
     "e2e8", 0},
    {"PinnedRookOffItsLineIsNoMove", "[FEN \"4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1\"]\n", "1. Rd2 *", "",
     1},
    {"CastlingOutOfCheckIsNoMove", "[FEN \"4k3/8/8/8/8/8/8/r3K2R w K - 0 1\"]\n", "1. O-O *", "",
     1},
    {"CastlingThroughAttackIsNoMove", "[FEN \"4kr2/8/8/8/8/8/8/4K2R w K - 0 1\"]\n", "1. O-O *", "",
     1},
    {"CastlingWithoutTheRightIsNoMove", "[FEN \"4k3/8/8/8/8/8/8/4K2R w - - 0 1\"]\n", "1. O-O *",
     "", 1},
    {"LongCastlingPastTheKnightIsNoMove", "[FEN \"4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1\"]\n",
     "1. O-O-O *", "", 1},
    {"BlackLongCastling", "[FEN \"r3k3/8/8/8/8/8/8/4K3 b q - 0 1\"]\n", "1... O-O-O *", "e8c8", 0},
    // A castling checks by its rook: the reply must answer it.
    {"CheckOfACastlingIgnoredIsNoMove", "[FEN \"5k2/p7/8/8/8/8/8/4K2R b K - 0 1\"]\n",
     "1... a6 2. O-O+ a5 *", "a7a6 e1g1", 1},
    {"CheckOfACastlingAnswered", "[FEN \"5k2/p7/8/8/8/8/8/4K2R b K - 0 1\"]\n",
     "1... a6 2. O-O+ Kg7 *", "a7a6 e1g1 f8g7", 0},
    {"CheckOfALongCastlingIgnoredIsNoMove", "[FEN \"3k4/p7/8/8/8/8/8/R3K3 b Q - 0 1\"]\n",
     "1... a6 2. O-O-O+ a5 *", "a7a6 e1c1", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, PgnReaderMoveText, testing::ValuesIn(kMoveTextCases),
                         [](const testing::TestParamInfo<MoveTextCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PgnReaderTokens, AnIllegalMoveIsReportedWithGameLineAndToken) {
    FilePgn file;
    // The first game has no result mark, so it is the second tag section that ends it. In the
    // second game the pawn on d4 stands between the queen on d1 and d7, which makes Qd7 illegal.
    file.OpenText(Game("1. e4 e5", "") + "\n" + Game("1. d4 d5\n2. Qd7 *", ""));
    ASSERT_EQ(file.GetGameCount(), 2);
    RZGame game;
    file.ReadGame(1, game);
    file.ReadGame(2, game);
    const auto& messages = file.Reader().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].game, 2);
    EXPECT_EQ(messages[0].line, 12);
    EXPECT_EQ(messages[0].token, "Qd7");
}

TEST(PgnReaderTags, RosterDateRoundRatingsAndResult) {
    ReadText read(Game("1. e4 1-0", "[Site \"Hastings\"]\n[Date \"1999.01.??\"]\n"
                                    "[Round \"5.2\"]\n[WhiteElo \"2500\"]\n[EloB \"2400\"]\n"
                                    "[Result \"1-0\"]\n[Board \"3\"]\n"));
    const GameHeader& header = read.game.header;
    // A date is packed as year << 9 | month << 5 | day, with 0 for a part written as question
    // marks. Here the day adds nothing: 1023488 + 32 = 1023520.
    EXPECT_EQ(header.GetDate(), (1999 << 9) | (1 << 5));
    EXPECT_EQ(header.GetRound(), 5);
    // The Board tag is a tag of its own: the round keeps the sub-round its Round gives.
    EXPECT_EQ(header.GetSubRound(), 2);
    const auto board =
        std::find_if(header.tagTexts.tags.begin(), header.tagTexts.tags.end(),
                     [](const HeaderTagTexts::Tag& tag) { return tag.name == "Board"; });
    // Without the tag find_if returns the end of the list, which must not be dereferenced, so the
    // test stops here.
    ASSERT_NE(board, header.tagTexts.tags.end());
    EXPECT_EQ(board->value, "3");
    EXPECT_EQ(header.GetWhiteElo(), 2500);
    EXPECT_EQ(header.GetBlackElo(), 2400);
    EXPECT_EQ(header.GetResult(), 2);
    EXPECT_STREQ(header.tournament.GetTitle().GetStr(), "T");
    // Full moves are counted, not plies: one ply by White already gives 1.
    EXPECT_EQ(header.GetLastByte(), 1);
}

// A name splits at its first comma and keeps its punctuation; one that "Last, First" would
// not give back is kept whole as the last name.
TEST(PgnReaderTags, PlayerNameSplitsAtTheComma) {
    // The test for a split is whether joining the parts with a comma and one blank gives the same
    // text again. "Smyslov,V" would come back with a blank added and "Tal ,  M" with blanks lost,
    // so both stay whole with an empty first name.
    const struct {
        const char* value;
        const char* last;
        const char* first;
    } cases[] = {
        {"Lastname, F.", "Lastname", "F."},
        {"Kasparov, G", "Kasparov", "G"},
        {"Fischer, Robert J.", "Fischer", "Robert J."},
        {"Computer 'Kasparov's Gambit'", "Computer 'Kasparov's Gambit'", ""},
        {"Smyslov,V", "Smyslov,V", ""},
        {"Tal ,  M", "Tal ,  M", ""},
    };
    for (const auto& c : cases) {
        // The tag given here follows the White tag that Game already writes, so the case also
        // relies on the later of two equal tags being the one whose value the header holds.
        ReadText read(Game("*", std::string("[White \"") + c.value + "\"]\n"));
        EXPECT_STREQ(read.game.header.whitePlayer.GetLastName().GetStr(), c.last) << c.value;
        EXPECT_STREQ(read.game.header.whitePlayer.GetFirstName().GetStr(), c.first) << c.value;
    }
}

TEST(PgnReaderTags, DateHelpers) {
    // The shifts bind tighter than the bitwise or, so no brackets are needed: 2024 << 9 is
    // 1036288, May adds 160 and the day 17, together 1036465.
    EXPECT_EQ(PgnDateFromText("2024.05.17"), 17 | 5 << 5 | 2024 << 9);
    EXPECT_EQ(PgnDateFromText("????.??.??"), 0);
    EXPECT_EQ(PgnDateFromText("1980"), 1980 << 9);
    // The result codes are 1 for a draw and 3 for an open result; a White win is 2, as the roster
    // test above expects.
    EXPECT_EQ(PgnResultFromText("1/2-1/2"), 1);
    EXPECT_EQ(PgnResultFromText("*"), 3);
}

TEST(PgnReaderSymbols, SuffixesAndNags) {
    ReadText read(Game("1. e4!? e5 $22 2. Nf3 $18 Nc6 $140 3. Bb5 $99 *"));
    GameCursor cursor(&read.game);
    // A written suffix becomes the number its NAG has: "!?" is 5 and "?!" is 6. A run of signs
    // that is no known suffix, such as "!!!", gives 0.
    EXPECT_EQ(cursor.GetMoveSymbol(0), 5);
    EXPECT_EQ(cursor.GetMoveSymbol(1), 22);
    std::int32_t symbols = 0;
    cursor.GetMove(2).GetSymbols(symbols);
    // The symbols are packed in one word, a byte for each kind: bits 0 to 7 hold the move
    // assessment, 8 to 15 the position assessment and 16 to 23 the prefix. So $18 is looked for
    // after a shift by 8 and $140 after a shift by 16.
    EXPECT_EQ((symbols >> 8) & 0xFF, 18);
    cursor.GetMove(3).GetSymbols(symbols);
    EXPECT_EQ((symbols >> 16) & 0xFF, 140);
    // A NAG of no kind the program names is kept where position assessments go.
    symbols = 0;
    cursor.GetMove(4).GetSymbols(symbols);
    // The whole word is compared, not one byte, so this also checks that the other two bytes
    // stayed empty.
    EXPECT_EQ(symbols, 99 << 8);
    EXPECT_EQ(PgnReader::SuffixSymbol("?!"), 6);
    EXPECT_EQ(PgnReader::SuffixSymbol("!!!"), 0);
}

// Every NAG of a move is kept while the move's three symbol bytes (move assessment, position
// assessment, prefix) have room: each in its kind's byte, else in the first free one.
TEST(PgnReaderSymbols, EveryNagOfAMoveIsKeptWhileItsSymbolsHaveRoom) {
    // Order matters once two NAGs are of one kind. For "$2 $1" the 2 takes the move byte and the 1
    // goes to the next free one: 2 | 1 << 8 = 258. For "$140 $141 $142 $143" the 140 takes the
    // prefix byte, 141 and 142 fill the move and position bytes, and 143 finds no room and is
    // dropped.
    const struct {
        const char* nags;
        std::int32_t symbols;
    } cases[] = {
        {"$1 $14", 1 | 14 << 8},
        {"$14 $1", 1 | 14 << 8},
        {"$1 $2", 1 | 2 << 8},
        {"$2 $1", 2 | 1 << 8},
        {"$14 $16", 16 | 14 << 8},
        {"$1 $2 $3", 1 | 2 << 8 | 3 << 16},
        {"$1 $2 $3 $4", 1 | 2 << 8 | 3 << 16},
        {"$140 $141 $142 $143", 141 | 142 << 8 | 140 << 16},
        {"$12", 12 << 8},
        {"$164", 164 << 8},
        {"$165", 0},
        {"$0", 0},
    };
    // The last three cases mark the range of numbers kept: $164 still gets a byte, while $165 and
    // $0 leave the word at 0.
    for (const auto& c : cases) {
        ReadText read(Game(std::string("1. e4 ") + c.nags + " e5 *"));
        GameCursor cursor(&read.game);
        std::int32_t symbols = 0;
        cursor.GetMove(0).GetSymbols(symbols);
        EXPECT_EQ(symbols, c.symbols) << c.nags;
    }
}

TEST(PgnReaderComments, BeforeTheFirstMoveGoesToTheGameAfterAMoveToTheMove) {
    ReadText read(Game("{Opening note} 1. e4 {good move} e5 *"));
    EXPECT_STREQ(read.game.body.GetGameAnnotations().GetText(7).GetStr(), "Opening note");
    GameCursor cursor(&read.game);
    MoveAnnoBlock* block = cursor.GetMove(0).GetAnnotations();
    // The next line dereferences the block, so a move that was given no annotations has to stop
    // the test here.
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->GetText(7).GetStr(), "good move");
}

TEST(PgnReaderLines, ALongLineIsCutAfterItsLastBlankSoNoTokenSplits) {
    std::string moves;
    // Both knights go out and back, so the position repeats after every four plies and all 120
    // moves stay legal. The text is 30 * 16 + 1 = 481 bytes on one line, several times the
    // reader's 127-byte window, so it has to be cut more than once.
    for (int i = 0; i < 30; ++i)
        moves += "Nf3 Nf6 Ng1 Ng8 ";
    moves += "*";
    ASSERT_GT(moves.size(), 300u);
    ReadText read(Game(moves));
    EXPECT_EQ(MainLineCoordinates(read.game).size(), 120u);
    // A move cut in two would leave pieces that are no moves. They would show up here as messages
    // even if the count above happened to be right.
    EXPECT_TRUE(read.file.Reader().Messages().empty());
}

// Runs of CR and LF end a line and count one line per LF or lone CR; a line longer than the
// window is cut after its last blank, one without a blank at the window's end.
TEST(PgnReaderLines, LineEndsNumbersAndWindowCuts) {
    const std::string longWords = std::string(100, 'a') + " " + std::string(40, 'b') + "\n";
    const std::string longWord = std::string(130, 'c') + "\n";
    const std::string text = "  a b\r\n\r\nc\rd\n\n" + longWords + longWord + "e";
    PgnLineReader lines(text, false);
    std::vector<std::pair<std::string, std::int64_t>> read;
    std::vector<bool> cuts;
    for (PgnLine line; lines.ReadLine(line, static_cast<std::int64_t>(text.size()));) {
        // The text is copied into a string of its own because the same line object is filled again
        // by the next call.
        read.emplace_back(std::string(line.text), line.number);
        cuts.push_back(line.cutInToken);
    }
    // Pieces of one cut line share its number. The first long line has its last blank within the
    // window at offset 100, so it is cut after 101 bytes and keeps that blank. The 130 letters c
    // have no blank and are cut at 127, with 3 left over.
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"a b", 1},
        {"c", 3},
        {"d", 4},
        {std::string(100, 'a') + " ", 6},
        {std::string(40, 'b'), 6},
        {std::string(127, 'c'), 7},
        {"ccc", 7},
        {"e", 8},
    };
    EXPECT_EQ(read, expected);
    // Only the cut inside the word of c's says the next line goes on with its token.
    EXPECT_EQ(cuts, std::vector<bool>({false, false, false, false, false, true, false, false}));

    // A window that ends on a blank, or on the line's end, cuts no token.
    for (const std::string& line :
         {std::string(127, 'd') + " e", std::string(127, 'd') + "\ne", std::string(127, 'd')}) {
        // In all three texts the letters fill the 127-byte window exactly, and only what follows
        // differs: a blank, a line feed or the end of the text. The reader has to look at the byte
        // after the window to know that the token is complete.
        PgnLineReader reader(line, false);
        PgnLine first;
        ASSERT_TRUE(reader.ReadLine(first, static_cast<std::int64_t>(line.size())));
        EXPECT_EQ(first.text, std::string(127, 'd'));
        EXPECT_FALSE(first.cutInToken) << line.size();
    }
}

// A word of a comment longer than the window, on a line of its own or after other words, comes
// back whole: the line the window cut inside it goes on in the next without a blank.
TEST(PgnReaderLines, ACommentWordLongerThanTheWindowIsReadWhole) {
    // The word has 12 + 200 + 16 = 228 bytes, so no window can hold it and at least one cut falls
    // inside it.
    const std::string word = "only-a-fool-" + std::string(200, 'x') + "-would-type-this";
    // With the 7 bytes of "1. f3 {" before them, these 120 letters end exactly at the window's 127
    // bytes. The blank after them is the first byte outside, and the comment must still come back
    // with that one blank between its words.
    const std::string words = std::string(120, 'y');
    const struct {
        std::string moveText;
        int ply; // the move the comment follows
        std::string comment;
    } cases[] = {
        {"1. f3 e5 2. g4\n{ " + word + " }\nQh4# 0-1", 2, word},
        {"1. f3 {a b " + word + " c} e5 0-1", 0, "a b " + word + " c"},
        {"1. f3 {" + words + " " + word + "} e5 0-1", 0, words + " " + word},
    };
    for (const auto& c : cases) {
        ReadText read(Game(c.moveText));
        // Plies are counted from 0, so the comment after 2. g4 belongs to ply 2 and one after 1.
        // f3 to ply 0.
        GameCursor cursor(&read.game);
        MoveAnnoBlock* block = cursor.GetMove(c.ply).GetAnnotations();
        ASSERT_NE(block, nullptr) << c.moveText;
        EXPECT_EQ(std::string(block->GetText(7).GetStr()), c.comment);
    }
}

struct WindowCase {
    const char* name;
    bool utf8;            // the text began with a byte order mark
    const char* across;   // the bytes from offset 126 on
    std::size_t firstEnd; // the length of the first line
};

// Offset 126 is the last byte inside the window. With C3 there and A9 at 127 the cut would split a
// letter, so it moves back to 126. The Latin-1 case begins with a byte that could lead a
// three-byte sequence, but the y two bytes later cannot continue one, so the cut stays at 127.
const WindowCase kWindowCases[] = {
    {"Utf8File", true, "\xC3\xA9y", 126},
    // A UTF-8 text without byte order mark keeps its characters whole too.
    {"Utf8TextWithoutMark", false, "\xC3\xA9y", 126},
    {"ThreeByteCharacter", false, "\xE2\x80\x94y", 126},
    // In a Latin-1 text every byte is a character: the window is cut where it ends.
    {"Latin1Text", false, "\xE9\xB1y", 127},
};

class PgnReaderWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(PgnReaderWindow, NeverSplitsAUtf8Sequence) {
    // 126 ASCII bytes, then the bytes across the 127-byte window.
    const WindowCase& c = GetParam();
    const std::string text = std::string(126, 'x') + c.across + "\n";
    PgnLineReader lines(text, c.utf8);
    PgnLine first;
    PgnLine second;
    ASSERT_TRUE(lines.ReadLine(first, static_cast<std::int64_t>(text.size())));
    ASSERT_TRUE(lines.ReadLine(second, static_cast<std::int64_t>(text.size())));
    EXPECT_EQ(first.text.size(), c.firstEnd);
    // Joined, the two pieces must give the line without its line feed: a cut moved back neither
    // loses the bytes it passes over nor gives them twice.
    EXPECT_EQ(std::string(first.text) + std::string(second.text), text.substr(0, text.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnReaderWindow, testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnFile, GameOffsetsFollowTheTagSections) {
    const std::string text = "junk before\n" + Game("1. e4 *") + "\n" + Game("1. d4 *");
    const auto offsets = BuildPgnGameOffsets(text, false);
    // Two games give three offsets: the last is the end of the text, so that game n reaches from
    // entry n - 1 to entry n, the last game included. The text before the first tag belongs to no
    // game; it is 12 bytes long, hence the first offset.
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], 12);
    EXPECT_EQ(text.substr(static_cast<std::size_t>(offsets[1]), 7), "[Event ");
    EXPECT_EQ(offsets[2], static_cast<std::int64_t>(text.size()));
}

TEST(PgnFile, AFileOf2GiBIsRefused) {
    // A sparse file: its size is 2 GiB without taking disk space.
    char name[] = "/tmp/ardenix_pgn_large_XXXXXX";
    // mkstemp writes the name it chose over the X letters, which is why name is a writable array
    // and not a pointer to a literal.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // The size is 2147483648, one more than a signed 32-bit number can hold. The shift is done in
    // 64 bits, as in int it would overflow.
    ASSERT_EQ(ftruncate(fd, std::int64_t{1} << 31), 0);
    close(fd);
    FilePgn file;
    EXPECT_EQ(file.Open(name), FilePgn::kTooLarge);
    EXPECT_EQ(file.GetGameCount(), 0);
    std::remove(name);
}

TEST(PgnFile, AMissingFileIsNotOpened) {
    FilePgn file;
    EXPECT_EQ(file.Open("/nonexistent/none.pgn"), FilePgn::kNotFound);
    EXPECT_EQ(file.GetGameCount(), 0);
}

struct TimeControlCase {
    const char* name;
    const char* value;
    // A period is its time, its increment for a move, its number of moves and a kind. Both times
    // are in hundredths of a second, so 7200 seconds are 720000.
    TimeControlPeriods expected;
};

// A period without a move number gets 1000 moves, which is also the limit for larger numbers such
// as 2000. The kind is 1 for moves in a time, 0 for sudden death and 3 with an increment. Periods
// after the third are dropped, and those with no time give none.
const TimeControlCase kTimeControlCases[] = {
    {"MovesInTimeThenSuddenDeath", "40/7200:3600", {{{720000, 0, 40, 1}, {360000, 0, 1000, 0}}}},
    {"Increment", "300+5", {{{30000, 500, 1000, 3}}}},
    {"MovesCappedAt1000", "2000/60", {{{6000, 0, 1000, 1}}}},
    {"ThreePeriodsAtMost",
     "40/7200:20/3600:900+30:60",
     {{{720000, 0, 40, 1}, {360000, 0, 20, 1}, {90000, 3000, 1000, 3}}}},
    {"ZeroTimesGiveNoPeriod", "0:40/0", {}},
    {"Unknown", "?", {}},
};

class PgnReaderTimeControl : public testing::TestWithParam<TimeControlCase> {};

TEST_P(PgnReaderTimeControl, PeriodsOfTheTag) {
    EXPECT_TRUE(PgnReader::ParseTimeControl(GetParam().value) == GetParam().expected)
        << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnReaderTimeControl, testing::ValuesIn(kTimeControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnReaderTags, TheTimeControlTagBecomesTheGamesTimeControl) {
    ReadText read(Game("1. e4 *", "[TimeControl \"300+5\"]\n"));
    const MoveAnnoBlock* block = read.game.body.gameAnnotations;
    // The time control lives in the game's annotations, which stay null when nothing was put
    // there, as the next test shows for unequal clocks.
    ASSERT_NE(block, nullptr);
    const TimeControlPeriods periods = TimeControlPeriods::FromTable(block->GetTimeControl());
    EXPECT_TRUE(periods.periods[0] == (TimeControlPeriod{30000, 500, 1000, 3}));
}

TEST(PgnReaderTags, EqualClocksWithoutTimeControlGiveSuddenDeath) {
    // Five minutes are 300 seconds, or 30000 hundredths. Equal clocks give the same period a
    // TimeControl of "300" would: no increment, 1000 moves and kind 0.
    ReadText equal(Game("1. e4 *", "[WhiteClock \"0:05:00\"]\n[BlackClock \"0:05:00\"]\n"));
    ASSERT_NE(equal.game.body.gameAnnotations, nullptr);
    const TimeControlPeriods periods =
        TimeControlPeriods::FromTable(equal.game.body.gameAnnotations->GetTimeControl());
    EXPECT_TRUE(periods.periods[0] == (TimeControlPeriod{30000, 0, 1000, 0}));
    // Clocks that differ say nothing about a common time control, so none is made, and the
    // annotations object is not created either.
    ReadText unequal(Game("1. e4 *", "[WhiteClock \"0:05:00\"]\n[BlackClock \"0:04:00\"]\n"));
    EXPECT_EQ(unequal.game.body.gameAnnotations, nullptr);
}

TEST(PgnReaderTags, ClockTags) {
    EXPECT_EQ(PgnReader::ParseClockTag("1:30:00"), 540000);
    // The side letter and slash before the time are skipped, leaving 310 seconds, or 31000
    // hundredths.
    EXPECT_EQ(PgnReader::ParseClockTag("W/0:05:10"), 31000);
    EXPECT_EQ(PgnReader::ParseClockTag("0:00:00"), 0);
    // A later tag replaces the clock set by an earlier one: WhiteTime gives 60000, then the Clock
    // tag for W makes it 120000. The side letter counts in lower case too, so b sets Black's clock
    // to 90000.
    ReadText read(Game("*", "[WhiteTime \"0:10:00\"]\n[Clock \"W/0:20:00\"]\n"
                            "[Clock \"b/0:15:00\"]\n"));
    EXPECT_EQ(read.file.Reader().GetClock(PgnReader::kWhiteTime), 120000);
    EXPECT_EQ(read.file.Reader().GetClock(PgnReader::kBlackTime), 90000);
    GameHeader header;
    read.file.ReadHeader(1, header);
    // Clocks are kept in the reader, not in the game, and the next read replaces them. They have
    // to be asked for before anything else is read. Reading the header alone leaves White at the
    // WhiteTime value of 10 minutes, without the Clock tag's 20.
    EXPECT_EQ(read.file.Reader().GetClock(PgnReader::kWhiteTime), 60000);
}

TEST(PgnReaderTags, ValueAndKnownTagHelpers) {
    EXPECT_EQ(PgnReader::ExtractTagValue("[Event \"Open\"]"), "Open");
    // A missing closing quote is forgiven and the value ends before the bracket, while a value
    // without an opening quote is empty.
    EXPECT_EQ(PgnReader::ExtractTagValue("[Event \"Open]"), "Open");
    EXPECT_EQ(PgnReader::ExtractTagValue("[Event Open]"), "");
    EXPECT_TRUE(PgnReader::IsKnownTag("[event \"x\"]"));
    EXPECT_FALSE(PgnReader::IsKnownTag("[Eventual \"x\"]"));
    EXPECT_FALSE(PgnReader::IsKnownTag("[Event\"x\"]"));
}

TEST(PgnReaderTags, EveryTagNameGivesItsCodeInAnyCase) {
    for (int code = 0; code < PgnTagTable::kCodeCount; ++code) {
        const std::string name(PgnTagTable::NameOfCode(code));
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(PgnTagTable::CodeOfLine("[" + name + " \"x\"]"), code) << name;
        EXPECT_EQ(PgnTagTable::CodeOfLine("[" + upper + " \"x\"]"), code) << upper;
        // A name counts only when it starts right after the bracket and a blank follows it. A tab,
        // one letter more or a missing first letter gives -1, so no name may be found as a part of
        // another.
        EXPECT_EQ(PgnTagTable::CodeOfLine("[" + name + "\t\"x\"]"), -1) << name;
        EXPECT_EQ(PgnTagTable::CodeOfLine("[" + name + "s \"x\"]"), -1) << name;
        EXPECT_EQ(PgnTagTable::CodeOfLine("[" + name.substr(1) + " \"x\"]"), -1) << name;
    }
    EXPECT_EQ(PgnTagTable::CodeOfLine("[EloW \"2500\"]"), 8);
    EXPECT_EQ(PgnTagTable::CodeOfLine("[elob \"2500\"]"), 9);
    // These lines end too early or have something else where the name should start. The empty line
    // and the lone bracket hold no name to compare at all, and "[Event" has the full name but no
    // blank after it.
    for (const char* line : {"", "[", "[ Event \"x\"]", " Event \"x\"]", "Event \"x\"", "[Event",
                             "[WhiteTeamCountryX \"x\"]"})
        EXPECT_EQ(PgnTagTable::CodeOfLine(line), -1) << line;
}

// A code outside the table names no tag; the first and last codes name theirs.
TEST(PgnReaderTags, NoTagNameOutsideTheCodes) {
    // The lookup gives -1 for a line without a known tag, and that value passed on here yields an
    // empty name instead of an index before the table.
    EXPECT_EQ(PgnTagTable::NameOfCode(-1), "");
    EXPECT_EQ(PgnTagTable::NameOfCode(0), "Event");
    EXPECT_EQ(PgnTagTable::NameOfCode(PgnTagTable::kCodeCount - 1), "Board");
    EXPECT_EQ(PgnTagTable::NameOfCode(PgnTagTable::kCodeCount), "");
}

struct TeamCase {
    const char* name;
    const char* tags;
    // Empty means that the name is not compared, not that it must be empty.
    const char* teamName;
    std::uint32_t number;
    bool hasNation;
};

// A trailing Roman number is taken off the name only for the country tags: "Westend II" becomes
// Westend with number 2, while the WhiteTeam tag keeps it in the name. XXV is 25 and above the
// limit of twenty, so the number is 0, yet it is still removed from the name.
const TeamCase kTeamCases[] = {
    {"NationCode", "[WhiteCountry \"GER\"]\n", "", 0, true},
    {"NationOfAPrefix", "[WhiteCountry \"GER-2\"]\n", "", 0, true},
    {"NationCodeInLowerCase", "[WhiteCountry \"ger\"]\n", "", 0, true},
    {"NationOfANumberedNameAfterABlank", "[WhiteTeamCountry \" GER II\"]\n", "", 2, true},
    {"NameWithRomanNumber", "[WhiteTeamCountry \"Westend II\"]\n", "Westend", 2, false},
    {"NumberAboveTwentyIsZero", "[WhiteTeamCountry \"Westend XXV\"]\n", "Westend", 0, false},
    {"TeamTagKeepsTheWholeName", "[WhiteTeam \"Westend II\"]\n", "Westend II", 0, false},
};

class PgnReaderTeams : public testing::TestWithParam<TeamCase> {};

TEST_P(PgnReaderTeams, TeamOfTheTag) {
    ReadText read(Game("*", GetParam().tags));
    const RZTeam& team = read.game.header.whiteTeam;
    if (GetParam().teamName[0] != '\0') {
        EXPECT_STREQ(team.Name.GetStr(), GetParam().teamName);
    }
    EXPECT_EQ(team.Number, GetParam().number);
    // Only whether a nation was found is checked, so the cases do not depend on the numbers in the
    // nation table.
    EXPECT_EQ(team.Country != 0, GetParam().hasNation);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnReaderTeams, testing::ValuesIn(kTeamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnReaderTags, EventSourceAndVariantTags) {
    ReadText read(Game("1. e4 *", "[EventCountry \"NED\"]\n[EventType \"swiss (blitz)\"]\n"
                                  "[Source \"Magazine\"]\n[SourceDate \"2001.02.03\"]\n"
                                  "[Variant \"Giveaway\"]\n"));
    const GameHeader& header = read.game.header;
    Nation nation;
    nation.FromName(SString("NED"));
    EXPECT_EQ(header.tournament.Country, nation.GetNation());
    // The type holds the kind of event in its low bits and the speed above them: 4 for swiss and
    // 0x20 for blitz, both taken from the one text.
    EXPECT_EQ(header.tournament.Type, 4 | 0x20);
    EXPECT_STREQ(header.source.SecondText.GetStr(), "Magazine");
    EXPECT_EQ(header.source.Date, 3u | 2u << 5 | 2001u << 9);
    EXPECT_NE(header.GetContentFlags() & (1u << 27), 0u);
    EXPECT_EQ(read.game.body.GetVariant(), 1);
    EXPECT_EQ(VariantFromName("CHESS 960"), 2);
    EXPECT_EQ(VariantFromName("chess960"), 2);
    EXPECT_EQ(VariantFromName("Antichess"), 1);
    EXPECT_EQ(VariantFromName("fischerandom"), 2);
    // An unknown variant name gives 0 and an unknown number gives an empty name, so neither lookup
    // needs a check before it.
    EXPECT_EQ(VariantFromName("Crazyhouse"), 0);
    EXPECT_EQ(VariantToName(3), "ouk chatrang");
    EXPECT_EQ(VariantToName(6), "");
}

struct Chess960FenCase {
    const char* name;
    const char* fen;
    int number; // the game's start number, -1 when it has none
};

class PgnReaderChess960 : public testing::TestWithParam<Chess960FenCase> {};

// A Chess960 game's start number comes from the back ranks of its FEN, into the start position
// and the header.
TEST_P(PgnReaderChess960, StartNumberFromTheFen) {
    const Chess960FenCase& c = GetParam();
    ReadText read(
        Game("*", (std::string("[Variant \"Chess 960\"]\n[FEN \"") + c.fen + "\"]\n").c_str()));
    const Position& start = *read.game.body.setup.position;
    ASSERT_EQ(start.GetVariant(), Variant::kChess960);
    // Only the back ranks decide the number. With both e-pawns moved two squares the start is
    // still number 0, but with Black's rook gone from h8 the ranks no longer match and the number
    // is -1, which the header must hold as well.
    EXPECT_EQ(start.AsChessPosition()->GetChess960Number(), c.number);
    EXPECT_EQ(read.game.header.GetEcoKey(), c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Fens, PgnReaderChess960,
    testing::Values(
        Chess960FenCase{"First", "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1", 0},
        Chess960FenCase{"Last", "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1", 959},
        Chess960FenCase{"ShredderLetters",
                        "qrknbbrn/pppppppp/8/8/8/8/PPPPPPPP/QRKNBBRN w GBgb - 0 1", 778},
        Chess960FenCase{"AfterTheFirstMoves",
                        "bbqnnrkr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/BBQNNRKR w KQkq - 0 2", 0},
        Chess960FenCase{"BackRanksMoved", "bbqnnrk1/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQq - 0 1",
                        -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PgnReaderMoves, ANullMovePassesTheTurn) {
    ReadText read(Game("1. e4 -- 2. d4 e5 *"));
    // A null move has square 0 as origin and target, which the coordinates write as a1a1. It
    // counts as a ply, so the next move is White's again.
    EXPECT_EQ(read.Moves(), "e2e4 a1a1 d2d4 e7e5");
    EXPECT_TRUE(read.file.Reader().Messages().empty());
    ReadText inCheck(Game("1. e4 f5 2. Qh5+ -- *"));
    // With the f-pawn gone from f7 the queen on h5 gives check along the diagonal. A side in check
    // cannot pass, so the null move is refused and the line ends with the check.
    EXPECT_EQ(inCheck.Moves(), "e2e4 f7f5 d1h5");
}

TEST(PgnReaderMoves, TheMainLineReplaysIntoABuffer) {
    FilePgn file;
    file.OpenText(Game("1. e4 (1. d4 d5) e5 2. Nf3 {note} Nc6 *"));
    RZGame game;
    GameReplayBuffer buffer;
    // The game is given by its range in the text: its own offset and the next entry, which for the
    // only game is the end of the offsets.
    ASSERT_EQ(file.Reader().ReadGameIntoReplay(buffer, game, file.GetGameOffset(1),
                                               file.GetGameOffset(2)),
              0);
    EXPECT_EQ(buffer.recordedCount, 5); // the start and the four main-line moves
    // Index 0 is the start and index 4 the position after 2... Nc6. That move leaves White's
    // knights as they were at index 3 and changes Black's against the start, which shows that
    // positions are stored by ply and sides are kept apart. The variation's d4 and d5 must not be
    // recorded.
    EXPECT_EQ(buffer.PieceSet(0, Piece::kKnight, 4), buffer.PieceSet(0, Piece::kKnight, 3));
    EXPECT_NE(buffer.PieceSet(1, Piece::kKnight, 4), buffer.PieceSet(1, Piece::kKnight, 0));
}

TEST(PgnReaderInformant, TheMarkTakesSourceVolumeAndSymbols) {
    // The comment before the first move switches on the special reading of title and comments. The
    // title is taken apart: "Linares m" stays as title, blitz goes to the type, 45 names the
    // source volume, and 45/(123) becomes the game's comment.
    ReadText read(Game("{Chess Informant} 1. e4 {#B1 Ue better} e5 *",
                       "[Event \"Linares m-blitz 45/(123)\"]\n"));
    const GameHeader& header = read.game.header;
    EXPECT_STREQ(header.source.SecondText.GetStr(), "Chess Informant");
    EXPECT_STREQ(header.source.Name.GetStr(), "Inf 45");
    EXPECT_STREQ(header.tournament.Title.GetStr(), "Linares m");
    EXPECT_EQ(header.tournament.Type & 0xE0, 0x20);
    ASSERT_NE(read.game.body.gameAnnotations, nullptr);
    EXPECT_STREQ(read.game.body.gameAnnotations->GetText(7).GetStr(), "Inf 45/(123)");
    GameCursor cursor(&read.game);
    // In the move's comment "#B1" is the byte with that hexadecimal value and "Ue" becomes the
    // byte 97, while ordinary words stay as they are.
    ASSERT_NE(cursor.GetMove(0).GetAnnotations(), nullptr);
    EXPECT_EQ(std::string(cursor.GetMove(0).GetAnnotations()->GetText(7).GetStr()),
              "\xB1 \x97 better");
}

TEST(PgnReaderInformant, RoundAndMatchFromTheTitle) {
    ReadText read(Game("{Chess Informant} 1. e4 *", "[Event \"Kasparov-Karpov (m) m/7\"]\n"));
    EXPECT_EQ(read.game.header.GetRound(), 7);
    EXPECT_STREQ(read.game.header.tournament.Title.GetStr(), "Kasparov-Karpov (m) m");
    EXPECT_EQ(read.game.header.tournament.Type & 0x1F, 2);
    // The question mark makes this an ordinary comment, so the title is not taken apart and its
    // "m/7" gives no round.
    ReadText plain(Game("{Chess Informant?} 1. e4 *", "[Event \"Open m/7\"]\n"));
    EXPECT_EQ(plain.game.header.GetRound(), 0);
}

// The moves a tag section alone gives its game: the PlyCount tag's plies counted from the side
// to move of the start position, so that one ply from Black is a move of its own.
struct PlyCountCase {
    const char* name;
    const char* tags;
    int moves;
};

// From White's move the count is (plies + 1) / 2, so 3 plies are 2 moves. When Black begins, the
// first ply fills a move alone: 2 plies are 1... and 2., which makes 2 moves, and a third ply,
// 2..., still belongs to the second.
const PlyCountCase kPlyCountCases[] = {
    {"WhiteNone", "[PlyCount \"0\"]\n", 0},
    {"WhiteOne", "[PlyCount \"1\"]\n", 1},
    {"WhiteTwo", "[PlyCount \"2\"]\n", 1},
    {"WhiteThree", "[PlyCount \"3\"]\n", 2},
    {"BlackNone", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n[PlyCount \"0\"]\n",
     0},
    {"BlackOne", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n[PlyCount \"1\"]\n", 1},
    {"BlackTwo", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n[PlyCount \"2\"]\n", 2},
    {"BlackThree", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n[PlyCount \"3\"]\n",
     2},
};

class PgnReaderPlyCount : public testing::TestWithParam<PlyCountCase> {};

TEST_P(PgnReaderPlyCount, GivesTheMovesOfTheTagSection) {
    FilePgn file;
    // The move text holds only a result, so the number of moves can come from nowhere but the
    // PlyCount tag.
    file.OpenText(Game("*", GetParam().tags));
    RZGame game;
    ASSERT_EQ(file.ReadShortHeader(1, game), 0);
    EXPECT_EQ(game.header.GetLastByte(), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnReaderPlyCount, testing::ValuesIn(kPlyCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The SetUp tag marks a game that starts from its own position: "1" does, "0" does not.
TEST(PgnReaderTags, SetUpOneMarksAStartPosition) {
    for (const auto& [value, marked] : {std::pair{"1", true}, std::pair{"0", false}}) {
        FilePgn file;
        // No FEN tag is given, so the mark depends on the SetUp value alone.
        file.OpenText(Game("*", std::string("[SetUp \"") + value + "\"]\n"));
        GameHeader header;
        ASSERT_EQ(file.ReadHeader(1, header), 0);
        EXPECT_EQ((header.GetContentFlags() & 1u) != 0, marked) << value;
    }
}

// Castling that the position does not allow is no move: in a Chess960 start position whose
// castlings are all blocked (the king beside its rooks, the queen's side full) either side's
// castling stays as comment text, with its message.
TEST(PgnReaderMoves, Chess960CastlingThatIsBlockedIsCommentText) {
    const std::string tags = "[Variant \"Chess 960\"]\n"
                             "[FEN \"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1\"]\n";
    for (const char* castling : {"O-O", "O-O-O"}) {
        ReadText read(Game(std::string("1. ") + castling + " *", tags));
        // The variant is checked first, since under the rules of ordinary chess a refused castling
        // would prove nothing about Chess960. The FEN grants all four castling rights, so it is
        // the occupied squares that forbid the move and not a missing right.
        ASSERT_EQ(read.game.body.setup.position->GetVariant(), Variant::kChess960);
        EXPECT_EQ(read.Moves(), "") << castling;
        const auto& messages = read.file.Reader().Messages();
        ASSERT_EQ(messages.size(), 1u) << castling;
        EXPECT_EQ(messages[0].token, castling);
    }
}

// An en passant capture that uncovers a check only through the square of the pawn it takes
// keeps its check sign: the bishop on b3 reaches the king on f7 once d5 is empty.
TEST(PgnReaderMoves, AnEnPassantCaptureUncoveringACheckIsWrittenWithItsSign) {
    FilePgn file;
    // The capture is given without a check sign, so a sign in the written text must come from the
    // position. After 1... d5 the pawn stands between b3 and f7, and the capturing pawn lands on
    // d6, from where it attacks c7 and e7 but not the king.
    file.OpenText("[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"8/3p1k2/8/4P3/8/1B6/8/4K3 b - - 0 1\"]\n\n"
                  "1... d5 2. exd6 Kg7 *\n");
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game), 0);
    std::string written;
    file.WriteGameToText(game, written);
    EXPECT_NE(written.find("1... d5 2. exd6+ Kg7 *"), std::string::npos) << written;
}

// A game of a variant not played keeps its move text whole, without the line ends and blanks
// around it, whichever line ends the file has.
TEST(PgnReaderTags, AVariantNotPlayedKeepsItsMoveTextWithoutTheBlanksAround) {
    // The same string stands before and after the moves, so both ends are trimmed with LF, CR LF,
    // a blank and a mixture. The result mark is part of the kept text and must survive the
    // trimming.
    for (const char* around : {"\n", "\r\n", " ", "\r\n \n\r\n"}) {
        const std::string text = std::string("[Event \"E\"]\n[Variant \"Crazyhouse\"]\n") + around +
                                 "1. e4 e5 *" + around;
        ReadText read(text);
        ASSERT_NE(read.game.body.gameAnnotations, nullptr);
        EXPECT_STREQ(read.game.body.gameAnnotations->GetText(PgnReader::kCommentKey).GetStr(),
                     "1. e4 e5 *");
    }
}

} // namespace
