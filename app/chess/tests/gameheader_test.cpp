/*
 * Drives a game header through its setters and getters and then through its stored forms. The
 * header combines a record, whose kind decides which setters take effect, with an extension for
 * values the record cannot hold and with texts such as players and tournament. Values are read
 * back directly, after a DataBuffer round trip or after a copy through record bytes. Two tests
 * feed the DataBuffer reader broken or truncated data.
 */
#include "app/chess/gameheader.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A default record has no kind and drops the Elo set on it, so tests that need stored game values
// start from here.
GameHeader GameKindHeader() {
    GameHeader header;
    header.record.InitGame();
    return header;
}

TEST(GameHeader, DefaultHeaderAnswersDefaultsAndIgnoresSetters) {
    GameHeader header;
    EXPECT_EQ(header.record.Kind(), HeaderRecord::KindNone);
    EXPECT_EQ(header.GetResult(), 3);
    EXPECT_EQ(header.GetWhitePlayerIndex(), -1);
    EXPECT_EQ(header.GetDate(), 0);
    EXPECT_EQ(header.GetEcoKey(), -1);
    EXPECT_EQ(header.GetGamePosition(), -1);
    header.SetWhiteElo(2700);
    EXPECT_EQ(header.GetWhiteElo(), 0);
    EXPECT_TRUE(header.IsEmpty());
    header.title = "Notes";
    EXPECT_FALSE(header.IsEmpty());
    header.Clear();
    EXPECT_TRUE(header.IsEmpty());
}

TEST(GameHeader, EcoWordsAndChess960Numbers) {
    GameHeader header = GameKindHeader();
    header.SetEco(64128);
    EXPECT_EQ(header.GetEcoWord(), 0);
    header.SetEcoWord(64128);
    EXPECT_EQ(header.GetEco(), 0);
    EXPECT_EQ(header.GetEcoWord(), 64128);
    EXPECT_EQ(header.GetEcoKey(), -1);
    // A key is stored as a word 64576 higher: 518 becomes 65094. The word 64128 is already past
    // the ECO values, the highest of which here is 64127, but yields no key.
    header.SetEcoFromKey(518);
    EXPECT_EQ(header.GetEcoWord(), 65094);
    EXPECT_EQ(header.GetEcoKey(), 518);
    EXPECT_EQ(header.GetEco(), 0);
    header.SetEcoFromKey(-1);
    EXPECT_EQ(header.GetEcoWord(), 0);
    // 129 is 1 * 128 + 1 and prints as A00/01. 64127 is 500 * 128 + 127 and prints its second part
    // as 99. 127 is 0 * 128 + 127 and has no opening to show.
    header.SetEco(129);
    EXPECT_STREQ(header.GetEcoText().GetStr(), "A00/01");
    header.SetEco(64127);
    EXPECT_STREQ(header.GetEcoText().GetStr(), "E99/99");
    header.SetEco(127);
    EXPECT_EQ(header.GetEcoText().Len(), 0u);
}

TEST(GameHeader, PositionsSplitBetweenRecordAndExtension) {
    GameHeader header = GameKindHeader();
    // 0x80000000 is one more than a signed 32-bit field can hold, so the record gets 0 and the
    // extension the 64-bit value. 100 fits the record again.
    header.SetGamePosition(0x80000000u, 0);
    EXPECT_EQ(header.record.gamePosition, 0);
    EXPECT_EQ(header.extension.gamePosition64, 0x80000000ll);
    EXPECT_EQ(header.GetGamePosition(), 0x80000000ll);
    header.SetGamePosition(100, 0);
    EXPECT_EQ(header.record.gamePosition, 100);
    EXPECT_EQ(header.GetGamePosition(), 100);
    header.SetAnnotationPosition(0xFFFFFFFFu, -1);
    EXPECT_EQ(header.GetAnnotationPosition(), -1);
    EXPECT_EQ(header.extension.checksum, header.extension.Checksum());
    header.ClearPositions();
    EXPECT_EQ(header.GetGamePosition(), 0);
    EXPECT_EQ(header.GetAnnotationPosition(), 0);
}

TEST(GameHeader, ResultBitsAndKindRules) {
    GameHeader header = GameKindHeader();
    header.SetResultInfo(2, 18, 1);
    // SetResult replaces the result alone; 18 and 1 must survive from the call before.
    header.SetResult(1);
    std::uint8_t result = 0;
    std::uint8_t line = 0;
    std::uint8_t qualifier = 0;
    header.GetResultInfo(result, line, qualifier);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(line, 18);
    EXPECT_EQ(qualifier, 1);
    GameHeader text;
    text.record.InitText();
    text.SetRound(4);
    // A text keeps its round but not a sub-round, and a game header answers 0 for the text word.
    text.SetSubRound(5);
    text.SetTextWord(77);
    text.SetTextMediaIndex(9);
    EXPECT_EQ(text.GetRound(), 4);
    EXPECT_EQ(text.GetSubRound(), 0);
    EXPECT_EQ(text.GetTextWord(), 77);
    EXPECT_EQ(text.GetTextMediaIndex(), 9);
    EXPECT_EQ(text.GetWhiteTeamIndex(), -1);
    EXPECT_EQ(header.GetTextWord(), 0);
}

