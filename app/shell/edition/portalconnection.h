#pragma once
// What the start portal's online item asks before it logs on: whether the computer reaches
// the internet, and the server log-on dialog with the user's identity. The log-on dialog lives
// with the online dialogs above the shell: the program installs it at start-up (tests install
// a script), and without one the log-on counts as cancelled. The reachability comes from the
// system's network information; a system that reports nothing counts as connected.
#include "app/online/connection/logonidentity.h"

#include <functional>

// Whether the computer reaches the internet: the installed probe's answer, else the system's.
bool IsInternetConnected();
// Installs a probe in place of the system's answer (an empty one removes it).
void SetInternetProbe(std::function<bool()> probe);

// The dialog that collects the identity; true when the user logs on.
using ServerLoginDialog = std::function<bool(LogonIdentity&)>;

// Whether a log-on dialog is installed.
bool HasServerLoginDialog();
// Shows the server log-on dialog over the identity. While "StorePW" is on the remembered
// password is offered; on any of the log-on buttons "LoginName" takes the user name and, while
// "StorePW" (as the dialog left it) is on, "Password" the password; true. Cancel, or no dialog
// installed, answers false and changes nothing.
bool ShowServerLoginDialog(LogonIdentity& identity);
// Installs the dialog (an empty one removes it).
void SetServerLoginDialog(ServerLoginDialog dialog);
