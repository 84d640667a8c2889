/*
 * Wraps the platform button control in push, check, radio, group, bitmap and drawn buttons. Each
 * constructor attaches to the parent and calls InitButton, where the kind selects the platform
 * style and the platform object. RZButton receives the notifications sent back to the control and
 * hands colour and drawing requests to its Button. Without visual styles
 * PushButton::ProcessDrawItem paints background, content and edges, with the virtual
 * DrawButtonFace supplying the content; with them OnCustomDraw paints bitmap buttons in the
 * theme's look. Clicks come from the mouse down and up methods, which also drive the hold timer
 * and give the focus back.
 */
#include "framework/window/button.h"

#include "framework/draw/dcmanager.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/messagerouter.h"
#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"

#include <cmath>

namespace {

// The wait before the first Hold call is longer than the wait between repeats, so a normal click
// ends before holding starts.
constexpr unsigned long HoldFirstTimeout = 400;
constexpr unsigned long HoldRepeatTimeout = 200;
constexpr plat::DWORD OwnerDrawBits = 0x0B;
constexpr plat::DWORD BitmapBit = 0x80;

// Button kinds of the constructors.
constexpr int KindPush = 32;
constexpr int KindCheck = 256;
constexpr int KindRadio = 512;
constexpr int KindGroup = 1024;
constexpr int KindBitmap = 0x4000;
constexpr int KindDraw = 0x40000;
constexpr int KindResourceBitmap = 0x80000;

// When the global data does not exist the answer is false, so buttons take the path without visual
// styles.
bool VisualStyles() {
    const ZWData* data = GetPZWData();
    return data != nullptr && data->HasVisualStyles();
}

// The platform style bits of a button kind (besides WS_CHILD and the common flags).
plat::DWORD KindBits(int kind, int style) {
    // With visual styles push and bitmap buttons lose the owner-draw bits and the platform starts
    // the painting. The drawn and resource-bitmap kinds keep them either way.
    const plat::DWORD ownerDraw = VisualStyles() ? 0 : OwnerDrawBits;
    switch (kind) {
    case KindCheck:
        return plat::BS_AUTOCHECKBOX;
    case KindRadio:
        return plat::BS_AUTORADIOBUTTON;
    case KindGroup:
        return plat::BS_GROUPBOX;
    case KindBitmap:
        return BitmapBit | ownerDraw;
    case KindDraw:
        return BitmapBit | OwnerDrawBits;
    case KindResourceBitmap:
        return OwnerDrawBits;
    default:
        // The default-button style has an effect only with visual styles: it is 1, and 1 | 0x0B is
        // still 0x0B.
        return ((style & 0x100) ? plat::BS_DEFPUSHBUTTON : 0) | ownerDraw;
    }
}

// Kinds whose style flags are read: check, radio and group boxes.
bool TakesCommonFlags(int kind) {
    return kind == KindCheck || kind == KindRadio || kind == KindGroup;
}

// The 8.5-point face of buttons and statics.
Font ControlFont() {
    // The size is in tenths of a point at 96 dots per inch: 85 * 96 / 720 is 11.33, rounded to 11.
    // The minus sign asks for character height instead of cell height.
    return Font(SString("MS Sans Serif"), -plat::MulDiv(85, 96, 720));
}

} // namespace

// ---- RZButton ----

plat::BOOL RZButton::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    switch (message) {
    case plat::WM_DRAWITEM:
        // With visual styles a DrawButton alone paints itself here. The request is reported as
        // handled in both cases.
        if (dynamic_cast<DrawButton*>(button) != nullptr || !VisualStyles())
            button->ProcessDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    case plat::WM_CTLCOLORBTN:
    case plat::WM_CTLCOLORSTATIC: {
        const plat::HBRUSH brush = button->ColorRequestBrush();
        // Without a brush the message is left unhandled, so the default colours apply.
        if (brush == nullptr)
            return 0;
        // Keeps the text from painting its own background over the brush.
        plat::SetBkMode(reinterpret_cast<plat::HDC>(wParam), plat::TRANSPARENT);
        *result = reinterpret_cast<plat::LRESULT>(brush);
        return 1;
    }
    case plat::WM_NOTIFY: {
        auto* draw = reinterpret_cast<plat::NMCUSTOMDRAW*>(lParam);
        if (draw->hdr.code != plat::NM_CUSTOMDRAW)
            return 0;
        *result = OnCustomDraw(*draw);
        return 1;
    }
    default:
        return 0;
    }
}

