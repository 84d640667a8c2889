#pragma once
// The Qt side of device contexts, shared by the platform's implementation files only
// (gdi.cpp, printer.cpp): what a context holds and the painter that draws on it.
#include "platform/window/gdi.h"
#include "platform/window/printer.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>
#include <string>

class QFile;
class QPdfWriter;

namespace plat {} // namespace plat

// A device context: a memory context draws into its selected bitmap, a printer context into
// the current page of its PDF writer.
struct plat::HDC__ {
    enum class Kind { Memory, Printer };
    Kind kind = Kind::Memory;
    HBITMAP bitmap = nullptr;        // selected bitmap (memory contexts)
    HBITMAP initialBitmap = nullptr; // the 1 x 1 monochrome bitmap a memory context starts with
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT position;
    std::optional<QRegion> clip;
    int dpi = 96;
    // Printer contexts: the sheet, the document and the painter of its current page.
    double paperWidthInches = 0;
    double paperHeightInches = 0;
    PrinterMargins margins{0, 0, 0, 0};
    std::string outputPath; // the selection's output path (see PrinterSelection)
    // The system printer the documents go to, with what the jobs ask of it; empty: a file.
    std::string systemPrinter;
    PrinterJobOptions jobOptions;
    std::string jobPath;  // the file the open document is for; empty for a system printer
    std::string jobTitle; // the open document's title
    // The new file beside jobPath that the open document writes; it takes jobPath's name only
    // when the document ends well, so an abort leaves an existing file as it was.
    std::string jobTemporary;
    std::unique_ptr<QFile> jobFile;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainter> pagePainter;
    int pagesStarted = 0;
};

namespace plat {

// A new printer context for the selection's sheet, margins and resolution, printing into the
// selection's PDF file; used by printer.cpp.
HDC NewPrinterContext(const PrinterSelection& selection);
// Abandons the open document of a printer context that is being deleted: its new file goes,
// the file it was for stays as it was; used by gdi.cpp.
void DiscardPrinterDocument(HDC dc);

// A painter on a context for the length of one operation. On a memory context it paints on
// the selected bitmap (monochrome bitmaps through a colour copy that is written back in black
// and white); on a printer context it borrows the page painter. Clipping is applied.
class ContextPainter {
public:
    // Opens the painter; IsOpen is false when the context has no surface.
    explicit ContextPainter(HDC dc);
    // Writes a monochrome copy back and ends the painter.
    ~ContextPainter();
    ContextPainter(const ContextPainter&) = delete;
    ContextPainter& operator=(const ContextPainter&) = delete;

    // Whether there is something to paint on.
    bool IsOpen() const { return painter != nullptr; }
    // The painter.
    QPainter& Get() { return *painter; }

private:
    HDC dc;
    QImage* target = nullptr; // the bitmap's image (memory contexts)
    QImage work;              // colour copy of a monochrome target
    bool monochrome = false;
    std::unique_ptr<QPainter> own;
    QPainter* painter = nullptr;
};

} // namespace plat
