#pragma once
// The web browser behind the platform's browser control: one page with its history, the
// document reached through scripts, the page drawn into an image that the control's window
// shows, and the mouse and keys of that window passed on to the page. The engine lives in a
// module of its own (browsermodule.h); this header is shared by the module and the control
// and knows nothing of the toolkit behind it.
#include <cstdint>
#include <string>

namespace plat {

// What the engine reports to its control, on the user-interface thread.
class BrowserEvents {
public:
    virtual ~BrowserEvents() = default;
    // Before the page goes to the URL (a link, a script, a form or Navigate): true cancels
    // the navigation. A "javascript:" link of the page arrives here as well; when it is not
    // cancelled the engine runs its script in the page.
    virtual bool BeforeNavigate(const std::string& url) = 0;
    // Loading started and ended.
    virtual void DownloadBegin() = 0;
    virtual void DownloadComplete() = 0;
    // The page's address changed, and its document was loaded completely (ok false when
    // loading failed or stopped).
    virtual void NavigateComplete(const std::string& url) = 0;
    virtual void DocumentComplete(const std::string& url) = 0;
    // The page's image changed: the window should be painted again.
    virtual void FrameChanged() = 0;
};

// The page's image: premultiplied 32-bit ARGB pixels, rows of `stride` bytes.
struct BrowserFrame {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Kinds of mouse input passed to the page. The page counts double and triple clicks itself,
// from the presses and their times.
enum class BrowserMouse { Move, Press, Release };
// Mouse buttons and modifier keys, as bits.
inline constexpr int kBrowserLeftButton = 0x1;
inline constexpr int kBrowserRightButton = 0x2;
inline constexpr int kBrowserShift = 0x100;
inline constexpr int kBrowserControl = 0x200;
inline constexpr int kBrowserAlt = 0x400;

class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;
    // Loads the URL into the page (an absolute path is taken as a local file).
    virtual void Navigate(const std::string& url) = 0;
    // History moves; false when the history has no such entry. Home returns to the first
    // page of the history.
    virtual bool GoBack() = 0;
    virtual bool GoForward() = 0;
    virtual bool GoHome() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;
    // The page's address; empty before the first navigation.
    virtual std::string GetLocationURL() const = 0;
    // True while the page loads.
    virtual bool IsLoading() const = 0;
    // Runs the script in the page and waits for its value, turned into text (a string as it
    // is, a number or boolean written out, anything else empty); ok false when the page
    // gave no answer: it went away before it answered, or the script ran past the ceiling.
    virtual std::string RunScript(const std::string& script, bool* ok) = 0;
    // Runs the script in the page without waiting for it: the way for a listener of the
    // events, since a script waited for inside an event may get no answer until the event's
    // handling returns. A page runs its scripts in the order they were sent.
    virtual void SendScript(const std::string& script) = 0;
    // The longest RunScript waits for an answer (a minute unless set).
    virtual void SetScriptCeiling(int milliseconds) = 0;
    // The size of the page's view in pixels.
    virtual void Resize(int width, int height) = 0;
    // The page's latest image; empty before the first one.
    virtual BrowserFrame GetFrame() = 0;
    // Mouse, wheel and keys at view coordinates. A key is given by its virtual-key code (for
    // keys without text) or by its text.
    virtual void Mouse(BrowserMouse kind, int x, int y, int button, int modifiers) = 0;
    virtual void Wheel(int x, int y, int delta, int modifiers) = 0;
    virtual void Key(bool down, unsigned virtualKey, const std::string& text, int modifiers) = 0;
    // The page gets or loses the keyboard focus.
    virtual void SetFocus(bool on) = 0;
};

} // namespace plat
