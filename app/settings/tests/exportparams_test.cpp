// The export settings: the text-export set's defaults and its folder, the publishing set's
// destinations (empty ones dropped, counts bounded) and interval, the clipboard set.
#include "app/settings/chessparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/savedhtmlparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/textfileparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Binds chess settings whose NonGameRoot and GameRoot lie in the scratch folder.
class BoundChessSettings {
public:
    // The roots are set before binding, since settings sets read them while they are constructed.
    // Create this object before the set under test and after the folder, so that it is unbound
    // while the folder still exists.
    explicit BoundChessSettings(const settingstest::ScratchFolder& folder) {
        chess_.GameRoot = folder.Entry("Games/");
        chess_.NonGameRoot = folder.Entry("Games/NoGames/");
        BindChessSettings(&chess_);
    }
    // The bound pointer leads into this object, so it must be taken back before chess_ goes.
    ~BoundChessSettings() { BindChessSettings(nullptr); }

private:
    ChessParams chess_;
};

TEST(TextFileParamsTest, DefaultsMakeTheTextfileFolder) {
    settingstest::ScratchFolder folder;
    BoundChessSettings chess(folder);
    TextFileParams params;
    // Nothing was saved or exported yet: constructing the set has already made the folder, from
    // the bound NonGameRoot.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Games/NoGames/Textfile"));
    EXPECT_EQ(std::string(params.FileName.GetFull().GetStr()),
              (folder / "Games/NoGames/Textfile/game.htm").string());
    EXPECT_EQ(params.FormatStatus, 1);
    // The sum is 431, the same as the 0x1AF used in the tests below.
    EXPECT_EQ(params.RTFStatus, 256 + 128 + 32 + 15);
    EXPECT_EQ(params.MaxWidth, 75);
    EXPECT_STREQ(params.DiaFont.GetStr(), "DiagramTTArdenix");
}

TEST(TextFileParamsTest, RoundTrip) {
    settingstest::ScratchFolder folder;
    TextFileParams written;
    written.FormatStatus = TextFormatHtml | TextFormatCheck;
    written.MaxMove = 10;
    written.RTFStatus = 0x1AF;
    written.HTMLStatus = 0x18;
    written.NotaFont = "Liberation Serif";
    written.FileName = folder.Entry("out.rtf");
    written.Save(folder.Entry("App.ini"));
    TextFileParams read;
    read.Load(folder.Entry("App.ini"));
    EXPECT_EQ(read.FormatStatus, TextFormatHtml | TextFormatCheck);
    EXPECT_EQ(read.MaxMove, 10);
    EXPECT_EQ(read.RTFStatus, 0x1AF);
    EXPECT_EQ(read.HTMLStatus, 0x18);
    EXPECT_STREQ(read.NotaFont.GetStr(), "Liberation Serif");
    EXPECT_TRUE(read.FileName == folder.Entry("out.rtf"));
}

// The set feeds two readers. RTFStatus goes unchanged to both, as rtfStatus for the writers and as
// frameFlags for the diagrams, so a change to its bits concerns both.
TEST(TextFileParamsTest, WritersAndDiagramsReadTheSet) {
    TextFileParams params;
    params.MaxMove = 12;
    params.TextStatus = 3;
    params.RTFStatus = 0x1AF;
    params.DiaFontType = 2;
    params.NotaFont = "Liberation Serif";
    const TextWriterOptions options = params.GetWriterOptions();
    EXPECT_EQ(options.maxMove, 12);
    EXPECT_EQ(options.layout, 3u);
    EXPECT_EQ(options.rtfStatus, 0x1AFu);
    EXPECT_STREQ(options.notaFont.GetStr(), "Liberation Serif");
    const DiagramTextSettings diagram = params.GetDiagramTextSettings();
    EXPECT_EQ(diagram.fontKind, 2);
    EXPECT_EQ(diagram.frameFlags, 0x1AF);
}

// Three destinations are stored and the middle one counts as empty. On loading it is dropped, club
// moves from place 2 to place 1 and the count becomes 2.
TEST(SavedHTMLParamsTest, EmptyMiddleDestinationIsDroppedOnLoad) {
    settingstest::ScratchFolder folder;
    SavedHTMLParams written;
    written.NumberDestinations = 3;
    written.Names[0] = "home";
    written.Urls[0] = "ftp://home";
    written.Urls[1] = "ftp"; // shorter than 4 and nothing else: empty
    written.Names[2] = "club";
    written.Subdirs[2] = "games";
    written.Save(folder.Entry("App.ini"));

    SavedHTMLParams read;
    read.Load(folder.Entry("App.ini"));
    ASSERT_EQ(read.NumberDestinations, 2);
    EXPECT_STREQ(read.Names[1].GetStr(), "club");
    EXPECT_STREQ(read.Subdirs[1].GetStr(), "games");
    // The address moves with its destination: club has none, so the ftp of the dropped one must
    // not be left here.
    EXPECT_STREQ(read.Urls[1].GetStr(), "");

    // Saving again shows the keys after the move. The first destination has no number in its keys
    // and the second has 1, so with two destinations neither Name2 nor URL2 may appear.
    read.Save(folder.Entry("Again.ini"));
    RZConfig config(folder.Entry("Again.ini"));
    ASSERT_TRUE(config.OpenGroup("HTML"));
    SString text;
    EXPECT_TRUE(config.ReadString("Name", text));
    EXPECT_TRUE(config.ReadString("Name1", text));
    EXPECT_STREQ(text.GetStr(), "club");
    EXPECT_FALSE(config.ReadString("Name2", text));
    EXPECT_FALSE(config.ReadString("URL2", text));
}

