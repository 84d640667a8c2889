/*
 * Turns the release of a button on a generated page into a call of its control's action, then
 * carries out what the action asked for. The window classes catch the release, RunButtonAction
 * passes a ButtonClick to the owner's action link, and the flags left in that record decide
 * whether OK or Cancel is posted to the page. RZControlButton chooses between a plain and a bitmap
 * window in Create, while RZControlColor uses the plain one with its own ColorClick as the action.
 * The controls own their windows until DestroyWindows.
 */
#include "app/dialogs/controls/buttoncontrols.h"

#include "app/core/window/dialoghost.h"
#include "framework/window/zwdata.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/controlwnd.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

namespace {

constexpr plat::DWORD ButtonPlainChildStyle = plat::WS_CHILD | plat::WS_VISIBLE;
// The float 0.6 widened to double is about 0.6000000238, so it does not compare equal to the
// double literal 0.6.
constexpr double ButtonSpaceBelow = static_cast<double>(0.6f);
// The colour chooser's swatch: a window that fills itself with its colour.
constexpr const char* ButtonSwatchClass = "RZColorSwatch";

// The swatch keeps no state of its own: the colour sits in the window's user data, where
// PaintSwatch puts it. A new colour therefore shows only after the window has been invalidated.
plat::LRESULT ButtonSwatchProcedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam) {
    if (message != plat::WM_PAINT)
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    plat::PAINTSTRUCT paint;
    const plat::HDC dc = plat::BeginPaint(hwnd, &paint);
    plat::RECT client;
    plat::GetClientRect(hwnd, &client);
    const auto colour =
        static_cast<plat::COLORREF>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    const plat::HBRUSH brush = plat::CreateSolidBrush(colour);
    plat::FillRect(dc, client, brush);
    // A new brush is made for each paint, so it has to be deleted here or every repaint would leak
    // a GDI object.
    plat::DeleteObject(brush);
    plat::EndPaint(hwnd, &paint);
    return 0;
}

// Calls the owner's action with a record of the click.
ButtonClick RunButtonAction(RZAutoDialogControl* owner, plat::HWND button, bool checked) {
    ButtonClick click;
    click.checked = checked;
    click.button = button;
    click.control = owner;
    if (owner) {
        const Link action = owner->GetActionLink();
        // Without an owner or a set link the record comes back with its defaults, so the click
        // closes nothing and restarts nothing.
        if (action.IsSet())
            action.Call(&click);
    }
    return click;
}

// Posts OK or Cancel to the owner's page as the click asked; true when it asked for OK.
bool PostButtonClose(RZAutoDialogControl* owner, const ButtonClick& click) {
    const plat::HWND page = owner ? owner->dialog : nullptr;
    // OK is tested first, so a record with both flags set posts only IDOK. The messages are
    // posted, not sent, so the button's handler can return before the page starts to close.
    if (click.closeOk) {
        if (page)
            plat::PostMessage(page, plat::WM_COMMAND, plat::IDOK, 0);
        // The result reports the request and not the posting: it is true even when there is no
        // page to post to.
        return true;
    }
    if (click.closeCancel && page)
        plat::PostMessage(page, plat::WM_COMMAND, plat::IDCANCEL, 0);
    return false;
}

// After OK, a restart request is always a plain restart of the program, whatever elevation
// the action asked for.
void ConcludeButtonClick(RZAutoDialogControl* owner, const ButtonClick& click) {
    if (PostButtonClose(owner, click) && click.restart != 0)
        GetDialogHost().Restart();
}

} // namespace

// --- the button windows ---

