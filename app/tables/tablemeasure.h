#pragma once
// TableMeasure: what measuring a cross table asks of an output device: how wide a text and
// how high a line stand in one of the table's fonts, in device units. The pane answers for
// the screen; tests answer with fixed metrics.
#include "app/tables/tablestyle.h"
#include "framework/base/sstring.h"

#include <functional>

class TableMeasure {
public:
    virtual ~TableMeasure() = default;
    virtual int TextWidth(const SString& text, const TableFont& font) const = 0;
    virtual int LineHeight(const TableFont& font) const = 0;

    // The width of texts in the one font.
    std::function<int(const SString&)> WidthIn(const TableFont& font) const {
        return [this, font](const SString& text) { return TextWidth(text, font); };
    }
};
