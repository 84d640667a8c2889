#pragma once
// CLogonDialog: the user log-on dialog of play mode, where the user gives a name and chooses
// a playing level. Until the play windows come it answers what a caller installed (tests
// script it); without an installed answer it counts as cancelled.
#include "platform/system/messagequeue.h"

#include <functional>

class CLogonDialog {
public:
    // What answers the dialog: true confirms, with the chosen level written.
    using Answer = std::function<bool(int& level)>;

    // A dialog over the parent (null: none).
    explicit CLogonDialog(plat::HWND parent) : parent_(parent) {}
    // Runs the dialog; true when the user confirmed.
    bool DoModal();
    // The level chosen; -1 before a confirmed run.
    int GetUserLevel() const { return level_; }
    plat::HWND GetParent() const { return parent_; }

    // Installs (or with none removes) the answer of every later run.
    static void SetAnswer(Answer answer);

private:
    plat::HWND parent_;
    int level_ = -1;
};
