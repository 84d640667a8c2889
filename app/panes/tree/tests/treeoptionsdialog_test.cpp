// The tree options dialog: its model (named after the positions file, the information line with
// the tree's position count, six check boxes starting from the settings), and the pane's options
// command run through the dialog: OK writes the boxes into the settings and the pane takes them
// (result pane, replies, rows); Cancel changes nothing. Pictures of the dialog
// (screenshots/treeoptions.png) and of the tree with the replies (openingtree_replies.png).
#include "app/panes/tree/treeoptionsdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/options/variabledialogpage.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/panes/tree/tests/treepanetesthelpers.h"
#include "app/panes/tree/treelistwindow.h"
#include "common/testing/testfolders.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = TreeOptionNames;

// The tree pane with the program's message catalogs: the dialog shows its own texts.
class TreeOptionsTest : public treetest::TreePaneTest {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        TreePaneTest::SetUp();
    }
    void TearDown() override {
        TreePaneTest::TearDown();
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    ProgramMessageManager messages{0};
};

// The dialog's check boxes in the order of the page.
std::vector<plat::HWND> CheckBoxes(plat::HWND dialog) {
    std::vector<plat::HWND> boxes;
    for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::GetClassName(child) == std::string(plat::WC_BUTTON) &&
            (plat::GetWindowStyle(child) & plat::BS_TYPEMASK) == plat::BS_AUTOCHECKBOX)
            boxes.push_back(child);
    return boxes;
}

bool Checked(plat::HWND box) {
    return plat::SendMessage(box, plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

TEST_F(TreeOptionsTest, TheOptionsModelIsNamedAfterTheTreeAndStartsFromTheSettings) {
    struct Case {
        const char* name;
        bool TreeParams::*setting;
    };
    const Case cases[] = {
        {Names::kTranspositions, &TreeParams::Transpositions},
        {Names::kRetroMoves, &TreeParams::RetroMoves},
        {Names::kElos, &TreeParams::Elos},
        {Names::kNext, &TreeParams::Next},
        {Names::kWhiteSide, &TreeParams::WSide},
        {Names::kResultPane, &TreeParams::BottomWin},
    };
    const PositionTree& tree = *book->GetTree();
    // Every setting once on alone, then every one off: no box reads another's setting.
    for (const Case& on : cases) {
        for (const Case& each : cases)
            params.*each.setting = &each == &on;
        const std::unique_ptr<VariableHierarchy> model = MakeTreeOptionsModel(tree, params);
        for (const Case& each : cases)
            EXPECT_EQ(model->GetBool(SString(each.name)), &each == &on) << on.name << each.name;
    }

    for (const Case& each : cases)
        params.*each.setting = false;
    const std::unique_ptr<VariableHierarchy> model = MakeTreeOptionsModel(tree, params);
    const std::string name = model->name.GetStr();
    EXPECT_EQ(name, std::filesystem::path(tree.GetFileName().GetStr()).filename().string());
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(model->layout.showTree, 0);
    // The information line first, without a name, then the boxes in the order of the table.
    const VariableDialogPage& page = *model->GetRootPage();
    ASSERT_EQ(page.items.size(), 7u);
    const DialogItem& information = *page.items[0];
    EXPECT_EQ(information.GetKind(), KindTextItem);
    EXPECT_EQ(information.GetName().Len(), 0u);
    const std::string count = std::to_string(tree.GetPositionCount());
    ASSERT_GT(tree.GetPositionCount(), 0u);
    const std::string shown = static_cast<const TextItem&>(information).GetValue().GetStr();
    EXPECT_EQ(shown, GetPlainMessageText(3595).GetStr() + std::string(": ") + count);
    EXPECT_EQ(shown, "Positions: " + count);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::string(page.items[static_cast<std::size_t>(i) + 1]->GetName().GetStr()),
                  cases[i].name);

    // Written back by name; the other settings keep their values.
    TreeParams written;
    written.Sort = 3;
    TakeTreeOptions(*model, written);
    for (const Case& each : cases)
        EXPECT_FALSE(written.*each.setting) << each.name;
    EXPECT_EQ(written.Sort, 3);
}

TEST_F(TreeOptionsTest, WithoutATreeTheOptionsShowNothing) {
    params.Next = true;
    EXPECT_FALSE(RunTreeOptions(nullptr, params));
    EXPECT_TRUE(params.Next);
}

// The options item of the tree menu: Cancel keeps everything, OK with the result pane's box
// cleared and the replies' box set drops the result pane and lists the replies in rows twice
// as high.
TEST_F(TreeOptionsTest, TheOptionsCommandAppliesTheBoxesOnOkOnly) {
    TreeNotaWindow& tree = MakePane();
    ASSERT_NE(tree.GetBottom(), nullptr);
    ASSERT_FALSE(tree.GetTreeMoves().HasNextLevel());
    const int rowHeight = tree.GetRowHeight();
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) {
        for (plat::HWND box : CheckBoxes(dialog))
            plat::SendMessage(box, plat::BM_CLICK, 0, 0);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_TRUE(tree.GetList()->ProcessMenuCommand(TreeListWindow::kOptionsCommand));
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(RunTreeOptions(tree.GetPositionTree(), params)) << "cancelled";
    EXPECT_TRUE(params.BottomWin);
    EXPECT_TRUE(params.Elos);
    EXPECT_FALSE(params.Next);
    EXPECT_NE(tree.GetBottom(), nullptr);

    std::vector<bool> shownChecks;
    driver.Arm([&](plat::HWND dialog) {
        const std::vector<plat::HWND> boxes = CheckBoxes(dialog);
        ASSERT_EQ(boxes.size(), 6u);
        for (plat::HWND box : boxes)
            shownChecks.push_back(Checked(box));
        plat::SendMessage(boxes[3], plat::BM_CLICK, 0, 0); // replies on
        plat::SendMessage(boxes[5], plat::BM_CLICK, 0, 0); // result pane off
        plat::UpdateWindow(dialog);
        for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            plat::UpdateWindow(child);
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        EXPECT_TRUE(
            plat::SaveWindowImage(dialog, std::string(ARDENIX_SCREENSHOTS) + "/treeoptions.png"));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(tree.ApplySettings());
    // The defaults: transpositions, retro moves and replies off, the rest on.
    EXPECT_EQ(shownChecks, (std::vector<bool>{false, false, true, false, true, true}));
    EXPECT_FALSE(params.BottomWin);
    EXPECT_TRUE(params.Next);
    EXPECT_TRUE(params.Elos);
    EXPECT_EQ(tree.GetBottom(), nullptr);
    EXPECT_TRUE(tree.GetTreeMoves().HasNextLevel());
    EXPECT_GT(tree.GetTreeMoves().filledLevels, 0u);
    EXPECT_GT(tree.GetRowHeight(), rowHeight * 3 / 2);
    tree.GetList()->Select(TreeNotaWindow::kSectionTree, 0);
    tree.Invalidate();
    tree.Update();
    Pump();
    SaveScreenshot(tree, "openingtree_replies.png");
}

} // namespace
