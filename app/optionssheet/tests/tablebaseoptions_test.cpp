// The two tablebase pages, each alone in a sheet over an ini file of its own: the folders and
// cache read from and written to their group, the program page's fallback to the engines'
// group and its load switch, the cache size refused outside 1 to 1024, the browse buttons;
// with their pictures (screenshots/engine_tablebase_program.png, engine_tablebase_engines.png).
#include "app/optionssheet/tablebaseoptions.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/chessparams.h"
#include "common/testing/testfoldername.h"
#include "framework/base/config.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace tablebaseoptionstest {
namespace {

namespace fs = std::filesystem;

// A test prepares the ini file and the chess settings, runs one page through Run, and then checks
// both the controls, from inside the script, and the file, through Key. The folder chooser is
// replaced, so no real chooser has to be answered.
class TablebaseOptionsTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The process id keeps test programs running side by side apart, and the test's own name
        // keeps tests of one process apart.
        file = fs::temp_directory_path() / ("ardenix-tablebase-" + std::to_string(getpid()) + "-" +
                                            ardenix_testing::CurrentTestFolderName() + ".ini");
        // A file left by an earlier run with the same process id would give the page stored
        // values, so it goes first. Removing a file that is not there is no error.
        fs::remove(file);
    }
    void TearDown() override {
        fs::remove(file);
        EntryDialogTest::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so the page opened next reads the whole text. Existing content is replaced, not
    // extended.
    void WriteIni(const std::string& text) { std::ofstream(file) << text; }
    // Builds a new Config over the file for each call, so a test calls it after Run to see what
    // the page left there.
    std::string Key(const char* group, const char* key) const {
        Config config(SString(file.c_str()));
        config.SetGroup(SString(group));
        return config.ReadKey(SString(key)).GetStr();
    }
    // Runs the target's page alone in a sheet, doing the steps and pressing the button;
    // whether the sheet ended with OK.
    bool Run(TablebaseSettings::Target target, const std::function<void(plat::HWND)>& steps,
             int button = plat::IDOK) {
        RZPropertySheet sheet(nullptr);
        CTablebaseOptions page(target, SString(file.c_str()), chess);
        // Stands in for the folder chooser. It notes the title and the folder offered as the
        // start, joined by "|", then answers with the folder in chosen. While chosen is empty it
        // behaves like a cancelled chooser: it returns false and leaves folder as it was.
        page.chooseFolder = [this](const SString& title, SString& folder) {
            asked.emplace_back(std::string(title.GetStr()) + "|" + folder.GetStr());
            if (chosen.empty())
                return false;
            folder = SString(chosen.c_str());
            return true;
        };
        sheet.AddPage(&page);
        // The script is armed before DoModal because that call does not return until the sheet has
        // ended. The references it captures stay valid for the same reason. The button comes after
        // the steps, so a test whose steps leave the sheet open still ends it here.
        driver.Arm([&](plat::HWND window) {
            steps(window);
            ModalDialogDriver::Click(window, button);
        });
        return sheet.DoModal() == plat::IDOK;
    }
    // The page's window inside the sheet's.
    static plat::HWND Page(plat::HWND sheet) {
        // Goes through the sheet's direct children and takes the first that holds the cache field.
        // The sheet's own buttons hold no such control and are passed over. Null means that no
        // page window was found.
        for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            if (plat::GetDlgItem(child, CTablebaseOptions::kCache))
                return child;
        return nullptr;
    }

    fs::path file;
    ChessParams chess;
    std::string chosen;
    // One "title|start folder" entry for each time the page asked for a folder, in order.
    std::vector<std::string> asked;
};

// The cache size is kept as text on both sides, since the test puts storedKB into the ini text and
// compares shownMB with the text of the field.
struct CacheCase {
    const char* name;
    TablebaseSettings::Target target;
    const char* group;
    const char* storedKB;
    const char* shownMB;
};

class TablebaseCache : public TablebaseOptionsTest,
                       public ::testing::WithParamInterface<CacheCase> {};

