// The notation and opening-tree popup menus, each checked against a table of its entries:
// numbers, texts, separators, submenus and the greyed and checked states.
#include "app/core/texts/messagecatalog.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/shell/frames/notamenus.h"
#include "app/shell/frames/symbolmenus.h"
#include "app/shell/frames/treemenus.h"
#include "app/shell/rzframewndcommandmgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An entry as "number text", "-" for a separator, "> title" for a submenu, with " [grey]" and
// " [checked]" after greyed and checked entries.
std::vector<std::string> Entries(const plat::CMenu& menu) {
    // The menu is read by position and not by command number, because separators and submenus have
    // no number of their own to be found by. The resulting vector has one line for each position,
    // so its indices equal menu positions.
    std::vector<std::string> entries;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const std::string text = menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION);
        const plat::UINT state = menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
        const int id = menu.GetMenuItemID(position);
        // This expectation does not end the walk, so the caller's table comparison still runs and
        // shows the whole menu.
        EXPECT_EQ(text.find("NOTEXT"), std::string::npos) << "a text is missing at " << position;
        std::string entry;
        // Submenus are sorted out before the number is looked at, since they carry a title but no
        // command. Among the rest, number 0 means a separator.
        if (menu.GetSubMenu(position))
            entry = "> " + text;
        else if (id == 0)
            entry = "-";
        else
            entry = std::to_string(id) + " " + text;
        // The marks are added in a fixed order, grey before checked, and an expected entry has to
        // follow it: an entry with both ends in " [grey] [checked]".
        if (state & plat::MF_GRAYED)
            entry += " [grey]";
        if (state & plat::MF_CHECKED)
            entry += " [checked]";
        entries.push_back(entry);
    }
    return entries;
}

// The text is copied into a std::string before the temporary message goes, so no pointer into it
// is left behind, and the result can be joined with + in the tables. With strip set, the stripped
// form of the text is fetched, as for messages 25 and 2.
std::string Ui(std::int32_t number, bool strip = false) {
    return GetUiMessageText(number, strip).GetStr();
}

class PopupMenuTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogs are installed program-wide before a test builds its first menu, because
        // menus and expected entries both fetch their texts from them.
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
    }
    // The program-wide pointer is cleared here, while the manager still lives; the fixture's
    // destructor, which runs after TearDown, then deletes it.
    void TearDown() override { SetProgramMessageManager(nullptr); }

    KeyboardCommandTable keys;

private:
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

TEST_F(PopupMenuTables, SymbolMenus) {
    // 113, 112 and 111 follow 110 in this order.
    EXPECT_EQ(Entries(EvalsMenu()),
              (std::vector<std::string>{
                  "101 " + Ui(9), "102 +-", "103 +/-", "104 +=", "105 =", "106 " + Ui(28), "107 =+",
                  "108 -/+", "109 -+", "110 " + Ui(27), "113 " + Ui(23), "112 " + Ui(29),
                  "111 " + Ui(26), "114 " + Ui(903), "115 " + Ui(24), "116 " + Ui(316)}));
    EXPECT_EQ(
        Entries(MarksMenu()),
        (std::vector<std::string>{"201 " + Ui(9), "202 !", "203 ?", "204 !?", "205 ?!", "206 !!",
                                  "207 ??", "208 " + Ui(904), "209 " + Ui(25, true)}));
    EXPECT_EQ(
        Entries(PrefixsMenu()),
        (std::vector<std::string>{"301 " + Ui(9), "302 RR", "303 " + Ui(425), "304 " + Ui(422),
                                  "305 " + Ui(423), "306 " + Ui(426), "307 " + Ui(424)}));
    // The sort entries are expected as fixed texts, not catalog messages. Each menu has a number
    // range of its own (evaluations from 101, marks from 201, prefixes from 301, sorting from
    // 801), so a number stays unique when these menus hang as submenus in a larger one.
    EXPECT_EQ(Entries(TreeSortMenu()),
              (std::vector<std::string>{"801 N", "802 %", "803 Elo Av", "804 Perform"}));
}

