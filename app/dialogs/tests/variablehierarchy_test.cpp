// Settings models: finding and typed access across pages (inner variables, types that differ),
// the settings file byte for byte, shared groups, the page tree the dialog shows, the dialog
// size on a small screen, the change mask and the order of the hooks.
#include "app/dialogs/options/variablehierarchy.h"

#include "app/core/system/systeminfo.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/autodialogitem.h"
#include "app/settings/rzconfig.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// A program installed in a temporary folder whose application data lies there too.
class HierarchyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("hierarchy_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root / "config");
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        savedConfig = saved ? saved : "";
        hadConfig = saved != nullptr;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        info = std::make_unique<SystemInfo>((root / "Ardenix11").string().c_str());
    }
    void TearDown() override {
        info.reset();
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root);
    }
    std::vector<std::uint8_t> FileBytes(const VariableHierarchy& model) const {
        DirEntry binary = model.GetSettingsPath();
        binary.ChangeExtension(SString("rzvariables"));
        std::ifstream file(binary.GetFull().GetStr(), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path root;
    std::string savedConfig;
    bool hadConfig = false;
    std::unique_ptr<SystemInfo> info;
};

// The store's forms: a string is a 32-bit little-endian length and the bytes.
void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), text.begin(), text.end());
}
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A model "Demo" without items of its own and with the pages "Board" and "Clock".
std::unique_ptr<VariableHierarchy> MakeDemo() {
    auto model = std::make_unique<VariableHierarchy>(SString("Demo"), 0);
    VariableDialogPage* board =
        model->AddPage(std::make_unique<VariableDialogPage>(SString("Board"), &model->layout, 0));
    board->Add(std::make_unique<BoolVariable>(SString("Coords"), true, 0));
    VariableDialogPage* clock =
        model->AddPage(std::make_unique<VariableDialogPage>(SString("Clock"), &model->layout, 0));
    clock->Add(std::make_unique<IntVariable>(SString("Minutes"), 5, 0, Range(1, 180)));
    clock->Add(std::make_unique<StringVariable>(SString("Name"), SString("Kim"), 0, 40, true, false,
                                                false));
    return model;
}

