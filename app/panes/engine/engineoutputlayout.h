#pragma once
// EngineOutputLayout: where the parts of an engine-output pane go in its client area: the
// header's two rows (name, searched move and buttons; signal, score, depth, nodes and time),
// the room left for the engine's logo, and below them the list area with the small board, the
// line in notation or the current-line text. Which optional parts fit is decided here from
// the client size, the row height and the widths of sample texts.
#include "framework/draw/geometry.h"

namespace EngineOutputLayout {

// Highest row height, and the margin around the logo.
constexpr int kMaxRowHeight = 32;
constexpr int kLogoMargin = 4;
// Logo kinds: none, small, large, middle.
constexpr int kNoLogo = 0;

// The row height of a font: its size height, the font metric's third value and 7, at most 32.
int RowHeight(int fontSizeHeight, int fontMetric);
// The logo kind for the room left: none below 60 wide, 2 above 180 x 105, 3 above 130 x 75,
// else 1.
int LogoKind(int width, int height);

struct Input {
    Size client;       // the pane's client area
    int rowHeight = 0; // h
    int nameWidth = 0; // the name box with its sample
    int moveWidth = 0; // the move box's sample, at most 250
    int timeWidth = 0; // at most 200 each
    int nodeWidth = 0;
    int scoreWidth = 0;
    int depthWidth = 0;
    int buttonWidth = 0;         // B
    int editionNumber = 0;       // the edition's interface number: the time box needs 100 to 159
    bool settingsButton = false; // the engine has search settings of its own
    bool reportsCurrentLine = false;
    bool lineNotation = false;
    bool smallBoard = false; // "VarBoard"
};

// A part's place and whether it is shown.
struct Place {
    CRectangle rect;
    bool shown = false;
};

struct Result {
    bool firstRow = false;
    bool secondRow = false;
    Place name, move, start, more, fewer, settings;
    bool lineButtonsPlaced = false;
    bool settingsButtonPlaced = false;
    Place signal, score, depth, nodes, time;
    CRectangle logoArea;
    int band = 0;      // the header's bottom
    Place board;       // the small board
    Place notation;    // the line in notation
    Place currentLine; // the current-line text
    CRectangle list;   // the list area
    Size minimum;      // the pane's least size
};

Result Arrange(const Input& input);

} // namespace EngineOutputLayout
