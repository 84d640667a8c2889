#pragma once
// InGridWindow: the base of every pane that a pane grid lays out. Around the pane class's own
// content it keeps an optional title part across the top, an optional tool row at the bottom
// (a left part, the pane's tool bar wrapped in a rebar band, a right part) and an optional
// bottom part below that row. It places, shows and hides these parts by the pane's size, draws
// the lines between them, offers a context menu with a close command, asks its grid to close
// it and follows the switch that turns pane titles on and off.
#include "app/core/events/appeventbus.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"
#include "framework/window/window.h"

class PaneGrid;
class ReBar;
class RZConfig;
class TitleWindow;
class ToolBar;

class InGridWindow : public Window, public AppEventBusDevice {
public:
    // Height of the title part.
    static constexpr int kTitleHeight = 26;
    // Height of the tool row.
    static constexpr int kToolRowHeight = 24;
    // Pane heights above which the title, the tool row parts and the bottom part are shown.
    static constexpr int kTitleMinHeight = 80;
    static constexpr int kToolRowMinHeight = 60;
    static constexpr int kBottomPartMinHeight = 3 * kToolRowMinHeight;
    // The extra width the tool bar needs before the right part is shown.
    static constexpr int kToolBarSlack = 10;
    // Width of the separating lines.
    static constexpr int kLineWidth = 2;
    // Length of the line at the left of a tool band drawn with visual styles.
    static constexpr int kThemedBandLine = 12;
    // Band style of the tool band.
    static constexpr unsigned long kToolBandStyle = 128;
    // The close command of the context menu.
    static constexpr unsigned long kCloseCommand = 1;
    // Application event kind of a design change, and its change bit of the pane-title switch.
    static constexpr int kDesignChangeKind = 17;
    static constexpr int kPaneTitlesChanged = 0x4000;

    // A child pane of the parent with the window style; joins the event bus and runs Init.
    InGridWindow(Window* parent, const SString& titleText, int style);
    // Deletes the title part, right part, left part, tool bar, bottom part and tool band.
    ~InGridWindow() override;

    // ---- Overrides of Window ----
    // Own background, then the title part, the tool bar, the tool band (visual styles off)
    // and the right part (a plain texture of the pane's colour); the texture is kept.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The separating lines, then PaintClient.
    void Paint(const CRectangle& area) override;
    // Places, shows and hides the parts by the pane's size, then ArrangeClient.
    void Resize() override;
    // Asks the enclosing grid to close the pane; false when the pane stands in no grid.
    bool Close() override;
    // The display name when set, else the window text.
    SString GetText() override;
    // A right click shows the context menu at its position.
    void MouseButtonDown(const MouseEvent& event) override;
    // Forwards to ProcessMenuCommand.
    bool ProcessCommandMsg(unsigned long command) override;
    // The close command closes the pane (true); every other command answers false.
    bool ProcessMenuCommand(unsigned long command) override;

    // A design change that switches pane titles shows or removes the title and lays out.
    void OnAppEvent(AppEvent& event) override;

    // ---- Operations the grid calls ----
    // Shows a hidden pane, then OnMadeVisible; nothing for a visible one.
    virtual void MakeVisible();
    // Called after MakeVisible showed the pane.
    virtual void OnMadeVisible() {}
    // Hides a visible pane, then OnMadeHidden; nothing for a hidden one.
    virtual void MakeHidden();
    // Called after MakeHidden hid the pane.
    virtual void OnMadeHidden() {}
    // Whether the pane agrees to be closed; true.
    virtual bool CanClose() { return true; }
    // A query nobody in the toolkit asks; true.
    virtual bool ReservedQuery() { return true; }
    // Called once the grid's layout is set up.
    virtual void OnGridReady() {}
    // Writes / reads the pane's own settings into / from the grid's layout; nothing here.
    virtual void WriteSettings(RZConfig&) {}
    virtual void ReadSettings(RZConfig&) {}
    // Called after a layout was read; nothing here.
    virtual void ApplySettings() {}
    // Sets the text of the title part (when there is one) and the window text.
    virtual void SetTitle(const SString& text);
    // Gives the focus to the pane's content; nothing here.
    virtual void TakeFocus() {}
    // Whether the pane's content has the focus; false.
    virtual bool OwnsFocus() { return false; }
    // Shows the close menu at the client point; the chosen command comes back to the pane.
    virtual void ShowContextMenu(const Point& point);
    // Places the pane class's content; every pane class provides it.
    virtual void ArrangeClient() = 0;
    // Paints the pane class's content; nothing here.
    virtual void PaintClient() {}
    // The margin pane classes keep around their content.
    virtual int GetMargin() { return 6; }
    // The size of the right part of the tool row.
    virtual Size GetRightPartSize() { return Size(80, 20); }
    // The width of the left part of the tool row.
    virtual int GetLeftPartWidth() { return 0; }
    // Whether the pane never shows a title.
    virtual bool SuppressesTitle() { return false; }
    // The position of the right part: at the right end, 2 below the tool row's top.
    virtual Point GetRightPartPosition();
    // The height of the bottom part; 0 here.
    virtual int GetBottomPartHeight() { return 0; }
    // The gap above the bottom part: 2 with a bottom part, else 0.
    virtual int GetBottomGap() { return bottomPart ? 2 : 0; }