plat::LRESULT RZButton::OnCustomDraw(plat::NMCUSTOMDRAW& draw) {
    const plat::HWND hwnd = GetSafeHwnd();
    const plat::DWORD style = plat::GetWindowStyle(hwnd);
    // Custom drawing is for bitmap buttons under visual styles; all others are left to the
    // platform.
    if (!VisualStyles() || !(style & BitmapBit))
        return plat::CDRF_DODEFAULT;
    // The order of the tests decides when several states hold at once: disabled wins over pressed,
    // pressed over hot, and the default-button look comes last.
    int state = 1;
    if (!plat::IsWindowEnabled(hwnd))
        state = 4;
    else if (draw.uItemState & plat::CDIS_SELECTED)
        state = 3;
    else if (draw.uItemState & plat::CDIS_HOT)
        state = 2;
    else if ((style & plat::BS_TYPEMASK) == plat::BS_DEFPUSHBUTTON)
        state = 5;
    const VisualStylist stylist(hwnd, SString("Button"), 1, state);
    if ((draw.dwDrawStage != plat::CDDS_PREPAINT && draw.dwDrawStage != plat::CDDS_PREERASE) ||
        !stylist.IsValid())
        return plat::CDRF_DODEFAULT;
    const plat::RECT item = draw.rc;
    stylist.DrawBackground(draw.hdc, CRectangle(item.left, item.top, item.right, item.bottom));
    // Starts as the whole item, so there is a usable area even if the theme call writes nothing to
    // it.
    plat::RECT content = item;
    stylist.GetThemeBackgroundContentRect(draw.hdc, &item, &content);
    const plat::HBITMAP image = GetBitmap();
    plat::BITMAP info;
    if (image && plat::GetObject(image, &info)) {
        const int width = content.right - content.left;
        const int height = content.bottom - content.top;
        // The image is cut, not scaled, because source and target use the same size. In a content
        // area 64 wide, an image of 100 shows its left 64 columns, and a centred one of 16 starts
        // 24 pixels in.
        const int w = std::min<int>(info.bmWidth, width);
        const int h = std::min<int>(info.bmHeight, height);
        const int x = (style & plat::BS_LEFT)    ? content.left
                      : (style & plat::BS_RIGHT) ? content.right - w
                                                 : content.left + (width - w) / 2;
        const int y = (style & plat::BS_TOP)      ? content.top
                      : (style & plat::BS_BOTTOM) ? content.bottom - h
                                                  : content.top + (height - h) / 2;
        const plat::HDC memory = plat::CreateCompatibleDC(draw.hdc);
        const plat::HGDIOBJ old = plat::SelectObject(memory, image);
        // Magenta pixels are left out, so the theme background shows through them.
        plat::TransparentBlt(draw.hdc, x, y, w, h, memory, 0, 0, w, h, 0x00FF00FF);
        // The image has to be out of the memory DC before that DC is deleted, since the button
        // goes on using it.
        plat::SelectObject(memory, old);
        plat::DeleteDC(memory);
    }
    // Tells the control to skip its own painting, which would otherwise cover what was drawn here.
    return plat::CDRF_SKIPDEFAULT;
}

// ---- RZBitmapButton ----

