/*
 * Builds a two-team match table from the manager's games, then writes it as text, paints it or
 * finds the game under a point. Compute has to run first: it sorts the players into teams, and the
 * output asks that membership which side a player stands on. Painting and hit testing share one
 * path: MeasureLayout stores the team column widths in the object, LayOutBoardLines turns
 * standings and games into positioned lines, and these are drawn or searched. The text output
 * needs no device and picks its lines through Pairings. Match score and name colours go by the
 * team names instead of the membership.
 */
#include "app/tables/teamtournament.h"

#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdio>

namespace {

// The framework colours of the two teams' names.
constexpr int kFirstTeamColour = 2;
constexpr int kSecondTeamColour = 4;
// The gap between the last board line and the closing line.
constexpr int kClosingGap = 10;

} // namespace

// Both id lists get their final size here, so the players must be in the manager before the table
// is constructed. secondTeam takes its size from firstTeam, which relies on firstTeam being
// declared first in the class.
TeamTournament::TeamTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style),
      firstTeam(static_cast<std::size_t>(std::max(manager.GetPlayerCount(), 0)), -1),
      secondTeam(firstTeam.size(), -1) {}

// A full team ignores the newcomer instead of growing. Duplicates are not checked here; the
// callers see to it that an id is not added twice in one pass.
void TeamTournament::Join(std::vector<int>& team, std::int16_t& count, int id) {
    if (static_cast<std::size_t>(count) < team.size())
        team[static_cast<std::size_t>(count++)] = id;
}

// Searches the joined members alone, so the -1 in the unused slots cannot match an id.
bool TeamTournament::InFirst(int id) const {
    const std::span<const int> team = GetFirstTeam();
    return std::find(team.begin(), team.end(), id) != team.end();
}

bool TeamTournament::InSecond(int id) const {
    const std::span<const int> team = GetSecondTeam();
    return std::find(team.begin(), team.end(), id) != team.end();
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
    // Names decide the teams when the first game's players have two different, non-empty ones. If
    // both carry the same name, or one has none, the games are linked instead. A player whose name
    // matches neither team joins none.
    if (firstName.Len() != 0 && secondName.Len() != 0 && firstName != secondName) {
        for (int id = 0; id < manager.GetPlayerCount(); ++id) {
            const SString team = manager.GetPlayerAddition(id);
            if (team == firstName)
                Join(firstTeam, firstCount, id);
            else if (team == secondName)
                Join(secondTeam, secondCount, id);
        }
    } else {
        LinkBoards();
    }
    // A rating of 0 means unrated. One rated member is enough to reserve the rating column for the
    // whole team, and an empty team reserves none.
    const auto rated = [this](std::span<const int> team) {
        return std::any_of(team.begin(), team.end(),
                           [this](int id) { return manager.GetPlayer(id).rating != 0; });
    };
    firstRated = rated(GetFirstTeam());
    secondRated = rated(GetSecondTeam());
}

// One pass in stored order, so the outcome depends on the order of the games. With A-B, C-A, C-D
// as White-Black, A joins the first team and B the second; C met A and joins the second; D met C
// and joins the first. A game whose players are both known changes nothing.
void TeamTournament::LinkBoards() {
    for (const TourGame& game : manager.GetGames()) {
        const bool whiteKnown = InFirst(game.white) || InSecond(game.white);
        const bool blackKnown = InFirst(game.black) || InSecond(game.black);
        if (!whiteKnown && !blackKnown) {
            Join(firstTeam, firstCount, game.white);
            // The known player must stand in exactly one team, because the newcomer goes to the
            // opposite one.
            Join(secondTeam, secondCount, game.black);
        } else if (blackKnown && !whiteKnown && InFirst(game.black) != InSecond(game.black)) {
            if (InSecond(game.black))
                Join(firstTeam, firstCount, game.white);
            else
                Join(secondTeam, secondCount, game.white);
        } else if (whiteKnown && !blackKnown && InFirst(game.white) != InSecond(game.white)) {
            if (InSecond(game.white))
                Join(firstTeam, firstCount, game.black);
            else
                Join(secondTeam, secondCount, game.black);
        }
    }
}

// The base class fills the layout and this adds the two team widths as members. LayOutBoardLines,
// DrawMatchScore and NameColumnWidth read them, so this must run with the painting device before
// any of them. A call without a device resets both to 0.
int TeamTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    firstWidth = device ? static_cast<std::int16_t>(MeasureTeam(GetFirstTeam(), *device)) : 0;
    secondWidth = device ? static_cast<std::int16_t>(MeasureTeam(GetSecondTeam(), *device)) : 0;
    return nameLength;
}

int TeamTournament::MeasureTeam(std::span<const int> team, const TableMeasure& device) const {
    // Names are painted in the bold font, so they are measured in it; a narrower font would make
    // the columns too tight.
    const auto width = device.WidthIn(style.boldFont);
    int widest = 0;
    for (const int id : team)
        widest = std::max(widest, width(manager.GetPlayerText(id)));
    return widest + FlagSize() + kFlagGap;
}

