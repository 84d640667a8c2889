// The file dialog's folder tree over a folder as deep as a user's games folder below the
// temporary folder: the shown folder's name stands whole inside the tree, so that the user reads
// where the file goes.
#include "platform/dialogs/filedialog.h"

#include "platform/controls/listviewcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/tests/dialogtesting.h"
#include "platform/system/uiservice.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace plat;
namespace fs = std::filesystem;

// A save dialog that measures, once it shows, the selected folder's label and the tree's width,
// then closes.
class MeasuringFileDialog : public CFileDialog {
public:
    MeasuringFileDialog() : CFileDialog(0, 0) {}
    BOOL OnInitDialog() override {
        const BOOL result = CFileDialog::OnInitDialog();
        const HWND tree = GetDlgItem(IDC_FILE_TREE);
        RECT label{};
        *reinterpret_cast<HTREEITEM*>(&label) =
            reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        measured = SendMessage(tree, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label)) != 0;
        selectedLabel = label;
        RECT client{};
        GetClientRect(tree, &client);
        treeWidth = client.right;
        EndDialog(IDCANCEL);
        return result;
    }

    bool measured = false;
    RECT selectedLabel{};
    int treeWidth = 0;
};

TEST(FileDialogTree, TheShownFoldersNameStandsWholeInsideTheTree) {
    const fs::path folder = fs::path(::testing::TempDir()) / "filedialog_tree" / "home" /
                            "Documents" / "Ardenix" / "NoGames" / "ServerTournament";
    fs::create_directories(folder);
    std::string path = (folder / "Server.online-tourn").string();
    char buffer[1024] = {};
    path.copy(buffer, sizeof buffer - 1);
    MeasuringFileDialog dialog;
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof buffer;
    dialog.m_ofn.lpstrFilter = "Server tournaments (*.online-tourn)\0*.online-tourn\0";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(dialog.measured);
    EXPECT_GT(dialog.selectedLabel.left, 0);
    EXPECT_LE(dialog.selectedLabel.right, dialog.treeWidth)
        << "the label of ServerTournament ends at " << dialog.selectedLabel.right
        << " in a tree of " << dialog.treeWidth;
    fs::remove_all(fs::path(::testing::TempDir()) / "filedialog_tree");
}

