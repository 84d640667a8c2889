#include "app/dialogs/controls/autodialogcontrol.h"

#include "platform/controls/staticcontrol.h"
#include "platform/dialogs/dialog.h"

#include <algorithm>

namespace {

std::int32_t autoControlNextId = FirstControlId;

int AutoControlRounded(int unit, double factor) {
    return static_cast<int>(unit * factor + 0.5);
}

} // namespace

std::int32_t AllocateControlId() {
    if (autoControlNextId >= ControlIdLimit)
        autoControlNextId = FirstControlId;
    return autoControlNextId++;
}

plat::RECT CellRect(const Point& position, const Size& size) {
    return plat::RECT{position.X(), position.Y(), position.X() + size.Width(),
                      position.Y() + size.Height()};
}

bool CreateAutoControlWindow(plat::CControlWnd& window, const char* className, const SString& text,
                             plat::DWORD style, const plat::RECT& rectangle, plat::HWND parent,
                             std::int32_t id, plat::DWORD exStyle) {
    if (!window.CreateEx(exStyle, className, style, rectangle, parent, static_cast<plat::UINT>(id)))
        return false;
    if (text.Len() > 0)
        plat::SetWindowText(window.m_hWnd, text.GetStr());
    const plat::LRESULT parentFont = plat::SendMessage(parent, plat::WM_GETFONT, 0, 0);
    if (parentFont)
        window.SendMessage(plat::WM_SETFONT, static_cast<plat::WPARAM>(parentFont), 1);
    return true;
}

AutoControlWindow MakeAutoControlWindow(const char* className, const SString& text,
                                        plat::DWORD style, const plat::RECT& rectangle,
                                        plat::HWND parent, std::int32_t id, plat::DWORD exStyle) {
    auto window = std::make_unique<plat::CControlWnd>();
    if (!CreateAutoControlWindow(*window, className, text, style, rectangle, parent, id, exStyle))
        return nullptr;
    return window;
}

RZAutoDialogControl::RZAutoDialogControl(const SString& caption, const SString& name)
    : caption(caption), name(name) {}

RZAutoDialogControl::~RZAutoDialogControl() {
    if (item)
        item->OnControlDestroyed();
}

void RZAutoDialogControl::DestroyWindows() {
    labelWindow.reset();
}

Size RZAutoDialogControl::GetSize(int availableWidth, int lineHeight) {
    const int width = fixedWidth > 0 ? fixedWidth : availableWidth;
    const int height = fixedHeight > 0 ? fixedHeight : AutoControlRounded(lineHeight, heightLines);
    return Size(width, height);
}

std::int32_t RZAutoDialogControl::GetSpaceAbove(int unit) const {
    return AutoControlRounded(unit, spaceAboveFactor);
}

std::int32_t RZAutoDialogControl::GetSpaceBelow(int unit) const {
    return AutoControlRounded(unit, spaceBelowFactor);
}

std::pair<int, int> RZAutoDialogControl::GetOffset(int unit) const {
    return {AutoControlRounded(unit, offsetXFactor), AutoControlRounded(unit, offsetYFactor)};
}

std::pair<int, int> RZAutoDialogControl::GetSizeAdjust(int unit) const {
    return {AutoControlRounded(unit, sizeAdjustXFactor),
            AutoControlRounded(unit, sizeAdjustYFactor)};
}

std::int32_t RZAutoDialogControl::ArrangeGroup(std::size_t, std::size_t, double,
                                               std::vector<RZAutoDialogControl*>&) {
    return 1;
}

std::int32_t RZAutoDialogControl::GetSpan(std::size_t, std::size_t,
                                          const std::vector<RZAutoDialogControl*>&) const {
    return 1;
}

bool RZAutoDialogControl::OwnsId(std::int32_t id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::int32_t RZAutoDialogControl::AddId(std::int32_t id) {
    ids.push_back(id);
    return id;
}

bool RZAutoDialogControl::HandleCommand(std::int32_t code, std::int32_t id,
                                        DialogNotification& notification) {
    if (!OwnsId(id) || !IsCommandChange(code) || !changeLink.IsSet())
        return false;
    notification.dialog = dialog;
    notification.id = id;
    notification.control = this;
    notification.code = code;
    FillNotification(notification);
    const bool handled = changeLink.Call(&notification) != 0;
    // The handler's close request holds whatever it answered.
    if (notification.closeOk)
        plat::PostMessage(dialog, plat::WM_COMMAND, plat::IDOK, 0);
    else if (notification.closeCancel)
        plat::PostMessage(dialog, plat::WM_COMMAND, plat::IDCANCEL, 0);
    return handled;
}

bool RZAutoDialogControl::HandleNotify(std::int32_t code, std::int32_t id,
                                       DialogNotification& notification) {
    if (!OwnsId(id) || !IsNotifyChange(code) || !changeLink.IsSet())
        return false;
    notification.dialog = dialog;
    FillNotification(notification);
    return changeLink.Call(&notification) != 0;
}

void RZAutoDialogControl::CreateLabel(plat::HWND parent, const plat::RECT& rectangle) {
    labelWindow = MakeAutoControlWindow(plat::WC_STATIC, caption, plat::WS_CHILD | plat::WS_VISIBLE,
                                        rectangle, parent, AllocateControlId());
}

plat::RECT RZAutoDialogControl::LabelRect(const Point& position, const Size& size, int percent) {
    const int width = size.Width() * percent / 100 - 2;
    return plat::RECT{position.X(), position.Y(), position.X() + width,
                      position.Y() + size.Height()};
}

plat::RECT RZAutoDialogControl::ValueRect(const Point& position, const Size& size, int startPercent,
                                          int widthPercent) {
    const int left = position.X() + size.Width() * startPercent / 100;
    const int width = size.Width() * widthPercent / 100 - 2;
    return plat::RECT{left, position.Y(), left + width, position.Y() + size.Height()};
}
