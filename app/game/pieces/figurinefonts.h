#pragma once
// Move texts carry piece and evaluation symbols as single bytes that a figurine font draws.
// FigurineFonts draws and measures such texts on an output device: each text is cut into
// runs, figurine bytes are drawn with a figurine font and everything else with an ordinary
// text font, all on one baseline. It keeps six style slots (normal, bold, annotation colour,
// variation colour in italics, underlined, bold underlined), each a text and figurine font.
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

class OutputDevice;

// Which bytes of a move text are figurine characters: a reference to one of two fixed
// 256-entry tables.
class FigurineCharTable {
public:
    // The standard table.
    FigurineCharTable();

    // The standard table: 81-87, 89, 8B, 91-95, 99, 9B, 9E, A2-A7, A9-AF, B0-B3, B5, B9-BC,
    // BE, D7, DE, F7, FE (hexadecimal).
    static FigurineCharTable Standard();
    // The standard table without D7, DE, F7 and FE, which are letters in Cyrillic code pages.
    static FigurineCharTable Cyrillic();

    // Whether the byte is a figurine character.
    bool IsFigurine(unsigned char byte) const { return table[byte] != 0; }
    // Whether the tables are the same.
    bool operator==(const FigurineCharTable& other) const { return table == other.table; }

private:
    explicit FigurineCharTable(const std::uint8_t* entries) : table(entries) {}

    const std::uint8_t* table;
};

// Whether any byte of the text is a figurine character of the standard table.
bool ContainsFigurine(const SString& text);

class FigurineFonts {
public:
    // The number of style slots.
    static constexpr int SlotCount = 6;
    // A count that means "up to the end of the text".
    static constexpr unsigned ToEnd = 0x3FFFF;

    // Text font "Arial" and a figurine font of the chess settings' figurine face, both of
    // height 16, in every slot; offsets 0; figurines drawn; the standard table. The device
    // (may be null) is not owned and must outlive the object.
    explicit FigurineFonts(OutputDevice* device);

    // Switches to the Cyrillic table when the system's ANSI code page is 1251 or 28595.
    void UseCyrillicTable();
    // The table in use.
    const FigurineCharTable& GetCharTable() const { return charTable; }

    // Derives the six styles of a screen font (plain weight, bold, annotation colour,
    // variation colour in italics, underlined, bold underlined) and sets them.
    void SetFont(const Font& font);
    // Derives the six styles of a printing font (bold at 700; annotation and variation
    // colours only with useColours) and sets them; printing draws no high-quality text.
    void SetFontStyles(const Font& font, bool useColours);
    // Sets the six slots: when the first font's face names a figurine font the fonts become
    // the figurine fonts and text fonts are derived from them, else the reverse. Selects
    // slot 0 and computes the baseline offsets on the device.
    void SetFonts(const std::array<Font, SlotCount>& fonts);
    // Makes slot 0-5 current; any other number selects slot 0.
    void SelectFont(int slot);
    // Remembers the current pair and offsets.
    void SaveFonts();
    // Makes the remembered pair and offsets current again.
    void RestoreFonts();

    // Changes both current fonts alike.
    void SetColor(const Color& color);
    void SetItalic(bool on);
    void SetStrikeout(bool on);
    void SetWeight(std::int16_t weight);
    void SetHeight(int height);

    // The height of the current text font.
    int GetFontHeight();
    // That height plus the descent of the device's current font.
    int GetLineHeight();

    // Draws count bytes of the text from start (ToEnd: to the end) with its top-left at the
    // point, through transcription where the text needs it.
    void DrawText(const Point& point, const SString& text, unsigned start = 0,
                  unsigned count = ToEnd);
    // The size DrawText covers.
    Size MeasureText(const SString& text, unsigned start = 0, unsigned count = ToEnd);
    // Draws the range in figurine and text runs.
    void DrawFigurineText(const Point& point, const SString& text, unsigned start, unsigned count);
    // The summed width of the runs and the height of the first.
    Size MeasureFigurineText(const SString& text, unsigned start, unsigned count);
    // Draws the range stretched (or squeezed) to the width.
    void DrawStretchedText(const Point& point, int width, const SString& text, unsigned start,
                           unsigned count);
    // Draws the range cut to the rectangle's width, ending in ".." when it had to be cut.
    void DrawClippedText(const CRectangle& rect, const SString& text, unsigned start,
                         unsigned count);
    // How many bytes of the range DrawClippedText draws in the width: the whole range when it
    // fits, else the prefix drawn before ".." (never ending in a space); 0 when nothing fits.
    unsigned GetClippedLength(int width, const SString& text, unsigned start, unsigned count);
    // Draws the text so that it ends at point.x + width; clipped into (point, width) when it
    // is wider.
    void DrawRightAligned(const Point& point, const SString& text, int width);

