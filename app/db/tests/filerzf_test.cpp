// The game file of the older single-file format: offsets, whole records written and read
// back, stored heads and move data made byte by byte, and damaged records.
#include "app/db/legacy/filerzf.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/db/files/filestatus.h"
#include "app/db/legacy/legacytext.h"
#include "app/db/members/filerzi.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Squares are numbered file by file: a1 is 0, a2 is 1, b1 is 8, and "e4" gives 4 * 8 + 3 = 35. Two
// characters are read and nothing is checked, so a pointer into a longer move text such as "e2e4"
// works too.
int Sq(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// A move text is two squares, the second starting at character 2. The assertion leaves just this
// helper when a move is refused: the test that called it goes on with a shorter game.
void Play(GameCursor& cursor, std::initializer_list<const char*> moves) {
    for (const char* move : moves)
        ASSERT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, 0), 0) << move;
}

// Turns square numbers back into text, the reverse of Sq: 35 / 8 = 4 gives 'e' and 35 % 8 = 3
// gives '4'. Each move is followed by a space, so expected texts end in one. Variations and
// promotion pieces do not show up here.
std::string MainLine(const RZGame& game) {
    std::string text;
    for (int i = 0; i < game.body.mainLine.count; ++i) {
        const MoveNode& node = game.body.mainLine.nodes[i];
        text += std::string{char('a' + node.from / 8), char('1' + node.from % 8),
                            char('a' + node.to / 8), char('1' + node.to % 8)} +
                " ";
    }
    return text;
}

// A game file with its index in a scratch folder; Append writes a game behind the last one.
class FileRzfTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // Initialised from dir, so dir has to stay declared before it.
    SString path = dir.SPath("games.rzf");

    // Entry 0 of the index holds the number the next game will get, which is 1 in a new file, and
    // entry n holds the offset where that game starts. The result is the new game's number, or the
    // status of a failed write, in which case the index entries are not touched here.
    int Append(FileRzf& file, RZGame& game) {
        const int n = int(file.GetGameOffset(0));
        if (const int result = file.WriteGameAt(n, game); result != EC_OK)
            return result;
        // The end of this record is the start of the next one, so entry n + 1 is set as well. A
        // record of 60 bytes at offset 0 would put 60 into entry 2, and entry 0 then goes from 1
        // to 2.
        file.SetGameOffset(n + 1, file.GetGameOffset(n) + file.WriteGame());
        file.SetGameOffset(0, n + 1);
        return n;
    }

    // Appends a game of the one move d2d4 as game 1 and reads its record's head.
    void AppendOneMoveGame(FileRzf& file, RzfRecord& record) {
        RZGame game;
        game.header.record.kindWord = HeaderRecord::KindGame;
        GameCursor cursor(&game);
        Play(cursor, {"d2d4"});
        ASSERT_EQ(Append(file, game), 1);
        ASSERT_EQ(file.ReadRecordHead(1, record, false), EC_OK);
    }

    // Writes a record made by hand as game n (the first at offset 0).
    void WriteRaw(FileRzf& file, const std::vector<std::uint8_t>& bytes) {
        const int n = int(file.GetGameOffset(0));
        const std::int64_t offset = file.GetGameOffset(n);
        ASSERT_EQ(file.Write64(bytes.data(), std::uint64_t(offset), std::int32_t(bytes.size())), 0);
        file.SetGameOffset(n + 1, offset + std::int64_t(bytes.size()));
        file.SetGameOffset(0, n + 1);
    }

    // Lays out a record as head, names, event, moves and comments, and fills in the four lengths
    // from the parts given. Flags, move count and result come from the caller's head. A set-up
    // board is not added: a test that sets kSetupFlag appends the board to the result itself.
    static std::vector<std::uint8_t> RawRecord(RzfRecordHead head, std::string names,
                                               std::string event, std::vector<std::uint8_t> moves,
                                               std::vector<std::uint8_t> comments = {}) {
        // The length takes the low six bits and the top two are kept from the caller's head. Names
        // or an event of 64 characters or more would spill into those two bits.
        head.namesLength = static_cast<std::uint8_t>((head.namesLength & 0xC0) | names.size());
        head.eventLength = static_cast<std::uint8_t>((head.eventLength & 0xC0) | event.size());
        // The stored length is one more than the number of bytes passed in: the single end byte
        // {0} gives 2. Tests that need an exact stored length therefore pass a vector one shorter.
        head.movesLength = static_cast<std::uint16_t>(moves.size() + 1);
        head.commentsLength = static_cast<std::uint16_t>(comments.size());
        const auto headBytes = head.Encode();
        std::vector<std::uint8_t> bytes(headBytes.begin(), headBytes.end());
        std::vector<std::uint8_t> texts(names.begin(), names.end());
        texts.insert(texts.end(), event.begin(), event.end());
        // Names and event are joined before this call, so they are scrambled as one run. The moves
        // are scrambled separately below, and the comments go in unscrambled.
        ScrambleRzfTexts(texts);
        bytes.insert(bytes.end(), texts.begin(), texts.end());
        ScrambleRzfMoves(moves);
        bytes.insert(bytes.end(), moves.begin(), moves.end());
        bytes.insert(bytes.end(), comments.begin(), comments.end());
        return bytes;
    }
};