TEST(GameHeader, TitlesOfGamesAndTexts) {
    GameHeader header = GameKindHeader();
    header.blackPlayer = RZPlayer(SString("Kramnik"), SString("Vladimir"));
    EXPECT_STREQ(header.GetTitle().GetStr(), "Kramnik,V");
    header.gameNumber = 7;
    EXPECT_STREQ(header.GetTitle().GetStr(), "7: Kramnik,V");
    header.whitePlayer = RZPlayer(SString("Kasparov"), SString("Garry"));
    // The year stands above the lowest nine bits, so 2000u << 9 has month and day 0 and the title
    // shows the year alone.
    header.tournament = RZTournament(SString("WCh"), SString("London"), 2000u << 9);
    EXPECT_STREQ(header.GetTitle().GetStr(), "7: Kasparov,G - Kramnik,V, WCh London 2000");
    EXPECT_STREQ(header.GetShortTitle().GetStr(), "Kasparov,G - Kramnik,V");
    GameHeader text;
    text.record.InitText();
    text.title = "Opening survey";
    EXPECT_STREQ(text.GetTitle().GetStr(), "Opening survey");
}

TEST(GameHeader, DataBufferFormRoundTrips) {
    GameHeader header = GameKindHeader();
    header.whitePlayer = RZPlayer(SString("Short"), SString("Nigel"));
    header.blackPlayer = RZPlayer(SString("Timman"), SString("Jan"));
    header.tournament = RZTournament(SString("Candidates"), SString("El Escorial"), 1993u << 9);
    header.annotator = RZAnnotator(SString("Nunn"));
    header.whiteTeam = RZTeam(SString("England"), 1);
    header.SetWhiteElo(2655);
    header.SetBlackElo(2620);
    header.SetEcoWord(65094);
    header.SetResultInfo(2, 0, 1);
    // Day in bits 0 to 4, month in bits 5 to 8, year above them: 5 January 1993.
    header.SetDate((1993 << 9) | (1 << 5) | 5);
    header.SetLastByte(300);
    header.SetRoundAndSubRound(13, 2);
    DataBuffer buffer;
    header.Write(buffer);
    // A marker behind the written form: reading it next proves that Read consumed exactly what
    // Write produced.
    buffer.WriteByte(0xAB);
    buffer.Rewind();
    GameHeader back = GameKindHeader();
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(buffer.ReadByte(), 0xAB); // the reader ends behind the team block
    EXPECT_TRUE(back.whitePlayer == header.whitePlayer);
    EXPECT_TRUE(back.tournament.EqualsAll(header.tournament));
    EXPECT_TRUE(back.annotator.Equals(header.annotator));
    EXPECT_TRUE(back.whiteTeam == header.whiteTeam);
    EXPECT_EQ(back.GetWhiteElo(), 2655);
    EXPECT_EQ(back.GetEcoKey(), 518);
    EXPECT_EQ(back.GetResult(), 2);
    EXPECT_EQ(back.GetDate(), header.GetDate());
    EXPECT_EQ(back.GetLastByte(), 300);
    EXPECT_EQ(back.GetSubRound(), 2);
}

TEST(GameHeader, NegativeMoveCountEndsTheRead) {
    GameHeader header = GameKindHeader();
    // 40000 as a signed 16-bit value is -25536, and Read returns false for it. The date is there
    // all the same, as it was read before the stop.
    header.SetLastByte(40000);
    header.SetDate(12345);
    DataBuffer buffer;
    header.Write(buffer);
    buffer.Rewind();
    GameHeader back = GameKindHeader();
    EXPECT_FALSE(back.Read(buffer));
    EXPECT_EQ(back.GetDate(), 12345);
    DataBuffer broken;
    broken.WriteByte(99);
    broken.Rewind();
    EXPECT_FALSE(back.Read(broken));
}

TEST(GameHeader, RecordConversionsDelegate) {
    GameHeader header = GameKindHeader();
    // The index needs three bytes, and `back` starts without a kind, so FromRecord must bring the
    // kind along too.
    header.SetWhitePlayerIndex(0x123456);
    std::vector<std::uint8_t> bytes(kHeaderRecordBuffer);
    ASSERT_EQ(header.ToRecord(bytes), 0);
    GameHeader back;
    ASSERT_EQ(back.FromRecord(bytes), 0);
    EXPECT_EQ(back.GetWhitePlayerIndex(), 0x123456);
}

} // namespace

namespace {

// Every cut of a valid data-buffer form reads without running past the data.
TEST(GameHeader, EveryTruncationReadsSafely) {
    GameHeader header = GameKindHeader();
    header.whitePlayer = RZPlayer(SString("Short"), SString("Nigel"));
    header.source.SetName("Informant");
    header.blackTeam = RZTeam(SString("Team"));
    DataBuffer full;
    header.Write(full);
    const std::int32_t length = full.GetDataLength();
    // Of the cuts from 0 to the full length, exactly one may read successfully and give back the
    // black team. That is the uncut form, since the team block ends the data.
    int complete = 0;
    for (std::int32_t cut = 0; cut <= length; ++cut) {
        DataBuffer part(full.GetData(), cut);
        part.Rewind();
        GameHeader back = GameKindHeader();
        complete += back.Read(part) && back.blackTeam == header.blackTeam ? 1 : 0;
    }
    EXPECT_EQ(complete, 1);
}

} // namespace
