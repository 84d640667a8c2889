/*
 * Drives print jobs on a platform printer context and converts points to device pixels. The page
 * measures come from a short-lived context that Init opens and closes, while a job's own context
 * is obtained in StartJob and dropped again by EndJob or AbortJob. Between these, StartPage and
 * EndPage go through PageStep. With an external context the device issues no StartDoc or EndDoc,
 * and DeleteDC leaves it alone.
 */
#include "framework/draw/printer.h"

Printer::Printer() {
    deviceKind = DeviceKindPrinter;
    Init();
}

// The 120 dpi stay only if Init can open no printer context; otherwise the application's printer
// is measured, not the context passed in.
Printer::Printer(plat::HDC foreignDC) : OutputDevice(foreignDC), dpiX(120), dpiY(120) {
    deviceKind = DeviceKindPrinter;
    Init();
}

Printer::~Printer() {
    // The abort needs the context, so it precedes the release.
    AbortJob();
    ReleaseDevice();
}

Size Printer::GetOutputSizePixel() const {
    return Size(pageWidth, pageHeight);
}

// A point is 1/72 inch: 12 points at 300 dpi give 12 * 300 / 72 = 50 pixels.
int Printer::GetHeightPixel(int height) {
    return plat::MulDiv(height, dpiY, 72);
}

int Printer::GetWidthPixel(int width) {
    return plat::MulDiv(width, dpiX, 72);
}

Size Printer::GetSizePixel(Size size) {
    return Size(plat::MulDiv(size.Width(), dpiX, 72), plat::MulDiv(size.Height(), dpiY, 72));
}

Point Printer::GetPointPixel(Point point) {
    return Point(plat::MulDiv(point.X(), dpiX, 72), plat::MulDiv(point.Y(), dpiY, 72));
}

void Printer::Measure(plat::HDC context) {
    pageWidth = plat::GetDeviceCaps(context, plat::HORZRES);
    pageHeight = plat::GetDeviceCaps(context, plat::VERTRES);
    paperWidth = plat::GetDeviceCaps(context, plat::PHYSICALWIDTH);
    paperHeight = plat::GetDeviceCaps(context, plat::PHYSICALHEIGHT);
    offsetX = plat::GetDeviceCaps(context, plat::PHYSICALOFFSETX);
    offsetY = plat::GetDeviceCaps(context, plat::PHYSICALOFFSETY);
    dpiX = plat::GetDeviceCaps(context, plat::LOGPIXELSX);
    dpiY = plat::GetDeviceCaps(context, plat::LOGPIXELSY);
}

void Printer::Init() {
    plat::HDC context = plat::CreatePrinterDC(plat::GetPrinterSelection());
    if (context == nullptr) {
        plat::PrinterSelection fallback;
        if (plat::GetDefaultPrinter(&fallback)) {
            plat::SetPrinterSelection(fallback);
        }
        context = plat::CreatePrinterDC(plat::GetPrinterSelection());
        if (context == nullptr) {
            // Without any context the former measures stay in force.
            printerDC = nullptr;
            return;
        }
    }
    Measure(context);
    plat::DeleteDC(context);
}

void Printer::Init(plat::CPrintDialog& dialog) {
    // Dropping the device's own context makes the next CreateDCA open one for the newly chosen
    // printer.
    if (dc != nullptr && !externalDC) {
        DeleteDC();
    }
    plat::SetPrinterSelection(dialog);
    if (plat::HDC context = plat::CreatePrinterDC(dialog)) {
        Measure(context);
        plat::DeleteDC(context);
    }
}

bool Printer::CreateDCA() {
    // An external context that is present counts as success; only a missing one fails below.
    if (dc != nullptr) {
        return true;
    }
    if (externalDC) {
        return false;
    }
    printerDC = plat::CreatePrinterDC(plat::GetPrinterSelection());
    if (printerDC == nullptr) {
        return false;
    }
    dc = printerDC;
    return true;
}

bool Printer::DeleteDC() {
    if (dc != nullptr && !externalDC) {
        dc = nullptr;
        plat::DeleteDC(printerDC);
        printerDC = nullptr;
    }
    return true;
}

bool Printer::StartJob(const SString& name, const SString& output) {
    if (jobActive) {
        return false;
    }
    jobActive = true;
    jobName = name;
    jobOutput = output;
    if (!CreateDCA()) {
        jobActive = false;
        return false;
    }
    if (!externalDC) {
        plat::DOCINFO info;
        // The name and output strings are kept in members, so these pointers do not depend on the
        // caller's arguments.
        info.lpszDocName = jobName.GetStr();
        if (jobOutput.Len() > 0) {
            info.lpszOutput = jobOutput.GetStr();
        }
        if (plat::StartDoc(printerDC, &info) < 0) {
            DeleteDC();
            jobActive = false;
            return false;
        }
    }
    curPage = 1;
    return true;
}

bool Printer::EndJob() {
    if (!jobActive) {
        return false;
    }
    if (!externalDC) {
        plat::EndDoc(printerDC);
        // The next job then opens a fresh context from the current selection.
        DeleteDC();
    }
    jobActive = false;
    curPage = 0;
    return true;
}

bool Printer::AbortJob() {
    if (!jobActive) {
        return false;
    }
    if (externalDC) {
        if (plat::IsPrinterDC(dc)) {
            plat::AbortDoc(dc);
        }
    } else {
        plat::AbortDoc(printerDC);
        DeleteDC();
    }
    jobActive = false;
    curPage = 0;
    return true;
}

// A preview context (external, not a printer) counts the page without a platform call.
bool Printer::PageStep(int (*step)(plat::HDC)) {
    if (!jobActive) {
        return false;
    }
    if (externalDC) {
        if (dc == nullptr) {
            return false;
        }
        if (!plat::IsPrinterDC(dc)) {
            ++curPage;
            return true;
        }
    }
    // A refused step leaves the counter as it was. One full page raises it from 1 to 3, since both
    // steps count.
    if (step(dc) < 0) {
        return false;
    }
    ++curPage;
    return true;
}

bool Printer::StartPage() {
    return PageStep(plat::StartPage);
}

bool Printer::EndPage() {
    return PageStep(plat::EndPage);
}

bool Printer::IsPrinting() const {
    return !externalDC || plat::IsPrinterDC(dc);
}
