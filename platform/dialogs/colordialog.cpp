#include "platform/dialogs/colordialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <string>

namespace plat {
namespace {

// The basic colours, eight to a row, as red, green and blue.
constexpr std::array<COLORREF, ColorDialogBasicCount> BasicColors = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

constexpr int CellsPerRow = 8;

// The layout in dialog units: the basic colours at the left, the parts and the sample at the
// right (shown only when the dialog opens fully), OK and Cancel below.
DialogTemplate ColorDialogTemplate() {
    DialogTemplate description;
    description.caption = "Color";
    description.cx = 250;
    description.cy = 130;
    description.items.push_back({WC_STATIC, 0xFFFF, "&Basic colors:", 7, 5, 120, 9, SS_LEFT});
    for (int i = 0; i < ColorDialogBasicCount; ++i)
        description.items.push_back({WC_BUTTON, IDC_COLOR_BASIC + i, "", 7 + (i % CellsPerRow) * 15,
                                     16 + (i / CellsPerRow) * 14, 13, 12,
                                     BS_OWNERDRAW | (i == 0 ? WS_TABSTOP : 0)});
    description.items.push_back(
        {WC_STATIC, IDC_COLOR_SAMPLE, "", 135, 16, 108, 40, SS_LEFT | WS_BORDER});
    const char* labels[] = {"&Red:", "&Green:", "Bl&ue:"};
    for (int i = 0; i < 3; ++i) {
        description.items.push_back(
            {WC_STATIC, 0xFFFF, labels[i], 135, 64 + i * 16, 30, 9, SS_LEFT});
        description.items.push_back({WC_EDIT, IDC_COLOR_RED + i, "", 170, 62 + i * 16, 30, 12,
                                     ES_NUMBER | WS_BORDER | WS_TABSTOP});
    }
    description.items.push_back(
        {WC_BUTTON, IDOK, "OK", 7, 110, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
    description.items.push_back({WC_BUTTON, IDCANCEL, "Cancel", 61, 110, 50, 14, WS_TABSTOP});
    return description;
}

// A part typed into a field: digits only, at most 255; 0 for an empty field.
int ColorPart(const std::string& text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min(255, value * 10 + (c - '0'));
    }
    return value;
}

} // namespace

COLORREF ColorDialogBasicColor(int index) {
    return BasicColors[static_cast<std::size_t>(std::clamp(index, 0, ColorDialogBasicCount - 1))];
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | CC_RGBINIT;
    m_cc.hwndOwner = parent ? parent->m_hWnd : nullptr;
}

CColorDialog::~CColorDialog() {
    if (m_sampleBrush)
        DeleteObject(m_sampleBrush);
}

LONG_PTR CColorDialog::DoModal() {
    RegisterDialogClass();
    SetTemplate(ColorDialogTemplate());
    return CDialog::DoModal();
}

BOOL CColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without the full form only the basic colours are offered.
    if (!(m_cc.Flags & CC_FULLOPEN)) {
        for (HWND child = GetWindow(m_hWnd, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect{};
            GetWindowRect(child, &rect);
            POINT corner{rect.left, rect.top};
            ScreenToClient(m_hWnd, &corner);
            RECT unit{135, 0, 0, 0};
            MapDialogRect(&unit);
            if (corner.x >= unit.left)
                ShowWindow(child, SW_HIDE);
        }
    }
    ShowColor((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0, true);
    return 1;
}

void CColorDialog::ShowColor(COLORREF colour, bool toFields) {
    m_current = colour & 0xFFFFFF;
    if (toFields) {
        m_filling = true;
        SetDlgItemText(IDC_COLOR_RED, std::to_string(GetRValue(m_current)));
        SetDlgItemText(IDC_COLOR_GREEN, std::to_string(GetGValue(m_current)));
        SetDlgItemText(IDC_COLOR_BLUE, std::to_string(GetBValue(m_current)));
        m_filling = false;
    }
    if (m_sampleBrush)
        DeleteObject(m_sampleBrush);
    m_sampleBrush = CreateSolidBrush(m_current);
    InvalidateRect(GetDlgItem(IDC_COLOR_SAMPLE), nullptr, 1);
}

void CColorDialog::ReadFields() {
    ShowColor(RGB(ColorPart(GetDlgItemText(IDC_COLOR_RED)),
                  ColorPart(GetDlgItemText(IDC_COLOR_GREEN)),
                  ColorPart(GetDlgItemText(IDC_COLOR_BLUE))),
              false);
}

void CColorDialog::OnOK() {
    m_cc.rgbResult = m_current;
    EndDialog(IDOK);
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const UINT code = static_cast<UINT>((wParam >> 16) & 0xFFFF);
    if (id >= IDC_COLOR_BASIC && id < IDC_COLOR_BASIC + ColorDialogBasicCount &&
        code == BN_CLICKED) {
        ShowColor(ColorDialogBasicColor(id - IDC_COLOR_BASIC), true);
        for (int i = 0; i < ColorDialogBasicCount; ++i)
            InvalidateRect(GetDlgItem(IDC_COLOR_BASIC + i), nullptr, 1);
        return 1;
    }
    if (id >= IDC_COLOR_RED && id <= IDC_COLOR_BLUE && code == EN_CHANGE) {
        if (!m_filling)
            ReadFields();
        return 1;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

HBRUSH CColorDialog::OnCtlColor(HDC dc, HWND control, UINT kind) {
    if (control == GetDlgItem(IDC_COLOR_SAMPLE))
        return m_sampleBrush;
    return CCommonDialog::OnCtlColor(dc, control, kind);
}

LRESULT CColorDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && lParam) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (static_cast<int>(item.CtlID) >= IDC_COLOR_BASIC &&
            static_cast<int>(item.CtlID) < IDC_COLOR_BASIC + ColorDialogBasicCount) {
            DrawCell(item);
            return 1;
        }
    }
    return CCommonDialog::WindowProc(message, wParam, lParam);
}

// A cell: its colour inside a sunken edge, framed in black when it is the current colour.
void CColorDialog::DrawCell(const DRAWITEMSTRUCT& item) {
    const COLORREF colour = ColorDialogBasicColor(static_cast<int>(item.CtlID) - IDC_COLOR_BASIC);
    RECT rect = item.rcItem;
    if (colour == m_current) {
        const HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(item.hDC, rect, frame);
        DeleteObject(frame);
    }
    rect.left += 2;
    rect.top += 2;
    rect.right -= 2;
    rect.bottom -= 2;
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(item.hDC, rect, brush);
    DeleteObject(brush);
}

} // namespace plat
