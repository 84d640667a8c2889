/*
 * Pins down how dialog items are stored, checked, measured and turned into controls, working on
 * item objects without opening a dialog window. Items are built with known values, written to a
 * DataBuffer or an RZConfig, and read into a second item that starts out with different values, so
 * that a field which was not carried over shows. The stream tests fix both the exact bytes and the
 * behaviour on short records. The rule tests cover bounds, labels, clones and sizes. The last
 * tests follow a change notification from a control through the item to its links, and look at the
 * filters that path items give a file chooser.
 */
#include "app/dialogs/items/dialogitem.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/choicecontrols.h"
#include "app/dialogs/controls/groupboxcontrol.h"
#include "app/dialogs/controls/numbercontrols.h"
#include "app/dialogs/controls/pathcontrols.h"
#include "app/dialogs/controls/simplecontrols.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/direntryvariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/settings/rzconfig.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The data bytes of the buffer in hexadecimal, two digits a byte.
std::string HexOf(const DataBuffer& buffer) {
    std::string hex;
    // Two hex digits and the terminating zero that snprintf adds.
    char digits[3];
    for (std::int32_t i = 0; i < buffer.GetDataLength(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", buffer.GetData()[i]);
        hex += digits;
    }
    return hex;
}

// No rewind is needed here, since HexOf goes through the data from its first byte and does not use
// the buffer's read position.
std::string Written(const DialogItem& item) {
    DataBuffer buffer;
    item.Write(buffer);
    return HexOf(buffer);
}

// Reads the item's written form into the target.
bool ReadBack(const DialogItem& item, DialogItem& target) {
    DataBuffer buffer;
    item.Write(buffer);
    // Write leaves the position behind the last byte, and Read starts where the position stands,
    // so without the rewind the target would find no data.
    buffer.Rewind();
    return target.Read(buffer);
}

// Fixes the byte layout itself: integers take four bytes with the lowest first, strings are a
// length followed by their characters, and flags take one byte. A round trip cannot replace this
// test, because a Write and a Read changed in the same way would still agree with each other while
// older records became unreadable.
TEST(DialogItemStream, GoldenBytesOfTheSimpleKinds) {
    // name, textId, block {visible, text}, then value, initial value and the kind's fields.
    const std::string base = "04000000466c6167" // "Flag"
                             "07000000"         // textId 7
                             "05000000"
                             "01"
                             "00000000"; // block: visible, empty text
    struct Case {
        const char* label;
        std::unique_ptr<DialogItem> item;
        std::string bytes;
    };
    // The cases are pushed one at a time because they own their item through a unique_ptr, and a
    // vector's initializer list would have to copy them.
    std::vector<Case> cases;
    cases.push_back({"bool", std::make_unique<BoolVariable>("Flag", true, 7),
                     base + "01"
                            "01"});
    // The value 70 is 0x46 and lies above the upper bound 64, 0x40. It is written as it stands, so
    // neither the constructor nor Write clamps it. The bounds follow the value and the initial
    // value.
    cases.push_back({"int", std::make_unique<IntVariable>("Flag", 70, 7, Range(1, 64)),
                     base + "46000000"
                            "46000000"
                            "01000000"
                            "40000000"});
    // A range is two integers, low end first: 3 and 9 as value, the same pair again as initial
    // value, then the bounds 0 and 10.
    cases.push_back({"range", std::make_unique<RangeVariable>("Flag", Range(3, 9), 7, Range(0, 10)),
                     base + "0300000009000000"
                            "0300000009000000"
                            "00000000"
                            "0a000000"});
    // The text "ab" is length 2 and the bytes 61 62, stored once as value and once as initial
    // value. The length limit 20 follows as 0x14. Suggestions come last in the record, so an item
    // without them ends in a count of zero.
    cases.push_back({"string",
                     std::make_unique<StringVariable>("Flag", "ab", 7, 20, true, false, false),
                     base + "020000006162"
                            "020000006162"
                            "14000000"
                            "01"
                            "00"
                            "01000000"
                            "00000000"});
    // A button has no value, and its link is not part of the record, so nothing follows the common
    // fields.
    cases.push_back({"pushbutton", std::make_unique<PushButtonItem>("Flag", Link(), 7), base});
    // This case varies the common fields instead of the kind's own. The block starts with its
    // size: one byte for visible, four for the text's length and two for "Go" make 7, where the
    // empty text of the other cases gives 5.
    auto labelled = std::make_unique<BoolVariable>("Flag", false, 0);
    labelled->text = "Go";
    labelled->visible = 0;
    cases.push_back({"label text", std::move(labelled),
                     "04000000466c6167"
                     "00000000"
                     "07000000"
                     "00"
                     "02000000476f"
                     "00"
                     "00"});
    // The label tells in a failure message which kind broke, since the loop reports one and the
    // same source line for all of them.
    for (const Case& test : cases)
        EXPECT_EQ(Written(*test.item), test.bytes) << test.label;
}

TEST(DialogItemStream, RoundTripsKeepValuesAndKindFields) {
    // The target begins with another name, value 0 and the bounds 0 to 0. The value 12 must arrive
    // although it lies outside those old bounds, which are replaced by the same read.
    IntVariable number("N", 12, 0, Range(-5, 50));
    IntVariable numberBack("x", 0, 0, Range(0, 0));
    EXPECT_TRUE(ReadBack(number, numberBack));
    EXPECT_EQ(numberBack.name.GetStr(), std::string("N"));
    EXPECT_EQ(numberBack.value, 12);
    EXPECT_EQ(numberBack.min, -5);
    EXPECT_EQ(numberBack.max, 50);

    // Built from a list, the text takes the first suggestion, "alpha", as its value and initial
    // value. Setting the value to "gamma" afterwards makes the two differ, so a reader that mixed
    // them up would be noticed.
    StringVariable text("T", std::vector<SString>{"alpha", "beta"}, 0, 30, true);
    text.value = "gamma";
    StringVariable textBack("x", SString(), 0, 0, false, false, false);
    EXPECT_TRUE(ReadBack(text, textBack));
    EXPECT_EQ(textBack.value.GetStr(), std::string("gamma"));
    EXPECT_EQ(textBack.initialValue.GetStr(), std::string("alpha"));
    // ASSERT ends the test on a wrong count, which keeps the index in the next check within the
    // vector.
    ASSERT_EQ(textBack.suggestions.size(), 2u);
    EXPECT_EQ(textBack.suggestions[1].GetStr(), std::string("beta"));

    DirEntryVariable path("P", DirEntry(SString("/tmp/games/a.pgn")), 0);
    DirEntryVariable pathBack("x", DirEntry(), 0);
    EXPECT_TRUE(ReadBack(path, pathBack));
    // Both sides go through GetFull, so the check does not depend on how DirEntry spells a full
    // path. One side is made a std::string because comparing two char pointers would compare
    // addresses.
    EXPECT_EQ(std::string(pathBack.value.GetFull().GetStr()), path.value.GetFull().GetStr());

    // The value of a choice is the index into its entries, here 2 for "c". The display mode and
    // the entries travel with it.
    StringChoiceVariable choice("C", {"a", "b", "c"}, 2, "Pick", StringChoiceVariable::List, true);
    StringChoiceVariable choiceBack("x", {}, 0, 0, 0, false);
    EXPECT_TRUE(ReadBack(choice, choiceBack));
    EXPECT_EQ(choiceBack.value, 2);
    EXPECT_EQ(choiceBack.displayMode, StringChoiceVariable::List);
    EXPECT_EQ(choiceBack.choices.size(), 3u);

    // The slider has two texts in a row, and giving them different words shows a reader that swaps
    // them.
    SliderVariable slider("S", "Speed", "fast", 4, Range(0, 9));
    SliderVariable sliderBack("x", "", "", 0, Range(0, 0));
    EXPECT_TRUE(ReadBack(slider, sliderBack));
    EXPECT_EQ(sliderBack.caption.GetStr(), std::string("Speed"));
    EXPECT_EQ(sliderBack.valueCaption.GetStr(), std::string("fast"));
    EXPECT_EQ(sliderBack.value, 4);

    TextItem note("Note", "Label", "some text", 2);
    TextItem noteBack("", "", "", 0);
    EXPECT_TRUE(ReadBack(note, noteBack));
    EXPECT_EQ(noteBack.extraRows, 2);
    EXPECT_EQ(noteBack.value.GetStr(), std::string("some text"));

    // Declared before the group, which works with a pointer to it, so that it is destroyed after
    // the group.
    BoolVariable child("Child", true, 0);
    GroupBoxItem group("G", "Group");
    group.AddItem(&child);
    GroupBoxItem groupBack("x", 0);
    EXPECT_TRUE(ReadBack(group, groupBack));
    ASSERT_EQ(groupBack.childNames.size(), 1u);
    EXPECT_EQ(groupBack.childNames[0].GetStr(), std::string("Child"));
    // The record holds the names of the children and not the children themselves. A group that has
    // just been read therefore knows "Child" by name but points to no item.
    EXPECT_TRUE(groupBack.children.empty());
}

TEST(DialogItemStream, ReadersCapLengthsAndSurviveDamage) {
    // A stream maxLength of 1000 reads as 255.
    StringVariable wide("W", "x", 0, 1000, true, false, false);
    StringVariable back("x", SString(), 0, 0, false, false, false);
    EXPECT_TRUE(ReadBack(wide, back));
    EXPECT_EQ(back.maxLength, 255);

    // A name longer than 50 characters is not taken.
    BoolVariable longName(SString(std::string(60, 'n').c_str()), true, 0);
    BoolVariable longBack("kept", false, 0);
    // Neither the return value nor the name left in the target is laid down here, just that the 60
    // characters do not get through.
    ReadBack(longName, longBack);
    EXPECT_NE(longBack.name.Len(), 60u);

    // A suggestion count far beyond the data reads what is there and stops.
    DataBuffer buffer;
    StringVariable("S", "v", 0, 20, true, false, false).Write(buffer);
    buffer.SetPosition(buffer.GetDataLength() + 4 - 4);
    buffer.WriteInt(0x7fffffff);
    buffer.Rewind();
    StringVariable damaged("x", SString(), 0, 0, false, false, false);
    damaged.Read(buffer);
    EXPECT_TRUE(damaged.suggestions.empty());

    // Every truncation of a written item reads without harm.
    DataBuffer whole;
    StringChoiceVariable("C", {"one", "two"}, 1, "Pick", 0, true).Write(whole);
    // The cuts run from no data at all to one byte short of the whole record, so they also fall in
    // the middle of length fields and counts. The result of Read is not checked, as a cut record
    // may fail or be partly taken. What counts is that no read crashes.
    for (std::int32_t n = 0; n < whole.GetDataLength(); ++n) {
        DataBuffer part(whole.GetData(), n);
        part.Rewind();
        StringChoiceVariable target("x", {}, 0, 0, 0, false);
        target.Read(part);
    }
}

// An empty record reads as a failure and leaves the bounds and captions the item had.
TEST(DialogItemStream, AnEmptyRecordLeavesTheBoundsAndCaptions) {
    DataBuffer empty;
    // The bounds 3 and 9 are both different from zero, so a reader that stored zeros for missing
    // integers would be caught. The slider and the range below use nonzero bounds for the same
    // reason.
    IntVariable number("N", 5, 0, Range(3, 9));
    EXPECT_FALSE(number.Read(empty));
    EXPECT_EQ(number.min, 3);
    EXPECT_EQ(number.max, 9);
    SliderVariable slider("S", "weak", "strong", 4, Range(2, 8));
    EXPECT_FALSE(slider.Read(empty));
    EXPECT_EQ(slider.min, 2);
    EXPECT_EQ(slider.max, 8);
    EXPECT_EQ(std::string(slider.caption.GetStr()), "weak");
    EXPECT_EQ(std::string(slider.valueCaption.GetStr()), "strong");
    RangeVariable span("R", Range(4, 6), 0, Range(1, 10));
    // Only the failure and the bounds are laid down for the range. Its value is left open.
    EXPECT_FALSE(span.Read(empty));
    EXPECT_EQ(span.min, 1);
    EXPECT_EQ(span.max, 10);
}

// A text's suggestions are read up to their count, the last one also when it is empty, and
// the record written behind them stays the next item's.
TEST(DialogItemStream, SuggestionsAreReadUpToTheirCount) {
    DataBuffer buffer;
    // Both items are written one behind the other with no separator between them. The second can
    // be read only if the first stops at exactly its own last byte.
    StringVariable("S", {SString("Tal"), SString("")}, 0, 40, true).Write(buffer);
    BoolVariable("B", true, 0).Write(buffer);
    buffer.Rewind();
    StringVariable text("x", SString(), 0, 0, false, false, false);
    EXPECT_TRUE(text.Read(buffer));
    ASSERT_EQ(text.suggestions.size(), 2u);
    EXPECT_EQ(std::string(text.suggestions[0].GetStr()), "Tal");
    // The empty suggestion counts as an entry: it consists of a length of zero and no characters.
    EXPECT_EQ(text.suggestions[1].Len(), 0u);
    // Starts as "y" and false, so the name "B" and the value true can come only from the second
    // record.
    BoolVariable next("y", false, 0);
    EXPECT_TRUE(next.Read(buffer));
    EXPECT_EQ(std::string(next.name.GetStr()), "B");
    EXPECT_TRUE(next.value);
    // Alone in its record, the empty last suggestion ends the data.
    StringVariable alone("x", SString(), 0, 0, false, false, false);
    // Once the length of the last suggestion is read nothing is left in the buffer. A reader that
    // took the end of the data for damage would drop the entry or report a failure, although the
    // record is complete.
    EXPECT_TRUE(ReadBack(StringVariable("S", {SString("Tal"), SString("")}, 0, 40, true), alone));
    EXPECT_EQ(alone.suggestions.size(), 2u);
}

// Gives a test its own folder for a settings file and removes it afterwards. The process id in the
// name keeps test programs running at the same time apart. Tests within one process reuse the
// name, which works because TearDown deletes the folder after each of them.
class DialogItemConfig : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("dialogitem_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Names the settings file without creating it, so two RZConfig objects made from it share the
    // same file.
    DirEntry Path() const { return DirEntry(SString((folder / "Items.ini").c_str())); }
    std::filesystem::path folder;
};

TEST_F(DialogItemConfig, ValuesRoundTripThroughTheStore) {
    {
        // The inner block ends the writing store before the reading one is made. The values
        // checked below therefore come from the file and not from an object still in memory.
        RZConfig config(Path());
        // Items save under their own name into the group that is current, so the group has to be
        // chosen before the first Save.
        config.ResetGroup("Page");
        BoolVariable("Flag", true, 0).Save(config);
        IntVariable("Number", 42, 0, Range(0, 100)).Save(config);
        RangeVariable("Span", Range(5, 8), 0, Range(0, 10)).Save(config);
        StringVariable("Name", "Magnus", 0, 30, true, false, false).Save(config);
        DirEntryVariable("File", DirEntry(SString("/tmp/a.pgn")), 0).Save(config);
        // A button has nothing to store. The last check of the test makes sure that this call left
        // no entry behind.
        PushButtonItem("Button", Link(), 0).Save(config);
        config.Flush();
    }
    RZConfig config(Path());
    // The loads below look in the group that is open. If it were missing they would all fail, so
    // the test stops here instead.
    ASSERT_TRUE(config.OpenGroup("Page"));
    // The items that load have the names used for saving, since the name is the key, and start
    // with values other than the stored ones.
    BoolVariable flag("Flag", false, 0);
    IntVariable number("Number", 0, 0, Range(0, 100));
    RangeVariable span("Span", Range(0, 0), 0, Range(0, 10));
    StringVariable name("Name", "", 0, 30, true, false, false);
    DirEntryVariable file("File", DirEntry(), 0);
    EXPECT_TRUE(flag.Load(config));
    EXPECT_TRUE(number.Load(config));
    EXPECT_TRUE(span.Load(config));
    EXPECT_TRUE(name.Load(config));
    EXPECT_TRUE(file.Load(config));
    EXPECT_TRUE(flag.value);
    EXPECT_EQ(number.value, 42);
    EXPECT_EQ(span.value.Min(), 5);
    EXPECT_EQ(span.value.Max(), 8);
    EXPECT_EQ(name.value.GetStr(), std::string("Magnus"));
    EXPECT_EQ(std::string(file.value.GetFull().GetStr()),
              DirEntry(SString("/tmp/a.pgn")).GetFull().GetStr());
    EXPECT_EQ(config.FindItem("Button"), nullptr);
}

TEST_F(DialogItemConfig, AMistypedOrMissingKeyKeepsTheValue) {
    RZConfig config(Path());
    config.ResetGroup("Page");
    // Writes an integer under the key of a yes/no item. A 1 could easily pass for true, so the
    // test requires that Load goes by the stored type, returns false and leaves the flag alone.
    config.WriteInt("Flag", 1);
    BoolVariable flag("Flag", false, 0);
    EXPECT_FALSE(flag.Load(config));
    EXPECT_FALSE(flag.value);
    // The value 9 is neither zero nor a bound, so a Load that put in a default for the missing key
    // would be seen.
    IntVariable missing("Missing", 9, 0, Range(0, 10));
    EXPECT_FALSE(missing.Load(config));
    EXPECT_EQ(missing.value, 9);
}

TEST(DialogItemRules, ValidityAndClamping) {
    // The constructor takes 70 despite the upper bound 64. Checking and correcting are separate
    // steps that the caller asks for: IsValid reports, ClampToBounds changes 70 to 64 and, further
    // down, -3 to 1.
    IntVariable number("N", 70, 0, Range(1, 64));
    EXPECT_FALSE(number.IsValid());
    number.ClampToBounds();
    EXPECT_EQ(number.value, 64);
    EXPECT_TRUE(number.IsValid());
    number.value = -3;
    number.ClampToBounds();
    EXPECT_EQ(number.value, 1);

    RangeVariable span("R", Range(-5, 20), 0, Range(0, 10));
    EXPECT_FALSE(span.IsValid());
    // The ends are clamped one by one: -5 rises to 0 and 20 drops to 10.
    span.ClampToBounds();
    EXPECT_EQ(span.value.Min(), 0);
    EXPECT_EQ(span.value.Max(), 10);
    // Both ends lie within 0 to 10, so clamping has nothing to do and leaves them in this order.
    // Code that uses a range cannot rely on Min being the smaller end.
    span.value = Range(7, 3);
    span.ClampToBounds();
    EXPECT_EQ(span.value.Min(), 7);
    EXPECT_EQ(span.value.Max(), 3);
    EXPECT_TRUE(span.IsValid()) << "only the bounds are checked, not the order";
    // A database with one game: the range 1-1 within the bounds 1 to 1.
    const RangeVariable oneGame("V_BOOK_GAMES", Range(1, 1), 421, Range(1, 1));
    EXPECT_TRUE(oneGame.IsValid());
    EXPECT_EQ(std::string(oneGame.GetValueText().GetStr()), "1-1");

    // The limit of 255 is exclusive: a text of 255 characters is refused, and one of 254 is the
    // longest that is valid.
    StringVariable text("S", SString(std::string(255, 'x').c_str()), 0, 255, true, false, false);
    EXPECT_FALSE(text.IsValid());
    text.value = SString(std::string(254, 'x').c_str());
    EXPECT_TRUE(text.IsValid());

    StringChoiceVariable choice("C", {"a", "b", "c"}, 7, "", 0, true);
    EXPECT_FALSE(choice.IsValid());
    // With three entries the last index is 2, so 7 becomes 2, while -1 below becomes 0.
    choice.ClampToBounds();
    EXPECT_EQ(choice.value, 2);
    choice.value = -1;
    choice.ClampToBounds();
    EXPECT_EQ(choice.value, 0);
    // A text that is not among the entries leaves the selection where it was.
    choice.SelectText("z");
    EXPECT_EQ(choice.value, 0);
    choice.SelectText("c");
    EXPECT_EQ(choice.value, 2);
    // An index beyond the entries gives an empty text instead of reaching outside the list.
    choice.value = 5;
    EXPECT_EQ(choice.GetChoiceText().Len(), 0u);

    number.value = 20;
    // The initial value is the one given to the constructor. Clamping and the later assignments
    // did not touch it, and the reset brings back 70 even though that is out of bounds.
    number.ResetToInitial();
    EXPECT_EQ(number.value, 70);
}

// A range is valid when both its ends lie within the bounds, each end tried at and one beyond
// each bound.
TEST(DialogItemRules, ARangeIsValidWithBothEndsWithinTheBounds) {
    struct Case {
        int low;
        int high;
        bool valid;
    };
    // Each refused case has one end just one step outside, at -1 or 11, while the other is 5 and
    // fine. An implementation that leaves out one of the four comparisons fails exactly one case.
    // The pair 10 and 0 is accepted because order is not checked.
    for (const Case c : {Case{0, 10, true}, Case{10, 0, true}, Case{-1, 5, false},
                         Case{11, 5, false}, Case{5, -1, false}, Case{5, 11, false}}) {
        const RangeVariable span("R", Range(c.low, c.high), 0, Range(0, 10));
        EXPECT_EQ(span.IsValid(), c.valid) << c.low << "-" << c.high;
    }
}

// A text's suggestions are its choice entries when suggestions are asked for, and it has no
// choices of its own.
TEST(DialogItemRules, ATextOffersItsSuggestionsOnlyAsSuggestions) {
    const StringVariable text("T", {SString("Tal"), SString("Petrosian")}, 0, 40, true);
    // The list starts with an entry so that both outcomes show: a refusal must leave it untouched,
    // and an answer must replace it rather than append, giving 2 entries and not 3.
    std::vector<SString> entries{SString("kept")};
    EXPECT_FALSE(text.GetChoiceEntries(false, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(text.GetChoiceEntries(true, entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::string(entries[1].GetStr()), "Petrosian");
}

// A password text makes a password edit and a plain text a plain edit; a text of several
// lines makes a multi-line edit that wraps its words when asked to and only then.
TEST(DialogItemRules, TheEditKeepsThePasswordAndWrappingOfItsText) {
    struct Case {
        bool password;
        int lines;
        bool wordWrap;
    };
    // The first two cases differ just in the password and the last two just in the wrapping, so a
    // failure points to a single setting.
    for (const Case c : {Case{true, 1, false}, Case{false, 1, false}, Case{false, 4, true},
                         Case{false, 4, false}}) {
        StringVariable text("P", SString("secret"), 0, 40, true, c.password, false);
        text.lines = c.lines;
        text.wordWrap = c.wordWrap;
        // The text is declared first and so outlives the control, which refers back to its item.
        const std::unique_ptr<RZAutoDialogControl> made = text.CreateControl();
        const auto* edit = dynamic_cast<const RZControlEdit*>(made.get());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->password, c.password) << c.lines << c.wordWrap;
        // One line gives a single-line edit and four give a multi-line one, so the switch lies
        // just above 1. The message prints lines and wrapping together, for example "41" for four
        // wrapped lines.
        EXPECT_EQ(edit->multiLine, c.lines > 1) << c.lines << c.wordWrap;
        EXPECT_EQ(edit->wordWrap, c.wordWrap) << c.lines << c.wordWrap;
    }
}

TEST(DialogItemRules, LabelsValueTextsAndClones) {
    // With text id 0 and no text of its own an item shows its name. A text set on it takes the
    // place of the name.
    BoolVariable unnamed("Key", true, 0);
    EXPECT_EQ(unnamed.GetLabel(false).GetStr(), std::string("Key"));
    unnamed.text = "Shown";
    EXPECT_EQ(unnamed.GetLabel(false).GetStr(), std::string("Shown"));
    BoolVariable catalogued("Key", true, 3);
    // Compared with the catalogue's own answer and not with a fixed word, so the test holds
    // whatever the catalogue has under 3. The argument true asks for the plain form of the
    // message.
    EXPECT_EQ(catalogued.GetLabel(false).GetStr(), std::string(GetMessageText(3).GetStr()));
    EXPECT_EQ(catalogued.GetLabel(true).GetStr(), std::string(GetPlainMessageText(3).GetStr()));

    EXPECT_EQ(std::string(unnamed.GetValueText().GetStr()), "true");
    EXPECT_EQ(std::string(IntVariable("N", -4, 0, Range(-9, 9)).GetValueText().GetStr()), "-4");
    EXPECT_EQ(std::string(RangeVariable("R", Range(2, 7), 0, Range(0, 9)).GetValueText().GetStr()),
              "2-7");
    // The value text of a choice gives the index and not the entry "a".
    EXPECT_EQ(std::string(StringChoiceVariable("C", {"a"}, 0, "", 0, true).GetValueText().GetStr()),
              "Choice=0");
    // The placeholder comes back for a kind that has no value to show.
    EXPECT_EQ(std::string(PushButtonItem("P", Link(), 0).GetValueText().GetStr()), "?abstract?");

    // The layout fields are set after construction, so a clone made by calling the constructor
    // again with the same arguments would lose them. The cast further down shows that the copy is
    // still an IntVariable although Clone returns the base type.
    IntVariable placed("N", 5, 0, Range(0, 9));
    placed.column = 2;
    placed.lastColumn = 3;
    placed.fullWidth = 1;
    placed.changeBits = 0x10;
    std::unique_ptr<DialogItem> copy = placed.Clone();
    auto* number = dynamic_cast<IntVariable*>(copy.get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->column, 2);
    EXPECT_EQ(number->lastColumn, 3);
    EXPECT_EQ(number->fullWidth, 1);
    EXPECT_EQ(number->changeBits, 0x10u);
    EXPECT_EQ(number->max, 9);
    EXPECT_EQ(copy->GetKind(), KindIntVariable);
}

TEST(DialogItemRules, HeightsAndWidthsByKind) {
    EXPECT_EQ(BoolVariable("B", false, 0).GetHeightPixels(18, 0.1667), 22);
    struct Case {
        const char* label;
        std::unique_ptr<DialogItem> item;
        double rows;
    };
    std::vector<Case> cases;
    cases.push_back({"bool", std::make_unique<BoolVariable>("B", false, 0), 1.0});
    cases.push_back({"int", std::make_unique<IntVariable>("I", 0, 0, Range(0, 1)), 1.2});
    cases.push_back(
        {"edit", std::make_unique<StringVariable>("S", "", 0, 9, true, false, false), 1.2});
    cases.push_back(
        {"combo edit",
         std::make_unique<StringVariable>("S", std::vector<SString>{"a", "b"}, 0, 9, true), 1.3});
    cases.push_back({"radios of 3",
                     std::make_unique<StringChoiceVariable>(
                         "C", std::vector<SString>{"a", "b", "c"}, 0, "", 0, true),
                     1.3});
    cases.push_back({"combo of 4",
                     std::make_unique<StringChoiceVariable>(
                         "C", std::vector<SString>{"a", "b", "c", "d"}, 0, "", 0, true),
                     1.3});
    cases.push_back({"radios of 5",
                     std::make_unique<StringChoiceVariable>(
                         "C", std::vector<SString>{"a", "b", "c", "d", "e"}, 0, "", 1, true),
                     5.0});
    // Even with a single entry a list is 3.4 rows high, whereas the five radio buttons above take
    // one row per entry.
    cases.push_back(
        {"list of 1",
         std::make_unique<StringChoiceVariable>("C", std::vector<SString>{"a"}, 0, "", 3, true),
         3.4});
    cases.push_back({"path", std::make_unique<DirEntryVariable>("D", DirEntry(), 0), 2.0});
    // One row for the text and the two extra rows asked for make 3.
    cases.push_back({"text", std::make_unique<TextItem>("T", "L", "x", 2), 3.0});
    cases.push_back({"button", std::make_unique<PushButtonItem>("P", Link(), 0), 2.0});
    cases.push_back(
        {"slider", std::make_unique<SliderVariable>("S", "c", "v", 0, Range(0, 1)), 2.2});
    for (const Case& test : cases)
        EXPECT_DOUBLE_EQ(test.item->GetHeightRows(), test.rows) << test.label;

    auto lines = std::make_unique<StringVariable>("S", "", 0, 9, true, false, false);
    // Four lines give 4.2 rows where the single-line edit above has 1.2, so the 0.2 is added once
    // and not per line.
    lines->lines = 4;
    EXPECT_DOUBLE_EQ(lines->GetHeightRows(), 4.2);

    BoolVariable first("A", false, 0);
    BoolVariable second("B", false, 0);
    GroupBoxItem group("G", "Group");
    group.AddItem(&first);
    group.AddItem(&second);
    // The two children account for 2.0 of these rows. The sum is compared with a tolerance because
    // its parts are not exact in binary.
    EXPECT_NEAR(group.GetHeightRows(), 4.2, 1e-6);

    IntVariable number("Numbers", 0, 0, Range(0, 1));
    // "Numbers" has 7 characters, which gives 6 * 7 + 80 = 122. The maximum of 100 set next cuts
    // this down.
    EXPECT_EQ(number.GetPreferredWidth(), 6 * 7 + 80);
    number.maxWidth = 100;
    EXPECT_EQ(number.GetPreferredWidth(), 100);
    BoolVariable flag("Flag", false, 0);
    flag.minWidth = 50;
    EXPECT_EQ(flag.GetPreferredWidth(), 50);
}

TEST(DialogItemControls, EachKindMakesItsControl) {
    // A single suggestion offers no choice, so a plain edit is made. The combo box starts with
    // two.
    StringVariable single("S", std::vector<SString>{"only"}, 0, 20, true);
    std::unique_ptr<RZAutoDialogControl> edit = single.CreateControl();
    EXPECT_NE(dynamic_cast<RZControlEdit*>(edit.get()), nullptr);
    // Item and control point at each other with plain pointers, while the returned unique_ptr
    // holds the ownership. The items here are declared before their controls and so are destroyed
    // after them.
    EXPECT_EQ(single.control, edit.get());
    StringVariable two("S", std::vector<SString>{"one", "two"}, 0, 20, true);
    std::unique_ptr<RZAutoDialogControl> combo = two.CreateControl();
    EXPECT_NE(dynamic_cast<RZControlComboEdit*>(combo.get()), nullptr);
    EXPECT_EQ(combo->item, &two);

    IntVariable number("N", 0, 0, Range(0, 9));
    number.fixedHeight = 30;
    number.spaceAbove = 0.5;
    std::unique_ptr<RZAutoDialogControl> field = number.CreateControl();
    EXPECT_NE(dynamic_cast<RZControlNum*>(field.get()), nullptr);
    EXPECT_EQ(field->fixedHeight, 30);
    EXPECT_EQ(field->labelPercent, 55);
    EXPECT_EQ(field->valuePercent, 45);
    EXPECT_DOUBLE_EQ(field->spaceAboveFactor, 0.5);
    // The new control is already connected to its item, which lets the notification test below
    // call this link directly.
    EXPECT_TRUE(field->changeLink.IsSet());
    // CreateControl reads the item's settings at the time of the call, so the changed percentage
    // shows in a newly made control. A label of 70 leaves 30 for the value.
    number.labelPercent = 70;
    EXPECT_EQ(number.CreateControl()->valuePercent, 30);
    // At 50 the value gets 40, not 50, so the two shares need not add up to 100.
    number.labelPercent = 50;
    EXPECT_EQ(number.CreateControl()->valuePercent, 40);

    RangeVariable span("R", Range(0, 1), 0, Range(0, 9));
    std::unique_ptr<RZAutoDialogControl> pair = span.CreateControl();
    EXPECT_NE(dynamic_cast<RZControlRange*>(pair.get()), nullptr);
    EXPECT_EQ(pair->labelPercent, 40);
    EXPECT_EQ(pair->valuePercent, 60);

    StringChoiceVariable list("C", {"a", "b"}, 0, "Pick", StringChoiceVariable::List, true);
    EXPECT_NE(dynamic_cast<RZControlList*>(list.CreateControl().get()), nullptr);
    PathDirEntryVariable folder("F", DirEntry(), "Folder");
    EXPECT_NE(dynamic_cast<RZControlPathDirEntry*>(folder.CreateControl().get()), nullptr);
    GroupBoxItem group("G", "&Group");
    std::unique_ptr<RZAutoDialogControl> frame = group.CreateControl();
    EXPECT_NE(dynamic_cast<RZControlGroupBox*>(frame.get()), nullptr);
}

// Counts the calls of a link and records the last notification's code.
class ItemLinkRecorder : public LinkHdl {
public:
    // Expects every caller to pass a DialogNotification, since the cast from void* cannot check
    // it. The 1 it returns travels back through the link to whoever called it.
    long Record(void* argument) {
        ++calls;
        lastCode = static_cast<DialogNotification*>(argument)->code;
        return 1;
    }
    // The cast turns the pointer to a member of this class into one to a member of LinkHdl, a
    // conversion that C++ does not make by itself. The link refers to this object, so the recorder
    // has to exist for as long as the link may be called.
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&ItemLinkRecorder::Record)); }
    int calls = 0;
    int lastCode = -1;
};

