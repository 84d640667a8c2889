#pragma once
// ControllerVarList: the controller variables of one interpreter that get a slider, at most 20
// in declaration order (not owned: the interpreter's variable list owns them), and the dialog
// that shows them while the script runs. The dialog is a window of the dialog framework; this
// list knows it through ControllerVarView and makes it with the maker its interpreter's owner
// sets (without one, variables are registered but no dialog shows).
#include "app/game/script/interpretervalue.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ControllerVarList;

// The dialog as the list sees it. The dialog tells its list when it is gone
// (ControllerVarList::OnDialogGone), whether the list or the user closed it.
class ControllerVarView {
public:
    virtual ~ControllerVarView() = default;
    // Shows one more variable (ignored once 20 are shown).
    virtual void AddVariable(ControllerVariable& variable) = 0;
    // Drops the variable's entry (its controls go, its change link is unbound).
    virtual void DropVariable(ControllerVariable& variable) = 0;
    // Closes the window; the dialog object goes with it.
    virtual void Close() = 0;
};

class ControllerVarList {
public:
    static constexpr std::int32_t kMaxVariables = 20;
    // Makes and shows the dialog of the list; may answer null.
    using DialogMaker = std::function<ControllerVarView*(ControllerVarList& list)>;

    ControllerVarList() = default;
    // Closes the dialog.
    ~ControllerVarList();
    ControllerVarList(const ControllerVarList&) = delete;
    ControllerVarList& operator=(const ControllerVarList&) = delete;

    // The maker of the dialog; an empty maker makes none.
    void SetDialogMaker(DialogMaker dialogMaker) { maker = std::move(dialogMaker); }

    // Registers the variable (ignored when 20 are registered): a new dialog shows every
    // registered variable, an existing one only the new variable.
    void Add(ControllerVariable& variable);
    // Makes and shows the dialog when there is none.
    void EnsureDialog();
    // Closes the dialog and forgets every registered variable.
    void Clear();
    // Forgets a variable that is about to be deleted, dropping its dialog entry too.
    void Forget(ControllerVariable& variable);
    // Called by the dialog when it goes.
    void OnDialogGone(ControllerVarView* view);

    ControllerVarView* GetDialog() const { return dialog; }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(variables.size()); }
    ControllerVariable* GetVariable(std::int32_t index) const { return variables.at(index); }

private:
    void CloseDialog();

    DialogMaker maker;
    ControllerVarView* dialog = nullptr;
    std::vector<ControllerVariable*> variables;
};
