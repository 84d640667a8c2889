/*
 * Checks the annotation block of a chess move through its public calls: adding, replacing and
 * removing entries, picking texts by language, merging, and the two ways out of memory. A block is
 * filled by setters and read back by getters, and the entry count tells replacing from adding. For
 * the binary form, Write puts the entry count first, so a test rewinds the buffer, takes the count
 * off and passes it to Read. The text form is a string with '@' tags that ToTextForm builds and
 * FromTextForm parses. Tests build their own blocks and share no state, so they run in any order.
 */
#include "app/chess/moveannoblock.h"

#include "app/core/data/boardmarks.h"
#include "app/core/data/databuffer.h"
#include "app/core/dates/packeddate.h"
#include "framework/base/container.h"

#include <gtest/gtest.h>

namespace {

// Wraps raw bytes as a stored object and returns it through the base type, so the result can be
// handed straight to the setters that take over an annotation object.
std::unique_ptr<AnnoObject> Object(std::vector<std::uint8_t> bytes) {
    return std::make_unique<StoredAnnoObject>(std::move(bytes));
}

TEST(MoveAnnoBlock, NewBlockAnswersDefaultsAndGrowsByFour) {
    MoveAnnoBlock block;
    // Absent numbers do not share one default. Time and colour answer -1, because 0 is a time a
    // move can really have, while medals answer 0.
    EXPECT_EQ(block.GetTime(), -1);
    EXPECT_EQ(block.GetColor(), -1);
    EXPECT_EQ(block.GetMedals(), 0);
    EXPECT_EQ(block.GetText(7).Len(), 0u);
    EXPECT_EQ(block.GetTraining(), nullptr);
    EXPECT_EQ(block.GetEngineEval().kind, -1);
    // An index beyond the entries is answered with an entry of type 0, so a caller can probe a
    // block without checking the count first.
    EXPECT_EQ(block.EntryAt(3).type, 0);
    for (int i = 0; i < 4; ++i)
        block.Append(static_cast<std::uint16_t>(40 + i), i);
    // Four entries fill the first step of storage exactly. The fifth makes it grow from 4 to 8.
    EXPECT_EQ(block.GetCapacity(), 4);
    block.Append(50, 0);
    EXPECT_EQ(block.GetCapacity(), 8);
    // Types 40, 41, 42 and 43 went in at indexes 0 to 3, so type 42 is found at index 2.
    EXPECT_EQ(block.FindType(42), 2);
    EXPECT_EQ(block.FindType(99), MoveAnnoBlock::kNone);
    block.Clear();
    EXPECT_EQ(block.GetCount(), 0);
    // Clear gives the storage back as well as the entries, which is why the capacity falls from 8
    // to 0.
    EXPECT_EQ(block.GetCapacity(), 0);
}

TEST(MoveAnnoBlock, TextSettersAddReplaceAppendAndRemove) {
    MoveAnnoBlock block;
    block.SetText("abc", 0, 7);
    // An empty text is the way to remove: it takes out the entry of the same language instead of
    // storing an empty one.
    block.SetText("", 0, 7);
    EXPECT_EQ(block.GetCount(), 0);
    block.SetText("abc", 0, 7);
    block.AppendText("def", 0, 7);
    // AppendText puts one space between the old and the new text. Appending an empty text below
    // must not leave that space dangling at the end.
    EXPECT_STREQ(block.GetText(7).GetStr(), "abc def");
    block.AppendText("", 0, 7);
    EXPECT_STREQ(block.GetText(7).GetStr(), "abc def");
    // Texts before and after the move are separate kinds. Language 1 now has a text before the
    // move and none after it, so the two queries must differ.
    block.SetPreText("pre", 0, 1);
    EXPECT_TRUE(block.HasPreTextFor(1));
    EXPECT_FALSE(block.HasTextFor(1));
    block.SetGroupText("g", 2, 0);
    EXPECT_TRUE(block.HasGroupText(2, 0));
    // Language 5 has no text in group 2, so the lookup falls back to the one stored under language
    // 0.
    EXPECT_STREQ(block.GetGroupTextAnyLanguage(2, 5).GetStr(), "g");
    block.RemoveAllTexts();
    EXPECT_FALSE(block.HasText());
    EXPECT_FALSE(block.HasPreText());
    // Group texts survive RemoveAllTexts, which clears the texts before and after the move.
    EXPECT_TRUE(block.HasGroupText(2, 0));
}

TEST(MoveAnnoBlock, NumericSettersFollowTheirRules) {
    MoveAnnoBlock block;
    block.SetMedals(0);
    EXPECT_FALSE(block.HasMedals());
    // Zero is a value that sync can hold, so the first call adds an entry. The second call with
    // the same value takes it out again, so repeating the call is not harmless.
    block.SetSync(0);
    EXPECT_TRUE(block.HasSync());
    block.SetSync(0);
    EXPECT_FALSE(block.HasSync());
    block.SetTime(0);
    EXPECT_EQ(block.GetTime(), 0);
    // Time 0 is kept as a real value, so removal needs a value of its own, which is -1.
    block.SetTime(-1);
    EXPECT_FALSE(block.HasTime());
    block.SetSymbols(0x0105);
    EXPECT_EQ(block.GetSymbols(), 0x0105);
    block.SetSymbols(0);
    EXPECT_FALSE(block.HasSymbols());
    // The bits above the low word are dropped: 0x10003 is kept as 3.
    block.SetCriticalPosition(0x10003);
    EXPECT_EQ(block.GetCriticalPosition(), 3);
    block.SetMedals(5);
    EXPECT_EQ(block.GetMedals(), 5);
    block.SetMedals(-5);
    EXPECT_FALSE(block.HasMedals());
    // The percentages belong to the time control entry. Without one the setter stores nothing and
    // creates no entry, so the time control has to be set first.
    block.SetWhiteTimePercent(80);
    EXPECT_FALSE(block.HasTimeControl());
    block.SetTimeControl(Object(std::vector<std::uint8_t>(33, 0)));
    // Each percentage keeps its low 15 bits: 0x18050 becomes 0x0050 and 0xFFFF becomes 0x7FFF. The
    // two values do not disturb each other.
    block.SetWhiteTimePercent(0x18050);
    block.SetBlackTimePercent(0xFFFF);
    EXPECT_EQ(block.GetWhiteTimePercent(), 0x0050);
    EXPECT_EQ(block.GetBlackTimePercent(), 0x7FFF);
    // A null object removes the entry. On a block without such an entry, as with the training
    // below, it adds nothing.
    block.SetTimeControl(nullptr);
    EXPECT_FALSE(block.HasTimeControl());
    block.SetTraining(nullptr);
    EXPECT_FALSE(block.HasTraining());
    EvalScore score;
    // An empty block answers kind -1, so kind 0 already marks a present evaluation. The negative
    // value checks that the sign survives storage.
    score.kind = 0;
    score.value = -30;
    score.depth = 9;
    block.SetEngineEval(score);
    EXPECT_EQ(block.GetEngineEval().value, -30);
    EXPECT_EQ(block.GetEngineEval().depth, 9);
    block.RemoveEngineEval();
    EXPECT_FALSE(block.HasEngineEval());
}

// The all-languages key 7 comes first and the other languages follow in rising order, here 7, 1, 3
// although they were added as 3, 7, 1.
TEST(MoveAnnoBlock, TextsSortIntoLanguageOrder) {
    MoveAnnoBlock block;
    block.SetText("three", 0, 3);
    block.SetSymbols(5);
    block.SetText("seven", 0, 7);
    block.SetText("one", 0, 1);
    Container texts(16u);
    block.GetTexts(texts);
    ASSERT_EQ(texts.Count(), 3u);
    // The cast relies on GetTexts filling the container with SString objects and nothing else.
    EXPECT_STREQ(static_cast<SString*>(texts.GetCntObject(0))->GetStr(), "seven");
    EXPECT_STREQ(static_cast<SString*>(texts.GetCntObject(1))->GetStr(), "one");
    EXPECT_STREQ(static_cast<SString*>(texts.GetCntObject(2))->GetStr(), "three");
    EXPECT_EQ(block.EntryAt(1).type, 3); // other types keep their places
    std::set<int> languages;
    // The languages come from the text entries, so the symbols entry adds no number to the set.
    block.CollectTextLanguages(languages);
    EXPECT_EQ(languages, (std::set<int>{1, 3, 7}));
}

TEST(MoveAnnoBlock, DisplayTextPicksLanguages) {
    MoveAnnoBlock block;
    block.SetText("english", 0, 0);
    block.SetText("all", 0, 7);
    // The settings hold the first language, the second language and the mode. Language 1 has no
    // text here, so mode 0 falls back to language 0.
    TextDisplaySettings settings{1, 0, 0};
    SString out;
    MoveAnnoBlock::GetDisplayText(out, block, 0, settings, 2, 0);
    EXPECT_STREQ(out.GetStr(), "all");
    MoveAnnoBlock::GetDisplayText(out, block, 1, settings, 2, 0);
    EXPECT_STREQ(out.GetStr(), "english");
    // The string still holds "english" from the call before, so an empty result shows that an
    // index past the last text clears the output.
    MoveAnnoBlock::GetDisplayText(out, block, 2, settings, 2, 0);
    EXPECT_EQ(out.Len(), 0u);
    settings.mode = 2;
    MoveAnnoBlock::GetDisplayText(out, block, 1, settings, 2, 0);
    EXPECT_STREQ(out.GetStr(), "english");
}

TEST(MoveAnnoBlock, MergeKeepsDifferentLanguagesAndReplacesObjects) {
    MoveAnnoBlock german;
    german.SetText("Deutsch", 0, 1);
    german.SetEmbeddedGame(Object({1}));
    MoveAnnoBlock english;
    english.SetText("English", 0, 0);
    english.SetEmbeddedGame(Object({2}));
    english.SetGroupText("video text", 1, 0);
    german.SetGroupText("Videotext", 1, 1);
    // Merging matches texts by language, so both stay. An embedded game has no language, so the
    // incoming object with byte 2 replaces the one with byte 1. Group texts are matched by group
    // and language together, so both texts of group 1 stay too.
    german.Merge(english);
    EXPECT_STREQ(german.GetText(1).GetStr(), "Deutsch");
    EXPECT_STREQ(german.GetText(0).GetStr(), "English");
    EXPECT_EQ(german.GetEmbeddedGame()->ToPayload(), std::vector<std::uint8_t>{2});
    EXPECT_STREQ(german.GetGroupText(1, 1).GetStr(), "Videotext");
    EXPECT_STREQ(german.GetGroupText(1, 0).GetStr(), "video text");

    MoveAnnoBlock target;
    target.SetText("mine", 0, 7);
    MoveAnnoBlock other;
    other.SetText("theirs", 0, 7);
    other.SetPreText("before", 0, 0);
    // Where the target already has a text in that language, its own text stays in front and the
    // incoming one follows in quotes after the name. Where it has none, as for the text before the
    // move, the name and a colon are put in front without quotes.
    target.MergeWithAttribution(other, "Ann");
    EXPECT_STREQ(target.GetText(7).GetStr(), "mine Ann: 'theirs'");
    EXPECT_STREQ(target.GetPreText(0).GetStr(), "Ann: before");
}

TEST(MoveAnnoBlock, RemoveKindsByMask) {
    MoveAnnoBlock block;
    block.SetTraining(Object({0, 0}));
    block.SetVideo("clip");
    block.SetGroupText("about the clip", 1, 3);
    block.SetText("stays", 0, 7);
    block.SetColor(4);
    // The mask has one bit for a kind: 0x200 is bit 9 and takes the training.
    block.RemoveKinds(0x200);
    EXPECT_FALSE(block.HasTraining());
    // Bit 18 takes the video and with it the text of group 1, which would otherwise describe a
    // clip that is gone.
    block.RemoveKinds(1 << 18);
    EXPECT_FALSE(block.HasVideo());
    EXPECT_FALSE(block.HasGroupText(1, 3));
    block.RemoveKinds(1 << 29);
    EXPECT_FALSE(block.HasColor());
    EXPECT_TRUE(block.HasText());
    // In -1 every bit is set, so the text that outlived the single masks goes as well.
    block.RemoveKinds(-1);
    EXPECT_EQ(block.GetCount(), 0);
}

// Remaining clock times and send times live in memory only: copies keep them, the stored form
// leaves them out, and a zero value removes them.
TEST(MoveAnnoBlock, ClocksAndSendTimesStayInMemory) {
    MoveAnnoBlock block;
    block.SetWhiteClock(6000);
    block.SetBlackClock(5900);
    // The year sits above the low nine bits of the date. In the time, the byte 0x1E gives the 30
    // minutes that are checked below.
    block.SetCorrespondenceTime(PackedDate(2024u << 9), PackedTime(0x0C1E0000));
    block.SetSymbols(1);
    const MoveAnnoBlock copy(block);
    EXPECT_EQ(copy.GetWhiteClock(), 6000);
    EXPECT_EQ(copy.GetBlackClock(), 5900);
    PackedDate date(0);
    PackedTime time;
    ASSERT_TRUE(copy.GetCorrespondenceTime(date, time));
    EXPECT_EQ(date.GetYear(), 2024u);
    EXPECT_EQ(time.GetMinutes(), 30u);
    DataBuffer buffer;
    block.Write(buffer);
    buffer.Rewind();
    // The count is stored ahead of the records and is not read by Read itself. The cast keeps a
    // count above 32767 from turning negative.
    const std::uint16_t count = static_cast<std::uint16_t>(buffer.ReadShort());
    MoveAnnoBlock back;
    ASSERT_TRUE(back.Read(count, buffer));
    EXPECT_EQ(back.GetCount(), 1);
    EXPECT_TRUE(back.HasSymbols());
    block.SetWhiteClock(0);
    block.SetBlackClock(0);
    block.SetCorrespondenceTime(PackedDate(0), PackedTime());
    // Both clocks and the send time are gone again, and the symbols entry is the one that remains.
    EXPECT_EQ(block.GetCount(), 1);
    EXPECT_FALSE(block.HasCorrespondenceData());
}

// The block writer reuses no cleared room: each entry's bytes must be exactly the record its
// stored form writes, whatever an earlier, longer record left in memory.
TEST(MoveAnnoBlock, DataBufferFormHoldsExactlyEachStoredRecord) {
    MoveAnnoBlock longer;
    longer.SetText(SString(std::string(3000, 'x').c_str()), 0, 1);
    DataBuffer first;
    longer.Write(first);

    MoveAnnoBlock block;
    block.SetSymbols(0x0105);
    block.SetText("note", 0, 1);
    block.SetTimeControl(Object(std::vector<std::uint8_t>(33, 3)));
    DataBuffer buffer;
    block.Write(buffer);
    buffer.Rewind();
    ASSERT_EQ(buffer.ReadShort(), block.GetCount());
    for (std::uint16_t i = 0; i < block.GetCount(); ++i) {
        // The scratch space is larger than the largest length a 16-bit prefix can state. It is
        // then cut to the size that ToStored returns, so that the comparison covers the record and
        // no padding.
        std::vector<std::uint8_t> expected(0x10000, 0);
        expected.resize(block.EntryAt(i).ToStored(expected, 0));
        const auto n = static_cast<std::uint16_t>(buffer.ReadShort());
        // A wrong length has to end the test here, since the reads after it would start in the
        // middle of a record.
        ASSERT_EQ(n, expected.size()) << "entry " << i;
        std::vector<std::uint8_t> written(n);
        buffer.Read(written.data(), n);
        EXPECT_EQ(written, expected) << "entry " << i;
    }
    EXPECT_EQ(buffer.Available(), 0);
}

TEST(MoveAnnoBlock, DataBufferFormRoundTripsStoredTypes) {
    MoveAnnoBlock block;
    block.SetCorrespondenceData(Object({9}));
    block.SetSymbols(0x0105);
    block.SetText("note", 0, 1);
    block.SetTimeControl(Object(std::vector<std::uint8_t>(33, 3)));
    block.SetBlackTimePercent(50);
    DataBuffer buffer;
    block.Write(buffer);
    buffer.Rewind();
    const std::uint16_t count = static_cast<std::uint16_t>(buffer.ReadShort());
    // The count takes in the correspondence entry even though it does not come back, so 4 are
    // announced and 3 are read. The percentage adds no entry because it travels with the time
    // control.
    EXPECT_EQ(count, 4);
    MoveAnnoBlock back;
    ASSERT_TRUE(back.Read(count, buffer));
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_FALSE(back.HasCorrespondenceData());
    EXPECT_EQ(back.GetSymbols(), 0x0105);
    EXPECT_STREQ(back.GetText(1).GetStr(), "note");
    EXPECT_EQ(back.GetBlackTimePercent(), 50);
    // The 33 payload bytes return unchanged although a percentage was set, so the percentage is
    // kept beside the payload and not inside it.
    EXPECT_EQ(back.GetTimeControl()->ToPayload(), std::vector<std::uint8_t>(33, 3));
    EXPECT_EQ(buffer.Available(), 0);
}

TEST(MoveAnnoBlock, DataBufferReadStopsOnDamage) {
    DataBuffer ended;
    // No bytes follow this length, so the record cannot be there and Read reports failure.
    ended.WriteShort(-1);
    ended.Rewind();
    MoveAnnoBlock block;
    EXPECT_FALSE(block.Read(1, ended));
    DataBuffer shortData;
    // The record claims 20 bytes and 4 follow.
    shortData.WriteShort(20);
    shortData.WriteInt(0);
    shortData.Rewind();
    EXPECT_FALSE(block.Read(1, shortData));
    DataBuffer refused;
    const std::uint8_t badSymbols[10] = {0, 0, 0, 3, 0, 10, 1, 2, 3, 4};
    refused.WriteShort(10);
    refused.Write(badSymbols, 10);
    refused.WriteShort(0);
    refused.Rewind();
    // A record whose length fits but whose content is refused is left out without failing the
    // read, and so is one of length zero. Failure is kept for lengths that the buffer cannot
    // satisfy.
    EXPECT_TRUE(block.Read(2, refused));
    EXPECT_EQ(block.GetCount(), 0);
}

TEST(MoveAnnoBlock, CopiesAreDeep) {
    MoveAnnoBlock block;
    block.SetEmbeddedGame(Object({7}));
    block.SetArrows("abc");
    MoveAnnoBlock copy(block);
    block.Clear();
    ASSERT_NE(copy.GetEmbeddedGame(), nullptr);
    EXPECT_STREQ(copy.GetArrows().GetStr(), "abc");
    EXPECT_EQ(copy.GetMediaFlags(), 0);
    copy.SetMediaText("pic", 17);
    copy.SetMediaText("ignored", 3);
    // The flags have a bit for the media kind that is present: kind 17 gives 1 << 17, which is
    // 0x20000. Kind 3 is no media kind, so its text is ignored and bit 3 stays clear.
    EXPECT_EQ(copy.GetMediaFlags(), 0x20000);
    EXPECT_STREQ(copy.GetMediaText(17).GetStr(), "pic");
    EXPECT_EQ(copy.GetMediaText(3).Len(), 0u);
}

// ---- text form ----

TEST(MoveAnnoBlockTextForm, WritesAndReadsTextsAndArrows) {
    MoveAnnoBlock block;
    block.SetText("hello", 0, 7);
    block.SetText("Hallo", 0, 1);
    ArrowList arrows;
    // Squares count up the files, file * 8 + rank from zero, so 4 * 8 + 1 is e2 and 4 * 8 + 3 is
    // e4. Colour 2 is written as the letter B.
    arrows.Add(BoardArrow{2, 4 * 8 + 1, 4 * 8 + 3});
    block.SetArrows(arrows.GetText());
    EXPECT_TRUE(block.HasCommentContent());
    // The all-languages text needs no tag and stands first. "@D" opens the text of language 1 and
    // "@a" the arrows.
    EXPECT_STREQ(block.ToTextForm().GetStr(), "hello@DHallo@aBe2e4");

    MoveAnnoBlock back;
    back.FromTextForm(block.ToTextForm());
    EXPECT_STREQ(back.GetText(7).GetStr(), "hello");
    EXPECT_STREQ(back.GetText(1).GetStr(), "Hallo");
    EXPECT_EQ(back.GetArrows(), arrows.GetText());
}

TEST(MoveAnnoBlockTextForm, PreTextsJoinAndReadBackAfterTheMove) {
    MoveAnnoBlock block;
    block.SetPreText("before", 0, 7);
    block.SetText("after", 0, 7);
    // The bytes are hours, minutes, seconds and hundredths. The text form gives whole seconds, 60
    // + 2 = 62, and drops the hundredths. The value 125 is written as 1.25, followed by the depth.
    block.SetTime(0x00010203); // 0:01:02.03
    EvalScore score;
    score.kind = 0;
    score.value = 125;
    score.depth = 14;
    block.SetEngineEval(score);
    EXPECT_STREQ(block.ToTextForm().GetStr(), "before after 1.25/14 62");
    MoveAnnoBlock back;
    // The text form does not mark where the text before the move ends, so reading gives one text
    // after the move. The split is lost on a round trip.
    back.FromTextForm("before after");
    EXPECT_FALSE(back.HasPreText());
    EXPECT_STREQ(back.GetText(7).GetStr(), "before after");
}

TEST(MoveAnnoBlockTextForm, SquaresByColourAndDamagedParts) {
    MoveAnnoBlock block;
    SquareList squares;
    squares.Add(SquareMark{2, 4 * 8 + 3});
    squares.Add(SquareMark{1, 3 * 8 + 4});
    squares.Add(SquareMark{5, 0});
    block.SetColoredSquares(squares.GetText());
    // Colour 1 (A) comes out before colour 2 (B) although it was added second. The mark with
    // colour 5 on square 0 does not appear.
    EXPECT_STREQ(block.ToTextForm().GetStr(), "@cAd5Be4");

    MoveAnnoBlock read;
    read.FromTextForm("@cAd5Be4");
    const SquareList back(read.GetColoredSquares());
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(0).color, 1);
    EXPECT_EQ(back.GetAt(1).square, 4 * 8 + 3);

