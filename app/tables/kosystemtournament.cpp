/*
 * Rebuilds a knockout bracket backwards from the stored games: WalkBracket starts at the highest
 * round, and the players of each match decide which matches are looked for one round earlier. The
 * order of places this gives is what the output rests on, since place k of a round belongs to a
 * player of place k / 2 in the round after it. The text list, the HTML table and the painting each
 * walk the bracket anew. Compute must set the number of rounds first, and MeasureLayout must fill
 * the column widths before LayOutBracket reads them.
 */
#include "app/tables/kosystemtournament.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Headings of the final, the semi-finals, the quarter-finals and of other rounds.
constexpr std::int32_t kMsgFinal = 1081;
constexpr std::int32_t kMsgSemiFinals = 1082;
constexpr std::int32_t kMsgQuarterFinals = 1083;
constexpr std::int32_t kMsgRound = 433;
// The gap right of a round's names before its points, the one between two rounds' columns,
// the one before the number of games, and the length of the stub that leads to a match.
constexpr int kPointsGap = 10;
constexpr int kColumnGap = 20;
constexpr int kBracketFooterGap = 50;
constexpr int kLinkStub = 10;

} // namespace

KoSystemTournament::KoSystemTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style) {}

void KoSystemTournament::Compute() {
    if (failed)
        return;
    rounds = manager.GetHighestRound();
    // Widths are indexed by round number, so entry 0 belongs to no round and the list is one
    // longer than the number of rounds.
    columnWidths.assign(static_cast<std::size_t>(rounds + 1), 0);
}

// Works in two passes: the first finds one free game that fixes the pair, the second gathers the
// whole match from the round's games. The first player is White of that game, who need not be the
// player asked for. With no free game both ids stay at -1.
KoSystemTournament::Match KoSystemTournament::TakeMatch(int round, int player,
                                                        std::vector<bool>& used) const {
    Match match;
    const std::vector<TourGame>& games = manager.GetGames();
    for (std::size_t g = 0; g < games.size(); ++g) {
        if (used[g] || games[g].round != round)
            continue;
        if (player >= 0 && games[g].white != player && games[g].black != player)
            continue;
        match.first = games[g].white;
        match.second = games[g].black;
        break;
    }
    if (match.first < 0)
        return match;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const TourGame& game = games[g];
        if (used[g] || game.round != round)
            continue;
        const bool hasFirst = game.white == match.first || game.black == match.first;
        const bool hasSecond = game.white == match.second || game.black == match.second;
        if (!hasFirst && !hasSecond)
            continue;
        // A game is used up even when just one of the two took part in it, so that neither turns
        // up in another match of this round. Such a game adds no points.
        used[g] = true;
        if (!hasFirst || !hasSecond)
            continue;
        // Colours may change within a match, so a win is credited by who had White. If the first
        // player wins once with each colour, results 2 and 0 both go to firstPoints, giving 2.0 to
        // 0.0. Results other than 0, 1 and 2 add nothing.
        const bool firstIsWhite = game.white == match.first;
        if (game.result == 1) {
            match.firstPoints += 0.5;
            match.secondPoints += 0.5;
        } else if (game.result == 2 || game.result == 0) {
            const bool whiteWon = game.result == 2;
            (whiteWon == firstIsWhite ? match.firstPoints : match.secondPoints) += 1.0;
        }
    }
    return match;
}

// Feeds each round's players, in order, into the search of the round before it. An empty match
// hands on two entries of -1, so the places after it keep their positions. A final between A and B
// gives places 0 and 1 to their semi-finals, whose four players take places 0 to 3 in the
// quarter-finals.
std::vector<std::vector<KoSystemTournament::Match>>
KoSystemTournament::WalkBracket(int finalAttempts) const {
    std::vector<std::vector<Match>> bracket;
    std::vector<bool> used(manager.GetGames().size(), false);
    std::vector<int> entries;
    for (int round = rounds; round >= 1; --round) {
        std::vector<Match> matches;
        if (round == rounds) {
            // Each match takes at least one game of the final: more attempts than games find
            // none.
            const int attempts =
                static_cast<int>(std::min<std::size_t>(finalAttempts, used.size()));
            for (int attempt = 0; attempt < attempts; ++attempt) {
                // Player -1 accepts whatever pair is still free, so a match for third place stored
                // in the last round becomes a further place. INT32_MAX ends the list at the first
                // empty match; a smaller limit keeps empty matches as places.
                const Match match = TakeMatch(round, -1, used);
                if (match.first < 0 && finalAttempts == INT32_MAX)
                    break;
                matches.push_back(match);
            }
        } else {
            for (const int player : entries)
                matches.push_back(player < 0 ? Match{} : TakeMatch(round, player, used));
        }
        entries.clear();
        for (const Match& match : matches) {
            entries.push_back(match.first);
            entries.push_back(match.second);
        }
        bracket.push_back(std::move(matches));
    }
    return bracket;
}

