/*
 * Turns keys, mouse actions, clipboard contents and scrollbar steps into changes of one document,
 * its cursor and the scroll position, and paints the result. An edit changes the document, moves
 * the cursor and then runs Relayout, which refreshes the layout, the cursor's line and style, the
 * scrollbar and the caret, in that order. Cursor moves go through Select or ExtendTo, which clamp
 * to the text length and place the caret without a new layout. Text positions and line tops are in
 * document pixels, while the caret and mouse points are in window pixels; scrollY is the
 * difference between them. Rich copies are shared between windows through function-local statics
 * and matched to the clipboard by their plain text.
 */
#include "app/editor/window/editwindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/internaltextlink.h"
#include "framework/draw/brush.h"
#include "framework/window/clipboard.h"
#include "framework/window/inputevent.h"
#include "framework/window/scrollbar.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
// The progress texts of writing a text as HTML: writing, preparing, done.
constexpr int kHtmlWritingMessage = 1977;
constexpr int kHtmlPreparingMessage = 1978;
constexpr int kHtmlDoneMessage = 4;

// Copies the square images of diagrams (the "HTML/gif" folder of the program's resources) into
// a "gif" folder of the page's folder; false when they are not there or a copy failed.
bool CopySquareImages(const std::string& pageFolder) {
    std::error_code error;
    const std::filesystem::path source =
        std::filesystem::path(plat::GetResourceFolder()) / "HTML" / "gif";
    // A missing folder ends the copy here, before a target folder is created.
    if (!std::filesystem::is_directory(source, error))
        return false;
    const std::filesystem::path target = std::filesystem::path(pageFolder) / "gif";
    // The error code is consulted instead of the return value, because create_directories also
    // returns false when the folder already exists.
    std::filesystem::create_directories(target, error);
    // The result is kept now because the directory iterator below reuses the same error object and
    // would overwrite it.
    bool copied = !error;
    for (const auto& entry : std::filesystem::directory_iterator(source, error))
        if (entry.path().extension() == ".gif") {
            // A failure is held per file, so one picture that cannot be copied makes the result
            // false but the remaining ones are still tried.
            std::error_code failed;
            std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, failed);
            copied = copied && !failed;
        }
    return copied && !error;
}

// The width of the scrollbar the page width leaves room for.
constexpr int kScrollBarWidth = 16;
// Pixels a line step of a read-only window or a wheel notch scrolls.
constexpr int kScrollStep = 16;
// Clipboard texts this long or longer are ignored.
constexpr unsigned kMaxClipboardText = 0x3FFFF;
// The scrollbar's window style (vertical, top-aligned) and the highest thumb position.
constexpr int kScrollBarStyle = 0x6000;
constexpr int kMaxThumb = 30000;
// The window's own background colour.
constexpr const char* kBackgroundColour = "#FEFDE8";
// The drag selection's autoscroll interval in milliseconds.
constexpr unsigned long kAutoScrollInterval = 200;
// The line step of an empty layout.
constexpr int kDefaultLineStep = 12;
// Modifier bits of the framework's key codes.
constexpr std::uint16_t kShift = 0x1000;
constexpr std::uint16_t kCtrl = 0x2000;
constexpr std::uint16_t kAlt = 0x4000;
// The figurine characters Ctrl+Alt with B, K, N, P, Q, R insert.
constexpr struct {
    char letter;
    std::uint8_t figurine;
} kFigurines[] = {{'B', 165}, {'K', 162}, {'N', 164}, {'P', 167}, {'Q', 163}, {'R', 166}};

// The text and the rich fragment of the last copy made in any editor window.
SString& LastCopiedText() {
    static SString text;
    return text;
}
std::unique_ptr<TextFragment>& LastCopiedFragment() {
    static std::unique_ptr<TextFragment> fragment;
    return fragment;
}

// Tells whether the position directly follows a paragraph end or page break. Position 0 has no
// character before it and answers false.
bool IsParagraphStart(const RZText& text, std::size_t position) {
    if (position == 0)
        return false;
    const std::uint8_t before = text.GetChar(position - 1);
    return before == RZText::kParagraphEnd || before == RZText::kPageBreak;
}
} // namespace

