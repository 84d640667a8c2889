#pragma once
// What the start portal's online item asks before it logs on: whether the computer reaches
// the internet, the dial-up offer, and the server log-on dialog with the user's name. The
// log-on dialog and the reachability test are stand-ins until the online windows come: the
// dialog answers what a caller installed (tests script it; the program installs none and the
// log-on is cancelled), and the computer counts as connected unless a probe says otherwise.
#include "framework/base/sstring.h"

#include <functional>

// The log-on record the dialog fills.
struct ServerLogOnRecord {
    SString user;
};

// Whether the computer reaches the internet (true without an installed probe).
bool IsInternetConnected();
// Installs the probe (an empty one removes it).
void SetInternetProbe(std::function<bool()> probe);

// The system's dial-up offer; Linux keeps its connections itself, so nothing happens.
class DialUpConnection {
public:
    static void Dial() {}
};

// Shows the server log-on dialog with the record; true when the user logs on.
bool ShowServerLoginDialog(ServerLogOnRecord& record);
// Installs the dialog's answer (an empty one removes it: the dialog is then cancelled).
void SetServerLoginAnswer(std::function<bool(ServerLogOnRecord&)> answer);
