#pragma once
// The game commands of the engine panes that the panes' context menu shows: lines, settings,
// clipboard, lock, next best, better moves, A/B analysis and threat. Until the game window runs
// them they carry their names, numbers, texts and shortcuts for the menus and the shortcut
// lists; run outside a game window they do nothing and answer false.
#include "app/shell/rzframewndcommandmgr.h"

// A command of the engine panes; its work needs a game window.
class EnginePaneCommand : public AppCommand {
public:
    // False: no game window runs the engine panes' commands yet.
    bool Execute() override { return false; }

protected:
    using AppCommand::AppCommand;
};

class IncreaseNLinesCmd : public EnginePaneCommand {
public:
    IncreaseNLinesCmd() : EnginePaneCommand("IncreaseMultiline", 9907, 1690, 1691, 92, false) {}
};

class DecreaseNLinesCmd : public EnginePaneCommand {
public:
    DecreaseNLinesCmd() : EnginePaneCommand("DecreaseMultiline", 9908, 1692, 1693, 93, false) {}
};

class EditSearchOptionsCmd : public EnginePaneCommand {
public:
    EditSearchOptionsCmd() : EnginePaneCommand("EditSearchOptions", 9909, 3584, 3585, 94, true) {}
};

class AnalysisToClipboardCmd : public EnginePaneCommand {
public:
    AnalysisToClipboardCmd()
        : EnginePaneCommand("AnalysisToClipboard", 9914, 3241, 3242, 136, false) {}
};

class LockEngineCmd : public EnginePaneCommand {
public:
    LockEngineCmd() : EnginePaneCommand("LockEngine", 9916, 2047, 2048, 104, false) {}
};

class GotoLockCmd : public EnginePaneCommand {
public:
    GotoLockCmd() : EnginePaneCommand("GotoLock", 9917, 2049, 2050, 105, false) {}
};

class NextBestCmd : public EnginePaneCommand {
public:
    NextBestCmd() : EnginePaneCommand("NextBest", 9910, 2051, 2052, 106, false) {}
};

class SearchBetter0Cmd : public EnginePaneCommand {
public:
    SearchBetter0Cmd() : EnginePaneCommand("SearchBetter", 9911, 3587, 3588, 107, false) {}
};

class SearchBetter1Cmd : public EnginePaneCommand {
public:
    SearchBetter1Cmd() : EnginePaneCommand("SearchMuchBetter", 9912, 3658, 3659, 108, false) {}
};

// Carries the same name as SearchBetter1Cmd, as the shortcut lists know it.
class ABAnalysisCmd : public EnginePaneCommand {
public:
    ABAnalysisCmd() : EnginePaneCommand("SearchMuchBetter", 9906, 3660, 3661, 109, false) {}
};

class AnalyseThreatCmd : public EnginePaneCommand {
public:
    AnalyseThreatCmd() : EnginePaneCommand("AnalyseThreat", 9905, 2901, 2902, 132, false) {}
};
