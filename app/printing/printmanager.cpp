/*
 * Runs print jobs from choosing the printer to the last page, and keeps the fonts, geometry and
 * page position that layout needs. SetupDefaultPrinter or AttachDevice must come first, because
 * they create the job printer and the page setup that the other steps dereference. StartPrintJob
 * may then ask for another printer and refresh fonts and geometry, so measurements belong after
 * it. Between BeginPage and EndPage, drawing goes to current_, which is the job printer for a
 * wanted page and the null device for a skipped one. The job printer's page counter links page
 * selection, printed numbers and resume points.
 */
#include "app/printing/printmanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/document/rztext.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"
#include "app/printing/diagramprinter.h"
#include "app/printing/gameprinter.h"
#include "app/printing/printedtexts.h"
#include "app/printing/printerrecords.h"
#include "app/printing/profileprinter.h"
#include "app/printing/scoresheetprinter.h"
#include "app/printing/trainingsheetprinter.h"
#include "app/settings/frameparams.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/datetime.h"
#include "framework/base/international.h"
#include "framework/draw/pen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kStartTextFace = "FigurineRZ OrionSP";
constexpr int kStartTextHeight = 12;
constexpr const char* kStartDiagramFace = "DiagramTTQuarn";
constexpr int kStartDiagramHeight = 18;
constexpr std::int16_t kNormalWeight = 400;
// Only a reservation: the vector still grows when more items are recorded.
constexpr std::size_t kResumePointCapacity = 1024;
// Catalog messages: the printer refused the job; the text job's operation.
constexpr std::int32_t kJobRefusedMessage = 91;
constexpr std::int32_t kPrintTextMessage = 54;
constexpr std::int32_t kDiagramJobMessage = 1381;
// Catalog message: the question before a printout replaces a file ("<file> already exists...").
constexpr std::int32_t kReplaceFileMessage = 1378;
// The default answer of that question: No.
constexpr int kNoIsDefault = 2;
// The diagram font of a diagram sized from the column: an eleventh of the column.
constexpr int kColumnsPerDiagramFont = 11;
// An even step keeps a shrunk diagram font height even, as SetDiagramFontSize makes it.
constexpr int kShrinkStep = 2;

// The lowest set bit of a field mask.
std::uint32_t LowBit(std::uint32_t field) {
    // In unsigned arithmetic ~field + 1 is the negated field, so only the lowest set bit survives
    // the mask: 0x300 gives 0x100, 0xC00 gives 0x400.
    return field & (~field + 1);
}

} // namespace

PrintManager::PrintManager(const ChessPrintParams& settings)
    : settings_(settings),
      diagramFontType_(settings.DiaFontType >= 0 && settings.DiaFontType < kDiagramFontTypes
                           ? settings.DiaFontType
                           : 0),
      diagramFont_(SString(kStartDiagramFace), kStartDiagramHeight),
      textFont_(SString(kStartTextFace), kStartTextHeight), lineHeight_(settings.NotaFontHeight),
      textFontSize_(settings.NotaFontHeight) {
    // Gives CurrentDevice() a valid target until a job printer exists.
    current_ = &nullDevice_;
    // Taken as stored here; whether the face is installed is checked in RefreshDevices, once
    // printers are set up.
    diagramFace_ = StoredDiagramFace();
    resumePoints_.reserve(kResumePointCapacity);
}

// The caller owns the record. It is called from the setup methods and not from the constructor,
// where an override in a derived class would not be reached.
PageSetup* PrintManager::CreatePageSetup() {
    return new PageSetup();
}

PrintManager::~PrintManager() = default;

int PrintManager::SetTextFont(const SString& face, int size) {
    textFontSize_ = size;
    textFont_ = Font(face, measuring_.GetHeightPixel(size));
    textFont_.ChangeTransparent(true);
    // The font must be on the measuring printer before the next lines, since the blank's width and
    // the metric are those of the font selected there.
    SelectFont(textFont_);
    spaceWidth_ = measuring_.GetTextSize(SString(" "), 0, StringToEnd).Width();
    const FontMetric metric = measuring_.GetFontMetric();
    lineHeight_ = metric.ascent + metric.descent;
    return lineHeight_;
}

void PrintManager::FillPageSetup(PageSetup& setup) {
    setup.Fill(settings_, measuring_, lineHeight_);
}