TEST_F(PopupMenuTables, TreeMoveMenuWithAndWithoutAnnotating) {
    // With annotating on, the marks and evaluations menus come first, at positions 0 and 1,
    // followed by the tree's own commands from 501.
    const TreeMoveMenu annotate(true);
    EXPECT_EQ(
        Entries(annotate),
        (std::vector<std::string>{"> !, ?, ...", "> +-, =, ...", "501 " + Ui(475), "502 " + Ui(427),
                                  std::string("503 ") + GetMessageText(937).GetStr(), "-",
                                  "504 " + Ui(476), "505 " + Ui(428)}));
    EXPECT_EQ(annotate.subMenuCount, 2);
    // The submenu pointers are asserted, not just expected, because the next line reads through
    // them.
    ASSERT_NE(annotate.marksSubMenu, nullptr);
    EXPECT_EQ(annotate.marksSubMenu->GetMenuItemID(0), 201);
    ASSERT_NE(annotate.evalsSubMenu, nullptr);
    EXPECT_EQ(annotate.evalsSubMenu->GetMenuItemID(0), 101);

    // Without annotating the two submenus are left out altogether, while the five commands stay in
    // place and are greyed. The separator carries no grey mark.
    const TreeMoveMenu plain(false);
    EXPECT_EQ(plain.subMenuCount, 0);
    EXPECT_EQ(plain.marksSubMenu, nullptr);
    EXPECT_EQ(Entries(plain),
              (std::vector<std::string>{
                  "501 " + Ui(475) + " [grey]", "502 " + Ui(427) + " [grey]",
                  std::string("503 ") + GetMessageText(937).GetStr() + " [grey]", "-",
                  "504 " + Ui(476) + " [grey]", "505 " + Ui(428) + " [grey]"}));
}

TEST_F(PopupMenuTables, TreeMenuGreysWhatCannotBeEdited) {
    // The text of entry 707 comes from the general messages, not from the UI messages that Ui
    // reads.
    const std::string option = GetMessageText(734).GetStr();
    EXPECT_EQ(Entries(TreeMenu(true, false, true)),
              (std::vector<std::string>{"701 " + Ui(411), "> " + Ui(529), "-", "702 " + Ui(410),
                                        "703 " + Ui(618), "704 " + Ui(50235), "-", "707 " + option,
                                        "-", "706 " + Ui(409), "708 " + Ui(86), "-",
                                        "709 " + Ui(781), "710 " + Ui(2, true)}));
    // All three arguments are the reverse of the first call's. The menu is kept in a variable
    // because its sort submenu is read further down.
    const TreeMenu locked(false, true, false);
    const std::vector<std::string> entries = Entries(locked);
    EXPECT_EQ(entries[0], "701 " + Ui(411) + " [grey]");
    // Positions count the submenu and separators too: 701 stands at 0, the sort submenu at 1 and a
    // separator at 2, so 702 is at 3.
    EXPECT_EQ(entries[3], "702 " + Ui(410) + " [grey]");
    EXPECT_EQ(entries[4], "703 " + Ui(618) + " [grey]");
    EXPECT_EQ(entries[5], "704 " + Ui(50235) + " [grey]");
    EXPECT_EQ(entries[7], "707 " + option + " [grey] [checked]");
    ASSERT_NE(locked.sortSubMenu, nullptr);
    // The sort menu's numbers begin at 801, so position 3 holds 804.
    EXPECT_EQ(locked.sortSubMenu->GetMenuItemID(3), 804);
    for (const std::string& entry : entries)
        EXPECT_NE(entry, "");
}

// The notation menus list their commands' menu texts (with the shortcut after a tab) under
// the commands' numbers.
// A notation command as its game command describes itself: name, number, text and tool-tip
// numbers, keyboard-command number and whether it opens a dialog.
class Described : public AppCommand {
public:
    Described(const char* name, std::uint32_t number, std::int32_t text, std::int32_t toolTip,
              std::int32_t key, bool ellipsis)
        : AppCommand(name, number, text, toolTip, key, ellipsis) {}
    // The command is never run here; the tests read only its number and menu text.
    bool Execute() override { return false; }
    // The format is that of a plain command in Entries, so both sides compare directly. The text
    // comes from the command itself, including its current shortcut and, for a command that opens
    // a dialog, the "...".
    std::string Entry() const {
        return std::to_string(GetCommandId()) + " " + GetMenuText().GetStr();
    }
};

