#pragma once
// The library of players of a native database.
#include "app/db/libraries/typedheaderlib.h"

// Players with their display names and list choice.
class PlayerLib : public TypedHeaderLib<RZPlayer> {
public:
    // Opens the "rzp" file beside the database path.
    PlayerLib(const SString& path, bool create) : TypedHeaderLib(path, create) {}
    // Opens the file with another extension (temporary twin).
    PlayerLib(const SString& path, const SString& extension, bool create)
        : TypedHeaderLib(path, extension, create) {}

    // The 'Last,F' form of the record, "?" when unreadable.
    SString GetItemName(std::int32_t index) override;
    // Players whose name begins like the text (shortened until something matches); a single
    // match is answered at once, several are offered in a list; -1 when none is chosen.
    std::int32_t ChooseFromList(const SString& text, void* parent) override;
    // First name, "|", last name.
    SString GetListName(const HeaderLibItem& item) override;
};
