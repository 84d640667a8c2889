/*
 * Draws move texts with figurines in an owner-drawn list box. The output device has no context of
 * its own: SetFont and DrawItem lend it one for the length of their work and take it back before
 * returning. Attach has to come first, because the font and the line height are sent to the
 * attached window. Draw requests arrive either reflected through OnWndMsg or by a direct call of
 * DrawItem from the dialog.
 */
#include "app/dialogs/entry/figlistbox.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <cstring>

namespace {

// Space above and below the text of a line, in pixels together.
constexpr int kLineSpace = 4;
// The text's distance from the line's left and top edges.
constexpr int kTextInset = 2;

} // namespace

CFigListBox::CFigListBox() : device(static_cast<plat::HDC>(nullptr)), figurineFonts(&device) {}

CFigListBox::~CFigListBox() {
    // No context may remain in the device when the members are destroyed; the contexts it is lent
    // belong to others.
    device.SetHDCFromExtern(nullptr);
}

bool CFigListBox::Attach(plat::HWND listBox) {
    m_hWnd = listBox;
    return listBox && plat::SubclassWindowObject(*this);
}

void CFigListBox::SetFont(Font& font) {
    plat::SendMessage(m_hWnd, plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font.GethFont()), 1);
    const plat::HDC dc = plat::GetDC(m_hWnd);
    // The figurine fonts are derived while the device holds the list's context, which is withdrawn
    // before ReleaseDC makes it invalid.
    device.SetHDCFromExtern(dc);
    figurineFonts.SetFont(font);
    device.SetHDCFromExtern(nullptr);
    plat::ReleaseDC(m_hWnd, dc);
    // MeasureItem asks the window for its font, so this has to follow WM_SETFONT. In a list with
    // fixed line height, index 0 sets the height of all lines.
    plat::SendMessage(m_hWnd, plat::LB_SETITEMHEIGHT, 0, MeasureItem());
}

int CFigListBox::MeasureItem() const {
    const plat::HDC dc = plat::GetDC(m_hWnd);
    const auto font =
        reinterpret_cast<plat::HFONT>(plat::SendMessage(m_hWnd, plat::WM_GETFONT, 0, 0));
    // A control that was never given a font answers null; the context's default font is measured
    // then.
    const plat::HGDIOBJ old = font ? plat::SelectObject(dc, font) : nullptr;
    plat::TEXTMETRIC metrics;
    plat::GetTextMetrics(dc, &metrics);
    if (old)
        plat::SelectObject(dc, old);
    plat::ReleaseDC(m_hWnd, dc);
    // A text height of 16 gives lines of 20 pixels: with the text drawn 2 pixels down, 2 remain
    // below it.
    return metrics.tmHeight + kLineSpace;
}

void CFigListBox::DrawItem(const plat::DRAWITEMSTRUCT& item) {
    const int index = static_cast<int>(item.itemID);
    // An empty list that gets the focus can ask for item -1, and there is no text to fetch for it.
    if (index < 0 || index >= GetCount())
        return;
    const SString text(GetText(index).c_str());
    const bool selected = (item.itemState & plat::ODS_SELECTED) != 0;
    const plat::HBRUSH background = plat::CreateSolidBrush(
        plat::GetSysColor(selected ? plat::COLOR_HIGHLIGHT : plat::COLOR_WINDOW));
    plat::FillRect(item.hDC, item.rcItem, background);
    plat::DeleteObject(background);
    // The frame is drawn after the background, which would otherwise paint over it.
    if (item.itemState & plat::ODS_FOCUS)
        plat::DrawFocusRect(item.hDC, item.rcItem);
    // This context belongs to the draw request, so the device holds it only until the text is out.
    device.SetHDCFromExtern(item.hDC);
    figurineFonts.SetColor(Color(static_cast<unsigned long>(
        plat::GetSysColor(selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_WINDOWTEXT))));
    figurineFonts.DrawText(Point(item.rcItem.left + kTextInset, item.rcItem.top + kTextInset),
                           text);
    device.SetHDCFromExtern(nullptr);
}

int CFigListBox::CompareItem(const char* first, const char* second) {
    if (!first || !second || first == second)
        return 0;
    return std::strcmp(first, second);
}

plat::BOOL CFigListBox::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                 plat::LRESULT* result) {
    // Only the draw request is answered here, with 1 as handled; other messages go on to the base
    // list box.
    if (message == plat::OCM_DRAWITEM && lParam) {
        DrawItem(*reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    }
    return plat::CListBox::OnWndMsg(message, wParam, lParam, result);
}