    MoveAnnoBlock other;
    // An unknown tag letter is dropped and the text behind it is kept as all-languages text.
    other.FromTextForm("@Xabc");
    EXPECT_STREQ(other.GetText(7).GetStr(), "abc");
    MoveAnnoBlock bad;
    bad.FromTextForm("@aZe2e9");
    // The arrow cannot be read, yet the entry is made with an empty text, so HasArrows does not
    // promise that there is an arrow to draw.
    EXPECT_TRUE(bad.HasArrows());
    EXPECT_EQ(bad.GetArrows().Len(), 0u);
}

TEST(MoveAnnoBlockTextForm, ArrowsWithoutColourAreLeftOut) {
    MoveAnnoBlock block;
    ArrowList arrows;
    arrows.Add(BoardArrow{0, 0, 1});
    // Colour letters wrap after 26, so colour 27 is written as A again. Squares 8 and 9 are b1 and
    // b2.
    arrows.Add(BoardArrow{27, 8, 9});
    block.SetArrows(arrows.GetText());
    EXPECT_STREQ(block.ToTextForm().GetStr(), "@aAb1b2");
    MoveAnnoBlock symbolsOnly;
    symbolsOnly.SetSymbols(3);
    EXPECT_FALSE(symbolsOnly.HasCommentContent());
    EXPECT_EQ(symbolsOnly.ToTextForm().Len(), 0u);
}

} // namespace

