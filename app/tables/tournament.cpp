/*
 * Supplies what a tournament table shares with others of its kind: column measures, drawing steps,
 * text and HTML pieces, and the lookup of the games behind a pair. Players, games and standings
 * are read from the CTourManager, which is held by reference and must outlive the table. Some
 * methods take participant ids and others take indices into the sorted standings; IndexOfPlayer
 * converts the first into the second. MeasureLayout fills the column widths that the drawing
 * helpers rely on, so it has to run before them. The table bodies here are empty defaults, while
 * MeasureSize and GamesAt build on DrawTable and HitTestCell.
 */
#include "app/tables/tournament.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

// The word after the number of games in a page's title: "games".
constexpr std::int32_t kMsgGames = 3620;
// The label before the number of games beside a painted title: "Games:".
constexpr std::int32_t kMsgGameCountLabel = 421;

} // namespace

// The participant count is taken once here, so participants added to the manager later are not
// seen by the table.
Tournament::Tournament(CTourManager& manager, const TableStyle& style)
    : title(manager.GetTournamentName()), manager(manager), style(style),
      playerCount(manager.GetPlayerCount()) {
    // One rated participant is enough to give the table a rating column; MeasureLayout reserves no
    // width for it otherwise.
    for (int id = 0; id < playerCount; ++id)
        if (manager.GetPlayer(id).rating != 0)
            hasRatings = true;
}

Tournament::~Tournament() = default;

// A participant without a standing gets playerCount, one past the last participant index, instead
// of -1. With 10 participants the rows are 0 to 9 and the result is 10, so comparisons with a real
// row fail.
int Tournament::IndexOfPlayer(int playerId) const {
    const int index = manager.StandingIndexOf(playerId);
    return index < 0 ? playerCount : index;
}

// Restarts the running length as well. With a null buffer the following Append calls only count
// characters, which allows a measuring pass without output.
void Tournament::BeginText(std::string* buffer) {
    textBuffer = buffer;
    textLength = 0;
}

// Formats into a fixed buffer, so one call contributes at most kAppendLimit characters and longer
// text is cut off.
void Tournament::Append(const char* format, ...) {
    char text[kAppendLimit + 1];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the full text would have had, or a negative value on error. The
    // clamp turns the first into the number of characters really stored and the second into zero.
    const int length = std::clamp(written, 0, kAppendLimit);
    if (textBuffer)
        textBuffer->append(text, static_cast<std::size_t>(length));
    textLength += length;
}

// Collects the pair's games with either colour, in the order the manager holds them. Round 0
// selects all rounds. The flag byStanding tells whether a and b are standing indices or
// participant ids; mixing the two gives the games of a different pair.
std::vector<std::int32_t> Tournament::GamesOfPair(int a, int b, int round, bool byStanding) const {
    std::vector<std::int32_t> numbers;
    for (const TourGame& game : manager.GetGames()) {
        if (round != 0 && game.round != round)
            continue;
        const int white = byStanding ? IndexOfPlayer(game.white) : game.white;
        const int black = byStanding ? IndexOfPlayer(game.black) : game.black;
        if ((white == a && black == b) || (white == b && black == a))
            numbers.push_back(game.gameNumber);
    }
    return numbers;
}

std::int32_t Tournament::WriteTextTable(std::string*, bool) {
    return 0;
}

void Tournament::WriteHtmlTable(CHtmlTextFile&) {}

// Falls back on the plain HTML table.
void Tournament::WriteScriptTable(CHtmlTextFile& html) {
    WriteHtmlTable(html);
}

// Counts n from 1 over the pair's games in the manager's order, so n = 2 gives their second game.
// Returns -1 when the pair has fewer games, and also for n = 0, because the counter is raised
// before it is compared.
std::int32_t Tournament::FindGameNumber(int a, int b, int n, bool byStanding) const {
    int found = 0;
    for (const TourGame& game : manager.GetGames()) {
        int white = game.white;
        int black = game.black;
        if (byStanding) {
            white = IndexOfPlayer(white);
            black = IndexOfPlayer(black);
        }
        if ((white == a && black == b) || (white == b && black == a))
            if (++found == n)
                return game.gameNumber;
    }
    return -1;
}

