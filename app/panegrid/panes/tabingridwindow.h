#pragma once
// TabInGridWindow: a pane filled entirely by a single tab window; the tab strip's close command
// closes the pane as its own close would.
#include "app/panegrid/panes/ingridwindow.h"

#include <memory>

class TabWindow;

class TabInGridWindow : public InGridWindow {
public:
    // A pane with the title and its tab window, shown, whose close command closes the pane.
    TabInGridWindow(Window* parent, const SString& titleText);
    ~TabInGridWindow() override;

    // The texture goes to the tab window only.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Keys go to the tab window.
    bool KeyInput(const KeyEvent& event) override;
    // The tab window fills the client area.
    void ArrangeClient() override;
    // Closes the pane exactly as Close does.
    long CloseFromTab(void* tabs);

    TabWindow* GetTabWindow() const { return tabWindow.get(); }

private:
    std::unique_ptr<TabWindow> tabWindow;
};