TEST_F(HierarchyFiles, SettingsFileHoldsOneGroupPerPageAndTheSelectedPage) {
    auto model = MakeDemo();
    model->SetSelectedPage(SString("Clock"));
    EXPECT_FALSE(model->SettingsFileExists());
    model->Save();
    ASSERT_TRUE(model->SettingsFileExists());
    EXPECT_EQ(model->GetSettingsPath().GetName(), SString("Demo.variables"));

    // Groups in name order, only those with items (the root page "Demo" has none); keys in
    // order within a group. Each item: type byte, payload, key.
    std::vector<std::uint8_t> items;
    items.push_back(255); // group marker
    PutText(items, "Board");
    items.push_back(1); // bool
    items.push_back(1);
    PutText(items, "Coords");
    items.push_back(255);
    PutText(items, "Clock");
    items.push_back(8); // int
    PutWord(items, 5);
    PutText(items, "Minutes");
    items.push_back(25); // string
    PutText(items, "Kim");
    PutText(items, "Name");
    items.push_back(255);
    PutText(items, "Hierarchy");
    items.push_back(25);
    PutText(items, "Clock");
    PutText(items, "SelectedPage");
    std::vector<std::uint8_t> expected{0x0C, 0x0B, 0x0A, 0x0E};
    const auto n = static_cast<std::uint32_t>(items.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        expected.push_back(static_cast<std::uint8_t>(n >> shift));
    expected.insert(expected.end(), items.begin(), items.end());
    EXPECT_EQ(FileBytes(*model), expected);

    // A second model of the same name reads every value and the page back.
    auto again = MakeDemo();
    again->SetBool(SString("Coords"), false);
    again->SetInt(SString("Minutes"), 90);
    again->Load();
    EXPECT_TRUE(again->GetBool(SString("Coords")));
    EXPECT_EQ(again->GetInt(SString("Minutes")), 5);
    EXPECT_EQ(again->GetChoiceText(SString("Name")), SString("Kim"));
    EXPECT_EQ(again->GetSelectedPage(), SString("Clock"));
}

// The settings file lies in the program's application data folder, named after the model.
TEST_F(HierarchyFiles, SettingsFileLiesInTheApplicationDataFolder) {
    const std::string folder = info->GetAppDataProgramFolder().GetFull().GetStr();
    ASSERT_FALSE(folder.empty());
    const std::string expected = (folder.back() == '/' ? folder : folder + "/") + "Demo.variables";
    EXPECT_EQ(std::string(MakeDemo()->GetSettingsPath().GetFull().GetStr()), expected);
}

TEST_F(HierarchyFiles, MissingFileOrGroupKeepsValuesAndPage) {
    auto model = MakeDemo();
    model->SetInt(SString("Minutes"), 42);
    model->SetSelectedPage(SString("Board"));
    model->Load();
    EXPECT_EQ(model->GetInt(SString("Minutes")), 42);
    EXPECT_EQ(model->GetSelectedPage(), SString("Board"));
    // A file without the group "Hierarchy" leaves the selected page empty.
    {
        RZConfig config(model->GetSettingsPath());
        config.ResetGroup(SString("Clock"));
        config.WriteInt(SString("Minutes"), 7);
    }
    auto fresh = MakeDemo();
    fresh->Load();
    EXPECT_EQ(fresh->GetInt(SString("Minutes")), 7);
    EXPECT_TRUE(fresh->GetBool(SString("Coords")));
    EXPECT_EQ(fresh->GetSelectedPage().Len(), 0u);
}

TEST_F(HierarchyFiles, PagesOfOneNameShareAGroupAndTheFirstKeyOfANameWins) {
    VariableHierarchy model(SString("Shared"), 0);
    VariableDialogPage* first =
        model.AddPage(std::make_unique<VariableDialogPage>(SString("Same"), &model.layout, 0));
    first->Add(std::make_unique<IntVariable>(SString("A"), 1, 0, Range(0, 9)));
    VariableDialogPage* second =
        model.AddPage(std::make_unique<VariableDialogPage>(SString("Same"), &model.layout, 0));
    second->Add(std::make_unique<IntVariable>(SString("B"), 2, 0, Range(0, 9)));
    // Two items of one name on a page: the first one's value is kept, and both read it.
    auto* firstDup = second->Add(std::make_unique<IntVariable>(SString("Dup"), 5, 0, Range(0, 9)));
    auto* secondDup = second->Add(std::make_unique<IntVariable>(SString("Dup"), 6, 0, Range(0, 9)));
    model.Save();
    {
        RZConfig config(model.GetSettingsPath());
        ASSERT_TRUE(config.OpenGroup(SString("Same")));
        int value = 0;
        EXPECT_FALSE(config.ReadInt(SString("A"), value));
        EXPECT_TRUE(config.ReadInt(SString("B"), value));
        EXPECT_EQ(value, 2);
        EXPECT_TRUE(config.ReadInt(SString("Dup"), value));
        EXPECT_EQ(value, 5);
    }
    firstDup->SetValue(0);
    secondDup->SetValue(0);
    model.Load();
    EXPECT_EQ(firstDup->GetValue(), 5);
    EXPECT_EQ(secondDup->GetValue(), 5);
}

TEST(VariableHierarchy, TypedAccessFollowsNameAndType) {
    VariableHierarchy model(SString("Types"), 0);
    model.Add(std::make_unique<BoolVariable>(SString("flag"), true, 0));
    auto inner = std::make_unique<IntVariable>(SString("depth"), 12, 0, Range(1, 99));
    model.Add(
        std::make_unique<CheckedVariable>(SString("useDepth"), nullptr, true, 0, std::move(inner)));
    VariableDialogPage* page =
        model.AddPage(std::make_unique<VariableDialogPage>(SString("More"), &model.layout, 0));
    page->Add(std::make_unique<IntVariable>(SString("flag"), 77, 0, Range(0, 100)));
    page->Add(
        std::make_unique<RangeVariable>(SString("elo"), Range(1000, 2000), 0, Range(0, 3000)));
    page->Add(std::make_unique<StringChoiceVariable>(
        SString("side"), std::vector<SString>{SString("White"), SString("Black")}, 0,
        SString("Side"), StringChoiceVariable::Radio, true));

    // A name of another type does not stop the search: "flag" as int is the page's.
    EXPECT_TRUE(model.GetBool(SString("flag")));
    EXPECT_EQ(model.GetInt(SString("flag")), 77);
    // Only a bool of that name: no int.
    VariableHierarchy bools(SString("Bools"), 0);
    bools.Add(std::make_unique<BoolVariable>(SString("only"), true, 0));
    EXPECT_EQ(bools.GetInt(SString("only")), 0);
    EXPECT_FALSE(bools.SetInt(SString("only"), 3));
    // The guarded variable is found through its guard for reading, never for writing.
    EXPECT_EQ(model.GetInt(SString("depth")), 12);
    EXPECT_FALSE(model.SetInt(SString("depth"), 5));
    EXPECT_EQ(model.GetRootPage()->GetGuarded(SString("useDepth")).checked, 1);
    EXPECT_EQ(model.GetRootPage()->GetGuarded(SString("none")).control, nullptr);
    // Defaults of absent names.
    EXPECT_FALSE(model.GetBool(SString("none")));
    EXPECT_EQ(model.GetRange(SString("none")).Min(), 0);
    EXPECT_FALSE(model.GetDirEntry(SString("none")).IsValid());
    EXPECT_EQ(model.GetRange(SString("elo")).Max(), 2000);
    // Choices by text.
    model.SetChoiceText(SString("side"), SString("Black"));
    EXPECT_EQ(model.GetChoiceText(SString("side")), SString("Black"));
    EXPECT_EQ(model.GetInt(SString("side")), 1);
    EXPECT_EQ(model.GetChoiceText(SString("flag")).Len(), 0u);
    // Reset returns every page's items.
    EXPECT_TRUE(model.PutInt(SString("flag"), 5));
    model.ResetToDefaults();
    EXPECT_EQ(model.GetInt(SString("flag")), 77);
    EXPECT_EQ(model.GetChoiceText(SString("side")), SString("White"));
    // Without a root page everything answers its default.
    VariableHierarchy empty(SString("Empty"), 0);
    EXPECT_EQ(empty.FindVariable(SString("flag")), nullptr);
    EXPECT_FALSE(empty.SetBool(SString("flag"), true));
    EXPECT_EQ(empty.BuildAutoDialogTree(), nullptr);
    EXPECT_FALSE(empty.RunDialog());
}

TEST(VariableHierarchy, ChangesCollectTheBitsOfTheirPage) {
    VariableHierarchy model(SString("Changes"), 0);
    VariableDialogPage* page =
        model.AddPage(std::make_unique<VariableDialogPage>(SString("P"), &model.layout, 0));
    auto* quiet = page->Add(std::make_unique<BoolVariable>(SString("q"), false, 0));
    auto* loud = page->Add(std::make_unique<BoolVariable>(SString("l"), false, 0), 0x4);
    DialogNotification change;
    change.value = 1;
    change.variable = quiet;
    EXPECT_EQ(page->OnVariableChanged(&change), 0);
    EXPECT_EQ(model.GetChangeMask(), 0u);
    change.variable = loud;
    EXPECT_EQ(page->OnVariableChanged(&change), 1);
    page->alwaysBits = 0x10;
    change.variable = quiet;
    EXPECT_EQ(page->OnVariableChanged(&change), 1);
    EXPECT_EQ(model.GetChangeMask(), 0x14u);
    model.ClearChangeMask();
    EXPECT_EQ(model.GetChangeMask(), 0u);
}

// Records the order in which the hooks run.
class HookedModel : public VariableHierarchy {
public:
    HookedModel() : VariableHierarchy(SString("Hooks"), 0) {}
    void StoreToSettings() override { calls += "store "; }
    void OnApply() override { calls += "apply(" + std::to_string(GetChangeMask()) + ") "; }
    void OnOK() override { calls += "ok "; }
    std::string calls;
};

class CommittingPage : public VariableDialogPage {
public:
    CommittingPage(const SString& name, AutoDialogLayout* layout, std::string& calls)
        : VariableDialogPage(name, layout, 0), calls(calls) {}
    void OnCommit() override { calls += "commit:" + std::string(name.GetStr()) + " "; }
    std::string& calls;
};

TEST(VariableHierarchy, ApplyAndAcceptRunTheHooksInOrder) {
    HookedModel model;
    VariableDialogPage* a =
        model.AddPage(std::make_unique<CommittingPage>(SString("A"), &model.layout, model.calls));
    a->AddPage(std::make_unique<CommittingPage>(SString("A1"), &model.layout, model.calls));
    model.AddPage(std::make_unique<CommittingPage>(SString("B"), &model.layout, model.calls));
    a->changeMask = 3;
    model.ApplyChanges();
    EXPECT_EQ(model.calls, "store commit:A commit:A1 commit:B apply(3) ");
    EXPECT_EQ(model.GetChangeMask(), 0u);
    model.calls.clear();
    model.AcceptChanges();
    EXPECT_EQ(model.calls, "store commit:A commit:A1 commit:B ok ");
}

TEST(VariableHierarchy, PageTreeFollowsPagesAndVisibleItems) {
    VariableHierarchy model(SString("Tree"), 0);
    model.Add(std::make_unique<BoolVariable>(SString("top"), true, 0));
    auto* hidden = model.Add(std::make_unique<BoolVariable>(SString("hidden"), true, 0));
    hidden->visible = 0;
    VariableDialogPage* page =
        model.AddPage(std::make_unique<VariableDialogPage>(SString("Engines"), &model.layout, 0));
    page->helpId = 77;
    page->AddPage(std::make_unique<VariableDialogPage>(SString("Books"), &model.layout, 0));
    page->Add(std::make_unique<IntVariable>(SString("threads"), 2, 0, Range(1, 64)));

    // A root page with items and subpages gets a top node titled like it.
    const std::unique_ptr<RZAutoDialogItem> tree = model.BuildAutoDialogTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->title, SString("Tree"));
    EXPECT_EQ(tree->ControlCount(), 0);
    ASSERT_EQ(tree->ChildCount(), 1);
    const RZAutoDialogItem* rootNode = tree->ChildAt(0);
    EXPECT_EQ(rootNode->title, SString("Tree"));
    EXPECT_EQ(rootNode->ControlCount(), 1) << "the hidden item has no control";
    ASSERT_EQ(rootNode->ChildCount(), 1);
    const RZAutoDialogItem* engines = rootNode->ChildAt(0);
    EXPECT_EQ(engines->title, SString("Engines"));
    EXPECT_EQ(engines->helpId, 77);
    EXPECT_EQ(engines->ControlCount(), 1);
    EXPECT_EQ(engines->ChildAt(0)->title, SString("Books"));
    EXPECT_EQ(engines->ChildAt(1), nullptr);
    EXPECT_EQ(engines->ControlAt(1), nullptr);

    // Pages alone: the root page's node is the tree.
    VariableHierarchy pagesOnly(SString("Pages"), 0);
    pagesOnly.AddPage(std::make_unique<VariableDialogPage>(SString("One"), &pagesOnly.layout, 0));
    EXPECT_EQ(pagesOnly.BuildAutoDialogTree()->ChildAt(0)->title, SString("One"));
}

