#pragma once
// The notation panes of a game window. BasicNotationWindow is what the kernel side drives
// (select and close links, the display-flag word, busy bits); NotationWindow adds the list
// window that draws the model's lines and the material strip below them. FullNotationWindow
// shows the whole game with a title of the players and the event, PartialNotationWindow the
// cursor's line from the cursor on, EngineNotationWindow an engine's line without clicks.
#include "app/notation/model/fullnotation.h"
#include "app/notation/panes/figurinepainter.h"
#include "app/toolkit/lists/listtitlewindow.h"
#include "app/toolkit/lists/listwindow.h"
#include "framework/base/link.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameCursor;
class MouseEvent;
class RZGame;
class RZPopupMenu;
namespace plat {
class CMenu;
}
class LineWindow;
class RZPlayer;
class MaterialDisplay;
namespace GameDocument {
class MiniGameKernel;
}

// "Last, First" of a player as the pane titles write it, at most 99 characters.
SString PlayerTitleName(const RZPlayer& player);

// The title of a notation pane: a number of text rows drawn by the pane.
class NotationTitleWindow : public ListTitleWindow {
public:
    explicit NotationTitleWindow(ListWindow& list) : ListTitleWindow(list) {}
    void SetLineCount(int rows) { lineCount = rows; }
};

class BasicNotationWindow {
public:
    // Display-flag bits: moves may be chosen by clicking; the game may be edited.
    static constexpr std::int32_t kFlagChooseMoves = 0x4;
    static constexpr std::int32_t kFlagEdit = 0x40;

    virtual ~BasicNotationWindow() = default;

    // Shows the kernel's game (none: a pane without a kernel).
    virtual void SetKernel(GameDocument::MiniGameKernel* kernel) = 0;
    // Shows another cursor's game.
    virtual void SetCursor(GameCursor& cursor) = 0;
    // Lays the notation out again; with updateView the list recomputes its lines.
    virtual void Relayout(bool updateView) = 0;
    // Marks the current move and scrolls it into view.
    virtual void ShowCurrentMove() = 0;
    // Whether the notation shows the cursor's place.
    virtual bool IsCurrent() { return true; }
    // The list window that shows the notation.
    virtual ListWindow* GetListWindow() = 0;

    // Called with the pane after the user chose a move in it.
    void SetSelectLink(const Link& link) { selectLink = link; }
    // Called with the pane by the close command.
    void SetCloseLink(const Link& link) { closeLink = link; }
    void SetDisplayFlags(std::int32_t flags) { displayFlags = flags; }
    std::int32_t GetDisplayFlags() const { return displayFlags; }
    // Two independent busy bits of the kernel side; a busy pane does not lay out.
    void SetBusy1(bool on) { SetBusyBit(1u, on); }
    void SetBusy2(bool on) { SetBusyBit(2u, on); }
    bool IsIdle() const { return busy == 0; }

protected:
    void SetBusyBit(std::uint32_t bit, bool on) { busy = on ? busy | bit : busy & ~bit; }

    Link selectLink;
    Link closeLink;
    std::int32_t displayFlags = -1;
    std::uint32_t busy = 0;
};

class NotationWindow : public ListWindow, public BasicNotationWindow {
public:
    // Panes lower than this show one title row, higher ones two.
    static constexpr int kTwoTitleRowsHeight = 120;

    // A pane on the parent in the list style with the font (weight 400, transparent, the
    // window text colour); the kernel is not owned.
    NotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel, std::uint32_t style,
                   const ::Font& font);
    ~NotationWindow() override;

    void SetKernel(GameDocument::MiniGameKernel* kernel) override;
    void SetCursor(GameCursor& cursor) override;
    ListWindow* GetListWindow() override { return this; }

    // Takes the list font into the model's fonts, line height and the material strip.
    virtual void ApplyFont();
    // Creates, switches or removes the material strip from the settings.
    virtual void UpdateMaterialStrip();
    // The strip is removed for good (engine panes).
    void RemoveMaterialStrip();
    MaterialDisplay* GetMaterialStrip() const { return strip.get(); }
    // The layout width from the pane's width, a new layout and a resize.
    void RefreshLayout();
    // Settings (25), position (26) and font (24) events; false for others.
    virtual bool OnAppEvent(int event, const ::Font& font);
    // The model that the list shows.
    virtual GameNotation& GetModel() = 0;

    // Command numbers of the pane's own commands; 1 closes the pane too.
    static constexpr unsigned long NotaShowMaterialCmd = 628;
    static constexpr unsigned long NotaShowPosTutorCmd = 629;
    static constexpr unsigned long NotaShowToolTipsCmd = 630;
    static constexpr unsigned long NotaChooseFontCmd = 631;
    static constexpr unsigned long NotaCloseWindowCmd = 632;
    // Commands of the kernel's menus that the pane greys where they cannot apply.
    static constexpr unsigned long DeletePreviousMovesCmd = 617;
    static constexpr unsigned long DeleteRemainingMovesCmd = 618;
    static constexpr unsigned long kDeleteVariationCmd = 40051;
    static constexpr unsigned long kPromoteVariationCmd = 40052;
    static constexpr unsigned long kDeleteCommentaryCmd = 40047;
    // Carries out a command of the pane's menu; the pane's own commands answer false, others
    // go to the kernel (none without one).
    bool ProcessMenuCommand(unsigned long id) override;
    // The kernel side's popup menus, editing or navigation; unset, the pane has none.
    std::function<std::unique_ptr<RZPopupMenu>(bool editing)> kernelMenus;
    // The right button: the kernel's editing menu when the game may be edited, else its
    // navigation menu, shown at the point of the list body.
    void OnContextMenu(const Point& point);
    // Greys and checks the menu's items for the cursor and the settings, then shows it at the
    // point of the list body.
    void TrackContextMenu(RZPopupMenu& menu, const Point& point);
    // Greys the variation commands on the main line and the deletions on a line without
    // moves; checks the notation switches that are on; greys the tutor without a kernel.
    void PrepareContextMenu(plat::CMenu& menu);
    void OnRightButtonDown(const MouseEvent& event) override;
    GameDocument::MiniGameKernel* GetKernel() const { return kernel; }

    // --- list window ---
    int GetLineCount() override { return GetModel().GetLineCount(); }
    Size GetColumnSize() override { return Size(1, std::max(GetLineHeight(), 1)); }
    int GetColumnCount() override { return GetModel().GetWidth() + 40; }
    int PaintLine(int line, const Point& origin, int firstColumn) override;
    void Resize() override;

