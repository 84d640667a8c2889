/*
 * Builds the table of one master against many guests as text, as HTML and as a painting, and finds
 * the games under a point. The constructor fixes the master's id, Compute decides whether the
 * guests get a rating column, and the outputs then walk the standings, skipping the master.
 * GuestResult and GuestPoints derive their texts from the manager's games on each call, so no
 * scores are stored here. MeasureLayout keeps the two name widths as members, and LayOutRows gives
 * painting and hit testing the same row positions.
 */
#include "app/tables/simultantournament.h"

#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdio>

// The index is turned into a player id once, here. An index outside the standings gives -1, which
// makes the writers and the painting stop before any output.
SimultanTournament::SimultanTournament(int masterIndex, int gamesPerGuest, CTourManager& manager,
                                       const TableStyle& style)
    : Tournament(manager, style),
      masterId(masterIndex >= 0 && masterIndex < static_cast<int>(manager.GetStandings().size())
                   ? manager.GetStandings()[static_cast<std::size_t>(masterIndex)].playerId
                   : -1),
      gamesPerGuest(gamesPerGuest) {}

// Must run before the text table or the painting, which read guestsRated to decide on the guests'
// rating column. The flag is only ever raised, never lowered again.
void SimultanTournament::Compute() {
    if (failed || gamesPerGuest <= 0)
        return;
    const std::vector<TourGame>& games = manager.GetGames();
    // One game per guest is looked at: 20 games at 2 per guest make it read the first 10. The
    // early return above keeps this division from dividing by zero.
    const std::size_t counted = games.size() / static_cast<std::size_t>(gamesPerGuest);
    for (std::size_t g = 0; g < counted && g < games.size(); ++g) {
        const int guest = games[g].white == masterId ? games[g].black : games[g].white;
        if (manager.GetPlayer(guest).rating != 0)
            guestsRated = true;
    }
}

// Every call resets both name widths, so a call without a device, as the text table makes, wipes
// those of an earlier painting. DrawTable and GamesAt therefore measure again before they use
// them. The base class's name length is passed through and pads the guest names in the text table.
int SimultanTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    guestWidth = 0;
    masterWidth = 0;
    if (!device || gamesPerGuest <= 0)
        return nameLength;
    const auto width = device->WidthIn(style.boldFont);
    // Every game's guest is measured: the guests need not play in the order of the games.
    int widest = 0;
    for (const TourGame& game : manager.GetGames()) {
        const int guest = game.white == masterId ? game.black : game.white;
        widest = std::max(widest, width(manager.GetPlayerText(guest)));
    }
    // Without a measurable guest name the column stays at 0 instead of reserving room for a flag
    // alone.
    if (widest > 0)
        guestWidth = static_cast<std::int16_t>(widest + FlagSize() + kFlagGap);
    masterWidth =
        static_cast<std::int16_t>(width(manager.GetPlayerText(masterId)) + FlagSize() + kFlagGap);
    return nameLength;
}

// Valid only after MeasureLayout has run with a device; until then both widths are 0. Any id other
// than the master's gets the guest width.
int SimultanTournament::NameColumnWidth(int playerId, const TableLayout&) const {
    return playerId == masterId ? masterWidth : guestWidth;
}

const TourGame* SimultanTournament::FirstGameOf(int guestId) const {
    for (const TourGame& game : manager.GetGames())
        if (game.white == guestId || game.black == guestId)
            return &game;
    return nullptr;
}

// Results count from White's side: 2 is a White win, 1 a draw, 0 a Black win. A game with result 0
// in which the master had Black is thus a win for him. Any other result value counts nowhere, so
// the three counts may add up to fewer than the games played.
SimultanTournament::Score SimultanTournament::MasterScore(int guestId) const {
    Score score;
    for (const TourGame& game : manager.GetGames()) {
        const bool masterWhite = game.white == masterId && game.black == guestId;
        const bool masterBlack = game.black == masterId && game.white == guestId;
        if (!masterWhite && !masterBlack)
            continue;
        if (game.result == 1)
            ++score.draws;
        else if ((game.result == 2 && masterWhite) || (game.result == 0 && masterBlack))
            ++score.wins;
        else if (game.result == 2 || game.result == 0)
            ++score.losses;
    }
    return score;
}

