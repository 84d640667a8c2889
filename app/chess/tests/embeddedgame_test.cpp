// The embedded game record: round trips, damaged records and the header label.
#include "app/chess/tests/chesstesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chess/embeddedgame.h"
#include "app/chess/gamecursor.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

namespace {

using chesstest::Square;

// Each test starts from one game whose header is filled in every part the checks look at and whose
// main line is empty. A test adds its moves itself, so a record encoded without AddMoves is a game
// of header data alone.
class EmbeddedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The notation letters are shared by the whole process. They are set to English here
        // because the round trip compares a move text, "Nc6", and TearDown puts a default
        // LocalizedNotation back so that later tests don't inherit the choice.
        GetNotationLetters().SetEnglish();
        embedded.game = std::make_unique<RZGame>();
        GameHeader& header = embedded.game->header;
        header.whitePlayer = RZPlayer("Kasparov", "Garry");
        header.blackPlayer = RZPlayer("Karpov", "Anatoly");
        header.SetWhiteElo(2800);
        header.SetBlackElo(2750);
        header.SetEcoWord(1234);
        // The year is shifted past the nine low bits, which stay zero: 1993 << 9 is 1020416.
        header.tournament = RZTournament("Linares", "Spain", 1993u << 9);
        header.tournament.Type = 3;
        header.tournament.Country = 44;
        header.tournament.Category = 18;
        header.tournament.Rounds = 13;
        header.SetRoundAndSubRound(3, 1);
        header.SetResult(2);
        // The two bytes of 0x1234 differ, so a writer and a reader that disagreed on byte order
        // would be noticed.
        embedded.ownerValue = 0x1234;
        embedded.ownerFlags = 7;
    }
    void TearDown() override { GetNotationLetters() = LocalizedNotation(); }

    // A move is four characters: the origin is read at the start and the destination from the
    // third character on, so "g1f3" gives g1 and f3. GotoEnd makes a second call append to the
    // line. A failed ASSERT leaves only this helper, and the calling test runs on with fewer
    // moves.
    void AddMoves(std::initializer_list<const char*> moves) {
        GameCursor cursor(embedded.game.get());
        cursor.GotoEnd();
        for (const char* move : moves)
            ASSERT_EQ(cursor.AddMove(Square(move), Square(move + 2), 0, GameCursor::kModeOverwrite),
                      0);
    }

    // Uses EXPECT and not ASSERT because a fatal assertion can't stand in a function that returns
    // a value. The length returned must equal the bytes in the vector, which the Decode checks
    // rely on.
    std::vector<std::uint8_t> Encode() const {
        std::vector<std::uint8_t> record;
        const int length = embedded.Encode(record);
        EXPECT_EQ(length, static_cast<int>(record.size()));
        return record;
    }

    EmbeddedGame embedded;
};

TEST_F(EmbeddedGameTest, RoundTripIsByteExact) {
    AddMoves({"e2e4", "e7e5", "g1f3", "b8c6"});
    const std::vector<std::uint8_t> record = Encode();
    EmbeddedGame read;
    ASSERT_EQ(read.Decode(record), static_cast<int>(record.size()));
    const GameHeader& header = read.game->header;
    EXPECT_STREQ(header.whitePlayer.GetLastName().GetStr(), "Kasparov");
    EXPECT_STREQ(header.blackPlayer.GetFirstName().GetStr(), "Anatoly");
    EXPECT_EQ(header.GetBlackElo(), 2750);
    EXPECT_EQ(header.GetEcoWord(), 1234);
    EXPECT_STREQ(header.tournament.GetTitle().GetStr(), "Linares");
    EXPECT_EQ(header.tournament.Rounds, 13);
    EXPECT_EQ(header.GetRound(), 3);
    EXPECT_EQ(header.GetSubRound(), 1);
    EXPECT_EQ(header.GetResult(), 2);
    EXPECT_EQ(read.ownerValue, 0x1234);
    EXPECT_EQ(read.ownerFlags, 7);
    // The count is asserted before nodes[3] is read, as a shorter line would make that index
    // invalid.
    ASSERT_EQ(read.game->body.mainLine.count, 4);
    EXPECT_STREQ(read.game->body.mainLine.nodes[3].text, "Nc6");

    std::vector<std::uint8_t> again;
    read.Encode(again);
    // Encoding the decoded game again also covers the fields not compared one by one above, such
    // as the first names, White's rating and the tournament's category.
    EXPECT_EQ(again, record);
}

TEST_F(EmbeddedGameTest, SetUpPositionAndPromotionTravel) {
    GameCursor cursor(embedded.game.get());
    SetupPosition setup(SString("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"), kFenPieceLetters);
    // The FEN says move 1; the number is changed before the cursor takes the position, and 40 has
    // to come back from the record.
    setup.startMoveNumber = 40;
    cursor.SetupFromPosition(setup);
    setup.Free();
    ASSERT_EQ(cursor.AddMove(Square("a7"), Square("a8"), 5, 0), 0);
    const std::vector<std::uint8_t> record = Encode();
    // Offset 5 is the last byte before White's name, which begins at offset 6.
    EXPECT_EQ(record[5], 0x40);
    EmbeddedGame read;
    ASSERT_EQ(read.Decode(record), static_cast<int>(record.size()));
    EXPECT_FALSE(read.game->body.setup.isStandardStart);
    EXPECT_EQ(read.game->body.setup.startMoveNumber, 40);
    ASSERT_EQ(read.game->body.mainLine.count, 1);
    EXPECT_EQ(read.game->body.mainLine.nodes[0].promotion, 5);
    std::vector<std::uint8_t> again;
    read.Encode(again);
    EXPECT_EQ(again, record);
}

