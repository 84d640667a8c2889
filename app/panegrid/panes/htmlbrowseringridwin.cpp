/*
 * Joins a browser window and a tool bar in one grid pane and decides which addresses may load.
 * Navigate and ShowHtml pass addresses on without checking them; the decision is made in
 * PaneBrowser::OnBeforeNavigate, which reads the pane's shownHtml and counts refusals in the pane.
 * Button commands come in through ProcessMenuCommand under the numbers listed in kButtons. The
 * methods that use the browser test it for null first.
 */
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
// Stop has tool tip number 0, so an empty tip is passed for it. A button added here also needs a
// case in ProcessMenuCommand, which answers false for numbers it does not know.
constexpr BrowserButton kButtons[] = {{HTMLBrowserInGridWin::kBackCommand, "Back", 2207},
                                      {HTMLBrowserInGridWin::kForwardCommand, "Forward", 2208},
                                      {HTMLBrowserInGridWin::kStopCommand, "Stop", 0},
                                      {HTMLBrowserInGridWin::kRefreshCommand, "Refresh", 2209},
                                      {HTMLBrowserInGridWin::kHomeCommand, "Home", 2210}};

bool BeginsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// The bytes in base64, as a data address carries them.
std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of three bytes, the last one possibly incomplete, becomes four digits: 4 bytes
    // give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t k = 0; k < bytes.size(); k += 3) {
        const std::size_t left = bytes.size() - k;
        // The cast to an unsigned byte matters for UTF-8 text: a negative char would spread its
        // sign bits over the whole group.
        std::uint32_t group = static_cast<std::uint8_t>(bytes[k]) << 16;
        if (left > 1)
            group |= static_cast<std::uint8_t>(bytes[k + 1]) << 8;
        if (left > 2)
            group |= static_cast<std::uint8_t>(bytes[k + 2]);
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        // Missing bytes are marked by padding: "Hi" makes the group 0x486900 and comes out as
        // "SGk=".
        out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

} // namespace

// The pane's browser: every navigation passes the pane's address rule.
class HTMLBrowserInGridWin::PaneBrowser : public HTMLBrowserWin {
public:
    PaneBrowser(HTMLBrowserInGridWin& pane) : HTMLBrowserWin(&pane, 0), pane(pane) {}

    // The answer goes back through cancel. Without the test for an empty shownHtml, an empty
    // address would match it before ShowHtml has run.
    void OnBeforeNavigate(const SString& url, long, const SString&,
                          const std::vector<std::uint8_t>&, const SString&, bool& cancel) override {
        // The page the pane was given as HTML is its own; every other data address is refused.
        cancel = !IsShownAddress(url) && (pane.shownHtml.empty() || url.GetStr() != pane.shownHtml);
        if (!cancel)
            return;
        // The refusal is counted even when there is no feedback manager to show the message.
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
    // The base constructor ran before the browser existed and could not reach this class's
    // override, so the first arrangement is made here.
    ArrangeClient();
}

HTMLBrowserInGridWin::~HTMLBrowserInGridWin() {
    // shownHtml is declared after browser and would be destroyed before it; the explicit reset
    // lets the browser go while the members its callback reads still exist.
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

void HTMLBrowserInGridWin::ShowHtml(const SString& html) {
    // The address is stored before navigating because OnBeforeNavigate compares against it. A
    // later call replaces it, and the earlier page's address is then refused.
    shownHtml = "data:text/html;charset=utf-8;base64," + Base64(html.GetStr());
    if (browser)
        browser->Navigate(SString(shownHtml.c_str()));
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

// A button's command counts as handled even when there is no browser to act on it.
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
