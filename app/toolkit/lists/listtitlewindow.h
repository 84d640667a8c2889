#pragma once
// The title rows of list windows. ListTitleWindow lets its list paint the title, so a list
// draws its own column headers; ColumnListTitleWindow prints a single or a double line of
// text, or lets a subclass draw the columns.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"
#include "framework/window/window.h"

#include <array>
#include <cstdint>

class ListWindow;

class ListTitleWindow : public Window {
public:
    // A child of the list, one line high.
    explicit ListTitleWindow(ListWindow& list);

    // Lets the list paint its title row.
    void Paint(const CRectangle& area) override;
    // Sets the title's font.
    virtual void SetFont(const Font& font);
    // How many lines the title declares.
    int GetLineCount() const { return lineCount; }

protected:
    ListWindow& list;
    int lineCount = 1;
};

class ColumnListTitleWindow : public ListTitleWindow {
public:
    // Column titles a subclass may keep.
    static constexpr int kColumnTexts = 16;
    // The face of the title font.
    static constexpr const char* kFontName = "MS Sans Serif";

    // Column mode, light grey background, measures 5, 6, 6 and 3.
    explicit ColumnListTitleWindow(ListWindow& list);

    void Paint(const CRectangle& area) override;
    // A font of 0.8 times the list font's height, at least 8, bold above 8.
    void SetFont(const Font& font) override;
    // Paints the columns (column mode).
    virtual void PaintColumns() = 0;
    // Places the columns.
    virtual void LayoutColumns() = 0;

    // Takes the measures of the device's font.
    void MeasureFont(OutputDevice& device);
    // Text mode with the two lines (two lines when the bottom one is not empty).
    void SetTexts(const SString& top, const SString& bottom);
    // Lays out, repaints and calls the columns-changed link.
    void Refresh();

    bool IsColumnMode() const { return columnMode; }
    // The text mode's top line.
    const SString& GetTopText() const { return topText; }
    int GetAverageCharWidth() const { return averageCharWidth; }
    int GetDigitWidth() const { return digitWidth; }
    int GetLetterWidth() const { return letterWidth; }
    int GetTextIndent() const { return textIndent; }

    // Called with the title after Refresh.
    Link columnsChangedLink;

protected:
    std::array<SString, kColumnTexts> columnTexts;
    std::int16_t averageCharWidth = 5;
    std::int16_t digitWidth = 6;
    std::int16_t letterWidth = 6;
    std::int16_t textIndent = 3;
    SString topText;
    SString bottomText;
    bool columnMode = true;
};