void PrintManager::SetupDefaultPrinter(const PrinterSetupParams& records) {
    plat::PrinterSelection selection = plat::GetPrinterSelection();
    if (selection.name.empty())
        plat::GetDefaultPrinter(&selection);
    // The result can be ignored: unreadable records leave the selection as it is, so the current
    // or default printer is used.
    PrinterRecords::Read(records.GetDevNamesCopy(), records.GetDevModeCopy(), selection,
                         &selection);
    measuring_.Init(selection);
    jobPrinter_ = std::make_unique<Printer>();
    jobPrinter_->Init();
    jobPrinter_->ChangeBackgroundBrush(Brush(Color()));
    current_ = jobPrinter_.get();
    // This setup always starts from a new record, whereas AttachDevice keeps one that already
    // exists.
    pageSetup_.reset(CreatePageSetup());
    RefreshDevices();
}

void PrintManager::AttachDevice(plat::HDC dc) {
    jobPrinter_ = dc != nullptr ? std::make_unique<Printer>(dc) : std::make_unique<Printer>();
    jobPrinter_->Init();
    jobPrinter_->ChangeBackgroundBrush(Brush(Color()));
    // The assignment above destroyed the former job printer, to which current_ may still point, so
    // it has to be redirected before anything draws.
    current_ = jobPrinter_.get();
    if (!pageSetup_)
        pageSetup_.reset(CreatePageSetup());
    RefreshDevices();
}

// The text font, the geometry and the diagram font follow the current printers. A stored
// diagram face that is not installed gives way to the program's own, so that diagrams print as
// boards and not in whatever text face the font system would put in its place.
void PrintManager::RefreshDevices() {
    // The order matters: this sets lineHeight_, which FillPageSetup passes on, and the diagram
    // font size at the end needs both the filled geometry and the face chosen just before it.
    SetTextFont(settings_.NotaFont, textFontSize_);
    FillPageSetup(*pageSetup_);
    const SString stored = StoredDiagramFace();
    diagramFace_ = IsFontInstalled(stored) ? stored : DefaultDiagramFace();
    SetDiagramFontSize(*pageSetup_, 0);
}

SString PrintManager::StoredDiagramFace() const {
    return settings_.DiaFont.Len() > 0 ? settings_.DiaFont : SString(kStartDiagramFace);
}

SString PrintManager::DiagramFontFace() const {
    return diagramFace_;
}

// The program's own face holds the characters of the standard and the alternate table only.
int PrintManager::PrintedDiagramFontType() const {
    // In the program's own face a stored type from 2 to 5 therefore becomes 0, while 1 stays 1.
    if (DiagramFontFace().ICompare(DefaultDiagramFace()) == CompareEqual)
        return diagramFontType_ == 1 ? 1 : 0;
    return diagramFontType_;
}

// The plain size covers the eight squares of a board side, so 150 gives 18. Sized from the column,
// a width of 2400 at equal resolutions gives 2400 / 11 = 218, and one shrink step makes it 216.
// The result never drops below 2, even when the borders leave no height.
int PrintManager::SetDiagramFontSize(const PageSetup& setup, int shrinkSteps) {
    int height = setup.diagramDefaults.size / 8;
    if (setup.diagramDefaults.flags & PrintDiagram::kSizeFromColumn) {
        const Size dpi = measuring_.GetDPI();
        // Column width counts horizontal dots but a font height counts vertical ones: 1200 dots at
        // 300 by 600 dpi are as long as 2400 vertical dots. A zero horizontal resolution skips the
        // division.
        const int across =
            dpi.Width() > 0 ? setup.columnWidth * dpi.Height() / dpi.Width() : setup.columnWidth;
        const int between = setup.physicalHeight - setup.topBorder - setup.bottomBorder;
        height = std::min(across, between) / kColumnsPerDiagramFont;
    }
    diagramFontHeight_ = std::max(2, (height & ~1) - kShrinkStep * shrinkSteps);
    diagramFont_ = Font(DiagramFontFace(), diagramFontHeight_);
    return diagramFontHeight_;
}

