#include "app/db/database/gameplayers.h"

#include "app/chess/gameheader.h"
#include "app/db/database/database.h"
#include "app/db/files/sortedlongarr.h"

#include <unordered_set>

std::unique_ptr<SortedLONGArr> CollectGamePlayers(Database& database, const SortedLONGArr& games) {
    auto players = std::make_unique<SortedLONGArr>(games.GetCount());
    std::unordered_set<std::int32_t> seen;
    GameHeader header;
    for (std::int32_t i = 0; i < games.GetCount(); ++i) {
        if (database.ReadHeaderRecord(*games.At(i), &header) != 0)
            continue;
        for (const std::int32_t player : {header.record.whitePlayer, header.record.blackPlayer}) {
            if (seen.insert(player).second)
                players->Append(player);
        }
    }
    return players;
}
