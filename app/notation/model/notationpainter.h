#pragma once
// The text painter through which the notation measures and draws: six font slots (0 plain,
// 1 bold, 2 annotation colour, 3 variation colour in italics, 4 underlined, 5 bold underlined),
// colours, the figurine switch and the notation icons. The panes bind it to the figurine fonts
// of their output device; tests use a painter of fixed widths that records what is drawn.
#include "framework/base/sstring.h"

#include <cstdint>

// A rectangle of the notation: left and top inclusive, right and bottom exclusive.
struct NotationRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const NotationRect&) const = default;
};

// The size of an icon in pixels.
struct NotationSize {
    int width = 0;
    int height = 0;
    bool operator==(const NotationSize&) const = default;
};

class NotationPainter {
public:
    // Passed as a count: up to the end of the text.
    static constexpr unsigned kToEnd = 0x3FFFF;

    virtual ~NotationPainter() = default;

    // Makes a font slot (0-5) current, with the slot's own colour.
    virtual void SelectFont(int slot) = 0;
    // Draws with one of the framework's named colours until the next SelectFont.
    virtual void SetNamedColor(int name) = 0;
    // Draws with a colour given as red in the low byte, then green and blue.
    virtual void SetRgbColor(std::uint32_t rgb) = 0;
    // The width of part of a text in the current slot; with bold, at the bold weight.
    virtual int MeasureText(const SString& text, unsigned start = 0, unsigned count = kToEnd,
                            bool bold = false) = 0;
    // The height of one notation line.
    virtual int GetLineHeight() = 0;
    // Draws part of a text with its upper left corner at (x, y).
    virtual void DrawText(int x, int y, const SString& text, unsigned start = 0,
                          unsigned count = kToEnd) = 0;
    // Draws part of a text stretched to the width.
    virtual void DrawStretchedText(int x, int y, int width, const SString& text, unsigned start,
                                   unsigned count) = 0;
    // Whether chess bytes are drawn with the figurine face.
    virtual bool GetFigurineMode() const = 0;
    virtual void SetFigurineMode(bool on) = 0;
    // The size of one of the ten notation icons; 0 by 0 when it is missing.
    virtual NotationSize GetIconSize(int index) = 0;
    // Draws a notation icon into the rectangle, scaled unless it is drawn at its own size
    // (the collapse icons, whose colour 13 is transparent).
    virtual void DrawIcon(int index, const NotationRect& rect, bool scaled) = 0;
    // Draws the medals of the bit word into the rectangle.
    virtual void DrawMedal(std::int32_t medals, const NotationRect& rect) = 0;
};
