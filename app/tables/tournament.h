#pragma once
// Tournament: a cross table built from a tournament manager. Each kind (all-play-all, Swiss,
// knockout, ...) derives from it and writes itself as plain or tab-separated text, as a
// static HTML page and as a page whose table a script builds. The base holds the style, the
// text output and the parts every kind shares: the page head, title and player cells, game
// lookups and the escaping of names in pages.
#include "app/tables/tablestyle.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CGeneralHTMLBuffer;
class CHtmlTextFile;
class CTourManager;
class TableDevice;
struct TableRect;
class TableMeasure;
struct TourGame;
struct TourStanding;
struct TableLayout;

// What kind of table a table is; 0x100 marks a table of teams.
enum KindFlags : int {
    KindNone = 0,
    KindAllPlayAll = 1,
    KindScheveningen = 2,
    KindSwiss = 4,
    KindSimul = 8,
    KindTeamMatch = 0x10,
    KindKnockout = 0x20,
    KindTeams = 0x100,
};

class Tournament {
public:
    // Longest text one Append call formats.
    static constexpr int kAppendLimit = 254;
    // The gap between a flag and its name.
    static constexpr int kFlagGap = 4;
    // The gap between a table's last row (or the lines below it) and the number of games.
    static constexpr int kFooterGap = 15;
    // The side of the square a failed table measures.
    static constexpr int kFailedSize = 100;

    Tournament(CTourManager& manager, const TableStyle& style);
    virtual ~Tournament();
    Tournament(const Tournament&) = delete;
    Tournament& operator=(const Tournament&) = delete;

    // The standing index of the player id; the player count when absent.
    int IndexOfPlayer(int playerId) const;
    // Computes the table from the manager's games and standings.
    virtual void Compute() {}
    // Formats the arguments and appends them to the text buffer when one is set; the text
    // length grows in any case.
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    SString GetTitle() const { return title; }
    SString GetSubtitle() const { return subtitle; }
    void SetSubtitle(const SString& text) { subtitle = text; }
    virtual bool HasTable() const { return false; }
    // The table as text, plain (columns padded with blanks) or tab-separated; without a
    // buffer the length alone is counted. Answers the length.
    virtual std::int32_t WriteTextTable(std::string* buffer, bool tabbed);
    virtual int GetKindFlags() const { return KindNone; }
    // The game number of the n-th game (from 1) between a and b in either colour, compared as
    // player ids or, with byStanding, as standing indices; -1 when there are fewer.
    std::int32_t FindGameNumber(int a, int b, int n, bool byStanding) const;
    // The game numbers of every game between the two standing indices, sorted.
    std::vector<std::int32_t> GamesBetween(int a, int b) const;
    // A complete HTML page with the table.
    virtual void WriteHtmlTable(CHtmlTextFile& html);
    // A complete HTML page whose table a script builds; the static page by default.
    virtual void WriteScriptTable(CHtmlTextFile& html);
    // Fills the layout: without a device the longest name's length alone (the text writers
    // pad by it), with one every width and height the kind paints by. Answers the longest
    // name's length.
    virtual int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr);
    // The width of the column that shows the participant's name, with the room of its flag;
    // every name by default stands in a column as wide as the widest name.
    virtual int NameColumnWidth(int playerId, const TableLayout& layout) const;
    // The side of a flag beside a name: 0 without flags or up to a bold height of 5, then 8,
    // 16, 24, 32, 48 and 64 as the bold font grows.
    int FlagSize() const;
    // The painted size on the device: 100 x 100 for a failed table; measured once, then kept
    // until ResetCachedSize (the pane calls it after a font change).
    std::pair<int, int> MeasureSize(const TableMeasure& device);
    // Paints the table (everything, or with visibleOnly only the rows the device's visible
    // rectangle meets) and answers the painted size; 0 x 0 without a table.
    virtual std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly);
    // The game number of the game under the point of the painted table; -1 elsewhere.
    virtual std::int32_t HitTestCell(const TableMeasure& device, int x, int y);
    // The games under the point of the painted table (the game HitTestCell finds by default);
    // none elsewhere.
    virtual std::vector<std::int32_t> GamesAt(const TableMeasure& device, int x, int y);
    void ResetCachedSize() { cachedWidth = cachedHeight = -1; }
    bool IsFailed() const { return failed; }
    const TableStyle& GetStyle() const { return style; }
    TableStyle& GetStyle() { return style; }
    CTourManager& GetManager() const { return manager; }

    // The result as the white player sees it ("1-0", "0-1", "½-½", "V" without a result);
    // reversed, the black player's view after a leading "*".
    static std::string ResultText(int result, bool reversed);
    // Whether the point lies in the rectangle, edges included.
    static bool PointInCell(int x, int y, int width, int height, int px, int py);
    // Slots of a knockout bracket of the rounds: 2 to the power rounds - 1; 1 below 2 rounds.
    static int BracketSize(int rounds);
    // Text as HTML text: '&', '<', '>' and '"' become entities, every other byte stays.
    static SString HtmlEscaped(const SString& text);
    // Text inside a double-quoted script string in a page: quotes, backslashes and '<' are
    // escaped so that the text can close neither the string nor the script.
    static SString ScriptEscaped(const SString& text);

