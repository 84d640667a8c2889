// The text export sheet driven as a user would: the pages open from the settings and store
// them on OK, a cancelled sheet changes nothing, a bad width keeps the page open, the sheet
// reopens on its last page, the page's file and its extension choose the writer and a file that
// exists is replaced only when the user agrees; pictures of every page.
#include "app/printing/textexportdialogs/textexportsheet.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/pgn/pgnwriter.h"
#include "app/printing/textexportdialogs/textexportpages.h"
#include "app/settings/textfileparams.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/filedialog.h"
#include "platform/dialogs/propertysheet.h"
#include "platform/system/uiservice.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace plat;

// The control with the id on the page the sheet shows, else among the sheet's own buttons.
// The pages reuse control numbers, so only the visible page is searched.
HWND FindControl(HWND sheet, int id) {
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetClassName(child) == WC_DIALOG) {
            if (IsWindowVisible(child))
                if (HWND inner = GetDlgItem(child, id))
                    return inner;
        } else if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

class TextExportSheetTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(HWND)>& script) {
        driver.Arm([&](HWND sheet) { script(sheet); });
        return RunTextExportOptions(nullptr, params);
    }
    static void ShowPage(HWND sheet, int index) {
        SendMessage(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL), TCM_SETCURFOCUS,
                    static_cast<WPARAM>(index), 0);
    }
    static bool On(HWND sheet, int id) {
        return SendMessage(FindControl(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static void Click(HWND sheet, int id) { SendMessage(FindControl(sheet, id), BM_CLICK, 0, 0); }
    static bool Enabled(HWND sheet, int id) { return IsWindowEnabled(FindControl(sheet, id)); }
    TextFileParams params;
};

TEST_F(TextExportSheetTest, PagesOpenFromTheSettingsWithPictures) {
    params.HTMLStatus = 0x18;
    params.FormatStatus = 0x202;
    params.FileName = DirEntry("/tmp/games/out.htm");
    EXPECT_FALSE(Run([&](HWND sheet) {
        ShowPage(sheet, 0);
        EXPECT_TRUE(On(sheet, CTextfileFormat::kHtml));
        EXPECT_TRUE(On(sheet, CTextfileFormat::kDeep));
        EXPECT_EQ(GetWindowText(FindControl(sheet, CTextfileFormat::kPath)), "/tmp/games/out.htm");
        EXPECT_EQ(GetWindowText(FindControl(sheet, CTextfileFormat::kBrowse)), "Browse...");
        Screenshot(sheet, "textexport_format");
        ShowPage(sheet, 1);
        EXPECT_EQ(GetWindowText(FindControl(sheet, CTextfileFonts::kNotationName)),
                  "Ardenix Figurine");
        Screenshot(sheet, "textexport_fonts");
        ShowPage(sheet, 2);
        // 0x1AF: every switch on, coordinates on all sides, not flipped, not plain.
        for (int id : {CTextfileRTF::kDiagrams, CTextfileRTF::kBorder, CTextfileRTF::kCoordinates,
                       CTextfileRTF::kAllSides})
            EXPECT_TRUE(On(sheet, id)) << id;
        EXPECT_TRUE(Enabled(sheet, CTextfileRTF::kRightBottom));
        EXPECT_FALSE(On(sheet, CTextfileRTF::kFlipped));
        EXPECT_FALSE(On(sheet, CTextfileRTF::kPlain));
        Screenshot(sheet, "textexport_rtf");
        ShowPage(sheet, 3);
        EXPECT_TRUE(On(sheet, CTextfileHTML::kGif));
        EXPECT_FALSE(On(sheet, CTextfileHTML::kDiagrams));
        EXPECT_FALSE(Enabled(sheet, CTextfileHTML::kGif));
        Screenshot(sheet, "textexport_html");
        ShowPage(sheet, 4);
        EXPECT_EQ(GetWindowText(FindControl(sheet, CTextfilePlaintext::kWidth)), "75");
        Screenshot(sheet, "textexport_text");
        ShowPage(sheet, 5);
        Screenshot(sheet, "textexport_pgn");
        Click(sheet, IDCANCEL);
    }));
    EXPECT_EQ(params.HTMLStatus, 0x18) << "a cancelled sheet changes nothing";
    EXPECT_EQ(params.FormatStatus, 0x202);
}

TEST_F(TextExportSheetTest, RtfPageWithEveryBoxClearStoresBracesOnly) {
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, 2);
        for (int id : {CTextfileRTF::kCoordinates, CTextfileRTF::kBorder, CTextfileRTF::kDiagrams})
            Click(sheet, id);
        EXPECT_FALSE(Enabled(sheet, CTextfileRTF::kFlipped));
        EXPECT_FALSE(Enabled(sheet, CTextfileRTF::kAllSides));
        Click(sheet, IDOK);
    }));
    EXPECT_EQ(params.RTFStatus, 0x100);
}