// Members are built in the order the class declares them, so the document exists before the cursor
// binds to its attributes. The first layout uses the default page width; Resize replaces it once
// the real size is known.
EditWindow::EditWindow(Window* parent, EditorLinkManager& links)
    : Window(parent, kStyle, 0), document(std::make_unique<RZText>(this)), links(links),
      undo(*this), scrollBar(std::make_unique<ScrollBar>(this, kScrollBarStyle)),
      cursor(document->GetBody().attributes) {
    caret.Init(this);
    scrollBar->ChangeRange(Range(0, 0));
    scrollBar->ChangeScrollHdl(Link(this, static_cast<Link::Function>(&EditWindow::OnScrollBar)));
    autoScroll.ChangeTimeout(kAutoScrollInterval);
    autoScroll.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&EditWindow::OnAutoScroll)));
    document->SetLayoutWidth(pageWidth);
    document->Layout();
    // The bar keeps the platform's colours until a texture is given.
    Window::ChangeBackgroundTexture(Texture(Color(SString(kBackgroundColour))));
    RefreshClip();
}

// The timer is stopped first so that no tick arrives during teardown, and the scrollbar, a child
// of this window, is destroyed before the Window base is.
EditWindow::~EditWindow() {
    autoScroll.Stop();
    caret.Destroy();
    scrollBar.reset();
}

void EditWindow::ChangeBackgroundTexture(const Texture& texture) {
    Window::ChangeBackgroundTexture(Texture(Color(SString(kBackgroundColour))));
    scrollBar->ChangeBackgroundTexture(texture);
    Invalidate();
}

// Loads a new text as a fresh start: undo is emptied, the cursor returns to position 0 and the
// view to the top. An empty chars string skips loading and counts as success.
bool EditWindow::SetText(const SString& chars, const SString& format) {
    const bool wasModified = modified;
    links.SetProvisional(false);
    document->Clear();
    links.SetProvisional(true);
    undo.Clear();
    // The old position could lie beyond the end of the new text, so the cursor is rebuilt instead
    // of being adjusted.
    cursor = TextCursor(document->GetBody().attributes);
    bool loaded = true;
    if (chars.Len() > 0)
        loaded = document->Load(chars, format, links);
    // Replacing the text through this method is not an edit by the user: the modified flag keeps
    // the value it had before the call.
    modified = wasModified;
    ScrollBy(0, -scrollY, true);
    Relayout();
    return loaded;
}

bool EditWindow::GetText(SString& chars, SString& format) const {
    return document->Save(chars, format);
}

void EditWindow::SetEditable(bool value) {
    if (value == editable)
        return;
    // The flag is set before PlaceCaret runs, because PlaceCaret reads it to decide whether the
    // caret shows.
    editable = value;
    if (editable) {
        caret.SetSize(Size(1, cursor.style.GetFont().GetHeight()));
        caret.SetPos(Point(0, 0));
        caret.Show();
        // Replaces the provisional position at the origin and hides the caret again if a selection
        // exists.
        PlaceCaret();
    } else {
        caret.Hide();
    }
}

void EditWindow::Relayout() {
    document->Layout();
    Relayout(cursor.position, 0);
}

// Brings all state derived from the text up to date after a change. A delta of zero means the
// layout is already current, as after the full layout above; otherwise the document repairs its
// layout from the position, +3 for three characters inserted and -3 for three removed.
void EditWindow::Relayout(std::size_t position, std::ptrdiff_t delta) {
    if (delta != 0)
        document->Relayout(position, delta);
    // The text may have changed at the same position: the formats are read again.
    cursor.style.Select(cursor.position, cursor.length);
    cursor.style.Update();
    cursor.line.MoveTo(document->GetLayout(), cursor.MovingEnd());
    // Runs before PlaceCaret: it pulls scrollY back into the new text height and sets thumbScale,
    // and scrolling to the caret uses both.
    UpdateScrollBar();
    PlaceCaret();
    Invalidate();
}

void EditWindow::PlaceCaret() {
    std::size_t line = 0;
    const int x = document->XOfPosition(cursor.MovingEnd(), line);
    const auto& lines = document->GetLayout().GetLines();
    if (line >= lines.size())
        return;
    // Scrolling comes before the caret is positioned, since it can change the scrollY that is
    // subtracted below.
    ScrollLineIntoView(line, false);
    const CTextLine& l = lines[line];
    caret.SetSize(Size(1, l.ascent + l.descent));
    caret.SetPos(Point(x, l.top - scrollY));
    // The caret's rectangle is kept current even while it is hidden by a selection, because
    // vertical cursor movement reads its x from there.
    if (editable && cursor.length == 0)
        caret.Show();
    else
        caret.Hide();
}

bool EditWindow::InsertChars(const std::uint8_t* bytes, std::size_t count, bool takeRightStyle,
                             bool shiftLinks) {
    // The record is made while the selection still stands, so the deletion that follows is told
    // not to record itself.
    undo.RecordInsertion(count);
    if (cursor.length > 0)
        DeleteSelection(false);
    if (!document->InsertChars(cursor.position, bytes, count, takeRightStyle, shiftLinks))
        return false;
    // The layout is repaired from where the insertion began, not from the cursor's new place
    // behind it. A deleted selection has already had its own Relayout.
    const std::size_t at = cursor.position;
    cursor.position += count;
    cursor.anchor = cursor.position;
    modified = true;
    Relayout(at, static_cast<std::ptrdiff_t>(count));
    return true;
}

