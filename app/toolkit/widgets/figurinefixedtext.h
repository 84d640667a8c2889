#pragma once
// FigurineFixedText: a label that shows move texts with figurines, on one line or wrapped at
// word ends within the client width, with paragraphs at line feeds.
#include "framework/draw/font.h"
#include "framework/window/fixedtext.h"

#include <memory>

class FigurineFonts;

class FigurineFixedText : public FixedText {
public:
    // A fixed text (its text styles start empty, set with SetStyles) with its own figurine
    // font table; piece letters stay letters in the Polish and Russian interfaces.
    FigurineFixedText(Window* parent, int style);
    ~FigurineFixedText() override;

    // Gives the font to the table (plain pair) and answers the new line height.
    virtual int ChangeTextFont(const Font& font);
    // With DT_SINGLELINE the whole text on one line; else each paragraph wrapped at word
    // ends, one line height apart. Other format flags are not applied.
    void Paint(const CRectangle& area) override;

    // The height of the table's text font plus the descent of the device's font.
    int GetLineHeight() const { return lineHeight; }
    // The figurine font table the label draws through (owned).
    FigurineFonts& GetFigurineFonts() { return *figurineFonts; }

private:
    // Draws the text wrapped at word ends within the width; origin.y moves down one line
    // height for each new line.
    void DrawWrapped(Point& origin, int width, const SString& text);

    std::unique_ptr<FigurineFonts> figurineFonts;
    int lineHeight = 0;
};
