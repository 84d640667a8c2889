#pragma once
// ControllerVarDialog: the modeless dialog that shows one slider per controller variable of a
// running character script (at most 20), in two columns. Moving a slider stores its position
// in the variable at once; assigning the variable in the script moves the slider. Defaults
// puts every variable and slider back to its default, OK closes the dialog and stops the
// script, Cancel only closes it. The code places every control; the description (25082 of
// the frame's resource library) gives the caption, the frame and the two buttons.
#include "app/dialogs/rzdialog.h"
#include "app/game/script/controllervarlist.h"
#include "framework/base/link.h"

#include <cstdint>
#include <vector>

class ControllerVarDialog : public RZModelessDialog, public ControllerVarView, public LinkHdl {
public:
    static constexpr unsigned kTemplate = 25082;
    static constexpr int kDefaultsButton = 1621;
    static constexpr int kMaxEntries = ControllerVarList::kMaxVariables;
    // The control ids of entry i: the slider i, the others these bases plus i.
    static constexpr int kGroupBoxBase = 1000;
    static constexpr int kValueLabelBase = 2000;
    static constexpr int kMinimumLabelBase = 3000;
    static constexpr int kMaximumLabelBase = 4000;

    // A dialog of the list over the parent window (may be null), without entries.
    ControllerVarDialog(ControllerVarList& list, plat::CWnd* parent);
    // Tells the list; deletes the controls, unbinds the variables' change links.
    ~ControllerVarDialog() override;

    // Makes the dialog's window from the frame's resource library and shows it; null when the
    // window cannot be made.
    static ControllerVarDialog* Open(ControllerVarList& list, plat::CWnd* parent);

    // ControllerVarView: a new entry (ignored at 20), dropping one, closing the window.
    void AddVariable(ControllerVariable& variable) override;
    void DropVariable(ControllerVariable& variable) override;
    void Close() override;

    // Moves the entry's slider (redrawn) and writes the value into its label.
    void SetSliderPosition(int entry, std::int32_t value);
    // The change link of a shown variable: its slider follows; the label stays.
    long OnVariableChanged(void* variable);
    // A slider moved: its variable and label take the position (codes 0 to 5).
    void OnHScroll(int code, int position, plat::HWND control);
    // Every entry back to its default.
    void OnDefaults();
    // Closes the dialog, then stops the script of the last declaring interpreter.
    void OnOK() override;
    // The catalog texts of the buttons; the dialog stays where it was made.
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    plat::HWND GetSlider(int entry) const { return entries.at(entry).slider; }
    ControllerVariable* GetEntryVariable(int entry) const { return entries.at(entry).variable; }

private:
    struct Entry {
        ControllerVariable* variable = nullptr;
        plat::HWND slider = nullptr;
        plat::HWND groupBox = nullptr;
        plat::HWND valueLabel = nullptr;
        plat::HWND minimumLabel = nullptr;
        plat::HWND maximumLabel = nullptr;
    };

    Entry MakeEntry(ControllerVariable& variable, int index);
    void DestroyEntry(Entry& entry);
    void LayOut();
    int FindEntry(const ControllerVariable* variable) const;
    int FindEntryOfControl(plat::HWND control) const;
    Link ChangeLink();

    ControllerVarList& list;
    std::vector<Entry> entries;
    plat::HFONT font = nullptr;
};