namespace {

// Every cut of a valid data-buffer form reads without running past the data.
TEST(MoveAnnoBlock, EveryTruncationReadsSafely) {
    MoveAnnoBlock block;
    block.SetText("a text that is long enough", 0, 1);
    block.SetArrows("\x01\x02\x03");
    block.SetTime(5);
    block.SetTimeControl(std::make_unique<StoredAnnoObject>(std::vector<std::uint8_t>(33, 2)));
    DataBuffer full;
    block.Write(full);
    const std::int32_t length = full.GetDataLength();
    for (std::int32_t cut = 0; cut < length; ++cut) {
        DataBuffer part(full.GetData(), cut);
        part.Rewind();
        const std::uint16_t count = static_cast<std::uint16_t>(part.ReadShort());
        MoveAnnoBlock back;
        back.Read(count, part);
        // Four setters made four entries, so no cut may yield more than that.
        EXPECT_LE(back.GetCount(), 4) << cut;
    }
}

struct NthTextCase {
    const char* name;
    TextDisplaySettings languages;
    std::uint16_t kind;
    std::vector<std::string> texts; // GetNthText for n = 0, 1, ... up to the first empty
};

// GoogleTest finds this function by its name and the type of the argument. Without it a failing
// case would be shown as raw bytes.
void PrintTo(const NthTextCase& c, std::ostream* out) {
    *out << c.name;
}

class MoveAnnoBlockNthText : public ::testing::TestWithParam<NthTextCase> {};

TEST_P(MoveAnnoBlockNthText, TakesTheTextsOfTheChosenLanguagesInOrder) {
    MoveAnnoBlock block;
    block.SetText(SString("english"), 0, 1);
    block.SetText(SString("deutsch"), 0, 2);
    block.SetText(SString("espanol"), 0, 3);
    block.SetPreText(SString("before"), 0, 2);
    const NthTextCase& c = GetParam();
    std::vector<std::string> texts;
    // The block holds four texts, so five rounds are enough to meet the empty text that ends the
    // list.
    for (int n = 0; n < 5; ++n) {
        const SString text = block.GetNthText(n, c.languages, c.kind);
        if (text.Len() == 0)
            break;
        texts.emplace_back(text.GetStr());
    }
    EXPECT_EQ(texts, c.texts);
}

// The languages read as first, second and mode. Kind 130 is 2 + 128 and selects the text before
// the move. With {3, 1, 1} the text of language 1 still comes first, so the order follows the
// language numbers and not the choice. The generated test names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Languages, MoveAnnoBlockNthText,
    ::testing::Values(NthTextCase{"AllAfter", {0, 0, 2}, 2, {"english", "deutsch", "espanol"}},
                      NthTextCase{"AllBefore", {0, 0, 2}, 130, {"before"}},
                      NthTextCase{"BothLanguages", {3, 1, 1}, 2, {"english", "espanol"}},
                      NthTextCase{"FirstLanguage", {2, 1, 0}, 2, {"deutsch"}},
                      NthTextCase{"SecondWhenFirstMissing", {5, 3, 0}, 2, {"espanol"}},
                      NthTextCase{"NoneOfTheLanguages", {5, 6, 1}, 2, {}}),
    [](const ::testing::TestParamInfo<NthTextCase>& info) { return std::string(info.param.name); });

