/*
 * Assembles a media pane's tabs: the derived class's media window, then the log. CreateTabs is a
 * separate step after construction because it calls the virtual CreateMediaTab, which a base
 * constructor could not dispatch to the derived class. Overrides call it first and then add their
 * own tabs.
 */
#include "app/onlinewin/streaming/streamingtabwin.h"

#include "app/onlinewin/streaming/streaminglogwin.h"
#include "app/panegrid/panes/tabwindow.h"

MediaTabPane::MediaTabPane(Window* parent, const SString& title) : TabInGridWindow(parent, title) {}

MediaTabPane::~MediaTabPane() {
    // The first tab's callback links to this pane, so it must not outlive it.
    if (TabWindow* tabs = GetTabWindow())
        tabs->ClearCallbacks();
}

void MediaTabPane::CreateTabs() {
    CreateMediaTab();
    log_ = std::make_unique<StreamingLogWin>(this);
    AddPaneTab(log_.get(), SString(kLogCaption));
    log_->AddLine(SString(kLogReady));
    TabWindow* tabs = GetTabWindow();
    // The first tab's own callback does nothing.
    tabs->OnTabSelected[0] = Link(this, static_cast<Link::Function>(&MediaTabPane::IgnoreFirstTab));
    tabs->SetCurSel(0);
}

long MediaTabPane::IgnoreFirstTab(void*) {
    return 0;
}

void MediaTabPane::AddPaneTab(Window* window, const SString& caption) {
    if (TabWindow* tabs = GetTabWindow())
        tabs->AddTab(window, caption);
}

std::vector<std::string> MediaTabPane::GetTabCaptions() const {
    std::vector<std::string> captions;
    // Without a tab window the result is empty.
    TabWindow* tabs = GetTabWindow();
    for (int k = 0; tabs && k < tabs->GetTabCount(); ++k)
        captions.emplace_back(tabs->GetTabText(k).GetStr());
    return captions;
}
