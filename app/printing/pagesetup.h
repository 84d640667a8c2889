#pragma once
// PageSetup: the geometry of one printed page and the print defaults of the current settings,
// computed for the measuring printer. Every layout routine reads positions and limits from it.
// All lengths are printer pixels; the settings' points are converted with the printer's
// resolution (horizontal lengths across, vertical ones down).
#include "app/printing/printdiagram.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

#include <cstdint>

class ChessPrintParams;
class GameCursor;
class Printer;

// What the notation of a printed game follows: the notation status bits, the cursor of the game
// being printed (each job puts its own there) and the last move number printed.
struct PrintNotationOptions {
    std::int32_t status = 0;
    GameCursor* cursor = nullptr;
    std::int32_t maxMoveNumber = 0;
};

// The score sheet's status bits and the cursor of its game (the job puts it there).
struct ScoreSheetOptions {
    std::int32_t status = 0;
    GameCursor* cursor = nullptr;
};

class PageSetup {
public:
    // Layout status bits: the header block, the page number and the footer block.
    static constexpr std::uint32_t kHeaderBlock = 0x010 | 0x100 | 0x200;
    static constexpr std::uint32_t kFooterBlock = 0x020 | 0x400 | 0x800;
    // Page status bit: rules between the columns.
    static constexpr std::uint32_t kColumnRules = 0x0001;

    PageSetup() = default;
    virtual ~PageSetup();

    // Copies and converts the settings, then computes the page's geometry from the measuring
    // printer; `lineHeight` is the text font's, which the header and footer blocks take twice.
    void Fill(const ChessPrintParams& settings, Printer& measuring, int lineHeight);
    // The content area: from (content left, content top), content width by content height.
    CRectangle ContentRect() const;
    // The y at which a column ends.
    int ContentBottom() const { return contentTop + contentHeight; }

    std::uint32_t pageStatus = 0;
    std::int32_t physicalWidth = 0;
    std::int32_t physicalHeight = 0;
    std::int32_t contentWidth = 0;
    std::int32_t contentHeight = 0;
    double printableWidthInches = 0;
    double printableHeightInches = 0;
    std::int32_t leftBorder = 0;
    std::int32_t rightBorder = 0;
    std::int32_t topBorder = 0;
    std::int32_t bottomBorder = 0;
    std::int32_t contentLeft = 0;
    std::int32_t rightMargin = 0;
    std::int32_t contentTop = 0;
    std::int32_t bottomMargin = 0;
    std::int32_t columns = 1;
    std::int32_t columnWidth = 0;
    std::int32_t gap = 0;
    std::uint32_t layoutStatus = 0;
    std::int32_t firstPageNumber = 1;
    SString topLine;
    SString bottomLine;
    PrintDiagram diagramDefaults;
    PrintNotationOptions notation;
    std::int32_t trainingFlags = 0;
    std::int32_t trainingStartNumber = 1;
    ScoreSheetOptions scoreSheet;

private:
    void CopySettings(const ChessPrintParams& settings, Printer& measuring);
    void ComputeArea(Printer& measuring);
    void ReserveHeaderAndFooter(int lineHeight);
    void ComputeColumns();
    void FillDiagramDefaults(const ChessPrintParams& settings, Printer& measuring);
};
