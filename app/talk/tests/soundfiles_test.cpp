/*
 * These tests hold three talk classes to their file formats: the scrambler that turns text into
 * its stored form and back, the parser that maps a situation number to sound file paths, and the
 * table that maps opening codes to 500 slots. The scrambler comes first because two later tests
 * use it to write their input files to disk. The other parser and table tests hand the text
 * straight to a constructor, so they need no talk file. Tests on the TalkFilesTest fixture share
 * its scratch folder and symbol file, where GREETING is 1, FAREWELL 2 and MATE 4.
 */
#include "app/talk/ecosoundtable.h"
#include "app/talk/soundparser.h"
#include "app/talk/talkscrambler.h"
#include "app/talk/tests/talkfixture.h"

#include <set>

namespace {

TEST(TalkScramblerTest, StoredFormRoundTripsAndIsNotPlain) {
    std::string all;
    // The counter is an int because a char-sized one would wrap around before 256 and the loop
    // would never end. The text starts with a zero byte, so the round trip also shows that lengths
    // are kept and nothing stops at a zero.
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string stored = TalkScrambler::Scramble(all + "GREETING { \"Hi\", 12; }");
    EXPECT_EQ(stored.substr(0, 8), "ARDXTLK1");
    EXPECT_EQ(stored.find("GREETING"), std::string::npos);
    std::string back;
    ASSERT_TRUE(TalkScrambler::Unscramble(stored, back));
    EXPECT_EQ(back, all + "GREETING { \"Hi\", 12; }");
    // Text without the mark is refused. `back` still holds the round-trip result at this point, so
    // finding it empty proves that a refusal clears the output.
    EXPECT_FALSE(TalkScrambler::Unscramble("GREETING { }", back));
    EXPECT_TRUE(back.empty());
}

// The stored form's mark is its first eight bytes: a mark cut short or changed is refused with
// no text, the mark alone is an empty text.
TEST(TalkScramblerTest, TheMarkIsCheckedWholeAndBeforeAnyText) {
    const std::string stored = TalkScrambler::Scramble("Hi");
    const struct {
        const char* name;
        std::string bytes;
        bool read;
        const char* text;
    } cases[] = {
        {"empty", "", false, ""},
        {"seven bytes of the mark", stored.substr(0, 7), false, ""},
        {"the mark alone", stored.substr(0, 8), true, ""},
        {"the mark and one byte", stored.substr(0, 9), true, "H"},
        {"whole", stored, true, "Hi"},
        {"last letter of the mark changed", "ARDXTLK2" + stored.substr(8), false, ""},
        {"first letter of the mark changed", "BRDXTLK1" + stored.substr(8), false, ""},
    };
    for (const auto& c : cases) {
        // The preset "old" makes a refused call that leaves its output untouched fail the
        // comparison with "".
        std::string text = "old";
        EXPECT_EQ(TalkScrambler::Unscramble(c.bytes, text), c.read) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(TalkFilesTest, APlainFileIsNoScrambledOne) {
    const std::string path = Write("plain.cht", "GREETING { \"Hi\", 12; }");
    std::string text = "old";
    // With true the reader insists on the scrambled form and refuses this plain file, emptying the
    // text. With false the same bytes come back as they are.
    EXPECT_FALSE(TalkScrambler::ReadFile(path, true, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(TalkScrambler::ReadFile(path, false, text));
    EXPECT_EQ(text, "GREETING { \"Hi\", 12; }");
    EXPECT_FALSE(TalkScrambler::ReadFile((folder / "none.cht").string(), false, text));
}

TEST_F(TalkFilesTest, SoundNamesJoinWithSlashAndGiveTheirFilesInOrder) {
    // With a TALK folder beside the file the parser answers "TALK"; the bad-variant test below
    // creates none and expects "CHATTER".
    std::filesystem::create_directories(folder / "TALK");
    const std::string path = Write(
        "talk.cht", TalkScrambler::Scramble("AUTHOR = \"A\"; GREETING { \"Hello there\", 12, 13; }"
                                            " MATE { \"Mate\", 7; \"Mate again\", 8; }"));
    // Two arguments make the parser read the file at the path; the three-argument form used below
    // takes the text itself and a path for locating the folders.
    SoundParser store(symbolPath, path);
    EXPECT_EQ(store.GetSoundFolder(), "TALK");
    ASSERT_EQ(store.GetEntries().size(), 2u);
    EXPECT_EQ(store.GetEntries()[0].variants[0].text, "12/13");
    std::vector<std::string> paths;
    // GREETING has a single variant, so no choice between variants can change this result. Its
    // text "12/13" becomes two files, in the written order.
    ASSERT_TRUE(store.FindSound(1, paths));
    EXPECT_EQ(paths, (std::vector<std::string>{(folder / "TALK" / "12.wav").string(),
                                               (folder / "TALK" / "13.wav").string()}));
    // FAREWELL has no block here. The list still holds the two paths of the call before, so its
    // being empty shows that a failed search clears it.
    EXPECT_FALSE(store.FindSound(2, paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(store.GetNameListPath(), (folder / "namesnd.txt").string());
}

TEST_F(TalkFilesTest, SoundFileReadingStopsSilentlyAtABadVariant) {
    // The second FAREWELL variant lacks the comma before 3. Reading ends there, keeping the "b"
    // variant already read and never reaching MATE, hence two entries and not three.
    SoundParser store(symbolPath,
                      "GREETING { \"a\", 1; } FAREWELL { \"b\", ; \"c\" 3; } MATE { \"d\", 4; }",
                      (folder / "talk.cht").string());
    EXPECT_EQ(store.GetSoundFolder(), "CHATTER");
    ASSERT_EQ(store.GetEntries().size(), 2u);
    EXPECT_EQ(store.GetEntries()[1].variants[0].text, ""); // no name after the ","
    EXPECT_TRUE(store.GetReports().empty());
    std::vector<std::string> paths;
    // An entry was found, so the answer is true although its variant names no sound. Callers
    // cannot take true to mean that there is a path.
    EXPECT_TRUE(store.FindSound(2, paths));
    EXPECT_TRUE(paths.empty());
}

TEST_F(TalkFilesTest, SoundFileReadingKeepsWhatCameBeforeAnUnterminatedText) {
    // The closing quote after b is missing, so the rest of the text belongs to no finished
    // variant; GREETING keeps the one completed before it.
    SoundParser store(symbolPath, "GREETING { \"a\", 1, 2; \"b } MATE",
                      (folder / "talk.cht").string());
    ASSERT_EQ(store.GetEntries().size(), 1u);
    EXPECT_EQ(store.GetEntries()[0].key, 1);
    ASSERT_EQ(store.GetEntries()[0].variants.size(), 1u);
    EXPECT_EQ(store.GetEntries()[0].variants[0].text, "1/2");
    EXPECT_TRUE(store.GetReports().empty());
}

// One input text and the slots it must fill. `filled` has to be in ascending order, because the
// test collects the slots from 0 upwards and compares the lists whole, so a slot filled by mistake
// fails as well.
struct EcoCase {
    const char* name;
    const char* text;
    std::vector<int> filled;  // slots that hold an entry
    std::vector<int> firstOf; // slots that must hold the first block's entry
};

class EcoTableCases : public TalkFilesTest, public ::testing::WithParamInterface<EcoCase> {};

TEST_P(EcoTableCases, FillsTheSlotsOfEachAcceptedList) {
    const EcoCase& c = GetParam();
    EcoSoundTable table(c.text, (folder / "ecosnd.cht").string());
    std::vector<int> filled;
    for (int slot = 0; slot < EcoSoundTable::kSlots; ++slot)
        if (table.GetEntry(slot) != nullptr)
            filled.push_back(slot);
    EXPECT_EQ(filled, c.filled);
    // The first block of each case uses sound 1 and later blocks use other numbers, so the text
    // "1" proves which block a slot came from.
    for (int slot : c.firstOf)
        EXPECT_EQ(table.GetEntry(slot)->variants[0].text, "1") << slot;
}

// A slot is the letter's place times 100 plus the two digits: B20 is 1 * 100 + 20 = 120 and E99 is
// 499. Malformed input ends the reading but keeps the blocks finished before it, whereas an empty
// block such as "A00 { }" leaves its slot free and reading goes on. The case names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, EcoTableCases,
    ::testing::Values(
        EcoCase{"Range", "B20-B25 { \"x\", 1; }", {120, 121, 122, 123, 124, 125}, {120, 125}},
        EcoCase{"LowerCaseCode", "b20 { \"x\", 1; }", {120}, {120}},
        EcoCase{"ReversedRangeEndsReading",
                "A00 { \"x\", 1; } B25-B20 { \"y\", 2; } C00 { \"z\", 3; }",
                {0},
                {0}},
        EcoCase{"EarlierBlocksWin",
                "B20-B22 { \"x\", 1; } B21-B23 { \"y\", 2; } B20 { \"z\", 3; }",
                {120, 121, 122, 123},
                {120, 121, 122}},
        EcoCase{"ListOfCodes", "A00, E99 { \"x\", 1; \"y\", 2; }", {0, 499}, {0, 499}},
        EcoCase{"NoCommentsFillNothing", "A00 { } A01 { \"x\", 1; }", {1}, {1}},
        EcoCase{"MissingSemicolonEndsReading", "A00 { \"x\", 1 } A01 { \"y\", 2; }", {}, {}},
        EcoCase{"MissingSoundNumberEndsReading", "A00 { \"x\" } A01 { \"y\", 2; }", {}, {}},
        EcoCase{"ANumberWithoutItsTextEndsReading", "A00 { 5 A01 { \"y\", 2; }", {}, {}},
        EcoCase{"NotACode", "F00 { \"x\", 1; }", {}, {}},
        EcoCase{"UnterminatedCommentKeepsTheOnesBefore",
                "A00 { \"x\", 1; } A01 { \"y\", 2; \"z }",
                {0, 1},
                {0}},
        EcoCase{"CutInsideARange", "A00 { \"x\", 1; } B20-", {0}, {0}},
        EcoCase{"CutAfterAComma", "A00 { \"x\", 1; } B20,", {0}, {0}},
        EcoCase{"CutAfterTheSoundNumber", "A00 { \"x\", 1; } B20 { \"y\", 2", {0}, {0}},
        EcoCase{"CutBeforeTheClosingBrace", "A00 { \"x\", 1;", {0}, {0}}),
    [](const ::testing::TestParamInfo<EcoCase>& info) { return std::string(info.param.name); });

// The first and the last slot answer their entries; one before the first and one past the last
// answer none.
TEST_F(TalkFilesTest, OnlySlotsInsideTheTableHoldEntries) {
    EcoSoundTable table("A00, E99 { \"x\", 1; }", (folder / "ecosnd.cht").string());
    ASSERT_NE(table.GetEntry(0), nullptr);
    ASSERT_NE(table.GetEntry(EcoSoundTable::kSlots - 1), nullptr);
    EXPECT_EQ(table.GetEntry(-1), nullptr);
    EXPECT_EQ(table.GetEntry(EcoSoundTable::kSlots), nullptr);
    EXPECT_EQ(table.GetSoundFile(-1), "");
    EXPECT_EQ(table.GetSoundFile(EcoSoundTable::kSlots), "");
}

TEST_F(TalkFilesTest, EcoCommentsComeFromTheEcoFolderOnlyWhenTheFileExists) {
    // Only 5.wav is created, so variant 5 has a file and variant 6 has none. Four bytes are enough
    // because the test looks at paths and not at sound data.
    Write("ECO/5.wav", "RIFF");
    const std::string path =
        Write("ecosnd.cht", TalkScrambler::Scramble("C60-C99 { \"Spanish\", 5; \"again\", 6; }"));
    EcoSoundTable table(path);
    std::set<std::string> files;
    // Two calls in a row must bring both variants, in either order, which is why a set collects
    // them. The same variant twice would leave one element and fail the comparison.
    for (int i = 0; i < 2; ++i)
        files.insert(table.GetSoundFile(EcoSoundTable::CodeSlot("C65")));
    EXPECT_EQ(files, (std::set<std::string>{"", (folder / "ECO" / "5.wav").string()}));
    EXPECT_EQ(table.GetSoundFile(0), "");
    EXPECT_EQ(EcoSoundTable::CodeSlot("E99"), 499);
    // Codes outside A to E, and codes without two digits, give -1, which GetSoundFile answers with
    // an empty path.
    EXPECT_EQ(EcoSoundTable::CodeSlot("F00"), -1);
    EXPECT_EQ(EcoSoundTable::CodeSlot("A1"), -1);
}

} // namespace
