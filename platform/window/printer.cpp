#include "platform/window/printer.h"

#include "platform/window/gdi_qt.h"
#include "platform/window/guiapp.h"

#include <QDir>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <mutex>

namespace plat {

namespace {

struct PrinterState {
    std::mutex lock;
    bool available = true;
    PrinterSelection selection;
};

PrinterState& Printers() {
    static PrinterState state;
    return state;
}

// Whether the margins leave a printable area on the sheet; negative margins never do.
bool HasPrintableArea(const PrinterSelection& selection) {
    const PrinterMargins& m = selection.margins;
    return m.left >= 0 && m.top >= 0 && m.right >= 0 && m.bottom >= 0 &&
           selection.paperWidthInches > m.left + m.right &&
           selection.paperHeightInches > m.top + m.bottom;
}

bool IsPrinting(HDC dc) {
    return IsPrinterDC(dc) && dc->pdf != nullptr;
}

} // namespace

bool GetDefaultPrinter(PrinterSelection* selection) {
    {
        std::lock_guard guard(Printers().lock);
        if (!Printers().available) {
            return false;
        }
    }
    if (selection != nullptr) {
        EnsureGuiApplication();
        *selection = PrinterSelection{};
        selection->name = "PDF";
        selection->outputPath = QDir::temp().filePath("wexelnet-print.pdf").toStdString();
    }
    return true;
}

void SetPrintingAvailable(bool available) {
    std::lock_guard guard(Printers().lock);
    Printers().available = available;
}

PrinterSelection GetPrinterSelection() {
    std::lock_guard guard(Printers().lock);
    return Printers().selection;
}

void SetPrinterSelection(const PrinterSelection& selection) {
    std::lock_guard guard(Printers().lock);
    Printers().selection = selection;
}

HDC CreatePrinterDC(const PrinterSelection& selection) {
    {
        std::lock_guard guard(Printers().lock);
        if (!Printers().available) {
            return nullptr;
        }
    }
    if (selection.name.empty() || selection.dpi <= 0 || !HasPrintableArea(selection)) {
        return nullptr;
    }
    return NewPrinterContext(selection);
}

int StartDoc(HDC dc, const DOCINFO* info) {
    if (!IsPrinterDC(dc) || IsPrinting(dc)) {
        return SP_ERROR;
    }
    EnsureGuiApplication();
    const std::string path =
        info != nullptr && info->lpszOutput != nullptr ? info->lpszOutput : dc->outputPath;
    QFile probe(QString::fromStdString(path));
    if (path.empty() || !probe.open(QIODevice::WriteOnly)) {
        return SP_ERROR;
    }
    probe.close();
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setResolution(dc->dpi);
    const QPageSize size(QSizeF(dc->paperWidthInches, dc->paperHeightInches), QPageSize::Inch);
    const PrinterMargins& m = dc->margins;
    writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                      QMarginsF(m.left, m.top, m.right, m.bottom),
                                      QPageLayout::Inch));
    if (info != nullptr && info->lpszDocName != nullptr) {
        writer->setTitle(QString::fromLocal8Bit(info->lpszDocName));
    }
    dc->pdf = std::move(writer);
    dc->outputPath = path;
    dc->pagesStarted = 0;
    return 1;
}

int StartPage(HDC dc) {
    if (!IsPrinting(dc)) {
        return SP_ERROR;
    }
    if (dc->pagesStarted == 0) {
        dc->pagePainter = std::make_unique<QPainter>();
        if (!dc->pagePainter->begin(dc->pdf.get())) {
            return SP_ERROR;
        }
    } else if (!dc->pdf->newPage()) {
        return SP_ERROR;
    }
    ++dc->pagesStarted;
    return 1;
}

int EndPage(HDC dc) {
    if (!IsPrinting(dc) || dc->pagesStarted == 0) {
        return SP_ERROR;
    }
    return 1;
}

int EndDoc(HDC dc) {
    if (!IsPrinting(dc)) {
        return SP_ERROR;
    }
    if (dc->pagePainter && dc->pagePainter->isActive()) {
        dc->pagePainter->end();
    }
    dc->pagePainter.reset();
    dc->pdf.reset(); // writes the file
    dc->pagesStarted = 0;
    return 1;
}

int AbortDoc(HDC dc) {
    if (!IsPrinting(dc)) {
        return SP_ERROR;
    }
    EndDoc(dc);
    QFile::remove(QString::fromStdString(dc->outputPath));
    return 1;
}

} // namespace plat