std::int32_t KoSystemTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    Append(tabbed ? "%s\t%d\n\n" : "%s  %d\n\n", title.GetStr(), manager.GetYear());
    const std::vector<std::vector<Match>> bracket = WalkBracket(INT32_MAX);
    // Index 0 is the last round, so headings go by the distance from the end: with 5 rounds, j = 3
    // is round 2 and gets the numbered heading.
    for (std::size_t j = 0; j < bracket.size(); ++j) {
        const int round = rounds - static_cast<int>(j);
        SString heading;
        if (j == 0) {
            heading = GetPlainMessageText(kMsgFinal);
        } else if (j == 1) {
            heading = GetPlainMessageText(kMsgSemiFinals);
        } else if (j == 2) {
            heading = GetPlainMessageText(kMsgQuarterFinals);
        } else {
            heading = GetPlainMessageText(kMsgRound);
            SString number;
            number.Format(" %d", round);
            heading += number;
        }
        Append("%s\n", heading.GetStr());
        Append("%s", std::string(heading.Len(), '-').c_str());
        Append("\n\n");
        for (const Match& match : bracket[j]) {
            if (match.first < 0)
                continue;
            for (const auto& [player, points] : {std::pair(match.first, match.firstPoints),
                                                 std::pair(match.second, match.secondPoints)}) {
                Append(tabbed ? "%s\t" : "%s ", manager.GetPlayerText(player).GetStr());
                Append("%.1f\n", points);
            }
            Append("\n");
        }
    }
    return TextLength();
}

// Starts with 2 to the power of the rounds, the exponent capped at 14, and doubles until each
// player has a slot: 3 rounds give 8 slots, but 16 with 10 players.
int KoSystemTournament::HtmlBracketSize() const {
    int size = 1 << std::min(rounds, 14);
    while (size < playerCount)
        size *= 2;
    return size;
}

void KoSystemTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    WriteHtmlTitle(html);
    const int size = HtmlBracketSize();
    const auto slots = static_cast<std::size_t>(size) * static_cast<std::size_t>(rounds);
    std::vector<int> players(slots, -1);
    std::vector<double> scores(slots, 0.0);
    const std::vector<std::vector<Match>> bracket = WalkBracket(size / 2);
    for (std::size_t j = 0; j < bracket.size(); ++j) {
        const int round = rounds - static_cast<int>(j);
        const int span = 1 << (round - 1);
        const std::size_t row =
            static_cast<std::size_t>(round - 1) * static_cast<std::size_t>(size);
        for (std::size_t k = 0; k < bracket[j].size(); ++k) {
            const Match& match = bracket[j][k];
            // A player is stored at the first of the span slots his cell covers. With 3 rounds and
            // 8 slots, round 2 has a span of 2, so its match 1 goes to slots 4 and 6; the final
            // has a span of 4 and uses slots 0 and 4.
            const std::size_t firstSlot = 2 * k * static_cast<std::size_t>(span);
            const std::size_t secondSlot = (2 * k + 1) * static_cast<std::size_t>(span);
            // A second match of the last round falls beyond the slots unless the size was doubled:
            // with 3 rounds its second slot is 12, outside 8 slots but inside 16.
            if (match.first < 0 || secondSlot >= static_cast<std::size_t>(size))
                continue;
            players[row + firstSlot] = match.first;
            players[row + secondSlot] = match.second;
            scores[row + firstSlot] = match.firstPoints;
            scores[row + secondSlot] = match.secondPoints;
            // The winner's points are stored negated; level points above 0 mark the second.
            if (match.firstPoints > match.secondPoints)
                scores[row + firstSlot] = -match.firstPoints;
            else if (match.secondPoints > 0.0 || match.firstPoints > 0.0)
                scores[row + secondSlot] = -match.secondPoints;
        }
    }
    html.Append("<TABLE BORDER cellpadding=4>\n");
    for (int u = 0; u < size; ++u) {
        html.Append("<TR>");
        for (int round = 1; round <= rounds; ++round) {
            const int span = 1 << (round - 1);
            // The cell begun at the last multiple of span still covers this row through its
            // rowspan; another one here would push the later rounds to the right.
            if (u % span != 0)
                continue;
            SString cell;
            cell.Format("<TD rowspan=%d>", span);
            html.Append(cell);
            const std::size_t slot =
                static_cast<std::size_t>(round - 1) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(u);
            const int player = players[slot];
            if (player < 0) {
                html.Append("&nbsp;");
            } else {
                // The sign serves as the mark for red, and fabs removes it for the text. A marked
                // score is below 0 in each case, because the side that gets marked has more than 0
                // points; at 0 to 0 neither is marked.
                if (scores[slot] < 0.0)
                    html.Append("<FONT color=red>");
                const int nation = manager.GetPlayer(player).nation;
                if (nation != 0)
                    html.Append(" <img src=\"flags/nat16_" + HtmlEscaped(Nation(nation).GetName()) +
                                ".gif\">&nbsp;");
                html.Append(HtmlEscaped(manager.GetPlayerText(player)));
                SString points;
                points.Format("<BR><CENTER>%.1f</CENTER>", std::fabs(scores[slot]));
                html.Append(points);
                if (scores[slot] < 0.0)
                    html.Append("</FONT>");
            }
            html.Append("</TD>");
        }
        html.Append("</TR>\n");
    }
    html.Append("</TABLE>\n");
    WriteHtmlTail(html);
}

int KoSystemTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    layout.firstRowY = static_cast<std::int16_t>(layout.headerY + layout.rowHeight);
    if (!device)
        return nameLength;
    columnWidths.assign(static_cast<std::size_t>(rounds + 1), 0);
    // The names are painted in bold: they are measured so, that the points stay clear of them.
    const auto width = device->WidthIn(style.boldFont);
    for (const TourGame& game : manager.GetGames()) {
        // The round number becomes the index into columnWidths, so games outside 1 to rounds,
        // among them those without a round, have to be skipped.
        if (game.round < 1 || game.round > rounds)
            continue;
        std::int16_t& column = columnWidths[static_cast<std::size_t>(game.round)];
        for (const int player : {game.white, game.black})
            column = static_cast<std::int16_t>(
                std::max<int>(column, width(manager.GetPlayerText(player))));
    }
    for (std::int16_t& column : columnWidths)
        column = static_cast<std::int16_t>(column + FlagSize() + kFlagGap);
    return nameLength;
}

// Centres the top of each match in a band, and the bands halve in height from one round to the
// round before it. Both output parameters are set on each path, also when there are no rounds.
std::vector<KoSystemTournament::PlacedMatch>
KoSystemTournament::LayOutBracket(const TableMeasure& device, const TableLayout& layout, int& right,
                                  int& bracketHeight) const {
    const int lineHeight = device.LineHeight(style.normalFont);
    right = layout.left;
    bracketHeight = 0;
    // Games without round numbers make no bracket.
    if (rounds < 1)
        return {};
    const int size = HtmlBracketSize();
    int doublings = 0;
    // Counts how often HtmlBracketSize doubled past the rounds. The shift of the bands includes
    // this number, so that round 1 still ends up with three lines for each match.
    while ((1 << (std::min(rounds, 14) + doublings)) < size)
        ++doublings;
    bracketHeight = 3 * lineHeight * size / 2;
    const int pointsRoom = 3 * layout.digitWidth;
    std::vector<PlacedMatch> placed;
    int x = layout.left;
    const std::vector<std::vector<Match>> bracket = WalkBracket(INT32_MAX);
    for (std::size_t j = 0; j < bracket.size(); ++j) {
        const int round = rounds - static_cast<int>(j);
        const int column = columnWidths[static_cast<std::size_t>(round)];
        const int band =
            std::max(1, bracketHeight >> std::min(30, doublings + static_cast<int>(j)));
        for (std::size_t k = 0; k < bracket[j].size(); ++k) {
            const Match& match = bracket[j][k];
            if (match.first < 0)
                continue;
            // k counts empty places too, since the height must follow from the place in the round
            // and not from the number of matches drawn.
            const int y = layout.firstRowY + band / 2 + static_cast<int>(k) * band;
            placed.push_back({round, match, x, y, column + kPointsGap + pointsRoom,
                              y + lineHeight + 3, static_cast<int>(k)});
        }
        // The points start kPointsGap after the names, so 10 of the 20 units of kColumnGap stay
        // free before the next column. The link stub is just as long and fills them.
        x += pointsRoom + column + kColumnGap;
    }
    right = x - kColumnGap;
    return placed;
}

