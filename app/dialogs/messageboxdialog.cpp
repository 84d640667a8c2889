#include "app/dialogs/messageboxdialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/staticcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cstring>

namespace {

// The captions of the buttons, as the platform shows them.
const char* MessageBoxButtonText(int id) {
    switch (id) {
    case plat::IDOK:
        return "OK";
    case plat::IDCANCEL:
        return "Cancel";
    case plat::IDABORT:
        return "&Abort";
    case plat::IDRETRY:
        return "&Retry";
    case plat::IDIGNORE:
        return "&Ignore";
    case plat::IDYES:
        return "&Yes";
    case plat::IDNO:
        return "&No";
    default:
        return "";
    }
}

// The sign of each icon: its letter and the circle's colour (0x00BBGGRR).
struct MessageBoxSign {
    const char* letter;
    plat::COLORREF colour;
};

bool MessageBoxSignOf(plat::UINT type, MessageBoxSign& sign) {
    switch (type & plat::MB_ICONMASK) {
    case plat::MB_ICONERROR:
        sign = {"x", 0x0020C8};
        return true;
    case plat::MB_ICONQUESTION:
        sign = {"?", 0xC06000};
        return true;
    case plat::MB_ICONWARNING:
        sign = {"!", 0x00A8E0};
        return true;
    case plat::MB_ICONINFORMATION:
        sign = {"i", 0xC06000};
        return true;
    default:
        return false;
    }
}

// The box's face behind a drawn item.
void MessageBoxFillFace(plat::HDC dc, const plat::RECT& area) {
    const plat::HBRUSH face = plat::CreateSolidBrush(plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::FillRect(dc, area, face);
    plat::DeleteObject(face);
}

plat::DialogItemTemplate MessageBoxItem(const char* className, int id, const std::string& text,
                                        plat::DWORD style) {
    plat::DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.text = text;
    item.cx = 10;
    item.cy = 10;
    item.style = style;
    return item;
}

} // namespace

MessageBoxDialog::MessageBoxDialog(plat::CWnd* owner, const std::string& text,
                                   const std::string& caption, plat::UINT type)
    : plat::CDialog(0, owner), text(text), type(type), buttons(plat::MessageBoxButtons(type)),
      defaultButton(plat::MessageBoxDefaultAnswer(type)) {
    plat::DialogTemplate description;
    // A box given no title reports an error, as the platform's message box does.
    description.caption = caption.empty() ? std::string("Error") : caption;
    description.cx = 100;
    description.cy = 60;
    MessageBoxSign sign;
    if (MessageBoxSignOf(type, sign))
        description.items.push_back(
            MessageBoxItem(plat::WC_STATIC, IconId, "", plat::SS_OWNERDRAW));
    description.items.push_back(
        MessageBoxItem(plat::WC_STATIC, TextId, text, plat::SS_OWNERDRAW | plat::SS_NOPREFIX));
    for (int id : buttons)
        description.items.push_back(
            MessageBoxItem(plat::WC_BUTTON, id, MessageBoxButtonText(id),
                           plat::WS_TABSTOP | (id == defaultButton ? plat::BS_DEFPUSHBUTTON
                                                                   : plat::BS_PUSHBUTTON)));
    SetTemplate(description);
}

plat::BOOL MessageBoxDialog::OnInitDialog() {
    plat::CDialog::OnInitDialog();
    Arrange();
    SetDefID(static_cast<plat::UINT>(defaultButton));
    GotoDlgCtrl(GetDlgItem(defaultButton));
    return 0; // the focus is on the default button
}

void MessageBoxDialog::Arrange() {
    // The text's size with the dialog's font: its longest line up to the greatest width,
    // then as many lines as the breaks make.
    const plat::HDC dc = plat::GetDC(m_hWnd);
    const plat::HGDIOBJ oldFont = plat::SelectObject(dc, GetFont());
    int width = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        plat::SIZE extent{};
        plat::GetTextExtentPoint32A(dc, text.c_str() + start, static_cast<int>(end - start),
                                    &extent);
        width = std::max(width, static_cast<int>(extent.cx));
        start = end + 1;
    }
    width = std::clamp(width + 4, 40, MaxTextWidth);
    const plat::HDC measure = plat::CreateCompatibleDC(dc);
    const plat::HGDIOBJ measureFont = plat::SelectObject(measure, GetFont());
    plat::RECT box{0, 0, width, 0};
    const int height =
        plat::DrawTextEx(measure, text.c_str(), -1, &box, plat::DT_WORDBREAK | plat::DT_EXPANDTABS);
    plat::SelectObject(measure, measureFont);
    plat::DeleteDC(measure);
    plat::SelectObject(dc, oldFont);
    plat::ReleaseDC(m_hWnd, dc);