TEST(VariableHierarchy, TallFreeFlowingPageIsSpreadOverColumnsOfTheScreen) {
    VariableHierarchy model(SString("Tall"), 0);
    // Ten texts of 8 rows: (8 + 0.2) x 18 + 3 = 151 pixels each, 1510 in one column.
    for (int i = 0; i < 10; ++i)
        model.Add(std::make_unique<TextItem>(SString("t") + SString(static_cast<long>(i)),
                                             SString("label"), SString("text"), 7));
    model.ComputeDialogSize(Size(1280, 1024));
    EXPECT_EQ(model.layout.columns, 2);
    EXPECT_EQ(model.layout.pageHeight, 884);
    EXPECT_EQ(model.layout.showTree, 0);
    EXPECT_EQ(model.sized, 1);
    EXPECT_LE(model.layout.pageWidth, 1280 - 140);
    // A column named by an item decides the count.
    VariableHierarchy named(SString("Named"), 0);
    named.Add(std::make_unique<BoolVariable>(SString("a"), true, 0))->column = 3;
    named.AddPage(std::make_unique<VariableDialogPage>(SString("P"), &named.layout, 0));
    named.ComputeDialogSize(Size(1280, 1024));
    EXPECT_EQ(named.layout.columns, 3);
    EXPECT_EQ(named.layout.showTree, 1);
}