// The squares, arrows, piece path and media names: set on a block without one, replaced, and
// removed by an empty text; an empty text on a block without one adds nothing.
TEST(MoveAnnoBlock, ListTextsAreAddedReplacedAndRemovedByAnEmptyText) {
    // Member pointers let one body run over the setters, getters and queries of six kinds, so a
    // new kind needs just a row in the table.
    struct Kind {
        const char* name;
        void (MoveAnnoBlock::*set)(const SString&);
        const SString& (MoveAnnoBlock::*get)() const;
        bool (MoveAnnoBlock::*has)() const;
    };
    const Kind kinds[] = {
        {"Squares", &MoveAnnoBlock::SetColoredSquares, &MoveAnnoBlock::GetColoredSquares,
         &MoveAnnoBlock::HasColoredSquares},
        {"Arrows", &MoveAnnoBlock::SetArrows, &MoveAnnoBlock::GetArrows, &MoveAnnoBlock::HasArrows},
        {"PiecePath", &MoveAnnoBlock::SetPiecePath, &MoveAnnoBlock::GetPiecePath,
         &MoveAnnoBlock::HasPiecePath},
        {"Audio", &MoveAnnoBlock::SetAudio, &MoveAnnoBlock::GetAudio, &MoveAnnoBlock::HasAudio},
        {"Picture", &MoveAnnoBlock::SetPicture, &MoveAnnoBlock::GetPicture,
         &MoveAnnoBlock::HasPicture},
        {"Video", &MoveAnnoBlock::SetVideo, &MoveAnnoBlock::GetVideo, &MoveAnnoBlock::HasVideo},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        MoveAnnoBlock block;
        (block.*kind.set)("");
        EXPECT_EQ(block.GetCount(), 0);
        (block.*kind.set)("first");
        ASSERT_TRUE((block.*kind.has)());
        EXPECT_STREQ((block.*kind.get)().GetStr(), "first");
        (block.*kind.set)("second");
        // A count of 1 shows that the second text took the place of the first and was not added
        // beside it.
        EXPECT_EQ(block.GetCount(), 1);
        EXPECT_STREQ((block.*kind.get)().GetStr(), "second");
        (block.*kind.set)("");
        EXPECT_FALSE((block.*kind.has)());
        EXPECT_EQ(block.GetCount(), 0);
    }
}