TEST_F(FileRzfTest, NewFileHasAnEmptyIndexBesideIt) {
    FileRzf file(path, SString("rzf"), true);
    EXPECT_EQ(file.GetError(), EC_CREATED);
    ASSERT_NE(file.GetIndexFile(), nullptr);
    EXPECT_EQ(file.GetGameOffset(0), 1);
    EXPECT_EQ(file.GetGameOffset(1), 0);
    // The index is closed before its bytes are read from disk, so the check sees what was really
    // stored: two entries of four bytes, high byte first.
    file.GetIndexFile()->Close();
    const std::vector<std::uint8_t> index = ReadAll(dir.Path("games.rzi"));
    ASSERT_EQ(index.size(), 8u);
    // The index entry of record 1 at offset 0 is stored as the word 2.
    EXPECT_EQ(index, (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 2}));
    EXPECT_EQ(file.AsRzfFile(), &file);
    EXPECT_EQ(static_cast<FileGame&>(file).AsPgnFile(), nullptr);
}

// Without the create flag a missing file leaves no index object either. Offsets then answer -1 and
// a read answers EC_BAD_PROLOG, so callers can use the object without checking for the index
// first.
TEST_F(FileRzfTest, MissingFileWithoutCreateHasNoIndex) {
    FileRzf file(path, SString("rzf"), false);
    EXPECT_EQ(file.GetError(), EC_MISSING);
    EXPECT_EQ(file.GetIndexFile(), nullptr);
    EXPECT_EQ(file.GetGameOffset(1), -1);
    RZGame game;
    EXPECT_EQ(file.ReadGame(1, game, false), EC_BAD_PROLOG);
}

// The first two letters are kept, which keeps "rxf" and "ryf" apart from "rzf", and the result is
// in lower case even for an upper-case extension.
TEST(FileRzfIndexName, ThirdLetterBecomesI) {
    EXPECT_EQ(std::string(FileRzf::IndexExtension(SString("RZF")).GetStr()), "rzi");
    EXPECT_EQ(std::string(FileRzf::IndexExtension(SString("rxf")).GetStr()), "rxi");
    EXPECT_EQ(std::string(FileRzf::IndexExtension(SString("RYF")).GetStr()), "ryi");
}