// With the columns a model names (the engine options name two or three), the page is as high
// as its tallest column, whichever column that is; items that all name the first column flow
// over the columns the screen needs, like items that name none.
TEST(VariableHierarchy, NamedColumnsMakeThePageAsHighAsTheTallestColumn) {
    struct Case {
        std::vector<int> columns; // one text of 151 pixels per entry, in that column
        int modelColumns;
        int expectedColumns;
        int expectedHeight;
    };
    const Case cases[] = {{{1, 1, 1, 2}, 2, 2, 453},
                          {{1, 2, 2, 2}, 2, 2, 453},
                          {{2, 1, 2, 1, 2}, 2, 2, 453},
                          {{1, 2, 3, 3}, 3, 3, 302},
                          {std::vector<int>(10, 1), 1, 2, 884}};
    for (const Case& c : cases) {
        VariableHierarchy model(SString("Columns"), 0);
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            model
                .Add(std::make_unique<TextItem>(SString("t") + SString(static_cast<long>(i)),
                                                SString("label"), SString("text"), 7))
                ->column = c.columns[i];
        model.layout.columns = c.modelColumns;
        model.ComputeDialogSize(Size(1280, 1024));
        EXPECT_EQ(model.layout.columns, c.expectedColumns) << c.columns.size();
        EXPECT_EQ(model.layout.pageHeight, c.expectedHeight) << c.columns.size();
    }
}

