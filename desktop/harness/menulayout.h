#pragma once
// MenuLayout: the order of a frame's menus and their items, read from the program's menu
// resource, so that a desktop test names a menu path ("View", "Options") and the harness
// knows which title and which item row to click.
#include <string>
#include <vector>

namespace desktop {

struct MenuEntry {
    std::string label; // as written, with its "&" mark ("&Options...")
    bool separator = false;
    std::vector<MenuEntry> items; // a submenu's items
};

class MenuLayout {
public:
    // Reads a menu resource file; an empty layout when it cannot be read.
    static MenuLayout Read(const std::string& path);

    // The menu bar's titles, in order.
    const std::vector<MenuEntry>& Titles() const { return titles_; }
    // The position of the title among the titles; -1 when none matches. Names match without
    // "&" marks, dots and case ("options" matches "&Options...").
    int TitleIndex(const std::string& name) const;
    // The position of the item among the items of the title that are not separators; -1
    // when none matches.
    int ItemIndex(int title, const std::string& name) const;
    // The mnemonic letter of a label ("&View" gives 'v'); 0 without one.
    static char Mnemonic(const std::string& label);

private:
    std::vector<MenuEntry> titles_;
};

} // namespace desktop
