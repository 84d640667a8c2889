// The options dialog driven as a user would: its geometry with and without the tree of pages,
// the column layout, switching pages without losing entries, OK, Cancel and a refusing
// Validate, reopening on the last page across Save and Load, the button row, the modeless
// dialog deleting itself with its model, the 220-byte template, and a picture.
#include "app/dialogs/options/rztreeviewoptions.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/numbercontrols.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialogtemplatebytes.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace plat;

// Converts the window's screen rectangle to the dialog's client coordinates, in which the layout's
// numbers are given. With the client area starting at (100, 200) on the screen, a window at (110,
// 214) comes out at (10, 14).
RECT RectInDialog(HWND window, HWND dialog) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A control that records the cell the layout gives it.
class ProbeControl : public RZAutoDialogControl {
public:
    explicit ProbeControl(const SString& name) : RZAutoDialogControl(name, name) {}
    // Makes no window, so the recorded cell is exactly what the layout worked out, before a real
    // control would divide it between its label and field.
    void Create(HWND, const Point& position, const Size& size) override {
        placed = position;
        cell = size;
    }
    // Starts outside the page, so that a probe that was never placed cannot match an expected
    // position.
    Point placed{-1, -1};
    Size cell{0, 0};
};

// An item whose control is a probe.
class ProbeItem : public DialogItem {
public:
    explicit ProbeItem(const SString& name) : DialogItem(name, 0) {}
    std::int32_t GetKind() const override { return 99; }
    // A clone takes over the name alone; a column or lastColumn set on the item afterwards is not
    // copied.
    std::unique_ptr<DialogItem> Clone() const override { return std::make_unique<ProbeItem>(name); }
    std::unique_ptr<RZAutoDialogControl> NewControl() override {
        return std::make_unique<ProbeControl>(name);
    }
};

// The probe at i of the page shown.
const ProbeControl* ShownProbe(const VariableHierarchy& model, int i) {
    // Needs an open dialog, because the root page has a manager only while one is running. The
    // result is null if the control at i is not a probe, which matters on pages that mix probes
    // with numbers.
    return dynamic_cast<const ProbeControl*>(
        model.GetRootPage()->manager->GetCurrent()->ControlAt(i));
}

// A model of three pages A, B and C, each with one number; the page size is fixed.
class ThreePages : public VariableHierarchy {
public:
    ThreePages() : VariableHierarchy(SString("ThreePages"), 0) {
        for (const char* page : {"A", "B", "C"}) {
            // AddPage takes ownership and returns a plain pointer for filling the page. The pages
            // all point to the model's one layout, so a change to it applies to each of them.
            VariableDialogPage* added =
                AddPage(std::make_unique<VariableDialogPage>(SString(page), &layout, 0));
            // The names become An, Bn and Cn, with 1 as the starting value. The number has to be
            // added before the probe: ShownNumber reads control 0 and the geometry test expects
            // the probe at 1.
            added->Add(
                std::make_unique<IntVariable>(SString(page) + SString("n"), 1, 0, Range(0, 100)));
            added->Add(std::make_unique<ProbeItem>(SString(page) + SString("probe")));
        }
        layout.SetPageSize(250, 400);
        sized = 1;
    }
    bool Validate() override {
        ++validations;
        return acceptValidation;
    }
    void OnOK() override { ++oks; }
    int validations = 0;
    int oks = 0;
    bool acceptValidation = true;
};

// The number control of the page shown while the dialog is open.
RZControlNum* ShownNumber(const VariableHierarchy& model) {
    // Unlike ShownProbe, this can be called with no dialog open: it returns null when there is no
    // manager or current page, and also when the first control is not a number.
    RZAutoDialogManager* manager = model.GetRootPage()->manager;
    if (!manager || !manager->GetCurrent())
        return nullptr;
    return dynamic_cast<RZControlNum*>(manager->GetCurrent()->ControlAt(0));
}

