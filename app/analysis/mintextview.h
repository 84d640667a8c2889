#pragma once
// MinTextView: a view of one language of a text item, as the text editor's language tabs hold
// it, whatever the item is: load the language from the item, store it back, switch editing on
// or off, the clipboard, scrolling and navigation. The rich-text view (RZTextView) and the HTML
// view implement it; the answers here are those of a view that cannot do the thing asked.
//
// The analyses use the interface's helper for the game's text view: a training question whose
// answer is a move, written into the move's annotations.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"

#include <cstdint>
#include <utility>

class EditorLinkManager;
class GameCursor;
class RZBaseTextItem;
class Window;
struct CompactMove;

class MinTextView {
public:
    virtual ~MinTextView() = default;

    // The view's link manager; null when the view has none.
    virtual EditorLinkManager* GetLinkManager() { return nullptr; }
    // Shows the item's text of the language.
    virtual void Load(RZBaseTextItem* item, short language) = 0;
    // The window that shows the text (owned by the view).
    virtual Window* GetWindow() = 0;
    // Switches editing on or off.
    virtual void SetEditMode(bool on) = 0;
    int GetEditMode() const { return editMode; }
    // Stores the text shown back into the item's language; false (the item unchanged) when
    // the text cannot be taken from the view.
    virtual bool Store(RZBaseTextItem* item, short language) = 0;
    // True for a view of an HTML page.
    virtual bool IsHtml() const = 0;
    // True when the text was changed since it was loaded.
    virtual bool IsModified() const = 0;
    // Clipboard commands and whether they can be used now.
    virtual bool Cut() { return false; }
    virtual bool CanCut() const { return false; }
    virtual bool Copy() { return false; }
    virtual bool CanCopy() const { return false; }
    virtual bool Paste() { return false; }
    virtual bool CanPaste() const { return false; }
    // True when the view shows something.
    virtual bool HasContent() const = 0;
    // Scrolls by a wheel's turn.
    virtual void MouseWheel(int delta) = 0;
    // The focus comes or goes.
    virtual void TakeFocus() {}
    virtual void Deactivate() {}
    virtual void Activate() {}
    // The view's window, for placing it; null when the view has none.
    virtual Window* GetInnerWindow() { return nullptr; }
    // The scroll position (x, y) and moving back to it.
    virtual std::pair<int, int> GetPosition() const { return {0, 0}; }
    virtual void SetPosition(int /*x*/, int /*y*/) {}
    virtual void ScrollToStart() {}
    // Navigation inside the view; true when the view handled it itself.
    virtual bool GoBack() { return false; }
    virtual bool GoForward() { return false; }
    virtual bool GoHome() { return false; }
    // Checks the targets of the text's links.
    virtual void CheckLinks() {}
    // The colour the view's text is drawn on when nothing else is set.
    virtual Color GetDefaultColor() const { return Color(255, 255, 255); }
    // Called once the view has loaded its language and taken its edit mode.
    virtual void LoadFinished() {}
    // Shows the file instead of the item's text; a view that shows only items ignores it.
    virtual void ShowFile(const DirEntry& /*file*/) {}
    // Takes the program's link colours from the texts of the links shown.
    virtual void RecolourLinks() {}
    // The text as a whole HTML page with the title, its files named after `name` beside the
    // item file; empty when the view cannot write one.
    virtual SString GetHtml(const SString& /*name*/, const DirEntry& /*itemFile*/,
                            const SString& /*title*/) {
        return SString();
    }
    // Searches the web site shown for chess files, `depth` levels deep, pages whose address
    // begins with `domain` counting as the site's; a view of no web page does nothing.
    virtual void FindInFiles(int /*depth*/, const SString& /*domain*/) {}

    // Adds a question answered by the move at the move `offset` plies from the cursor's ply,
    // worth `points` in all and `answerPoints` for the answer; false (nothing changed) when
    // that ply lies outside the line or its move has a question already.
    static bool InsertMoveInputItem(GameCursor& cursor, const CompactMove& answer, int offset,
                                    std::int16_t points, std::int16_t answerPoints);

protected:
    // The last value given to SetEditMode.
    int editMode = 0;
};