// Takes standing indices only and, unlike GamesOfPair, returns the numbers in ascending order.
std::vector<std::int32_t> Tournament::GamesBetween(int a, int b) const {
    std::vector<std::int32_t> numbers;
    for (const TourGame& game : manager.GetGames()) {
        const int white = IndexOfPlayer(game.white);
        const int black = IndexOfPlayer(game.black);
        if ((white == a && black == b) || (white == b && black == a))
            numbers.push_back(game.gameNumber);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Without a device only the name length in characters is set, which is what a text table can use;
// the pixel fields keep their values.
int Tournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    layout.nameLength = static_cast<std::int16_t>(manager.LongestName());
    if (!device)
        return layout.nameLength;
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const auto normalWidth = device->WidthIn(style.normalFont);
    int digitWidth = 0;
    // Digits may differ in width in a proportional font, so the widest one sizes the number
    // columns.
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth = std::max(digitWidth, normalWidth(SString(std::string(1, digit).c_str())));
    layout.digitWidth = word(digitWidth);
    // Three quarters of the bold line height: 16 pixels give a unit of 12.
    layout.unit = word(device->LineHeight(style.boldFont) * 75 / 100);
    layout.rankWidth = word(digitWidth * (playerCount > 99 ? 3 : playerCount > 9 ? 2 : 1));
    // The flag and its gap are included because DrawPlayer shifts the name by exactly that amount.
    layout.nameWidth =
        word(manager.MeasureNameColumn(device->WidthIn(style.boldFont)) + FlagSize() + kFlagGap);
    int widestNumber = 0;
    int longestNumber = 0;
    layout.scoreWidth = word(manager.MeasureScoreColumn(normalWidth, widestNumber, longestNumber));
    layout.scoreNumberWidth = word(widestNumber);
    layout.scoreNumberLength = word(longestNumber);
    const int height = device->LineHeight(style.normalFont);
    layout.top = layout.left = word(height);
    layout.rowHeight = word(height + 4);
    // Reads layout.top, which must be set first. With a line height of 16, top is 16 and the
    // header stands at 48 + 16 + 12 = 76.
    layout.headerY = word(3 * height + layout.top + 12);
    layout.ratingWidth = word(hasRatings ? 4 * digitWidth + 2 * layout.unit : 0);
    return layout.nameLength;
}

int Tournament::NameColumnWidth(int, const TableLayout& layout) const {
    return layout.nameWidth;
}

// Picks the largest step that suits the bold font's height: 11 gives 8, 12 gives 16, 24 gives 24
// and 72 gives 64. Zero means that no flag is drawn and no room is kept for one.
int Tournament::FlagSize() const {
    if (!style.showFlags)
        return 0;
    const int height = style.boldFont.height;
    if (height <= 5)
        return 0;
    if (height <= 11)
        return 8;
    if (height <= 23)
        return 16;
    if (height < 32)
        return 24;
    if (height < 48)
        return 32;
    return height < 72 ? 48 : 64;
}

// Finds the size by running DrawTable against a device that only measures, so size and painting
// come from the same code. A negative cached width means not measured yet; after that the first
// result is returned, whichever device is passed.
std::pair<int, int> Tournament::MeasureSize(const TableMeasure& device) {
    if (failed)
        return {kFailedSize, kFailedSize};
    if (cachedWidth >= 0)
        return {cachedWidth, cachedHeight};
    MeasuringDevice measuring(device);
    // Passing false asks for the whole table, not just the visible rows, since the full extent is
    // wanted.
    std::tie(cachedWidth, cachedHeight) = DrawTable(measuring, false);
    return {cachedWidth, cachedHeight};
}

std::pair<int, int> Tournament::DrawTable(TableDevice&, bool) {
    return {0, 0};
}

std::int32_t Tournament::HitTestCell(const TableMeasure&, int, int) {
    return -1;
}

std::vector<std::int32_t> Tournament::GamesAt(const TableMeasure& device, int x, int y) {
    const std::int32_t game = HitTestCell(device, x, y);
    return game < 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{game};
}

TableRect Tournament::PaintedArea(const TableDevice& device, bool visibleOnly) {
    return visibleOnly ? device.VisibleRect() : kWholeTable;
}

// Both ends count as touching: a row at 100 with height 20 still meets an area that begins at 120.
bool Tournament::MeetsArea(const TableRect& area, int top, int height) {
    return top + height >= area.top && top <= area.bottom;
}

SString Tournament::TitleText() const {
    SString text = title;
    text += "   ";
    text += manager.GetYear();
    return text;
}

int Tournament::DrawTitle(TableDevice& device, int x, int y) const {
    device.DrawText(x, y, TitleText(), style.titleFont);
    return MeasureTitle(device);
}

int Tournament::MeasureTitle(const TableMeasure& device) const {
    return device.TextWidth(TitleText(), style.titleFont);
}

// The column step is layout.cellWidth, which MeasureLayout does not fill here, so the caller must
// have set it.
void Tournament::DrawRoundNumbers(TableDevice& device, int x, int rounds,
                                  const TableLayout& layout) const {
    for (int r = 0; r < rounds; ++r)
        device.DrawText(x + r * layout.cellWidth, layout.headerY, NumberText(r + 1),
                        style.normalFont);
}

void Tournament::DrawMark(TableDevice& device, int x, int y, char mark, bool highlight) const {
    const char text[] = {mark, 0};
    device.DrawText(x, y, SString(text), highlight ? style.highlightFont : style.normalFont);
}

void Tournament::DrawGameCount(TableDevice& device, int x, int y) const {
    SString text = SString(" (") + GetPlainMessageText(kMsgGameCountLabel) + " ";
    text += manager.GetGameCount();
    text += ")";
    device.DrawText(x, y, text, style.normalFont);
}

void Tournament::DrawPlayer(TableDevice& device, int x, int y, int playerId,
                            const TableFont& font) const {
    const CTournamentPlayer& player = manager.GetPlayer(playerId);
    const int flag = FlagSize();
    if (player.nation != 0 && flag > 0)
        device.DrawFlag(x, y + 2, player.nation, flag);
    // The name is shifted even when the player has no nation, so names stay aligned below each
    // other.
    device.DrawText(x + flag + kFlagGap, y, manager.GetPlayerText(playerId), font);
}

// Takes a standing index, not a participant id. The rating is left-aligned at x, and the signed
// change ends two units past the rating column.
void Tournament::DrawRating(TableDevice& device, int x, int y, int standing,
                            const TableLayout& layout) const {
    const std::int32_t rating = manager.GetPlayerElo(standing);
    const int delta = manager.GetStandings()[static_cast<std::size_t>(standing)].ratingDelta;
    if (rating != 0)
        device.DrawText(x, y, NumberText(rating), style.normalFont);
    // The change is hidden for unrated players and when its size equals the rating itself: 2400
    // with -2400 shows only 2400. A table of two players shows it regardless.
    const bool showsDelta = (rating != 0 && std::abs(delta) != rating) || playerCount == 2;
    if (!showsDelta)
        return;
    SString text;
    text.Format(delta < 1 ? "%d" : "+%d", delta);
    DrawRightAligned(device, x + layout.ratingWidth + 2 * layout.unit, y, text, style.normalFont);
}

// Splits the score at the decimal point so that the points line up between rows: 13 half points
// from 9 games become "6", ending at the split, and ".5 / 9", starting there. Returns the right
// edge of the text.
int Tournament::DrawScore(TableDevice& device, int x, int y, int standing,
                          const TableLayout& layout) const {
    const TourStanding& row = manager.GetStandings()[static_cast<std::size_t>(standing)];
    const int split = x + layout.scoreNumberWidth;
    DrawRightAligned(device, split, y, NumberText(row.score / 2), style.normalFont);
    SString rest;
    rest.Format(".%c / %d", row.score % 2 != 0 ? '5' : '0', row.gamesScored);
    device.DrawText(split, y, rest, style.normalFont);
    return split + device.TextWidth(rest, style.normalFont);
}

int Tournament::DrawRightAligned(TableDevice& device, int x, int y, const SString& text,
                                 const TableFont& font) {
    const int width = device.TextWidth(text, font);
    device.DrawText(x - width, y, text, font);
    return width;
}

// The reversed form tells the result from the other side and marks it with a star: a White win, 2,
// becomes 0 and reads "*0-1". Draws and results without a score are not mirrored.
std::string Tournament::ResultText(int result, bool reversed) {
    std::string text = reversed ? "*" : "";
    if (reversed && (result == 0 || result == 2))
        result = 2 - result;
    switch (result) {
    case 2:
        return text + "1-0";
    case 0:
        return text + "0-1";
    case 1:
        // The byte BD is the one-half sign in Latin-1; on its own it is not valid UTF-8.
        return text + "\xBD-\xBD";
    default:
        return text + "V";
    }
}

// All four edges belong to the cell, so a point on a border shared by two cells lies in both and
// the order of testing decides.
bool Tournament::PointInCell(int x, int y, int width, int height, int px, int py) {
    return x <= px && px <= x + width && y <= py && py <= y + height;
}

// The number of pairings in the first round of a knockout, halving to one in the last: 4 rounds
// give 8. Fewer than 2 rounds give 1.
int Tournament::BracketSize(int rounds) {
    return rounds < 2 ? 1 : 1 << (rounds - 1);
}

// Works character by character, so the ampersands it inserts are not escaped again. Text must pass
// through once only; a second pass would show the entities themselves.
SString Tournament::HtmlEscaped(const SString& text) {
    SString escaped;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const char c = text.GetStr()[i];
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Prepares text for a double-quoted script string. The less-than sign is written as a hex escape
// so that a closing script tag inside a name cannot end the script block.
SString Tournament::ScriptEscaped(const SString& text) {
    SString escaped;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const char c = text.GetStr()[i];
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '<':
            escaped += "\\x3C";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

SString Tournament::PageTitle() const {
    SString text = title;
    if (manager.GetYear() > 0) {
        text += " ";
        text += manager.GetYear();
    }
    return text;
}

// With script set, the page calls a function named Table once loaded, so the page's script has to
// define it.
void Tournament::WriteHtmlHead(CGeneralHTMLBuffer& html, const SString& pageTitle,
                               bool script) const {
    html.WriteHead(HtmlEscaped(pageTitle), style.noCache);
    html.Append("<BODY bgcolor=\"#FEFDE8\"");
    if (script)
        html.Append(" onLoad=\"Table()\"");
    html.Append(">\n");
}

void Tournament::WriteHtmlTail(CGeneralHTMLBuffer& html) const {
    html.WriteTail();
}

void Tournament::WriteHtmlTitle(CGeneralHTMLBuffer& html) const {
    html.Append("<center>\n");
    html.Append("<p><h2>");
    html.Append(HtmlEscaped(TitleText()));
    WriteGameCountNote(html);
    if (subtitle.Len() != 0) {
        html.Append("<BR>");
        html.Append(HtmlEscaped(subtitle));
    }
    html.Append("</h2></p>\n");
}

void Tournament::WriteGameCountNote(CGeneralHTMLBuffer& html) const {
    SString note = " <small>(";
    note += manager.GetGameCount();
    note += " ";
    note += GetPlainMessageText(kMsgGames);
    note += ")</small>";
    html.Append(note);
}

void Tournament::WriteMark(CGeneralHTMLBuffer& html, char mark, bool highlight) {
    if (mark == ' ') {
        // An ordinary space would leave the cell empty for the browser, so a non-breaking one
        // stands in.
        html.Append("&nbsp;");
        return;
    }
    if (highlight)
        html.Append("<b>");
    html.AppendChar(mark);
    if (highlight)
        html.Append("</b>");
}

// Writes two cells, name and flag. Without a nation the second is still written, blank, so that
// each row keeps the same number of columns.
void Tournament::WriteHtmlPlayerCell(CGeneralHTMLBuffer& html, const SString& name,
                                     int nation) const {
    html.Append("<td align=left bgcolor=\"#fefddc\"><b>");
    html.Append(HtmlEscaped(name));
    html.Append("</b>");
    html.Append("</td><td bgcolor=\"#fefddc\">");
    if (nation != 0) {
        html.Append("  <img src=\"flags/nat16_");
        html.Append(HtmlEscaped(Nation(nation).GetName()));
        html.Append(".gif\">");
    } else {
        html.Append("&nbsp; ");
    }
    html.Append("</td>\n");
}

SString Tournament::NumberText(long value) {
    SString text;
    text += value;
    return text;
}

SString Tournament::RatingText(int rating) {
    SString text;
    text.Format("(%d)", rating);
    return text;
}

SString Tournament::ScoreText(int halfPoints, int games) {
    SString text;
    text.Format("%d.%c / %d", halfPoints / 2, halfPoints % 2 != 0 ? '5' : '0', games);
    return text;
}

// Looks only at the rows directly above and below, which finds every tie as long as the standings
// are sorted by score. Tie-breaks are ignored, and the index must be a valid one.
bool Tournament::TiesNeighbour(int index) const {
    const std::vector<TourStanding>& standings = manager.GetStandings();
    const int score = standings[static_cast<std::size_t>(index)].score;
    return (index > 0 && standings[static_cast<std::size_t>(index - 1)].score == score) ||
           (index + 1 < static_cast<int>(standings.size()) &&
            standings[static_cast<std::size_t>(index + 1)].score == score);
}

int Tournament::FontSize() const {
    return TableStyle::GetFontSize(style.normalFont);
}
