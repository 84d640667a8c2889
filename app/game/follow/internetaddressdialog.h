#pragma once
// The question for the internet address of a transmitted PGN file with the account of its
// upload or download: the dialog that asks it lives with the program's online dialogs, which
// install it at start-up; the windows that ask (the play and watch windows) call it through
// this hook. The password is a secret: it is never offered, and the dialog masks it.
#include "framework/base/sstring.h"

// Asks for the address, the user name and the password (address and user offered, the password
// always empty at the start); true when the user confirmed, with leading blanks cut from the
// address and the user name and the password as typed. Cancel leaves all three unchanged.
using InternetAddressDialog = bool (*)(SString& address, SString& user, SString& password);

// The installed dialog; none before the online dialogs are installed.
inline InternetAddressDialog& InternetAddressDialogHook() {
    static InternetAddressDialog dialog = nullptr;
    return dialog;
}
