#include "app/online/models/robotformula.h"

#include "app/online/models/friendsfoes.h"
#include "app/online/models/playeritem.h"

#include <algorithm>
#include <string>

namespace {

// Lower case without blanks and full stops, so that "Fritz 17" excludes "fritz17.exe".
std::string NormaliseEngineName(const SString& name) {
    std::string normal = name.Lower().GetStr();
    std::erase_if(normal, [](char c) { return c == ' ' || c == '.'; });
    return normal;
}

} // namespace

bool RobotFormula::AcceptsPlayer(const PlayerItem& player) const {
    const SString name = player.GetNameRef().Lower();
    if (playUser.Len() > 0)
        return name == playUser.Lower();
    if (friendsFoes && friendsFoes->IsFoe(player.GetNameRef()))
        return false;
    if (!excludedEngines.empty()) {
        const std::string engine = NormaliseEngineName(player.text);
        if (engine.empty())
            return false;
        for (const SString& excluded : excludedEngines) {
            const std::string normal = NormaliseEngineName(excluded);
            if (!normal.empty() && engine.find(normal) != std::string::npos)
                return false;
        }
    }
    if (maxGames == 0)
        return true;
    const auto entry = std::find_if(gamesPlayed.begin(), gamesPlayed.end(),
                                    [&](const GamesPlayed& games) { return games.name == name; });
    return entry == gamesPlayed.end() || entry->games < maxGames;
}

void RobotFormula::SetEngines(const std::vector<SString>& names) {
    excludedEngines.clear();
    for (const SString& name : names)
        if (name.Len() > 0)
            excludedEngines.push_back(name);
}

void RobotFormula::RecordGame(const SString& playerName, std::int32_t colour) {
    const SString name = playerName.Lower();
    for (GamesPlayed& entry : gamesPlayed) {
        if (entry.name == name) {
            ++entry.games;
            entry.lastColour = colour;
            return;
        }
    }
    gamesPlayed.push_back({name, 1, colour});
}