bool RZBitmapButton::LoadBitmaps(int upId, int downId, int focusId, int disabledId) {
    // The number 0 means that there is no picture for that state and gives an empty Bitmap.
    auto load = [](int id) { return id ? Bitmap(static_cast<unsigned>(id)) : Bitmap(); };
    // The members keep the pictures alive, because the base class is given nothing but their
    // handles.
    up = load(upId);
    down = load(downId);
    focus = load(focusId);
    disabled = load(disabledId);
    return plat::CBitmapButton::LoadBitmaps(up.GetHBitmap(), down.GetHBitmap(), focus.GetHBitmap(),
                                            disabled.GetHBitmap()) != 0;
}

// ---- Button ----

Button::Button() = default;

Button::Button(Window* parentWindow, int style) {
    // Attaching comes first, since it yields the id with which the control is created.
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, style, KindPush, id);
}

Button::~Button() {
    // The timer holds a link to this button, so it is stopped before the rest of the object goes
    // away.
    holdTimer.reset();
}

// Common setup for the constructors of the whole family. The kind comes in as an argument because
// the derived constructors set their kind member only after this call.
void Button::InitButton(Window* parentWindow, int style, int buttonKind, int id) {
    clickAllowed = true;
    pressed = false;
    held = false;
    focusBefore = nullptr;
    holdTimer.reset();
    CreateButton(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, buttonKind, id);
    FinishControlCreate();
    ChangeUpdateMode(true);
}

void Button::CreateButton(CWnd* parentWnd, int style, int buttonKind, int id) {
    plat::RegisterButtonClass();
    unsigned long platformStyle = plat::WS_CHILD | KindBits(buttonKind, style);
    // Style flags of the other kinds are not translated; for a push button KindBits looks at one
    // bit of them.
    if (TakesCommonFlags(buttonKind))
        TranslateControlStyles(platformStyle, style);
    // This object gets no pointer to the Button, unlike RZButton, so it does not take part in the
    // drawing and colour calls made from RZButton::OnChildNotify.
    if (buttonKind == KindResourceBitmap)
        platformButton = new RZBitmapButton;
    else
        platformButton = new RZButton(this);
    CreateNativeControl(platformButton, plat::WC_BUTTON, platformStyle, 0, plat::RECT{0, 0, 70, 20},
                        parentWnd, id);
    // Kept in a member because the control receives only the font handle, which must stay valid
    // while the control uses it.
    buttonFont = std::make_unique<Font>(ControlFont());
    SendFontToControl(buttonFont->GethFont());
}

// Null tells RZButton::OnChildNotify to leave the request to the default handling. That is the
// answer with visual styles and also when no background brush is set.
plat::HBRUSH Button::ColorRequestBrush() {
    if (VisualStyles() || !backgroundBrush)
        return nullptr;
    return backgroundBrush->GetOrCreatePCBrush();
}

void Button::Click() {
    // The same flag blocks clicks and holds, so clearing it silences the button without disabling
    // the window.
    if (clickAllowed)
        clickHdl.Call(this);
}

void Button::Hold() {
    if (clickAllowed)
        holdHdl.Call(this);
}

void Button::Check(bool on) {
    if (platformButton)
        platformButton->SetCheck(on ? plat::BST_CHECKED : plat::BST_UNCHECKED);
}

bool Button::IsChecked() const {
    // The platform control is the source of the answer; a button without one counts as unchecked.
    return platformButton && platformButton->GetCheck() == plat::BST_CHECKED;
}

void Button::OnThemeChanged() {
    if (!platformButton)
        return;
    const plat::UINT style = platformButton->GetButtonStyle();
    const plat::UINT themed = VisualStyles() ? (style & ~OwnerDrawBits) : (style | OwnerDrawBits);
    // The last argument asks for a redraw, so the change shows at once.
    platformButton->SetButtonStyle(themed, 1);
}