std::string SimultanTournament::GuestPoints(int guestId) const {
    const Score s = MasterScore(guestId);
    char text[64];
    // Dividing by 2.0 keeps the half points: one win and one draw give "1.5 - 0.5".
    std::snprintf(text, sizeof text, "%.1f - %.1f", s.wins + s.draws / 2.0,
                  s.losses + s.draws / 2.0);
    return text;
}

std::string SimultanTournament::GuestResult(int guestId) const {
    // With a single game its own result text is used, turned by whether the guest had White; a
    // guest without a game gets "V".
    if (gamesPerGuest == 1) {
        const TourGame* game = FirstGameOf(guestId);
        return game ? ResultText(game->result, game->white == guestId) : std::string("V");
    }
    const Score s = MasterScore(guestId);
    const int games = s.wins + s.draws + s.losses;
    // The percentage rests on the counted games, not on gamesPerGuest: one win and one draw give
    // 1.5 * 100 / 2 = 75.00. A guest with no counted game gets 0 instead of a division by zero.
    const float percent =
        games == 0 ? 0.0f : static_cast<float>((s.wins + s.draws / 2.0) * 100.0 / games);
    char text[128];
    std::snprintf(text, sizeof text, "%s    +%d/-%d/=%d    %.2f%%", GuestPoints(guestId).c_str(),
                  s.wins, s.losses, s.draws, static_cast<double>(percent));
    return text;
}

// Writes one line per guest in standings order. The tabbed form separates fields by tabs, the
// plain form pads with spaces; a missing master or a failed table returns 0 after the buffer has
// been started.
std::int32_t SimultanTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed || masterId < 0)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    const SString master = manager.GetPlayerText(masterId);
    const int masterRating = manager.GetPlayer(masterId).rating;
    for (const TourStanding& standing : manager.GetStandings()) {
        const int guest = standing.playerId;
        if (guest == masterId)
            continue;
        if (tabbed)
            Append("\t%s\t", master.GetStr());
        else
            Append("%-*s  ", static_cast<int>(master.Len()), master.GetStr());
        if (masterRating != 0)
            Append(tabbed ? "\t%d" : "  %d", masterRating);
        Append(tabbed ? "\t-\t" : " - ");
        if (tabbed)
            Append("\t%s\t", manager.GetPlayerText(guest).GetStr());
        else
            Append("%-*s  ", nameWidth, manager.GetPlayerText(guest).GetStr());
        // Once the column exists, an unrated guest gets "xxxx", as wide as a four-digit rating, so
        // that the results after it stay aligned.
        if (guestsRated) {
            const int rating = manager.GetPlayer(guest).rating;
            if (rating != 0)
                Append(tabbed ? "\t%d" : "  %d", rating);
            else
                Append(tabbed ? "\txxxx" : "  xxxx");
        }
        Append(tabbed ? "\t\t" : "   ");
        Append("%s\n", GuestResult(guest).c_str());
    }
    return TextLength();
}

void SimultanTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed || masterId < 0)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    WriteHtmlTitle(html);
    html.Append("<CENTER>" + HtmlEscaped(manager.GetPlayerText(masterId)) +
                " against:</CENTER><BR><BR>\n");
    html.Append("<TABLE BORDER cellpadding=4 style=\"font-size:" + NumberText(FontSize()) +
                "pt\">\n");
    for (const TourStanding& standing : manager.GetStandings()) {
        const int guest = standing.playerId;
        if (guest == masterId)
            continue;
        html.Append("<TR ALIGN=center><TD ALIGN=left><B>" +
                    HtmlEscaped(manager.GetPlayerText(guest)) + "</B></TD>");
        const int rating = manager.GetPlayer(guest).rating;
        // An unrated guest still gets a cell, so the result stays in the third column.
        html.Append(rating != 0 ? "<TD>" + NumberText(rating) + "</TD>"
                                : SString("<TD>&nbsp;</TD>\n"));
        // With several games the page shows the points alone, without the win counts and
        // percentage of the text table.
        const std::string result = gamesPerGuest == 1 ? GuestResult(guest) : GuestPoints(guest);
        html.Append("<TD>" + SString(result.c_str()) + "</TD></TR>\n");
    }
    html.Append("</TABLE></CENTER>\n");
    WriteHtmlTail(html);
}

