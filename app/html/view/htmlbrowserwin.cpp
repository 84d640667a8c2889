#include "app/html/view/htmlbrowserwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "framework/window/inputevent.h"
#include "platform/browser/browsercontrol.h"

namespace {

// Shown once when the browser cannot be made.
constexpr const char* kBrowserError = "Web Browser Error";

int Modifiers(std::uint16_t modifier) {
    int result = 0;
    if (modifier & KeyShift)
        result |= plat::kBrowserShift;
    if (modifier & KeyMod1)
        result |= plat::kBrowserControl;
    if (modifier & KeyMod2)
        result |= plat::kBrowserAlt;
    return result;
}

int Buttons(const MouseEvent& event) {
    int result = 0;
    if (event.IsLeft())
        result |= plat::kBrowserLeftButton;
    if (event.IsRight())
        result |= plat::kBrowserRightButton;
    return result;
}

// The virtual-key code of a key without text: cursor, editing and control keys.
unsigned VirtualKey(std::uint16_t code) {
    switch (code) {
    case KEY_BACKSPACE:
        return 0x08;
    case KEY_TAB:
        return 0x09;
    case KEY_RETURN:
        return 0x0D;
    case KEY_ESCAPE:
        return 0x1B;
    case KEY_PAGEUP:
        return 0x21;
    case KEY_PAGEDOWN:
        return 0x22;
    case KEY_END:
        return 0x23;
    case KEY_HOME:
        return 0x24;
    case KEY_LEFT:
        return 0x25;
    case KEY_UP:
        return 0x26;
    case KEY_RIGHT:
        return 0x27;
    case KEY_DOWN:
        return 0x28;
    case KEY_DELETE:
        return 0x2E;
    default:
        if (code >= KEY_A && code < KEY_A + 26)
            return 'A' + (code - KEY_A);
        if (code >= KEY_0 && code < KEY_0 + 10)
            return '0' + (code - KEY_0);
        return 0;
    }
}

// The character of a key (Latin-1) as UTF-8.
std::string CharacterText(char character) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code == 0x7F)
        return {};
    if (code < 0x80)
        return std::string(1, character);
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

} // namespace

HTMLBrowserWin::HTMLBrowserWin(Window* parent, int style) : Window(parent, style, WinKindChild) {
    engine = plat::CreateBrowserEngine(receiver);
    if (!engine) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(SString(kBrowserError));
        }
        return;
    }
    Resize();
}

HTMLBrowserWin::~HTMLBrowserWin() {
    engine.reset();
}

bool HTMLBrowserWin::IsBrowserAvailable() {
    if (!plat::IsBrowserAvailable())
        return false;
    SystemInfo* info = GetSystemInfo();
    if (info == nullptr)
        return true;
    // The system's browser component is the embedded browser: its version is recorded, and
    // a recorded version of 5 or later makes it usable.
    info->SetBrowserVersion(SString(plat::GetBrowserVersion().c_str()));
    const std::int32_t major = info->GetBrowserMajorVersion();
    return major > 0 ? major >= 5 : SystemSnapshot().IsVersion490OrLater();
}

void HTMLBrowserWin::Navigate(const SString& url) {
    if (engine)
        engine->Navigate(url.GetStr());
}

void HTMLBrowserWin::Refresh() {
    if (engine)
        engine->Refresh();
}

void HTMLBrowserWin::Stop() {
    if (engine)
        engine->Stop();
}

bool HTMLBrowserWin::GoBack() {
    return engine && engine->GoBack();
}

bool HTMLBrowserWin::GoForward() {
    return engine && engine->GoForward();
}

bool HTMLBrowserWin::GoHome() {
    return engine && engine->GoHome();
}

SString HTMLBrowserWin::GetLocationURL() const {
    return engine ? SString(engine->GetLocationURL().c_str()) : SString();
}

bool HTMLBrowserWin::IsLoading() const {
    return engine && engine->IsLoading();
}

std::string HTMLBrowserWin::RunScript(const std::string& script, bool* ok) {
    if (!engine) {
        if (ok != nullptr)
            *ok = false;
        return {};
    }
    return engine->RunScript(script, ok);
}

