#pragma once
// The window in which a rich text is shown, read and edited: it owns the document and a
// cursor, draws the document, keeps a caret and a selection, turns keys and mouse actions into
// edits recorded for undo, exchanges text with the clipboard and follows links when they are
// clicked.
#include "app/core/events/appeventbus.h"
#include "app/editor/ccaretformat.h"
#include "app/editor/document/rztext.h"
#include "app/editor/hyperlink.h"
#include "app/editor/window/editcaret.h"
#include "app/editor/window/textundolist.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <cstddef>
#include <memory>
#include <vector>

class EditorLinkManager;
class HtmlGenerator;
class HtmlOutput;
class ScrollBar;

// Where a character index stands in the layout: the line that holds it and the offset inside
// that line.
struct TextLineIterator {
    std::size_t index = 0;
    std::size_t line = 0;
    std::size_t offset = 0;

    // Follows the index in the layout.
    void MoveTo(const TextLayout& layout, std::size_t position) {
        index = position;
        line = layout.LineOf(position);
        offset = position - layout.StartOf(line);
    }
};

// The cursor of an editor window: position, selection and the anchor where a selection began,
// with the line of the selection's moving end and the style at the position.
struct TextCursor {
    // A cursor at the start of the text of the attributes (borrowed).
    explicit TextCursor(const CTextAttributes& attributes) : style(attributes, 0, 0) {}

    std::size_t position = 0;
    std::size_t length = 0;
    std::size_t anchor = 0;
    TextLineIterator line;
    CCaretFormat style;

    // The end that moves when the selection is extended.
    std::size_t MovingEnd() const { return anchor == position ? position + length : position; }
};

class EditWindow : public Window, public AppEventBusDevice {
public:
    // Framework key codes the window uses.
    enum Key {
        KeyDown = 1024,
        KeyUp = 1025,
        KeyLeft = 1026,
        KeyRight = 1027,
        KeyHome = 1028,
        KeyEnd = 1029,
        KeyPageUp = 1030,
        KeyPageDown = 1031,
        KeyReturn = 1280,
        KeyEscape = 1281,
        KeyTab = 1282,
        KeyBackspace = 1283,
        KeySpace = 1284,
        KeyInsert = 1285,
        KeyDelete = 1286,
        KeyA = 512,
    };
    // The window style of an editor window.
    static constexpr int kStyle = 2048;

    // A read-only window in the parent whose links belong to the manager (borrowed).
    EditWindow(Window* parent, EditorLinkManager& links);
    ~EditWindow() override;

    // Replaces the text by the stored strings (empty chars: an empty text); clears undo.
    // False when the format string is damaged (the text is then empty).
    bool SetText(const SString& chars, const SString& format);
    using Window::GetText;
    // The stored strings of the text; false when the text is too large to store.
    bool GetText(SString& chars, SString& format) const;
    // Read-only or editable; an editable window shows its caret.
    void SetEditable(bool editable);
    bool IsEditable() const { return editable; }
    bool IsModified() const { return modified; }

    // Replaces the selection by the bytes (recorded for undo) and moves the cursor behind
    // them; false when the text refused them.
    bool InsertChars(const std::uint8_t* bytes, std::size_t count, bool takeRightStyle,
                     bool shiftLinks);
    // Deletes the selection, recorded for undo when asked.
    void DeleteSelection(bool recordUndo);
    // A copy of the selection; null without one.
    std::unique_ptr<TextFragment> CopySelection() const;
    // Copies the selection to the clipboard (plain text) and the program's rich clip.
    void Copy();
    // Inserts the clip, recorded for undo: the links the program makes of its copied items
    // (LinkManager::ClipboardLinks) when it has any, else the clipboard's text.
    void Paste();
    // Replaces the selection by the links' anchors, a blank between two (recorded for undo as
    // one insertion; the links get this window's link manager as owner) and moves the cursor
    // behind them; false, and nothing changed, in a read-only window, without links or past
    // the length limit.
    bool InsertLinks(std::vector<std::unique_ptr<AHyperLink>> made);
    // The manager of the text's links.
    EditorLinkManager& GetLinks() const { return links; }
    // Replaces the selection by the fragment (links remapped to aliases when asked); a
    // fragment that would pass the length limit changes nothing.
    bool InsertFragment(const TextFragment& fragment, bool remap);
    // Finds the text from the cursor on, wrapping; answers its position or -1, and with
    // moveCursor moves the cursor there.
    long Find(const SString& text, bool ignoreCase, bool moveCursor);
    // Takes back the last edit.
    void Undo();
    // Checks every link's target through the link manager.
    void CheckLinks();
    // Writes the text as a whole HTML page with the title into the output through the
    // generator, telling its progress display what it does; with the generator's copy option
    // the square images of diagrams go into a "gif" folder beside the page.
    bool SaveAsHtml(HtmlOutput& out, HtmlGenerator& generator, const SString& title);
    // Scrolls the text by dy pixels (dx is not used); a positive dy shows later text. With
    // moveThumb the scrollbar's thumb follows.
    void ScrollBy(int dx, int dy, bool moveThumb);
    // Scrolls the line into view (to the top of the window when asked).
    void ScrollLineIntoView(std::size_t line, bool toTop);

