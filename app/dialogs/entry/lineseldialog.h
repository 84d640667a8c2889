#pragma once
// CLineSelDialog: shown when stepping forward reaches a move with more than one continuation.
// It offers the continuations and returns the picked one's index, or -1 on cancel, and the
// kernel then goes down that line. Clicking picks immediately; arrow keys and the mouse wheel
// just move the highlight, confirmed with Return or Right; Left cancels.
#include "app/dialogs/entry/figlistbox.h"
#include "app/dialogs/rzdialog.h"
#include "framework/draw/font.h"

#include <memory>

class CLineSelDialog;
class MiniGameKernel;

// The line-selection dialog's list box with its keyboard and wheel handling: the list's key
// and wheel messages pass through it before the list box sees them.
class ListBoxKeyWrap : public CFigListBox {
public:
    explicit ListBoxKeyWrap(CLineSelDialog& dialog) : dialog(dialog) {}
    // Up and Down flag keyboard use and pass through to the list. Left closes the dialog
    // returning -1; Right or Return close it returning the highlighted line. Returns true when
    // the key was consumed.
    bool KeyInput(plat::WPARAM key);
    // A positive delta selects the line before, a negative one the line after (when there is
    // one), as keyboard navigation; the wheel is used up.
    void MouseWheel(int delta);

    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    CLineSelDialog& dialog;
};

class CLineSelDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kList = 1000;
    static constexpr int kHiddenFirst = 5336;
    static constexpr int kHiddenSecond = 5337;

    // The dialog over the parent for the kernel's position (not owned); with trainingStop a
    // variation is listed only up to the move that carries a training question.
    CLineSelDialog(plat::CWnd* parent, MiniGameKernel& kernel, bool trainingStop);

    // Place, list font, the list grown over the hidden buttons, title and list.
    plat::BOOL OnInitDialog() override;
    // (Re)builds the list with the last line selected and the focus on it.
    void FillList();
    // A selection change chooses the line unless it came from the keyboard or the wheel.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends with -1.
    void OnCancel() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Set while the selection moves by the keyboard or the wheel.
    void SetKeyboardNavigation(bool on) { keyboardNavigation = on; }
    // Ends with the selected line.
    void ChooseSelected();

private:
    MiniGameKernel& kernel;
    bool trainingStop;
    bool keyboardNavigation = false;
    ListBoxKeyWrap list;
    std::unique_ptr<Font> listFont;
};

// Runs the dialog over the active frame and answers the chosen line, -1 when cancelled.
int RunLineSelDialog(MiniGameKernel& kernel, bool trainingStop);