TEST_F(FileRzfTest, GameWithVariationsCommentsAndHeaderComesBack) {
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    game.header.whitePlayer = RZPlayer(SString("M\xFCller, Hans"));
    game.header.blackPlayer = RZPlayer(SString("Smith-Jones, Ann"));
    int round = 0;
    int subRound = 0;
    game.header.tournament = RZTournament(SString("Open"), 1999, round, subRound);
    game.header.SetRoundAndSubRound(7, 0);
    game.header.source.SetName(SString("Magazine"));
    game.header.annotator = RZAnnotator(SString("Ann"));
    // The year stands above the low nine bits of the date, which are zero here: 1999 * 512 =
    // 1023488.
    game.header.SetDate(1999 * 512);
    game.header.SetResultInfo(2, 0, 0);
    game.header.SetWhiteElo(2400);
    game.header.SetBlackElo(1500);
    game.header.SetEco(0x1234);
    GameCursor cursor(&game);
    Play(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    // The first argument is the index of the move in the main line. The move symbol comes back in
    // the low byte of that node's symbols and the position symbol in the byte above it, which is
    // why the checks below mask with 0xFF and shift by 8.
    cursor.SetMoveAnnotation(0, 1);      // !
    cursor.SetPositionAnnotation(2, 18); // +-
    // After one ply Black is to move and e7e5 is already there, so c7c5 starts a variation. It
    // hangs on the node it replaces, node 1, and holds two moves.
    cursor.GotoPly(1);
    Play(cursor, {"c7c5", "g1f3"});
    cursor.GotoStart();
    // Node 3 is b8c6. The assertion makes sure that the new block does not overwrite a pointer to
    // an existing one. The text contains a line break, which has to survive the round trip.
    MoveNode& commented = game.body.mainLine.nodes[3];
    ASSERT_EQ(commented.annotations, nullptr);
    commented.annotations = new MoveAnnoBlock;
    commented.annotations->SetText(SString("Sicilian\r\nline"), 0, 7);
    game.body.AddGameComment(SString("A short game"), false);

    {
        // The inner scope destroys the writing object before the file is opened again, so
        // everything checked below comes from disk and not from the writer's memory.
        FileRzf file(path, SString("rzf"), true);
        ASSERT_EQ(Append(file, game), 1);
        EXPECT_GT(file.WriteGame(), RzfRecordHead::kSize);
    }
    FileRzf file(path, SString("rzf"), false);
    ASSERT_EQ(file.GetError(), EC_OK);
    // One stored game makes entry 0 two, as it is the number of the next game.
    EXPECT_EQ(file.GetGameOffset(0), 2);
    RZGame back;
    ASSERT_EQ(file.ReadGame(1, back, true), EC_OK);
    EXPECT_EQ(MainLine(back), "e2e4 e7e5 g1f3 b8c6 ");
    ASSERT_NE(back.body.mainLine.nodes[1].variations, nullptr);
    ASSERT_EQ(back.body.mainLine.nodes[1].variations->count, 1);
    EXPECT_EQ(back.body.mainLine.nodes[1].variations->lines[0].count, 2);
    ASSERT_NE(back.body.mainLine.nodes[0].annotations, nullptr);
    EXPECT_EQ(back.body.mainLine.nodes[0].annotations->GetSymbols() & 0xFF, 1);
    EXPECT_EQ((back.body.mainLine.nodes[2].annotations->GetSymbols() >> 8) & 0xFF, 18);
    ASSERT_NE(back.body.mainLine.nodes[3].annotations, nullptr);
    EXPECT_EQ(std::string(back.body.mainLine.nodes[3].annotations->GetText(7).GetStr()),
              "Sicilian\r\nline");
    ASSERT_NE(back.body.gameAnnotations, nullptr);
    EXPECT_EQ(std::string(back.body.gameAnnotations->GetText(7).GetStr()),
              std::string(game.body.gameAnnotations->GetText(7).GetStr()));

    const GameHeader& h = back.header;
    EXPECT_EQ(h.gameNumber, 1);
    EXPECT_EQ(std::string(h.whitePlayer.GetLastName().GetStr()), "M\xFCller");
    // A "-" inside a name is stored as "_".
    EXPECT_EQ(std::string(h.blackPlayer.GetLastName().GetStr()), "Smith_Jones");
    EXPECT_EQ(std::string(h.tournament.GetTitle().GetStr()), "Open");
    EXPECT_EQ(h.GetRound(), 7);
    EXPECT_EQ(std::string(h.source.GetDisplayName().GetStr()), "Magazine");
    EXPECT_EQ(std::string(h.annotator.GetDisplayName().GetStr()), "Ann");
    EXPECT_EQ(h.GetDate(), 1999 * 512);
    EXPECT_EQ(h.GetResult(), 2);
    EXPECT_EQ(h.GetWhiteElo(), 2400);
    EXPECT_EQ(h.GetBlackElo(), 0); // below the codes' range
    EXPECT_EQ(h.GetEco(), 0x1234);
    EXPECT_EQ(h.GetLastByte(), 2);
    EXPECT_TRUE(file.newerCharacterForm);

    RZGame part;
    // The 3 limits the main line to three plies, and the last argument false leaves the variations
    // out, so c7c5 is missing at node 1 although it is stored.
    ASSERT_EQ(file.ReadGamePart(1, part, 3, false), EC_OK);
    EXPECT_EQ(MainLine(part), "e2e4 e7e5 g1f3 ");
    EXPECT_EQ(part.body.mainLine.nodes[1].variations, nullptr);
}

TEST_F(FileRzfTest, SetUpPositionComesBack) {
    // Chosen so that both moves depend on state beyond the pieces: e5d6 captures en passant on the
    // d6 named in the position, and e8c8 needs Black's castling right. If either were lost on the
    // way, the moves could not be found again.
    const char* fen = "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 30";
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    SetupPosition setup(SString(fen), kFenPieceLetters);
    game.body.SetSetupPosition(setup);
    // The set-up is released straight after it is handed over; from here on the test works with
    // the body's own position.
    setup.Free();
    GameCursor cursor(&game);
    Play(cursor, {"e5d6", "e8c8"});
    FileRzf file(path, SString("rzf"), true);
    ASSERT_EQ(Append(file, game), 1);
    RZGame back;
    ASSERT_EQ(file.ReadGame(1, back, false), EC_OK);
    EXPECT_EQ(std::string(back.body.setup.ToFen(kFenPieceLetters).GetStr()),
              std::string(game.body.setup.ToFen(kFenPieceLetters).GetStr()));
    EXPECT_EQ(back.body.setup.startMoveNumber, 30);
    EXPECT_EQ(MainLine(back), "e5d6 e8c8 ");
    EXPECT_EQ(back.header.GetContentFlags() & 1u, 1u);
}

TEST_F(FileRzfTest, ImplausibleSetUpBoardIsNotUsed) {
    RzfRecordHead head;
    head.flagsByte = RzfRecordHead::kSetupFlag;
    std::vector<std::uint8_t> bytes = RawRecord(head, "", "", {0});
    // RawRecord wrote the flag that announces a board but not the board, so it is appended behind
    // the moves. The record still reads with EC_OK; the game is just not marked as set up.
    bytes.resize(bytes.size() + RzfRecord::kSetupSize, 0); // an empty board: no kings
    FileRzf file(path, SString("rzf"), true);
    WriteRaw(file, bytes);
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game, false), EC_OK);
    EXPECT_EQ(game.body.flags & GameBody::kSetupFlag, 0);
}

