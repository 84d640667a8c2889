/*
 * Lays out and paints a pane: title strip at the top, client area below it, then a tool row and a
 * bottom part at the lower edge. Resize shows or hides each part by the space available and then
 * calls ArrangeClient, while Paint draws the separating lines from the same geometry functions, so
 * a change to those affects both. The parts are raw pointers that the pane deletes, and null means
 * the part is absent. Titles can come and go at run time through OnAppEvent and SetTitleShown.
 * Closing searches up the parent windows for the grid that holds the pane.
 */
#include "app/panegrid/panes/ingridwindow.h"

#include "app/core/events/appevent.h"
#include "app/panegrid/panes/panegrid.h"
#include "app/panegrid/panes/titlewindow.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/closemenu.h"
#include "app/toolkit/widgets/drawroutines.h"
#include "framework/window/rebar.h"
#include "framework/window/toolbar.h"
#include "framework/window/zwdata.h"

namespace {

// Whether windows draw with the platform's visual styles.
bool PaneUsesVisualStyles() {
    // Without the library's data the answer is false, so callers take the path without visual
    // styles.
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

// The layout setting "GridWinTitles"; on (its default) before the settings exist.
bool PaneTitlesSwitchedOn() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout ? layout->paneTitles : true;
}

} // namespace

InGridWindow::InGridWindow(Window* parent, const SString& text, int style)
    : Window(parent, style, WinKindChild) {
    Init(text);
}

InGridWindow::~InGridWindow() {
    // Parts that were never made are null, and deleting null does nothing. The tool bar goes
    // before the band it was added to.
    delete title;
    delete rightPart;
    delete leftPart;
    delete toolBar;
    delete bottomPart;
    delete toolBand;
}

void InGridWindow::Init(const SString& text) {
    // The pointers are cleared before anything else because SetTitle below tests title, which
    // stays null when no strip is made.
    title = nullptr;
    toolBar = nullptr;
    leftPart = rightPart = bottomPart = nullptr;
    toolBand = nullptr;
    // The text is kept even when no strip is made, so that SetTitleShown can make one later. The
    // marker is removed first: "~Engine" becomes "Engine", and a text of markers alone counts as
    // empty.
    titleText = text;
    titleText.EraseAllChars('~');
    if (titleText.Len() != 0 && PaneTitlesSwitchedOn())
        CreateTitle();
    SetTitle(titleText);
    closable = true;
}

void InGridWindow::CreateTitle() {
    title = new TitleWindow(this, titleText);
    title->rightClickLink =
        Link(this, static_cast<Link::Function>(&InGridWindow::OnTitleRightClick));
}

// The link passes its event untyped, so whatever fires it must hand over a MouseEvent.
long InGridWindow::OnTitleRightClick(void* event) {
    // The title strip starts at the pane's top left corner: its points need no translation.
    ShowContextMenu(static_cast<MouseEvent*>(event)->GetPosPixel());
    return 0;
}

// Needs a tool bar; Resize calls this only when there is one and no band yet. The band takes the
// remembered texture only without visual styles, the same rule as in ChangeBackgroundTexture.
void InGridWindow::CreateToolBand() {
    toolBand = new ReBar(this, 0);
    toolBand->AddBar(toolBar, kToolBandStyle);
    if (!PaneUsesVisualStyles())
        toolBand->ChangeBackgroundTexture(texture);
}

// ---- Overrides of Window ----

void InGridWindow::ChangeBackgroundTexture(const Texture& newTexture) {
    Window::ChangeBackgroundTexture(newTexture);
    if (title)
        title->ChangeBackgroundTexture(newTexture);
    if (toolBar)
        toolBar->ChangeBackgroundTexture(newTexture);
    if (toolBand && !PaneUsesVisualStyles())
        toolBand->ChangeBackgroundTexture(newTexture);
    // The right part gets a texture made from the single colour that the new texture yields for
    // this window, not the texture itself.
    if (rightPart) {
        Texture copy(newTexture);
        rightPart->ChangeBackgroundTexture(Texture(copy.GetColor(this)));
    }
    // Remembered for parts made later: CreateToolBand and SetTitleShown apply it to the windows
    // they create.
    texture = newTexture;
}

void InGridWindow::Paint(const CRectangle&) {
    const Size size = GetOutputSizePixel();
    const int top = GetToolRowTop();
    if (leftPart) {
        leftPart->Update();
        Draw3DLine(*this, Point(0, top), Point(GetLeftPartWidth(), top), kLineWidth, false);
    }
    if (rightPart) {
        // With a pane 300 wide and a right part of 80, the line starts at 220, or at 216 with
        // visual styles.
        const int start =
            size.Width() - GetRightPartSize().Width() - (PaneUsesVisualStyles() ? 4 : 0);
        Draw3DLine(*this, Point(start, top), Point(size.Width(), top), kLineWidth, false);
    }
    if (bottomPart) {
        // The line fills the gap above the bottom part. With height 400, part height 50 and a gap
        // of 4, it is drawn at y = 346 and the part begins at 350.
        const int y = size.Height() - GetBottomPartHeight() - GetBottomGap();
        Draw3DLine(*this, Point(0, y), Point(size.Width(), y), GetBottomGap(), true);
    }
    if (toolBand && PaneUsesVisualStyles())
        Draw3DLine(*this, Point(0, top), Point(kThemedBandLine, top), kLineWidth, false);
    PaintClient();
}

