#include "platform/window/printer.h"

#include "platform/window/gdi_qt.h"
#include "platform/window/guiapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <filesystem>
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

// The longest printout file name before its ".pdf", in bytes: well inside the 255 bytes a name
// may take.
constexpr std::size_t kPrintNameBytes = 200;

// The text without blanks at either end.
std::string TrimPrintName(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HasPdfExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

std::string PrintHomeFolder() {
    return QDir::homePath().toStdString();
}

} // namespace

std::string DefaultPrintFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents).toStdString();
    return PrintHomeFolder();
}

std::string PrintFileName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        const char safe = c == '/' ? '-' : (byte < 0x20 || byte == 0x7F ? ' ' : c);
        // Blanks in a row, also those of control characters, become one.
        if (!(safe == ' ' && !name.empty() && name.back() == ' '))
            name += safe;
    }
    name = TrimPrintName(name);
    // A leading dot would hide the file (or make "." and "..").
    name = TrimPrintName(name.substr(std::min(name.find_first_not_of('.'), name.size())));
    if (name.size() > kPrintNameBytes) {
        std::size_t cut = kPrintNameBytes;
        // Never inside a UTF-8 sequence: back to the first byte of the character cut.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name = TrimPrintName(name.substr(0, cut));
    }
    if (name.empty())
        name = "Printout";
    return HasPdfExtension(name) ? name : name + ".pdf";
}

std::string PrintOutputPath(const PrinterSelection& selection, const std::string& title) {
    namespace fs = std::filesystem;
    const std::string& chosen = selection.outputPath;
    if (chosen.empty())
        return (fs::path(DefaultPrintFolder()) / PrintFileName(title)).string();
    fs::path path(chosen);
    if (chosen == "~")
        path = PrintHomeFolder() + "/";
    else if (chosen.rfind("~/", 0) == 0)
        path = fs::path(PrintHomeFolder()) / chosen.substr(2);
    else if (path.is_relative())
        path = fs::path(DefaultPrintFolder()) / path;
    std::error_code error;
    if (!path.has_filename() || fs::is_directory(path, error))
        return (path / PrintFileName(title)).string();
    return path.string();
}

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
    const std::string title =
        info != nullptr && info->lpszDocName != nullptr ? info->lpszDocName : std::string();
    PrinterSelection selection;
    selection.outputPath = dc->outputPath;
    const std::string path = info != nullptr && info->lpszOutput != nullptr
                                 ? std::string(info->lpszOutput)
                                 : PrintOutputPath(selection, title);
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
    writer->setTitle(QString::fromStdString(title));
    dc->pdf = std::move(writer);
    dc->jobPath = path;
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
    QFile::remove(QString::fromStdString(dc->jobPath));
    return 1;
}

} // namespace plat