// A name list's patterns match case-insensitively, each of them, "*.*" every name.
TEST(FileDialogNames, PatternsMatchAnyOfTheirList) {
    const struct {
        const char* name;
        const char* patterns;
        bool matches;
    } cases[] = {{"game.pgn", "*.pgn", true},
                 {"GAME.PGN", "*.pgn", true},
                 {"game.rzh", "*.pgn;*.rzh", true},
                 {"game.rzh", "*.pgn; *.rzh ", true},
                 {"game.txt", "*.pgn;*.rzh", false},
                 {"game", "*.*", true},
                 {"game.pgn", "", false},
                 {"game.pgn", ";", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FileNameMatches(c.name, c.patterns), c.matches)
            << c.name << " against \"" << c.patterns << "\"";
}

// A filter list gives its pairs up to the closing empty text, the last pair's patterns too.
TEST(FileDialogNames, AFilterListGivesEachPair) {
    const std::vector<FileTypeFilter> types =
        ReadFileTypeFilters("Games\0*.pgn;*.rzh\0All files\0*.*\0");
    ASSERT_EQ(types.size(), 2U);
    EXPECT_EQ(types[0].description, "Games");
    EXPECT_EQ(types[0].patterns, "*.pgn;*.rzh");
    EXPECT_EQ(types[1].description, "All files");
    EXPECT_EQ(types[1].patterns, "*.*");
    EXPECT_TRUE(ReadFileTypeFilters(nullptr).empty());
}

// A message box service that says No and keeps the texts it was shown.
class RefusingService : public ConsoleUiService {
public:
    int MessageBox(HWND, const std::string& text, const std::string&, UINT) override {
        shown.push_back(text);
        return IDNO;
    }
    std::vector<std::string> shown;
};

// An open dialog over a folder of games that, once it shows, clicks rows of its list, takes
// a typed name and presses OK, and posts the characters to the control, then Cancel; it notes
// what the list shows and, at Cancel, what the name field holds.
class TypingFileDialog : public CFileDialog {
public:
    TypingFileDialog(DWORD flags, std::string typed, BOOL open = 1)
        : CFileDialog(open, flags), typed(std::move(typed)) {}
    BOOL OnInitDialog() override {
        const BOOL result = CFileDialog::OnInitDialog();
        const HWND list = GetDlgItem(IDC_FILE_LIST);
        for (const auto& [index, keys] : clicks) {
            RECT row;
            row.left = LVIR_BOUNDS;
            SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&row));
            const LPARAM at = MakePointParam(row.left + 2, row.top + 2);
            SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
            SendMessage(list, WM_LBUTTONUP, keys, at);
        }
        if (!typed.empty()) {
            SetDlgItemText(IDC_FILE_NAME, typed);
            OnOK();
        }
        shown = Listed();
        for (const char character : characters)
            PostMessage(GetDlgItem(charactersTo), WM_CHAR, static_cast<unsigned char>(character),
                        0);
        PostMessage(m_hWnd, WM_COMMAND, IDCANCEL, 0);
        return result;
    }
    void OnCancel() override {
        field = GetDlgItemText(IDC_FILE_NAME);
        CFileDialog::OnCancel();
    }
    std::vector<std::string> Listed() const {
        const HWND list = GetDlgItem(IDC_FILE_LIST);
        std::vector<std::string> names;
        for (int row = 0; row < SendMessage(list, LVM_GETITEMCOUNT, 0, 0); ++row) {
            char text[64] = {};
            LVITEM item;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessage(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item));
            names.push_back(text);
        }
        return names;
    }
    std::string typed;
    // The rows clicked in the list, with the keys held.
    std::vector<std::pair<int, WPARAM>> clicks;
    std::string characters;
    int charactersTo = IDC_FILE_LIST;
    std::vector<std::string> shown;
    std::string field;
};

class FileDialogAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / "filedialog_answers";
        fs::remove_all(folder);
        fs::create_directories(folder / "sub.pgn");
        for (const char* name : {"a.pgn", "b.PGN", ".hidden.pgn", "c.txt", "noextension"})
            std::ofstream(folder / name) << "1. e4 *\n";
        previous = SetUiService(&service);
    }
    void TearDown() override {
        SetUiService(previous);
        fs::remove_all(folder);
    }
    // Runs the dialog over the folder with the games' filter; answers DoModal's result.
    LONG_PTR Run(TypingFileDialog& dialog, std::size_t room = sizeof buffer,
                 const std::string& start = std::string()) {
        std::fill(std::begin(buffer), std::end(buffer), '\x7F');
        if (start.empty())
            return Run(dialog, room, folder.string());
        start.copy(buffer, start.size());
        buffer[start.size()] = 0;
        dialog.m_ofn.lpstrFile = buffer;
        dialog.m_ofn.nMaxFile = static_cast<DWORD>(room);
        dialog.m_ofn.lpstrFilter = "Games\0*.pgn\0All files\0*.*\0";
        return dialog.DoModal();
    }
    std::string Folder() const { return folder.string(); }
    fs::path folder;
    char buffer[512] = {};
    RefusingService service;
    UiService* previous = nullptr;
};

// The list shows the folder's files of the chosen type, hidden files and folders left out.
TEST_F(FileDialogAnswerTest, TheListShowsTheFolderFilesOfTheType) {
    TypingFileDialog dialog(0, "");
    EXPECT_EQ(Run(dialog), IDCANCEL);
    EXPECT_EQ(dialog.shown, (std::vector<std::string>{"a.pgn", "b.PGN"}));
}

