#pragma once
// In a move text, a piece or an evaluation sign is one byte that only a chess font can show.
// FigurineFonts measures and paints such texts on an output device. It splits a text where
// chess bytes start and stop, paints chess bytes with the chess face and the rest with a
// plain face, and lines both up on a common baseline. Six pairs of faces are kept, one per
// style: plain, bold, annotations (coloured), variations (coloured, italic), underlined and
// bold underlined.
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

    // The table for Western code pages (the byte ranges are listed in the source).
    static FigurineCharTable Standard();
    // The Western table less four bytes that Cyrillic code pages use for letters.
    static FigurineCharTable Cyrillic();

    // Whether the byte is a figurine character.
    bool IsFigurine(unsigned char byte) const { return table[byte] != 0; }
    // Whether the tables are the same.
    bool operator==(const FigurineCharTable& other) const { return table == other.table; }

private:
    explicit FigurineCharTable(const std::uint8_t* entries) : table(entries) {}

    const std::uint8_t* table;
};

// True when the text holds at least one chess byte of the Western table.
bool ContainsFigurine(const SString& text);

class FigurineFonts {
public:
    // The number of style slots.
    static constexpr int SlotCount = 6;
    // Passed as a count: everything from the start on.
    static constexpr unsigned ToEnd = 0x3FFFF;

    // Text font "Arial" and a figurine font of the chess settings' figurine face, both of
    // height 16, in every slot; offsets 0; figurines drawn; the standard table. The device
    // (may be null) is not owned and must outlive the object.
    explicit FigurineFonts(OutputDevice* device);

    // Takes the Cyrillic table on a system whose code page is Windows-1251 or ISO 8859-5.
    void UseCyrillicTable();
    // The table in use.
    const FigurineCharTable& GetCharTable() const { return charTable; }

    // Makes the six styles from one screen font and installs them.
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
    // Keeps both current fonts' colour readable on the background (see ReadableTextColor):
    // a classic black text on a face that took a dark desktop's colour draws light.
    void KeepReadableOn(const Color& background);
    void SetItalic(bool on);
    void SetStrikeout(bool on);
    void SetWeight(std::int16_t weight);
    void SetHeight(int height);

    // How tall the plain face in use is.
    int GetFontHeight();
    // The distance from one line to the next: the text height and the device font's descent.
    int GetLineHeight();

    // Paints the text beginning at byte start, count bytes long or (ToEnd) up to its end,
    // placed so that the point is its upper-left pixel; some scripts go through transcription.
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
    // Paints the range inside the box's width; a text too long for it ends in "..".
    void DrawClippedText(const CRectangle& rect, const SString& text, unsigned start,
                         unsigned count);
    // How many bytes of the range DrawClippedText draws in the width: the whole range when it
    // fits, else the prefix drawn before ".." (never ending in a space); 0 when nothing fits.
    unsigned GetClippedLength(int width, const SString& text, unsigned start, unsigned count);
    // Paints the text flush right in the span from point.x to point.x + width, cut to that
    // span when it does not fit.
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
    // Paints each segment after the one before it.
    void DrawTranscribedText(const Point& point, const SString& text, unsigned start,
                             unsigned count);
    // The summed width of the segments.
    Size MeasureTranscribedText(const SString& text, unsigned start, unsigned count);

    // On: chess bytes get the chess face. Off: the whole text uses the plain face.
    bool GetFigurineMode() const { return figurineMode; }
    void SetFigurineMode(bool on) { figurineMode = on; }
    // False while the caller must rewrite move texts into the interface's piece letters.
    bool GetFigurinePieces() const { return figurinePieces; }
    void SetFigurinePieces(bool on) { figurinePieces = on; }
    // Whether plain runs may use the smoothed text renderer.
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