int PrintManager::DrawPlayerSquare(int x, int y, bool black) {
    const int side = std::max(1, lineHeight_ - measuring_.GetHeightPixel(4));
    const Size dpi = measuring_.GetDPI();
    // Converts the vertical side to horizontal dots so that the figure is square on paper: a side
    // of 40 at 300 by 600 dpi becomes 20 across.
    const int across = std::max(1, side * dpi.Width() / std::max(1, dpi.Height()));
    current_->ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    current_->ChangeFillInBrush(Brush(black ? Color(0u, 0u, 0u) : Color()));
    current_->DrawRect(CRectangle(Point(x, y + (lineHeight_ - side) / 2), Size(across, side)));
    return across;
}

bool PrintManager::DrawFittedText(const SString& text, int x, int y, int width, std::int16_t weight,
                                  bool italic) {
    // Works on a copy, so weight, italic and colour do not leak into textFont_. The current device
    // keeps the changed font after the call, and callers that go on in the text font must select
    // it again.
    Font font = textFont_;
    font.ChangeWeight(weight);
    font.ChangeItalic(italic);
    font.ChangeColor(Color(0u, 0u, 0u));
    font.ChangeTransparent(true);
    current_->ChangeFont(font);
    const int textWidth = current_->GetTextSize(text, 0, StringToEnd).Width();
    const bool fits = textWidth <= width;
    if (fits)
        current_->DrawTextA(Point(x, y), text, 0, StringToEnd);
    else
        current_->DrawStretchText(Point(x, y), short(std::max(1, width)), text, 0, StringToEnd);
    return fits;
}

int PrintManager::PrintGame(GameCursor& cursor, int page) {
    // The GamePrinter lives for this call only; state that must last from one call to the next,
    // such as the resume points, is held by this manager.
    return GamePrinter(*this).PrintGame(cursor, page);
}

int PrintManager::PrintSelection(Database& database, const SortedLONGArr& selection,
                                 GameSearchMask* mask, int page) {
    return GamePrinter(*this).PrintSelection(database, selection, mask, page);
}

int PrintManager::PrintTrainingSheets(Database& database, const SortedLONGArr& selection,
                                      int page) {
    return TrainingSheetPrinter(*this).PrintTrainingSheets(database, selection, page);
}

int PrintManager::PrintScoreSheet(GameCursor& cursor, int page) {
    return ScoreSheetPrinter(*this).PrintScoreSheet(cursor, page);
}

int PrintManager::PrintProfile(const EvaluationArr& evaluations,
                               const std::vector<std::int32_t>& times, int plies, int page) {
    return ProfilePrinter(*this).PrintProfile(evaluations, times, plies, page);
}

int PrintManager::PrintSingleDiagram(GameCursor& cursor) {
    // A copy, so that filling in the position and size leaves the page's defaults untouched.
    PrintDiagram diagram = pageSetup_->diagramDefaults;
    DiagramPrinter::FillDiagram(diagram, cursor);
    const int started = StartPrintJob(PrintedJobTitle(&cursor, kDiagramJobMessage));
    if (started != 1)
        return started < 0 ? -1 : 0;
    diagramCounter_ = 1;
    BeginPage();
    // Sized again after the job has started, because the dialog may have changed the printer and
    // with it the column width.
    SetDiagramFontSize(*pageSetup_, 0);
    // Turns the font height back into a board size, the reverse of the division by 8 in
    // SetDiagramFontSize: a height of 218 gives 1744.
    if (diagram.flags & PrintDiagram::kSizeFromColumn)
        diagram.size = 8 * diagramFontHeight_;
    Point point(pageSetup_->contentLeft, pageSetup_->contentTop);
    DiagramPrinter(*this).Draw(point, diagram, false);
    EndPage();
    jobPrinter_->EndJob();
    return 0;
}

bool PrintManager::AskPrinter(const SString& title, std::string& output) {
    plat::PrinterSelection selection = plat::GetPrinterSelection();
    output = plat::PrintOutputPath(selection, title.GetStr());
    if (printDialog_ != nullptr) {
        if (selection.name.empty())
            plat::GetDefaultPrinter(&selection);
        selection.outputPath = output;
        // Cancelling leaves before any device is initialised again, so the printers, fonts and
        // geometry stay as they were.
        if (!printDialog_(selection))
            return false;
        // A dialog that leaves the path empty keeps the file proposed above.
        if (!selection.outputPath.empty())
            output = plat::PrintOutputPath(selection, title.GetStr());
        // The next printout is proposed in the folder chosen, under its own name.
        selection.outputPath = (std::filesystem::path(output).parent_path() / "").string();
    }
    // A printout for a system printer writes no file of the user's.
    if (!selection.systemPrinter.empty())
        output.clear();
    if (!selection.name.empty())
        measuring_.Init(selection);
    measuring_.ChangeBackgroundBrush(Brush(Color()));
    jobPrinter_->Init();
    // Resolution and paper may differ on the chosen printer, so everything measured on the former
    // one is computed again.
    RefreshDevices();
    return true;
}