TEST(DialogItemControls, ChangesRunTheCommandMapAndTheChangeLinks) {
    IntVariable number("N", 0, 0, Range(0, 9));
    ItemLinkRecorder command;
    ItemLinkRecorder change;
    // The command is registered for 0x300, whereas a change link has no such key and hears of
    // every change made below.
    number.AddCommand(0x300, command.MakeLink());
    number.AddChangeLink(change.MakeLink());
    std::unique_ptr<RZAutoDialogControl> control = number.CreateControl();
    DialogNotification notification;
    notification.code = 0x300;
    notification.value = 0x300;
    // One call reaches both receivers, and the handler also enters the item into the notification,
    // so that receivers can tell who changed.
    EXPECT_EQ(control->changeLink.Call(&notification), 1);
    EXPECT_EQ(command.calls, 1);
    EXPECT_EQ(change.calls, 1);
    EXPECT_EQ(notification.variable, &number);
    // The dialog is not visible: the item is not marked edited.
    EXPECT_EQ(number.edited, 0);
    DialogNotification ignored;
    ignored.code = 0x300;
    // The code is the same as before but the value is -1. The command stays at one call while the
    // change link is run a second time.
    ignored.value = -1;
    control->changeLink.Call(&ignored);
    EXPECT_EQ(command.calls, 1);
    EXPECT_EQ(change.calls, 2);
    // A clone keeps the change links but starts with an empty command map.
    std::unique_ptr<DialogItem> copy = number.Clone();
    auto* copied = dynamic_cast<IntVariable*>(copy.get());
    EXPECT_TRUE(copied->commandMap.IsEmpty());
    // The copied chain still leads to the same receiver, so that receiver has to outlive the clone
    // as well.
    EXPECT_FALSE(copied->linkChain.IsEmpty());
}