TEST_F(TextExportSheetTest, PagesStoreTheirChoices) {
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, 0);
        Click(sheet, CTextfileFormat::kPlain);
        EXPECT_EQ(std::filesystem::path(GetWindowText(FindControl(sheet, CTextfileFormat::kPath)))
                      .extension(),
                  ".txt");
        Click(sheet, CTextfileFormat::kDeep);
        ShowPage(sheet, 3);
        Click(sheet, CTextfileHTML::kGif);
        Click(sheet, CTextfileHTML::kJpeg);
        ShowPage(sheet, 4);
        Click(sheet, CTextfilePlaintext::kWrap);
        SetWindowText(FindControl(sheet, CTextfilePlaintext::kWidth), "60");
        Click(sheet, CTextfilePlaintext::kPieceList);
        ShowPage(sheet, 5);
        Click(sheet, CTextfilePGN::kPlainComments);
        Click(sheet, IDOK);
    }));
    EXPECT_EQ(params.FormatStatus, 0x204);
    EXPECT_EQ(params.HTMLStatus, 0x01 | 0x04 | 0x20);
    EXPECT_EQ(params.TextStatus, 0x01 | 0x08);
    EXPECT_EQ(params.MaxWidth, 60);
    EXPECT_EQ(params.PGNStatus, 1);
}

// The PGN page shows each export option that changes tags from its bit of "PGNStatus" and
// stores the boxes ticked.
TEST_F(TextExportSheetTest, PgnPageStoresTheTagOptions) {
    params.PGNStatus = PgnWriteOptions::kEventFromSiteBit | PgnWriteOptions::kCrLfBit;
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, 5);
        EXPECT_TRUE(On(sheet, CTextfilePGN::kEventFromSite));
        EXPECT_TRUE(On(sheet, CTextfilePGN::kCrLf));
        for (int id : {CTextfilePGN::kPlainComments, CTextfilePGN::kPlyCountAlways,
                       CTextfilePGN::kCompleteDates, CTextfilePGN::kInitialsWithDot})
            EXPECT_FALSE(On(sheet, id)) << id;
        Screenshot(sheet, "textexport_pgn_options");
        Click(sheet, CTextfilePGN::kCrLf);
        Click(sheet, CTextfilePGN::kPlyCountAlways);
        Click(sheet, CTextfilePGN::kInitialsWithDot);
        Click(sheet, IDOK);
    }));
    EXPECT_EQ(params.PGNStatus, PgnWriteOptions::kEventFromSiteBit |
                                    PgnWriteOptions::kPlyCountAlwaysBit |
                                    PgnWriteOptions::kInitialsWithDotBit);
}

TEST_F(TextExportSheetTest, WidthOutsideItsRangeKeepsThePageOpen) {
    EXPECT_FALSE(Run([&](HWND sheet) {
        ShowPage(sheet, 4);
        for (const char* width : {"19", "10000"}) {
            SetWindowText(FindControl(sheet, CTextfilePlaintext::kWidth), width);
            Click(sheet, IDOK);
            EXPECT_TRUE(IsWindow(sheet)) << width;
        }
        Click(sheet, IDCANCEL);
    }));
    EXPECT_EQ(params.MaxWidth, 75);
}

TEST_F(TextExportSheetTest, SheetReopensOnItsLastPage) {
    EXPECT_TRUE(Run([&](HWND sheet) {
        ShowPage(sheet, 3);
        Click(sheet, IDOK);
    }));
    EXPECT_EQ(GetTextExportStartPage(), 3);
    EXPECT_FALSE(Run([&](HWND sheet) {
        EXPECT_TRUE(IsWindowVisible(GetParent(FindControl(sheet, CTextfileHTML::kDiagrams))));
        Click(sheet, IDCANCEL);
    }));
}

// Choosing a format on the first page gives the file that format's extension in place of its
// own, and adds it to a name without one.
TEST_F(TextExportSheetTest, AFormatClickedRenamesTheFilesExtension) {
    params.FormatStatus = 0x201;
    params.FileName = DirEntry("/tmp/games.2026/out.rtf");
    EXPECT_FALSE(Run([&](HWND sheet) {
        ShowPage(sheet, 0);
        const HWND path = FindControl(sheet, CTextfileFormat::kPath);
        Click(sheet, CTextfileFormat::kPgn);
        EXPECT_EQ(GetWindowText(path), "/tmp/games.2026/out.pgn");
        Click(sheet, CTextfileFormat::kHtml);
        EXPECT_EQ(GetWindowText(path), "/tmp/games.2026/out.htm");
        SetWindowText(path, "/tmp/games.2026/out");
        Click(sheet, CTextfileFormat::kRtf);
        EXPECT_EQ(GetWindowText(path), "/tmp/games.2026/out.rtf");
        Click(sheet, IDCANCEL);
    }));
}

