#pragma once
// TableDevice: what painting a cross table asks of an output device beyond measuring: texts in
// the table's fonts, lines and a participant's nation flag, all at positions of the table (the
// device moves them by its scroll offset), and the part of the table the device shows. The
// table pane answers for the screen; MeasuringDevice measures and draws nothing.
#include "app/tables/tablemeasure.h"
#include "app/tables/tablestyle.h"
#include "framework/base/sstring.h"

#include <limits>

// A rectangle of table positions, its edges included.
struct TableRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The whole of any table.
inline constexpr TableRect kWholeTable = {
    -std::numeric_limits<int>::max() / 2, -std::numeric_limits<int>::max() / 2,
    std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2};

class TableDevice : public TableMeasure {
public:
    // Draws the text with its top left corner at the point.
    virtual void DrawText(int x, int y, const SString& text, const TableFont& font) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Draws the nation's flag as a square of the side, its top left corner at the point.
    virtual void DrawFlag(int x, int y, int nation, int size) = 0;
    // The part of the table the device shows; the whole table by default.
    virtual TableRect VisibleRect() const { return kWholeTable; }
};

// Measures as its measure does and draws nothing: the size of a painted table, or the extent
// of rows a painting leaves out.
class MeasuringDevice : public TableDevice {
public:
    explicit MeasuringDevice(const TableMeasure& measure) : measure_(measure) {}
    int TextWidth(const SString& text, const TableFont& font) const override {
        return measure_.TextWidth(text, font);
    }
    int LineHeight(const TableFont& font) const override { return measure_.LineHeight(font); }
    void DrawText(int, int, const SString&, const TableFont&) override {}
    void DrawLine(int, int, int, int) override {}
    void DrawFlag(int, int, int, int) override {}

private:
    const TableMeasure& measure_;
};
