#pragma once
// PrintManager: produces the printed pages of one print view. It owns the printer devices (the
// measuring printer, the job printer that receives the pages and the device without context
// that receives the pages not asked for), the text and diagram fonts, the page geometry, the
// page and column cursor with the resume points, and it draws the page furniture: header
// line, footer line, page number and column rules.
#include "app/printing/pagesetup.h"
#include "app/printing/printresumepoint.h"
#include "framework/draw/font.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/printer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChessPrintParams;
class Database;
class EvaluationArr;
class GameCursor;
class GameSearchMask;
class SortedLONGArr;
class PrinterSetupParams;
class RZText;

class PrintManager {
public:
    // Header and page-number placement bits of the layout status: each field's low bit draws
    // at the left, its high bit at the right, both centre the text; 0 draws nothing.
    static constexpr std::uint32_t kPageNumberTop = 0x010;
    static constexpr std::uint32_t kPageNumberBottom = 0x020;
    static constexpr std::uint32_t kPageNumberAlign = 0x0C0;
    static constexpr std::uint32_t kHeaderAlign = 0x300;
    static constexpr std::uint32_t kFooterAlign = 0xC00;
    // The diagram font types of the character tables (0-5); any other stored value reads as 0.
    static constexpr std::int32_t kDiagramFontTypes = 6;

    // Reads the print settings; the fonts at their starting faces, the page count 0, no page
    // requested, diagram counter 1, space width 6, line height from the notation font size.
    // The settings must outlive the manager.
    explicit PrintManager(const ChessPrintParams& settings);
    // A new, empty geometry record.
    virtual PageSetup* CreatePageSetup();
    virtual ~PrintManager();
    // The text font becomes `face` at `size` points, transparent, on the job printer and on the
    // measuring printer; remembers the size, measures the space width; answers the line height.
    virtual int SetTextFont(const SString& face, int size);
    // Fills the geometry record from the settings and the measuring printer.
    virtual void FillPageSetup(PageSetup& setup);

    // What the print dialog answers: true with the printer and the output file chosen in
    // `selection` (which starts as the current printer with the file the printout would write),
    // false when the user cancels.
    using PrintDialogFunction = bool (*)(plat::PrinterSelection& selection);
    // Binds the print dialog that real printing asks first (null unbinds it; without one the
    // current printer is taken as it is).
    static void BindPrintDialog(PrintDialogFunction dialog) { printDialog_ = dialog; }

    // Binds both printers to the stored printer choice (the application's printer when no
    // records are stored, or when they cannot be read) and sets fonts and geometry.
    void SetupDefaultPrinter(const PrinterSetupParams& records);
    // A new job printer on `dc` (of a preview), or on a context of its own when dc is null; it
    // becomes the current device; fonts and geometry follow it.
    void AttachDevice(plat::HDC dc);
    // Asks for the printer and the file before real printing of the document titled `title`:
    // the dialog starts from the application's printer with the file it would write for the
    // document (plat::PrintOutputPath). On OK the printers, fonts and geometry follow the choice,
    // `output` is the chosen file (empty for a system printer, which writes none of the user's
    // files), and the application's printer keeps the file's folder, so
    // that the next printout is proposed there under its own name. Without a bound dialog
    // `output` is the file the application's printer names. False when the user cancels.
    bool AskPrinter(const SString& title, std::string& output);
    // Whether the printout may write `file`: true when no file is there, else the answer to the
    // question whether to replace it (Yes and No, No the default; No without a feedback
    // manager).
    static bool MayWrite(const std::string& file);
    // The start of every job. The job is titled with the document title when one is set, else
    // with `title`: that title names the PDF and its file. When the job printer prints, the
    // printer and the file are asked for first, and an existing file is replaced only after
    // the question (MayWrite). Answers 1 when the job runs, -1 when the dialog was cancelled or
    // the file is not to be replaced (nothing printed), 0 when the printer refused the job
    // (error message 91 shown).
    int StartPrintJob(const SString& title);
    // The title of the document printed (the game's, the database's), which names the jobs'
    // PDFs and their files in place of the jobs' own titles; empty: each job's own.
    void SetDocumentTitle(const SString& title) { documentTitle_ = title; }
    const SString& DocumentTitle() const { return documentTitle_; }
    // Prints an editor text: its pages without page furniture, or only page `page` when it is
    // above 0; the page count becomes the text's number of pages. Answers 0, or -1 when the
    // printer dialog or the question before replacing a file was answered Cancel or No.
    int PrintText(RZText& text, int page);