TEST_F(FileRzfTest, VariationFlagFollowsTheStoredLengths) {
    FileRzf file(path, SString("rzf"), true);
    // With 10 moves the limit is 2 * 10 + 1 = 21 bytes. A length of 21 is still a plain game, 22
    // sets content flag 2.
    for (int length : {21, 22}) {
        RzfRecordHead head;
        head.moveCount = 10;
        std::vector<std::uint8_t> moves(std::size_t(length - 1), 0);
        WriteRaw(file, RawRecord(head, "A-B", "Ev", moves));
    }
    GameHeader first;
    GameHeader second;
    ASSERT_EQ(file.ReadHeader(1, first, false), EC_OK);
    ASSERT_EQ(file.ReadHeader(2, second, false), EC_OK);
    EXPECT_EQ(first.GetContentFlags() & 2u, 0u);
    EXPECT_EQ(second.GetContentFlags() & 2u, 2u);
    // The "-" in "A-B" divides White from Black, which is why a "-" inside a name has to be stored
    // as another character.
    EXPECT_EQ(std::string(first.whitePlayer.GetLastName().GetStr()), "A");
    EXPECT_EQ(std::string(first.blackPlayer.GetLastName().GetStr()), "B");
}

TEST_F(FileRzfTest, RefusedHeadGivesOne) {
    RzfRecordHead head;
    head.resultCode = 1 | 4; // a draw with evaluation bits
    FileRzf file(path, SString("rzf"), true);
    WriteRaw(file, RawRecord(head, "", "", {0}));
    RZGame game;
    EXPECT_EQ(file.ReadGame(1, game, false), EC_BAD_PROLOG);
    GameHeader header;
    EXPECT_EQ(file.ReadHeader(1, header, true), EC_BAD_PROLOG);
    // The index holds one game, so 5 names no record. The status is the same as for a refused
    // head.
    EXPECT_EQ(file.ReadGame(5, game, false), EC_BAD_PROLOG);
}

