#pragma once
// EngineTextWindow: the engine-text pane of the product's play window. The free text the
// playing engine sends while it runs arrives one message at a time and is listed one line per
// message in an EngineTextListWindow inside a thin 3D frame, the last line always in view.
// The list holds at most about 200 lines: a text that finds more than 200 drops the oldest
// 100 first. Nothing is kept while the pane is hidden, and nothing is saved.
#include "app/engines/enginetextlistener.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "framework/base/link.h"

#include <memory>

class GridLayoutRecipe;
class WindowFrame3D;

// The list of the engine's text lines; its context menu changes the font or closes the pane.
class EngineTextListWindow : public StringListWindow {
public:
    // The context menu's commands.
    static constexpr unsigned long kFontCommand = 1;
    static constexpr unsigned long kCloseCommand = 2;
    // Catalog texts of the two menu entries.
    static constexpr int kFontText = 2868;
    static constexpr int kCloseText = 2;

    // A list on the pane with the font.
    EngineTextListWindow(Window* pane, const Font& font);

    // Command 1 asks for a font (the layout settings keep it), 2 calls the close link with
    // the pane; true for both, false for every other command.
    bool ProcessCommandMsg(unsigned long command) override;
    // The right button remembers the point and opens the context menu there.
    void OnRightButtonDown(const MouseEvent& event) override;
    // Shows the context menu at the body point.
    void ShowContextMenu(const Point& bodyPoint);

    // Called with the pane when the user closes it; empty until the play window sets it.
    Link closeLink;
};

// The pane is the text listener of the playing engine: each text is a line, a clearing empties
// the list.
class EngineTextWindow : public InGridWindow, public ChessEngine64::EngineTextListener {
public:
    // The list keeps at most this many lines before a new text trims it.
    static constexpr int kMaxLines = 200;
    // The number of oldest lines a trim removes.
    static constexpr int kTrimLines = 100;
    // The longest text one line keeps; longer texts are cut.
    static constexpr int kMaxLineLength = 1024;

    // A pane on the parent (the play window) whose list uses the layout's engine-text font.
    explicit EngineTextWindow(Window* parent);
    ~EngineTextWindow() override;

    // The engine's text as one line; its clearing empties the list.
    void EngineText(const SString& text) override;
    void EngineTextCleared() override;
    // The list's close link becomes the callback.
    void SetCloseLink(const Link& link);
    // The pane's limits: aspect 0.1 to 10, 100 x 60 to 2000 x 2000.
    static void FillPaneConstraints(GridLayoutRecipe& recipe);

    // The pane takes the texture; the list its colour.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The frame inside the margin, the list inside the frame.
    void ArrangeClient() override;
    void PaintClient() override;
    // Any button opens the list's context menu.
    void MouseButtonDown(const MouseEvent& event) override;

    EngineTextListWindow& GetList() const { return *list; }

private:
    // The text as one line; null empties the list. Dropped while the pane is hidden.
    void AppendLine(const SString* text);

    std::unique_ptr<EngineTextListWindow> list;
    std::unique_ptr<WindowFrame3D> frame;
};

// The text as the engine-text list shows it: at most the longest line, every control
// character (below 32, and 127) replaced by a blank.
SString CleanEngineText(const SString& text);
