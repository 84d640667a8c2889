#pragma once
// The lines of a generic list window: each entry draws itself and gives its text. A string
// entry is a text with a font weight and a colour; a figurine entry draws through the chess
// fonts so that move texts show piece symbols; a variation entry also keeps the engine line
// its text shows.
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"

#include <cstdint>
#include <memory>

class FigurineFonts;
class OutputDevice;

class ListWindowEntry {
public:
    virtual ~ListWindowEntry() = default;
    // Draws the entry with its upper-left corner at the point.
    virtual void Draw(const Point& point, OutputDevice& device) = 0;
    // The entry's text.
    virtual SString GetText() const = 0;
    // The text the entry sorts by.
    virtual SString GetSortText() const = 0;
};

class StringLWEntry : public ListWindowEntry {
public:
    // Weights up to this one are drawn grey whatever the colour.
    static constexpr int kThinWeight = 300;

    // A line of text with a font weight and a named colour of the framework.
    StringLWEntry(const SString& text, std::int16_t weight, std::int32_t colorName);

    // The text in the device's font at the entry's weight, grey when thin, else in the
    // entry's colour; the device's font is restored afterwards.
    void Draw(const Point& point, OutputDevice& device) override;
    SString GetText() const override { return text; }
    SString GetSortText() const override { return GetText(); }

    void SetText(const SString& newText) { text = newText; }
    void SetStyle(std::int16_t newWeight, std::int32_t newColorName);
    std::int32_t GetWeight() const { return weight; }
    std::int32_t GetColorName() const { return colorName; }
    // The colour the text is drawn in: grey for thin weights, else the named colour (black
    // for a number that names no colour).
    Color GetDrawColor() const;

protected:
    SString text;
    std::int32_t weight;
    std::int32_t colorName;
};

class FigurineSLWEntry : public StringLWEntry {
public:
    using StringLWEntry::StringLWEntry;

    // Drawn only through DrawFigurine.
    void Draw(const Point& point, OutputDevice& device) override;
    // Draws the text through the chess fonts: bold style above weight 550, grey when thin.
    virtual void DrawFigurine(const Point& point, FigurineFonts& fonts);
};

class VarSLWEntry : public FigurineSLWEntry {
public:
    // A line without an engine line.
    VarSLWEntry(const SString& text, std::int16_t weight, std::int32_t colorName);
    // A line with a copy of the engine line.
    VarSLWEntry(const EvaluatedVariation& line, const SString& text, std::int16_t weight,
                std::int32_t colorName);

    // The engine line, none when the entry has none.
    const EvaluatedVariation* GetVariation() const { return variation.get(); }

private:
    std::unique_ptr<EvaluatedVariation> variation;
};
