#pragma once
// DiagramPrinter: draws printed diagrams for a print manager: fills a diagram from a game
// position, measures its block (captions, board, captions), draws it with the diagram font as
// rows of characters, and places diagrams in the text flow, deferring one that does not fit at
// the foot of a column to the top of the next.
#include "app/printing/printdiagram.h"
#include "framework/draw/geometry.h"

#include <vector>

class GameCursor;
class PrintManager;

class DiagramPrinter {
public:
    // Caption bits of the diagram status.
    static constexpr std::uint32_t kPreviousMoveBelow = 0x0400;
    static constexpr std::uint32_t kNextMoveBelow = 0x0800;
    static constexpr std::uint32_t kBottomText = 0x1000;
    static constexpr std::uint32_t kCaptionsAndIndent =
        PrintDiagram::kTopText | PrintDiagram::kPlayerNames | kPreviousMoveBelow | kNextMoveBelow |
        kBottomText | PrintDiagram::kIndented;
    // The catalog text of the reference to a deferred diagram.
    static constexpr std::int32_t kDiagramReferenceMessage = 92;

    // Draws for the manager (not owned; it must outlive the printer).
    explicit DiagramPrinter(PrintManager& manager);

    // Copies the cursor's position, side to move, players and, by the caption bits, the move
    // texts or comments around it into the diagram, and with 0x40000 the coloured squares and
    // arrows of the move that led there.
    static void FillDiagram(PrintDiagram& diagram, GameCursor& cursor);

    // The diagram font's height for the diagram: the manager's, one eighth smaller for a
    // variation diagram with 0x20000 (made even).
    int FontHeight(const PrintDiagram& diagram) const;
    // The height of the caption above, the board and the caption below.
    int DiagramBlockHeight(const PrintDiagram& diagram, bool inFlow) const;
    // Draws a font diagram at the point; answers the y below it (also stored in the point).
    int DrawFontDiagram(Point& point, PrintDiagram& diagram, bool inFlow);
    // Draws a bitmap diagram rendered in memory from the diagram face's piece set; the board
    // settings' colours, and with 0x40000 the coloured squares and arrows. A diagram that cannot
    // be rendered is skipped (the point stays). Answers the y below it.
    int DrawBitmapDiagram(Point& point, PrintDiagram& diagram, bool inFlow);
    // Draws a font or a bitmap diagram (by 0x8000) at the point; answers the y below it.
    int Draw(Point& point, PrintDiagram& diagram, bool inFlow);
    // Places a diagram in the text flow at the point: drawn at once when it fits above the
    // column's foot, else deferred with a reference line in its place.
    void PlaceDiagram(std::vector<PrintDiagram>& deferred, PrintDiagram diagram, Point& point);
    // Draws the deferred diagrams at the top of the new column, taking further columns as they
    // need, and empties the list.
    void PlaceDeferredDiagrams(std::vector<PrintDiagram>& deferred, Point& point, int& breaks);

    // The text of the caption below, by the caption bits; empty for none.
    static SString BottomCaption(const PrintDiagram& diagram);
    // The lines the caption above takes: 2 for both names, 1 for one name or the top text.
    static int CaptionLinesAbove(const PrintDiagram& diagram);
    // The reference a deferred diagram leaves: "(" text ")", with the diagram's number when
    // numbered.
    static SString Reference(const SString& text, bool numbered, int number);

private:
    int LinesAbove(const PrintDiagram& diagram, bool inFlow) const;
    int LinesBelow(const PrintDiagram& diagram, bool inFlow) const;
    int RoundedBlockHeight(const PrintDiagram& diagram) const;
    void DrawCaptionAbove(const PrintDiagram& diagram, int x, int y, int width);
    void DrawCentredText(const SString& text, int x, int y, int width, bool bold);
    void DrawRows(const PrintDiagram& diagram, int x, int& y, int fontHeight);
    void DrawOleRows(const PrintDiagram& diagram, int x, int& y, int fontHeight);
    void DrawNumber(int x, int y);
    Size BitmapSize(const PrintDiagram& diagram, bool inFlow);
    // Coordinates, marker and number around a board rectangle, outside a frame of `frame`
    // rectangles.
    void DrawBoardSurroundings(const PrintDiagram& diagram, const CRectangle& board, int frame);
    int FitFontForFlow(PrintDiagram& diagram);

    PrintManager& manager_;
};