// The texts a notation pane shows by its display mode, from a block with texts in the
// all-languages key 7 and in the languages 0, 1 and 3: the first language alone, both languages,
// the second language where the first has none, and every language.
TEST(MoveAnnoBlock, DisplayTextsByModeFromFourLanguages) {
    struct Case {
        const char* name;
        TextDisplaySettings settings;
        std::vector<const char*> shown;
    };
    // The all-languages text leads in each mode. With both languages chosen, the first one comes
    // first, so {1, 0, 1} shows deutsch before english, whereas the mode for every language goes
    // by rising number.
    const Case cases[] = {
        {"FirstLanguage", {1, 0, 0}, {"all", "deutsch"}},
        {"BothLanguages", {1, 0, 1}, {"all", "deutsch", "english"}},
        {"SecondWhereTheFirstHasNone", {5, 3, 0}, {"all", "three"}},
        {"BothKeysTheSame", {5, 5, 1}, {"all"}},
        {"EveryLanguage", {1, 0, 2}, {"all", "english", "deutsch", "three"}},
    };
    MoveAnnoBlock block;
    block.SetText("three", 0, 3);
    block.SetText("deutsch", 0, 1);
    block.SetText("all", 0, 7);
    block.SetText("english", 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = static_cast<int>(c.shown.size());
        // The loop goes one index past the last text. The string starts out filled, so the empty
        // result there has to come from the call.
        for (int index = 0; index <= count; ++index) {
            SString out("left over");
            MoveAnnoBlock::GetDisplayText(out, block, index, c.settings, AnnoTypeText, 0);
            EXPECT_STREQ(out.GetStr(),
                         index < count ? c.shown[static_cast<std::size_t>(index)] : "")
                << index;
        }
    }
}

// An object whose copy cannot be made, as when memory runs out.
class UncopiableObject : public AnnoObject {
public:
    std::unique_ptr<AnnoObject> Clone() const override { return nullptr; }
    std::vector<std::uint8_t> ToPayload() const override { return {}; }
};

// An entry whose object cannot be copied is not added, and the caller is told.
TEST(MoveAnnoBlock, AnEntryWhoseObjectCannotBeCopiedIsNotAdded) {
    AnnoEntry entry;
    entry.type = AnnoTypeVideo;
    entry.object = std::make_unique<UncopiableObject>();
    MoveAnnoBlock block;
    EXPECT_FALSE(block.AddCopy(entry));
    EXPECT_EQ(block.GetCount(), 0);
}

} // namespace