// Callers that replace a selection pass false because they have recorded their insertion
// beforehand; plain deletions pass true. Without a selection nothing is recorded or marked as
// modified.
void EditWindow::DeleteSelection(bool recordUndo) {
    if (cursor.length == 0)
        return;
    if (recordUndo)
        undo.RecordDeletion();
    const std::size_t removed = cursor.length;
    document->DeleteRange(cursor.position, removed);
    cursor.length = 0;
    cursor.anchor = cursor.position;
    modified = true;
    Relayout(cursor.position, -static_cast<std::ptrdiff_t>(removed));
}

std::unique_ptr<TextFragment> EditWindow::CopySelection() const {
    if (cursor.length == 0)
        return nullptr;
    auto fragment = std::make_unique<TextFragment>();
    document->CopyFragment(*fragment, cursor.position, cursor.length);
    return fragment;
}

void EditWindow::Copy() {
    std::unique_ptr<TextFragment> selection = CopySelection();
    if (!selection)
        return;
    // The rich fragment stays in this window, a second copy goes to the shared slot for other
    // editor windows, and the clipboard itself receives the plain text.
    localClip = std::move(selection);
    const SString plain = localClip->ToPlainText();
    Clipboard::Clear();
    Clipboard::CopyString(plain);
    LastCopiedText() = plain;
    LastCopiedFragment() = std::make_unique<TextFragment>(*localClip);
}

// Decides which fragment stands for the clipboard, preferring one with formatting. If bold "abc"
// was copied in another editor window and the clipboard still reads "abc", the shared rich
// fragment is cloned; if it now reads "xyz", a plain fragment is made and the shared one is
// dropped. An empty or overlong clipboard text leaves the current clip in place.
void EditWindow::RefreshClip() {
    const SString text = Clipboard::PasteString();
    if (text.Len() == 0 || text.Len() >= kMaxClipboardText)
        return;
    // Equal plain text is taken to mean the clipboard still holds this window's own clip, so its
    // formatting is kept.
    if (localClip && localClip->ToPlainText() == text)
        return;
    if (LastCopiedFragment() && LastCopiedFragment()->ToPlainText() == text) {
        localClip = std::make_unique<TextFragment>(*LastCopiedFragment());
        return;
    }
    localClip = std::make_unique<TextFragment>(text);
    LastCopiedFragment().reset();
}

void EditWindow::Paste() {
    // Links made from the program's copied items take precedence over text, and are asked for only
    // when the window is editable.
    if (LinkManager* program = LinkManager::GetInstalled(); program != nullptr && editable) {
        std::vector<std::unique_ptr<AHyperLink>> made = program->ClipboardLinks(links);
        if (!made.empty()) {
            InsertLinks(std::move(made));
            return;
        }
    }
    RefreshClip();
    if (!localClip)
        return;
    // A paste over the length limit changes nothing, its undo record included.
    const std::size_t length = document->GetLength() - cursor.length;
    if (length + localClip->GetLength() > RZText::kMaxLength)
        return;
    // InsertFragment records nothing for undo itself, so the caller does it first, while the
    // selection to be replaced still exists.
    undo.RecordInsertion(localClip->GetLength());
    InsertFragment(*localClip, true);
}

// Inserts the links one after another at a running position and lays the text out once at the end.
// The length limit is checked before anything is recorded or deleted, with the selection counted
// as already gone.
bool EditWindow::InsertLinks(std::vector<std::unique_ptr<AHyperLink>> made) {
    if (!editable || made.empty())
        return false;
    // One anchor for each link and a blank between neighbours: three links need 3 * 2 - 1 = 5
    // characters. The check for an empty list above keeps this unsigned value from wrapping.
    const std::size_t count = made.size() * 2 - 1;
    if (document->GetLength() - cursor.length + count > RZText::kMaxLength)
        return false;
    undo.RecordInsertion(count);
    if (cursor.length > 0)
        DeleteSelection(false);
    const std::size_t at = cursor.position;
    std::size_t position = at;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (i > 0) {
            const std::uint8_t blank = ' ';
            if (!document->InsertChars(position, &blank, 1, false, true))
                break;
            ++position;
        }
        // The owner has to be set before the move, which leaves the pointer in the list null.
        made[i]->SetOwner(&links);
        position +=
            static_cast<std::size_t>(document->InsertLink(position, std::move(made[i]), false));
    }
    cursor.position = position;
    cursor.anchor = position;
    modified = true;
    // The delta is the distance really covered, which is smaller than count if the loop stopped
    // early.
    Relayout(at, static_cast<std::ptrdiff_t>(position - at));
    return true;
}

