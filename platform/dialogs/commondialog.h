#pragma once
// The class library's base of the platform's common dialogs (file, colour): a dialog the
// layer builds itself over an owner window, with OK and Cancel.
#include "platform/dialogs/dialog.h"

namespace plat {

class CCommonDialog : public CDialog {
public:
    // A common dialog over the parent (may be null).
    explicit CCommonDialog(CWnd* parent) { m_parent = parent; }
};

} // namespace plat