// The file holds kilobytes and the field shows megabytes. 1535 / 1024 is just under 1.5 and shows
// 1, while 1536 / 1024 is exactly 1.5 and shows 2. A stored 0 would round to 0, but it is raised
// to 1, the smallest size the page accepts.
TEST_P(TablebaseCache, TheCacheOpensRoundedToTheNearestMegabyte) {
    WriteIni(std::string("[") + GetParam().group +
             "]\nPath=/tb\nCacheSizeKB=" + GetParam().storedKB + "\n");
    // Cancel is enough here, as the test looks at the opened field and not at what gets stored.
    Run(
        GetParam().target,
        [&](plat::HWND window) {
            EXPECT_EQ(Text(Page(window), CTablebaseOptions::kCache), GetParam().shownMB);
        },
        plat::IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TablebaseCache,
    ::testing::Values(
        CacheCase{"Engines1535IsOne", TablebaseSettings::kEngines, "Tablebase", "1535", "1"},
        CacheCase{"Engines1536IsTwo", TablebaseSettings::kEngines, "Tablebase", "1536", "2"},
        CacheCase{"Program1536IsTwo", TablebaseSettings::kProgram, "Tablebase GUI", "1536", "2"},
        CacheCase{"ZeroIsOne", TablebaseSettings::kEngines, "Tablebase", "0", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The page has four folder fields, so the fifth entry of the stored list has no place to show. OK
// rebuilds Path from the fields alone, which turns "/a;/b;/c;/d;/e" into "/a;/b;/c;/d".
TEST_F(TablebaseOptionsTest, FourOfFiveFoldersShowAndStoringDropsTheFifth) {
    WriteIni("[Tablebase]\nPath=/a;/b;/c;/d;/e\nCacheSizeKB=8192\n");
    ASSERT_TRUE(Run(TablebaseSettings::kEngines, [&](plat::HWND window) {
        const plat::HWND page = Page(window);
        // The index counts from 0, so 3 is the last field and holds the fourth folder.
        EXPECT_EQ(Text(page, CTablebaseOptions::kFolders[3]), "/d");
        EXPECT_FALSE(
            plat::IsWindowVisible(plat::GetDlgItem(page, CTablebaseOptions::kLoadTablebases)))
            << "the engines' page has no load switch";
        ScreenshotInside(page, CTablebaseOptions::kCache, "engine_tablebase_engines");
    }));
    EXPECT_EQ(Key("Tablebase", "Path"), "/a;/b;/c;/d");
    // 8192 KB is a whole 8 MB, so converting to the field and back gives the same number.
    EXPECT_EQ(Key("Tablebase", "CacheSizeKB"), "8192");
}

TEST_F(TablebaseOptionsTest, EmptyFieldsLeaveNoSeparatorsAndTheProgramGroupIsItsOwn) {
    // The file has no "Tablebase GUI" group, which is what makes the program page fall back to the
    // engines' values.
    WriteIni("[Tablebase]\nPath=/engines\nCacheSizeKB=2048\n");
    // The switch starts on, so the single ClickCheck below turns it off and the change can be seen
    // after OK.
    chess.LoadTablebases = true;
    ASSERT_TRUE(Run(TablebaseSettings::kProgram, [&](plat::HWND window) {
        const plat::HWND page = Page(window);
        EXPECT_EQ(Text(page, CTablebaseOptions::kFolders[0]), "/engines")
            << "a fresh program page shows the engines' folders";
        EXPECT_TRUE(Checked(page, CTablebaseOptions::kLoadTablebases));
        // With the first field emptied and the third filled, the fields read "", "", "/three", "".
        // Empty ones are left out when they are joined, so Path becomes "/three" and not
        // ";;/three;".
        Type(page, CTablebaseOptions::kFolders[0], "");
        Type(page, CTablebaseOptions::kFolders[2], "/three");
        Type(page, CTablebaseOptions::kCache, "3");
        ClickCheck(page, CTablebaseOptions::kLoadTablebases);
        ScreenshotInside(page, CTablebaseOptions::kLoadTablebases, "engine_tablebase_program");
    }));
    EXPECT_EQ(Key("Tablebase GUI", "Path"), "/three");
    // The 3 typed as megabytes is stored as 3 * 1024 = 3072 kilobytes.
    EXPECT_EQ(Key("Tablebase GUI", "CacheSizeKB"), "3072");
    EXPECT_EQ(Key("Tablebase", "Path"), "/engines") << "the engines' group stays";
    EXPECT_FALSE(chess.LoadTablebases);
}

// 1025 is the first value above the upper limit. OK must leave the sheet open with the file
// unchanged, and the Cancel that Run presses afterwards is what ends it, so Run returns false.
TEST_F(TablebaseOptionsTest, ACacheOutsideOneTo1024IsRefusedAndNothingIsWritten) {
    WriteIni("[Tablebase]\nPath=/tb\nCacheSizeKB=4096\n");
    // Has to be filled from inside the script, because the window is gone once Run returns.
    bool stayed = false;
    EXPECT_FALSE(Run(
        TablebaseSettings::kEngines,
        [&](plat::HWND window) {
            Type(Page(window), CTablebaseOptions::kCache, "1025");
            ModalDialogDriver::Click(window, plat::IDOK);
            stayed = plat::IsWindow(window) && plat::IsWindowVisible(window);
        },
        plat::IDCANCEL));
    EXPECT_TRUE(stayed) << "OK is refused while the cache is out of range";
    EXPECT_EQ(Key("Tablebase", "CacheSizeKB"), "4096");
}

// The page offers the field's current text, "/start", as the folder to begin with, then puts the
// answer into the same field with its last "/" cut off.
TEST_F(TablebaseOptionsTest, BrowseSetsTheFieldWithoutATrailingSeparator) {
    chosen = "/chosen/tables/";
    ASSERT_TRUE(Run(TablebaseSettings::kEngines, [&](plat::HWND window) {
        const plat::HWND page = Page(window);
        Type(page, CTablebaseOptions::kFolders[1], "/start");
        ModalDialogDriver::Click(page, CTablebaseOptions::kBrowse[1]);
        EXPECT_EQ(Text(page, CTablebaseOptions::kFolders[1]), "/chosen/tables");
    }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Tablebase folder|/start");
    // The first field is empty, so the second folder stands alone in Path with no ";" before it.
    EXPECT_EQ(Key("Tablebase", "Path"), "/chosen/tables");
}

// A chosen folder loses every trailing separator, but the root folder stays itself.
TEST_F(TablebaseOptionsTest, BrowseKeepsTheRootFolderAndDropsEverySeparatorBehindAFolder) {
    struct Case {
        const char* chosen;
        const char* shown;
    };
    // "/" and "//" both end as "/", because cutting the last separator of the root would leave an
    // empty field. "/tables//" loses two separators, and "/tables" has none to lose.
    for (const Case c : {Case{"/", "/"}, Case{"//", "/"}, Case{"/tables//", "/tables"},
                         Case{"/tables", "/tables"}}) {
        // The chooser reads chosen when Browse is pressed, so it has to be set before the sheet
        // runs.
        chosen = c.chosen;
        ASSERT_TRUE(Run(TablebaseSettings::kEngines, [&](plat::HWND window) {
            const plat::HWND page = Page(window);
            ModalDialogDriver::Click(page, CTablebaseOptions::kBrowse[0]);
            EXPECT_EQ(Text(page, CTablebaseOptions::kFolders[0]), c.shown) << c.chosen;
        }));
    }
}

// The program's page and the engines' page have titles of their own, and the four folder
// fields are numbered from 1 to 4.
TEST_F(TablebaseOptionsTest, EachPageHasItsTitleAndTheFoldersAreNumberedFromOne) {
    // The page is made without a sheet or a window, so the title must already be there after the
    // constructor.
    EXPECT_STREQ(CTablebaseOptions(TablebaseSettings::kProgram, SString(file.c_str()), chess)
                     .GetTitle()
                     .GetString(),
                 "Tablebases GUI");
    EXPECT_STREQ(CTablebaseOptions(TablebaseSettings::kEngines, SString(file.c_str()), chess)
                     .GetTitle()
                     .GetString(),
                 "Tablebases Assistance");
    ASSERT_TRUE(Run(TablebaseSettings::kEngines, [&](plat::HWND window) {
        const plat::HWND page = Page(window);
        // n counts from 0 and the label from 1: kFolderLabels[0] reads "Tablebase folder 1".
        for (std::size_t n = 0; n < CTablebaseOptions::kFolderLabels.size(); ++n)
            EXPECT_EQ(Text(page, CTablebaseOptions::kFolderLabels[n]),
                      "Tablebase folder " + std::to_string(n + 1));
    }));
}

} // namespace
} // namespace tablebaseoptionstest