    // Whether the text should be drawn through the framework's transcription: with a
    // Cyrillic or Greek transcription, a run of at least four letters of that alphabet.
    bool NeedsTranscription(const SString& text, unsigned start = 0, unsigned count = ToEnd) const;
    // A piece of a text that is either transcribed or drawn as figurine text.
    struct Segment {
        unsigned start;
        unsigned count;
        bool transcribed;
    };
    // The range cut into transcribed segments (longer than 3 bytes) and the text between.
    std::vector<Segment> SplitTranscription(const SString& text, unsigned start,
                                            unsigned count) const;
    // Draws the segments from left to right.
    void DrawTranscribedText(const Point& point, const SString& text, unsigned start,
                             unsigned count);
    // The summed width of the segments.
    Size MeasureTranscribedText(const SString& text, unsigned start, unsigned count);

    // Whether figurine bytes are drawn with the figurine font (else all with the text font).
    bool GetFigurineMode() const { return figurineMode; }
    void SetFigurineMode(bool on) { figurineMode = on; }
    // False while the caller must rewrite move texts into the interface's piece letters.
    bool GetFigurinePieces() const { return figurinePieces; }
    void SetFigurinePieces(bool on) { figurinePieces = on; }
    // Whether ordinary runs may be drawn as high-quality text.
    bool GetHQAllowed() const { return hqAllowed; }

    // The current text and figurine fonts and their baseline offsets.
    const Font& GetTextFont() const { return textFont; }
    const Font& GetFigurineFont() const { return figurineFont; }
    int GetTextOffset() const { return textOffset; }
    int GetFigurineOffset() const { return figurineOffset; }
    // The fonts of a slot (0-5).
    const Font& GetSlotTextFont(int slot) const { return textFonts[SlotIndex(slot)]; }
    const Font& GetSlotFigurineFont(int slot) const { return figurineFonts[SlotIndex(slot)]; }

private:
    // One run of bytes that share their table entry.
    struct Run {
        unsigned start;
        unsigned count;
        bool figurine;
    };

    static int SlotIndex(int slot) { return slot >= 0 && slot < SlotCount ? slot : 0; }
    // The range clamped to the text: its start and length.
    static void ClampRange(const SString& text, unsigned& start, unsigned& count);
    bool HasFigurine(const SString& text, unsigned start, unsigned count) const;
    std::vector<Run> SplitRuns(const SString& text, unsigned start, unsigned count) const;
    bool DrawsHighQuality() const;
    // Measures one run with its font, as a real width.
    double MeasureRun(const SString& text, const Run& run, int* height);
    // Draws one run with its font at the x position.
    void DrawRun(double x, int y, const SString& text, const Run& run);
    // The width of the whole range as DrawText draws it.
    int MeasureWidth(const SString& text, unsigned start, unsigned count);

    OutputDevice* device;
    FigurineCharTable charTable;
    Font textFont;
    Font figurineFont;
    Font savedTextFont;
    Font savedFigurineFont;
    std::array<Font, SlotCount> textFonts;
    std::array<Font, SlotCount> figurineFonts;
    std::array<std::int32_t, SlotCount> textOffsets{};
    std::array<std::int32_t, SlotCount> figurineOffsets{};
    std::int32_t textOffset = 0;
    std::int32_t figurineOffset = 0;
    std::int32_t savedTextOffset = 0;
    std::int32_t savedFigurineOffset = 0;
    bool figurinePieces = true;
    bool figurineMode = true;
    bool hqAllowed = true;
};

// The figurine face of the chess settings ("Ardenix Figurine" when none are bound).
SString GetFigurineFace();