bool PrintManager::MayWrite(const std::string& file) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // existing and raises no question.
    if (!std::filesystem::exists(file, error))
        return true;
    return AskYesNo(SString(file.c_str()) + " " + GetMessageText(kReplaceFileMessage),
                    kNoIsDefault);
}

int PrintManager::StartPrintJob(const SString& title) {
    const SString name = documentTitle_.Len() > 0 ? documentTitle_ : title;
    SString output;
    if (jobPrinter_->IsPrinting()) {
        std::string file;
        // The order of the tests matters: an empty file means a system printer, for which there is
        // nothing to replace and no question to ask.
        if (!AskPrinter(name, file) || (!file.empty() && !MayWrite(file)))
            return -1;
        output = SString(file.c_str());
    }
    // Callers call EndJob only after the answer 1; neither a cancelled nor a refused job has
    // anything to end.
    if (!jobPrinter_->StartJob(name, output)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(kJobRefusedMessage);
        return 0;
    }
    return 1;
}

int PrintManager::PrintText(RZText& text, int page) {
    FeedBackManager* feedback = GetFeedBackManager();
    // A refused operation returns before EndOperation, while every path after a successful start
    // passes through it, a cancelled dialog included.
    if (feedback != nullptr && !feedback->BeginOperation(GetMessageText(kPrintTextMessage)))
        return 0;
    const int started = StartPrintJob(SString("Text"));
    if (started == 1) {
        PrintTextPages(text, page);
        jobPrinter_->EndJob();
    }
    if (feedback != nullptr)
        feedback->EndOperation();
    return started < 0 ? -1 : 0;
}

// The text is laid out on the measuring device inside the borders; a page ends where the
// text says a page may end (at a line's bottom, or after a page break) and the next begins
// one unit below it.
void PrintManager::PrintTextPages(RZText& text, int page) {
    const PageSetup& setup = *pageSetup_;
    const int width = setup.contentWidth - setup.rightBorder - setup.leftBorder;
    const int height = setup.contentHeight - setup.bottomBorder - setup.topBorder;
    // The text holds a pointer to this manager's device, which is why the last line of the method
    // takes it away again.
    text.SetDevice(&measuring_);
    text.SetLayoutWidth(width);
    text.Layout();
    int pages = 0;
    // A first pass that only counts, so the page count covers the whole text even when one page is
    // printed. With page ends at 990 and 1985 in a text 2500 high, pages start at 0, 991 and 1986,
    // and the negative answer for the third ends the loop.
    for (int start = 0; start < text.TextHeight();) {
        ++pages;
        const int end = text.PageEnd(start, height);
        if (end < 0)
            break;
        start = end + 1;
    }
    pageCount_ = pages;
    int start = 0;
    // Page 3 steps over two pages; 0 and 1 step over none. A page past the end leaves start at -1,
    // and nothing is printed.
    for (int skipped = 1; skipped < page && start >= 0; ++skipped) {
        const int end = text.PageEnd(start, height);
        start = end < 0 ? -1 : end + 1;
    }
    while (start >= 0 && start < text.TextHeight()) {
        const int end = text.PageEnd(start, height);
        jobPrinter_->StartPage();
        current_ = jobPrinter_.get();
        const int last = end < 0 ? text.TextHeight() : end;
        // The vertical shift brings row start to the top border: with start 991 and a border of
        // 100 the shift is -891, so row 991 lands at 100.
        text.Paint(*current_, CRectangle(0, start, width, last), setup.leftBorder,
                   setup.topBorder - start);
        jobPrinter_->EndPage();
        if (page > 0 || end < 0)
            break;
        start = end + 1;
    }
    text.SetDevice(nullptr);
}

void PrintManager::SelectFont(const Font& font) {
    // There is no job printer before the setup methods have run. The null device is not reached
    // from here, so BeginPage sets its font itself.
    if (jobPrinter_)
        jobPrinter_->ChangeFont(font);
    measuring_.ChangeFont(font);
}

