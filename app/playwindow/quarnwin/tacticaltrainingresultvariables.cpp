/*
 * Composes the result texts afresh on each call from the stored entry and the message catalogue,
 * GetText joining what the other two methods return.
 */
#include "app/playwindow/quarnwin/tacticaltrainingresultvariables.h"

#include "app/core/texts/messagecatalog.h"

SString TacticalTrainingResultVariables::GetHeading() const {
    return GetMessageText(kMsgHeading);
}

std::vector<SString> TacticalTrainingResultVariables::GetItems() const {
    return {GetMessageText(kMsgRates) + SString(": ") + SString(entry.last) + SString(" / ") +
                SString(entry.OverallRate()),
            GetMessageText(kMsgHighest) + SString(": ") + SString(entry.highest)};
}

SString TacticalTrainingResultVariables::GetText() const {
    SString text = GetHeading() + SString("\n");
    // Each item brings its own leading break, so the text ends without one.
    for (const SString& item : GetItems())
        text += SString("\n") + item;
    return text;
}