plat::BOOL RZControlButtonImpl::OnWndMsg(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam, plat::LRESULT* result) {
    if (message == plat::WM_LBUTTONUP) {
        // The default procedure has not seen the release yet, so the button still holds its old
        // state. Unchecked now means checked after the click, which is why the comparison is with
        // BST_UNCHECKED.
        const bool checked = SendMessage(plat::BM_GETCHECK, 0, 0) == plat::BST_UNCHECKED;
        // The owner and the window are used again after the action returns. An action therefore
        // asks for closing through the record instead of destroying the page itself.
        const ButtonClick click = RunButtonAction(owner, m_hWnd, checked);
        const plat::LRESULT answer = DefWindowProc(message, wParam, lParam);
        if (result)
            *result = answer;
        ConcludeButtonClick(owner, click);
        return 1;
    }
    if (message == plat::WM_KEYUP) {
        // Here the default procedure runs before the action, the reverse of the mouse case. The
        // check state has already changed when it is read below, so it is compared with
        // BST_CHECKED. Keys other than space get the default handling only.
        const plat::LRESULT answer = DefWindowProc(message, wParam, lParam);
        if (result)
            *result = answer;
        if (wParam == plat::VK_SPACE)
            ConcludeButtonClick(
                owner, RunButtonAction(owner, m_hWnd,
                                       SendMessage(plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED));
        return 1;
    }
    return plat::CControlWnd::OnWndMsg(message, wParam, lParam, result);
}

RZControlBitmapButtonImpl::~RZControlBitmapButtonImpl() {
    // Destroying a parent window also destroys its children, so the handle may already be dead
    // when the object goes; IsWindow guards against destroying it twice.
    if (m_hWnd && plat::IsWindow(m_hWnd))
        plat::DestroyWindow(m_hWnd);
}

plat::BOOL RZControlBitmapButtonImpl::OnWndMsg(plat::UINT message, plat::WPARAM wParam,
                                               plat::LPARAM lParam, plat::LRESULT* result) {
    if (message != plat::WM_LBUTTONUP)
        return RZDialogBitmapButton::OnWndMsg(message, wParam, lParam, result);
    // As in the plain button, the state is read before the release is processed, so the old state
    // is inverted to give the new one.
    const ButtonClick click = RunButtonAction(owner, m_hWnd, GetCheck() == plat::BST_UNCHECKED);
    // The release goes straight to the control class's procedure and bypasses
    // RZDialogBitmapButton::OnWndMsg, which handles the other messages.
    const plat::LRESULT answer = plat::CallControlClassProc(m_hWnd, message, wParam, lParam);
    if (result)
        *result = answer;
    PostButtonClose(owner, click);
    return 1;
}

// --- push button ---

RZControlButton::RZControlButton(const SString& caption, const SString& name, const Link& action)
    : RZAutoDialogControl(caption, name) {
    SetAction(action);
}

RZControlButton::RZControlButton(const Bitmap& bitmap, const SString& name, const Link& action,
                                 const SString& caption)
    : RZAutoDialogControl(caption, name), bitmap(bitmap) {
    SetAction(action);
}

void RZControlButton::SetAction(const Link& action) {
    heightLines = 2.0;
    spaceBelowFactor = ButtonSpaceBelow;
    actionLink = action;
}

Size RZControlButton::GetSize(int availableWidth, int lineHeight) {
    // Adding 50 before the division rounds to the nearest pixel: 50 percent of 301 gives 15100 /
    // 100 = 151. The cap applies only at exactly 50 percent, so 400 available pixels give 160 at
    // 50 percent but 180 at 45 percent.
    int width = (valuePercent * availableWidth + 50) / 100;
    if (valuePercent == 50 && width > MaxDefaultWidth)
        width = MaxDefaultWidth;
    Size size = RZAutoDialogControl::GetSize(width, lineHeight);
    return size;
}

void RZControlButton::Create(plat::HWND parent, const Point& position, const Size& size) {
    const plat::RECT rect = CellRect(position, size);
    const ZWData* library = GetPZWData();
    // All conditions must hold for the bitmap button. A bitmap of zero width, no library data or
    // no visual styles leads to the plain button below, which shows the caption.
    if (bitmap.GetSize().Width() > 0 && library && library->HasVisualStyles()) {
        auto button = std::make_unique<RZControlBitmapButtonImpl>(this);
        if (!CreateBitmapButtonWindow(*button, rect, parent))
            return;
        // The member takes the button only once its window exists. On failure the local object is
        // dropped and buttonWindow stays as it was, which is why SetFocus tests it.
        buttonWindow = std::move(button);
        return;
    }
    auto button = std::make_unique<RZControlButtonImpl>(this);
    if (!CreateAutoControlWindow(*button, plat::WC_BUTTON, caption, AutoControlStyle, rect, parent,
                                 AddId(AllocateControlId())))
        return;
    // Until the window is subclassed its messages do not reach RZControlButtonImpl::OnWndMsg, so
    // the action would not run.
    button->SubclassWindow();
    buttonWindow = std::move(button);
}

bool RZControlButton::CreateBitmapButtonWindow(RZControlBitmapButtonImpl& button,
                                               const plat::RECT& rect, plat::HWND parent) {
    plat::CWnd parentObject(parent);
    if (!button.Create(caption.GetStr(), AutoControlStyle | plat::BS_OWNERDRAW | plat::BS_BITMAP,
                       rect, &parentObject, static_cast<plat::UINT>(AddId(AllocateControlId()))))
        return false;
    const plat::LRESULT parentFont = plat::SendMessage(parent, plat::WM_GETFONT, 0, 0);
    // A zero answer means the parent uses the system font, and the button is then left with its
    // own default.
    if (parentFont)
        plat::SendMessage(button.m_hWnd, plat::WM_SETFONT, static_cast<plat::WPARAM>(parentFont),
                          1);
    plat::SubclassWindowObject(button);
    button.SetBitmap(bitmap.GetHBitmap());
    button.SetPngBitmap(bitmap);
    return true;
}

void RZControlButton::DestroyWindows() {
    buttonWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlButton::SetFocus() {
    if (buttonWindow)
        plat::SetFocus(buttonWindow->m_hWnd);
}

// --- colour chooser ---

RZControlColor::RZControlColor(std::uint32_t& value) : value(value) {
    heightLines = 1.5;
}

void RZControlColor::Create(plat::HWND parent, const Point& position, const Size& size) {
    parentWindow = parent;
    const int x = position.X();
    const int y = position.Y();
    const int width = size.Width();
    const int height = size.Height();
    buttonWindow = std::make_unique<RZControlButtonImpl>(this);
    // The button takes the left 45 percent and the swatch starts at the middle. With a width of
    // 200 the button covers 0 to 90 and the swatch 100 to 200, leaving a gap of 10 pixels.
    if (CreateAutoControlWindow(*buttonWindow, plat::WC_BUTTON, caption, ButtonPlainChildStyle,
                                plat::RECT{x, y, x + static_cast<int>(0.45 * width), y + height},
                                parent, AllocateControlId()))
        buttonWindow->SubclassWindow();
    else
        buttonWindow.reset();
    plat::RegisterControlClass(ButtonSwatchClass, ButtonSwatchProcedure);
    swatchHost =
        MakeAutoControlWindow(ButtonSwatchClass, SString(), ButtonPlainChildStyle,
                              plat::RECT{x + width / 2, y, x + width / 2 + width / 2, y + height},
                              parent, AllocateControlId());
    // The button window looks the link up at the moment of a click, so setting it after the window
    // has been created is early enough.
    actionLink = Link(this, static_cast<Link::Function>(&RZControlColor::ColorClick));
    PaintSwatch();
}

void RZControlColor::PaintSwatch() {
    if (!swatchHost)
        return;
    // The colour must be stored before the window is invalidated, because the paint procedure
    // reads it from there.
    plat::SetWindowLongPtr(swatchHost->m_hWnd, plat::GWLP_USERDATA,
                           static_cast<plat::LONG_PTR>(value));
    plat::InvalidateRect(swatchHost->m_hWnd, nullptr, 1);
}

void RZControlColor::DestroyWindows() {
    swatchHost.reset();
    buttonWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlColor::SetFocus() {
    if (buttonWindow)
        plat::SetFocus(buttonWindow->m_hWnd);
}

bool RZControlColor::ShowColorDialog() {
    // The chooser works on a copy, so cancelling leaves the caller's colour untouched.
    std::uint32_t chosen = value;
    const bool confirmed = plat::GetUiService().ChooseColor(parentWindow, chosen);
    if (confirmed) {
        const std::uint32_t red = chosen & 0xFF;
        const std::uint32_t green = (chosen >> 8) & 0xFF;
        const std::uint32_t blue = (chosen >> 16) & 0xFF;
        // Rebuilding the value from its three channels clears the top byte: 0xFF332211 becomes
        // 0x00332211.
        value = red | green << 8 | blue << 16;
    }
    PaintSwatch();
    return confirmed;
}

// The click record is ignored, so both close flags stay false and the page remains open after the
// chooser.
long RZControlColor::ColorClick(void*) {
    ShowColorDialog();
    return 0;
}
