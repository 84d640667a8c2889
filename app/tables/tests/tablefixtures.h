#pragma once
// Small tournaments for the table tests: a manager filled game by game.
#include "app/chess/rzplayer.h"
#include "app/tables/tourmanager.h"

#include "common/testing/generouswait.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <vector>

namespace tabletest {

// Runs the shell command under the shared generous ceiling (a browser that hangs is ended
// there) and answers what it wrote to its standard output and error; status gets the exit
// status, 124 for a command ended at the ceiling.
inline std::string RunCommand(const std::string& command, int& status) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(ardenix_testing::kGenerousWait).count();
    const std::string limited =
        "timeout -k 5 " + std::to_string(seconds) + " sh -c " + ShellQuoted(command + " 2>&1");
    std::string output;
    status = -1;
    if (FILE* pipe = ::popen(limited.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            output.append(chunk, got);
        const int ended = ::pclose(pipe);
        status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    }
    return output;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// How often the part occurs in the text.
inline int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// One game: white, black, result (0 Black won, 1 draw, 2 White won, 3 running), round and
// whether the game is marked (the one the table highlights).
struct Game {
    std::string white;
    std::string black;
    int result;
    int round = 1;
    bool marked = false;
};

// Fills the manager with the games, players named "Last, First" and rated by the table.
// With teams the participants are teams, as the manager counts a team event's games.
inline void Fill(CTourManager& manager, const std::vector<Game>& games,
                 const std::vector<std::pair<std::string, int>>& ratings = {}, bool teams = false) {
    // Room for two new players per game, as the manager's own loading gives.
    const int capacity = std::max(64, 2 * static_cast<int>(games.size()));
    manager.Init(static_cast<int>(games.size()) + 1, capacity, 255);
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
        if (white < 0 || black < 0) {
            ADD_FAILURE() << "no room for the players of " << game.white << " - " << game.black;
            continue;
        }
        manager.AddGame(white, black, game.result, 0, game.round, 0, game.marked, number++);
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
