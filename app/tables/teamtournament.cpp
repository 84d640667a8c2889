#include "app/tables/teamtournament.h"

#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdio>

TeamTournament::TeamTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style) {}

bool TeamTournament::InFirst(int id) const {
    return std::find(firstTeam.begin(), firstTeam.end(), id) != firstTeam.end();
}

bool TeamTournament::InSecond(int id) const {
    return std::find(secondTeam.begin(), secondTeam.end(), id) != secondTeam.end();
}

void TeamTournament::Compute() {
    if (failed)
        return;
    const std::vector<TourGame>& games = manager.GetGames();
    if (games.empty())
        return;
    // Players with team names join the team of their name; the first game's White names the
    // first team. Without names the games link the players board by board.
    const SString firstName = manager.GetPlayerAddition(games.front().white);
    const SString secondName = manager.GetPlayerAddition(games.front().black);
    if (firstName.Len() != 0 && secondName.Len() != 0 && firstName != secondName) {
        for (int id = 0; id < manager.GetPlayerCount(); ++id) {
            const SString team = manager.GetPlayerAddition(id);
            if (team == firstName)
                firstTeam.push_back(id);
            else if (team == secondName)
                secondTeam.push_back(id);
        }
        return;
    }
    for (const TourGame& game : games) {
        const bool whiteKnown = InFirst(game.white) || InSecond(game.white);
        const bool blackKnown = InFirst(game.black) || InSecond(game.black);
        if (!whiteKnown && !blackKnown) {
            firstTeam.push_back(game.white);
            secondTeam.push_back(game.black);
        } else if (blackKnown && !whiteKnown && InFirst(game.black) != InSecond(game.black)) {
            (InSecond(game.black) ? firstTeam : secondTeam).push_back(game.white);
        } else if (whiteKnown && !blackKnown && InFirst(game.white) != InSecond(game.white)) {
            (InSecond(game.white) ? firstTeam : secondTeam).push_back(game.black);
        }
    }
}

int TeamTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    firstWidth = device ? static_cast<std::int16_t>(MeasureTeam(firstTeam, *device)) : 0;
    secondWidth = device ? static_cast<std::int16_t>(MeasureTeam(secondTeam, *device)) : 0;
    return nameLength;
}

int TeamTournament::MeasureTeam(const std::vector<int>& team, const TableMeasure& device) const {
    const auto width = device.WidthIn(style.boldFont);
    int widest = 0;
    for (const int id : team)
        widest = std::max(widest, width(manager.GetPlayerText(id)));
    return widest + FlagSize() + kFlagGap;
}

int TeamTournament::NameColumnWidth(int playerId, const TableLayout&) const {
    return InFirst(playerId) ? firstWidth : secondWidth;
}

std::vector<const TourGame*> TeamTournament::Pairings() const {
    std::vector<int> left(static_cast<std::size_t>(manager.GetPlayerCount()), 0);
    for (int id = 0; id < manager.GetPlayerCount(); ++id)
        left[static_cast<std::size_t>(id)] =
            manager.GetOpponentsMet()[static_cast<std::size_t>(id)];
    std::vector<const TourGame*> pairings;
    for (const TourStanding& standing : manager.GetStandings()) {
        const int id = standing.playerId;
        if (left[static_cast<std::size_t>(id)] <= 0)
            continue;
        for (const TourGame& game : manager.GetGames()) {
            if (game.white != id && game.black != id)
                continue;
            const int opponent = game.white == id ? game.black : game.white;
            if (left[static_cast<std::size_t>(opponent)] <= 0)
                continue;
            --left[static_cast<std::size_t>(opponent)];
            pairings.push_back(&game);
            break;
        }
    }
    return pairings;
}

std::int32_t TeamTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer, tabbed);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    auto player = [&](int id) {
        if (tabbed)
            Append("\t%s\t", manager.GetPlayerText(id).GetStr());
        else
            Append("%-*s  ", nameWidth, manager.GetPlayerText(id).GetStr());
        if (!hasRatings)
            return;
        const int rating = manager.GetPlayer(id).rating;
        if (rating != 0)
            Append(tabbed ? "\t%d" : "  %d", rating);
        else
            Append(tabbed ? "\txxxx" : "  xxxx");
    };
    for (const TourGame* found : Pairings()) {
        // The second team's player first.
        const int first = InFirst(found->white) ? found->black : found->white;
        const int second = first == found->white ? found->black : found->white;
        player(first);
        Append(tabbed ? "\t-\t" : " - ");
        player(second);
        Append(tabbed ? "\t" : "  ");
        for (const TourGame& game : manager.GetGames()) {
            const bool between = (game.white == first && game.black == second) ||
                                 (game.white == second && game.black == first);
            if (!between)
                continue;
            MarkCellGames({game.gameNumber});
            Append(tabbed ? "%s\t" : "%s ", ResultText(game.result, game.black == first).c_str());
        }
        Append("\n");
    }
    return TextLength();
}

std::string TeamTournament::MatchScoreText() const {
    const std::vector<TourGame>& games = manager.GetGames();
    if (games.empty())
        return std::string();
    const SString teamA = manager.GetPlayerAddition(games.front().white);
    const SString teamB = manager.GetPlayerAddition(games.front().black);
    if (teamA.Len() == 0 || teamB.Len() == 0)
        return std::string();
    int pointsA = 0;
    int pointsB = 0;
    for (const TourGame& game : games) {
        if (game.result < 0 || game.result > 2)
            continue;
        const SString whiteTeam = manager.GetPlayerAddition(game.white);
        const int whitePoints = game.result;
        if (whiteTeam == teamA) {
            pointsA += whitePoints;
            pointsB += 2 - whitePoints;
        } else if (whiteTeam == teamB) {
            pointsB += whitePoints;
            pointsA += 2 - whitePoints;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f - %.1f", pointsA * 0.5, pointsB * 0.5);
    return text;
}