    // ---- Geometry ----
    // Where the client area starts: below the title.
    Point GetClientOrigin();
    // The gap between the client area and a frame drawn inside it; 6 here.
    virtual int GetFrameMargin() { return 6; }
    // Where a frame inside the client area starts: the client origin moved in by the margin.
    Point GetInsetOrigin();
    // The client area: the pane less title, tool row (once the band exists) and bottom part.
    Size GetClientSize();
    // 26 with a title part, else 0.
    int GetTitleHeight() const;
    Size GetTitleSize();
    // 24 once the tool band exists, else 0.
    int GetToolRowHeight() const;
    // The top of the tool row, computed whether or not the pane has tool row parts.
    int GetToolRowTop();
    Size GetToolRowSize();
    Point GetToolBandPosition();
    Size GetLeftPartSize();
    Point GetLeftPartPosition();
    Size GetBottomPartSize();
    Point GetBottomPartPosition();
    // The width below which the right part is hidden.
    int GetToolRowMinWidth();

    // ---- Title and parts ----
    // Removes the title (unless it holds windows of its own) or creates it when titles are
    // switched on, the title text is not empty and the pane allows one.
    void SetTitleShown(bool show);
    // Deletes the tool bar and its band.
    void RemoveToolBar();
    // The first pane grid at or above the window; null when there is none.
    static PaneGrid* FindEnclosingGrid(Window* window);
    // The first pane at or above the window that is one of the grid's slots; null when none.
    static InGridWindow* FindPaneOfWindow(PaneGrid* grid, Window* window);

    // The parts; a pane class sets those it uses, the pane then owns them.
    TitleWindow* GetTitleWindow() const { return title; }
    ToolBar* GetToolBar() const { return toolBar; }
    void SetToolBar(ToolBar* bar) { toolBar = bar; }
    Window* GetLeftPart() const { return leftPart; }
    void SetLeftPart(Window* part) { leftPart = part; }
    Window* GetRightPart() const { return rightPart; }
    void SetRightPart(Window* part) { rightPart = part; }
    Window* GetBottomPart() const { return bottomPart; }
    void SetBottomPart(Window* part) { bottomPart = part; }
    ReBar* GetToolBand() const { return toolBand; }
    // The text shown in the title.
    const SString& GetTitleText() const { return titleText; }
    // When not empty, the text GetText answers.
    void SetDisplayName(const SString& name) { displayName = name; }
    // The grid's grippers close only closable panes.
    bool IsClosable() const { return closable; }
    void SetClosable(bool on) { closable = on; }

protected:
    // All parts null, the title text stored, a title when titles are on, SetTitle, closable.
    void Init(const SString& text);
    // A title part on the pane whose right click shows the pane's context menu.
    void CreateTitle();
    // Wraps the tool bar in a new band on the pane.
    void CreateToolBand();

    TitleWindow* title = nullptr;
    ToolBar* toolBar = nullptr;
    Window* leftPart = nullptr;
    Window* rightPart = nullptr;
    Window* bottomPart = nullptr;
    SString titleText;
    SString displayName;
    Texture texture;
    bool closable = true;
    ReBar* toolBand = nullptr;

private:
    // The title's right-click link target: the context menu at the event's position.
    long OnTitleRightClick(void* event);
};