    // Sizes the diagram font for the page's diagram defaults: from the column width (or the page
    // height between the borders when smaller) / 11 when sized from the column, else from the
    // diagram size / 8; made even, 2 smaller per shrink step. Answers the font height.
    int SetDiagramFontSize(const PageSetup& setup, int shrinkSteps);
    // Draws a small square of the player's colour (white or black filled, black outline) at the
    // start of the line at y, centred on it, as wide on paper as high; answers its width.
    int DrawPlayerSquare(int x, int y, bool black);
    // Draws a text on the current device at the weight (italic when asked), squeezed to `width`
    // when wider; answers whether it fitted without squeezing.
    bool DrawFittedText(const SString& text, int x, int y, int width, std::int16_t weight,
                        bool italic = false);
    // Prints the cursor's game (see GamePrinter::PrintGame).
    int PrintGame(GameCursor& cursor, int page);
    // Prints the selected games of the database (see GamePrinter::PrintSelection).
    int PrintSelection(Database& database, const SortedLONGArr& selection, GameSearchMask* mask,
                       int page);
    // Prints the training questions of the selected games as sheets (see
    // TrainingSheetPrinter::PrintTrainingSheets).
    int PrintTrainingSheets(Database& database, const SortedLONGArr& selection, int page);
    // Prints the cursor's game as a score sheet (see ScoreSheetPrinter::PrintScoreSheet).
    int PrintScoreSheet(GameCursor& cursor, int page);
    // Prints the evaluation profile of a game (see ProfilePrinter::PrintProfile).
    int PrintProfile(const EvaluationArr& evaluations, const std::vector<std::int32_t>& times,
                     int plies, int page);
    // Prints the cursor's position as a diagram alone on a page, titled with the game's title.
    // Answers 0, or -1 when the printer dialog or the question before replacing a file was
    // answered Cancel or No.
    int PrintSingleDiagram(GameCursor& cursor);

    // Makes the font current on the job printer and on the measuring printer.
    void SelectFont(const Font& font);

    // Starts a page and draws its header, page number and footer. With a requested page, the
    // pages before it are laid out on the device without context and not started on the job
    // printer (its page counter still steps), so only the requested page is printed.
    void BeginPage();
    // Ends the page; the page count is the job printer's page counter / 2.
    void EndPage();
    // Moves the flow to the next column, or to the next page after the last column; answers the
    // new point (also stored in `point`).
    Point NextColumn(Point& point, int& breaks);
    // Vertical rules in the middle of each gap from y1 to y2, with two or more columns and the
    // rule bit of the page status set.
    void DrawColumnRules(int y1, int y2);
    // With a page above 1 requested, the last recorded point whose page lies before it; its
    // page counter minus 1 becomes the job printer's page counter. None otherwise.
    std::optional<PrintResumePoint> FindResumePoint();
    // Records where item `item` begins, when a page is requested and the item is not recorded.
    void RecordResumePoint(int item, int column, Point start);
    // Replaces "@D" by today's date and "@N" by the user's first and last name (the frame
    // settings' "UserFirst" and "UserLast"); any other "@" stays.
    void ExpandPlaceholders(SString& text) const;
    // The user's name as "@N" gives it: first and last name with a blank between them, only
    // the one known when the other is empty.
    static SString UserName(const SString& first, const SString& last);
    // The text of the placeholders expanded with the given date and user name.
    static SString ExpandPlaceholders(const SString& text, const SString& date,
                                      const SString& userName);
    // The x of a text `textWidth` wide in a line `width` wide by the alignment field `field`
    // of `flags` (left: 0; right: the spare width; both bits: half of it; never below 0); none
    // when the field is 0.
    static std::optional<int> AlignedX(std::uint32_t flags, std::uint32_t field, int width,
                                       int textWidth);

    PageSetup& Setup() { return *pageSetup_; }
    const ChessPrintParams& Settings() const { return settings_; }
    Printer& MeasuringPrinter() { return measuring_; }
    Printer* JobPrinter() { return jobPrinter_.get(); }
    OutputDevice& CurrentDevice() { return *current_; }
    bool DrawsOnPrinter() const { return current_ == jobPrinter_.get(); }
    int LineHeight() const { return lineHeight_; }
    int SpaceWidth() const { return spaceWidth_; }
    int PageCount() const { return pageCount_; }
    int RequestedPage() const { return requestedPage_; }
    void SetRequestedPage(int page) { requestedPage_ = page; }
    int DiagramFontType() const { return diagramFontType_; }
    int DiagramCounter() const { return diagramCounter_; }
    void SetDiagramCounter(int counter) { diagramCounter_ = counter; }
    const Font& TextFont() const { return textFont_; }
    const Font& DiagramFont() const { return diagramFont_; }
    int DiagramFontHeight() const { return diagramFontHeight_; }
    // The diagram face the printout uses: the stored one (a start face when none is stored);
    // once the printers are set up, the program's own in place of one not installed.
    SString DiagramFontFace() const;
    // The font type diagrams are drawn with: the stored type, but in the program's own face
    // any type other than the alternate one draws as the standard one.
    int PrintedDiagramFontType() const;
    // The number printed on the job printer's current page.
    int PageNumber() const;

private:
    void RefreshDevices();
    SString StoredDiagramFace() const;
    void DrawHeader();
    void DrawPageNumber();
    void DrawFooter();
    void DrawFurnitureText(const SString& text, std::uint32_t field, int y);
    void PrintTextPages(RZText& text, int page);

    inline static PrintDialogFunction printDialog_ = nullptr;

    const ChessPrintParams& settings_;
    SString documentTitle_;
    std::unique_ptr<Printer> jobPrinter_;
    int requestedPage_ = 0;
    int pageCount_ = 0;
    int diagramFontType_ = 0;
    SString diagramFace_;
    int diagramCounter_ = 1;
    int spaceWidth_ = 6;
    Printer measuring_;
    OutputDevice nullDevice_{nullptr};
    OutputDevice* current_ = nullptr;
    std::unique_ptr<PageSetup> pageSetup_;
    Font diagramFont_;
    int diagramFontHeight_ = 0;
    Font textFont_;
    int lineHeight_ = 0;
    int textFontSize_ = 0;
    bool pageOnPrinter_ = false;
    std::vector<PrintResumePoint> resumePoints_;
};