// The order matters: the right part is settled before the tool band, because GetToolRowSize asks
// whether it is visible, and the client comes last. All height limits are strict, so a pane
// exactly at a limit hides the part.
void InGridWindow::Resize() {
    const Size size = GetOutputSizePixel();
    const int height = size.Height();
    if (title) {
        if (height > kTitleMinHeight) {
            title->Show();
            title->SetPosSizePixel(Point(0, 0), GetTitleSize());
            title->Invalidate();
        } else {
            title->Hide();
        }
    }
    if (bottomPart) {
        if (height > kBottomPartMinHeight) {
            bottomPart->SetPosSizePixel(GetBottomPartPosition(), GetBottomPartSize());
            bottomPart->Show();
        } else {
            bottomPart->Hide();
        }
    }
    if (rightPart) {
        // The right part gives way to the tool bar: it also needs the width from
        // GetToolRowMinWidth, which covers the bar's full size plus some slack.
        if (height > kToolRowMinHeight && size.Width() > GetToolRowMinWidth()) {
            rightPart->SetPosSizePixel(GetRightPartPosition(), GetRightPartSize());
            rightPart->Show();
        } else {
            rightPart->Hide();
        }
    }
    if (leftPart) {
        if (height > kToolRowMinHeight) {
            leftPart->Show();
            leftPart->SetPosSizePixel(GetLeftPartPosition(), GetLeftPartSize());
        } else {
            leftPart->Hide();
        }
    }
    if (toolBar) {
        // The band is made at the first Resize that finds a tool bar. From then on
        // GetToolRowHeight is no longer zero, so the client area shrinks by the row.
        if (!toolBand)
            CreateToolBand();
        toolBar->Show();
        if (height > kToolRowMinHeight) {
            toolBand->Show();
            toolBand->SetPosSizePixel(GetToolBandPosition(), GetToolRowSize());
        } else {
            toolBand->Hide();
        }
    }
    // Runs after the band may have been created, since GetClientSize depends on it.
    ArrangeClient();
}

bool InGridWindow::Close() {
    PaneGrid* grid = FindEnclosingGrid(GetParent());
    if (!grid)
        return false;
    InGridWindow* pane = FindPaneOfWindow(grid, this);
    // When this grid fills a pane of an enclosing grid that holds other panes too, closing
    // closes that enclosing pane; with several levels the outermost one is closed.
    for (Window* above = dynamic_cast<Window*>(grid)->GetParent(); above;) {
        // Say this grid fills a pane of a grid with three panes: the target becomes that outer
        // pane. An outer grid with a single pane is passed over, but the search continues above
        // it.
        PaneGrid* outer = FindEnclosingGrid(above);
        if (!outer)
            break;
        if (outer->CountPanes() > 1) {
            grid = outer;
            pane = FindPaneOfWindow(outer, this);
        }
        // The outer grid was found by casting a window, so casting back yields that window. Going
        // on from its parent keeps the search from finding the same grid again.
        above = dynamic_cast<Window*>(outer)->GetParent();
    }
    grid->ClosePane(pane);
    return true;
}

SString InGridWindow::GetText() {
    return displayName.Len() == 0 ? Window::GetText() : displayName;
}

void InGridWindow::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight())
        ShowContextMenu(event.GetPosPixel());
}

// Forwards to the virtual function, so a subclass that overrides ProcessMenuCommand handles
// commands from both entry points.
bool InGridWindow::ProcessCommandMsg(unsigned long command) {
    return ProcessMenuCommand(command);
}

bool InGridWindow::ProcessMenuCommand(unsigned long command) {
    if (command != kCloseCommand)
        return false;
    Close();
    return true;
}

void InGridWindow::OnAppEvent(AppEvent& event) {
    // The event's word is a set of flags, so other design changes may be reported along with the
    // titles.
    if (event.kind != kDesignChangeKind || !(event.word & kPaneTitlesChanged))
        return;
    SetTitleShown(PaneTitlesSwitchedOn());
    // A title that came or went changes the client area, and a new strip gets its place and size
    // only in Resize.
    Resize();
}

// ---- Operations the grid calls ----

void InGridWindow::MakeVisible() {
    // The hook runs only when the state really changes, and after Show, so repeated calls do not
    // repeat it. MakeHidden mirrors this.
    if (IsVisible())
        return;
    Show();
    OnMadeVisible();
}

void InGridWindow::MakeHidden() {
    if (!IsVisible())
        return;
    Hide();
    OnMadeHidden();
}

void InGridWindow::SetTitle(const SString& text) {
    // Titles often share their message with a menu item: its mnemonic marker is not shown.
    SString shown = text;
    shown.EraseAllChars('~');
    if (title)
        title->SetTitleText(shown);
    // The window text is set with or without a strip; GetText falls back on it when there is no
    // display name.
    SetText(shown);
}

