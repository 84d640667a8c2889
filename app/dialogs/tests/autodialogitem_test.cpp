// One page of a generated options dialog: its children and controls by index on both sides of
// their ends, the walk that lets a group frame arrange its children, the span of a frame, and
// the order in which commands, notify messages and refreshes reach the pages and controls.
#include "app/dialogs/options/autodialogitem.h"

#include "app/dialogs/controls/groupboxcontrol.h"
#include "app/dialogs/controls/simplecontrols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A control of one window identifier that writes down its refreshes and the changes it
// handled.
class ListeningControl : public RZAutoDialogControl {
public:
    ListeningControl(std::int32_t windowId, std::string controlName, std::vector<std::string>& log)
        : windowId(windowId), controlName(std::move(controlName)), log(log) {
        changeLink = Link(this, static_cast<Link::Function>(&ListeningControl::Changed));
    }
    void Create(plat::HWND, const Point&, const Size&) override {}
    bool OwnsId(std::int32_t id) const override { return id == windowId; }
    bool IsCommandChange(std::int32_t) const override { return true; }
    bool IsNotifyChange(std::int32_t) const override { return true; }
    void LoadValue() override { log.push_back("load " + controlName); }

private:
    long Changed(void*) {
        log.push_back("change " + controlName);
        return 1;
    }

    std::int32_t windowId;
    std::string controlName;
    std::vector<std::string>& log;
};

// The page "Options" with the controls 11 and 12 and the child page "Engines" with the
// control 21.
class PageTree : public testing::Test {
protected:
    void SetUp() override {
        root.AddControl(std::make_unique<ListeningControl>(11, "r1", log));
        root.AddControl(std::make_unique<ListeningControl>(12, "r2", log));
        child = root.AddChild(std::make_unique<RZAutoDialogItem>(SString("Engines")));
        child->AddControl(std::make_unique<ListeningControl>(21, "c1", log));
    }

    std::vector<std::string> log;
    RZAutoDialogItem root{SString("Options")};
    RZAutoDialogItem* child = nullptr;
};

TEST_F(PageTree, ChildrenAndControlsByIndexAreNullOutsideTheirRange) {
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root.ChildAt(-1), nullptr);
    EXPECT_EQ(root.ChildAt(0), child);
    EXPECT_EQ(root.ChildAt(1), nullptr);
    EXPECT_EQ(root.ControlAt(-1), nullptr);
    EXPECT_EQ(root.ControlAt(0), root.controls[0].get());
    EXPECT_EQ(root.ControlAt(1), root.controls[1].get());
    EXPECT_EQ(root.ControlAt(2), nullptr);
    EXPECT_EQ(root.AddChild(nullptr), nullptr);
    root.AddControl(nullptr);
    EXPECT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.ControlCount(), 2);
}

// The child pages hear a message first, then the page's own controls in order; the first
// that handles it ends the walk and the page answers true; a message nobody owns answers false.
TEST_F(PageTree, CommandsAndNotifiesReachTheFirstOwnerChildrenFirst) {
    for (const bool command : {true, false}) {
        const auto dispatch = [this, command](std::int32_t id) {
            DialogNotification notification;
            return command ? root.DispatchCommand(0, id, notification)
                           : root.DispatchNotify(0, id, notification);
        };
        log.clear();
        EXPECT_TRUE(dispatch(21)) << command;
        EXPECT_TRUE(dispatch(12)) << command;
        EXPECT_TRUE(dispatch(11)) << command;
        EXPECT_FALSE(dispatch(99)) << command;
        EXPECT_EQ(log, (std::vector<std::string>{"change c1", "change r2", "change r1"}))
            << command;
    }
}

TEST_F(PageTree, RefreshShowsTheChildrensValuesFirst) {
    root.RefreshControls();
    EXPECT_EQ(log, (std::vector<std::string>{"load c1", "load r1", "load r2"}));
}

// A check box, a frame of the two check boxes after it, and a last check box: the frame moves
// its two children into it and nothing else; its span is three.
TEST(AutoDialogItem, AFrameArrangesTheControlsThatFollowItAndSpansThem) {
    bool flags[4] = {false, false, false, false};
    RZAutoDialogItem page(SString("Clock"));
    page.AddControl(std::make_unique<RZControlCheck>("a", flags[0]));
    page.AddControl(std::make_unique<RZControlGroupBox>("Frame", "", 2));
    page.AddControl(std::make_unique<RZControlCheck>("b", flags[1]));
    page.AddControl(std::make_unique<RZControlCheck>("c", flags[2]));
    page.AddControl(std::make_unique<RZControlCheck>("d", flags[3]));
    page.ArrangeControls(0.5);
    std::vector<double> offsets;
    for (int i = 0; i < page.ControlCount(); ++i)
        offsets.push_back(page.ControlAt(i)->offsetXFactor);
    EXPECT_EQ(offsets, (std::vector<double>{0.0, 0.0, 1.0, 1.0, 0.0}));
    std::vector<int> spans;
    for (int i = -1; i <= page.ControlCount(); ++i)
        spans.push_back(page.GetSpanAt(i));
    EXPECT_EQ(spans, (std::vector<int>{0, 1, 3, 1, 1, 1, 0}));
}

} // namespace
