// The engine-output pane's text windows: the boxes are windows of their own that show the
// pane's texts; a click on the name box asks the window for another engine (only while engines
// are allowed); a click on the node box asks whether the nodes show as a count or a speed, and
// Cancel keeps the display.
#include "app/panes/engine/engineoutputtextwindows.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Builds a visible 600 x 300 pane with an installed message catalogue, because a click on the node
// box opens a real dialog whose captions the tests read. The tests call the boxes' mouse handlers
// directly and then look at the pane's state or at the calls recorded by the link.
class EngineOutputTextWindowsTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        // Set before the message manager is constructed, so the resource folder is already known
        // at that moment; the final 1 replaces a value inherited from the environment.
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        set = std::make_unique<EnginePaneSet>(link.get());
        pane = set->CreateNextPane();
        pane->SetPosSizePixel(Point(0, 0), Size(600, 300));
        pane->Show();
        Pump();
    }
    void TearDown() override {
        // The set goes first, while the message manager and the link it was built from still
        // exist; from here on the pane pointer must not be used.
        set.reset();
        // Clears only the global pointer. The manager itself lives until the fixture is destroyed,
        // so nothing global points to it after that.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        EnginePaneTest::TearDown();
    }
    static MouseEvent LeftClick(Window* window) {
        MouseEvent event(window, Point(5, 5));
        event.SetButtonsAndKeys(MouseLeft);
        return event;
    }
    // The node choice's two radio buttons, in their order.
    static std::vector<plat::HWND> Radios(plat::HWND dialog) {
        // Walks the direct children in sibling order and filters by caption and visibility, but
        // the result keeps the dialog's order. The tests rely on index 0 being the count and index
        // 1 the speed.
        std::vector<plat::HWND> radios;
        for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            if (plat::GetClassName(child) == plat::WC_BUTTON && plat::IsWindowVisible(child) &&
                (plat::GetWindowText(child) == "Node count" ||
                 plat::GetWindowText(child) == "Nodes per second"))
                radios.push_back(child);
        return radios;
    }

    std::unique_ptr<ProgramMessageManager> messages;
    RZFrameWinMgr frames;
    ModalDialogDriver driver;
    std::unique_ptr<EnginePaneSet> set;
    EngineOutputWindow* pane = nullptr;
};

TEST_F(EngineOutputTextWindowsTest, TheBoxesAreWindowsShowingThePanesTexts) {
    pane->SetEngineName(SString("Stockfish"));
    pane->ShowNodeFigures(123456, 0);
    pane->Resize();
    Pump();
    EXPECT_EQ(std::string(pane->GetNameBox().GetText().GetStr()), "Stockfish");
    EXPECT_TRUE(pane->GetNameBox().IsVisible());
    // The clock is not replaced in this fixture, so the speed figure is not predictable; the box
    // is compared with the pane's own text instead.
    EXPECT_EQ(pane->GetNodeBox().GetText(), pane->GetNodeText());
    EXPECT_EQ(pane->GetNodeBox().GetParent(), pane);
}

TEST_F(EngineOutputTextWindowsTest, ANameBoxClickAsksForAnotherEngineOnlyWhileEnginesAreAllowed) {
    pane->GetNameBox().MouseButtonDown(LeftClick(&pane->GetNameBox()));
    EXPECT_EQ(link->calls, (std::vector<std::string>{"change"}));
    pane->SetEnginesAllowed(false);
    pane->GetNameBox().MouseButtonDown(LeftClick(&pane->GetNameBox()));
    // Still the one entry of the first click: the second click added nothing.
    EXPECT_EQ(link->calls.size(), 1u);
}

TEST_F(EngineOutputTextWindowsTest, TheNodeBoxChoosesCountOrSpeedAndCancelKeepsTheDisplay) {
    ASSERT_TRUE(pane->GetSearchInfo().nodesPerSec);
    // Armed before the click, since the dialog is modal and the handler has to close it before
    // MouseButtonDown can return.
    driver.Arm([](plat::HWND dialog) {
        const std::vector<plat::HWND> radios = Radios(dialog);
        ASSERT_EQ(radios.size(), 2u);
        EXPECT_EQ(plat::GetWindowText(dialog), "Node Display");
        EXPECT_EQ(plat::SendMessage(radios[1], plat::BM_GETCHECK, 0, 0), plat::BST_CHECKED)
            << "the speed, as shown, is preselected";
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    pane->GetNodeBox().MouseButtonDown(LeftClick(&pane->GetNodeBox()));
    EXPECT_TRUE(pane->GetSearchInfo().nodesPerSec);
    driver.Arm([](plat::HWND dialog) {
        const std::vector<plat::HWND> radios = Radios(dialog);
        ASSERT_EQ(radios.size(), 2u);
        // In Win32, BM_SETCHECK changes only the button it is sent to, so the old choice is
        // cleared by hand before the new one is set.
        plat::SendMessage(radios[1], plat::BM_SETCHECK, plat::BST_UNCHECKED, 0);
        plat::SendMessage(radios[0], plat::BM_SETCHECK, plat::BST_CHECKED, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    pane->ShowNodeFigures(99999999, 0);
    pane->GetNodeBox().MouseButtonDown(LeftClick(&pane->GetNodeBox()));
    EXPECT_FALSE(pane->GetSearchInfo().nodesPerSec);
    // Finding the text at position 0 with rfind is a prefix test. 99999999 nodes round to 100000
    // thousands, a figure that does not depend on elapsed time as a speed would.
    EXPECT_EQ(std::string(pane->GetNodeText().GetStr()).rfind("100000", 0), 0u)
        << pane->GetNodeText().GetStr();
}

} // namespace
