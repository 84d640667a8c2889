#pragma once
// The items of a database's header libraries kept in memory by index for a run over many games
// (an export, the hits of a search), so that each player, tournament, annotator, source and team
// is read from its library file once. The owner clears it whenever a library may change.
#include <cstdint>
#include <unordered_map>

#include "app/chess/rzannotator.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzsource.h"
#include "app/chess/rzteam.h"
#include "app/chess/rztournament.h"

class GameHeader;
class LibManager;

class HeaderItemCache {
public:
    // Fills the header's library items from their indexes as LibManager::LoadHeaderItems does,
    // from memory for the items read before; an item that cannot be read is not kept.
    void LoadHeaderItems(LibManager& libraries, GameHeader& header);
    // Forgets every item.
    void Clear();

private:
    template <typename T>
    void Fill(LibManager& libraries, std::int32_t kind, std::unordered_map<std::int32_t, T>& kept,
              T& item, std::int32_t index);

    std::unordered_map<std::int32_t, RZPlayer> players;
    std::unordered_map<std::int32_t, RZTournament> tournaments;
    std::unordered_map<std::int32_t, RZSource> sources;
    std::unordered_map<std::int32_t, RZAnnotator> annotators;
    std::unordered_map<std::int32_t, RZTeam> teams;
};
