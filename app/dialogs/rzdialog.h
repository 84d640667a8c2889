#pragma once
// The bases of the program's dialogs on the platform dialog: RZDialog tells the frame-window
// manager which window has a dialog open over it, refuses to run modally in the quiet state,
// puts the catalog texts on OK, Cancel and Help, opens the help topic for Help and paints a
// size grip on a resizable dialog. RZModelessDialog is a heap dialog that centres on its
// parent, never counts as open over it and deletes itself when its window goes.
#include "platform/dialogs/dialog.h"

// False exactly when the program runs in its quiet state: then no modal dialog opens.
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

protected:
    // Registers the dialog with the frame-window manager as open over its parent, or not.
    void ReportOpen(bool open);

private:
    void PaintSizeGrip();

    int clientWidth = 0;
    int clientHeight = 0;
    int helpContext = 0;
    bool initialised = false;
    plat::RECT gripRect{0, 0, 0, 0};
    plat::CWnd* parentWnd = nullptr;
};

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