// Serves callers that have dealt with undo themselves, such as Paste. A selection is subtracted
// from the length before the limit is tested, so replacing 10 characters by 10 fits even in a full
// text.
bool EditWindow::InsertFragment(const TextFragment& fragment, bool remap) {
    if (document->GetLength() - cursor.length + fragment.GetLength() > RZText::kMaxLength)
        return false;
    if (cursor.length > 0)
        DeleteSelection(false);
    // Measured after the selection is gone, so that the growth of the document, and not the
    // fragment's nominal length, moves the cursor and drives the layout.
    const std::size_t before = document->GetLength();
    if (!document->InsertFragment(fragment, 0, fragment.GetLength(), cursor.position, links, remap))
        return false;
    const std::size_t at = cursor.position;
    cursor.position += document->GetLength() - before;
    cursor.anchor = cursor.position;
    modified = true;
    Relayout(at, static_cast<std::ptrdiff_t>(document->GetLength() - before));
    return true;
}

// Searches a byte copy of the text. A match that starts exactly at the cursor counts, and an empty
// search text answers -1 without searching.
long EditWindow::Find(const SString& text, bool ignoreCase, bool moveCursor) {
    if (text.Len() == 0)
        return -1;
    std::string body(reinterpret_cast<const char*>(document->GetBody().chars.GetData()),
                     document->GetLength());
    std::string wanted(text.GetStr(), text.Len());
    // Case is folded byte for byte, which keeps the length, so an index in the folded copy is also
    // a position in the document.
    if (ignoreCase) {
        const auto lower = [](std::string& s) {
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        };
        lower(body);
        lower(wanted);
    }
    std::size_t found = body.find(wanted, cursor.position);
    if (found == std::string::npos) {
        found = body.find(wanted);
        if (found != std::string::npos && found >= cursor.position)
            found = std::string::npos;
    }
    if (found == std::string::npos)
        return -1;
    // The selection covers the match, and its line is then put at the top of the window as far as
    // the text's end allows. Without moveCursor the call only reports the position.
    if (moveCursor) {
        Select(found, wanted.size());
        ScrollLineIntoView(document->GetLayout().LineOf(found), true);
    }
    return static_cast<long>(found);
}

void EditWindow::Undo() {
    undo.Undo();
}

void EditWindow::CheckLinks() {
    document->GetLinks().RelinkAll(links);
}

bool EditWindow::SaveAsHtml(HtmlOutput& out, HtmlGenerator& generator, const SString& title) {
    generator.ShowProgress(SString());
    generator.ShowProgress(GetUiMessageText(kHtmlWritingMessage));
    generator.ShowProgress(GetUiMessageText(kHtmlPreparingMessage));
    document->PrepareHtml(generator);
    // Preparing gives every paragraph its first character's alignment: lay it out again.
    Relayout();
    if (!document->WriteHtmlPage(generator, out, title)) {
        generator.ShowProgress(SString("Cancelled"));
        return false;
    }
    // The page's diagrams are drawn from square images beside it: they go with the page, and
    // the user hears when they could not.
    if ((generator.UsesSquareImages() || generator.GetOptions().copyPictures) &&
        !CopySquareImages(generator.GetOutputFolder()))
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("The diagram pictures could not be copied to ") +
                                SString(generator.GetOutputFolder().c_str()) + "gif");
    // Reached even when the pictures could not be copied: the page itself has been written, so the
    // result is still true.
    generator.ShowProgress(GetUiMessageText(kHtmlDoneMessage));
    return true;
}

// The single place where scrollY changes. The target is held between 0 and the hidden height: with
// a text of 500 pixels and a page of 200 the limit is 300, so from 280 a step of 48 moves only 20.
// When nothing moves, there is no repaint.
void EditWindow::ScrollBy(int /*dx*/, int dy, bool moveThumb) {
    const int limit = std::max(0, document->TextHeight() - pageHeight);
    const int target = std::clamp(scrollY + dy, 0, limit);
    if (target == scrollY)
        return;
    // The caret stays on its character.
    const CRectangle at = caret.GetRect();
    caret.SetPos(Point(at.Left(), at.Top() - (target - scrollY)));
    scrollY = target;
    if (moveThumb)
        scrollBar->ChangeThumbPos(static_cast<short>(scrollY / thumbScale));
    Invalidate();
}

