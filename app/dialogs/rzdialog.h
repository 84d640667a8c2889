#pragma once
// The bases of the program's dialogs on the platform dialog: RZDialog tells the frame-window
// manager which window has a dialog open over it, refuses to run modally in the quiet state,
// puts the catalog texts on OK, Cancel and Help, opens the help topic for Help and paints a
// size grip on a resizable dialog. RZModelessDialog is a heap dialog that centres on its
// parent, never counts as open over it and deletes itself when its window goes.
// While the framework draws without visual styles, dialogs paint the design's dialog texture
// (dialogtexture.h) behind themselves and their controls' texts. A dialog can wrap itself in
// a framework window, so that framework windows can take the places of its controls.
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/cstring.h"

#include <memory>

class Window;

// False exactly when the program runs in its quiet state or has been told to end (a
// termination signal): then no modal dialog opens and no message box shows, for nobody is
// there to answer, or the answer would hold the end up.
bool DialogsAllowed();

class RZDialog : public plat::CDialog {
public:
    // A dialog of the description over the parent; the manager hears it open.
    RZDialog(unsigned templateId, plat::CWnd* parent);
    // A dialog without description and parent.
    RZDialog();
    // The manager hears the dialog close.
    ~RZDialog() override;

    // The platform's modal loop and its answer, or IDCANCEL at once without any window when
    // dialogs are not allowed.
    plat::LONG_PTR DoModal() override;
    // The platform's initialisation, then the catalog texts of OK (3), Cancel (1) and
    // Help (0) on the controls 1, 2 and 9 that exist.
    plat::BOOL OnInitDialog() override;
    // The size, paint and Help messages (see the class comment), then the platform's handling.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The help topic Help opens.
    void SetHelpContext(int topic) { helpContext = topic; }
    // Whether OnInitDialog has run.
    bool IsInitialised() const { return initialised; }
    // The client size of the last size message; 0 before the first.
    int GetClientWidth() const { return clientWidth; }
    int GetClientHeight() const { return clientHeight; }
    // The area of the last painted size grip; all 0 when none is remembered.
    const plat::RECT& GetGripRect() const { return gripRect; }
    // The parent given to the constructor.
    plat::CWnd* GetParentWnd() const { return parentWnd; }

    // Makes the framework window that wraps this dialog (once; later calls do nothing).
    void CreateWindowWrap();
    // The wrapping framework window; null before CreateWindowWrap.
    Window* GetWindowWrap() const { return wrapWindow.get(); }
    // Hides the placeholder control and puts a framework window (made as a child of the wrap
    // window when the slot is empty) in its place with its size. Needs the wrap window.
    void ReplaceControlByWindow(plat::HWND placeholder, std::unique_ptr<Window>& slot);
    // Centres the framework window horizontally in the client area; its height stays.
    void CenterWindowHorizontally(Window& window);

protected:
    // Registers the dialog with the frame-window manager as open over its parent, or not.
    void ReportOpen(bool open);

private:
    void PaintSizeGrip();
    bool EraseWithTexture(plat::HDC dc);
    plat::HBRUSH ColourControl(plat::HDC dc);

    int clientWidth = 0;
    int clientHeight = 0;
    int helpContext = 0;
    bool initialised = false;
    plat::RECT gripRect{0, 0, 0, 0};
    plat::CWnd* parentWnd = nullptr;
    std::unique_ptr<Window> wrapWindow;
};

// The framework string as the platform's string type (up to its terminating zero).
plat::CString MakeCString(const SString& text);
// The rectangle grown by the window's frame as the platform draws it for its style.
void CalcWindowRect(plat::HWND window, plat::RECT* rectangle);
// Gives the window the outer size for the client size and centres it on the active frame,
// or on the screen's work area without one; z-order unchanged.
void PlaceWindowNearActiveFrame(plat::HWND window, const Size& size);

// A modeless dialog: made with new, created with Create, freed when its window is destroyed.
class RZModelessDialog : public RZDialog {
public:
    // The base's open report is undone: a modeless dialog never counts as open.
    RZModelessDialog(unsigned templateId, plat::CWnd* parent);
    ~RZModelessDialog() override;
    // The base's initialisation, then the dialog's centre goes on its parent's centre.
    plat::BOOL OnInitDialog() override;
    // The data exchange, then the window goes.
    void OnOK() override;
    // The window goes without data exchange.
    void OnCancel() override;
    // Deletes the object.
    void PostNcDestroy() override;
};