// Selects the page's item in the tree as a click would.
void SelectPage(const VariableHierarchy& model, const char* title) {
    RZAutoDialogManager* manager = model.GetRootPage()->manager;
    ASSERT_NE(manager, nullptr);
    // Titles are looked up in the tree of the running dialog, so the node and its handle are valid
    // only for this run. A failed assertion leaves this helper, not the test that called it.
    RZAutoDialogItem* node =
        RZAutoDialogManager::FindNodeByTitle(model.currentTree, SString(title));
    ASSERT_NE(node, nullptr) << title;
    SendMessage(manager->GetTree(), TVM_SELECTITEM, TVGN_CARET,
                reinterpret_cast<LPARAM>(node->treeHandle));
}

void Type(RZControlNum* number, const char* text) {
    ASSERT_NE(number, nullptr);
    // Replaces the whole text of the field. The model does not have the value yet; it gets it when
    // the page is left or OK is clicked.
    SetWindowText(number->editWindow->m_hWnd, text);
}

class OptionsDialogTest : public ::testing::Test {
protected:
    // The standard buttons take their texts from the program's message catalog.
    void SetUp() override {
        EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", ARDENIX_TEST_DATA, 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        // The catalog is a member of the fixture, so it must be unregistered before the fixture is
        // destroyed.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    ProgramMessageManager messages{0};
    RecordingDialogHost host;
    ModalDialogDriver driver;
};

TEST_F(OptionsDialogTest, TreeTitleFirstControlAndButtonsStandWhereTheLayoutSays) {
    ThreePages model;
    // The checks sit in a callback. Without this flag the test would pass unnoticed if the
    // callback were never called.
    bool ran = false;
    // Must come before RunDialog, which does not return until the dialog closes. For the same
    // reason the callback has to end by closing the dialog itself.
    driver.Arm([&](HWND dialog) {
        ran = true;
        RECT client{};
        GetClientRect(dialog, &client);
        // Across: margin 10, tree 165, gap 20, page 250, margin 10, together 455. Down: margin 14,
        // tree 440, gap 30, buttons 26, margin 14, together 524.
        EXPECT_EQ(client.right, 455);
        EXPECT_EQ(client.bottom, 524);
        const HWND tree = GetDlgItem(dialog, RZTreeViewOptions::TreeId);
        EXPECT_TRUE(IsWindowVisible(tree));
        const RECT treeRect = RectInDialog(tree, dialog);
        EXPECT_EQ(treeRect.left, 10);
        EXPECT_EQ(treeRect.top, 14);
        EXPECT_EQ(treeRect.right - treeRect.left, 165);
        // The page is 400 high; the other 40 lie above it, beside the tree, and hold the title.
        EXPECT_EQ(treeRect.bottom - treeRect.top, 440);
        RZControlNum* number = ShownNumber(model);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(RectInDialog(number->labelWindow->m_hWnd, dialog).left, 195);
        // The number's cell: 1.2 rows (22 pixels), 0.2 rows (4) below and the gap of 3.
        const ProbeControl* probe = ShownProbe(model, 1);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->placed.X(), 195);
        // 54 is the top margin of 14 plus the 40 above the page. The number's cell then brings the
        // probe down to 83.
        EXPECT_EQ(probe->placed.Y(), 54 + 22 + 4 + 3);
        EXPECT_EQ(probe->cell.Width(), 250);
        EXPECT_EQ(GetWindowText(dialog), "ThreePages");
        // OK at the row's left edge, Cancel at its right edge; Apply and Help hidden.
        const RECT ok = RectInDialog(GetDlgItem(dialog, IDOK), dialog);
        const RECT cancel = RectInDialog(GetDlgItem(dialog, IDCANCEL), dialog);
        EXPECT_EQ(ok.left, 10);
        EXPECT_EQ(ok.top, 440 + 14 + 30);
        EXPECT_EQ(ok.bottom - ok.top, 26);
        EXPECT_EQ(cancel.right, 455 - 10);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, RZTreeViewOptions::ApplyId)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDHELP)));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(model.RunDialog());
    EXPECT_TRUE(ran);
    // After closing, the model no longer points to the dialog's tree or manager, and no dialog
    // parent is left recorded. That is what lets the same model be run again.
    EXPECT_EQ(model.currentTree, nullptr);
    EXPECT_EQ(model.GetRootPage()->manager, nullptr);
    EXPECT_TRUE(host.GetDialogParents().empty());
}