// A box and a control it governs on the HTML and plain-text pages: each click switches the
// control with the box.
struct GovernCase {
    const char* name;
    int page;
    int box;
    int governed;
};

class TextExportBoxes : public TextExportSheetTest,
                        public ::testing::WithParamInterface<GovernCase> {};

TEST_P(TextExportBoxes, AClickEnablesWhatTheBoxGoverns) {
    const GovernCase& c = GetParam();
    EXPECT_FALSE(Run([&](HWND sheet) {
        ShowPage(sheet, c.page);
        for (int click = 0; click < 2; ++click) {
            const bool checked = On(sheet, c.box);
            EXPECT_EQ(Enabled(sheet, c.governed), checked) << "click " << click;
            Click(sheet, c.box);
            EXPECT_NE(On(sheet, c.box), checked) << "click " << click;
            EXPECT_EQ(Enabled(sheet, c.governed), !checked) << "click " << click;
        }
        Click(sheet, IDCANCEL);
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TextExportBoxes,
    ::testing::Values(
        GovernCase{"HtmlDiagrams", 3, CTextfileHTML::kDiagrams, CTextfileHTML::kGif},
        GovernCase{"TextWrap", 4, CTextfilePlaintext::kWrap, CTextfilePlaintext::kWidth},
        GovernCase{"TextDiagrams", 4, CTextfilePlaintext::kDiagrams, CTextfilePlaintext::kFen}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    const char* chosen;
    std::int32_t formatStatus;
    const char* stored;
};

class TextExportFileTest : public TextExportSheetTest,
                           public ::testing::WithParamInterface<FileCase> {};

// The file is named once, on the format page: its extension chooses the writer, the page's
// variation style stays, and no other file dialog follows the sheet.
TEST_P(TextExportFileTest, ThePagesFileAndItsExtensionChooseTheWriter) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    params.FormatStatus = 0x201; // RTF with deep brackets
    params.FileName = DirEntry((folder / "game.rtf").c_str());
    driver.Arm([&](HWND sheet) {
        ShowPage(sheet, 0);
        SetWindowText(FindControl(sheet, CTextfileFormat::kPath),
                      (folder / GetParam().chosen).string());
        Click(sheet, IDOK);
    });
    ASSERT_TRUE(ChooseTextExportFile(nullptr, params));
    EXPECT_EQ(params.FormatStatus, GetParam().formatStatus);
    EXPECT_EQ(std::filesystem::path(params.FileName.GetFull().GetStr()).filename().string(),
              GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Files, TextExportFileTest,
                         ::testing::Values(FileCase{"Doc", "notes.doc", 0x204, "notes.doc"},
                                           FileCase{"Unknown", "notes.xyz", 0x201, "notes.rtf"},
                                           FileCase{"Pgn", "games.pgn", 0x210, "games.pgn"},
                                           FileCase{"Html", "page.html", 0x202, "page.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextExportSheetTest, ACancelledSheetChoosesNoFile) {
    driver.Arm([](HWND sheet) { Click(sheet, IDCANCEL); });
    EXPECT_FALSE(ChooseTextExportFile(nullptr, params));
}

// A file that exists is replaced only when the user answers Yes to the question naming it; No
// keeps it (nothing is written) and the sheet's changes stay.
TEST_F(TextExportSheetTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    FeedBackManager feedback;
    RecordingUiService ui;
    UiService* previous = SetUiService(&ui);
    const std::filesystem::path existing = std::filesystem::temp_directory_path() /
                                           ("ardenix-export-" + std::to_string(getpid()) + ".pgn");
    std::ofstream(existing) << "[Event \"kept\"]\n";
    params.FileName = DirEntry(existing.c_str());
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ui.boxes.clear();
        ui.ScriptAnswers({answer});
        driver.Arm([](HWND sheet) {
            ShowPage(sheet, 5);
            Click(sheet, CTextfilePGN::kPlainComments);
            Click(sheet, IDOK);
        });
        EXPECT_EQ(ChooseTextExportFile(nullptr, params), answer == IDYES);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find(existing.string()), std::string::npos) << ui.boxes[0].text;
    }
    EXPECT_EQ(params.PGNStatus, 0) << "clicked twice";
    SetUiService(previous);
    std::filesystem::remove(existing);
}

} // namespace
