/*
 * Fills three popup menus with annotation symbols, each constructor handing a table of entries to
 * one shared helper. An entry's text is either a literal symbol or a catalog text, and the command
 * number alone identifies the choice.
 */
#include "app/shell/frames/symbolmenus.h"

#include "app/core/texts/messagecatalog.h"

#include <initializer_list>

namespace {

// Catalog texts.
constexpr std::int32_t kOnlyMoveText = 25;

// One entry: its command and either a literal symbol or a catalog number.
struct SymbolItem {
    plat::UINT command;
    const char* symbol;
    // Read only when symbol is null; the entries with a literal symbol put 0 here.
    std::int32_t message;
};

// Appends in list order, so the table's order is the menu's order. {102, "+-", 0} shows the
// literal, while {106, nullptr, 28} looks up catalog text 28.
void AppendItems(RZPopupMenu& menu, std::initializer_list<SymbolItem> items) {
    for (const SymbolItem& item : items)
        menu.AppendItem(item.command,
                        item.symbol ? SString(item.symbol) : GetUiMessageText(item.message));
}

// The "none" entry every symbol menu starts with.
constexpr std::int32_t kMsgNone = 9;

} // namespace

EvalsMenu::EvalsMenu() {
    // Commands need not ascend: 113 and 112 stand before 111. Moving a row changes the display,
    // changing its number changes what the choice means.
    AppendItems(*this, {{101, nullptr, kMsgNone},
                        {102, "+-", 0},
                        {103, "+/-", 0},
                        {104, "+=", 0},
                        {105, "=", 0},
                        {106, nullptr, 28},
                        {107, "=+", 0},
                        {108, "-/+", 0},
                        {109, "-+", 0},
                        {110, nullptr, 27},
                        {113, nullptr, 23},
                        {112, nullptr, 29},
                        {111, nullptr, 26},
                        {114, nullptr, 903},
                        {115, nullptr, 24},
                        {116, nullptr, 316}});
}

MarksMenu::MarksMenu() {
    AppendItems(*this, {{201, nullptr, kMsgNone},
                        {202, "!", 0},
                        {203, "?", 0},
                        {204, "!?", 0},
                        {205, "?!", 0},
                        {206, "!!", 0},
                        {207, "??", 0},
                        {208, nullptr, 904}});
    // Appended apart from the table because this lookup passes a second argument that AppendItems
    // has no field for.
    AppendItem(209, GetUiMessageText(kOnlyMoveText, true));
}

PrefixsMenu::PrefixsMenu() {
    AppendItems(*this, {{301, nullptr, kMsgNone},
                        {302, "RR", 0},
                        {303, nullptr, 425},
                        {304, nullptr, 422},
                        {305, nullptr, 423},
                        {306, nullptr, 426},
                        {307, nullptr, 424}});
}
