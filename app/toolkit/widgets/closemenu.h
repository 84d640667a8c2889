#pragma once
// CloseMenu: the one-entry popup menu that offers "close" on a right click in panes and lists.
// The caller tracks it; the owner receives command 1 when the user picks the entry.
#include "app/toolkit/widgets/rzpopupmenu.h"

class CloseMenu : public RZPopupMenu {
public:
    // The command of the close entry.
    static constexpr unsigned kCloseCommand = 1;
    // Catalog text of the entry (the word for closing).
    static constexpr int kCloseText = 2;

    // A menu with the close entry, its text without the mnemonic marks.
    CloseMenu();
};
