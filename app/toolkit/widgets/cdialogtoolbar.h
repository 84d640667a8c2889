#pragma once
// CDialogToolBar: a dialog bar that carries one framework tool bar, centred across the bar's
// height, over a background texture of its own. Frames dock it like any other bar; its
// thickness follows the tool bar's height, and on idle passes it refreshes the buttons'
// command states from the frame around it.
#include "framework/draw/texture.h"
#include "framework/window/toolbar.h"
#include "platform/dialogs/dialogbar.h"
#include "platform/window/cmdui.h"

#include <memory>

class CDialogToolBar : public plat::CDialogBar {
public:
    // The description the bar is made from, and its bar style: docked at the top with a
    // border below, tool tips, a size that follows its content.
    static constexpr unsigned kTemplateId = 5227;
    static constexpr plat::UINT kBarStyle = 0x2814;
    // The bar's thickness while it holds no tool bar.
    static constexpr int kEmptyThickness = 16;

    // The command target of the frame a window belongs to; null when none.
    using CommandTargetSource = plat::CCmdTarget* (*)(plat::HWND window);

    CDialogToolBar();
    ~CDialogToolBar() override;

    // The bar's size along its edge: the default size, except that its thickness is the
    // tool bar's height (kEmptyThickness when there is no tool bar).
    plat::SIZE CalcFixedLayout(plat::BOOL stretch, plat::BOOL horizontal) override;
    // Sets the size the frame gives the bar before any thickness is worked out.
    void SetDefaultSize(plat::SIZE size) { m_sizeDefault = size; }
    plat::SIZE GetDefaultSize() const { return m_sizeDefault; }
    // Gives the bar its tool bar, which it owns from now on and places on every resize.
    void SetToolBar(std::unique_ptr<ToolBar> bar);
    ToolBar* GetToolBar() const { return toolBar.get(); }
    // Resizing, erasing, right clicks and idle updates as the file comment says.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Installs how bars find the command target of the frame around them; null: none.
    static void SetCommandTargetSource(CommandTargetSource source);

    // The background, the framework's default texture unless the owner sets another.
    Texture texture;

private:
    int ToolBarHeight();
    void PlaceToolBar(int width, int height);
    void EraseBackground(plat::HDC dc);
    void UpdateCommandStates(plat::BOOL disableIfNoHandler);

    std::unique_ptr<ToolBar> toolBar;
};

// Makes a dialog tool bar in the parent from its description, numbered by the frames' control
// counter. The bar is answered even when its window could not be made; the caller then sees
// it without a window handle.
std::unique_ptr<CDialogToolBar> CreateDialogToolBar(plat::CWnd* parent);