void Button::MouseButtonDown(const MouseEvent&) {
    pressed = true;
    // Each press gets a new timer, even without a hold handler; HoldTimerHdl then returns without
    // effect.
    holdTimer = std::make_unique<Timer>();
    holdTimer->Start(Link(this, static_cast<Link::Function>(&Button::HoldTimerHdl)),
                     HoldFirstTimeout);
}

long Button::HoldTimerHdl(void*) {
    // Leaving here keeps held false, so on a button without a hold handler a long press still ends
    // as a click.
    if (!holdHdl.IsSet())
        return 0;
    // Set before the handler runs, so that the release after a hold is not taken for a click as
    // well.
    held = true;
    Hold();
    // Tested again because MouseButtonUp destroys the timer and may have run while the hold
    // handler was working.
    if (holdTimer)
        holdTimer->Start(HoldRepeatTimeout);
    return 0;
}

// Returns the focus to the window that ProcessFocusMsg remembered. The handle is cleared
// afterwards, so it is given back once per recorded change.
void Button::GiveFocusBack() {
    if (focusBefore != nullptr) {
        plat::CWnd previous(focusBefore);
        ZWSetCWndNextFocus(&previous);
    }
    focusBefore = nullptr;
}

void Button::MouseButtonUp(const MouseEvent&) {
    holdTimer.reset();
    // Worked out before the two flags are reset below, as it depends on both.
    const bool click = !held && pressed;
    GiveFocusBack();
    held = false;
    pressed = false;
    // Comes last, so the click handler finds the button idle and the focus already returned.
    if (click)
        Click();
}

bool Button::ProcessFocusMsg(unsigned message, unsigned wParam, long lParam) {
    // For this message wParam is the handle of the window that lost the focus, and 0 when there
    // was none. With 0 an earlier remembered window is kept.
    if (message == plat::WM_SETFOCUS && wParam != 0)
        focusBefore = reinterpret_cast<plat::HWND>(static_cast<std::uintptr_t>(wParam));
    Window::ProcessFocusMsg(message, wParam, lParam);
    return false;
}

bool Button::ProcessCommandMsg(unsigned long) {
    // Command messages do not lead to Click from here; MouseButtonUp does that.
    return false;
}

bool Button::ProcessDrawItem(DRAWITEMSTRUCT*) {
    return false;
}

// ---- PushButton ----

PushButton::PushButton(Window* parentWindow, int style) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, style, KindPush, id);
    kind = KindPush;
}

PushButton::PushButton(Window* parentWindow, int style, int buttonKind) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, style, buttonKind, id);
    kind = buttonKind;
}