protected:
    // The page head with the title; with the script the body calls the table script on load.
    void WriteHtmlHead(CGeneralHTMLBuffer& html, const SString& pageTitle, bool script) const;
    void WriteHtmlTail(CGeneralHTMLBuffer& html) const;
    // The centred title block: title, year and the subtitle when there is one.
    void WriteHtmlTitle(CGeneralHTMLBuffer& html) const;
    // " (12 games)": the number of the tournament's games, after the page's title.
    void WriteGameCountNote(CGeneralHTMLBuffer& html) const;
    // One result mark of a cell: a free slot as a blank, a marked game (one still running)
    // in bold, as the painted table highlights it.
    static void WriteMark(CGeneralHTMLBuffer& html, char mark, bool highlight);
    // The title, three blanks and the year in the title font at the point; answers its width.
    int DrawTitle(TableDevice& device, int x, int y) const;
    // The width of that title text on the device.
    int MeasureTitle(const TableMeasure& device) const;
    // One mark of a result cell at the point, in the highlight font when asked.
    void DrawMark(TableDevice& device, int x, int y, char mark, bool highlight) const;
    // The numbers 1 to rounds in the normal font along the header line, a cell apart from x.
    void DrawRoundNumbers(TableDevice& device, int x, int rounds, const TableLayout& layout) const;
    // " (Games: 12)" in the normal font at the point.
    void DrawGameCount(TableDevice& device, int x, int y) const;
    // The participant's flag (when it has a nation) and, after the flag's room, its name in
    // the font.
    void DrawPlayer(TableDevice& device, int x, int y, int playerId, const TableFont& font) const;
    // The standing's rating at x (nothing when unrated) and its rating change right-aligned to
    // end at x + ratingWidth + 2 units: shown for a rated participant whose change differs
    // from its rating, and always in a table of two.
    void DrawRating(TableDevice& device, int x, int y, int standing,
                    const TableLayout& layout) const;
    // The standing's score: the whole points right-aligned to end at x + scoreNumberWidth,
    // then ".5 / 9" from there. Answers the right end of the text.
    int DrawScore(TableDevice& device, int x, int y, int standing, const TableLayout& layout) const;
    // The part of the table a painting draws: with visibleOnly what the device shows,
    // otherwise everything.
    static TableRect PaintedArea(const TableDevice& device, bool visibleOnly);
    // Whether the band of rows from top down height pixels meets the area: its bottom reaches
    // the area's top and its top does not pass the area's bottom.
    static bool MeetsArea(const TableRect& area, int top, int height);
    // The text right-aligned to end at x; answers its width.
    static int DrawRightAligned(TableDevice& device, int x, int y, const SString& text,
                                const TableFont& font);
    // The player's name cell and flag cell.
    void WriteHtmlPlayerCell(CGeneralHTMLBuffer& html, const SString& name, int nation) const;
    // The title, three blanks and the year.
    SString TitleText() const;
    // The page title: the title, then the year when there is one.
    SString PageTitle() const;
    // The number in decimal.
    static SString NumberText(long value);
    // A rating in brackets, as the painted tables show it beside a name: "(2450)".
    static SString RatingText(int rating);
    // The score as "6.5 / 9".
    static SString ScoreText(int halfPoints, int games);
    // The game numbers of the games between a and b (player ids, or standing indices with
    // byStanding) in the round (any round for 0), in game order.
    std::vector<std::int32_t> GamesOfPair(int a, int b, int round, bool byStanding) const;
    // Whether the standing's score equals the one of the row above or below.
    bool TiesNeighbour(int index) const;
    // The normal font's point size.
    int FontSize() const;

    SString title;
    CTourManager& manager;
    bool failed = false;
    TableStyle style;
    int playerCount = 0;
    bool hasRatings = false;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    std::int32_t cachedWidth = -1;
    std::int32_t cachedHeight = -1;
    SString subtitle;

private:
    std::string* textBuffer = nullptr;
    std::int32_t textLength = 0;

protected:
    // Starts a text: the buffer (null to count only) and a length of 0.
    void BeginText(std::string* buffer);
    std::int32_t TextLength() const { return textLength; }
};
