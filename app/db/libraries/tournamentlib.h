#pragma once
// The library of tournaments of a native database.
#include "app/db/libraries/typedheaderlib.h"

// Tournaments with their display names and list choice.
class TournamentLib : public TypedHeaderLib<RZTournament> {
public:
    // Opens the "rzt" file; teamsAllowed is accepted and not used.
    TournamentLib(const SString& path, bool create, bool teamsAllowed = false)
        : TypedHeaderLib(path, create) {
        (void)teamsAllowed;
    }
    // Opens the file with another extension (temporary twin).
    TournamentLib(const SString& path, const SString& extension, bool create,
                  bool teamsAllowed = false)
        : TypedHeaderLib(path, extension, create) {
        (void)teamsAllowed;
    }

    // The event name with the year, "?" when unreadable.
    SString GetItemName(std::int32_t index) override;
    // Tournaments whose title begins like the text (shortened until something matches),
    // offered in a list; -1 when none is chosen.
    std::int32_t ChooseFromList(const SString& text, void* parent) override;
    // The title.
    SString GetListName(const HeaderLibItem& item) override;
};
