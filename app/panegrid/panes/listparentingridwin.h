#pragma once
// ListParentInGridWin: a pane whose client area is one report list control over an item
// list. The pane class makes both; the pane keeps the control's settings and its list font
// with its own, and rebuilds the list on request.
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/draw/font.h"

class ItemList;
class ItemListControl;

class ListParentInGridWin : public InGridWindow {
public:
    // A pane with the title; the pane class sets the list control and item list later.
    ListParentInGridWin(Window* parent, const SString& titleText);

    // The list control gets a plain texture of the pane's colour.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The wheel goes to the list control.
    bool MouseWheel(const MouseEvent& event) override;
    // The control's settings, then the list font under "ListFont" and the title.
    void WriteSettings(RZConfig& config) override;
    // The list font, OnListFontRead, then the control's settings.
    void ReadSettings(RZConfig& config) override;
    // The control applies its stored columns.
    void ApplySettings() override;
    void TakeFocus() override { TakeListFocus(); }
    // Whether the list control has the focus.
    bool OwnsFocus() override;
    // The list control fills the client area.
    void ArrangeClient() override;

    // The pane, then the list control, take the focus.
    virtual void TakeListFocus();
    // The list font was read; nothing in the base.
    virtual void OnListFontRead() {}
    // Fills the item list anew.
    virtual void FillItems() = 0;

    // Refills the list: the control's count, sort and the old rows redrawn. Does nothing while
    // a refill runs (a refill that causes another returns at once).
    void UpdateList();
    ItemListControl*& GetListSlot() { return listControl; }
    ItemList*& GetItemsSlot() { return itemList; }
    void ClearSelection();
    void ViewReport();
    const Font& GetListFont() const { return listFont; }
    void SetListFont(const Font& font) { listFont = font; }

private:
    SString FontKey() const { return SString("ListFont") + titleText; }

    bool updating = false;
    ItemListControl* listControl = nullptr;
    ItemList* itemList = nullptr;
    Font listFont;
    SString titleText;
};
