// The file dialog's folder tree over a folder as deep as a user's games folder below the
// temporary folder: the shown folder's name stands whole inside the tree, so that the user reads
// where the file goes.
#include "platform/dialogs/filedialog.h"

#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/tests/dialogtesting.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

} // namespace
