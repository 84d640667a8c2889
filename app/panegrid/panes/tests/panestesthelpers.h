#pragma once
// What the pane tests share: the window library started with a shown host window, an
// application object that holds the window-design settings, a pane class that records what
// the base asks of it, and a grid that records the panes it is asked to close.
#include "app/core/events/appeventbus.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/panegrid/panes/panegrid.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The window-design settings the panes read, bound while the test runs.
class PaneTestSettings {
public:
    PaneTestSettings() { BindLayoutSettings(&layout); }
    ~PaneTestSettings() { BindLayoutSettings(nullptr); }
    LayoutParams& Layout() { return layout; }

private:
    LayoutParams layout;
};

// A pane that counts the calls of its hooks.
class RecordingPane : public InGridWindow {
public:
    RecordingPane(Window* parent, const SString& text) : InGridWindow(parent, text, 0) {}
    void ArrangeClient() override { ++arranged; }
    void OnMadeVisible() override { ++madeVisible; }
    void OnMadeHidden() override { ++madeHidden; }
    bool SuppressesTitle() override { return suppressTitle; }
    int GetBottomPartHeight() override { return bottomHeight; }
    int GetLeftPartWidth() override { return leftWidth; }
    using InGridWindow::Close;

    int arranged = 0;
    int madeVisible = 0;
    int madeHidden = 0;
    bool suppressTitle = false;
    int bottomHeight = 0;
    int leftWidth = 0;
};

// A grid window with slots filled by hand; records the panes it is asked to close.
class RecordingGrid : public Window, public PaneGrid {
public:
    explicit RecordingGrid(Window* parent) : Window(parent, 0, WinKindChild) {}
    bool HasPane(Window* window) override {
        return window && std::find(panes.begin(), panes.end(), window) != panes.end();
    }
    int CountPanes() override { return static_cast<int>(panes.size()); }
    void ClosePane(Window* pane) override { closed.push_back(pane); }

    std::vector<Window*> panes;
    std::vector<Window*> closed;
};

class PaneTest : public HostWindowTest {
protected:
    PaneTest() : HostWindowTest(Size(400, 300), true) {}

    PaneTestSettings app;
    // Panes join the bus when they are made.
    AppEventBus bus;
};