// Paints the button in layers: background, content, then edges. The early returns come before the
// DC is swapped, so they have nothing to restore.
bool PushButton::ProcessDrawItem(DRAWITEMSTRUCT* item) {
    if (item == nullptr || item->hDC == nullptr)
        return false;
    DCManager* manager = GetPDCManager();
    if (manager == nullptr)
        return false;
    // The drawing methods of the window now work on the DC of the request. The old one must be put
    // back at the end, or later painting would go to a DC that is no longer valid.
    const plat::HDC restore = manager->ChangePaintDC(this, item->hDC);
    SelectFont();
    const bool down = (item->itemState & plat::ODS_SELECTED) != 0;
    const CRectangle face(item->rcItem.left, item->rcItem.top, item->rcItem.right,
                          item->rcItem.bottom);
    Color light;
    Color dark;
    // A background bitmap takes precedence over a gradient, a gradient over a brush, and the
    // system face colour is the last resort. Apart from the gradient, each case also supplies the
    // base colour of the edges.
    if (backgroundBitmap) {
        Erase(*backgroundBitmap, face, 0, 0);
        light = dark = Texture(*backgroundBitmap).GetColor(this);
    } else if (backgroundGradient) {
        // The clip region is put back after the gradient, so the edges and content drawn later are
        // clipped as before.
        const Region saved = GetClipRegion();
        Erase(*backgroundGradient, face);
        ChangeClipRegion(saved);
    } else if (backgroundBrush) {
        const plat::RECT area{face.Left(), face.Top(), face.Right(), face.Bottom()};
        plat::FillRect(dc, area, backgroundBrush->GetOrCreatePCBrush());
        light = dark = backgroundBrush->GetColor();
    } else {
        light = dark = Color(ColorButtonFace);
        Erase(light, face);
    }
    // The text in the default black stays readable on a face that took a dark desktop's colour.
    KeepFontReadableOn(backgroundGradient ? backgroundGradient->GetAverageColor() : light);
    // The colours may change only now, because the font check above needs the real face colour and
    // not the lightened one.
    light = light.Lighten(80, 1);
    dark = dark.Darken(50);
    DrawButtonFace(face, down);
    // For an empty face the far corner falls back to the near one, so no edge is drawn out to a
    // meaningless right or bottom.
    const int right = face.IsEmpty() ? face.Left() : face.Right();
    const int bottom = face.IsEmpty() ? face.Top() : face.Bottom();
    // A released button looks raised, with light top and left edges and dark right and bottom
    // ones. A pressed one gets a thin dark frame on all four sides.
    if (!down) {
        ChangePen(Pen(light, 2, 0));
        DrawLine(Point(face.Left(), face.Top()), Point(right, face.Top()));
        DrawLine(Point(face.Left(), face.Top()), Point(face.Left(), bottom));
        ChangePen(Pen(dark, 2, 0));
        DrawLine(Point(right - 1, face.Top()), Point(right - 1, bottom));
        DrawLine(Point(face.Left(), bottom - 1), Point(right, bottom - 1));
    } else {
        ChangePen(Pen(dark, 1, 0));
        DrawLine(Point(face.Left(), face.Top()), Point(right, face.Top()));
        DrawLine(Point(face.Left(), face.Top()), Point(face.Left(), bottom));
        DrawLine(Point(right, face.Top()), Point(right, bottom));
        DrawLine(Point(face.Left(), bottom), Point(right, bottom));
    }
    // The font is restored while the request's DC is still in use, in the reverse order of the
    // setup.
    RestoreOldFont();
    manager->ChangePaintDC(this, restore);
    return true;
}

// Supplies the content of the face, here the centred text; BitmapButton and DrawButton put a
// picture or a shape in its place.
void PushButton::DrawButtonFace(const CRectangle& face, bool down) {
    const SString text = GetText();
    const Size size = GetTextSize(text, 0, text.Len());
    const int shift = down ? 1 : 0;
    // A text 30 wide on a face 70 wide starts at 20, or at 21 while pressed. The one-pixel shift
    // makes the content seem to sink in.
    const int x = (face.GetWidth() - size.Width()) / 2 + shift;
    const int y = (face.GetHeight() - size.Height()) / 2 + shift;
    DrawTextA(Point(face.Left() + x, face.Top() + y), text, 0, text.Len());
}

// ---- CheckBox, RadioButton, GroupBox ----

CheckBox::CheckBox(Window* parentWindow, int style) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, style, KindCheck, id);
    kind = KindCheck;
}

// Sets the platform mark and the member together, so the two agree after a change from code.
void CheckBox::SetCheck(bool on) {
    Check(on);
    checked = on;
}

// Unlike the base method this starts no hold timer, so a check box does not repeat or turn a long
// press into a hold.
void CheckBox::MouseButtonDown(const MouseEvent&) {
    pressed = true;
}

void CheckBox::MouseButtonUp(const MouseEvent&) {
    if (pressed && !held) {
        // The platform's automatic check box flips its own mark, so just the member is set here,
        // to the opposite of what the control shows now. It has to happen before Click so that the
        // handler finds the new value.
        checked = !IsChecked();
        Click();
    }
    GiveFocusBack();
    pressed = false;
}

RadioButton::RadioButton(Window* parentWindow, int style) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, style, KindRadio, id);
    kind = KindRadio;
}

