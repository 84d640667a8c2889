#pragma once
// AboutDialog: the about box of the program, opened by the help menu's about entry.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

// A small dialog showing the edition's name (an "&" in it shown as itself), a line saying
// what the program is, and OK.
class AboutDialog : public RZDialog {
public:
    // Control numbers of the two text lines.
    static constexpr int kNameLine = 1001;
    static constexpr int kDescriptionLine = 1002;

    // The box for the edition's name over the parent (may be null).
    AboutDialog(const SString& editionName, plat::CWnd* parent);
    // The box's layout: caption, the two centred lines and OK.
    static plat::DialogTemplate MakeTemplate(const SString& editionName);
};
