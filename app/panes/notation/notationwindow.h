#pragma once
// The notation panes of a game window. BasicNotationWindow is what the kernel side drives
// (select and close links, the display-flag word, busy bits); NotationWindow adds the list
// window that draws the model's lines and the material strip below them. FullNotationWindow
// shows the whole game with a title of the players and the event, PartialNotationWindow the
// cursor's line from the cursor on, EngineNotationWindow an engine's line without clicks.
#include "app/core/events/appeventbus.h"
#include "app/notation/model/fullnotation.h"
#include "app/panes/notation/figurinepainter.h"
#include "app/toolkit/lists/listtitlewindow.h"
#include "app/toolkit/lists/listwindow.h"
#include "framework/base/link.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameCollection;
class GameCursor;
class MouseEvent;
class RZGame;
class RZPopupMenu;
namespace plat {
class CMenu;
}
class LineWindow;
class RZPlayer;
class Texture;
class MaterialDisplay;
class PositionTutor;
struct TutorLine;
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

class NotationWindow : public ListWindow, public BasicNotationWindow, public AppEventBusDevice {
public:
    // Panes lower than this show one title row, higher ones two.
    static constexpr int kTwoTitleRowsHeight = 120;
    // A tab window that holds the pane shows its tab row from this height on.
    static constexpr int kTabRowHeight = 100;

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
    // The bus's events: the design change (17) here, the others with the pane's font.
    void OnAppEvent(AppEvent& event) override;
    // The design changed (event 17): with the textures' bit 0x10 the background and the text
    // colour follow the design (the window colours when "WinClrs" is on); false otherwise.
    bool OnDesignChanged(std::int32_t flags);
    // The list takes its colours from the texture.
    virtual void SetBackgroundTexture(const Texture& texture);
    // The font setting that the pane's events apply and its font command chooses (none: the
    // events are ignored).
    virtual ::Font* EventFont() const { return nullptr; }
    // Lets the user choose the pane's font from the setting (kept when cancelled); on OK the
    // setting and the list take it and the pane is laid out again. Answers whether it changed.
    bool ChooseFont(::Font& setting);
    // The pane's key in the command text ("FullNota", "ScoreSheetNota"); empty: none recorded
    // and no font command of its own.
    virtual SString CommandKey() const { return SString(); }
    // The model that the list shows.
    virtual GameNotation& GetModel() = 0;
    // The notation for screen readers: a read-only text of the moves of the cursor's line
    // ("1.e4 1...e5 2.Nf3"), its caret after the move last played; the full notation's panes
    // put the texts of each move where they show them, the whole game's pane the game's text
    // first and the result last ("An opening 1.e4 Best by test 1...e5 1-0").
    bool DescribeAccessible(plat::AccessibleQuery& query) override;
    // Whether the pane shows the whole game from its start, with the game's text and result;
    // not in the base.
    virtual bool ShowsWholeGame() const { return false; }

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
    // Carries out a command of the pane's menu after recording it under the pane's key; the
    // pane's own commands answer false, others go to the kernel (none without one).
    bool ProcessMenuCommand(unsigned long id) override;
    // The right button: the notation's editing menu (ChangeNotaMenu) when the game may be
    // edited, else its navigation menu (NavigateNotaMenu), shown at the point of the list body.
    void OnContextMenu(const Point& point);
    // Greys and checks the menu's items for the cursor and the settings, then shows it at the
    // point of the list body.
    void TrackContextMenu(RZPopupMenu& menu, const Point& point);
    // Greys the variation commands on the main line and the deletions on a line without
    // moves; checks the notation switches that are on; greys the tutor when there is none.
    void PrepareContextMenu(plat::CMenu& menu);
    void OnRightButtonDown(const MouseEvent& event) override;
    GameDocument::MiniGameKernel* GetKernel() const { return kernel; }
    // The position tutor's lines on the cursor's position: the summary of each of its lists
    // that has one, in the colour of the side its last comment favours.
    std::vector<TutorLine> TutorLinesAt(GameCursor& cursor);

    // --- list window ---
    int GetLineCount() override { return GetModel().GetLineCount(); }
    Size GetColumnSize() override { return Size(1, std::max(GetLineHeight(), 1)); }
    int GetColumnCount() override { return GetModel().GetWidth() + 40; }
    int PaintLine(int line, const Point& origin, int firstColumn) override;
    void Resize() override;
    // The tool-tip requests of the list body: the icon's tip under the mouse, cut to 80
    // characters.
    bool ProcessNotifyMsg(unsigned wParam, long lParam) override;
    // The tip at a point of the list body; empty by default.
    virtual SString OnToolTip(int x, int y);
    // The list body's tips follow "NotaToolTips" with the delay "NotaToolTipsDelay".
    void UpdateToolTips();

protected:
    // With a width: the title's rows, the list's own resize, then a new layout with the
    // current move marked.
    void ResizePane(int titleRows);
    FigurinePainter& Painter() { return static_cast<FigurinePainter&>(GetModel().GetPainter()); }
    // The layout width of the pane's present width.
    int LayoutWidth();
    // The strip shows the kernel's position.
    void RefreshMaterialStrip();
    // Whether the pane offers the position tutor: a kernel of standard chess (the tutor knows
    // no other variant); false without a kernel.
    bool HasPositionTutor() const;
    // In a tab window, its tab row shows only when the tab window is high enough.
    void FitTabRow();

