#pragma once
// RZFigEdit: the edit control in which annotation texts are typed. Control-key shortcuts type
// the symbol-font bytes of chess signs and figurines, Tab, Enter and Escape act as dialogs need
// them, and the text may be drawn in the symbol font (the figurine face of the notation).
// None of the shortcuts apply while the interface speaks a local-letter language.
#include "framework/base/link.h"
#include "platform/controls/editcontrol.h"
#include "platform/window/font.h"

#include <string>

class RZFigEdit : public plat::CEdit {
public:
    // The default size of the font, in tenths of a point.
    static constexpr int kDefaultPointSize = 95;

    // Plain mode at 9.5 points, Enter starts a new line, no action.
    RZFigEdit();
    // Destroys the window when it still exists.
    ~RZFigEdit() override;
    RZFigEdit(const RZFigEdit&) = delete;
    RZFigEdit& operator=(const RZFigEdit&) = delete;

    // Takes over the dialog's edit control: its messages pass through this object first.
    bool Attach(plat::HWND edit);
    // Makes the font in the frame settings' "Arial" face at the size (tenths of a point) and
    // keeps the size; with apply the window shows it at once. The mode stays.
    void SetPointFont(int tenths, bool apply);
    // The same in the symbol font; the control is in figurine mode afterwards.
    void SetFigurineFont(int tenths, bool apply);

    bool IsFigurineMode() const { return figurineMode; }
    int GetPointSize() const { return pointSize; }
    // The byte (or, for Control+D, the text "{#}") a Control shortcut types for the key with
    // the modifiers held; 0 when the combination is left to the edit.
    static int ShortcutByte(plat::WPARAM key, bool shift, bool alt);

    // The keys (see the class comment) and the character filter, which drops the control
    // characters the edit does not use.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    // Enter starts a new line when set; when clear the dialog's default button acts.
    bool enterInsertsLineBreak = true;
    // Called by Alt+O with the control.
    Link actionLink;

private:
    bool MakeFont(int tenths, bool figurine, bool apply);
    bool OnKey(plat::WPARAM key);
    void StepFocus(bool backwards);

    plat::CFont font;
    int pointSize = kDefaultPointSize;
    bool figurineMode = false;
};

// Whether the interface language (the frame settings') is a local-letter language.
bool InterfaceUsesLocalLetters();
