#pragma once
// Printer: the output device for printing. It measures the application's printer, runs print
// jobs with pages and converts points (1/72 inch) into printer pixels, so that code written
// for the screen prints at the same physical size.
#include "framework/base/sstring.h"
#include "framework/draw/outputdevice.h"
#include "platform/window/printer.h"

class Printer : public OutputDevice {
public:
    // A device that makes its own printer context; measures the application's printer.
    Printer();
    // A device on a given context (of a preview or print dialog), at 120 dpi until measured.
    explicit Printer(plat::HDC foreignDC);
    // Aborts a running job and gives up the context.
    ~Printer() override;

    // The printable area in printer pixels.
    Size GetOutputSizePixel() const override;
    // Points to printer pixels vertically, rounded.
    int GetHeightPixel(int height) override;
    // Points to printer pixels horizontally, rounded.
    int GetWidthPixel(int width) override;
    // A size in points to printer pixels.
    Size GetSizePixel(Size size) override;
    // A point in points to printer pixels.
    Point GetPointPixel(Point point) override;

    // Measures the application's printer (the system's default when none is chosen yet).
    void Init();
    // Makes the dialog's printer the application's printer and measures it.
    void Init(plat::CPrintDialog& dialog);
    // Makes the printer context when the device has none; false for an external context or
    // when no printer context can be made.
    bool CreateDCA();
    // Deletes an own printer context; always true.
    bool DeleteDC();
    // Starts a job titled `name` (the PDF's title) writing the file `output`, or with an empty
    // one the file the printer's selection names for a document of that name
    // (plat::PrintOutputPath); an existing file is replaced. False when a job runs or the
    // printer refuses.
    bool StartJob(const SString& name, const SString& output = SString());
    // Ends the job (the document is written); false without a job.
    bool EndJob();
    // Abandons the job; false without a job.
    bool AbortJob();
    // Starts a page; false without a job or when the printer refuses.
    bool StartPage();
    // Ends a page; false without a job or when the printer refuses.
    bool EndPage();
    // Whether the device prints (an external preview context does not).
    bool IsPrinting() const;
    // Whether a job runs.
    bool IsJobActive() const { return jobActive; }
    // The page counter of the running job (raised by StartPage and EndPage alike).
    int GetCurPage() const { return curPage; }
    // Sets the page counter.
    void SetCurPage(int page) { curPage = page; }
    // The sheet in printer pixels.
    Size GetPaperSize() const { return Size(paperWidth, paperHeight); }
    // The distance from the sheet's corner to the printable area.
    Point GetPageOffset() const { return Point(offsetX, offsetY); }
    // Printer pixels per inch.
    Size GetDPI() const { return Size(dpiX, dpiY); }

private:
    void Measure(plat::HDC context);
    bool PageStep(int (*step)(plat::HDC));

    SString jobName;
    SString jobOutput;
    plat::HDC printerDC = nullptr; // the context the device made itself
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    std::int32_t dpiX = 300;
    std::int32_t dpiY = 300;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t curPage = 0;
    bool jobActive = false;
};
