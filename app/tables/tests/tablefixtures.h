#pragma once
// Small tournaments for the table tests: a manager filled game by game.
#include "app/chess/rzplayer.h"
#include "app/tables/tourmanager.h"

#include <string>
#include <tuple>
#include <vector>

namespace tabletest {

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One game: white, black, result (0 Black won, 1 draw, 2 White won, 3 running) and round.
struct Game {
    std::string white;
    std::string black;
    int result;
    int round = 1;
};

// Fills the manager with the games, players named "Last, First" and rated by the table.
// With teams the participants are teams, as the manager counts a team event's games.
inline void Fill(CTourManager& manager, const std::vector<Game>& games,
                 const std::vector<std::pair<std::string, int>>& ratings = {}, bool teams = false) {
    manager.Init(static_cast<int>(games.size()) + 1, 64, 255);
    manager.SetTeamMode(teams);
    auto rating = [&](const std::string& name) {
        for (const auto& [rated, value] : ratings)
            if (rated == name)
                return value;
        return 0;
    };
    int number = 1;
    for (const Game& game : games) {
        const int white =
            manager.AddPlayer(RZPlayer(SString(game.white.c_str())), rating(game.white), 0);
        const int black =
            manager.AddPlayer(RZPlayer(SString(game.black.c_str())), rating(game.black), 0);
        manager.AddGame(white, black, game.result, 0, game.round, 0, false, number++);
    }
    manager.BuildTable();
}

// Every pair of the players meets once per cycle, the first named player with White in odd
// cycles; every game a draw unless the rule says otherwise.
inline std::vector<Game> RoundRobin(const std::vector<std::string>& players, int cycles) {
    std::vector<Game> games;
    for (int c = 0; c < cycles; ++c)
        for (std::size_t i = 0; i < players.size(); ++i)
            for (std::size_t j = i + 1; j < players.size(); ++j)
                games.push_back(c % 2 == 0 ? Game{players[i], players[j], 1}
                                           : Game{players[j], players[i], 1});
    return games;
}

// A knockout of the players over the rounds: neighbours meet, the lower-numbered player wins
// every game and an odd player out goes on without a game.
inline std::vector<Game> Knockout(int players, int rounds) {
    std::vector<Game> games;
    std::vector<int> left;
    for (int i = 0; i < players; ++i)
        left.push_back(i);
    for (int round = 1; round <= rounds && left.size() > 1; ++round) {
        std::vector<int> next;
        for (std::size_t i = 0; i + 1 < left.size(); i += 2) {
            games.push_back({"K" + std::to_string(left[i]) + ", k",
                             "K" + std::to_string(left[i + 1]) + ", k", 2, round});
            next.push_back(left[i]);
        }
        if (left.size() % 2 != 0)
            next.push_back(left.back());
        left = next;
    }
    return games;
}

} // namespace tabletest