TEST_F(OptionsDialogTest, SwitchingPagesKeepsEntriesAndOkStoresAndRemembersThePage) {
    ThreePages model;
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(model.GetRootPage()->manager->GetCurrent()->title, SString("A"));
        Type(ShownNumber(model), "11");
        SelectPage(model, "B");
        EXPECT_EQ(model.GetRootPage()->manager->GetCurrent()->title, SString("B"));
        Type(ShownNumber(model), "22");
        SelectPage(model, "A");
        // The number is looked up again after every switch, because the control belongs to the
        // page shown at that moment. The text must have come back through the model, which took it
        // when page A was left.
        EXPECT_EQ(GetWindowText(ShownNumber(model)->editWindow->m_hWnd), "11");
        SelectPage(model, "B");
        EXPECT_EQ(GetWindowText(ShownNumber(model)->editWindow->m_hWnd), "22");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(model.RunDialog());
    EXPECT_EQ(model.GetInt(SString("An")), 11);
    EXPECT_EQ(model.GetInt(SString("Bn")), 22);
    EXPECT_EQ(model.oks, 1);
    // The page remembered is the one showing when OK was clicked, not the one the dialog opened
    // on.
    EXPECT_EQ(model.GetSelectedPage(), SString("B"));

    // The next run opens on B.
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(model.GetRootPage()->manager->GetCurrent()->title, SString("B"));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(model.RunDialog());
}

