#pragma once
// CrossTable: the all-play-all table of a tournament built from its games: the players ranked
// by their points, and for each pair the results between them, as lines of text in columns
// (a fixed-pitch font shows them aligned). Texts are in the program's character set: "\xBD"
// is the half point.
#include <string>
#include <vector>

class CrossTable {
public:
    enum class Outcome { WhiteWins, Draw, BlackWins };
    struct Player {
        std::string name;
        int halfPoints = 0;
        int games = 0;
    };

    // Counts one game between the two players (a game a player plays against himself is left
    // out).
    void AddGame(const std::string& white, const std::string& black, Outcome outcome);

    // The players from the most points down; equal points by name.
    std::vector<Player> Ranking() const;
    // The row player's results against the column player, in the order the games were added:
    // "1", "\xBD" or "0" each; empty when they did not meet.
    std::string Results(const std::string& row, const std::string& column) const;
    // Points as a text: "3", "3\xBD", "\xBD".
    static std::string PointsText(int halfPoints);
    // The table: a heading row (rank, "Player", the ranks of the columns, "Pts", "Games"),
    // then one row per player in ranking order; "*" where a player meets himself. Empty
    // without games.
    std::vector<std::string> Lines() const;
    int GetGameCount() const { return static_cast<int>(games_.size()); }

private:
    struct Game {
        int white;
        int black;
        Outcome outcome;
    };
    int PlayerIndex(const std::string& name);
    // The half points the player scored in the game.
    static int HalfPointsOf(const Game& game, int player);

    std::vector<Player> players_;
    std::vector<Game> games_;
};
