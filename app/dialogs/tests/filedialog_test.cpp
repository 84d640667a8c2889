// The program's file dialog: the starting-name and default-extension rules, the filters (a
// long list included), and the platform dialog run headless over a scratch folder: the file
// list follows the folder and the type, a new type changes the name's extension, multiple
// selection, folders and patterns typed into the name field, the overwrite question, Cancel,
// the quiet state, and the user-interface service answering through it; a picture of it.
#include "app/dialogs/filedialog.h"

#include "app/core/system/systeminfo.h"
#include "app/dialogs/dialoguiservice.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace plat;
namespace fs = std::filesystem;

// Makes a std::string of its own, so the comparisons work on characters and the result stays valid
// after a temporary SString is gone.
std::string Text(const SString& text) {
    return text.GetStr();
}

struct NameCase {
    // Becomes part of the test's name, where GoogleTest allows just letters, digits and
    // underscores and wants each name once.
    const char* label;
    const char* start;
    const char* defaultExtension;
    std::vector<const char*> patterns;
    const char* expected;
};

class FileNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameRules, AnswerTheExpectedPath) {
    const NameCase& test = GetParam();
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    for (const char* pattern : test.patterns)
        chooser.AddFilter(SString("Files"), SString(pattern));
    chooser.SetDefaultExtension(SString(test.defaultExtension));
    // A first, valid name goes in ahead of the one under test. A refused start then shows as
    // "/data/start.pgn" and can be told apart from one that was taken.
    chooser.SetFileName(SString("/data/start.pgn"));
    chooser.SetFileName(SString(test.start));
    EXPECT_EQ(Text(chooser.GetFileName()), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, FileNameRules,
    ::testing::Values(
        NameCase{"StarDotStarInsideIsIgnored", "/data/x.*.pgn", "", {}, "/data/start.pgn"},
        NameCase{"AllFilesIsTaken", "*.*", "", {}, "*.*"},
        NameCase{"FolderPatternIsTaken", "/data/games/*.pgn", "", {}, "/data/games/*.pgn"},
        NameCase{"OfferedExtensionKeepsItsCase", "/d/x.PGN", "pgn", {"*.pgn"}, "/d/x.PGN"},
        NameCase{"NoExtensionGetsTheDefault", "/d/x", "pgn", {"*.pgn"}, "/d/x.pgn"},
        NameCase{"ForeignExtensionGetsTheDefaultAppended",
                 "/d/games.txt",
                 "pgn",
                 {"*.pgn"},
                 "/d/games.txt.pgn"},
        NameCase{"AllFilesPatternIsNoMatch", "/d/a.txt", "pgn", {"*.*"}, "/d/a.txt.pgn"},
        NameCase{"SecondPatternOfAListMatches", "/d/a.rzf", "pgn", {"*.pgn;*.rzf"}, "/d/a.rzf"},
        NameCase{"PatternNameGetsTheDefault", "/d/*.*", "pgn", {"*.pgn"}, "/d/*.pgn"},
        NameCase{"WithoutDefaultNothingChanges", "/d/a.txt", "", {"*.pgn"}, "/d/a.txt"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(FileDialogFilters, DescribeExtensionsAndKeepEveryFilterOfALongList) {
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    chooser.AddFilterForExtension(SString("Games"), SString("pgn"));
    // Without a description one is made from the extension, here "epd-Format". With one, the
    // pattern is added in brackets.
    chooser.AddFilterForExtension(SString(), SString("epd"));
    // Far more than the thousand bytes a fixed filter buffer would hold.
    for (int i = 0; i < 80; ++i)
        chooser.AddFilter(SString(("Opening book family " + std::to_string(i)).c_str()),
                          SString(("*.b" + std::to_string(i)).c_str()));
    const auto filters = chooser.GetFilters();
    // The two filters above and the 80 of the loop make 82, so the last index is 81 and holds
    // number 79.
    ASSERT_EQ(filters.size(), 82u);
    EXPECT_EQ(Text(filters[0].first), "Games (*.pgn)");
    EXPECT_EQ(Text(filters[0].second), "*.pgn");
    EXPECT_EQ(Text(filters[1].first), "epd-Format");
    EXPECT_EQ(Text(filters[81].first), "Opening book family 79");
    EXPECT_EQ(Text(filters[81].second), "*.b79");
}

TEST(FileDialogOptions, SaveOnlyForExactlyTwo) {
    FileDialog save(nullptr, FileDialog::SaveFile);
    EXPECT_FALSE(save.GetPlatformDialog().m_bOpenFileDialog);
    EXPECT_EQ(save.GetPlatformDialog().m_ofn.Flags & OFN_PATHMUSTEXIST, 0u);
    // Saving is recognised by the whole value and not by its bit. Combined with another option it
    // gives an open dialog, so options cannot simply be added to SaveFile.
    FileDialog both(nullptr, FileDialog::SaveFile | FileDialog::MultipleSelection);
    EXPECT_TRUE(both.GetPlatformDialog().m_bOpenFileDialog);
    EXPECT_NE(both.GetPlatformDialog().m_ofn.Flags & OFN_ALLOWMULTISELECT, 0u);
    // An additional bit does not disturb the others: sharing is passed on, and the path must still
    // exist as in any open dialog.
    FileDialog shared(nullptr, FileDialog::OpenFile | FileDialog::ShareAware | 0x200);
    EXPECT_NE(shared.GetPlatformDialog().m_ofn.Flags & OFN_SHAREAWARE, 0u);
    EXPECT_NE(shared.GetPlatformDialog().m_ofn.Flags & OFN_PATHMUSTEXIST, 0u);
}

// A scratch folder with two games files, a text file, a hidden file and a subfolder.
class FileDialogRun : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        folder =
            fs::temp_directory_path() / ("filedialog_" + std::to_string(std::random_device()()));
        // The subfolder has to exist before the loop, since ofstream creates files but no folders.
        // The stream is a temporary, so each file is written and closed before the next one
        // begins.
        fs::create_directories(folder / "sub");
        for (const char* name : {"a.pgn", "b.PGN", "c.txt", ".hidden.pgn", "sub/d.pgn"})
            std::ofstream(folder / name) << "x";
        // The service is shared by the whole program, so the former one is kept for TearDown.
        // Message boxes now go to the recorder, where they can be counted and answered without a
        // user.
        previous = SetUiService(&service);
    }
    void TearDown() override {
        // Comes first because the recorder belongs to this fixture and is destroyed with it.
        SetUiService(previous);
        fs::remove_all(folder);
    }
    std::string Path(const char* name) const { return (folder / name).string(); }
    static std::vector<std::string> Listed(HWND dialog) {
        // The dialog's window carries a pointer to its object, which is there only while the
        // dialog runs. Without one the answer is an empty list.
        auto* object = reinterpret_cast<CFileDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
        return object ? object->GetListedNames() : std::vector<std::string>{};
    }
    static std::string Field(HWND dialog, int id) { return GetWindowText(GetDlgItem(dialog, id)); }
    static void ChooseType(HWND dialog, int index) {
        const HWND types = GetDlgItem(dialog, IDC_FILE_TYPES);
        SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Setting the selection by message does not notify the parent the way a user's choice
        // does, so the notification is sent by hand. Without it the dialog would keep the old
        // type.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_TYPES, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(types));
    }
    static void SelectRow(HWND dialog, int row) {
        LVITEM item;
        item.state = LVIS_SELECTED;
        // The mask limits the change to the selected state. Other rows keep theirs, so two calls
        // select two files.
        item.stateMask = LVIS_SELECTED;
        SendMessage(GetDlgItem(dialog, IDC_FILE_LIST), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&item));
    }
    static void Type(HWND dialog, const std::string& text) {
        SetWindowText(GetDlgItem(dialog, IDC_FILE_NAME), text);
    }

    fs::path folder;
    // Holds the steps to run on a dialog. They are armed before DoModal, which does not return
    // until the dialog is closed.
    ModalDialogDriver driver;
    RecordingUiService service;
    UiService* previous = nullptr;
};

TEST_F(FileDialogRun, ListsTheFolderByTypeAndANewTypeChangesTheName) {
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    chooser.AddFilter(SString("Games (*.pgn)"), SString("*.pgn"));
    chooser.AddFilter(SString("Texts (*.txt)"), SString("*.txt;*.text"));
    chooser.SetDefaultExtension(SString("pgn"));
    chooser.SetTitle(SString("Open games"));
    chooser.SetFileName(SString(Path("a.pgn").c_str()));
    // The checks sit in this function because the window exists only during DoModal. Capturing by
    // reference works since DoModal runs while the locals are still in scope.
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Open games");
        EXPECT_EQ(Field(dialog, IDC_FILE_FOLDER), folder.string());
        EXPECT_EQ(Field(dialog, IDC_FILE_NAME), "a.pgn");
        // Both games files whatever their case; not the hidden one nor the subfolder's.
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"a.pgn", "b.PGN"}));
        // The tree shows the folder selected.
        const HWND tree = GetDlgItem(dialog, IDC_FILE_TREE);
        EXPECT_NE(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), 0);
        // Taken before the type changes, so that the picture shows the dialog as it opens.
        SaveDialogPicture(dialog, "file_dialog");
        // Geometry: the tree left of the list, the name field and the types below both.
        const RECT treeRect = RectInDialog(dialog, tree);
        const RECT listRect = RectInDialog(dialog, GetDlgItem(dialog, IDC_FILE_LIST));
        const RECT nameRect = RectInDialog(dialog, GetDlgItem(dialog, IDC_FILE_NAME));
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_LT(treeRect.right, listRect.left);
        EXPECT_GT(nameRect.top, listRect.bottom);
        EXPECT_LE(listRect.right, client.right);
        // Zero is black, so a list area left black would fail here.
        EXPECT_NE(WindowPixel(GetDlgItem(dialog, IDC_FILE_LIST), 4, 4), 0u);

        // Index 1 is the second filter. The list then shows just the text file, and the name in
        // the field changes from "a.pgn" to "a.txt" although no such file exists.
        ChooseType(dialog, 1);
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"c.txt"}));
        EXPECT_EQ(Field(dialog, IDC_FILE_NAME), "a.txt");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(chooser.DoModal());
    EXPECT_TRUE(chooser.WasFilterTypeChanged());
    EXPECT_EQ(Text(chooser.GetSelectedFilterPattern()), "*.txt;*.text");
    // "a.txt" does not exist, but an open dialog asks only that its folder does; txt is
    // offered by a filter, so the default extension stays away.
    EXPECT_EQ(Text(chooser.GetFileName()), Path("a.txt"));
}

