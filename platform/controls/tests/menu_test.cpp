#include "platform/controls/menu.h"

#include "platform/controls/popupmenu.h"
#include "platform/system/messagequeue.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

TEST(MenuTest, ParsesNestedDescription) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadFromText("# the frame menu\n"
                                  "POPUP \"&View\"\n"
                                  "  MENUITEM \"&Big\\tF2\", 10, CHECKED RADIO\n"
                                  "  MENUITEM SEPARATOR\n"
                                  "  POPUP \"&More\"\n"
                                  "    MENUITEM \"&Small\", 11, GRAYED\n"
                                  "  END\n"
                                  "END\n"));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    CMenu* view = menu.GetSubMenu(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMenuItemCount(), 3);
    // The description holds a backslash and a t, which the loader turns into a real tab.
    EXPECT_EQ(view->GetMenuString(10, MF_BYCOMMAND), "&Big\tF2");
    EXPECT_EQ(view->GetMenuState(10, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
    // The search by command goes down through nested pop-ups: item 11 is two levels below the menu
    // asked.
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(view->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(view->GetMenuItemID(0), 10);
    // Position 5 is past the three entries, and -1 says that there is no such item.
    EXPECT_EQ(view->GetMenuItemID(5), -1);
    EXPECT_EQ(menu.GetMenuState(99, MF_BYCOMMAND), MenuStateNone);
}

TEST(MenuTest, RejectsMalformedDescriptions) {
    // Several of these fail only after a pop-up or an item has been read, so the empty menu
    // checked below also shows that partly read content is dropped.
    const char* const bad[] = {
        "POPUP \"&File\"\n  MENUITEM \"x\", 1\n",          // no END
        "END\n",                                           // END at the top
        "POPUP \"&File\"\n  MENUITEM \"x\" 1\nEND\n",      // no comma
        "POPUP \"&File\"\n  MENUITEM \"x\", 70000\nEND\n", // number out of range
        "POPUP \"&File\"\n  MENUITEM \"x\", 1, BOLD\nEND\n",
        "POPUP &File\nEND\n", // no quotes
        "ITEM \"x\", 1\n",
        "POPUP \"&File\"\n  MENUITEM\nEND\n", // nothing after the keyword
        "POPUP \"&File\"\n  MENUITEM \"unterminated, 1\nEND\n",
    };
    for (const char* text : bad) {
        CMenu menu;
        EXPECT_FALSE(menu.LoadFromText(text)) << text;
        EXPECT_EQ(menu.GetMenuItemCount(), 0) << text;
    }
}

// Command numbers on both sides of 1 and 65535, and a description cut short at each word of
// its one item: what loads keeps the command, what fails leaves the menu empty.
TEST(MenuTest, CommandNumbersAndCutShortItems) {
    // A number must be whole and from 1 to 65535, so "12abc" is not read as 12. A comma after the
    // number with no option behind it still loads.
    const struct {
        const char* item;
        bool loads;
        int id;
    } cases[] = {
        {"\"x\", 0", false, 0},        {"\"x\", 1", true, 1},   {"\"x\", 65535", true, 65535},
        {"\"x\", 65536", false, 0},    {"\"x\", -1", false, 0}, {"\"x\", 12abc", false, 0},
        {"\"x\", 1, GRAYED", true, 1}, {"\"x\", 1,", true, 1},  {"\"x\",", false, 0},
        {"\"x\"", false, 0},           {"\"x", false, 0},       {"\"", false, 0},
    };
    for (const auto& c : cases) {
        CMenu menu;
        EXPECT_EQ(
            menu.LoadFromText(std::string("POPUP \"&File\"\n  MENUITEM ") + c.item + "\nEND\n"),
            c.loads)
            << c.item;
        // The count is 1 because only the pop-up stands at the top level; its item is inside. The
        // assertion also protects the GetSubMenu call below.
        ASSERT_EQ(menu.GetMenuItemCount(), c.loads ? 1 : 0) << c.item;
        if (c.loads)
            EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(0), c.id) << c.item;
    }
}

// Pop-ups nested `levels` deep around one item of command 7.
std::string NestedPopups(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "POPUP \"p\"\n";
    text += "MENUITEM \"deepest\", 7\n";
    for (int i = 0; i < levels; ++i)
        text += "END\n";
    return text;
}

// Nesting is capped at 32 pop-ups; deeper files (8,000 levels once overflowed the stack)
// fail cleanly and leave the menu empty.
TEST(MenuTest, NestingDeeperThanTheCapFailsTheFile) {
    // 32 and 33 sit on either side of the cap, and 100000 shows that far deeper text is refused as
    // well.
    const struct {
        int levels;
        bool loads;
    } cases[] = {{1, true}, {32, true}, {33, false}, {100000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        CMenu menu;
        EXPECT_EQ(menu.LoadFromText(NestedPopups(c.levels)), c.loads);
        EXPECT_EQ(menu.GetMenuItemCount(), c.loads ? 1 : 0);
        if (c.loads) {
            // Finding the item from the top menu at 32 levels shows that the lookup reaches as
            // deep as the loader does.
            EXPECT_EQ(menu.GetMenuString(7, MF_BYCOMMAND), "deepest");
        }
    }
}

TEST(MenuTest, ModifyKeepsDropDownAndTrackerAnswers) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadFromText("POPUP \"&File\"\n  MENUITEM \"&Open\", 5\nEND\n"));
    // Changes the text only; the pop-up keeps its drop-down, which the next line checks.
    EXPECT_TRUE(menu.ModifyMenu(0, MF_STRING, "&Datei"));
    EXPECT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "&Datei");
    // The tracker takes the place of the modal loop, and its return value is the chosen command.
    // This one picks the first item, so TrackMenu answers 5.
    SetMenuTracker(
        [](HMENU popup, int, int) -> UINT_PTR { return UINT_PTR(GetMenuItemID(popup, 0)); });
    EXPECT_EQ(TrackMenu(menu.GetSubMenu(0), TPM_RETURNCMD, 0, 0, nullptr), 5);
    // Ending the menu wins over the tracker's answer: 5 is returned here, yet TrackMenu gives 0.
    SetMenuTracker([](HMENU, int, int) -> UINT_PTR {
        EndMenu();
        return 5;
    });
    EXPECT_EQ(TrackMenu(menu.GetSubMenu(0), TPM_RETURNCMD, 0, 0, nullptr), 0);
    // If the tracker stayed set, later TrackMenu calls would go to it and not to the modal loop.
    SetMenuTracker(nullptr);
}

TEST(MenuTest, ModalLoopHandsInputToTheFilterWhichCanEndIt) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadFromText("POPUP \"&File\"\n  MENUITEM \"&Open\", 5\nEND\n"));
    HWND owner = CreateWindowEx(0, "menuowner", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, 0);
    int filtered = 0;
    // The filter sees the loop's messages before they are dispatched; true means that it has dealt
    // with the message, false lets it go on.
    SetMenuFilter([&](MSG& message) {
        if (message.message != WM_USER + 7)
            return false;
        ++filtered;
        EndMenu();
        return true;
    });
    // Posted before tracking starts, because TrackMenu does not return until the menu ends and
    // this message is what makes the filter end it.
    PostMessage(owner, WM_USER + 7, 0, 0);
    EXPECT_EQ(TrackMenu(menu.GetSubMenu(0), TPM_RETURNCMD, 0, 0, owner), 0);
    EXPECT_EQ(filtered, 1);
    EXPECT_FALSE(IsMenuEnded()) << "an ended menu does not end the next one";
    // The filter holds a reference to the local counter, so it must be removed before the test
    // returns.
    SetMenuFilter(nullptr);
    DestroyWindow(owner);
}

} // namespace