// Fits the scrollbar to the text height beyond the page. Called after layout changes and after
// resizing.
void EditWindow::UpdateScrollBar() {
    const int hidden = document->TextHeight() - pageHeight;
    if (hidden <= 0 || document->GetLength() == 0) {
        scrollBar->Hide();
        ScrollBy(0, -scrollY, true);
        return;
    }
    // Keeps the range within the 16-bit thumb: 45000 hidden pixels give 45000 / 30000 + 1 = 2 and
    // a highest position of 22500. Page and line sizes are divided by the same scale but stay at
    // least 1, so a step still moves.
    thumbScale = hidden / kMaxThumb + 1;
    const std::size_t lines = document->GetLayout().GetLines().size();
    const int lineStep =
        lines > 0 ? document->TextHeight() / static_cast<int>(lines) : kDefaultLineStep;
    scrollBar->ChangeRange(Range(0, hidden / thumbScale));
    scrollBar->ChangePageSize(static_cast<short>(std::max(1, pageHeight / thumbScale)));
    scrollBar->ChangeLineSize(static_cast<short>(std::max(1, lineStep / thumbScale)));
    // Pulls the view back when the text has become shorter: at scrollY 500 with 300 hidden pixels
    // it scrolls by -200. The thumb is left out here because the next line sets it.
    ScrollBy(0, std::min(0, hidden - scrollY), false);
    scrollBar->ChangeThumbPos(static_cast<short>(scrollY / thumbScale));
    scrollBar->Show();
}

long EditWindow::OnScrollBar(void*) {
    // Converts the thumb to pixels and scrolls by the difference: thumb 150 at scale 2 means 300,
    // so from 240 the step is 60. The thumb is already in place and is not moved again.
    ScrollBy(0, scrollBar->GetThumbPos() * thumbScale - scrollY, false);
    return 0;
}

// Repeats the drag at the last mouse point. That point is in window pixels, so once the view has
// scrolled it falls on text further on and the next tick extends the selection again, without the
// mouse moving.
long EditWindow::OnAutoScroll(void*) {
    if (selecting)
        DragTo(lastDrag);
    else
        autoScroll.Stop();
    return 0;
}

void EditWindow::DragTo(const Point& at) {
    lastDrag = at;
    ExtendTo(document->PositionAt(at.X(), at.Y() + scrollY));
}

// Moves the view by the least amount that shows the line, unless the top is asked for. With
// scrollY 100, a page of 200 and a line from 290 to 310, the target is 110. A line index beyond
// the layout is ignored.
void EditWindow::ScrollLineIntoView(std::size_t line, bool toTop) {
    const auto& lines = document->GetLayout().GetLines();
    if (line >= lines.size())
        return;
    const CTextLine& l = lines[line];
    int target = scrollY;
    if (toTop || l.top < scrollY)
        target = l.top;
    else if (l.Bottom() > scrollY + pageHeight)
        target = l.Bottom() - pageHeight;
    ScrollBy(0, target - scrollY, true);
}

void EditWindow::Select(std::size_t position, std::size_t count) {
    // The position is clamped before the count, so the subtraction below cannot wrap. In a text of
    // 100 characters, position 98 with count 10 selects 2.
    position = std::min(position, document->GetLength());
    count = std::min(count, document->GetLength() - position);
    cursor.position = position;
    cursor.length = count;
    cursor.anchor = position;
    cursor.line.MoveTo(document->GetLayout(), cursor.MovingEnd());
    PlaceCaret();
    Invalidate();
}

void EditWindow::MoveTo(std::size_t position) {
    Select(position, 0);
}

// Keeps the anchor and puts the selection between it and the place, on either side. With anchor 5,
// place 9 gives position 5 and length 4, and place 2 gives position 2 and length 3; MovingEnd then
// answers 9 and 2.
void EditWindow::ExtendTo(std::size_t place) {
    place = std::min(place, document->GetLength());
    const std::size_t anchor = cursor.anchor;
    cursor.position = std::min(anchor, place);
    cursor.length = std::max(anchor, place) - cursor.position;
    cursor.anchor = anchor;
    cursor.line.MoveTo(document->GetLayout(), cursor.MovingEnd());
    PlaceCaret();
    Invalidate();
}

void EditWindow::MoveOrExtend(std::size_t place, bool extend) {
    if (extend)
        ExtendTo(place);
    else
        MoveTo(place);
}

// At the start of a paragraph the character to the left belongs to the previous one, so the typed
// character takes its style from the right. A selection does not disturb the test, since its
// deletion leaves cursor.position unchanged.
bool EditWindow::TypeChar(std::uint8_t c) {
    const bool startsParagraph = IsParagraphStart(*document, cursor.position);
    return InsertChars(&c, 1, startsParagraph, true);
}