TEST_F(FileDialogRun, APatternStartGetsTheNewTypesPattern) {
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    chooser.AddFilter(SString("Games"), SString("*.pgn"));
    chooser.AddFilter(SString("Texts"), SString("*.txt"));
    chooser.SetFileName(SString(Path("*.pgn").c_str()));
    driver.Arm([&](HWND dialog) {
        ChooseType(dialog, 1);
        EXPECT_EQ(Field(dialog, IDC_FILE_NAME), "*.txt");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(chooser.DoModal());
    // The change of type is remembered even when the dialog is cancelled.
    EXPECT_TRUE(chooser.WasFilterTypeChanged());
}

TEST_F(FileDialogRun, MultipleSelectionAnswersEveryChosenPath) {
    FileDialog chooser(nullptr, FileDialog::OpenFile | FileDialog::MultipleSelection);
    chooser.AddFilter(SString("Games"), SString("*.pgn"));
    // The closing slash makes this a folder with no file name, so the dialog starts there with
    // nothing chosen.
    chooser.SetFileName(SString((folder.string() + "/").c_str()));
    driver.Arm([&](HWND dialog) {
        SelectRow(dialog, 0);
        SelectRow(dialog, 1);
        // Several names are put in quotes and separated by a blank, which keeps names that contain
        // blanks apart.
        EXPECT_EQ(Field(dialog, IDC_FILE_NAME), "\"a.pgn\" \"b.PGN\"");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(chooser.DoModal());
    DirEntryList chosen(4);
    chooser.GetSelectedFiles(chosen);
    ASSERT_EQ(chosen.GetCount(), 2);
    // The field showed bare names. The list answers full paths, joined with the folder of the
    // dialog.
    EXPECT_EQ(Text(chosen.GetAt(0).GetFull()), Path("a.pgn"));
    EXPECT_EQ(Text(chosen.GetAt(1).GetFull()), Path("b.PGN"));

    // One file chosen: a list of exactly that file.
    FileDialog single(nullptr, FileDialog::OpenFile | FileDialog::MultipleSelection);
    single.AddFilter(SString("Games"), SString("*.pgn"));
    single.SetFileName(SString(Path("a.pgn").c_str()));
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDOK); });
    ASSERT_TRUE(single.DoModal());
    DirEntryList one(4);
    single.GetSelectedFiles(one);
    ASSERT_EQ(one.GetCount(), 1);
    EXPECT_EQ(Text(one.GetAt(0).GetFull()), Path("a.pgn"));
}

TEST_F(FileDialogRun, TypedFoldersOpenAndTypedPatternsFilter) {
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    chooser.AddFilter(SString("Games"), SString("*.pgn"));
    chooser.SetFileName(SString(Path("a.pgn").c_str()));
    driver.Arm([&](HWND dialog) {
        // OK means different things for what is typed. A pattern filters the list, a folder is
        // opened and the field emptied, and a path into a missing folder brings a message. All
        // three keep the dialog open, and only the file name at the end closes it.
        Type(dialog, "*.txt");
        ModalDialogDriver::Click(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"c.txt"}));
        Type(dialog, "sub");
        ModalDialogDriver::Click(dialog, IDOK);
        EXPECT_EQ(Field(dialog, IDC_FILE_FOLDER), Path("sub"));
        EXPECT_EQ(Field(dialog, IDC_FILE_NAME), "");
        Type(dialog, "missing/x.pgn");
        ModalDialogDriver::Click(dialog, IDOK);
        EXPECT_EQ(service.boxes.size(), 1u); // the folder does not exist
        // Relative names count from the folder now shown, which is "sub" since the second step, so
        // the answer is "sub/d.pgn".
        Type(dialog, "d.pgn");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(chooser.DoModal());
    EXPECT_EQ(Text(chooser.GetFileName()), Path("sub/d.pgn"));
}

TEST_F(FileDialogRun, SavingOverAFileAsksFirst) {
    FileDialog chooser(nullptr, FileDialog::SaveFile);
    chooser.AddFilter(SString("Games"), SString("*.pgn"));
    chooser.SetDefaultExtension(SString("pgn"));
    chooser.SetFileName(SString(Path("a.pgn").c_str()));
    // The answers are used up in order: the first OK meets "No" and the second "Yes". Both
    // questions are recorded, which gives the two boxes counted below.
    service.ScriptAnswers({IDNO, IDYES});
    driver.Arm([&](HWND dialog) {
        ModalDialogDriver::Click(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog)); // "No" keeps the dialog open
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(chooser.DoModal());
    ASSERT_EQ(service.boxes.size(), 2u);
    EXPECT_NE(service.boxes[0].text.find(Path("a.pgn")), std::string::npos);
    EXPECT_EQ(Text(chooser.GetFileName()), Path("a.pgn"));
}

TEST_F(FileDialogRun, CancelAndTheQuietStateAnswerFalse) {
    FileDialog chooser(nullptr, FileDialog::OpenFile);
    chooser.SetFileName(SString(Path("a.pgn").c_str()));
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    EXPECT_FALSE(chooser.DoModal());
    // Cancel leaves the name that was set before.
    EXPECT_EQ(Text(chooser.GetFileName()), Path("a.pgn"));

    SystemInfo info((folder / "Ardenix11").string().c_str());
    info.SetQuiet(true);
    // No steps are armed for this call. In the quiet state DoModal answers false without opening a
    // window, so nobody has to close one.
    EXPECT_FALSE(chooser.DoModal());
    // DoModal is not given this object, so the quiet state applies beyond it and has to be
    // switched off again for the tests that follow.
    info.SetQuiet(false);
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(FileDialogRun, SelectFileDialogMakesTheMissingFolder) {
    // The constructor alone creates both missing folder levels, and the file itself is not
    // created. The dialog is not run here.
    SelectFileDialog chooser(nullptr, FileDialog::SaveFile,
                             DirEntry(SString(Path("new/deeper/t.trn").c_str())));
    EXPECT_TRUE(fs::is_directory(folder / "new" / "deeper"));
    EXPECT_FALSE(fs::exists(folder / "new" / "deeper" / "t.trn"));
    EXPECT_EQ(Text(chooser.GetFileName()), Path("new/deeper/t.trn"));
}

TEST_F(FileDialogRun, TheUserInterfaceServiceAnswersThroughIt) {
    DialogUiService dialogs;
    // Replaces the recorder for this test. TearDown puts back the service from before the fixture,
    // so nothing has to be undone here.
    SetUiService(&dialogs);
    // Serves as starting name and as answer: it takes the chosen path on OK and stays unchanged on
    // Cancel.
    std::string path = Path("a.pgn");
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"c.txt"}));
        SelectRow(dialog, 0);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_TRUE(dialogs.ChooseFile(nullptr, true, {{"Texts", "*.txt"}}, path));
    EXPECT_EQ(path, Path("c.txt"));
    driver.Arm([](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    EXPECT_FALSE(dialogs.ChooseFile(nullptr, false, {}, path));
    EXPECT_EQ(path, Path("c.txt"));
}

} // namespace

namespace {

// Uses the platform dialog directly, because the size of its answer buffer has to be set by hand.
TEST_F(FileDialogRun, AnAnswerTooLongForTheBufferIsRefusedAndTheDialogStays) {
    // Twelve bytes cannot hold the path, whose folder name alone begins with the eleven characters
    // "filedialog_". The zeros make the starting name empty.
    std::vector<char> buffer(12, '\0');
    CFileDialog dialog(1, OFN_PATHMUSTEXIST);
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    driver.Arm([&](HWND window) {
        Type(window, Path("a.pgn"));
        ModalDialogDriver::Click(window, IDOK);
        EXPECT_TRUE(IsWindow(window));
        // The refused OK left the dialog running, so it needs this Cancel for DoModal to return.
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(service.boxes.size(), 1u);
    // Nothing was written, not even the part of the path that would have fitted.
    EXPECT_EQ(std::string(buffer.data()), "");
}

} // namespace