GroupBox::GroupBox(Window* parentWindow, int style) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, style, KindGroup, id);
}

// ---- BitmapButton ----

BitmapButton::BitmapButton(Window* parentWindow, const Bitmap& shown) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, 0, KindBitmap, id);
    kind = KindBitmap;
    // Must follow InitButton, since the picture is handed to the platform control created there.
    SetBitmap(shown);
}

BitmapButton::BitmapButton(Window* parentWindow, int up, int down, int focus, int disabled) {
    const int id = AttachToParent(parentWindow);
    InitButton(parentWindow, 0, KindResourceBitmap, id);
    kind = KindResourceBitmap;
    SetBitmaps(up, down, focus, disabled);
}

void BitmapButton::GiveFaceToPlatform() {
    // The platform needs the picture only with visual styles; otherwise DrawButtonFace paints it.
    // faceBitmap has to stay alive because the control is given its handle.
    if (VisualStyles() && platformButton && faceBitmap)
        platformButton->SetBitmap(faceBitmap->GetHBitmap());
}

void BitmapButton::SetBitmap(const Bitmap& shown) {
    // Two pictures are kept: the one the caller gave and the one shown on the face. They differ
    // once a background texture is mixed in.
    bitmap = shown;
    faceBitmap = std::make_unique<Bitmap>(shown);
    GiveFaceToPlatform();
}

void BitmapButton::SetBitmap(const Bitmap& shown, const Texture& background,
                             const Color& transparent, int x, int y) {
    bitmap = shown;
    const Size size = shown.GetSize();
    // The texture and the image are combined off screen at the size of the image. The transparent
    // colour lets the texture through, and the result becomes the new face.
    VirtualDevice device(*this);
    device.SetOutputSize(size, false);
    Texture texture(background);
    device.Erase(texture, 0, 0);
    device.DrawBitmapTransparent(Point(0, 0), shown, texture, transparent, x, y);
    faceBitmap = std::make_unique<Bitmap>(device.GetBitmap(Point(0, 0), size));
    // The face around the image is filled with one colour taken from the texture, so that it goes
    // with the picture.
    ChangeBackgroundBrush(Brush(texture.GetColor(this)));
    GiveFaceToPlatform();
    Invalidate();
}

void BitmapButton::SetBitmaps(int up, int down, int focus, int disabled) {
    // Just a button built from resource numbers has this platform object; for every other one the
    // call does nothing.
    auto* resourceButton = dynamic_cast<RZBitmapButton*>(platformButton);
    if (resourceButton == nullptr)
        return;
    resourceButton->LoadBitmaps(up, down, focus, disabled);
    resourceButton->SizeToContent();
}

void BitmapButton::ChangeBackgroundTexture(const Texture& texture) {
    // A temporary copy is passed because SetBitmap assigns to the bitmap member that would
    // otherwise be its own argument. Starting from the original picture also keeps an earlier
    // texture from showing through the new one.
    SetBitmap(Bitmap(bitmap), texture, Color(ColorMagenta), 0, 0);
    Window::ChangeBackgroundTexture(texture);
}

void BitmapButton::DrawButtonFace(const CRectangle& face, bool down) {
    if (!faceBitmap)
        return;
    const Size size = faceBitmap->GetSize();
    const int shift = down ? 1 : 0;
    // Centres the image with two pixels held back: 16 on a face of 40 gives (40 - 16 - 2) / 2 =
    // 11, or 12 while pressed.
    const Point at(face.Left() + (face.GetWidth() - size.Width() - 2) / 2 + shift,
                   face.Top() + (face.GetHeight() - size.Height() - 2) / 2 + shift);
    if (VisualStyles())
        DrawBitmap(at, *faceBitmap, 255);
    else
        DrawBitmapTransparent(at, *faceBitmap, Color(ColorMagenta));
}

// ---- DrawButton ----