    const plat::HWND icon = GetDlgItem(IconId);
    const int textX = icon ? 2 * Margin + IconSize : Margin;
    const int textY = icon ? Margin + std::max(0, (IconSize - height) / 2) : Margin;
    const int top = std::max(textY + height, icon ? Margin + IconSize : 0) + 2 * Margin;
    const int count = static_cast<int>(buttons.size());
    const int row = count * ButtonWidth + (count - 1) * ButtonGap;
    const int clientWidth = std::max(textX + width + Margin, row + 2 * Margin);
    const int clientHeight = top + ButtonHeight + Margin;
    if (icon)
        plat::MoveWindow(icon, Margin, Margin, IconSize, IconSize, 1);
    plat::MoveWindow(GetDlgItem(TextId), textX, textY, width, std::max(height, 1), 1);
    int x = (clientWidth - row) / 2;
    for (int id : buttons) {
        plat::MoveWindow(GetDlgItem(id), x, top, ButtonWidth, ButtonHeight, 1);
        x += ButtonWidth + ButtonGap;
    }
    plat::RECT outer{0, 0, clientWidth, clientHeight};
    plat::AdjustWindowRectEx(&outer, plat::GetWindowStyle(m_hWnd), 0, 0);
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER);
}

void MessageBoxDialog::OnCancel() {
    if (std::find(buttons.begin(), buttons.end(), plat::IDCANCEL) != buttons.end())
        EndDialog(plat::IDCANCEL);
    else if (buttons.size() == 1 && buttons.front() == plat::IDOK)
        EndDialog(plat::IDOK);
}

plat::BOOL MessageBoxDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (((wParam >> 16) & 0xFFFF) == plat::BN_CLICKED &&
        std::find(buttons.begin(), buttons.end(), id) != buttons.end()) {
        EndDialog(id);
        return 1;
    }
    return plat::CDialog::OnCommand(wParam, lParam);
}

plat::LRESULT MessageBoxDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) {
    if (message == plat::WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == static_cast<plat::UINT>(IconId)) {
            DrawSign(*item);
            return 1;
        }
        if (item && item->CtlID == static_cast<plat::UINT>(TextId)) {
            DrawMessage(*item);
            return 1;
        }
    }
    return plat::CDialog::WindowProc(message, wParam, lParam);
}

void MessageBoxDialog::DrawSign(const plat::DRAWITEMSTRUCT& item) const {
    MessageBoxSign sign;
    if (!MessageBoxSignOf(type, sign))
        return;
    const plat::HDC dc = item.hDC;
    MessageBoxFillFace(dc, item.rcItem);
    const plat::HBRUSH fill = plat::CreateSolidBrush(sign.colour);
    const plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, sign.colour);
    const plat::HGDIOBJ oldBrush = plat::SelectObject(dc, fill);
    const plat::HGDIOBJ oldPen = plat::SelectObject(dc, pen);
    plat::Ellipse(dc, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    plat::LOGFONT description;
    description.lfHeight = -22;
    description.lfWeight = 700;
    std::strncpy(description.lfFaceName, "Arial", plat::LF_FACESIZE - 1);
    const plat::HFONT font = plat::CreateFontIndirect(&description);
    const plat::HGDIOBJ oldFont = plat::SelectObject(dc, font);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, 0xFFFFFF);
    plat::RECT box = item.rcItem;
    plat::DrawTextA(dc, sign.letter, 1, &box,
                    plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
    plat::SelectObject(dc, oldFont);
    plat::SelectObject(dc, oldPen);
    plat::SelectObject(dc, oldBrush);
    plat::DeleteObject(font);
    plat::DeleteObject(pen);
    plat::DeleteObject(fill);
}

void MessageBoxDialog::DrawMessage(const plat::DRAWITEMSTRUCT& item) const {
    const plat::HDC dc = item.hDC;
    MessageBoxFillFace(dc, item.rcItem);
    const plat::HGDIOBJ oldFont = plat::SelectObject(dc, GetFont());
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, plat::GetSysColor(plat::COLOR_BTNTEXT));
    plat::RECT box = item.rcItem;
    plat::DrawTextEx(dc, text.c_str(), -1, &box, plat::DT_WORDBREAK | plat::DT_EXPANDTABS);
    plat::SelectObject(dc, oldFont);
}

int ShowMessageBoxDialog(plat::HWND owner, const std::string& text, const std::string& caption,
                         plat::UINT type) {
    plat::CWnd ownerWindow(owner);
    MessageBoxDialog box(owner ? &ownerWindow : nullptr, text, caption, type);
    const plat::LONG_PTR answer = box.DoModal();
    return answer < 0 ? plat::MessageBoxDefaultAnswer(type) : static_cast<int>(answer);
}