TEST_F(FileRzfTest, TruncatedRecordIsAReadFailure) {
    RzfRecordHead head;
    std::vector<std::uint8_t> bytes = RawRecord(head, "Long-Names", "Event", {1, 2, 0});
    FileRzf file(path, SString("rzf"), true);
    WriteRaw(file, bytes);
    // The head stays whole and is accepted; three of the ten name bytes remain. The failure
    // therefore comes from reading the rest and has a status other than the EC_BAD_PROLOG of a
    // refused head.
    file.SetSize(RzfRecordHead::kSize + 3);
    RZGame game;
    EXPECT_EQ(file.ReadGame(1, game, false), EC_READ_FAILED);
}

TEST_F(FileRzfTest, MoveNumberOutsideTheListEndsTheGame) {
    // Move 1 of the start position is a2a3 (square a2 comes first); black has no move 126.
    RzfRecordHead head;
    FileRzf file(path, SString("rzf"), true);
    // Move numbers count from 1, since 0 ends a line. The 126 stops the game without an error, and
    // the valid 1 behind it is no longer played.
    WriteRaw(file, RawRecord(head, "", "", {1, 127 - 1, 1, 0}));
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game, false), EC_OK);
    EXPECT_EQ(MainLine(game), "a2a3 ");
}

TEST_F(FileRzfTest, SkippedVariationPassesOverItsComments) {
    // 1.a3 (skipped: 1.a4 with a comment) 1...a5 with a comment; the comment entries run in
    // the order of the moves, so the skipped one must be passed over.
    RzfRecordHead head;
    // Bit 0x80 marks a move with a comment entry. Traced: 1 plays a2a3, 0x7F opens the variation,
    // 2 | 0x80 is a2a4 with a comment, 0x80 alone closes the variation, 1 | 0x80 is a7a5 with a
    // comment, 0 ends the game.
    const std::vector<std::uint8_t> moves = {1, 0x7F, 2 | 0x80, 0x80, 1 | 0x80, 0};
    // An entry opens with 0xFF, followed here by its symbol: 2 belongs to the skipped a2a4 and 1
    // to a7a5. Without passing over the first entry, a7a5 would come back with symbol 2.
    const std::vector<std::uint8_t> comments = {0xFF, 2, 0xFF, 1, 0xFF};
    FileRzf file(path, SString("rzf"), true);
    WriteRaw(file, RawRecord(head, "", "", moves, comments));
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game, false), EC_OK);
    EXPECT_EQ(MainLine(game), "a2a3 a7a5 ");
    EXPECT_EQ(game.body.mainLine.nodes[0].variations, nullptr);
    ASSERT_NE(game.body.mainLine.nodes[1].annotations, nullptr);
    EXPECT_EQ(game.body.mainLine.nodes[1].annotations->GetSymbols() & 0xFF, 1);
}

TEST_F(FileRzfTest, FlagsAreRewrittenInTheHead) {
    FileRzf file(path, SString("rzf"), true);
    RzfRecord record;
    // An assertion inside the helper ends the helper alone. This wrapper ends the test too, so
    // that it does not go on with an unread record.
    ASSERT_NO_FATAL_FAILURE(AppendOneMoveGame(file, record));
    record.head.flagsByte |= RzfRecordHead::kDeletedFlag | RzfRecordHead::kMarkedFlag;
    // With true the head alone is written and the texts stay as they are. With false, further
    // down, the texts are written too and have to fill exactly the space they had.
    ASSERT_EQ(file.WriteRecordHead(1, record, true), EC_OK);
    GameHeader header;
    ASSERT_EQ(file.ReadHeader(1, header, true), EC_OK);
    // The two flags of the one head byte end up in different fields of the header: bit 0x80 of
    // kindWord and 0x8000 in the extra word.
    EXPECT_EQ(header.record.kindWord & 0x80, 0x80);
    EXPECT_EQ(header.GetExtraWord(), 0x8000);
    RZGame back;
    ASSERT_EQ(file.ReadGame(1, back, false), EC_OK);
    EXPECT_EQ(MainLine(back), "d2d4 ");
    // Texts of another length do not fit the record.
    record.white = "Somebody";
    EXPECT_EQ(file.WriteRecordHead(1, record, false), EC_BAD_PROLOG);
    EXPECT_EQ(file.WriteRecordHead(9, record, true), EC_BAD_PROLOG);
}

