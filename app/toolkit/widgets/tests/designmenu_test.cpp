// Design menus and their agent: the entries by edition and desktop, the menus the agent
// takes as targets, where it inserts the design popup (once) and how it titles it.
#include "app/toolkit/widgets/designmenu.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/layoutparams.h"
#include "app/toolkit/widgets/designmenuagent.h"
#include "framework/window/visualstylist.h"
#include "platform/controls/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The entries of a menu: "-" for a separator, ">" + title for a popup, else the command.
std::vector<std::string> DesignMenuEntries(const plat::CMenu& menu) {
    std::vector<std::string> entries;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const plat::UINT state = menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
        // The popup flag is tested before the separator flag because, in the Win32 convention, the
        // high byte of a popup's state holds its item count, and a count of 8 sets the separator
        // bit.
        if (state & plat::MF_POPUP)
            entries.push_back(">" + menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION));
        else if (state & plat::MF_SEPARATOR)
            entries.push_back("-");
        else
            entries.push_back(std::to_string(menu.GetMenuItemID(position)));
    }
    return entries;
}

// A menu described by entries: "-" a separator, a number a command.
std::unique_ptr<plat::CMenu> DesignTestMenu(const std::vector<std::string>& entries) {
    auto menu = std::make_unique<plat::CMenu>();
    for (const std::string& entry : entries) {
        // An entry other than "-" has to start with a number, since std::stoi throws on other
        // text; "100" becomes command 100 titled "Item 100".
        if (entry == "-")
            menu->AppendMenu(plat::MF_SEPARATOR, 0, "");
        else
            menu->AppendMenu(plat::MF_STRING, plat::UINT(std::stoi(entry)), "Item " + entry);
    }
    return menu;
}

// Sets the edition's offer of the visual-style design for the test's life.
class EditionVisualStyles {
public:
    explicit EditionVisualStyles(bool offered) : saved(LayoutParams::GetEditionValues()) {
        // The whole set of values is copied and one field changed, so the edition's other settings
        // stay as they were while the test runs.
        LayoutEditionValues values = saved;
        values.allowsVisualStyles = offered;
        LayoutParams::SetEditionValues(values);
    }
    ~EditionVisualStyles() { LayoutParams::SetEditionValues(saved); }

private:
    LayoutEditionValues saved;
};

const std::vector<std::string> kPlainDesignEntries = {"40006", "40010", "40008", "40009", "40251"};

TEST(DesignMenuTest, EntriesFollowTheEditionAndTheDesktop) {
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "edition offers visual styles" : "edition without them");
        // The guard has to exist before the menus, whose entries are read straight after
        // construction; it ends with each pass, so the next pass starts from the original values.
        EditionVisualStyles edition(offered);
        std::vector<std::string> expected = kPlainDesignEntries;
        // Whether a theme is active depends on the machine running the test, so the expectation
        // asks the desktop too: with both conditions met the list grows from five entries to
        // seven.
        if (offered && UXThemeLib().IsThemeActive())
            expected.insert(expected.begin(), {"40450", "-"});
        DesignMenu menu;
        EXPECT_EQ(DesignMenuEntries(menu), expected);
        std::vector<std::string> chess = expected;
        chess.insert(chess.end(), {"-", "32919", "40386"});
        ChessDesignMenu chessMenu;
        EXPECT_EQ(DesignMenuEntries(chessMenu), chess);
        EXPECT_EQ(chessMenu.GetMenuString(ChessDesignMenu::k3DBoard, plat::MF_BYCOMMAND), "3D");
    }
    // Without visual styles position 0 is command 40006 rather than 40450, so the title looked up
    // by position is that of a known entry.
    EditionVisualStyles edition(false);
    DesignMenu menu;
    EXPECT_EQ(menu.GetMenuString(0, plat::MF_BYPOSITION),
              std::string(GetUiMessageText(1197).GetStr()));
}

TEST(DesignMenuTest, TheAgentTakesMenusWithOptionsOrEndingWithItsAnchor) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        bool target;
    };
    const Case cases[] = {
        {"Options anywhere", {"40011", "100", "200"}, true},
        {"ends with the anchor", {"100", "40292"}, true},
        {"anchor not last", {"40292", "100"}, false},
        {"empty", {}, false},
    };
    // The anchor differs from 40011, so the first case passes through the 40011 entry alone: its
    // menu ends with 200, not with 40292.
    DesignMenuAgent agent(5, 40292);
    for (const Case& c : cases) {
        auto menu = DesignTestMenu(c.entries);
        EXPECT_EQ(agent.IsTargetMenu(menu.get()), c.target) << c.name;
    }
    EXPECT_FALSE(agent.IsTargetMenu(nullptr));
}

TEST(DesignMenuTest, ThePopupGoesBetweenTwoSeparatorsElseAtThePositionAndOnlyOnce) {
    EditionVisualStyles edition(false);
    const std::string title = ">" + std::string(GetUiMessageText(987).GetStr());
    {
        DesignMenuAgent agent(1, 40011);
        // The separators at positions 1 and 2 decide the place: the popup lands at 2, although the
        // agent was given position 1.
        auto menu = DesignTestMenu({"100", "-", "-", "40011"});
        EXPECT_EQ(agent.GetPopupTitle(40006).Len(), 0u);
        EXPECT_TRUE(agent.InsertInto(menu.get()));
        EXPECT_EQ(DesignMenuEntries(*menu),
                  (std::vector<std::string>{"100", "-", title, "-", "40011"}));
        EXPECT_FALSE(agent.InsertInto(menu.get())) << "a second preparation adds nothing";
        EXPECT_EQ(menu->GetMenuItemCount(), 5);
        // The title is reported for 40006, the popup's first command, and is empty for 40010, its
        // second; substr drops the ">" that marks popups in the entry lists.
        EXPECT_EQ(std::string(agent.GetPopupTitle(40006).GetStr()), title.substr(1));
        EXPECT_EQ(agent.GetPopupTitle(40010).Len(), 0u);
        EXPECT_EQ(menu->GetSubMenu(2), agent.GetPopup());
    }
    {
        ChessDesignMenuAgent agent(1, 40011);
        // This menu neither holds 40011 nor ends with it. Refusing it does not use up the agent's
        // single insertion, as the next menu still gets the popup.
        auto notTarget = DesignTestMenu({"100"});
        EXPECT_FALSE(agent.InsertInto(notTarget.get()));
        // With a single separator there is no pair to go between, so the given position 1 applies
        // and the popup precedes the separator.
        auto menu = DesignTestMenu({"100", "-", "40011"});
        EXPECT_TRUE(agent.InsertInto(menu.get()));
        EXPECT_EQ(DesignMenuEntries(*menu), (std::vector<std::string>{"100", title, "-", "40011"}));
        EXPECT_EQ(DesignMenuEntries(*agent.GetPopup()).back(), "40386");
    }
}

} // namespace
