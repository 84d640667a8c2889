#pragma once
// HTMLBrowserWin: a window that shows web pages through the platform's browser control. The
// control's events reach overridable hooks (the HTML view of the program and the browser panes
// override them): before every navigation, whose hook may cancel it, at the start and end of
// a download, when the address changed and when the document is complete. The page's
// document is read and changed through scripts run in it.
//
// The browser engine is made with the window, so that it is loaded only when the program
// first shows a page. Without an engine (its module missing) the window stays empty and every
// operation does nothing.
#include "framework/base/sstring.h"
#include "framework/window/window.h"
#include "platform/browser/browserengine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLBrowserWin;

// The receiver of the browser's events: it calls the hooks of its window.
class BrowserEventReceiver : public plat::BrowserEvents {
public:
    explicit BrowserEventReceiver(HTMLBrowserWin& window) : window(window) {}

    bool BeforeNavigate(const std::string& url) override;
    void DownloadBegin() override;
    void DownloadComplete() override;
    void NavigateComplete(const std::string& url) override;
    void DocumentComplete(const std::string& url) override;
    void FrameChanged() override;

private:
    HTMLBrowserWin& window;
};

class HTMLBrowserWin : public Window {
public:
    // The window on the parent with its browser; "Web Browser Error" is shown once when the
    // browser cannot be made.
    HTMLBrowserWin(Window* parent, int style);
    ~HTMLBrowserWin() override;

    // Whether pages can be shown on this computer: the browser's module is there and its
    // version (recorded in the system information) is 5 or later.
    static bool IsBrowserAvailable();
    // Whether this window has its browser.
    bool HasBrowser() const { return engine != nullptr; }

    // Loads the URL into the page (target "_self").
    void Navigate(const SString& url);
    // Loads the page again completely.
    void Refresh();
    void Stop();
    // History moves; false when there is no such page.
    bool GoBack();
    bool GoForward();
    bool GoHome();
    // The address of the page shown; empty before the first page.
    SString GetLocationURL() const;
    // True while the page loads.
    bool IsLoading() const;
    // Runs the script in the page and answers its value as UTF-8 text (see BrowserEngine);
    // ok false (and an empty text) without a browser or an answer.
    std::string RunScript(const std::string& script, bool* ok = nullptr);
    // Runs the script in the page without waiting for it (see BrowserEngine): what the hooks
    // of the browser's events use.
    void SendScript(const std::string& script);
    // The longest RunScript waits for an answer (a minute unless set).
    void SetScriptCeiling(int milliseconds);

    // ---- Hooks of the browser's events ----
    // Before the page goes to the URL; the base lets every navigation go on.
    virtual void OnBeforeNavigate(const SString& url, long flags, const SString& targetFrame,
                                  const std::vector<std::uint8_t>& postData, const SString& headers,
                                  bool& cancel);
    virtual void OnDownloadBegin() {}
    virtual void OnDownloadComplete() {}
    virtual void OnNavigateComplete(const SString& /*url*/) {}
    virtual void OnDocumentComplete(const SString& /*url*/) {}
    // A key pressed while the page has the focus: the window's own key handling; true when
    // it was used.
    virtual bool TranslateKeyMessage(const KeyEvent& event);

    // ---- Window ----
    void Paint(const CRectangle& area) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    bool KeyInput(const KeyEvent& event) override;
    void OnSetFocus() override;
    void OnLoseFocus() override;

private:
    BrowserEventReceiver receiver{*this};
    std::unique_ptr<plat::BrowserEngine> engine;
};