TEST_F(FileRzfTest, OtherVariantsStoreNoMoves) {
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    game.body.ResetToVariant(1);
    GameCursor cursor(&game);
    Play(cursor, {"e2e4"});
    FileRzf file(path, SString("rzf"), true);
    ASSERT_EQ(Append(file, game), 1);
    RzfRecord record;
    ASSERT_EQ(file.ReadRecordHead(1, record, true), EC_OK);
    // The write succeeds although the game holds e2e4, but the stored length of 1 counts no move
    // bytes at all.
    EXPECT_EQ(record.head.movesLength, 1);
}

// The round of a game whose event title (the text before ";") names none, read with the
// short header: a one- or two-digit number in parentheses of the event text whose "(" does
// not follow "/"; three digits are no round.
TEST_F(FileRzfTest, TheRoundInParenthesesHasOneOrTwoDigits) {
    FileRzf file(path, SString("rzf"), true);
    // Round 0 stands for none found. A letter before "(" does no harm, as "x(99)" shows, while
    // empty and unclosed parentheses give no round.
    const struct {
        const char* event;
        int round;
    } cases[] = {{"Open;(7)", 7},  {"Open;(12)", 12}, {"Open;x(99)", 99}, {"Open;(123)", 0},
                 {"Open;/(7)", 0}, {"Open;()", 0},    {"Open;(7", 0}};
    for (const auto& c : cases) {
        RzfRecordHead head;
        WriteRaw(file, RawRecord(head, "A-B", c.event, {0}));
    }
    // Games are numbered from 1 and were written in the order of the table, so game n belongs to
    // case n - 1.
    for (int n = 1; n <= int(std::size(cases)); ++n) {
        RZGame game;
        ASSERT_EQ(file.ReadShortHeader(n, game, false), EC_OK) << cases[n - 1].event;
        EXPECT_EQ(game.header.GetRound(), cases[n - 1].round) << cases[n - 1].event;
    }
}

// How many variations a game holds, guessed from the stored move bytes per move: more than
// 2, 4, 10 and 18 bytes a move (and one) are the steps; more than 200 comment bytes add 4.
// Both sides of each step.
TEST_F(FileRzfTest, AnnotationKindsFollowTheStoredBytesPerMove) {
    FileRzf file(path, SString("rzf"), true);
    // With 10 moves the steps lie at 41, 101 and 181 bytes, and one byte more gives the next kind.
    // Going from 21 to 22 leaves the kind at 0: that step changes content flag 2 instead. The last
    // pair keeps the moves short, so the 4 comes from the comments alone.
    const struct {
        std::size_t movesLength; // as stored: the move bytes and their end
        std::size_t comments;
        int kinds;
    } cases[] = {{21, 0, 0},  {22, 0, 0},  {41, 0, 0},  {42, 0, 1},   {101, 0, 1},
                 {102, 0, 2}, {181, 0, 2}, {182, 0, 3}, {21, 200, 0}, {21, 201, 4}};
    for (const auto& c : cases) {
        RzfRecordHead head;
        head.moveCount = 10;
        WriteRaw(file, RawRecord(head, "A-B", "Ev", std::vector<std::uint8_t>(c.movesLength - 1, 0),
                                 std::vector<std::uint8_t>(c.comments, 0)));
    }
    for (int n = 1; n <= int(std::size(cases)); ++n) {
        GameHeader header;
        ASSERT_EQ(file.ReadHeader(n, header, false), EC_OK) << n;
        EXPECT_EQ(header.GetAnnotationKinds(), cases[n - 1].kinds)
            << cases[n - 1].movesLength << " " << cases[n - 1].comments;
    }
}