// A player who is in neither team gets the second team's width.
int TeamTournament::NameColumnWidth(int playerId, const TableLayout&) const {
    return InFirst(playerId) ? firstWidth : secondWidth;
}

// Works on a copy of the number of opponents each player has met. A standing yields at most one
// game, and taking it lowers the opponent's count, which keeps the same board from appearing again
// when the opponent's turn comes. With A1-B1 and A2-B2, and the A players ranked first, A1 and A2
// take their games, B1 and B2 drop to 0 and are skipped, leaving two pairings. The pointers lead
// into the manager's games, so those must not change while the result is in use.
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
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    // Writes one player's name and, if the table has ratings, the rating. An unrated player gets a
    // placeholder, so that what follows stays in its column.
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
        // Collects the games of this pair with either colour, in stored order. The second argument
        // of ResultText says whether the line's first player had Black, so the results read from
        // that player's side.
        for (const TourGame& game : manager.GetGames()) {
            const bool between = (game.white == first && game.black == second) ||
                                 (game.white == second && game.black == first);
            if (!between)
                continue;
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
        // Results 0, 1 and 2 are White's half points; any other value, such as a game still
        // running, scores for nobody.
        if (game.result < 0 || game.result > 2)
            continue;
        const SString whiteTeam = manager.GetPlayerAddition(game.white);
        const int whitePoints = game.result;
        // White's team alone decides who gets which share, Black's side receiving the rest of the
        // 2 half points. With team A as White scoring 2 and 1, then as Black against a 0, A has 2
        // + 1 + 2 = 5 and B has 0 + 1 + 0 = 1, which prints as "2.5 - 0.5".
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

// The comparison is by team name against the first game's two players; a player of another team
// keeps the colour of the font passed in.
TableFont TeamTournament::TeamFont(int playerId, const TableFont& font) const {
    const std::vector<TourGame>& games = manager.GetGames();
    TableFont coloured = font;
    if (games.empty())
        return coloured;
    const SString team = manager.GetPlayerAddition(playerId);
    if (team == manager.GetPlayerAddition(games.front().white))
        coloured.colorName = kFirstTeamColour;
    else if (team == manager.GetPlayerAddition(games.front().black))
        coloured.colorName = kSecondTeamColour;
    return coloured;
}

// Unlike Pairings, this can give a standing several lines, and each line lowers the counts of both
// players.
std::vector<TeamTournament::BoardLine>
TeamTournament::LayOutBoardLines(const TableMeasure& device, const TableLayout& layout) const {
    const int unit = layout.unit;
    std::vector<int> left(manager.GetOpponentsMet().begin(), manager.GetOpponentsMet().end());
    // Gives every player id a slot, since count indexes without a check.
    left.resize(static_cast<std::size_t>(manager.GetPlayerCount()), 0);
    const auto count = [&left](int id) -> int& { return left[static_cast<std::size_t>(id)]; };
    std::vector<BoardLine> lines;
    for (const TourStanding& standing : manager.GetStandings()) {
        const int id = standing.playerId;
        // Keeps a pair with several games on one line for this standing: the line already gathers
        // all their games.
        std::vector<int> met;
        while (count(id) > 0) {
            const auto found = std::find_if(
                manager.GetGames().begin(), manager.GetGames().end(), [&](const TourGame& game) {
                    if (game.white != id && game.black != id)
                        return false;
                    const int opponent = game.white == id ? game.black : game.white;
                    return count(opponent) > 0 &&
                           std::find(met.begin(), met.end(), opponent) == met.end();
                });
            // Without a suitable game the count of this player would no longer fall and the loop
            // would not end.
            if (found == manager.GetGames().end())
                break;
            const int opponent = found->white == id ? found->black : found->white;
            --count(opponent);
            --count(id);
            met.push_back(opponent);
            BoardLine line;
            line.first = InFirst(found->white) ? found->white : found->black;
            line.second = line.first == found->white ? found->black : found->white;
            line.y = layout.headerY + static_cast<int>(lines.size() + 1) * layout.rowHeight;
            // Must add up the same steps DrawTable takes through names, ratings and dash, or the
            // results would run into them. With left 10, unit 8, widths 100 and 90, rating width
            // 40 and only the first team rated, the results start at 10 + 100 + 8 + 40 + 8 + 90 +
            // 8 = 264.
            int x = layout.left + firstWidth + unit + (firstRated ? layout.ratingWidth : 0) + unit +
                    secondWidth + unit + (secondRated ? layout.ratingWidth : 0);
            for (const TourGame& game : manager.GetGames()) {
                const bool between = (game.white == line.first && game.black == line.second) ||
                                     (game.white == line.second && game.black == line.first);
                if (!between)
                    continue;
                const SString result(ResultText(game.result, game.black == line.first).c_str());
                const TableFont& font = game.marked ? style.highlightFont : style.normalFont;
                line.games.push_back(&game);
                line.resultSpans.emplace_back(x, device.TextWidth(result, font));
                // Results stand at a fixed step whatever their width, so the n-th games of all
                // lines share a column: with unit 8, at 264, 296 and so on.
                x += 4 * unit;
            }
            line.end = x;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Answers the width and height the table takes, {0, 0} for a failed one. The measuring comes first
// because the lines are placed by the widths it stores.
std::pair<int, int> TeamTournament::DrawTable(TableDevice& device, bool) {
    if (failed)
        return {0, 0};
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    int widest = layout.left + DrawTitle(device, layout.left, layout.top);
    const std::vector<BoardLine> lines = LayOutBoardLines(device, layout);
    for (const BoardLine& line : lines) {
        int x = layout.left;
        const auto drawPlayer = [&](int id, int nameWidth, bool teamRated) {
            DrawPlayer(device, x, line.y, id, TeamFont(id, style.boldFont));
            x += nameWidth + unit;
            const int rating = manager.GetPlayer(id).rating;
            if (rating != 0)
                device.DrawText(x, line.y, RatingText(rating), style.normalFont);
            // The step follows the team, not the player: an unrated player in a rated team leaves
            // a gap, and the columns stay aligned.
            if (teamRated)
                x += layout.ratingWidth;
        };
        drawPlayer(line.first, firstWidth, firstRated);
        device.DrawText(x, line.y, SString("-"), style.normalFont);
        x += unit;
        drawPlayer(line.second, secondWidth, secondRated);
        for (std::size_t k = 0; k < line.games.size(); ++k) {
            const TourGame& game = *line.games[k];
            const SString result(ResultText(game.result, game.black == line.first).c_str());
            device.DrawText(line.resultSpans[k].first, line.y, result,
                            game.marked ? style.highlightFont : style.normalFont);
        }
        widest = std::max(widest, line.end);
    }
    const int n = static_cast<int>(lines.size());
    const int closingY = layout.headerY + (n + 1) * layout.rowHeight + kClosingGap;
    // A score text exists only if there are games and both teams have names, which is what
    // DrawMatchScore needs to take the first game.
    const bool named = !MatchScoreText().empty();
    if (named)
        widest = std::max(widest, DrawMatchScore(device, layout, closingY));
    else
        DrawGameCount(device, layout.left, closingY);
    // With 4 lines, header at 50, row height 20 and top 10, the closing line stands at 50 + 5 * 20
    // + 10 = 160 and the named table is 50 + 7 * 20 + 10 + 10 = 210 high.
    const int height =
        layout.headerY + (n + 2 + (named ? 1 : 0)) * layout.rowHeight + layout.top + kClosingGap;
    return {widest + layout.left, height};
}

int TeamTournament::DrawMatchScore(TableDevice& device, const TableLayout& layout, int y) const {
    const TourGame& opening = manager.GetGames().front();
    const int unit = layout.unit;
    // The closing line has no flags, so its team names are moved right by the flag's room to stand
    // under the players' names. The room is taken off again after each name, which puts the dash
    // and the score under the board lines' dash and first result.
    const int flagRoom = FlagSize() + kFlagGap;
    TableFont font = style.normalFont;
    const auto drawIn = [&](int x, const SString& text, int colour) {
        font.colorName = colour;
        device.DrawText(x, y, text, font);
        return device.TextWidth(text, font);
    };
    int x = layout.left + flagRoom;
    drawIn(x, manager.GetPlayerAddition(opening.white), kFirstTeamColour);
    x += firstWidth + unit - flagRoom + (firstRated ? layout.ratingWidth : 0);
    drawIn(x, SString("-"), 0);
    x += unit + flagRoom;
    drawIn(x, manager.GetPlayerAddition(opening.black), kSecondTeamColour);
    x += secondWidth + unit - flagRoom + (secondRated ? layout.ratingWidth : 0);
    const int end = x + drawIn(x, SString(MatchScoreText().c_str()), 0);
    // Drawn after the score because it ends where the score text ends.
    device.DrawLine(layout.left, y - kClosingGap, end, y - kClosingGap);
    return end;
}

// Measures and lays out afresh on each call, so the device must measure text as the painting one
// did for the cells to match what is on screen.
std::int32_t TeamTournament::HitTestCell(const TableMeasure& device, int x, int y) {
    if (failed)
        return -1;
    TableLayout layout;
    MeasureLayout(layout, &device);
    for (const BoardLine& line : LayOutBoardLines(device, layout))
        for (std::size_t k = 0; k < line.games.size(); ++k) {
            const auto [left, width] = line.resultSpans[k];
            if (PointInCell(left, line.y, width, layout.rowHeight, x, y))
                return line.games[k]->gameNumber;
        }
    return -1;
}