void HTMLBrowserWin::SendScript(const std::string& script) {
    if (engine)
        engine->SendScript(script);
}

void HTMLBrowserWin::SetScriptCeiling(int milliseconds) {
    if (engine)
        engine->SetScriptCeiling(milliseconds);
}

void HTMLBrowserWin::OnBeforeNavigate(const SString&, long, const SString&,
                                      const std::vector<std::uint8_t>&, const SString&,
                                      bool& cancel) {
    cancel = false;
}

bool HTMLBrowserWin::TranslateKeyMessage(const KeyEvent& event) {
    return Window::KeyInput(event);
}

bool BrowserEventReceiver::BeforeNavigate(const std::string& url) {
    bool cancel = false;
    window.OnBeforeNavigate(SString(url.c_str()), 0, SString("_self"), {}, SString(), cancel);
    return cancel;
}

void BrowserEventReceiver::DownloadBegin() {
    window.OnDownloadBegin();
}

void BrowserEventReceiver::DownloadComplete() {
    window.OnDownloadComplete();
}

void BrowserEventReceiver::NavigateComplete(const std::string& url) {
    window.OnNavigateComplete(SString(url.c_str()));
}

void BrowserEventReceiver::DocumentComplete(const std::string& url) {
    window.OnDocumentComplete(SString(url.c_str()));
}

void BrowserEventReceiver::FrameChanged() {
    window.Invalidate();
}

void HTMLBrowserWin::Paint(const CRectangle&) {
    if (engine)
        plat::DrawBrowserFrame(GethDC(), engine->GetFrame(), 0, 0);
}

void HTMLBrowserWin::Resize() {
    if (!engine)
        return;
    const Size size = GetOutputSizePixel();
    engine->Resize(size.Width(), size.Height());
}

void HTMLBrowserWin::MouseButtonDown(const MouseEvent& event) {
    GrabFocus();
    // A double click's second press comes twice: as a press, and then as the double click.
    // The page has its press already and counts the clicks itself.
    if (engine && event.GetClicks() <= 1)
        engine->Mouse(plat::BrowserMouse::Press, event.GetPosPixel().X(), event.GetPosPixel().Y(),
                      Buttons(event), Modifiers(event.GetModifier()));
}

void HTMLBrowserWin::MouseButtonUp(const MouseEvent& event) {
    if (engine)
        engine->Mouse(plat::BrowserMouse::Release, event.GetPosPixel().X(), event.GetPosPixel().Y(),
                      Buttons(event), Modifiers(event.GetModifier()));
}

void HTMLBrowserWin::MouseMove(const MouseEvent& event) {
    if (engine)
        engine->Mouse(plat::BrowserMouse::Move, event.GetPosPixel().X(), event.GetPosPixel().Y(),
                      Buttons(event), Modifiers(event.GetModifier()));
}

bool HTMLBrowserWin::MouseWheel(const MouseEvent& event) {
    if (!engine)
        return false;
    engine->Wheel(event.GetPosPixel().X(), event.GetPosPixel().Y(), event.GetWheelDelta(),
                  Modifiers(event.GetModifier()));
    return true;
}

bool HTMLBrowserWin::KeyInput(const KeyEvent& event) {
    if (!engine)
        return TranslateKeyMessage(event);
    const KeyCode& code = event.GetKeyCode();
    const std::string text = CharacterText(event.GetCharCode());
    const unsigned key = text.empty() ? VirtualKey(code.GetCode()) : 0;
    if (key == 0 && text.empty())
        return TranslateKeyMessage(event);
    const int modifiers = Modifiers(code.GetModifier());
    engine->Key(true, key, text, modifiers);
    engine->Key(false, key, text, modifiers);
    return true;
}

void HTMLBrowserWin::OnSetFocus() {
    if (engine)
        engine->SetFocus(true);
}

void HTMLBrowserWin::OnLoseFocus() {
    if (engine)
        engine->SetFocus(false);
}