// Words are runs of letters and digits. Forward skips the rest of the word and the gap behind it,
// backward skips the gap and then the word, so both stop at a word's start or the end of the text.
// In "ab  cd", forward from 1 gives 4 and backward from 4 gives 0.
std::size_t EditWindow::WordBoundary(std::size_t from, bool forward) const {
    const std::size_t length = document->GetLength();
    const auto isWord = [&](std::size_t k) { return std::isalnum(document->GetChar(k)) != 0; };
    if (forward) {
        std::size_t k = from;
        while (k < length && isWord(k))
            ++k;
        while (k < length && !isWord(k))
            ++k;
        return k;
    }
    std::size_t k = from;
    while (k > 0 && !isWord(k - 1))
        --k;
    while (k > 0 && isWord(k - 1))
        --k;
    return k;
}

// Finds the place for a move up or down without moving the cursor. Up from the first line stays
// where it is, while down from the last line goes to the end of the text.
std::size_t EditWindow::LineStep(int step) const {
    const TextLayout& layout = document->GetLayout();
    const std::size_t moving = cursor.MovingEnd();
    const std::size_t line = layout.LineOf(moving);
    if (step < 0 && line == 0)
        return moving;
    if (step > 0 && line + 1 >= layout.GetLines().size())
        return document->GetLength();
    const std::size_t target =
        step < 0 ? line - std::min<std::size_t>(line, static_cast<std::size_t>(-step))
                 : std::min(layout.GetLines().size() - 1, line + static_cast<std::size_t>(step));
    const CTextLine& l = layout.GetLines()[target];
    // Takes x from the caret's rectangle, which scrolling does not change, and y from the line's
    // top in document pixels.
    return document->PositionAt(caret.GetRect().Left(), l.top);
}

bool EditWindow::ActivateLinkAt(std::size_t index) {
    if (index >= document->GetLength() || document->GetChar(index) != RZText::kAnchor)
        return false;
    // LinkAt is asked with the position behind the anchor, one more than the anchor's own index.
    AHyperLink* link = document->LinkAt(static_cast<std::int32_t>(index + 1));
    if (link == nullptr || !link->CanActivate())
        return false;
    // Stored before the link is activated, so that code run by the activation can already read it.
    lastActivated = link;
    link->Activate();
    Invalidate();
    return true;
}

bool EditWindow::EditKey(const KeyEvent& event) {
    const KeyCode& key = event.GetKeyCode();
    const std::uint16_t code = key.GetCode();
    const std::uint16_t modifiers = key.GetModifier();
    const bool shift = (modifiers & kShift) != 0;
    const bool ctrl = (modifiers & kCtrl) != 0;
    const bool alt = (modifiers & kAlt) != 0;
    // With Ctrl+Alt+K the code is 512 + 10, which matches 'K' in the table and types character
    // 162. Other letters fall through to the ordinary typing at the end.
    if (ctrl && alt && code >= KeyA && code < KeyA + 26)
        for (const auto& f : kFigurines)
            if (code == KeyA + (f.letter - 'A'))
                return TypeChar(f.figurine);
    if (ctrl && !alt && code >= KeyA && code < KeyA + 26) {
        switch (static_cast<char>('A' + (code - KeyA))) {
        case 'C':
            Copy();
            return true;
        case 'X':
            Copy();
            DeleteSelection(true);
            return true;
        case 'V':
            Paste();
            return true;
        case 'Z':
            Undo();
            return true;
        case 'A':
            Select(0, document->GetLength());
            return true;
        default:
            // An unused Ctrl combination is refused here and does not reach the typing code below.
            return false;
        }
    }
    switch (code) {
    case KeyBackspace:
        if (alt) {
            Undo();
            return true;
        }
        // With nothing selected, the neighbouring character is selected first, so that one path
        // handles both the deletion and its undo record. At the start of the text the key counts
        // as used but does nothing.
        if (cursor.length == 0) {
            if (cursor.position == 0)
                return true;
            Select(cursor.position - 1, 1);
        }
        DeleteSelection(true);
        return true;
    case KeyDelete:
        if (shift && cursor.length > 0) {
            Copy();
            DeleteSelection(true);
            return true;
        }
        if (cursor.length == 0) {
            if (cursor.position >= document->GetLength())
                return true;
            Select(cursor.position, 1);
        }
        DeleteSelection(true);
        return true;
    case KeyReturn:
        if (ctrl || alt)
            return false;
        return TypeChar(RZText::kParagraphEnd);
    case KeyTab:
        if (ctrl || alt)
            return false;
        return TypeChar(RZText::kTab);
    case KeyEscape:
    case KeyInsert:
        return false;
    default:
        break;
    }
    const auto c = static_cast<std::uint8_t>(event.GetCharCode());
    // Control characters are left out. Either neither or both of Ctrl and Alt may be held, so
    // characters produced with the two together are typed, while a shortcut with just one of them
    // is not.
    if (c >= 32 && ctrl == alt)
        return TypeChar(c);
    return false;
}

