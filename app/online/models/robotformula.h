#pragma once
// The engine robot's player filter: the only opponent it plays (empty for anyone), the engines
// it refuses to play, the most games against one opponent and the games it has played.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class FriendsFoes;
class PlayerItem;
class RZConfig;

class RobotFormula {
public:
    // One opponent the robot has played.
    struct GamesPlayed {
        SString name; // lower case
        std::int32_t games = 0;
        std::int32_t lastColour = 0;
    };

    // Whether the robot plays the player: only the play-user when one is set, never a foe, no
    // engine account showing an excluded engine (nor one showing none while engines are
    // excluded), and fewer than maxGames games against him (0: no limit).
    bool AcceptsPlayer(const PlayerItem& player) const;
    // The excluded engines as entered; blank names are left out.
    void SetEngines(const std::vector<SString>& names);
    // One more game against the player (by name, any case), with the colour value of the
    // last one.
    void RecordGame(const SString& playerName, std::int32_t colour);
    // The limits in the settings' group "RobotFormula": "MaxGames", "PlayUser", "NEngines"
    // and "Engine0", "Engine1", ...; a formula without limits deletes the group. The games
    // played are not stored.
    static constexpr const char* kGroup = "RobotFormula";
    void Save(RZConfig& config) const;
    // Reads the group's keys (a missing group changes nothing, an empty one gives no limits);
    // blank engine names are left out. False without the group.
    bool Load(RZConfig& config);

    std::vector<GamesPlayed> gamesPlayed;
    // The excluded engines as entered.
    std::vector<SString> excludedEngines;
    SString playUser;
    std::int32_t maxGames = 0;
    // The user's friends and foes (not owned; none: nobody is a foe).
    const FriendsFoes* friendsFoes = nullptr;
};