// Places the rows without drawing, so that DrawTable and GamesAt agree on where each result
// stands. Needs a layout and name widths measured on the same device.
std::vector<SimultanTournament::GuestRow>
SimultanTournament::LayOutRows(const TableMeasure& device, const TableLayout& layout) const {
    std::vector<GuestRow> rows;
    if (masterId < 0)
        return rows;
    const int unit = layout.unit;
    // These terms must match the steps by which DrawTable moves x. With left 10, unit 8, name
    // widths 100 and 120 and both rating columns 40 wide, the result starts at
    // 10+100+8+40+8+120+8+40 = 334.
    const bool masterRated = manager.GetPlayer(masterId).rating != 0;
    // Master, its rating, the dash, the guest and the guests' rating column.
    const int resultX = layout.left + masterWidth + unit + (masterRated ? layout.ratingWidth : 0) +
                        unit + guestWidth + unit + (guestsRated ? layout.ratingWidth : 0);
    // Rows begin at the header line itself, because this table has no column headings.
    int y = layout.headerY;
    for (const TourStanding& standing : manager.GetStandings()) {
        if (standing.playerId == masterId)
            continue;
        const SString result(GuestResult(standing.playerId).c_str());
        const TourGame* game = FirstGameOf(standing.playerId);
        // Highlighting applies only with one game per guest. The width is measured in the font
        // DrawTable picks by the same test, or the clickable area would differ from the painted
        // text.
        const bool marked = gamesPerGuest == 1 && game != nullptr && game->marked;
        rows.push_back({standing.playerId, y, resultX,
                        device.TextWidth(result, marked ? style.highlightFont : style.normalFont)});
        y += layout.rowHeight;
    }
    return rows;
}

// Paints all rows whatever the visible-only flag says and returns the right and bottom extent; {0,
// 0} means nothing was drawn.
std::pair<int, int> SimultanTournament::DrawTable(TableDevice& device, bool) {
    if (failed || masterId < 0)
        return {0, 0};
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    // The extent starts from the title, so a title wider than the rows still fits.
    int widest = layout.left + DrawTitle(device, layout.left, layout.top) + 2 * unit;
    const int masterRating = manager.GetPlayer(masterId).rating;
    for (const GuestRow& row : LayOutRows(device, layout)) {
        int x = layout.left;
        DrawPlayer(device, x, row.y, masterId, style.boldFont);
        x += masterWidth + unit;
        if (masterRating != 0) {
            device.DrawText(x, row.y, RatingText(masterRating), style.normalFont);
            x += layout.ratingWidth;
        }
        device.DrawText(x, row.y, SString("-"), style.normalFont);
        x += unit;
        DrawPlayer(device, x, row.y, row.guest, style.boldFont);
        x += guestWidth + unit;
        const int rating = manager.GetPlayer(row.guest).rating;
        if (rating != 0)
            device.DrawText(x, row.y, RatingText(rating), style.normalFont);
        const TourGame* game = FirstGameOf(row.guest);
        const bool marked = gamesPerGuest == 1 && game != nullptr && game->marked;
        device.DrawText(row.resultX, row.y, SString(GuestResult(row.guest).c_str()),
                        marked ? style.highlightFont : style.normalFont);
        widest = std::max(widest, row.resultX + row.resultWidth);
    }
    // The count stands below the rows, one row for each standing, the master's too.
    const int standings = static_cast<int>(manager.GetStandings().size());
    // With 11 standings the 10 guests take row offsets 0 to 9, the count stands at offset 12 and
    // the bottom edge at 13.
    DrawGameCount(device, layout.left, layout.headerY + (standings + 1) * layout.rowHeight);
    return {widest + layout.left, layout.headerY + (standings + 2) * layout.rowHeight};
}

// Measures afresh, so it does not depend on an earlier painting. Without a master LayOutRows
// returns no rows and the answer is empty.
std::vector<std::int32_t> SimultanTournament::GamesAt(const TableMeasure& device, int x, int y) {
    if (failed)
        return {};
    TableLayout layout;
    MeasureLayout(layout, &device);
    for (const GuestRow& row : LayOutRows(device, layout))
        if (PointInCell(row.resultX, row.y, row.resultWidth, layout.rowHeight, x, y))
            return GamesOfPair(masterId, row.guest, 0, false);
    return {};
}

// Of several games against the guest, the first in the list is the one answered.
std::int32_t SimultanTournament::HitTestCell(const TableMeasure& device, int x, int y) {
    const std::vector<std::int32_t> games = GamesAt(device, x, y);
    return games.empty() ? -1 : games.front();
}