// A model without pages finds, reads and sets nothing, and one without a dialog has no dialog
// values to move.
TEST(VariableHierarchy, WithoutPagesOrDialogNothingIsFoundOrMoved) {
    VariableHierarchy empty(SString("Empty"), 0);
    bool flag = true;
    std::int32_t number = 7;
    Range range(1, 2);
    SString text("kept");
    DirEntry entry(SString("/kept"));
    EXPECT_FALSE(empty.FindBool(SString("x"), flag));
    EXPECT_FALSE(empty.FindInt(SString("x"), number));
    EXPECT_FALSE(empty.FindRange(SString("x"), range));
    EXPECT_FALSE(empty.FindString(SString("x"), text));
    EXPECT_FALSE(empty.FindDirEntry(SString("x"), entry));
    EXPECT_FALSE(empty.SetInt(SString("x"), 3));
    EXPECT_EQ(empty.GetInt(SString("x")), 0);
    EXPECT_EQ(empty.GetDirEntry(SString("x")).GetFull(), DirEntry().GetFull());
    EXPECT_EQ(empty.BuildAutoDialogTree(), nullptr);
    empty.StoreDialogValues();
    empty.LoadDialogValues();

    auto model = MakeDemo();
    model->StoreDialogValues();
    model->LoadDialogValues();
    EXPECT_EQ(model->GetInt(SString("Minutes")), 5);
}

TEST(VariableHierarchy, CompactStylePutsThePageAtTheTopLeftWithTightRows) {
    VariableHierarchy model(SString("Compact"), 0);
    model.SetCompactStyle();
    EXPECT_EQ(model.layout.showTree, 0);
    EXPECT_EQ(model.layout.showTitle, 0);
    EXPECT_EQ(model.layout.expandAll, 0);
    EXPECT_EQ(model.layout.rowHeight, 18);
    EXPECT_EQ(model.layout.gap, 2);
    EXPECT_EQ(model.layout.PageOrigin(), Point(10, 14));
    EXPECT_EQ(model.layout.TitleBlock(), 0);
}

} // namespace