TEST_F(EmbeddedGameTest, GameWithoutMovesEndsWithTheEndMark) {
    const std::vector<std::uint8_t> record = Encode();
    EmbeddedGame read;
    ASSERT_EQ(read.Decode(record), static_cast<int>(record.size()));
    EXPECT_EQ(read.game->body.mainLine.count, 0);
    std::vector<std::uint8_t> again;
    read.Encode(again);
    EXPECT_EQ(again, record);

    // An EmbeddedGame that holds no game at all is a different case from a game without moves: it
    // writes four bytes and nothing after them.
    EmbeddedGame none;
    std::vector<std::uint8_t> head;
    EXPECT_EQ(none.Encode(head), 4);
    EXPECT_EQ(head.size(), 4u);
}

TEST_F(EmbeddedGameTest, LengthEndingInsideBlacksNameKeepsWhitesName) {
    std::vector<std::uint8_t> record = Encode();
    // The sum is 22, the offset of Black's length byte. With 3 added, the declared length is 25,
    // so that length byte and two characters of the name still lie inside it. The vector keeps all
    // its bytes, which means Decode must go by the declared length and not by the data it is
    // given.
    const int blackName = 6 + 1 + 14 + 1; // head, then "Kasparov,Garry" with its length and NUL
    record[0] = 0;
    record[1] = static_cast<std::uint8_t>(blackName + 3);
    EmbeddedGame read;
    // The return value 0 doesn't mean that nothing was read: the game exists and keeps the fields
    // completed before the cut.
    EXPECT_EQ(read.Decode(record), 0);
    ASSERT_TRUE(read.game);
    EXPECT_STREQ(read.game->header.whitePlayer.GetLastName().GetStr(), "Kasparov");
}

TEST_F(EmbeddedGameTest, ShortTooLongAndInconsistentRecordsAreRefused) {
    AddMoves({"e2e4", "e7e5"});
    const std::vector<std::uint8_t> record = Encode();
    EmbeddedGame read;
    // Every prefix: the declared length lies beyond the bytes given.
    for (std::size_t n = 0; n < record.size(); ++n)
        EXPECT_EQ(read.Decode(std::span<const std::uint8_t>(record.data(), n)), 0) << n;
    // Bytes behind the end mark inside the declared length.
    std::vector<std::uint8_t> longer = record;
    longer.push_back(0);
    longer.push_back(0);
    // The length stands in the first two bytes, high byte first. It grows along with the data, so
    // the misplaced end mark is the only inconsistency left. Only the low byte is adjusted, so the
    // sum must not carry past 255.
    longer[1] = static_cast<std::uint8_t>(longer[1] + 2);
    EXPECT_EQ(read.Decode(longer), 0);
    // No end mark: the record ends after the last move.
    std::vector<std::uint8_t> open(record.begin(), record.end() - 2);
    // The end mark takes two bytes, and the length shrinks by the same two, so the record still
    // agrees with its own size.
    open[1] = static_cast<std::uint8_t>(open[1] - 2);
    EXPECT_EQ(read.Decode(open), 0);
    // A declared length below the head.
    std::vector<std::uint8_t> tiny = {0, 3, 0, 0, 0, 0};
    // Six bytes are supplied for a declared length of 3, so the refusal comes from the length
    // itself and not from missing data.
    EXPECT_EQ(read.Decode(tiny), 0);
}

TEST_F(EmbeddedGameTest, MoveFromAnEmptySquareStopsAndKeepsTheMovesBefore) {
    AddMoves({"e2e4", "e7e5", "g1f3"});
    std::vector<std::uint8_t> record = Encode();
    // The third move word stands just before the end mark; its second byte holds the origin.
    const std::size_t third = record.size() - 2 - 1;
    record[third] = static_cast<std::uint8_t>(record[third] + 1);
    EmbeddedGame read;
    EXPECT_EQ(read.Decode(record), 0);
    // The two moves before the damaged one stay in the game although Decode reports 0.
    EXPECT_EQ(read.game->body.mainLine.count, 2);
}

TEST_F(EmbeddedGameTest, HeaderTextAndClone) {
    const SString text = embedded.HeaderText();
    const std::string label = text.GetStr();
    // rfind with position 0 can match only at the start, so this tests the prefix. The text
    // between the ratings and the round is left unchecked.
    EXPECT_EQ(label.rfind("Kasparov,G (2800)-Karpov,A (2750)/", 0), 0u) << label;
    EXPECT_NE(label.find(" (3.1)/1-0"), std::string::npos) << label;
    std::unique_ptr<AnnoObject> copy = embedded.Clone();
    EXPECT_STREQ(copy->ToText().GetStr(), text.GetStr());
    // The copy is reached through the AnnoObject base, and its payload must be the same bytes that
    // Encode writes.
    EXPECT_EQ(copy->ToPayload(), Encode());
    EXPECT_STREQ(EmbeddedGame().HeaderText().GetStr(), "");
}

TEST_F(EmbeddedGameTest, SetFromHeaderMakesAnEmptyClassicalGame) {
    AddMoves({"e2e4"});
    // A copy is taken first, since the argument would otherwise be part of the very game that
    // SetFromHeader changes.
    const GameHeader header = embedded.game->header;
    embedded.SetFromHeader(header);
    // SetUp stored 7, so the flags are replaced and not merged with the old ones.
    EXPECT_EQ(embedded.ownerFlags, 1);
    EXPECT_EQ(embedded.game->body.mainLine.count, 0);
    EXPECT_EQ(embedded.game->header.GetWhiteElo(), 2800);
}

} // namespace