// A destination holding only a web address is kept from four characters on; the ones after a
// dropped destination move up with their own TLS choice, and the freed place is plain.
TEST(SavedHTMLParamsTest, ADestinationOfAFourCharacterAddressAloneIsKept) {
    settingstest::ScratchFolder folder;
    SavedHTMLParams written;
    written.NumberDestinations = 3;
    // Three characters and nothing else, so this one is dropped. Its TLS choice is the opposite of
    // the next one's: were the choices not moved along, Secure[0] would read true for a.de.
    written.Urls[0] = "a.d";
    written.Secure[0] = true;
    written.Urls[1] = "a.de";
    written.Secure[1] = false;
    written.Urls[2] = "b.de";
    written.Secure[2] = true;
    written.Save(folder.Entry("App.ini"));
    SavedHTMLParams read;
    read.Load(folder.Entry("App.ini"));
    ASSERT_EQ(read.NumberDestinations, 2);
    EXPECT_STREQ(read.Urls[0].GetStr(), "a.de");
    EXPECT_FALSE(read.Secure[0]);
    EXPECT_STREQ(read.Urls[1].GetStr(), "b.de");
    EXPECT_TRUE(read.Secure[1]);
    EXPECT_FALSE(read.Secure[2]);
    EXPECT_STREQ(read.Urls[2].GetStr(), "");
}

// The publishing folder starts as the games folder: GameRoot itself when it is a folder, the
// folder holding it when it names a database, existing or not.
TEST(SavedHTMLParamsTest, TheFolderStartsAsTheGamesFolder) {
    settingstest::ScratchFolder folder;
    std::filesystem::create_directories(folder / "Games");
    std::ofstream(folder / "Games" / "Club.rzg") << "x";
    const std::string games = (folder / "Games").string() + "/";
    // Pairs of GameRoot and expected folder. The first two exist on disk as a folder and a file;
    // for the third nothing exists, so only its name can tell that it is a database. The expected
    // folders end with a slash.
    const std::pair<std::string, std::string> cases[] = {
        {"Games", games},
        {"Games/Club.rzg", games},
        {"Missing/Club.rzg", (folder / "Missing").string() + "/"}};
    for (const auto& [root, expected] : cases) {
        ChessParams chess;
        chess.GameRoot = folder.Entry(root);
        // The folder is read from the bound settings while the set is constructed, so binding
        // comes before and can end right after. The checks that follow use only the set's own
        // copy.
        BindChessSettings(&chess);
        const SavedHTMLParams params;
        BindChessSettings(nullptr);
        EXPECT_EQ(std::string(params.FolderRoot.GetStr()), expected) << root;
    }
}

TEST(SavedHTMLParamsTest, NoDestinationsWriteOnlyTheFirstKeys) {
    settingstest::ScratchFolder folder;
    SavedHTMLParams written;
    // The count is still 0, so this entry lies past it and is not written, while the first
    // destination's keys are written empty.
    written.Names[1] = "kept in memory";
    written.Save(folder.Entry("App.ini"));
    RZConfig config(folder.Entry("App.ini"));
    ASSERT_TRUE(config.OpenGroup("HTML"));
    SString text;
    EXPECT_TRUE(config.ReadString("Name", text));
    EXPECT_TRUE(config.ReadString("URL", text));
    EXPECT_FALSE(config.ReadString("Name1", text));
}

// One stored count and the count expected after loading; name only labels the case in the test's
// output.
struct StoredCountCase {
    const char* name;
    std::int32_t stored;
    std::int32_t loaded;
};

class SavedHTMLParamsCountTest : public ::testing::TestWithParam<StoredCountCase> {};

