/*
 * Fills a game header's player, annotator, tournament, source and team items from their library
 * indexes, reading a library only when the index is not yet in the map of that kind. The maps are
 * keyed by index alone, so one cache serves one set of libraries; clear it before passing another
 * LibManager.
 */
#include "app/db/libraries/headeritemcache.h"

#include "app/chess/gameheader.h"
#include "app/chess/headerrecord.h"
#include "app/db/libraries/headerlib.h"
#include "app/db/libraries/libmanager.h"

namespace {

// Items kept per library at most; a run over a larger library starts again from empty.
constexpr std::size_t kMostKeptItems = std::size_t{1} << 18;

// Library kinds as LibManager numbers them.
constexpr std::int32_t kPlayers = 1;
constexpr std::int32_t kTournaments = 2;
constexpr std::int32_t kSources = 4;
constexpr std::int32_t kAnnotators = 8;
constexpr std::int32_t kTeams = 16;

} // namespace

template <typename T>
void HeaderItemCache::Fill(LibManager& libraries, std::int32_t kind,
                           std::unordered_map<std::int32_t, T>& kept, T& item, std::int32_t index) {
    // White and Black share the players map, so a player who has White in one game and Black in
    // the next is read once.
    if (const auto found = kept.find(index); found != kept.end()) {
        item = found->second;
        return;
    }
    HeaderLib* library = libraries.GetLibrary(LibManager::KindToIndex(kind));
    // A failed read is not kept, so the next game with this index tries the library again.
    if (library == nullptr || library->ReadItem(item, index) != 0)
        return;
    // The limit holds for each map by itself, and the item was filled before the map is emptied.
    if (kept.size() >= kMostKeptItems)
        kept.clear();
    kept.emplace(index, item);
}

void HeaderItemCache::LoadHeaderItems(LibManager& libraries, GameHeader& header) {
    const int kind = header.record.Kind();
    if (kind == HeaderRecord::KindGame) {
        Fill(libraries, kPlayers, players, header.whitePlayer, header.GetWhitePlayerIndex());
        Fill(libraries, kPlayers, players, header.blackPlayer, header.GetBlackPlayerIndex());
    } else if (kind != HeaderRecord::KindText) {
        // Kinds other than game and text leave the header as it came; a text gets no players or
        // teams.
        return;
    }
    Fill(libraries, kAnnotators, annotators, header.annotator, header.GetAnnotatorIndex());
    Fill(libraries, kTournaments, tournaments, header.tournament, header.GetTournamentIndex());
    Fill(libraries, kSources, sources, header.source, header.GetSourceIndex());
    if (kind != HeaderRecord::KindGame ||
        libraries.GetLibrary(LibManager::KindToIndex(kTeams)) == nullptr)
        return;
    for (const bool white : {true, false}) {
        RZTeam& team = white ? header.whiteTeam : header.blackTeam;
        const std::int32_t n = white ? header.GetWhiteTeamIndex() : header.GetBlackTeamIndex();
        // Index -1 means no team. The name is emptied so that a header reused for many games does
        // not carry over the team of the game before.
        if (n == -1)
            team.SetName(SString(""));
        else
            Fill(libraries, kTeams, teams, team, n);
    }
}

void HeaderItemCache::Clear() {
    players.clear();
    tournaments.clear();
    sources.clear();
    annotators.clear();
    teams.clear();
}