    // Selects count characters from the position (the anchor at the start).
    void Select(std::size_t position, std::size_t count);
    // Moves the cursor (collapsing the selection).
    void MoveTo(std::size_t position);
    const TextCursor& GetCursor() const { return cursor; }
    RZText& GetDocument() { return *document; }
    const RZText& GetDocument() const { return *document; }
    EditCaret& GetCaret() { return caret; }
    TextUndoList& GetUndoList() { return undo; }
    int GetScrollY() const { return scrollY; }
    // The vertical scrollbar at the right edge; shown only while the text is higher than the
    // page.
    ScrollBar& GetScrollBar() { return *scrollBar; }
    // Ctrl+F calls the link (with this window) so that the owner asks what to find.
    void SetFindRequestLink(const Link& link) { findRequest = link; }
    // The link last followed, or null.
    AHyperLink* GetLastActivated() const { return lastActivated; }

    void Paint(const CRectangle& area) override;
    void Resize() override;
    void OnSetFocus() override;
    void OnLoseFocus() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    bool KeyInput(const KeyEvent& event) override;
    // The window keeps its own background colour; the scrollbar takes the texture.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // A text link event of this window's link manager finds its text (case-sensitive) and
    // moves the cursor there.
    void OnAppEvent(AppEvent& event) override;

private:
    friend class CInsertTextAction;

    // Lays the text out, places the caret and repaints.
    void Relayout();
    // The same after an edit at the position that inserted (delta > 0) or removed characters.
    void Relayout(std::size_t position, std::ptrdiff_t delta);
    // Places the caret at the cursor and scrolls it into view.
    void PlaceCaret();
    // Extends the selection from the anchor to the place.
    void ExtendTo(std::size_t place);
    // Moves or extends to the place.
    void MoveOrExtend(std::size_t place, bool extend);
    // Types the character.
    bool TypeChar(std::uint8_t c);
    // The editing keys of an editable window; false when not used.
    bool EditKey(const KeyEvent& event);
    // The boundary of the previous or next word.
    std::size_t WordBoundary(std::size_t from, bool forward) const;
    // The boundary in the neighbouring line nearest the caret's x.
    std::size_t LineStep(int lines) const;
    // Follows the link at the position (the anchor's index); false when none.
    bool ActivateLinkAt(std::size_t index);
    // Refreshes the local clip from the clipboard.
    void RefreshClip();
    // Shows the scrollbar with the text's range while the text is higher than the page, else
    // hides it and scrolls back to the top.
    void UpdateScrollBar();
    // A step or drag of the scrollbar scrolls to its thumb.
    long OnScrollBar(void* bar);
    // While a drag selection holds the mouse above or below the window, the selection is
    // extended to the mouse every tick, which scrolls the text.
    long OnAutoScroll(void* timer);
    // Extends the drag selection to the point (window coordinates).
    void DragTo(const Point& at);

    std::unique_ptr<TextFragment> localClip;
    std::unique_ptr<RZText> document;
    int scrollY = 0;
    bool editable = false;
    bool modified = false;
    EditorLinkManager& links;
    TextUndoList undo;
    EditCaret caret;
    int pageWidth = 100;
    int pageHeight = 100;
    bool selecting = false;
    std::unique_ptr<ScrollBar> scrollBar;
    // Pixels of text per thumb step: the thumb's positions are 16-bit.
    int thumbScale = 1;
    AutoTimer autoScroll;
    Point lastDrag;
    Link findRequest;
    AHyperLink* lastActivated = nullptr;
    TextCursor cursor;
};