    GameDocument::MiniGameKernel* kernel;
    std::unique_ptr<NotationTitleWindow> title;
    std::unique_ptr<MaterialDisplay> strip;
    // Made when the strip first asks for tutor lines.
    std::unique_ptr<PositionTutor> positionTutor;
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
    using NotationWindow::OnAppEvent;
    ::Font* EventFont() const override;
    SString CommandKey() const override { return SString("FullNota"); }
    // Takes the notation options from the settings.
    void TakeNotationSettings();

    // A click or key moved the list's place: chooses the move there.
    void SelectAt(int line, int x, bool allowToggle);

    // --- tips and drops ---
    // Tool tips are cut to this many characters.
    static constexpr unsigned kMaxToolTip = 80;

    // The tip of the icon under a point of the list body; empty at negative coordinates and
    // away from icons.
    SString OnToolTip(int x, int y) override;
    // Copying (1) when the drop offers the registered format of games, library items or moves;
    // else 0.
    unsigned long QueryDrop(const DropEvent& event) override;
    // Takes dropped moves or games into the shown game (a drop of this pane's own drag
    // changes nothing); true for every drop.
    bool Drop(const DropEvent& event) override;
    // Merges dropped moves into the shown game; moves of this pane change nothing.
    bool DropMoves(GameCursor& dropped);
    // Merges every dropped game that starts from the normal starting position, in order, into
    // one game (DBManager::MergeDroppedGames) and that into the shown game.
    bool DropGames(const GameCollection& games);
    // Drags the moves of the shown line out in "RZMovesDrop" when the line holds moves and the
    // feedback manager lets drags start; the data is made on request by the program's
    // drag-and-drop server.
    void StartMovesDrag();
    // Merges the dropped line from the dropped cursor's place into the kernel's game.
    void MergeGame(GameCursor& dropped, bool fromVariation);
    // The double click: with editing allowed, moves to the item and opens the annotation
    // input of the text before or after its move.
    void OnDoubleClick();

    // --- list window ---
    // The item's rectangle to mark; empty while the mark is hidden.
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
    // The notation as NotationWindow describes it, described by the header's rows (one line
    // each) where the pane shows a header.
    bool DescribeAccessible(plat::AccessibleQuery& query) override;
    bool ShowsWholeGame() const override { return true; }

protected:
    // A pane of the cursor (the kernel's when none is given), with or without a title.
    FullNotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel, bool tall,
                       const ::Font& font, GameCursor* cursor, bool withTitle);

    // Puts the list's cursor on the source cursor's move, or hides the mark where the full
    // pane has no move to mark.
    void GoToCurrentMove();
    // Hides or shows the mark from now on; a mark shown is taken off first.
    void HideMark(bool hide);
    // The press timer of the list body fired: a drag starts.
    long OnPressHeld(void*);
    // A request of the drag's data: the server takes the source cursor at the first one.
    long OnRenderMoves(void* request);

    ListWinFullNota model;
    int lastLine = -1;
    int lastX = -1;
    bool takesDrops = false;    // the full pane drags and takes drops, the partial one does not
    bool dragRunning = false;   // this pane's own drag of moves is under way
    bool dragRequested = false; // the server was given the cursor in this drag
    // The full pane marks only moves: before the game's first move its mark is hidden (the
    // list's cursor stays, so clicks still choose moves, but no item rectangle is inverted).
    bool marksOnlyMoves = false;
    bool markHidden = false;
};

class PartialNotationWindow : public FullNotationWindow {
public:
    // A pane of the cursor's line from the cursor on; the cursor is not owned.
    PartialNotationWindow(Window* parent, GameCursor& cursor, bool tall, const ::Font& font);

    void Relayout(bool updateView) override;
    void ShowCurrentMove() override;
    bool IsCurrent() override { return model.IsBehindCursor(); }
    void PaintTitle(const Point&, int) override {}
    // The partial pane shows the line from the cursor on.
    bool ShowsWholeGame() const override { return false; }
    ::Font* EventFont() const override;
    // The partial pane records no command and leaves the font command to the kernel.
    SString CommandKey() const override { return SString(); }
};

class EngineNotationWindow : public PartialNotationWindow {
public:
    // An engine's line in notation: no clicks, commands or events, the long evaluation form.
    EngineNotationWindow(Window* parent, GameCursor& cursor, const ::Font& font);

    void ShowCurrentMove() override {}
    void OnCursorCell(int, int, int) override {}
    bool ProcessMenuCommand(unsigned long) override { return true; }
    bool OnAppEvent(int, const ::Font&) override { return false; }
    void OnAppEvent(AppEvent&) override {}
};
