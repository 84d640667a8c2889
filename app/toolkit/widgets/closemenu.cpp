/*
 * Adds the single entry at construction, which leaves the menu ready to track.
 */
#include "app/toolkit/widgets/closemenu.h"

#include "app/core/texts/messagecatalog.h"

CloseMenu::CloseMenu() {
    AppendItem(kCloseCommand, GetUiMessageText(kCloseText, true));
}