std::pair<int, int> KoSystemTournament::DrawTable(TableDevice& device, bool) {
    if (failed)
        return {0, 0};
    TableLayout layout;
    MeasureLayout(layout, &device);
    int right = 0;
    int bracketHeight = 0;
    const std::vector<PlacedMatch> placed = LayOutBracket(device, layout, right, bracketHeight);
    const int lineHeight = device.LineHeight(style.normalFont);
    right = std::max(right, layout.left + DrawTitle(device, layout.left, layout.top));
    for (const PlacedMatch& at : placed) {
        const int column = columnWidths[static_cast<std::size_t>(at.round)];
        const int secondY = at.y + lineHeight + 2;
        DrawPlayer(device, at.x, at.y, at.match.first, style.boldFont);
        DrawPlayer(device, at.x, secondY, at.match.second, style.boldFont);
        SString points;
        points.Format("%.1f", at.match.firstPoints);
        device.DrawText(at.x + column + kPointsGap, at.y, points, style.normalFont);
        points.Format("%.1f", at.match.secondPoints);
        device.DrawText(at.x + column + kPointsGap, secondY, points, style.normalFont);
        if (at.round == rounds)
            continue;
        // The line to the player's name in the match of the next round, one column left.
        const auto next = std::find_if(placed.begin(), placed.end(), [&](const PlacedMatch& m) {
            // Place 5 of a round was searched for the second player of place 2 in the round after
            // it: 5 / 2 gives the match, and the remainder tells which of its two names the line
            // leads to.
            return m.round == at.round + 1 && m.entry == at.entry / 2;
        });
        if (next == placed.end())
            continue;
        const bool firstOfNext = at.entry % 2 == 0;
        const int target = (firstOfNext ? next->y : next->y + lineHeight + 2) + lineHeight / 2;
        device.DrawLine(at.x, at.anchorY, at.x - kLinkStub, at.anchorY);
        device.DrawLine(at.x - kLinkStub, at.anchorY, at.x - kLinkStub, target);
    }
    // Below the bracket, and below a match for third place that stands under it.
    int bottom = layout.firstRowY + bracketHeight;
    for (const PlacedMatch& at : placed)
        bottom = std::max(bottom, at.y + 2 * lineHeight + 2);
    const int footerY = bottom + kBracketFooterGap;
    DrawGameCount(device, layout.left, footerY);
    return {right + layout.left, layout.top + footerY + layout.rowHeight};
}

// Repeats the measuring and layout of DrawTable, so a device that measures alike finds the matches
// where they were painted. Changes to the size of a painted match must be carried over to the area
// tested here.
std::vector<std::int32_t> KoSystemTournament::GamesAt(const TableMeasure& device, int x, int y) {
    if (failed)
        return {};
    TableLayout layout;
    MeasureLayout(layout, &device);
    int right = 0;
    int bracketHeight = 0;
    const int lineHeight = device.LineHeight(style.normalFont);
    for (const PlacedMatch& at : LayOutBracket(device, layout, right, bracketHeight))
        if (PointInCell(at.x, at.y, at.width, 2 * lineHeight + 2, x, y))
            return GamesOfPair(at.match.first, at.match.second, at.round, false);
    return {};
}

// The first game listed stands for the whole match; -1 means that no game was found at the point.
std::int32_t KoSystemTournament::HitTestCell(const TableMeasure& device, int x, int y) {
    const std::vector<std::int32_t> games = GamesAt(device, x, y);
    return games.empty() ? -1 : games.front();
}
