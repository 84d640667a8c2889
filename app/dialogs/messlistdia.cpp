#include "app/dialogs/messlistdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/rzframedialog.h"
#include "framework/window/clipboard.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/window/gdiobject.h"

#include <cstring>
#include <string>

namespace {

// The list's own face is shown at 12 points: 16 pixels at the screen's 96 per inch.
constexpr plat::LONG ListFontHeight = -16;
// Space around and between the controls when the dialog is laid out.
constexpr int LayoutMargin = 7;
constexpr int ButtonGap = 4;

MessageListView* MakeMessageListView(BasicMessageList& list) {
    return CMessListDia::Make(list);
}

} // namespace

CMessListDia::CMessListDia(BasicMessageList& list, plat::CWnd* parent)
    : RZModelessDialog(TemplateId, parent), list(&list) {}

CMessListDia::~CMessListDia() {
    if (font)
        plat::DeleteObject(font);
}

CMessListDia* CMessListDia::Make(BasicMessageList& list) {
    auto* dialog = new CMessListDia(list, nullptr);
    dialog->frame.m_hWnd = GetDialogHost().ActiveFrame();
    plat::CWnd* parent = dialog->frame.m_hWnd ? &dialog->frame : nullptr;
    {
        const DialogFolderSwitch library(FrameResourceFolder());
        if (!dialog->Create(TemplateId, parent)) {
            delete dialog;
            return nullptr;
        }
    }
    if (list.GetTitle().Len() != 0)
        dialog->SetTitle(list.GetTitle());
    if (list.GetFontFace().Len() != 0) {
        plat::LOGFONT description;
        description.lfHeight = ListFontHeight;
        std::strncpy(description.lfFaceName, list.GetFontFace().GetStr(),
                     sizeof description.lfFaceName - 1);
        dialog->font = plat::CreateFontIndirect(&description);
        plat::SendMessage(dialog->GetDlgItem(LineList), plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(dialog->font), 1);
    }
    if (list.GetX() != 0 || list.GetY() != 0 || list.GetWidth() != 0 || list.GetHeight() != 0)
        plat::MoveWindow(dialog->m_hWnd, list.GetX(), list.GetY(), list.GetWidth(),
                         list.GetHeight(), 1);
    return dialog;
}

plat::BOOL CMessListDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(CaptionMessage, true).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(OkMessage).GetStr());
    SetDlgItemText(CopyButton, GetUiMessageText(CopyMessage).GetStr());
    if (m_parent && m_parent->m_hWnd)
        CenterWindow(m_parent->m_hWnd);
    Layout();
    return 1;
}

void CMessListDia::TellListClosed() {
    BasicMessageList* closing = list;
    list = nullptr;
    if (closing)
        closing->OnDialogClosed();
}

void CMessListDia::OnOK() {
    UpdateData(1);
    TellListClosed();
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

void CMessListDia::OnCancel() {
    TellListClosed();
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

plat::BOOL CMessListDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (static_cast<int>(wParam & 0xFFFF) != CopyButton)
        return RZModelessDialog::OnCommand(wParam, lParam);
    CopyLines();
    return 1;
}

plat::LRESULT CMessListDia::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
    const plat::LRESULT result = RZModelessDialog::WindowProc(message, wParam, lParam);
    if (message == plat::WM_SIZE && IsInitialised())
        Layout();
    return result;
}

// OK and Copy side by side at the bottom centre, the list above them filling the rest.
void CMessListDia::Layout() {
    if (layingOut)
        return;
    layingOut = true;
    plat::RECT client{};
    plat::GetClientRect(m_hWnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const plat::HWND ok = GetDlgItem(plat::IDOK);
    const plat::HWND copy = GetDlgItem(CopyButton);
    plat::RECT okRect{};
    plat::GetWindowRect(ok, &okRect);
    const int buttonWidth = okRect.right - okRect.left;
    const int buttonHeight = okRect.bottom - okRect.top;
    const int buttonTop = height - buttonHeight - LayoutMargin;
    plat::MoveWindow(ok, width / 2 + ButtonGap, buttonTop, buttonWidth, buttonHeight, 1);
    plat::RECT copyRect{};
    plat::GetWindowRect(copy, &copyRect);
    plat::MoveWindow(copy, width / 2 - ButtonGap - buttonWidth, buttonTop,
                     copyRect.right - copyRect.left, copyRect.bottom - copyRect.top, 1);
    plat::MoveWindow(GetDlgItem(LineList), LayoutMargin, LayoutMargin, width - 2 * LayoutMargin,
                     height - buttonHeight - 3 * LayoutMargin, 1);
    layingOut = false;
}

SString CMessListDia::GetAllLines() const {
    const plat::HWND lines = GetDlgItem(LineList);
    std::string all;
    const auto count = plat::SendMessage(lines, plat::LB_GETCOUNT, 0, 0);
    for (plat::LRESULT i = 0; i < count; ++i) {
        const auto length = plat::SendMessage(lines, plat::LB_GETTEXTLEN, i, 0);
        std::string line(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
        plat::SendMessage(lines, plat::LB_GETTEXT, i, reinterpret_cast<plat::LPARAM>(line.data()));
        all += line.c_str();
        all += '\n';
    }
    SString text(all.c_str());
    text.ConvertLineEnd();
    return text;
}

void CMessListDia::CopyLines() {
    Clipboard::Clear();
    Clipboard::CopyString(GetAllLines());
}

void CMessListDia::Show() {
    plat::ShowWindow(m_hWnd, plat::SW_SHOWNORMAL);
    plat::UpdateWindow(m_hWnd);
    plat::BringWindowToTop(m_hWnd);
}

void CMessListDia::AddLine(const SString& text) {
    const plat::HWND lines = GetDlgItem(LineList);
    const auto index = plat::SendMessage(lines, plat::LB_ADDSTRING, 0,
                                         reinterpret_cast<plat::LPARAM>(text.GetStr()));
    plat::SendMessage(lines, plat::LB_SETCURSEL, static_cast<plat::WPARAM>(index), 0);
    plat::UpdateWindow(lines);
}

void CMessListDia::ReplaceLastLine(const SString& text) {
    const plat::HWND lines = GetDlgItem(LineList);
    const auto count = plat::SendMessage(lines, plat::LB_GETCOUNT, 0, 0);
    if (count <= 0) {
        AddLine(text);
        return;
    }
    plat::SendMessage(lines, plat::LB_DELETESTRING, static_cast<plat::WPARAM>(count - 1), 0);
    AddLine(text);
}

void CMessListDia::ClearLines() {
    plat::SendMessage(GetDlgItem(LineList), plat::LB_RESETCONTENT, 0, 0);
}

void CMessListDia::SetTitle(const SString& title) {
    plat::SetWindowText(m_hWnd, title.GetStr());
}

void CMessListDia::BringToTop() {
    plat::BringWindowToTop(m_hWnd);
}

void CMessListDia::Close() {
    list = nullptr;
    plat::SendMessage(m_hWnd, plat::WM_CLOSE, 0, 0);
}

void CMessListDia::Detach() {
    list = nullptr;
}

void InstallMessageListDialog() {
    SetMessageListViewMaker(&MakeMessageListView);
}
