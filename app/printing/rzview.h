#pragma once
// RZView: the print view of one print request. It owns the request and a PrintManager bound to
// the stored printer choice, and answers each page request of the preview or of real printing
// by running the job of the request's kind for that page. A busy word keeps a second request
// (a repaint while a page is drawn) out of a running one.
#include "app/printing/printmanager.h"
#include "platform/window/gdi.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChessPrintParams;
class Database;
class EvaluationArr;
class GameCursor;
class GameSearchMask;
class PrinterSetupParams;
class RZText;
class SortedLONGArr;
class VirtualDevice;
struct RZPrintInfo;

// What a print view prints: the kind and what the kind's job reads (not owned, except the
// selection, which the request owns while it holds it).
struct PrintRequest {
    // The print kinds and their jobs; any other kind prints nothing.
    static constexpr std::uint32_t kDiagram = 1;
    static constexpr std::uint32_t kGame = 3;
    static constexpr std::uint32_t kSelection = 4;
    static constexpr std::uint32_t kSearchSelection = 5;
    static constexpr std::uint32_t kTrainingSheets = 7;
    static constexpr std::uint32_t kText = 11;
    static constexpr std::uint32_t kProfile = 13;
    static constexpr std::uint32_t kScoreSheet = 14;

    std::uint32_t kind = 0;
    GameCursor* cursor = nullptr;               // kinds 1, 3, 13, 14
    std::shared_ptr<SortedLONGArr> selection;   // kinds 4, 5, 7
    Database* database = nullptr;               // kinds 4, 5, 7
    GameSearchMask* mask = nullptr;             // kind 5
    RZText* text = nullptr;                     // kind 11
    const EvaluationArr* evaluations = nullptr; // kind 13
    std::vector<std::int32_t> times;            // kind 13: each ply's thinking time
    int plies = 0;                              // kind 13: plies of the game's line
    bool mayPrint = true; // the preview's print button prints through a view of its own

    // The request of a kernel's print info (kinds 1, 3, 14, and 13 with the cursor alone).
    static PrintRequest FromKernel(const RZPrintInfo& info);
};

class RZView {
public:
    // A view over the frame (may be null) for the request: its manager is bound to the stored
    // printer choice. The settings outlive the view.
    RZView(void* frame, PrintRequest request, const ChessPrintParams& settings,
           const PrinterSetupParams& printer);
    RZView(const RZView&) = delete;
    RZView& operator=(const RZView&) = delete;
    virtual ~RZView();

    // A view without frame for a copy of the request, for printing from the preview.
    virtual std::unique_ptr<RZView> CreatePrintView() const;
    // Runs the job of the request's kind for `page` (0: every page) on the current device,
    // titled with the request's game (see PrintManager::SetDocumentTitle); answers
    // the job's result (-1 when the printer dialog or the question before replacing a file was
    // answered Cancel or No).
    virtual int PrintPage(int page);

    // Opens the preview of the view in its frame through the bound preview (which takes the
    // view over); false, with the view dropped, without a frame or a bound preview.
    static bool PrintPreview(std::unique_ptr<RZView> view);
    // Opens the preview of the pages of print kind `kind` for the selected games of the
    // database in the frame, through a view of its own; whether it opened.
    static bool PreviewSelection(void* frame, int kind, Database& database,
                                 std::shared_ptr<SortedLONGArr> selection,
                                 const ChessPrintParams& print, const PrinterSetupParams& printer);
    // Binds what shows a preview in a frame (an empty function unbinds it).
    static void BindPreview(std::function<void(void* frame, std::unique_ptr<RZView> view)> show);

    // Draws page `page` (1-based) of the request onto the surface (of the sheet's size in
    // printer pixels) and answers the number of pages; -1 when a page request runs already.
    // The manager lets go of the surface before the call returns.
    int DrawPage(VirtualDevice& surface, int page);
    // Prints every page on the job printer after the printer dialog; false when a page request
    // runs already, the dialog was cancelled or the file is not to be replaced.
    bool PrintAll();
    // The pages of the request (the number the last page request found).
    int PageCount() const { return manager_ ? manager_->PageCount() : 0; }
    // The sheet in printer pixels.
    Size PaperSize();
    // The printable area in printer pixels, and its distance from the sheet's corner.
    Size PrintableSize();
    Point PrintableOffset();

    void* Frame() const { return frame_; }
    const PrintRequest& Request() const { return request_; }
    PrintManager& Manager() { return *manager_; }

private:
    // Holds the busy word for one page request.
    class BusyGuard;

    void* frame_;
    PrintRequest request_;
    const ChessPrintParams& settings_;
    const PrinterSetupParams& printer_;
    std::unique_ptr<PrintManager> manager_;
    std::atomic<bool> busy_{false};

    inline static std::function<void(void* frame, std::unique_ptr<RZView> view)> preview_;
};
