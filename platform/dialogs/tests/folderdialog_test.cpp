// The folder dialog over a scratch tree: choosing, cancelling, the lazily listed tree that
// never enters a linked folder twice, and its picture in screenshots/ of the build folder.
#include "platform/dialogs/folderdialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/tests/dialogtesting.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace plat;
namespace fs = std::filesystem;

// The script the test's callback runs for each event of the dialog.
std::function<void(HWND, UINT, LPARAM)> FolderDialogScript;

// BROWSEINFOA takes a plain function pointer, which can't carry captures, so this one forwards to
// the std::function above. The caller's own last parameter goes unused.
int ScriptedFolderCallback(HWND dialog, UINT event, LPARAM data, LPARAM) {
    if (FolderDialogScript)
        FolderDialogScript(dialog, event, data);
    return 0;
}

// The scratch tree: alpha/beta, gamma, and alpha/up linking back to the tree's top.
class FolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so two tests of this fixture never share a
        // tree.
        top = fs::path(::testing::TempDir()) /
              ("folderdialog_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off may have left its tree behind, and creating the link below would
        // throw if it already existed.
        fs::remove_all(top);
        fs::create_directories(top / "alpha" / "beta");
        fs::create_directories(top / "gamma");
        // The link makes the tree endless for a walk that follows it: alpha/up/alpha/up and so on.
        fs::create_directory_symlink(top, top / "alpha" / "up");
        info.pszDisplayName = displayName;
        // A marker text, so that a test can tell a buffer left alone from one that was written.
        std::strcpy(displayName, "unchanged");
        info.lpszTitle = "Choose the games folder";
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
        info.lpfn = &ScriptedFolderCallback;
    }
    void TearDown() override {
        // The script holds references to locals of a Run that has returned, so it must not outlive
        // the test.
        FolderDialogScript = nullptr;
        // remove_all deletes the link itself and does not follow it, so the cycle does no harm
        // here.
        fs::remove_all(top);
    }
    // Runs the dialog: the script runs once it is initialised, then the button is clicked.
    std::string Run(const std::function<void(HWND)>& script, int button) {
        FolderDialogScript = [&](HWND dialog, UINT event, LPARAM data) {
            // Selections are noted from the very start, so statusTexts may already hold entries
            // when the script begins.
            if (event == BFFM_SELCHANGED)
                statusTexts.push_back(reinterpret_cast<const ITEMIDLIST*>(data)->path);
            if (event != BFFM_INITIALIZED)
                return;
            script(dialog);
            // Posted, not sent: the click waits in the queue until the script and the
            // initialisation have returned. An ASSERT that fails inside the script leaves only the
            // script, so the dialog is still closed.
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        };
        ITEMIDLIST* chosen = SHBrowseForFolderA(&info);
        const std::string path = chosen ? chosen->path : "<none>";
        ILFree(chosen);
        return path;
    }
    static HTREEITEM Caret(HWND dialog) {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(GetDlgItem(dialog, IDC_FOLDER_TREE), TVM_GETNEXTITEM, TVGN_CARET, 0));
    }
    // Answers 1 when the folder was found and selected, 0 when not. The 1 passed as WPARAM says
    // that the LPARAM is a path text and not an item list. SendMessage returns only after the
    // message is handled, so the local text lives long enough.
    static LRESULT Select(HWND dialog, const fs::path& path) {
        const std::string text = path.string();
        return SendMessage(dialog, BFFM_SETSELECTIONA, 1, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The answer is a flag for "can be expanded", not a count: alpha holds both beta and up, yet
    // gives 1.
    static int ChildrenOf(HWND dialog, HTREEITEM node) {
        TVITEM item;
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = node;
        SendMessage(GetDlgItem(dialog, IDC_FOLDER_TREE), TVM_GETITEMA, 0,
                    reinterpret_cast<LPARAM>(&item));
        return item.cChildren;
    }

    fs::path top;
    BROWSEINFOA info;
    char displayName[MAX_PATH] = {};
    std::vector<std::string> statusTexts;
};

TEST_F(FolderDialogTest, OkAnswersTheSelectedFolderAndItsName) {
    const std::string chosen = Run(
        [&](HWND dialog) {
            EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDC_FOLDER_TITLE)),
                      "Choose the games folder");
            EXPECT_EQ(Select(dialog, top / "alpha" / "beta"), 1);
            // A selection that fails leaves the earlier one standing, which is why OK still
            // answers beta.
            EXPECT_EQ(Select(dialog, top / "missing"), 0);
        },
        IDOK);
    EXPECT_EQ(chosen, (top / "alpha" / "beta").string());
    EXPECT_STREQ(displayName, "beta");
    ASSERT_FALSE(statusTexts.empty());
    EXPECT_EQ(statusTexts.back(), (top / "alpha" / "beta").string());
}

TEST_F(FolderDialogTest, CancelAnswersNothingAndLeavesTheNameBuffer) {
    EXPECT_EQ(Run([&](HWND dialog) { Select(dialog, top / "gamma"); }, IDCANCEL), "<none>");
    EXPECT_STREQ(displayName, "unchanged");
}

