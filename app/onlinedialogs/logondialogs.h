#pragma once
// The log-on dialogs as the program installs them: the start portal and the lobby run the
// server log-on dialog through the shell's ShowServerLoginDialog; and the one-line text prompt
// the lobby asks log-on questions with.
#include "framework/base/sstring.h"

// Installs the log-on dialog for the start portal and for the lobby's log-on again, and the
// password dialog for the lobby's password change.
void InstallLogonDialogs();

// A one-field text box titled catalog text 2518 with the prompt and ":" as its label; true
// with the entered text on OK.
bool AskLogonText(const SString& prompt, SString& result);
