#pragma once
// The question before the lobby asks the server for a tactics session.
#include "platform/window/window.h"

// Asks with the program's Yes/No box, Yes the default; true on Yes.
bool AskStartServerTactics(plat::CWnd* parent);