protected:
    // With a width: the title's rows, the list's own resize, then a new layout with the
    // current move marked.
    void ResizePane(int titleRows);
    FigurinePainter& Painter() { return static_cast<FigurinePainter&>(GetModel().GetPainter()); }
    // The layout width of the pane's present width.
    int LayoutWidth();
    // The strip shows the kernel's position.
    void RefreshMaterialStrip();

    GameDocument::MiniGameKernel* kernel;
    std::unique_ptr<NotationTitleWindow> title;
    std::unique_ptr<MaterialDisplay> strip;
    ::Font listFont;
    bool selectionGuard = false;
    bool resizeGuard = false;
    bool stripRemoved = false;
};

// The model of the full, partial and engine panes: the full notation drawn on the list body.
class ListWinFullNota : public FullNotation {
public:
    ListWinFullNota(LineWindow& body, GameCursor& cursor);
};

class FullNotationWindow : public NotationWindow {
public:
    // The full pane of a kernel (not owned, never null), in
    // list style 116 when tall is set, else 52.
    FullNotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel, bool tall,
                       const ::Font& font);
    ~FullNotationWindow() override;

    void Relayout(bool updateView) override;
    void ShowCurrentMove() override;
    GameNotation& GetModel() override { return model; }
    ListWinFullNota& GetNotation() { return model; }
    bool OnAppEvent(int event, const ::Font& font) override;
    // Takes the notation options from the settings.
    void TakeNotationSettings();

    // A click or key moved the list's place: chooses the move there.
    void SelectAt(int line, int x, bool allowToggle);

    // --- tips and drops ---
    // Tool tips are cut to this many characters.
    static constexpr unsigned kMaxToolTip = 80;

    // The tip of the icon under a point of the list body; empty at negative coordinates and
    // away from icons.
    SString OnToolTip(int x, int y);
    // Whether a drop offers one of the registered formats of games, library items or moves.
    static bool QueryDrop(const std::vector<SString>& formats);
    // Merges dropped moves into the shown game; moves of this pane change nothing.
    bool DropMoves(GameCursor& dropped);
    // Merges every dropped game that starts from the normal starting position, in order, into
    // one game and that into the shown game.
    bool DropGames(const std::vector<const RZGame*>& games);
    // Merges the dropped line from the dropped cursor's place into the kernel's game.
    void MergeGame(GameCursor& dropped, bool fromVariation);
    // The double click: with editing allowed, moves to the item and opens the annotation
    // input of the text before or after its move.
    void OnDoubleClick();

    // --- list window ---
    CRectangle GetItemRect(int line, int x) override;
    void OnCursorCell(int line, int column, int flag) override;
    void PaintTitle(const Point& origin, int firstColumn) override;
    void Resize() override;
    void ActivateLine() override { OnDoubleClick(); }
    // The arrow keys go to the next or previous move of the notation.
    int MoveCursorRight() override;
    int MoveCursorLeft() override;

    // The title's two rows of text: players and ratings with the result; the opening,
    // event, round, date and annotator.
    SString TitleRow(int row);

protected:
    // A pane of the cursor (the kernel's when none is given), with or without a title.
    FullNotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel, bool tall,
                       const ::Font& font, GameCursor* cursor, bool withTitle);

    ListWinFullNota model;
    int lastLine = -1;
    int lastX = -1;
};

class PartialNotationWindow : public FullNotationWindow {
public:
    // A pane of the cursor's line from the cursor on; the cursor is not owned.
    PartialNotationWindow(Window* parent, GameCursor& cursor, bool tall, const ::Font& font);

    void Relayout(bool updateView) override;
    void ShowCurrentMove() override;
    bool IsCurrent() override { return model.IsBehindCursor(); }
    void PaintTitle(const Point&, int) override {}
};

class EngineNotationWindow : public PartialNotationWindow {
public:
    // An engine's line in notation: no clicks, commands or events, the long evaluation form.
    EngineNotationWindow(Window* parent, GameCursor& cursor, const ::Font& font);

    void ShowCurrentMove() override {}
    void OnCursorCell(int, int, int) override {}
    bool ProcessMenuCommand(unsigned long) override { return true; }
    bool OnAppEvent(int, const ::Font&) override { return false; }
};
