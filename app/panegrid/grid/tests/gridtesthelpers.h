#pragma once
// What the grid tests share: the window library started with a shown host window, the
// application's posted calls, a bag on the host, panes that record what the grid asks of them,
// and helpers that pump the queue, read pixels and write screenshots.
#include "app/core/events/appeventbus.h"
#include "app/core/window/asynccaller.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridcomposite.h"
#include "app/panegrid/grid/gridnode.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The window-design settings the grid and panes read, bound for the test's life.
class GridTestApp {
public:
    GridTestApp() { BindLayoutSettings(&layout); }
    ~GridTestApp() { BindLayoutSettings(nullptr); }
    GridTestApp(const GridTestApp&) = delete;
    GridTestApp& operator=(const GridTestApp&) = delete;
    LayoutParams& Layout() { return layout; }

private:
    LayoutParams layout;
};

// A pane that records the grid's calls.
class GridTestPane : public InGridWindow {
public:
    GridTestPane(Window* parent, const SString& text) : InGridWindow(parent, text, 0) {}
    void ArrangeClient() override {}
    void OnGridReady() override { ++ready; }
    void WriteSettings(RZConfig&) override { ++written; }
    void ReadSettings(RZConfig&) override { ++read; }
    void ApplySettings() override { ++applied; }
    bool OwnsFocus() override { return ownsFocus; }
    void TakeFocus() override { ++focused; }

    int ready = 0;
    int written = 0;
    int read = 0;
    int applied = 0;
    int focused = 0;
    bool ownsFocus = false;
};

class GridWindowTest : public HostWindowTest {
protected:
    GridWindowTest() : HostWindowTest(Size(800, 600), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        caller = std::make_unique<AsyncCaller>();
    }
    void TearDown() override {
        Pump();
        host.reset();
        caller.reset();
        HostWindowTest::TearDown();
    }
    // A bag of the size on the host with the splitter width, its tree made.
    std::unique_ptr<GridBag> MakeBag(const Size& size, int splitter) {
        auto bag = std::make_unique<GridBag>(host.get(), splitter);
        bag->Init();
        bag->SetPosSizePixel(Point(0, 0), size);
        bag->Show();
        return bag;
    }

    GridTestApp app;
    AppEventBus bus;
    std::unique_ptr<AsyncCaller> caller;
};

#include "app/panegrid/grid/gridparentwindow.h"
#include "platform/window/screen.h"

// A grid window whose panes are GridTestPanes with the given keys in the given slots, with a
// main pane and its own layout file.
class TestGrid : public GridParentWindow {
public:
    struct Slot {
        int index;
        const char* key;
        const char* text;
    };
    TestGrid(Window* parent, std::vector<Slot> slots, const DirEntry& layoutPath)
        : GridParentWindow(parent, 0, SString("Game")), slots_(std::move(slots)),
          layoutPath_(layoutPath) {}
    ~TestGrid() override {
        // The panes go before the bag that holds their nodes.
        owned.clear();
        main.reset();
    }
    void CreatePanes() override {
        main = std::make_unique<GridTestPane>(GetBag(), SString());
        for (const Slot& slot : slots_) {
            owned.push_back(
                std::make_unique<GridTestPane>(GetBag(), SString(withTitles ? slot.text : "")));
            owned.back()->SetDisplayName(SString(slot.text));
            SetPane(owned.back().get(), slot.index);
            recipes[slot.index].Init(GridOrientHorizontal, SString(slot.key));
        }
    }
    Window* GetMainPane() override { return main.get(); }
    DirEntry GetDefaultLayoutPath() override { return layoutPath_; }
    bool RestoresFocus() override { return restoresFocus; }
    GridTestPane* PaneOf(int index) { return static_cast<GridTestPane*>(panes[index]); }

    std::unique_ptr<GridTestPane> main;
    std::vector<std::unique_ptr<GridTestPane>> owned;
    bool restoresFocus = false;
    // Panes get their text as title.
    bool withTitles = false;

private:
    std::vector<Slot> slots_;
    DirEntry layoutPath_;
};

// A work area of 1000 x 800 pixels for the default arrangement, restored afterwards.
class FixedWorkArea {
public:
    FixedWorkArea() {
        const plat::RECT area{0, 0, 1000, 800};
        plat::SetScreenOverride(&area, &area);
    }
    ~FixedWorkArea() { plat::SetScreenOverride(nullptr, nullptr); }
};