// Handles movement, copying and the find request in both modes and passes the rest to EditKey when
// the window is editable. In a read-only window the vertical keys scroll instead of moving the
// cursor.
bool EditWindow::KeyInput(const KeyEvent& event) {
    const KeyCode& key = event.GetKeyCode();
    const std::uint16_t code = key.GetCode();
    const bool shift = key.IsShift();
    const bool ctrl = (key.GetModifier() & kCtrl) != 0;
    const bool extend = shift && editable;
    const std::size_t moving = cursor.MovingEnd();
    const TextLayout& layout = document->GetLayout();
    switch (code) {
    case KeyLeft:
        if (extend)
            ExtendTo(ctrl ? WordBoundary(moving, false) : (moving > 0 ? moving - 1 : 0));
        else if (cursor.length > 0)
            MoveTo(cursor.position);
        else
            MoveTo(ctrl ? WordBoundary(cursor.position, false)
                        : (cursor.position > 0 ? cursor.position - 1 : 0));
        return true;
    // A selection without Shift collapses to its end. The step of + 1 may pass the end of the
    // text, which MoveTo and ExtendTo clamp; going left needs its own test for 0 because positions
    // are unsigned.
    case KeyRight:
        if (extend)
            ExtendTo(ctrl ? WordBoundary(moving, true) : moving + 1);
        else if (cursor.length > 0)
            MoveTo(cursor.position + cursor.length);
        else
            MoveTo(ctrl ? WordBoundary(cursor.position, true) : cursor.position + 1);
        return true;
    case KeyHome:
        if (ctrl && !editable) {
            ScrollLineIntoView(0, true);
            return true;
        }
        MoveOrExtend(ctrl ? 0 : moving - cursor.line.offset, extend);
        return true;
    case KeyEnd: {
        if (ctrl && !editable) {
            // For an empty layout the subtraction wraps to a huge index, which ScrollLineIntoView
            // rejects.
            ScrollLineIntoView(layout.GetLines().size() - 1, false);
            return true;
        }
        // The line's end leaves out its trailing characters. With the moving end at 23, offset 3,
        // count 10 and one trailing character the target is 23 - 3 + 10 - 1 = 29.
        const CTextLine& l = layout.GetLines()[cursor.line.line];
        MoveOrExtend(ctrl ? document->GetLength()
                          : moving - cursor.line.offset + l.count - l.trailing,
                     extend);
        return true;
    }
    case KeyUp:
    case KeyDown:
        if (!editable) {
            ScrollBy(0, code == KeyUp ? -kScrollStep : kScrollStep, true);
            return true;
        }
        MoveOrExtend(LineStep(code == KeyUp ? -1 : 1), extend);
        return true;
    case KeyPageUp:
    case KeyPageDown:
        if (!editable) {
            ScrollBy(0, code == KeyPageUp ? -pageHeight : pageHeight, true);
            return true;
        }
        // The caret's top is in window pixels, so scrollY is added before the page step: top 50,
        // scrollY 300 and a page of 200 give y 550 for page down.
        MoveOrExtend(document->PositionAt(caret.GetRect().Left(),
                                          caret.GetRect().Top() + scrollY +
                                              (code == KeyPageUp ? -pageHeight : pageHeight)),
                     extend);
        return true;
    default:
        break;
    }
    // Tested before EditKey so that copying also works in a read-only window.
    if (ctrl && code == KeyA + ('C' - 'A')) {
        Copy();
        return true;
    }
    if (ctrl && code == KeyA + ('F' - 'A') && findRequest.IsSet()) {
        findRequest.Call(this);
        return true;
    }
    return editable && EditKey(event);
}

void EditWindow::MouseButtonDown(const MouseEvent& event) {
    GrabFocus();
    const Point at = event.GetPosPixel();
    const std::size_t place = document->PositionAt(at.X(), at.Y() + scrollY);
    // A single click follows a link in a read-only window; in an editable one it places the
    // cursor, and following takes a double click.
    const bool follow = editable ? event.GetClicks() >= 2 : true;
    if (follow) {
        // The anchor under the point: the character whose cell holds it.
        const std::size_t left = place > 0 ? place - 1 : 0;
        // PositionAt answers a boundary between characters, so the anchor hit may be the character
        // behind it or the one before it. Following a link returns before a drag or mouse capture
        // begins.
        for (std::size_t index : {place, left})
            if (ActivateLinkAt(index))
                return;
    }
    // A multiple click that hit no link leaves the cursor where the first click put it.
    if (event.GetClicks() >= 2)
        return;
    MoveOrExtend(place, (event.GetModifier() & kShift) != 0 && editable);
    selecting = true;
    lastDrag = at;
    CaptureMouse();
    if (editable)
        autoScroll.Start();
}