TEST_F(PopupMenuTables, NotationMenusListTheirCommands) {
    // These five entries are the whole navigation menu and also the tail of the editing menu
    // below.
    const std::vector<std::string> pane{
        Described("NotaShowMaterial", 628, 2866, 2867, 128, false).Entry(),
        Described("NotaShowPosTutor", 629, 3208, 3209, 135, false).Entry(),
        Described("NotaChooseFont", 631, 2868, 2869, 130, true).Entry(), "-",
        Described("NotaCloseWindow", 632, 2870, 2871, 131, false).Entry()};
    EXPECT_EQ(Entries(NavigateNotaMenu()), pane);
    std::vector<std::string> change{
        Described("DeleteVariation", 40051, 1275, 1276, 63, false).Entry(),
        Described("PromoteVariation", 40052, 1277, 1278, 64, false).Entry(),
        Described("DeleteRemainingMoves", 618, 2860, 2861, 124, false).Entry(),
        Described("DeletePreviousMoves", 617, 2862, 2863, 125, false).Entry(),
        Described("AnnoDeleteAll", 40047, 1229, 1230, 41, false).Entry(),
        Described("AnnoDeleteColor", 40320, 1231, 1232, 42, false).Entry(),
        Described("AnnoDeleteQuarn", 40321, 1233, 1234, 43, false).Entry(),
        "-",
        Described("AnnoPretext", 40045, 1241, 1242, 47, true).Entry(),
        Described("AnnoPosttext", 40046, 1239, 1240, 46, true).Entry(),
        std::string("> ") + MarksMenu::kTitle,
        std::string("> ") + EvalsMenu::kTitle,
        std::string("> ") + PrefixsMenu::kTitle,
        Described("AnnoVariationColor", 626, 2858, 2859, 126, true).Entry(),
        Described("AnnoDiagram", 627, 2853, 2854, 123, false).Entry(),
        "-"};
    // The editing menu's own 16 entries, the last a separator, take positions 0 to 15; the pane
    // entries follow at 16 to 20.
    change.insert(change.end(), pane.begin(), pane.end());
    const ChangeNotaMenu menu;
    EXPECT_EQ(Entries(menu), change);
    EXPECT_EQ(menu.subMenuCount, 3);
    // Numbers as the menu shows them; the pretext item opens a dialog.
    EXPECT_EQ(menu.GetMenuItemID(0), 40051);
    // Each submenu takes one position whatever it contains: the three stand at 10 to 12, so 626
    // comes at 13.
    EXPECT_EQ(menu.GetMenuItemID(13), 626);
    EXPECT_NE(menu.GetMenuString(8, plat::MF_BYPOSITION).find("..."), std::string::npos);
    // Position 4 is the counter-example, a command that deletes all annotations without a dialog
    // and so has no "...".
    EXPECT_EQ(menu.GetMenuString(4, plat::MF_BYPOSITION).find("..."), std::string::npos);
}

// A changed shortcut shows after a tab in the editing menu.
TEST_F(PopupMenuTables, TheCurrentShortcutFollowsTheText) {
    Described command("DeleteVariation", 40051, 1275, 1276, 63, false);
    // The shortcut is set before the menu is built. The menu is never handed this object, so the
    // two texts agree only if the shortcut is kept where the menu's own command finds it.
    command.SetShortcut(ShortcutKey(0x2000 | 0x44, 0)); // Ctrl and the key D
    const std::string text = ChangeNotaMenu().GetMenuString(0, plat::MF_BYPOSITION);
    // The tab is checked separately, because the comparison below would also hold if neither text
    // showed a shortcut.
    EXPECT_NE(text.find('\t'), std::string::npos) << text;
    EXPECT_EQ(text, command.GetMenuText().GetStr());
}

} // namespace
