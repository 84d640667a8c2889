#pragma once
// PrintNota: the notation of a whole game, with its variations and comments, broken into lines
// of a fixed width for printing. It is the panes' notation model with the print switches of the
// notation status and the print font; the game layout asks it for its lines, draws them one by
// one on the page's device and asks each line whether a diagram follows it.
#include "app/notation/model/fullnotation.h"
#include "app/printing/pagesetup.h"

class Font;
class OutputDevice;
class PrintNotationPainter;

class PrintNota : public FullNotation {
public:
    // Notation status bits the printed notation follows.
    static constexpr std::int32_t kIndentVariations = 0x0001;
    static constexpr std::int32_t kDiagrams = 0x0002;
    static constexpr std::int32_t kJustified = 0x0200;
    static constexpr std::int32_t kLabelledVariations = 0x2000;
    static constexpr std::int32_t kColoured = 0x8000;

    // A notation of the cursor's game measured on the layout device, `lineWidth` pixels wide,
    // with the switches of `options` and the text font's print styles; lays the lines out.
    PrintNota(OutputDevice& layoutDevice, GameCursor& cursor, const Font& textFont, int lineWidth,
              const PrintNotationOptions& options);
    ~PrintNota() override;

    // Takes the cursor's game from its start, numbered from its setup position, and lays the
    // lines out again on the layout device.
    void Relayout(GameCursor& cursor);
    // The position of a diagram that follows line `line`: the first item of the line with a
    // diagram place decides (the game's start for the game's own text, else behind the move
    // for a place after it and before the move for a place before it). Null when the line has
    // none. The cursor is the model's own and moves with the next call.
    GameCursor* DiagramAt(int line);
    // Draws on `device` from now on (the page's current device, or the layout device again
    // before a layout).
    void SetDevice(OutputDevice& device);

private:
    // The figurine font table's base: the text font at normal weight, transparent, upright,
    // black and not underlined.
    static Font BaseFont(const Font& textFont);
    void ApplySwitches(std::int32_t status);

    OutputDevice* layoutDevice_;
    PrintNotationPainter* printPainter_;
};