// The bound protects the ten places of each list: 11 and 100000 become 10, and -4 becomes 0.
TEST_P(SavedHTMLParamsCountTest, StoredCountIsBoundedToTheTenLists) {
    settingstest::ScratchFolder folder;
    {
        // There is no Save call here; the config writes its file when the block ends, which must
        // happen before the set loads it.
        RZConfig config(folder.Entry("App.ini"));
        config.ResetGroup("HTML");
        config.WriteInt("NumberDestinations", GetParam().stored);
        // Twelve names, more than the lists hold, so that a result of 10 comes from the bound and
        // not from a lack of entries. Each has a name, so none is dropped as empty.
        for (int i = 0; i < 12; ++i) {
            const SString suffix = i == 0 ? SString() : SString(std::to_string(i).c_str());
            config.WriteString(SString("Name") + suffix, SString("d") + suffix);
        }
    }
    SavedHTMLParams read;
    read.Load(folder.Entry("App.ini"));
    EXPECT_EQ(read.NumberDestinations, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Counts, SavedHTMLParamsCountTest,
                         ::testing::Values(StoredCountCase{"Zero", 0, 0},
                                           StoredCountCase{"Ten", 10, 10},
                                           StoredCountCase{"Eleven", 11, 10},
                                           StoredCountCase{"Huge", 100000, 10},
                                           StoredCountCase{"Negative", -4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Destination keys past the stored count stay unread, also past the one destination read
// when none is stored.
TEST(SavedHTMLParamsTest, DestinationsPastTheStoredCountStayUnread) {
    for (const std::int32_t count : {0, 1, 2}) {
        settingstest::ScratchFolder folder;
        {
            RZConfig config(folder.Entry("App.ini"));
            config.ResetGroup("HTML");
            config.WriteInt("NumberDestinations", count);
            for (int i = 0; i < 4; ++i) {
                const SString suffix = i == 0 ? SString() : SString(std::to_string(i).c_str());
                config.WriteString(SString("Name") + suffix, SString("d") + suffix);
            }
        }
        SavedHTMLParams read;
        read.Load(folder.Entry("App.ini"));
        // With count 0 one destination is still read, so the first unread place is 1, the same as
        // for count 1. With count 2, places 0 and 1 hold d and d1 and place 2 must be empty
        // although Name2 is in the file.
        const int firstUnread = std::max(count, 1);
        EXPECT_STREQ(read.Names[firstUnread - 1].GetStr(),
                     firstUnread == 1 ? "d" : ("d" + std::to_string(firstUnread - 1)).c_str())
            << count;
        EXPECT_STREQ(read.Names[firstUnread].GetStr(), "") << count;
    }
}

TEST(SavedHTMLParamsTest, NegativeIntervalReadsAsThree) {
    settingstest::ScratchFolder folder;
    SavedHTMLParams written;
    written.Intervall = -5;
    written.Save(folder.Entry("App.ini"));
    SavedHTMLParams read;
    // A value other than the expected 3, so a Load that left the field alone would fail the test.
    read.Intervall = 8;
    read.Load(folder.Entry("App.ini"));
    EXPECT_EQ(read.Intervall, 3);
}

TEST(SavedHTMLParamsTest, AnIntervalFromZeroOnIsKeptAndBelowReadsAsThree) {
    // Zero is a valid interval and is kept; the replacement starts at -1. The preset 8 below is
    // none of the expected results.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, 3}, {0, 0}, {1, 1}, {60, 60}};
    for (const auto& [stored, loaded] : cases) {
        settingstest::ScratchFolder folder;
        SavedHTMLParams written;
        written.Intervall = stored;
        written.Save(folder.Entry("App.ini"));
        SavedHTMLParams read;
        read.Intervall = 8;
        read.Load(folder.Entry("App.ini"));
        EXPECT_EQ(read.Intervall, loaded) << stored;
    }
}

// The record carries the page's look out to an editor and back. The destinations are not part of
// what SetDefaults resets: the font size returns to 12 while the name home stays.
TEST(SavedHTMLParamsTest, PublishRecordRoundTripsAndDefaultsKeepTheLists) {
    SavedHTMLParams params;
    params.Names[0] = "home";
    params.Font = "Liberation Mono";
    params.FontSize = 15;
    HtmlPublishRecord record;
    params.FillPublishRecord(record);
    EXPECT_STREQ(record.fontFace.GetStr(), "Liberation Mono");
    record.fontSize = 9;
    record.title = "Club games";
    params.TakePublishRecord(record);
    EXPECT_EQ(params.FontSize, 9);
    EXPECT_STREQ(params.Title.GetStr(), "Club games");
    params.SetDefaults();
    EXPECT_EQ(params.FontSize, 12);
    EXPECT_STREQ(params.Names[0].GetStr(), "home");
    EXPECT_STREQ(params.BackColor.GetStr(), "#FEFDE8");
}

TEST(ClipboardParamsTest, RoundTripAndPgnOption) {
    settingstest::ScratchFolder folder;
    ClipboardParams written;
    // False on a fresh set, whose PgnType is the default 1.
    EXPECT_FALSE(written.PgnOptionFlag());
    written.GameType = 1;
    written.PgnType = 2;
    written.PosType = 1;
    written.WithHTML = true;
    written.Save(folder.Entry("App.ini"));
    ClipboardParams read;
    read.Load(folder.Entry("App.ini"));
    EXPECT_EQ(read.GameType, 1);
    EXPECT_EQ(read.PosType, 1);
    EXPECT_TRUE(read.WithHTML);
    EXPECT_TRUE(read.PgnOptionFlag());
    read.PgnType = 0;
    // PgnType 0 answers true just as 2 did, so the flag is not a plain test for a value other than
    // zero.
    EXPECT_TRUE(read.PgnOptionFlag());
    read.SetDefaults();
    EXPECT_EQ(read.PgnType, 1);
}

} // namespace
