#pragma once
// FloatingGridWindow: the top-level tool window that holds a pane floated out of a grid. It
// keeps the pane's recipe, and closing it or double-clicking its caption puts the pane back.
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "framework/window/window.h"

class GridBag;

class FloatingGridWindow : public Window {
public:
    // Window kind and style flags: a tool window with caption, sizing border and system menu.
    static constexpr int Kind = WinKindToolWindow;
    static constexpr int Style = WinStyleSizeable | WinStyleSysMenu;

    // A tool window holding the pane (not owned), with a copy of its recipe; the caller places it.
    FloatingGridWindow(GridBag* home, Window* pane, const GridLayoutRecipe& recipe);

    // The pane fills the window.
    void Resize() override;
    // Posts the docking of the pane and keeps the window open.
    bool Close() override;
    // Posts the docking of the pane.
    void CaptionDClick() override;
    // Gives the pane back to the home bag (hidden when asked) and answers it.
    Window* ReleasePane(bool hide);
    // A copy of the stored recipe.
    GridLayoutRecipe GetRecipe() const { return recipe_; }
    Window* GetPane() const { return pane_; }
    GridBag* GetHomeBag() const { return home_; }

private:
    // Posts the bag's DockPane of this window.
    void PostDock();

    GridBag* home_ = nullptr;
    GridLayoutRecipe recipe_;
    Window* pane_ = nullptr;
};
