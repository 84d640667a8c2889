#pragma once
// EngLoadVariables: the loading page shown while a UCI engine starts. It names the engine and
// its hash size ("V_INFO") and runs modelessly over the active frame; its window owns it. The
// user's Cancel fails the start (EngineSpec::AbortLoading), OK only hides the page; the
// configured engine ends the page itself when the start is over.
#include "app/dialogs/options/variablehierarchy.h"

namespace ChessEngine64 {
class EngineSpec;
}

class EngLoadVariables : public VariableHierarchy {
public:
    // The item that names the engine and its hash size.
    static constexpr const char* kInfoName = "V_INFO";

    // The page of the configured engine (not owned; null gives a page without the item), named
    // after message 770, without a title.
    explicit EngLoadVariables(ChessEngine64::EngineSpec* engineSpec);
    // The configured engine forgets the page; when the page goes while it still loads the
    // engine, the user cancelled it: the start fails.
    ~EngLoadVariables() override;

    // Shows the page modelessly over the parent (the active frame without one); its window owns
    // the page from then on. False when no window could be made: the caller keeps the page.
    bool ShowModeless(plat::CWnd* parent);
    // The page's window, or null before it is shown.
    plat::HWND GetWindow() const;
    // Ends the page's window with the cancel result; the page goes with it.
    void EndWithCancel();
    // OK only hides the page: the start goes on.
    void OnOK() override;

private:
    ChessEngine64::EngineSpec* engineSpec; // not owned
};

// Makes every engine start show what is loaded: a UCI start its loading page, ended
// afterwards, every other start the program's floating panel (message 770, the name and the
// hash size).
void InstallEngineLoadingPage();
