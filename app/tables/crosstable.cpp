/*
 * Collects games into a list of players and a list of games that refer to players by index, and
 * derives the rest on request. AddGame is the one entry for data: it registers both players and
 * keeps their totals in half points, so that draws stay whole numbers. Ranking sorts a copy, and
 * Lines combines that order with the results of each pair into padded columns. The indices stored
 * in the games hold because nothing here removes or reorders entries of players_.
 */
#include "app/tables/crosstable.h"

#include <algorithm>

namespace {

constexpr const char* kHalf = "\xBD";

std::string PaddedRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

// Appends the player with no points when the name is new, so a call can grow players_ and
// invalidate references into it. Names compare exactly, and each has one entry.
int CrossTable::PlayerIndex(const std::string& name) {
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i].name == name)
            return static_cast<int>(i);
    players_.push_back({name, 0, 0});
    return static_cast<int>(players_.size()) - 1;
}

int CrossTable::HalfPointsOf(const Game& game, int player) {
    switch (game.outcome) {
    case Outcome::Draw:
        return 1;
    case Outcome::WhiteWins:
        return player == game.white ? 2 : 0;
    case Outcome::BlackWins:
        return player == game.black ? 2 : 0;
    }
    return 0;
}

void CrossTable::AddGame(const std::string& white, const std::string& black, Outcome outcome) {
    if (white == black)
        return;
    // Braces evaluate from left to right, so a new White is registered before a new Black. Both
    // lookups finish before the loop below takes references into players_.
    const Game game{PlayerIndex(white), PlayerIndex(black), outcome};
    games_.push_back(game);
    for (const int player : {game.white, game.black}) {
        Player& counted = players_[static_cast<std::size_t>(player)];
        counted.halfPoints += HalfPointsOf(game, player);
        ++counted.games;
    }
}

std::vector<CrossTable::Player> CrossTable::Ranking() const {
    std::vector<Player> ranked = players_;
    // Names are unique in players_, so the name settles each tie and the order is fully
    // determined.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Player& a, const Player& b) {
        return a.halfPoints != b.halfPoints ? a.halfPoints > b.halfPoints : a.name < b.name;
    });
    return ranked;
}

std::string CrossTable::Results(const std::string& row, const std::string& column) const {
    std::string results;
    for (const Game& game : games_) {
        const std::string& white = players_[static_cast<std::size_t>(game.white)].name;
        const std::string& black = players_[static_cast<std::size_t>(game.black)].name;
        int player = -1;
        if (white == row && black == column)
            player = game.white;
        else if (black == row && white == column)
            player = game.black;
        if (player < 0)
            continue;
        const int half = HalfPointsOf(game, player);
        results += half == 2 ? "1" : half == 1 ? kHalf : "0";
    }
    return results;
}

std::string CrossTable::PointsText(int halfPoints) {
    if (halfPoints == 1)
        return kHalf;
    // 7 half points divide to 3 with 1 left over, giving 3 and the half sign; 0 gives 0. A single
    // half point has returned above, which avoids a leading 0.
    std::string text = std::to_string(halfPoints / 2);
    if (halfPoints % 2 != 0)
        text += kHalf;
    return text;
}

std::vector<std::string> CrossTable::Lines() const {
    const std::vector<Player> ranked = Ranking();
    if (ranked.empty())
        return {};
    const std::size_t count = ranked.size();
    // The cells of every row, and the widths the columns need.
    std::vector<std::vector<std::string>> cells(count, std::vector<std::string>(count));
    // The column headings are rank numbers, so a cell must hold the largest of them: 12 players
    // need 2 characters even if each pair met once.
    std::size_t cellWidth = std::to_string(count).size();
    std::size_t nameWidth = std::string("Player").size();
    for (std::size_t row = 0; row < count; ++row) {
        nameWidth = std::max(nameWidth, ranked[row].name.size());
        for (std::size_t column = 0; column < count; ++column) {
            cells[row][column] =
                row == column ? "*" : Results(ranked[row].name, ranked[column].name);
            cellWidth = std::max(cellWidth, cells[row][column].size());
        }
    }
    const std::size_t rankWidth = std::to_string(count).size();
    const std::string gap = "  ";
    std::string heading = PaddedLeft("", rankWidth) + gap + PaddedRight("Player", nameWidth);
    for (std::size_t column = 0; column < count; ++column)
        heading += " " + PaddedLeft(std::to_string(column + 1), cellWidth);
    // Both headings are five characters wide, the width to which the points and games are padded
    // in the rows.
    heading += gap + "  Pts" + gap + "Games";
    std::vector<std::string> lines{heading};
    for (std::size_t row = 0; row < count; ++row) {
        std::string line = PaddedLeft(std::to_string(row + 1), rankWidth) + gap +
                           PaddedRight(ranked[row].name, nameWidth);
        for (std::size_t column = 0; column < count; ++column)
            line += " " + PaddedLeft(cells[row][column], cellWidth);
        line += gap + PaddedLeft(PointsText(ranked[row].halfPoints), 5) + gap +
                PaddedLeft(std::to_string(ranked[row].games), 5);
        lines.push_back(line);
    }
    return lines;
}