TEST_F(FolderDialogTest, ALinkBackUpTheTreeIsListedButNotEntered) {
    const std::string chosen = Run(
        [&](HWND dialog) {
            ASSERT_EQ(Select(dialog, top / "alpha"), 1);
            EXPECT_EQ(ChildrenOf(dialog, Caret(dialog)), 1);
            ASSERT_EQ(Select(dialog, top / "alpha" / "up"), 1);
            EXPECT_EQ(ChildrenOf(dialog, Caret(dialog)), 0);
            // Through the link this path exists on disk, but the tree lists nothing below up, so
            // there is no node to select.
            EXPECT_EQ(Select(dialog, top / "alpha" / "up" / "gamma"), 0);
            // A folder without subfolders has nothing to expand either.
            ASSERT_EQ(Select(dialog, top / "gamma"), 1);
            EXPECT_EQ(ChildrenOf(dialog, Caret(dialog)), 0);
            // Back to the link, since gamma was selected last. OK then answers the link's own
            // path, not that of the folder it points to.
            Select(dialog, top / "alpha" / "up");
        },
        IDOK);
    EXPECT_EQ(chosen, (top / "alpha" / "up").string());
    EXPECT_STREQ(displayName, "up");
}

// The callback hears each selection the tree makes, once, and nothing of notices that are no
// selection of the tree: another control's, another kind, or one without a node.
TEST_F(FolderDialogTest, TheCallbackHearsOnlyTheTreesSelections) {
    std::vector<std::string> before;
    Run(
        [&](HWND dialog) {
            // Drops what was heard while the dialog opened, so that only the two selections below
            // are counted.
            statusTexts.clear();
            ASSERT_EQ(Select(dialog, top / "alpha"), 1);
            ASSERT_EQ(Select(dialog, top / "gamma"), 1);
            // Taken before the made-up notices go out; the comparison after Run shows that neither
            // they nor the closing added an entry.
            before = statusTexts;
            const HWND tree = GetDlgItem(dialog, IDC_FOLDER_TREE);
            struct Notice {
                HWND from;
                UINT code;
                HTREEITEM node;
            };
            // Each notice is wrong in a single respect: the first comes from the OK button, the
            // second has the code sent before a change, the third has no node.
            const Notice notices[] = {{GetDlgItem(dialog, IDOK), TVN_SELCHANGEDA, Caret(dialog)},
                                      {tree, TVN_SELCHANGINGA, Caret(dialog)},
                                      {tree, TVN_SELCHANGEDA, nullptr}};
            for (const Notice& n : notices) {
                NMTREEVIEW notice;
                notice.hdr.hwndFrom = n.from;
                notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(n.from));
                notice.hdr.code = n.code;
                notice.itemNew.hItem = n.node;
                SendMessage(dialog, WM_NOTIFY, notice.hdr.idFrom,
                            reinterpret_cast<LPARAM>(&notice));
            }
        },
        IDOK);
    EXPECT_EQ(before,
              (std::vector<std::string>{(top / "alpha").string(), (top / "gamma").string()}));
    EXPECT_EQ(statusTexts, before);
}

TEST(FolderDialogPaths, PathFromItemListFitsTheBufferOrFails) {
    char buffer[MAX_PATH];
    const ITEMIDLIST folder{"/var/games"};
    EXPECT_TRUE(SHGetPathFromIDListA(&folder, buffer));
    EXPECT_STREQ(buffer, "/var/games");
    // The slash and MAX_PATH - 2 letters make MAX_PATH - 1 characters, which with the zero byte
    // fill the buffer exactly. One letter more, as in the next list, leaves no room for the zero
    // byte.
    const ITEMIDLIST longest{"/" + std::string(MAX_PATH - 2, 'a')};
    EXPECT_TRUE(SHGetPathFromIDListA(&longest, buffer));
    const ITEMIDLIST tooLong{"/" + std::string(MAX_PATH - 1, 'a')};
    EXPECT_FALSE(SHGetPathFromIDListA(&tooLong, buffer));
    const ITEMIDLIST empty{""};
    EXPECT_FALSE(SHGetPathFromIDListA(&empty, buffer));
    EXPECT_FALSE(SHGetPathFromIDListA(nullptr, buffer));
}

// The number of different colours inside a window.
std::size_t FolderShotColours(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    std::set<COLORREF> colours;
    const HDC dc = GetDC(hwnd);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height and lie just
    // outside it.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            colours.insert(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return colours.size();
}

TEST_F(FolderDialogTest, Screenshot) {
    Run(
        [&](HWND dialog) {
            Select(dialog, top / "alpha" / "beta");
            // The temporary path lives until the end of this statement, long enough for a sent
            // message.
            SendMessage(dialog, BFFM_SETSTATUSTEXTA, 0,
                        reinterpret_cast<LPARAM>((top / "alpha" / "beta").c_str()));
            // Painting waits in the queue, so it has to happen before pixels are read. The click
            // that ends the dialog is posted only after the script, so this loop can't take it.
            PumpDialogMessages();
            EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDOK)), "OK");
            EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDCANCEL)), "Cancel");
            // Every control drew inside its rectangle; the tree sits below the two lines.
            for (HWND child = GetWindow(dialog, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                EXPECT_GT(FolderShotColours(child), 1u) << GetDlgCtrlID(child);
            RECT status;
            RECT tree;
            GetWindowRect(GetDlgItem(dialog, IDC_FOLDER_STATUS), &status);
            GetWindowRect(GetDlgItem(dialog, IDC_FOLDER_TREE), &tree);
            // A rectangle's bottom is the first row below it, so equal values mean that the two
            // touch without overlapping.
            EXPECT_LE(status.bottom, tree.top);
            EXPECT_GT(tree.bottom - tree.top, 150);
            const fs::path folder(ARDENIX_SCREENSHOTS);
            fs::create_directories(folder);
            const fs::path png = folder / "folderbrowser.png";
            // With an older picture gone, the size checked below can only be that of the picture
            // saved now.
            fs::remove(png);
            EXPECT_TRUE(SaveWindowImage(dialog, png.string()));
            EXPECT_GT(fs::file_size(png), 0u);
        },
        IDCANCEL);
}

} // namespace