void EditWindow::MouseButtonUp(const MouseEvent&) {
    autoScroll.Stop();
    // The mouse is released only if a press in this window captured it.
    if (!selecting)
        return;
    selecting = false;
    ReleaseMouse();
}

void EditWindow::MouseMove(const MouseEvent& event) {
    if (!selecting || !editable)
        return;
    DragTo(event.GetPosPixel());
}

bool EditWindow::MouseWheel(const MouseEvent& event) {
    // A positive wheel delta scrolls towards the start of the text, by three steps or 48 pixels.
    ScrollBy(0, event.GetWheelDelta() > 0 ? -3 * kScrollStep : 3 * kScrollStep, true);
    return true;
}

// Draws background, text, selection and caret in that order. The last two are made by inverting
// pixels, so the area has to be erased and the text painted before them. The area is moved down by
// scrollY to pick the text, which is then drawn with the opposite offset.
void EditWindow::Paint(const CRectangle& area) {
    Erase(GetBackgroundTexture(), area, 0, 0);
    const CRectangle shifted(area.Left(), area.Top() + scrollY, area.Right(),
                             area.Bottom() + scrollY);
    document->Paint(*this, shifted, 0, -scrollY);
    if (cursor.length > 0) {
        // The selection shows inverted, line by line.
        const TextLayout& layout = document->GetLayout();
        const std::size_t first = layout.LineOf(cursor.position);
        const std::size_t last = layout.LineOf(cursor.position + cursor.length);
        for (std::size_t line = first; line <= last && line < layout.GetLines().size(); ++line) {
            std::size_t dummy = 0;
            const CTextLine& l = layout.GetLines()[line];
            const std::size_t start = layout.StartOf(line);
            const std::size_t from = std::max(start, cursor.position);
            const std::size_t to = std::min(start + l.count, cursor.position + cursor.length);
            const int left = document->XOfPosition(from, dummy);
            // A selection that reaches the line's end takes its right edge from the line itself,
            // because the same position is also the start of the next line. For a line starting at
            // 20 with 10 characters and a selection from 25 to 40, from is 25, to is 30 and the
            // edge is l.x + l.width.
            const int right = to == start + l.count && to > from ? l.x + l.width
                                                                 : document->XOfPosition(to, dummy);
            // At least one pixel is inverted, so a selected line without width still shows.
            InvertRect(
                CRectangle(left, l.top - scrollY, std::max(left + 1, right), l.Bottom() - scrollY));
        }
    }
    if (caret.IsVisible())
        InvertRect(CRectangle(caret.GetRect().Left(), caret.GetRect().Top(),
                              caret.GetRect().Right() + 1, caret.GetRect().Bottom()));
}

void EditWindow::Resize() {
    const Size size = GetOutputSizePixel();
    const int width = std::max(20, size.Width() - kScrollBarWidth);
    // Stored before the branches below, since both lead to UpdateScrollBar, which measures the
    // text against it.
    pageHeight = size.Height();
    scrollBar->SetPosSizePixel(Point(size.Width() - kScrollBarWidth, 0),
                               Size(kScrollBarWidth, size.Height()));
    // The text is laid out again only when the width changed and the window has a height. A change
    // of height alone needs just the scrollbar.
    if (width != pageWidth && size.Height() != 0) {
        pageWidth = width;
        document->SetLayoutWidth(pageWidth);
        Relayout();
        return;
    }
    UpdateScrollBar();
}

void EditWindow::OnSetFocus() {
    if (editable && cursor.length == 0)
        caret.Show();
    // Picks up what was copied elsewhere while the window had no focus.
    RefreshClip();
}

void EditWindow::OnLoseFocus() {
    caret.Destroy();
}

void EditWindow::OnAppEvent(AppEvent& event) {
    // A change of the program's appearance (its flags in the event's word) is told to every
    // link of the text.
    constexpr std::int32_t kDesignChangeKind = 17;
    if (event.kind == kDesignChangeKind) {
        document->GetLinks().NotifyAll(event.word);
        Invalidate();
        return;
    }
    auto* link = dynamic_cast<TextLinkEvent*>(&event);
    // Events meant for another window's link manager are passed over. If the text is not found,
    // the cursor stays where it is.
    if (link != nullptr && link->links == &links)
        Find(link->text, false, true);
}