// Entry 0 of the index is the game count, not a game: its head is never written.
TEST_F(FileRzfTest, NoHeadIsWrittenForEntryZero) {
    FileRzf file(path, SString("rzf"), true);
    RzfRecord record;
    ASSERT_NO_FATAL_FAILURE(AppendOneMoveGame(file, record));
    // The file is closed before both readings, so the bytes on disk are compared. The status alone
    // would not show a write that happened before the refusal.
    file.Close();
    const std::vector<std::uint8_t> before = ReadAll(dir.Path("games.rzf"));
    EXPECT_EQ(file.WriteRecordHead(0, record, true), EC_BAD_PROLOG);
    EXPECT_EQ(file.WriteRecordHead(-1, record, true), EC_BAD_PROLOG);
    file.Close();
    EXPECT_EQ(ReadAll(dir.Path("games.rzf")), before);
}

// A comment entry without symbols or text gives the move no annotation block; one with a
// symbol does.
TEST_F(FileRzfTest, AnEmptyCommentEntryIsNoAnnotation) {
    RzfRecordHead head;
    // 1.a3 and 1...a6, both marked as commented: the first entry empty, the second a symbol.
    const std::vector<std::uint8_t> moves = {1 | 0x80, 1 | 0x80, 0};
    const std::vector<std::uint8_t> comments = {0xFF, 0, 0xFF, 1};
    FileRzf file(path, SString("rzf"), true);
    WriteRaw(file, RawRecord(head, "", "", moves, comments));
    RZGame game;
    ASSERT_EQ(file.ReadGame(1, game, false), EC_OK);
    ASSERT_EQ(game.body.mainLine.count, 2);
    // The empty entry is still used up by the first move; otherwise the second move would get it
    // and lose its symbol.
    EXPECT_EQ(game.body.mainLine.nodes[0].annotations, nullptr);
    ASSERT_NE(game.body.mainLine.nodes[1].annotations, nullptr);
    EXPECT_EQ(game.body.mainLine.nodes[1].annotations->GetSymbols() & 0xFF, 1);
}

// The short header of a set-up game carries its position unless only the head is read; an
// implausible set-up board gives the start position.
TEST_F(FileRzfTest, TheShortHeaderCarriesAPlausibleSetUpOnly) {
    const char* fen = "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 30";
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    SetupPosition setup(SString(fen), kFenPieceLetters);
    game.body.SetSetupPosition(setup);
    setup.Free();
    FileRzf file(path, SString("rzf"), true);
    ASSERT_EQ(Append(file, game), 1);
    RzfRecordHead head;
    head.flagsByte = RzfRecordHead::kSetupFlag;
    std::vector<std::uint8_t> bytes = RawRecord(head, "", "", {0});
    bytes.resize(bytes.size() + RzfRecord::kSetupSize, 0); // an empty board: no kings
    WriteRaw(file, bytes);
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // Game 1 is the valid set-up and game 2 the empty board. Reading the head alone gives the
    // start position even for game 1, so that position does not prove that a game has no set-up.
    for (const auto& [n, headOnly, expected] :
         {std::tuple{1, false, std::string(fen)}, std::tuple{1, true, start},
          std::tuple{2, false, start}, std::tuple{2, true, start}}) {
        RZGame read;
        ASSERT_EQ(file.ReadShortHeader(n, read, headOnly), EC_OK) << n;
        EXPECT_EQ(std::string(read.body.setup.ToFen(kFenPieceLetters).GetStr()), expected)
            << n << " " << headOnly;
    }
}

// A game read for the search comes with its moves and header.
TEST_F(FileRzfTest, AGameReadForTheSearchHasItsMoves) {
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    GameCursor cursor(&game);
    Play(cursor, {"e2e4", "e7e5", "g1f3"});
    FileRzf file(path, SString("rzf"), true);
    ASSERT_EQ(Append(file, game), 1);
    GameReplayBuffer buffer;
    RZGame read;
    ASSERT_EQ(file.ReadGameWithSource(buffer, read, 1), EC_OK);
    EXPECT_EQ(MainLine(read), "e2e4 e7e5 g1f3 ");
    EXPECT_EQ(read.header.gameNumber, 1);
    // One game is stored, so number 2 names no record, and any status but EC_OK will do.
    EXPECT_NE(file.ReadGameWithSource(buffer, read, 2), EC_OK);
}

} // namespace
