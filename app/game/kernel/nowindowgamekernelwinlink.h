#pragma once
// NoWindowGameKernelWinLink: the link of a kernel that runs without any window (the analysis of
// a watched game, a kernel driven by a script). It keeps an engine manager of its own, so such a
// kernel runs engines without panes; every other operation keeps the neutral base answer, so the
// kernel sees all display options on and no notation.
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gamekernelwinlink.h"

class NoWindowGameKernelWinLink : public GameKernelWinLink {
public:
    // The link's own engine manager, owned by the link.
    LocalEngineManager* GetEngineManager() override { return &engines; }

private:
    LocalEngineManager engines;
};