TEST_F(OptionsDialogTest, CancelKeepsTheEntriesOfPagesLeftAndDropsTheShownOne) {
    ThreePages model;
    driver.Arm([&](HWND dialog) {
        Type(ShownNumber(model), "33");
        SelectPage(model, "B");
        Type(ShownNumber(model), "44");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(model.RunDialog());
    // Leaving A wrote 33 to the model, and Cancel does not take it back. 44 was still in the page
    // being shown, so Bn keeps its starting value of 1.
    EXPECT_EQ(model.GetInt(SString("An")), 33);
    EXPECT_EQ(model.GetInt(SString("Bn")), 1);
    EXPECT_EQ(model.oks, 0);
    // Cancel does not remember the page either: the name stays empty although B was showing.
    EXPECT_EQ(model.GetSelectedPage().Len(), 0u);
}

TEST_F(OptionsDialogTest, RefusingValidateKeepsTheDialogOpenWithTheEntries) {
    ThreePages model;
    model.acceptValidation = false;
    driver.Arm([&](HWND dialog) {
        Type(ShownNumber(model), "55");
        ModalDialogDriver::Click(dialog, IDOK);
        EXPECT_TRUE(IsRealWindow(dialog));
        EXPECT_EQ(model.validations, 1);
        // The entries reach the model before Validate runs, so Validate can judge them there. A
        // refusal does not undo this: the model keeps 55 while the dialog stays open.
        EXPECT_EQ(model.GetInt(SString("An")), 55) << "stored before the check";
        EXPECT_EQ(GetWindowText(ShownNumber(model)->editWindow->m_hWnd), "55");
        // The flag is read at each call of Validate, so the second OK in the same dialog goes
        // through. That makes two validations but a single OnOK.
        model.acceptValidation = true;
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(model.RunDialog());
    EXPECT_EQ(model.validations, 2);
    EXPECT_EQ(model.oks, 1);
}

TEST_F(OptionsDialogTest, ReopensOnTheLastPageAfterSaveAndLoad) {
    // The random number keeps runs at the same time from sharing a directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("options_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root / "config");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the text getenv returned. Afterwards the pointer
    // only serves to tell whether the variable was set at all.
    const std::string savedConfig = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    {
        // Created after the configuration directory has been redirected, and gone at the end of
        // this block, before the variable is restored and the directory removed.
        SystemInfo info((root / "Ardenix11").string().c_str());
        {
            // This model is destroyed before the next one is created, so nothing but the stored
            // settings can carry the value and the page across.
            ThreePages model;
            driver.Arm([&](HWND dialog) {
                SelectPage(model, "C");
                Type(ShownNumber(model), "66");
                ModalDialogDriver::Click(dialog, IDOK);
            });
            EXPECT_TRUE(model.RunDialog());
            model.Save();
        }
        ThreePages model;
        model.Load();
        // A new model starts with 1 here, so 66 can only have come from Load.
        EXPECT_EQ(model.GetInt(SString("Cn")), 66);
        driver.Arm([&](HWND dialog) {
            EXPECT_EQ(model.GetRootPage()->manager->GetCurrent()->title, SString("C"));
            EXPECT_EQ(GetWindowText(ShownNumber(model)->editWindow->m_hWnd), "66");
            ModalDialogDriver::Click(dialog, IDCANCEL);
        });
        model.RunDialog();
        // A page that no longer exists opens the first one.
        model.SetSelectedPage(SString("Gone"));
        driver.Arm([&](HWND dialog) {
            EXPECT_EQ(model.GetRootPage()->manager->GetCurrent()->title, SString("A"));
            ModalDialogDriver::Click(dialog, IDCANCEL);
        });
        model.RunDialog();
    }
    if (saved)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root);
}

TEST_F(OptionsDialogTest, ButtonRowOrderAndALoneOkCentred) {
    struct Case {
        const char* name;
        bool apply, help, cancel;
        std::vector<int> order; // identifiers from left to right
    };
    const Case cases[] = {{"all four", true, true, true, {IDOK, 256, IDHELP, IDCANCEL}},
                          {"OK and Help", false, true, false, {IDOK, IDHELP}},
                          {"OK alone", false, false, false, {IDOK}}};
    for (const Case& c : cases) {
        ThreePages model;
        model.layout.showApply = c.apply;
        model.layout.showHelp = c.help;
        model.layout.showCancel = c.cancel;
        driver.Arm([&](HWND dialog) {
            RECT client{};
            GetClientRect(dialog, &client);
            // Starts left of any button, and each button must then lie further right than the one
            // before. This checks the order without fixing the positions of the inner buttons.
            int left = -1;
            for (int id : c.order) {
                const RECT button = RectInDialog(GetDlgItem(dialog, id), dialog);
                EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << c.name << " " << id;
                EXPECT_GT(button.left, left) << c.name << " " << id;
                EXPECT_EQ(button.right - button.left, 110);
                left = button.left;
            }
            const RECT first = RectInDialog(GetDlgItem(dialog, c.order.front()), dialog);
            const RECT last = RectInDialog(GetDlgItem(dialog, c.order.back()), dialog);
            if (c.order.size() > 1) {
                EXPECT_EQ(first.left, 10) << c.name;
                EXPECT_EQ(last.right, client.right - 10) << c.name;
            } else {
                // For a centred button, left plus right equals the client width. Rounding can cost
                // one: in 455 a button of 110 runs from 172 to 282, which adds up to 454.
                EXPECT_NEAR(first.left + first.right, client.right, 1) << c.name << ": centred";
            }
            if (c.apply) {
                EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 256)),
                          GetUiMessageText(RZTreeViewOptions::ApplyTextMessage).GetStr());
            }
            ModalDialogDriver::Click(dialog, IDOK);
        });
        EXPECT_TRUE(model.RunDialog()) << c.name;
    }
}

