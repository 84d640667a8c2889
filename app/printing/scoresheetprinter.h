#pragma once
// ScoreSheetPrinter: prints a game as a tournament score sheet for a print manager: a form head
// with the players, the event, round, date, result and opening, then a grid of numbered move
// rows with White's and Black's move of each move number and the time each move took, in two
// columns (four on a landscape page).
#include "app/printing/pagesetup.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"

#include <cstdint>
#include <functional>
#include <vector>

class GameCursor;
class PrintManager;
class RZPlayer;

class ScoreSheetPrinter {
public:
    // Lays out for the manager (not owned; it must outlive the printer).
    explicit ScoreSheetPrinter(PrintManager& manager);

    // The job: the game of the cursor on score-sheet pages; with a page above 0 only that page
    // is printed; the printout is titled with the game's title (PrintedJobTitle). Answers 0, or
    // -1 when the printer dialog or the question before replacing a file was answered Cancel
    // or No.
    int PrintScoreSheet(GameCursor& cursor, int page);
    // The head, then the move grid over as many pages as the moves need, from the point on.
    void DrawScoreSheet(const ScoreSheetOptions& options, Point& point);
    // The form head at the point; the point moves below it.
    void DrawScoreSheetHead(const ScoreSheetOptions& options, Point& point);

    // The time a move took, from hundredths of a second: with tenths between 0.10 and 1.99
    // seconds when the tenths digit is not 0, to the nearest second above 2 seconds, else in
    // whole seconds.
    static SString MoveTimeText(std::uint32_t hundredths);
    // Two columns, or four when the content is wider than high.
    static int ColumnCount(int contentWidth, int contentHeight);
    // The rows of `rowHeight` that fit in `height`, as a multiple of 5.
    static int RowCount(int height, int rowHeight);
    // The player's name for a field `width` wide: the full form, else the short form of the
    // first name, else the last name alone, measured by `measure`.
    static SString FittedName(const RZPlayer& player, int width,
                              const std::function<int(const SString&)>& measure);
    // The text for a field `width` wide, measured by `measure`: whole when it fits, else cut
    // and ended by "..".
    static SString ClippedText(const SString& text, int width,
                               const std::function<int(const SString&)>& measure);

private:
    struct Grid;
    struct MoveCell {
        SString text;
        SString time;
    };
    std::vector<MoveCell> MoveCells(GameCursor& cursor, bool& blackFirst, int& firstNumber) const;
    void DrawNameField(const RZPlayer& player, int elo, int x, int y, int width);
    void DrawLabelledField(int label, const SString& value, int x, int y, int end);
    void DrawRow(const Grid& grid, int x, int y, int row);
    Font ScaledTextFont(int numerator, int denominator) const;
    int TextWidth(const SString& text);
    void DrawClipped(const SString& text, int x, int y, int width);

    PrintManager& manager_;
    int headRight_ = 0; // the right edge of the last head drawn
};
