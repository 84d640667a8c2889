#include "app/panegrid/panes/tabingridwindow.h"

#include "app/panegrid/panes/tabwindow.h"

TabInGridWindow::TabInGridWindow(Window* parent, const SString& titleText)
    : InGridWindow(parent, titleText, 0), tabWindow(std::make_unique<TabWindow>(this)) {
    tabWindow->Show();
    tabWindow->closeLink = Link(this, static_cast<Link::Function>(&TabInGridWindow::CloseFromTab));
}

TabInGridWindow::~TabInGridWindow() = default;

void TabInGridWindow::ChangeBackgroundTexture(const Texture& texture) {
    if (tabWindow)
        tabWindow->ChangeBackgroundTexture(texture);
}

bool TabInGridWindow::KeyInput(const KeyEvent& event) {
    return tabWindow && tabWindow->KeyInput(event);
}

void TabInGridWindow::ArrangeClient() {
    if (tabWindow)
        tabWindow->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}

long TabInGridWindow::CloseFromTab(void*) {
    Close();
    return 0;
}