TEST_F(OptionsDialogTest, SinglePageHasNoTreeAndStartsAtTheMargin) {
    VariableHierarchy model(SString("Single"), 0);
    // Added to the model itself rather than to a page from AddPage, so the items stand on the root
    // page and there is nothing for a tree to list.
    model.Add(std::make_unique<ProbeItem>(SString("probe")));
    model.Add(std::make_unique<IntVariable>(SString("n"), 3, 0, Range(0, 9)));
    driver.Arm([&](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, RZTreeViewOptions::TreeId)));
        const ProbeControl* probe = ShownProbe(model, 0);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->placed.X(), 10);
        EXPECT_EQ(probe->placed.Y(), 14);
        // Nothing but the page's windows and the buttons: no title, no line.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            EXPECT_NE(GetDlgCtrlID(child), 0xFFFF) << GetWindowText(child);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    EXPECT_TRUE(model.RunDialog());
    // The model never set this; running the dialog with a single page turned the tree off.
    EXPECT_EQ(model.layout.showTree, 0);
}

TEST_F(OptionsDialogTest, WeightedColumnsAndOverflowIntoTheSecondColumn) {
    AutoDialogLayout layout;
    layout.columns = 2;
    layout.columnWeights = {1, 3};
    // Each column gets its weight's share of the total: 400 * 1 / 4 = 100 and 400 * 3 / 4 = 300.
    EXPECT_EQ(layout.ColumnWidth(0, 400), 100);
    EXPECT_EQ(layout.ColumnWidth(1, 400), 300);
    EXPECT_EQ(layout.ColumnWidth(2, 400), 0);
    // A column past the last, or before the first, has no width, even where the list's
    // storage still holds a dropped weight just past its end.
    layout.columnWeights = {1, 3, 5};
    layout.columnWeights.pop_back();
    EXPECT_EQ(layout.ColumnWidth(2, 400), 0);
    EXPECT_EQ(layout.ColumnWidth(-1, 400), 0);
    // With weights adding up to zero there is no share to work out; the width must be 0, not a
    // division by zero.
    layout.columnWeights = {0, 0};
    EXPECT_EQ(layout.ColumnWidth(0, 400), 0);

    // Two columns, free-flowing: controls move on to column 2 at the page's bottom.
    VariableHierarchy model(SString("Flow"), 0);
    // At 22 + 4 + 3 = 29 pixels each, twelve numbers need 348, more than the page height of 200,
    // so one column cannot hold them.
    for (int i = 0; i < 12; ++i)
        model.Add(std::make_unique<IntVariable>(SString("n") + SString(static_cast<long>(i)), i, 0,
                                                Range(0, 99)));
    model.layout.columns = 2;
    model.layout.columnWeights = {1, 3};
    model.layout.SetPageSize(400, 200);
    model.layout.showTree = 0;
    model.sized = 1;
    driver.Arm([&](HWND dialog) {
        RZAutoDialogItem* page = model.GetRootPage()->manager->GetCurrent();
        int inFirst = 0;
        int inSecond = 0;
        for (int i = 0; i < page->ControlCount(); ++i) {
            auto* number = dynamic_cast<RZControlNum*>(page->ControlAt(i));
            const RECT label = RectInDialog(number->labelWindow->m_hWnd, dialog);
            if (label.left == 10) {
                ++inFirst;
                EXPECT_LE(label.bottom, 200) << i;
            } else {
                ++inSecond;
                // The first column takes a quarter of the 400, so the second starts 100 to the
                // right of the margin.
                EXPECT_EQ(label.left, 10 + 100) << i;
            }
        }
        // Both counts are needed: with everything in one column, the checks in the loop could pass
        // without any control having moved on.
        EXPECT_GT(inFirst, 0);
        EXPECT_GT(inSecond, 0);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    model.RunDialog();
}

TEST_F(OptionsDialogTest, NamedColumnsStayAndASpanningControlStartsBelowBoth) {
    VariableHierarchy model(SString("Columns"), 0);
    // Columns count from 1, and a lastColumn of -1 stands for no span. The model owns the item;
    // the pointer from Add is just used to set its columns.
    auto add = [&](const char* name, int column, int lastColumn) {
        DialogItem* item = model.Add(std::make_unique<ProbeItem>(SString(name)));
        item->column = column;
        item->lastColumn = lastColumn;
    };
    add("a", 1, -1);
    add("b", 1, -1);
    add("c", 2, -1);
    // Spans the two columns although the higher one is named first; it stands in the column named
    // first.
    add("d", 2, 1);
    for (const char* name : {"e", "f", "g", "h", "i", "j", "k", "l"})
        add(name, 1, -1);
    model.layout.columns = 2;
    model.layout.SetPageSize(400, 200);
    model.layout.showTree = 0;
    model.sized = 1;
    driver.Arm([&](HWND dialog) {
        // Each probe takes 18 pixels, 0.2 rows (4) below and the gap of 3: 25.
        EXPECT_EQ(ShownProbe(model, 0)->placed.Y(), 14);
        EXPECT_EQ(ShownProbe(model, 1)->placed.Y(), 39);
        EXPECT_EQ(ShownProbe(model, 2)->placed.X(), 10 + 200);
        EXPECT_EQ(ShownProbe(model, 2)->placed.Y(), 14);
        EXPECT_EQ(ShownProbe(model, 3)->placed.X(), 10 + 200);
        // c alone would put d at 39. Because d spans both columns it must also clear a and b,
        // which end at 14 + 2 * 25 = 64.
        EXPECT_EQ(ShownProbe(model, 3)->placed.Y(), 64) << "below the longer first column";
        // Named columns never move on, even below the page's bottom.
        for (int i = 4; i < 12; ++i) {
            EXPECT_EQ(ShownProbe(model, i)->placed.X(), 10) << i;
            // d does not push the first column down: e follows b directly at 64. The last one, l,
            // stands at 64 + 7 * 25 = 239, beyond the page height of 200.
            EXPECT_EQ(ShownProbe(model, i)->placed.Y(), 64 + (i - 4) * 25) << i;
        }
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    model.RunDialog();
}

// A control naming a column beyond the page's columns stands in the last one, and one naming
// no column above the first stands in the first.
TEST_F(OptionsDialogTest, AColumnBeyondThePagesColumnsIsTheLastOne) {
    VariableHierarchy model(SString("Columns"), 0);
    // Column 1 starts at the margin of 10 and column 2 at 210, half of the page's 400 further on.
    auto add = [&](const char* name, int column) {
        model.Add(std::make_unique<ProbeItem>(SString(name)))->column = column;
    };
    add("a", 1);
    add("b", 2);
    add("c", 5);
    add("d", 0);
    model.layout.columns = 2;
    model.layout.SetPageSize(400, 200);
    model.layout.showTree = 0;
    model.sized = 1;
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(ShownProbe(model, 0)->placed.X(), 10);
        EXPECT_EQ(ShownProbe(model, 1)->placed.X(), 10 + 200);
        EXPECT_EQ(ShownProbe(model, 2)->placed.X(), 10 + 200) << "column 5 of 2";
        EXPECT_EQ(ShownProbe(model, 2)->placed.Y(), 39) << "below the second column's first";
        EXPECT_EQ(ShownProbe(model, 3)->placed.X(), 10) << "column 0";
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    model.RunDialog();
}

// A model that says when it goes and whether the dialog's tree of pages was still a window
// then (the dialog deletes its model while it is being deleted itself).
class TracedModel : public ThreePages {
public:
    TracedModel(bool& gone, bool& treeLeft) : gone(gone), treeLeft(treeLeft) {}
    ~TracedModel() override {
        gone = true;
        // Still null if the test never stored a handle, in which case no window is reported as
        // left.
        treeLeft = tree && IsRealWindow(tree);
    }
    // These refer to variables of the test, because the model no longer exists when they are read.
    bool& gone;
    bool& treeLeft;
    HWND tree = nullptr;
};

TEST_F(OptionsDialogTest, ModelessDialogOwnsItsModelAndDeletesItself) {
    bool gone = false;
    bool treeLeft = false;
    // Allocated with new and never deleted here, because the dialog takes ownership of the model
    // once it runs.
    auto* model = new TracedModel(gone, treeLeft);
    // Returns at once with the dialog still open, so false does not mean that it was cancelled.
    EXPECT_FALSE(model->RunModelessDialog(nullptr));
    ASSERT_NE(model->GetRootPage()->manager, nullptr);
    EXPECT_TRUE(host.GetDialogParents().empty()) << "a modeless dialog is not counted";
    // Fetched while the dialog is open; once it closes, neither the model nor its manager can be
    // asked. The dialog's own handle is then found as the tree's parent.
    model->tree = model->GetRootPage()->manager->GetTree();
    const HWND dialog = GetParent(model->tree);
    EXPECT_TRUE(IsWindowVisible(dialog));
    Type(ShownNumber(*model), "77");
    ModalDialogDriver::Click(dialog, IDOK);
    // The click has deleted both dialog and model, so the model pointer must not be used from here
    // on. The flags and the saved window handles are all that can still be checked.
    EXPECT_TRUE(gone);
    // The tree's messages pass through the dialog object: its window must not outlive it.
    EXPECT_FALSE(treeLeft);
    EXPECT_FALSE(IsRealWindow(dialog));

    // Cancel closes it the same way.
    gone = false;
    // Reuses the pointer for a second model; the first one has already been deleted by its dialog.
    model = new TracedModel(gone, treeLeft);
    model->RunModelessDialog(nullptr);
    model->tree = model->GetRootPage()->manager->GetTree();
    const HWND second = GetParent(model->tree);
    ModalDialogDriver::Click(second, IDCANCEL);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(treeLeft);
    EXPECT_TRUE(host.GetDialogParents().empty());
}

TEST(OptionsDialogTemplate, TwoHundredTwentyBytesTheSameButForTheHeaderStyle) {
    const OptionsDialogTemplate modal(true);
    const OptionsDialogTemplate modeless(false);
    ASSERT_EQ(modal.GetTemplateSize(), 220u);
    ASSERT_EQ(modeless.GetTemplateSize(), 220u);
    // Windows expects a dialog template to start on a 4-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(modal.GetTemplateData()) % 4, 0u);
    const std::uint8_t* a = modal.GetTemplateData();
    const std::uint8_t* b = modeless.GetTemplateData();
    EXPECT_EQ(std::vector<std::uint8_t>(a, a + 4),
              (std::vector<std::uint8_t>{0xC0, 0x00, 0xC8, 0x90}));
    EXPECT_EQ(std::vector<std::uint8_t>(b, b + 4),
              (std::vector<std::uint8_t>{0x40, 0x00, 0xC8, 0x90}));
    // Everything after the first four bytes must match, so the choice between modal and modeless
    // may show nowhere else.
    EXPECT_EQ(std::vector<std::uint8_t>(a + 4, a + 220), std::vector<std::uint8_t>(b + 4, b + 220));
    // Reads 16 bits with the low byte first: the bytes 37 08 give 0x0837.
    auto word = [&](std::size_t offset) { return a[offset] | a[offset + 1] << 8; };
    EXPECT_EQ(word(8), 5);            // items
    EXPECT_EQ(word(14), 100);         // width
    EXPECT_EQ(word(16), 150);         // height
    EXPECT_EQ(word(24), 8);           // font size
    // The name has 13 characters of two bytes each, so it runs from 26 to 52. With its zero it
    // ends at 54, and two bytes of padding bring the first item to 56, a multiple of 4.
    EXPECT_EQ(word(26), 'M');         // "MS Sans Serif"
    EXPECT_EQ(word(52), 0);           // its zero
    EXPECT_EQ(word(54), 0);           // the record's padding
    EXPECT_EQ(word(56), 0x0001);      // OK's style, low word: the default button
    EXPECT_EQ(word(56 + 16), 1);      // OK's identifier
    EXPECT_EQ(word(56 + 18), 0xFFFF); // class by ordinal
    EXPECT_EQ(word(56 + 20), 0x0080); // Button
    // The button records are 28 bytes apart, at 56, 84, 112 and 140, with the tree's at 168. The
    // identifier is 16 bytes into each.
    EXPECT_EQ(word(84 + 16), 256);    // Apply
    EXPECT_EQ(word(112 + 16), 9);     // Help
    EXPECT_EQ(word(140 + 16), 2);     // Cancel
    EXPECT_EQ(word(168), 0x0837);     // the tree's styles
    EXPECT_EQ(word(168 + 16), 257);   // the tree
    EXPECT_EQ(word(168 + 18), 'S');   // "SysTreeView32"
    DialogTemplate description;
    // Reading the bytes back checks the record lengths and padding as a whole: a wrong size in one
    // item would shift all those after it.
    ASSERT_TRUE(ParseDialogTemplateBytes(a, 220, &description));
    ASSERT_EQ(description.items.size(), 5u);
    EXPECT_EQ(description.faceName, "MS Sans Serif");
    EXPECT_EQ(description.items[4].className, WC_TREEVIEW);
    EXPECT_EQ(description.items[3].id, IDCANCEL);
}

TEST_F(OptionsDialogTest, ScreenshotShowsTreeTitleAndPage) {
    VariableHierarchy model(SString("Engine options"), 0);
    VariableDialogPage* search =
        model.AddPage(std::make_unique<VariableDialogPage>(SString("Search"), &model.layout, 0));
    search->Add(std::make_unique<IntVariable>(SString("threads"), 4, 0, Range(1, 64)));
    search->Add(std::make_unique<IntVariable>(SString("hash"), 256, 0, Range(16, 4096)));
    search->Add(std::make_unique<BoolVariable>(SString("ponder"), true, 0));
    // Added to the Search page, not to the model, so it becomes a nested entry of the tree.
    search->AddPage(std::make_unique<VariableDialogPage>(SString("Tablebases"), &model.layout, 0))
        ->Add(std::make_unique<StringVariable>(SString("path"), SString("/usr/share/syzygy"), 0,
                                               200, true, false, false));
    model.AddPage(std::make_unique<VariableDialogPage>(SString("Books"), &model.layout, 0))
        ->Add(std::make_unique<BoolVariable>(SString("book"), false, 0));
    model.layout.showApply = 1;
    driver.Arm([&](HWND dialog) {
        // The callback runs before the picture is taken, so dialog and children are painted here
        // explicitly instead of waiting for their paint messages.
        UpdateWindow(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        // The tree lists the pages; the title shows the page.
        const HWND tree = GetDlgItem(dialog, RZTreeViewOptions::TreeId);
        // Nested entries count too: Search, Tablebases below it, and Books.
        EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 3);
        const RZAutoDialogManager* manager = model.GetRootPage()->manager;
        EXPECT_EQ(manager->GetCurrent()->title, SString("Search"));
        // Something is drawn in the tree and on the page.
        const HDC dc = GetDC(tree);
        // Takes the pixel near the corner as background and counts those that differ. The low
        // limit of 30 shows that something was drawn without depending on the font.
        const COLORREF background = GetPixel(dc, 1, 1);
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                inked += GetPixel(dc, x, y) != background ? 1 : 0;
        ReleaseDC(tree, dc);
        EXPECT_GT(inked, 30);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, IDOK)), GetUiMessageText(3).GetStr());
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        ExpectLabelsFit(dialog, "optionsdialog");
        EXPECT_TRUE(SaveWindowImage(dialog, (shots / "optionsdialog.png").string()));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    model.RunDialog();
}

} // namespace
