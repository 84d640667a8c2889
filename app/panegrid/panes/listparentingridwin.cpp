#include "app/panegrid/panes/listparentingridwin.h"

#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "framework/draw/texture.h"

ListParentInGridWin::ListParentInGridWin(Window* parent, const SString& titleText)
    : InGridWindow(parent, titleText, 0), titleText(titleText) {
    // The list control covers the client area.
    eraseSuppressed = true;
}

void ListParentInGridWin::ChangeBackgroundTexture(const Texture& texture) {
    if (listControl) {
        Texture copy(texture);
        listControl->ChangeBackgroundTexture(Texture(copy.GetColor(this)));
    }
    InGridWindow::ChangeBackgroundTexture(texture);
}

bool ListParentInGridWin::MouseWheel(const MouseEvent& event) {
    return listControl && listControl->MouseWheel(event);
}

void ListParentInGridWin::WriteSettings(RZConfig& config) {
    if (listControl)
        listControl->Save(config);
    config.WriteFont(FontKey(), listFont);
}

void ListParentInGridWin::ReadSettings(RZConfig& config) {
    config.ReadFont(FontKey(), listFont);
    OnListFontRead();
    if (listControl)
        listControl->Load(config);
}

void ListParentInGridWin::ApplySettings() {
    if (listControl)
        listControl->ApplyColumns();
}

bool ListParentInGridWin::OwnsFocus() {
    return listControl && listControl->HasFocus();
}

void ListParentInGridWin::ArrangeClient() {
    if (listControl)
        listControl->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}

void ListParentInGridWin::TakeListFocus() {
    GrabFocus();
    if (listControl)
        listControl->GrabFocus();
}

void ListParentInGridWin::UpdateList() {
    if (updating)
        return;
    updating = true;
    ClearSelection();
    const int oldCount = itemList ? itemList->GetItemCount() : 0;
    FillItems();
    if (listControl) {
        const int newCount = itemList ? itemList->GetItemCount() : 0;
        listControl->SetItemCount(newCount);
        listControl->Resort();
        if (IsVisible() && newCount >= oldCount)
            listControl->RedrawItems(0, oldCount);
    }
    updating = false;
}

void ListParentInGridWin::ClearSelection() {
    if (listControl)
        listControl->ClearSelection();
}

void ListParentInGridWin::ViewReport() {
    if (listControl)
        listControl->ViewReport();
}
