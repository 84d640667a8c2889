/*
 * Watches a plain edit for bytes that need the symbol font and replaces the control when one
 * appears. OnEditChange only detects the byte and posts ConvertLater, which runs
 * ConvertToFigurineEdit after the edit's own notification has finished. What travels between them
 * is the address of the owner's pointer, so that member must still exist when the posted call
 * arrives.
 */
#include "app/dialogs/entry/figedithelper.h"

#include "app/core/window/asynccaller.h"
#include "app/dialogs/entry/rzfigedit.h"
#include "platform/controls/commoncontrols.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

const std::array<std::uint8_t, 256>& FigEditHelper::SymbolByteTable() {
    // Built on the first call and shared by all helpers, which keep only a pointer to it.
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> flags{};
        const std::initializer_list<std::pair<int, int>> ranges = {
            {129, 135}, {137, 137}, {139, 139}, {145, 149}, {153, 153}, {155, 155},
            {158, 158}, {162, 167}, {169, 179}, {181, 181}, {185, 188}, {190, 190},
            {215, 215}, {222, 222}, {247, 247}, {254, 254}};
        for (const auto& [first, last] : ranges)
            for (int byte = first; byte <= last; ++byte)
                flags[static_cast<std::size_t>(byte)] = 1;
        return flags;
    }();
    return table;
}

FigEditHelper::FigEditHelper() : symbolBytes(&SymbolByteTable()) {}

void FigEditHelper::OnEditChange(RZFigEdit** member) {
    if (InterfaceUsesLocalLetters() || !*member || (*member)->IsFigurineMode())
        return;
    const std::string text = plat::GetWindowText((*member)->m_hWnd);
    for (const char character : text)
        if (IsSymbolByte(static_cast<unsigned char>(character))) {
            if (AsyncCaller* caller = GetAsyncCaller())
                caller->PostMemberCall(
                    this, static_cast<Link::Function>(&FigEditHelper::ConvertLater), member);
            // One symbol byte is enough, so a change posts at most one conversion.
            return;
        }
}

long FigEditHelper::ConvertLater(void* member) {
    ConvertToFigurineEdit(static_cast<RZFigEdit**>(member));
    return 0;
}

void FigEditHelper::ConvertToFigurineEdit(RZFigEdit** member) {
    RZFigEdit* old = *member;
    // Several changes may each post a call before the first one runs. The later ones find the new
    // control already in figurine mode and stop here.
    if (!old || !old->m_hWnd || old->IsFigurineMode())
        return;
    const plat::HWND oldWindow = old->m_hWnd;
    const plat::HWND parent = plat::GetParent(oldWindow);
    plat::RECT rect;
    plat::GetWindowRect(oldWindow, &rect);
    plat::POINT corner{rect.left, rect.top};
    // GetWindowRect answers in screen coordinates, while a child window is created in its parent's
    // client coordinates.
    plat::ScreenToClient(parent, &corner);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const std::string text = plat::GetWindowText(oldWindow);
    int start = 0;
    int end = 0;
    old->GetSel(start, end);
    const int id = plat::GetDlgCtrlID(oldWindow);
    const plat::DWORD style = plat::GetWindowStyle(oldWindow);
    // Everything the new control needs is read out by now or in the next lines, because the old
    // object and its window do not outlast the delete.
    const Link action = old->actionLink;
    const bool enterFlag = old->enterInsertsLineBreak;
    const auto limit =
        static_cast<plat::UINT>(plat::SendMessage(oldWindow, plat::EM_GETLIMITTEXT, 0, 0));
    const int pointSize = old->GetPointSize();

    delete old;
    *member = nullptr;
    auto replacement = std::make_unique<RZFigEdit>();
    const plat::HWND window =
        plat::CreateWindowEx(0, plat::WC_EDIT, "", style, corner.x, corner.y, width, height, parent,
                             static_cast<plat::UINT>(id));
    // On failure the member stays null, a state that both OnEditChange and this method accept by
    // doing nothing.
    if (!window || !replacement->Attach(window))
        return;
    replacement->SetFigurineFont(pointSize, true);
    replacement->SetLimitText(limit);
    replacement->enterInsertsLineBreak = enterFlag;
    replacement->actionLink = action;
    // Setting the text can send a change notification to the owner. The member is still null then,
    // so OnEditChange ignores it.
    plat::SetWindowText(window, text);
    // The selection comes after the text, since setting the text resets it. Selecting does not
    // scroll an edit, hence the separate ScrollCaret.
    replacement->SetSel(start, end);
    replacement->ScrollCaret();
    plat::SetFocus(window);
    *member = replacement.release();
}
