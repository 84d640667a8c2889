#pragma once
// What a control of a generated page tells and asks the item that owns it. The items lie above
// their controls: an item that wants to be known enters itself as its control's owner.
#include "framework/base/sstring.h"

#include <vector>

class ControlOwner {
public:
    virtual ~ControlOwner() = default;
    // The owner's control goes.
    virtual void OnControlDestroyed() = 0;
    // The texts a choice control of the owner offers: the choices of a choice, or (when asked
    // for suggestions) the suggestions of a text; false, entries kept, when it has none.
    virtual bool GetChoiceEntries(bool suggestions, std::vector<SString>& entries) const = 0;
};
