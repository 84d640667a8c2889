#pragma once
// HTMLBrowserInGridWin: a pane of the grid that shows web pages, a browser window under a tool
// bar of five buttons (Back, Forward, Stop, Refresh, Home). The pane shows web pages (http and
// https) and blank pages only: any other address (a local file, a script, another scheme) is
// refused with a message, so that a page shown in the pane cannot open the computer's files.
// The pane has no title.
#include "app/panegrid/panes/ingridwindow.h"

#include <memory>
#include <string>

class HTMLBrowserWin;
class KeyEvent;

class HTMLBrowserInGridWin : public InGridWindow {
public:
    // The browser buttons' commands.
    static constexpr unsigned long kBackCommand = 1143;
    static constexpr unsigned long kForwardCommand = 1144;
    static constexpr unsigned long kStopCommand = 1146;
    static constexpr unsigned long kRefreshCommand = 1031;
    static constexpr unsigned long kHomeCommand = 1147;

    // The pane without title, its tool bar, and the browser window shown on it.
    explicit HTMLBrowserInGridWin(Window* parent, int unused = 0);
    ~HTMLBrowserInGridWin() override;

    // True for an address the pane shows: http, https and the blank page.
    static bool IsShownAddress(const SString& url);

    // Loads the page of the address (refused unless IsShownAddress).
    void Navigate(const SString& url);
    // Shows the page of the HTML text (UTF-8) itself, as a page of its own address.
    void ShowHtml(const SString& html);
    void Refresh();
    SString GetLocationURL() const;
    // The browser window; null when it could not be made.
    HTMLBrowserWin* GetBrowser() const { return browser.get(); }
    // The number of addresses refused so far.
    int GetRefusedCount() const { return refused; }

    // A key while the page has the focus: the browser window's key handling.
    virtual bool ForwardKeyMessage(const KeyEvent& event);
    // The bar of the five browser buttons.
    virtual void CreateBrowserToolBar();

    // The buttons' actions; false for any other command.
    bool ProcessMenuCommand(unsigned long command) override;
    // The browser window fills the client area.
    void ArrangeClient() override;

private:
    class PaneBrowser;

    std::unique_ptr<HTMLBrowserWin> browser;
    int refused = 0;
    // The data address of the page last given as HTML; empty before.
    std::string shownHtml;
};