int PrintManager::PageNumber() const {
    // While page n is open the counter stands at 2n, so the first page, at 2, carries
    // firstPageNumber itself.
    return pageSetup_->firstPageNumber + jobPrinter_->GetCurPage() / 2 - 1;
}

void PrintManager::BeginPage() {
    // The counter's next value is the page about to begin, as StartPage would make it.
    const int page = (jobPrinter_->GetCurPage() + 1) / 2;
    // Between pages the counter is odd: 5 gives (5 + 1) / 2 = page 3. Pages after the requested
    // one go to the null device too.
    pageOnPrinter_ = requestedPage_ == 0 || page == requestedPage_;
    if (pageOnPrinter_)
        jobPrinter_->StartPage();
    else
        jobPrinter_->SetCurPage(jobPrinter_->GetCurPage() + 1);
    current_ = pageOnPrinter_ ? static_cast<OutputDevice*>(jobPrinter_.get()) : &nullDevice_;
    textFont_.ChangeWeight(kNormalWeight);
    current_->ChangeFont(textFont_);
    SelectFont(textFont_);
    DrawHeader();
    DrawPageNumber();
    DrawFooter();
}

void PrintManager::EndPage() {
    // Must take the same branch as BeginPage did, so that the counter steps once at each end of a
    // page, printed or not.
    if (pageOnPrinter_)
        jobPrinter_->EndPage();
    else
        jobPrinter_->SetCurPage(jobPrinter_->GetCurPage() + 1);
    pageOnPrinter_ = false;
    // The counter is now 2n + 1, and the integer division gives n.
    pageCount_ = jobPrinter_->GetCurPage() / 2;
}

std::optional<int> PrintManager::AlignedX(std::uint32_t flags, std::uint32_t field, int width,
                                          int textWidth) {
    const std::uint32_t align = flags & field;
    if (align == 0)
        return std::nullopt;
    // A text wider than the line has no spare width and starts at the left whatever the alignment.
    const int spare = std::max(0, width - textWidth);
    // With the field 0x300, a width of 1000 and a text of 300, the flags 0x100 give 0, 0x200 gives
    // 700 and 0x300 gives 350.
    if (align == field)
        return spare / 2;
    return align == LowBit(field) ? 0 : spare;
}

void PrintManager::DrawFurnitureText(const SString& text, std::uint32_t field, int y) {
    const PageSetup& page = *pageSetup_;
    const int width = current_->GetTextSize(text, 0, StringToEnd).Width();
    if (const std::optional<int> x = AlignedX(page.layoutStatus, field, page.contentWidth, width))
        current_->DrawTextA(Point(page.contentLeft + *x, y), text, 0, StringToEnd);
}

void PrintManager::DrawHeader() {
    const PageSetup& page = *pageSetup_;
    if (!(page.layoutStatus & PageSetup::kHeaderBlock))
        return;
    SString text = page.topLine;
    ExpandPlaceholders(text);
    DrawFurnitureText(text, kHeaderAlign, page.contentTop - 2 * lineHeight_);
    // The rule runs just below the top of the line between header text and content: with
    // contentTop 200 and line height 40 the text is at 120 and the rule at 161. It is drawn even
    // when the alignment field is 0 and the text is left out.
    const int y = page.contentTop - lineHeight_ + 1;
    current_->ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    current_->DrawLine(Point(page.contentLeft + page.contentWidth, y), Point(page.contentLeft, y));
}

void PrintManager::DrawPageNumber() {
    const PageSetup& page = *pageSetup_;
    if (!(page.layoutStatus & (kPageNumberTop | kPageNumberBottom)))
        return;
    // The bottom position wins when both bits are set. Either way the number shares the line of
    // the footer or header text, so only the alignment fields keep the two apart.
    const int y = (page.layoutStatus & kPageNumberBottom) ? page.ContentBottom() + lineHeight_
                                                          : page.contentTop - 2 * lineHeight_;
    DrawFurnitureText(SString(PageNumber()), kPageNumberAlign, y);
}

