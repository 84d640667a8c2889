#include "app/panegrid/panes/htmlbrowseringridwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/view/htmlbrowserwin.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <string>

namespace {

// Shown when the pane refuses an address.
constexpr std::int32_t kMsgRefused = 50688;

struct BrowserButton {
    unsigned long command;
    const char* label;
    std::int32_t toolTip; // message number; 0: the label
};
constexpr BrowserButton kButtons[] = {{HTMLBrowserInGridWin::kBackCommand, "Back", 2207},
                                      {HTMLBrowserInGridWin::kForwardCommand, "Forward", 2208},
                                      {HTMLBrowserInGridWin::kStopCommand, "Stop", 0},
                                      {HTMLBrowserInGridWin::kRefreshCommand, "Refresh", 2209},
                                      {HTMLBrowserInGridWin::kHomeCommand, "Home", 2210}};

bool BeginsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

// The pane's browser: every navigation passes the pane's address rule.
class HTMLBrowserInGridWin::PaneBrowser : public HTMLBrowserWin {
public:
    PaneBrowser(HTMLBrowserInGridWin& pane) : HTMLBrowserWin(&pane, 0), pane(pane) {}

    void OnBeforeNavigate(const SString& url, long, const SString&,
                          const std::vector<std::uint8_t>&, const SString&, bool& cancel) override {
        cancel = !IsShownAddress(url);
        if (!cancel)
            return;
        ++pane.refused;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(GetPlainMessageText(kMsgRefused));
    }

private:
    HTMLBrowserInGridWin& pane;
};

HTMLBrowserInGridWin::HTMLBrowserInGridWin(Window* parent, int)
    : InGridWindow(parent, SString(), 0) {
    CreateBrowserToolBar();
    browser = std::make_unique<PaneBrowser>(*this);
    browser->Show();
    ArrangeClient();
}

HTMLBrowserInGridWin::~HTMLBrowserInGridWin() {
    browser.reset();
}

bool HTMLBrowserInGridWin::IsShownAddress(const SString& url) {
    std::string text = url.GetStr();
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return BeginsWith(text, "http://") || BeginsWith(text, "https://") || text == "about:blank";
}

void HTMLBrowserInGridWin::CreateBrowserToolBar() {
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    for (const BrowserButton& button : kButtons)
        ids.Add(static_cast<unsigned>(button.command), SString(button.label), Bitmap(),
                button.toolTip != 0 ? GetPlainMessageText(button.toolTip) : SString());
    bar->AddCommandIds(ids);
    SetToolBar(bar);
}

void HTMLBrowserInGridWin::Navigate(const SString& url) {
    if (browser)
        browser->Navigate(url);
}

void HTMLBrowserInGridWin::Refresh() {
    if (browser)
        browser->Refresh();
}

SString HTMLBrowserInGridWin::GetLocationURL() const {
    return browser ? browser->GetLocationURL() : SString();
}

bool HTMLBrowserInGridWin::ForwardKeyMessage(const KeyEvent& event) {
    return browser && browser->TranslateKeyMessage(event);
}

bool HTMLBrowserInGridWin::ProcessMenuCommand(unsigned long command) {
    switch (command) {
    case kBackCommand:
        if (browser)
            browser->GoBack();
        return true;
    case kForwardCommand:
        if (browser)
            browser->GoForward();
        return true;
    case kStopCommand:
        if (browser)
            browser->Stop();
        return true;
    case kRefreshCommand:
        Refresh();
        return true;
    case kHomeCommand:
        if (browser)
            browser->GoHome();
        return true;
    default:
        return false;
    }
}

void HTMLBrowserInGridWin::ArrangeClient() {
    if (browser)
        browser->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}
