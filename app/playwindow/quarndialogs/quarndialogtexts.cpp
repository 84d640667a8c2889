/*
 * Appends a colon to a catalog text unless it already ends in one; an empty text becomes ":".
 */
#include "app/playwindow/quarndialogs/quarndialogtexts.h"

#include "app/core/texts/messagecatalog.h"

std::string LabelText(int message) {
    std::string text = GetUiMessageText(message, true).GetStr();
    if (text.empty() || text.back() != ':')
        text += ':';
    return text;
}