// One name is answered as its path, with where its name and its extension start.
TEST_F(FileDialogAnswerTest, OneNameIsAnsweredAsItsPath) {
    const struct {
        const char* typed;
        const char* name;
        WORD extension; // after the name's start; 0: none
    } cases[] = {
        {"a.pgn", "a.pgn", 2}, {"  a.pgn  ", "a.pgn", 2}, {"noextension", "noextension", 0}};
    for (const auto& c : cases) {
        TypingFileDialog dialog(OFN_FILEMUSTEXIST, c.typed);
        ASSERT_EQ(Run(dialog), IDOK) << c.typed;
        const std::string path = Folder() + "/" + c.name;
        EXPECT_EQ(std::string(buffer), path) << c.typed;
        EXPECT_EQ(buffer[path.size() + 1], 0) << "a second zero byte ends the answer";
        EXPECT_EQ(dialog.m_ofn.nFileOffset, Folder().size() + 1) << c.typed;
        EXPECT_EQ(dialog.m_ofn.nFileExtension,
                  c.extension == 0 ? 0 : dialog.m_ofn.nFileOffset + c.extension)
            << c.typed;
        EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1U);
    }
}

// Several quoted names are answered as the folder, each name and a closing zero byte; with one
// that does not exist the dialog refuses and stays.
TEST_F(FileDialogAnswerTest, QuotedNamesAreAnsweredAfterTheFolder) {
    TypingFileDialog both(OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, "\"a.pgn\" \"b.PGN\"");
    ASSERT_EQ(Run(both), IDOK);
    const std::string expected =
        Folder() + std::string(1, '\0') + "a.pgn" + '\0' + "b.PGN" + '\0' + '\0';
    EXPECT_EQ(std::string(buffer, expected.size()), expected);
    EXPECT_EQ(both.m_ofn.nFileOffset, Folder().size() + 1);
    EXPECT_TRUE(service.shown.empty());
    TypingFileDialog missing(OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, "\"a.pgn\" \"x.pgn\"");
    EXPECT_EQ(Run(missing), IDCANCEL);
    ASSERT_EQ(service.shown.size(), 1U);
    EXPECT_EQ(service.shown[0], "x.pgn\nThe file does not exist.");
}

// A pattern shows the files it matches and stays in the field; a folder's name opens it.
TEST_F(FileDialogAnswerTest, APatternFiltersAndAFolderOpens) {
    TypingFileDialog pattern(0, "*.txt");
    EXPECT_EQ(Run(pattern), IDCANCEL);
    EXPECT_EQ(pattern.shown, std::vector<std::string>{"c.txt"});
    EXPECT_EQ(pattern.field, "*.txt");
    TypingFileDialog opened(0, "sub.pgn");
    EXPECT_EQ(Run(opened), IDCANCEL);
    EXPECT_EQ(opened.GetFolder(), Folder() + "/sub.pgn");
    EXPECT_EQ(opened.field, "");
    EXPECT_TRUE(opened.shown.empty());
}

// A save over an existing file asks first, and No keeps the dialog open; a name that does not
// fit the buffer is refused.
TEST_F(FileDialogAnswerTest, ASaveOverAFileAsksAndALongAnswerIsRefused) {
    TypingFileDialog replace(OFN_OVERWRITEPROMPT, "a.pgn", 0);
    EXPECT_EQ(Run(replace), IDCANCEL);
    ASSERT_EQ(service.shown.size(), 1U);
    EXPECT_EQ(service.shown[0], Folder() + "/a.pgn already exists.\nReplace it?");
    TypingFileDialog fresh(OFN_OVERWRITEPROMPT, "new.pgn", 0);
    EXPECT_EQ(Run(fresh), IDOK);
    EXPECT_EQ(service.shown.size(), 1U);
    const std::string path = Folder() + "/a.pgn";
    for (const std::size_t room : {path.size() + 2, path.size() + 1}) {
        TypingFileDialog sized(0, "a.pgn");
        EXPECT_EQ(Run(sized, room), room == path.size() + 2 ? IDOK : IDCANCEL) << room;
    }
    EXPECT_EQ(service.shown.back(), "The chosen file names are too long.");
}

