#pragma once
// The library of teams of a native database.
#include "app/db/libraries/typedheaderlib.h"

// Teams with their display names and list choice.
class TeamLib : public TypedHeaderLib<RZTeam> {
public:
    // Opens the "rze" file beside the database path.
    TeamLib(const SString& path, bool create) : TypedHeaderLib(path, create) {}
    // Opens the file with another extension (temporary twin).
    TeamLib(const SString& path, const SString& extension, bool create)
        : TypedHeaderLib(path, extension, create) {}

    // The name alone, "?" when unreadable.
    SString GetItemName(std::int32_t index) override;
    // Teams whose name begins like the text (shortened until something matches), always
    // offered in a list; -1 when none is chosen.
    std::int32_t ChooseFromList(const SString& text, void* parent) override;
    // The name.
    SString GetListName(const HeaderLibItem& item) override;
};
