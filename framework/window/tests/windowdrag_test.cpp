/*
 * Runs drags between windows from a scripted pointer and checks what the receiving window was
 * told. DropWindow answers queries and records drops, while the fixture feeds pointer samples to
 * the platform layer and wraps each test in library start-up and shutdown. A drag test sets
 * dropping on or off for the target, installs the script, and only then starts the drag, because
 * the drag reads its pointer from that script. File drops from elsewhere bypass the script and are
 * handed straight to the platform layer.
 */
#include "framework/window/rzoledroptarget.h"

#include "framework/window/dragdrop.h"
#include "framework/window/rzoledatasource.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/clipboard.h"
#include "platform/window/dragdrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A top-level window that takes text and file drops and records what it was told.
class DropWindow : public Window {
public:
    // The cast picks the overload that takes a Window parent. Every DropWindow gets the same
    // rectangle, so source and target overlap exactly and a script has to name its target by
    // handle.
    DropWindow() : Window(static_cast<Window*>(nullptr), 0, WinKindWork) {
        SetPosSizePixel(Point(100, 100), Size(200, 150));
    }
    unsigned long Drag(const DropData& data) { return ExecuteDrag(data); }

    unsigned long QueryDrop(const DropEvent& event) override {
        ++queries;
        lastPosition = event.GetPosPixel();
        // Groups as (text or file names) ? 1 : 0, so either kind of data is accepted with 1. The
        // text test expects that same 1 to arrive in Drop as the effect.
        return event.HasClipboardFormat(plat::CF_TEXT) || event.HasFileNames() ? 1 : 0;
    }
    bool Drop(const DropEvent& event) override {
        dropEffect = event.GetDropEffect();
        StringDropData text;
        if (event.FillDropData(text))
            dropped = text.GetString().GetStr();
        PointerList<SString> names(4, true);
        if (event.ExtractFileNames(names))
            for (int i = 0; i < names.GetCount(); ++i)
                files.push_back(names[i]->GetStr());
        return true;
    }
    void OnDragLeavesWindow() override { ++leaves; }

    int queries = 0;
    int leaves = 0;
    unsigned long dropEffect = 0;
    Point lastPosition{0, 0};
    std::string dropped;
    std::vector<std::string> files;
};

class WindowDragTest : public ::testing::Test {
protected:
    void SetUp() override { ZWInit(); }
    // The input callback holds a pointer to this fixture, so it is removed before the fixture goes
    // away. Windows are locals of the test bodies and are therefore already destroyed when ZWExit
    // runs.
    void TearDown() override {
        plat::SetDragInput(nullptr);
        ZWExit();
    }
    // The pointer moves over the window at client point (10, 20) twice, then is released.
    void ScriptOver(const Window& window) {
        const Point screen = window.OutputToScreenPixel(Point(10, 20));
        plat::DragPointer over;
        over.screen = {screen.X(), screen.Y()};
        over.window = window.GetHWND();
        path = {over, over, over};
        path.back().buttonDown = false;
        // Calls 0, 1 and 2 return the three samples in turn; any later call gets the last one
        // again, so the button stays released however often the drag polls. The index is not
        // rewound here, so a second script in one test would start at its release.
        plat::SetDragInput([this] { return path.at(std::min(next++, path.size() - 1)); });
    }

    std::vector<plat::DragPointer> path;
    std::size_t next = 0;
};

TEST_F(WindowDragTest, TextDraggedToAnotherWindowIsDroppedAndThatWindowGetsTheFocus) {
    DropWindow source, target;
    target.EnableDrop(true);
    ScriptOver(target);
    const unsigned long effect = source.Drag(StringDropData("1. e4 e5", 1));
    EXPECT_EQ(effect, 0u); // the platform is told that nothing was performed
    EXPECT_EQ(target.dropped, "1. e4 e5");
    EXPECT_EQ(target.dropEffect, 1u);
    // One query for each of the three samples, the releasing one included.
    EXPECT_EQ(target.queries, 3);
    EXPECT_EQ(target.lastPosition.X(), 10);
    EXPECT_EQ(target.lastPosition.Y(), 20);
    EXPECT_EQ(Window::pCWndBeginDrag, source.GetPCWnd());
    EXPECT_EQ(Window::pCWndFocusAfterDrag, target.GetPCWnd());
    EXPECT_EQ(plat::GetFocus(), target.GetHWND());
}

TEST_F(WindowDragTest, WindowWithDropOffIsNeverAskedNorDroppedOn) {
    DropWindow source, target;
    target.EnableDrop(true);
    target.EnableDrop(false);
    ScriptOver(target);
    EXPECT_EQ(source.Drag(StringDropData("x", 1)), 0u);
    EXPECT_EQ(target.queries, 0);
    EXPECT_TRUE(target.dropped.empty());
    // This pointer is static and can outlive a test, so null also means that no target of an
    // earlier drag is still remembered.
    EXPECT_EQ(Window::pCWndFocusAfterDrag, nullptr);
}

// Switching the drop off on a window that never had it on leaves the window out of every drag.
TEST_F(WindowDragTest, DropSwitchedOffWhileOffIsNeverAskedNorDroppedOn) {
    DropWindow source, target;
    target.EnableDrop(false);
    ScriptOver(target);
    EXPECT_EQ(source.Drag(StringDropData("x", 1)), 0u);
    EXPECT_EQ(target.queries, 0);
    EXPECT_TRUE(target.dropped.empty());
}

TEST_F(WindowDragTest, EnablingTwiceRegistersOnce) {
    DropWindow window, never;
    window.EnableDrop(true);
    window.EnableDrop(true);
    never.EnableDrop(false); // never on: nothing to revoke
    ScriptOver(window);
    DropWindow source;
    source.Drag(StringDropData("once", 1));
    EXPECT_EQ(window.dropped, "once");
}

TEST_F(WindowDragTest, FilesDroppedFromElsewhereReachTheDropHandler) {
    DropWindow target;
    target.EnableDrop(true);
    const Point screen = target.OutputToScreenPixel(Point(5, 6));
    plat::DropFilesOnWindow(target.GetHWND(), {screen.X(), screen.Y()},
                            {"/tmp/games.pgn", "/tmp/more.pgn"});
    EXPECT_EQ(target.files, (std::vector<std::string>{"/tmp/games.pgn", "/tmp/more.pgn"}));
    // Only QueryDrop writes lastPosition, so this shows that a file drop is queried too, and that
    // the screen point was turned back into client coordinates.
    EXPECT_EQ(target.lastPosition.X(), 5);
}

} // namespace
