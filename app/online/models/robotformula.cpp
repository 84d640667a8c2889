#include "app/online/models/robotformula.h"

#include "app/online/models/friendsfoes.h"
#include "app/online/models/playeritem.h"
#include "app/settings/rzconfig.h"

#include <algorithm>
#include <string>

namespace {

// Lower case without blanks and full stops, so that "Kestrel 17" excludes "kestrel17.exe".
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

void RobotFormula::Save(RZConfig& config) const {
    if (excludedEngines.empty() && playUser.Len() == 0 && maxGames == 0) {
        config.DeleteGroup(kGroup);
        return;
    }
    if (!config.ResetGroup(kGroup))
        return;
    config.WriteLong("MaxGames", maxGames);
    config.WriteString("PlayUser", playUser);
    config.WriteLong("NEngines", static_cast<std::int32_t>(excludedEngines.size()));
    for (std::size_t i = 0; i < excludedEngines.size(); ++i)
        config.WriteString(SString("Engine") + SString(std::to_string(i).c_str()),
                           excludedEngines[i]);
}

bool RobotFormula::Load(RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(kGroup))
        return false;
    // A group emptied by a formula without limits reads as no limits.
    maxGames = 0;
    playUser = SString();
    config.ReadLong("MaxGames", maxGames);
    config.ReadString("PlayUser", playUser);
    std::int32_t count = 0;
    config.ReadLong("NEngines", count);
    // The count is cut where the stored names end: a damaged count of 2^31 would otherwise
    // look up that many keys.
    std::vector<SString> names;
    for (std::int32_t i = 0; i < count; ++i) {
        SString name;
        if (!config.ReadString(SString("Engine") + SString(std::to_string(i).c_str()), name))
            break;
        names.push_back(name);
    }
    SetEngines(names);
    return true;
}
