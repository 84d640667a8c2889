#pragma once
// What the start portal's online item asks before it logs on: whether the computer reaches
// the internet, the dial-up offer, and the server log-on dialog with the user's name. The
// log-on dialog is a stand-in until the online windows come: it answers what a caller
// installed (tests script it; the program installs none, and the portal then tells the user
// that the online part is not built yet). The
// reachability comes from the system's network information; a system that reports nothing
// counts as connected.
#include "framework/base/sstring.h"

#include <functional>

// The log-on record the dialog fills.
struct ServerLogOnRecord {
    SString user;
};

// Whether the computer reaches the internet: the installed probe's answer, else the system's.
bool IsInternetConnected();
// Installs a probe in place of the system's answer (an empty one removes it).
void SetInternetProbe(std::function<bool()> probe);

// The system's dial-up offer; Linux keeps its connections itself, so nothing happens.
class DialUpConnection {
public:
    static void Dial() {}
};

// Whether a log-on dialog is installed (the online part is built).
bool HasServerLoginDialog();
// Shows the server log-on dialog with the record; true when the user logs on.
bool ShowServerLoginDialog(ServerLogOnRecord& record);
// Installs the dialog's answer (an empty one removes it: the dialog is then cancelled).
void SetServerLoginAnswer(std::function<bool(ServerLogOnRecord&)> answer);
