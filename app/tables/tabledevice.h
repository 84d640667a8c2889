#pragma once
// TableDevice: what painting a cross table in its kind's own layout asks of an output device
// beyond measuring: texts in the table's fonts, lines and a participant's nation flag, all at
// positions of the table (the device moves them by its scroll offset). The table pane answers
// for the screen; measuring alone draws nothing.
#include "app/tables/tablemeasure.h"
#include "app/tables/tablestyle.h"
#include "framework/base/sstring.h"

class TableDevice : public TableMeasure {
public:
    // Draws the text with its top left corner at the point.
    virtual void DrawText(int x, int y, const SString& text, const TableFont& font) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Draws the nation's flag as a square of the side, its top left corner at the point.
    virtual void DrawFlag(int x, int y, int nation, int size) = 0;
};
