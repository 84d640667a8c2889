#pragma once
// Game selection: a one-page settings model that offers the games of a database by their
// players' names, with a last entry for no game, and answers the chosen game's number.
#include "app/dialogs/options/variablehierarchy.h"

class Database;

class GameSelectionDia : public VariableHierarchy {
public:
    // The name of the list of games.
    static constexpr const char* kListName = "V_DB_LIST";

    // The model on the games of the database (may be null: only the entry for no game); the
    // last entry is chosen.
    explicit GameSelectionDia(Database* database);
    // The chosen game's number (1-based); 0 for the last entry (no game).
    int GetSelectedGame() const;
    // The games offered.
    int GetGameCount() const { return games; }

private:
    int games = 0;
};