void PrintManager::DrawFooter() {
    const PageSetup& page = *pageSetup_;
    if (!(page.layoutStatus & PageSetup::kFooterBlock))
        return;
    SString text = page.bottomLine;
    ExpandPlaceholders(text);
    const int y = page.ContentBottom() + lineHeight_;
    DrawFurnitureText(text, kFooterAlign, y);
    current_->ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    current_->DrawLine(Point(page.contentLeft + page.contentWidth, y - 1),
                       Point(page.contentLeft, y - 1));
}

Point PrintManager::NextColumn(Point& point, int& breaks) {
    const PageSetup& page = *pageSetup_;
    // breaks is the index of the column being entered. After the last column the rules must be
    // drawn before EndPage, while the finished page is still the current device's, and the index
    // starts again at 0.
    if (++breaks >= page.columns) {
        DrawColumnRules(page.contentTop, page.ContentBottom());
        EndPage();
        BeginPage();
        breaks = 0;
    }
    // With columns 900 wide, a gap of 100, contentLeft 150 and a blank of 10, column 1 begins at
    // 1000 + 150 - 10 = 1140.
    point = Point(breaks * (page.columnWidth + page.gap) + page.contentLeft - spaceWidth_,
                  page.contentTop);
    return point;
}

void PrintManager::DrawColumnRules(int y1, int y2) {
    const PageSetup& page = *pageSetup_;
    if (page.columns < 2 || !(page.pageStatus & PageSetup::kColumnRules))
        return;
    current_->ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    for (int i = 1; i < page.columns; ++i) {
        // With columns 900 wide, a gap of 100 and contentLeft 150, the first rule is at 150 - 50 +
        // 1000 = 1100, midway between 1050 and 1150.
        const int x = page.contentLeft - page.gap / 2 + i * (page.columnWidth + page.gap);
        current_->DrawLine(Point(x, y2), Point(x, y1));
    }
}

std::optional<PrintResumePoint> PrintManager::FindResumePoint() {
    if (requestedPage_ <= 1 || resumePoints_.empty())
        return std::nullopt;
    // The points are recorded in item order, so their page counters never decrease.
    const auto after = std::partition_point(
        resumePoints_.begin(), resumePoints_.end(),
        [this](const PrintResumePoint& p) { return p.pageCounter < 2 * requestedPage_; });
    if (after == resumePoints_.begin())
        return std::nullopt;
    const PrintResumePoint point = *(after - 1);
    // One less than recorded, because BeginPage steps the counter again. For requested page 4,
    // points with counters below 8 qualify; one at 6 sets the counter to 5, and layout resumes on
    // page 3.
    jobPrinter_->SetCurPage(point.pageCounter - 1);
    return point;
}

void PrintManager::RecordResumePoint(int item, int column, Point start) {
    // The number of points serves as the next item to record, so items have to arrive in ascending
    // order from 0. Laying out the same items again for another page adds no duplicates.
    if (requestedPage_ == 0 || item < int(resumePoints_.size()))
        return;
    // Call this while the page is open, when the counter is even, as FindResumePoint expects. The
    // diagram counter is stored so that numbering can continue from this item.
    resumePoints_.push_back(PrintResumePoint{item, jobPrinter_->GetCurPage(), column,
                                             diagramCounter_, start.X(), start.Y()});
}

void PrintManager::ExpandPlaceholders(SString& text) const {
    SString name;
    // Without frame settings the name stays empty and "@N" is replaced by nothing.
    if (const FrameParams* frame = GetFrameSettings())
        name = UserName(frame->UserFirst, frame->UserLast);
    text = ExpandPlaceholders(text, International().GetDate(Date()), name);
}

SString PrintManager::UserName(const SString& first, const SString& last) {
    SString name = first;
    if (first.Len() > 0 && last.Len() > 0)
        name += " ";
    name += last;
    return name;
}

SString PrintManager::ExpandPlaceholders(const SString& text, const SString& date,
                                         const SString& userName) {
    SString expanded;
    const unsigned length = text.Len();
    // A single pass over the source, so inserted text is not expanded again: a user name
    // containing "@D" stays as it is. "@@D" gives "@" and the date, and an "@" at the very end is
    // copied.
    for (unsigned i = 0; i < length; ++i) {
        const char next = i + 1 < length ? text[i + 1] : '\0';
        if (text[i] == '@' && next == 'D') {
            expanded += date;
            ++i;
        } else if (text[i] == '@' && next == 'N') {
            expanded += userName;
            ++i;
        } else {
            expanded += text[i];
        }
    }
    return expanded;
}