// The point is in the pane's own pixels; the menu is placed in screen pixels, hence the
// conversion.
void InGridWindow::ShowContextMenu(const Point& point) {
    CloseMenu menu;
    menu.Track(GetHWND(), OutputToScreenPixel(point));
}

Point InGridWindow::GetRightPartPosition() {
    return Point(GetOutputSizePixel().Width() - GetRightPartSize().Width(), GetToolRowTop() + 2);
}

// ---- Geometry ----

Point InGridWindow::GetClientOrigin() {
    return Point(0, GetTitleHeight());
}

Point InGridWindow::GetInsetOrigin() {
    const Point origin = GetClientOrigin();
    return Point(origin.X() + GetFrameMargin(), origin.Y() + GetFrameMargin());
}

Size InGridWindow::GetClientSize() {
    // Only the height is reduced. The title is taken off above, where GetClientOrigin starts, and
    // the other three parts below.
    const Size size = GetOutputSizePixel();
    return Size(size.Width(), size.Height() - GetTitleHeight() - GetToolRowHeight() -
                                  GetBottomPartHeight() - GetBottomGap());
}

int InGridWindow::GetTitleHeight() const {
    // Depends on whether the strip exists, not on whether Resize has hidden it.
    return title ? kTitleHeight : 0;
}

Size InGridWindow::GetTitleSize() {
    return Size(GetOutputSizePixel().Width(), GetTitleHeight());
}

int InGridWindow::GetToolRowHeight() const {
    return toolBand ? kToolRowHeight : 0;
}

// Counted up from the lower edge, and the gap applies only with a bottom part. For a height of
// 400, a row of 30, a bottom part of 50 and a gap of 4, the top is 400 - 30 - 54 = 316. The left
// and right parts share this row, so the result does not depend on a tool bar.
int InGridWindow::GetToolRowTop() {
    const int bottom = GetBottomPartHeight();
    return GetOutputSizePixel().Height() - kToolRowHeight - (bottom ? bottom + GetBottomGap() : 0);
}

Size InGridWindow::GetToolRowSize() {
    const int width = GetOutputSizePixel().Width();
    const bool rightShown = rightPart && rightPart->IsVisible();
    return Size(rightShown ? width - GetRightPartSize().Width() : width, kToolRowHeight);
}

Point InGridWindow::GetToolBandPosition() {
    return Point(leftPart ? GetLeftPartWidth() : 0, GetToolRowTop());
}

Size InGridWindow::GetLeftPartSize() {
    return Size(GetLeftPartWidth(), kToolRowHeight);
}

Point InGridWindow::GetLeftPartPosition() {
    return Point(0, GetToolRowTop());
}

Size InGridWindow::GetBottomPartSize() {
    return Size(GetOutputSizePixel().Width(), GetBottomPartHeight());
}

Point InGridWindow::GetBottomPartPosition() {
    return Point(0, GetOutputSizePixel().Height() - GetBottomPartHeight());
}

int InGridWindow::GetToolRowMinWidth() {
    return toolBar ? toolBar->GetMaxSize().Width() + kToolBarSlack : GetRightPartSize().Width();
}

// ---- Title and parts ----

void InGridWindow::SetTitleShown(bool show) {
    if (title) {
        // A strip that carries a left or right window stays even when titles are switched off.
        if (show || title->GetLeftWindow() || title->GetRightWindow())
            return;
        delete title;
        title = nullptr;
        return;
    }
    // A new strip needs all four: the request, the layout setting, a text from Init and a pane
    // that does not suppress titles. It missed earlier texture changes, so it is given the
    // remembered one.
    if (show && PaneTitlesSwitchedOn() && titleText.Len() != 0 && !SuppressesTitle()) {
        CreateTitle();
        title->ChangeBackgroundTexture(texture);
    }
}

void InGridWindow::RemoveToolBar() {
    delete toolBar;
    // The pointers must become null because the destructor deletes them again and the geometry
    // functions test them. No layout is done here; the client takes over the freed row at the next
    // Resize.
    toolBar = nullptr;
    delete toolBand;
    toolBand = nullptr;
}

PaneGrid* InGridWindow::FindEnclosingGrid(Window* window) {
    // The search begins with the given window itself, which is why Close passes the parent.
    for (; window; window = window->GetParent())
        if (auto* grid = dynamic_cast<PaneGrid*>(window))
            return grid;
    return nullptr;
}

InGridWindow* InGridWindow::FindPaneOfWindow(PaneGrid* grid, Window* window) {
    if (!grid)
        return nullptr;
    for (; window; window = window->GetParent()) {
        auto* pane = dynamic_cast<InGridWindow*>(window);
        // A pane that belongs to an inner grid is passed over, so Close can start from the same
        // window for any outer grid and get the pane which that grid holds.
        if (pane && grid->HasPane(pane))
            return pane;
    }
    return nullptr;
}