DrawButton::DrawButton(Window* parentWindow, DrawButtonType shape) : type(shape) {
    const int id = AttachToParent(parentWindow);
    // This kind stays owner-drawn under visual styles too, which matches the test for DrawButton
    // in RZButton::OnChildNotify.
    InitButton(parentWindow, 0, KindDraw, id);
    kind = KindDraw;
}

// Draws a horizontal arrow at half height between a quarter and three quarters of the width; the
// direction just swaps the two ends. On a face of 80 x 40 it runs between x 20 and x 60 at y 20,
// and p moves both ends one pixel right and down when pressed.
void DrawButton::DrawArrowShape(const CRectangle& face, int p, bool right, const Color& color) {
    const int w = face.Right() - face.Left();
    const int h = face.Bottom() - face.Top();
    const int x1 = static_cast<int>(0.75 * w) + p;
    const int x0 = w / 4 + p;
    const int y = static_cast<int>(h / 2.0) + p;
    const Point from =
        right ? Point(face.Left() + x0, face.Top() + y) : Point(face.Left() + x1, face.Top() + y);
    const Point to =
        right ? Point(face.Left() + x1, face.Top() + y) : Point(face.Left() + x0, face.Top() + y);
    DrawArrowGradient(face, from, to, color, static_cast<int>(0.05 * w), static_cast<int>(0.1 * h),
                      static_cast<int>(0.2 * h), 65);
}

void DrawButton::DrawButtonFace(const CRectangle& face, bool down) {
    const int p = down ? 1 : 0;
    const int w = face.Right() - face.Left();
    const int h = face.Bottom() - face.Top();
    switch (type) {
    case ArrowLeft:
        DrawArrowShape(face, p, false, Color(ColorDarkBlue));
        break;
    case ArrowRight:
        DrawArrowShape(face, p, true, Color(ColorDarkBlue));
        break;
    case ArrowLeftRed:
        DrawArrowShape(face, p, false, Color(ColorRed));
        break;
    case ArrowLeftBar:
    case ArrowRightBar: {
        DrawArrowShape(face, p, type == ArrowRightBar, Color(ColorDarkBlue));
        ChangePen(Pen(Color(ColorDarkBlue), 1, 0));
        // The bar stands just beyond the tip of the arrow: on a face 100 wide the right arrow ends
        // at 75 with the bar at 80, the left one ends at 25 with the bar at 20.
        const int x = face.Left() + (type == ArrowRightBar ? w * 4 / 5 : w / 5);
        DrawLine(Point(x, face.Top() + static_cast<int>(h / 4.0)),
                 Point(x, face.Top() + static_cast<int>(h * 3 / 4.0)));
        break;
    }
    case Back:
        DrawBack(face);
        break;
    case Forward:
        DrawForward(face);
        break;
    }
}

void DrawButton::DrawCancel(const CRectangle& face, bool down) {
    const int p = down ? 1 : 0;
    const int w = face.Right() - face.Left();
    const int h = face.Bottom() - face.Top();
    // A short slanted stroke is drawn first and ends where the left arrow begins, so the two read
    // as one bent arrow. On an unpressed face of 100 x 40 it runs from (60, 30) to (75, 20), and
    // the arrow goes on to (25, 20).
    DrawArrowGradient(
        face,
        Point(face.Left() + static_cast<int>(0.6 * w) + p, face.Top() + static_cast<int>(0.75 * h)),
        Point(face.Left() + static_cast<int>(0.75 * w), face.Top() + static_cast<int>(0.5 * h)),
        Color(ColorDarkRed), static_cast<int>(0.05 * w), static_cast<int>(0.05 * h),
        static_cast<int>(0.2 * h), 65);
    DrawArrowShape(face, p, false, Color(ColorDarkRed));
}

void DrawButton::DrawBack(const CRectangle& face) {
    DrawRect(face);
}

void DrawButton::DrawForward(const CRectangle& face) {
    DrawRect(face);
}
