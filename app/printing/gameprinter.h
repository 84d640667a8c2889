#pragma once
// GamePrinter: lays whole games out on the page for a print manager: a header block with the
// players and the event, then the notation in columns with the diagrams its comments ask for.
// The last line of a game never stands alone at the top of a column.
#include "app/printing/diagramprinter.h"
#include "app/printing/pagesetup.h"

#include <vector>

class Database;
class GameCursor;
class GameSearchMask;
class PrintManager;
class PrintNota;
class RZGame;
class SortedLONGArr;

class GamePrinter {
public:
    // Notation status bits of the header and the flow.
    static constexpr std::int32_t kStartDiagram = 0x0002;
    static constexpr std::int32_t kRatings = 0x0010;
    static constexpr std::int32_t kTournament = 0x0020;
    static constexpr std::int32_t kAnnotator = 0x0040;
    static constexpr std::int32_t kEco = 0x0080;
    static constexpr std::int32_t kGameNumber = 0x0100;
    static constexpr std::int32_t kWholeGames = 0x0400;
    static constexpr std::int32_t kMoveLimit = 0x0800;
    static constexpr std::int32_t kEndColumnAfterDeferred = 0x4000;
    // The moves a game of a selection is loaded with when neither the whole game nor the move
    // limit is asked for.
    static constexpr int kDefaultMoveLimit = 600;

    // Lays out for the manager (not owned; it must outlive the printer).
    explicit GamePrinter(PrintManager& manager);

    // The height of the game's header block: one line for each line it prints.
    int GameHeaderHeight(const PrintNotationOptions& options) const;
    // Draws the header block at the point; answers the y below it.
    int DrawGameHeader(const PrintNotationOptions& options, Point point);
    // The header, a start diagram for a set-up position without a marker of its own, the
    // notation's lines and the diagrams they ask for, from the point on.
    void LayoutGame(PrintNota& nota, const PrintNotationOptions& options, Point& point,
                    int& breaks);
    // Prints the cursor's game, titled with the game's title (PrintedJobTitle). Answers 0, or -1
    // when the printer dialog or the question before replacing a file was answered Cancel or No.
    int PrintGame(GameCursor& cursor, int page);

    // Prints the selected games of the database one after the other, each followed by two empty
    // lines; with a search mask that has criteria the position it finds in each game gets a
    // diagram. Texts and games that cannot be loaded are skipped. With a requested page only
    // that page is printed, resumed from the last game that began before it. The printout is
    // titled with the database's title. Answers 0, or -1 when the printer dialog or the
    // question before replacing a file was answered Cancel or No.
    int PrintSelection(Database& database, const SortedLONGArr& selection, GameSearchMask* mask,
                       int page);

    // Prefixes the comment after the move that led to ply `ply` of the main line with the
    // diagram marker 0x9E, unless a comment there holds a marker already. Nothing outside the
    // main line.
    static void MarkFoundPosition(RZGame& game, int ply);
    // The tournament line: its name, with " (round)" or " (round.sub-round)" for a round above 0.
    static SString TournamentText(const SString& name, int round, int subRound);
    // Whether line `line` of `count` lines must go to the next column: it does not fit below y,
    // or it is the last but one and the last would not fit after it.
    static bool NeedsNextColumn(int y, int lineHeight, int bottom, int line, int count);

private:
    struct HeaderLines;
    HeaderLines LinesOf(const PrintNotationOptions& options) const;
    void DrawPlayers(const HeaderLines& lines, const PrintNotationOptions& options, int x, int& y);
    void PlaceStartDiagram(const PrintNotationOptions& options, Point& point);
    void PlaceLineDiagram(PrintNota& nota, int line, const PrintNotationOptions& options,
                          Point& point);
    void NextColumn(PrintNota& nota, Point& point, int& breaks);
    bool LoadSelected(Database& database, int number, RZGame& game, int status);
    bool SelectionContinues() const;
    void PrintSelectionItems(Database& database, const SortedLONGArr& selection,
                             GameSearchMask* mask);

    PrintManager& manager_;
    DiagramPrinter diagrams_;
    std::vector<PrintDiagram> deferred_;
};
