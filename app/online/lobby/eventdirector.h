#pragma once
// EventDirector: the director of the event the user hosts, as the lobby's player list asks
// it. The list's commands add the selected players to the event's field, remove them from it,
// or assign one of them to an entry of the director's list (a slot of a manual pairing); the
// three tests say which of these the event takes now. The tournament assistant gives it;
// without a hosted event there is none.
#include "framework/base/sstring.h"

#include <vector>

class EventDirector {
public:
    // An entry a player can be assigned to: its menu text, and whether it is still free.
    struct Entry {
        SString text;
        bool free = true;
    };

    virtual ~EventDirector() = default;

    virtual bool CanAddPlayers() const = 0;
    virtual bool CanRemovePlayers() const = 0;
    virtual bool CanAssignPlayers() const = 0;
    // The player of the name joins the event's field.
    virtual void AddPlayer(const SString& name) = 0;
    // The player of the name leaves the event's field.
    virtual void RemovePlayer(const SString& name) = 0;
    // The entries of the list in menu order; empty when there is nothing to assign to.
    virtual std::vector<Entry> GetEntries() const = 0;
    // The player of the name takes the entry (from 0); an entry outside the list changes
    // nothing.
    virtual void AssignPlayer(const SString& name, int entry) = 0;
};