TEST(DialogItemFiles, FileChooserFiltersByKind) {
    struct Case {
        const char* label;
        std::unique_ptr<DirEntryVariable> item;
        std::vector<std::string> patterns;
        std::string extension;
    };
    std::vector<Case> cases;
    // The extension of the starting pattern becomes the first filter and the default extension,
    // and all files follow as the second filter. Without an extension, as in the next case, only
    // all files are offered and the default stays empty.
    cases.push_back({"pattern path",
                     std::make_unique<DirEntryVariable>("D", DirEntry(SString("/tmp/*.pgn")), 0),
                     {"*.pgn", "*.*"},
                     "pgn"});
    cases.push_back({"no extension",
                     std::make_unique<DirEntryVariable>("D", DirEntry(SString("/tmp/games")), 0),
                     {"*.*"},
                     ""});
    // These kinds have no path to go by, so their filters come from the kind alone. The picture
    // kind has two, and its first, jpg, gives the default extension.
    cases.push_back({"program",
                     std::make_unique<ExeDirEntryVariable>("D", DirEntry(), 0),
                     {"*.exe", "*.*"},
                     "exe"});
    cases.push_back({"picture",
                     std::make_unique<BmpDirEntryVariable>("D", DirEntry(), 0),
                     {"*.jpg", "*.bmp", "*.*"},
                     "jpg"});
    cases.push_back({"database",
                     std::make_unique<DBDirEntryVariable>("D", DirEntry(), 0),
                     {"*.rzh", "*.*"},
                     "rzh"});
    for (const Case& test : cases) {
        // A new chooser for each case, because filters add up in the one they are given to. It is
        // filled and asked but not shown.
        FileDialog chooser(nullptr, FileDialog::OpenFile);
        test.item->SetupFileDialog(chooser);
        std::vector<std::string> patterns;
        // A filter is a pair of description and pattern, and the patterns are compared in the
        // order in which the user would see them.
        for (const auto& filter : chooser.GetFilters())
            patterns.push_back(filter.second.GetStr());
        EXPECT_EQ(patterns, test.patterns) << test.label;
        EXPECT_EQ(std::string(chooser.GetDefaultExtension().GetStr()), test.extension)
            << test.label;
    }
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    DirEntryVariable("D", DirEntry(SString("/tmp/*.pgn")), 0).SetupFileDialog(chooser);
    // The description is formed from the extension, with a capital first letter and the pattern in
    // brackets.
    EXPECT_EQ(std::string(chooser.GetFilters()[0].first.GetStr()), "Pgn (*.pgn)");
}

} // namespace