// A start naming a file shows its folder with its name in the field; a name ending in a
// separator opens the folder named.
TEST_F(FileDialogAnswerTest, TheStartAndTypedFoldersOpenWhatTheyName) {
    TypingFileDialog started(0, "");
    EXPECT_EQ(Run(started, sizeof buffer, Folder() + "/c.txt"), IDCANCEL);
    EXPECT_EQ(started.GetFolder(), Folder());
    EXPECT_EQ(started.field, "c.txt");
    TypingFileDialog slash(0, "sub.pgn/");
    EXPECT_EQ(Run(slash), IDCANCEL);
    EXPECT_EQ(slash.GetFolder(), Folder() + "/sub.pgn");
}

// A dialog without a buffer, or with room for less than a name's zero byte and the closing
// one, does not open.
TEST_F(FileDialogAnswerTest, ADialogWithoutRoomForAnAnswerDoesNotOpen) {
    TypingFileDialog none(0, "");
    none.m_ofn.nMaxFile = 100;
    EXPECT_EQ(none.DoModal(), -1) << "no buffer";
    for (const std::size_t room : {1, 2}) {
        TypingFileDialog small(0, "");
        EXPECT_EQ(Run(small, room), room == 2 ? IDCANCEL : -1) << room;
    }
}

// With multiple selection the rows chosen in the list (a click and a shift click) go into the
// field in quotes, empty quotes are skipped; without it the second row replaces the first.
TEST_F(FileDialogAnswerTest, ChosenRowsFillTheNameField) {
    const struct {
        DWORD flags;
        const char* field;
    } cases[] = {{OFN_ALLOWMULTISELECT, "\"a.pgn\" \"b.PGN\""}, {0, "b.PGN"}};
    for (const auto& c : cases) {
        TypingFileDialog dialog(c.flags, "");
        dialog.clicks = {{0, 0}, {1, MK_SHIFT}};
        EXPECT_EQ(Run(dialog), IDCANCEL);
        EXPECT_EQ(dialog.field, c.field) << c.flags;
    }
    TypingFileDialog quoted(OFN_ALLOWMULTISELECT, "\"a.pgn\" \"\" \"b.PGN\"");
    ASSERT_EQ(Run(quoted), IDOK);
    const std::string expected =
        Folder() + std::string(1, '\0') + "a.pgn" + '\0' + "b.PGN" + '\0' + '\0';
    EXPECT_EQ(std::string(buffer, expected.size()), expected);
}

// A click on a file takes its name without ending the dialog.
TEST_F(FileDialogAnswerTest, AClickOnAFileTakesItsName) {
    TypingFileDialog dialog(0, "");
    dialog.clicks = {{0, 0}};
    EXPECT_EQ(Run(dialog), IDCANCEL);
    EXPECT_EQ(dialog.field, "a.pgn");
}

// A character typed on the list, a space too, goes into the name field; one typed on the type
// list stays there.
TEST_F(FileDialogAnswerTest, CharactersTypedOnTheListGoToTheName) {
    const struct {
        const char* typed;
        int to;
        const char* field;
    } cases[] = {{"g", IDC_FILE_LIST, "g"}, {" ", IDC_FILE_LIST, " "}, {"A", IDC_FILE_TYPES, ""}};
    for (const auto& c : cases) {
        TypingFileDialog dialog(0, "");
        dialog.characters = c.typed;
        dialog.charactersTo = c.to;
        EXPECT_EQ(Run(dialog), IDCANCEL);
        EXPECT_EQ(dialog.field, c.field) << "'" << c.typed << "' to " << c.to;
    }
}

} // namespace
