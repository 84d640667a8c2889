/*
 * Owns the set of notation panes and passes requests on to it. Without a set, requests to the
 * panes do nothing and the visibility query answers false. A set gets DeleteAll before it is
 * replaced or destroyed. The display flags are also kept here, so reading them needs no set.
 */
#include "app/notation/panes/gamekernelgamewinlink.h"

#include "app/notation/panes/notationpaneset.h"

GameKernelGameWinLink::GameKernelGameWinLink() : panes(std::make_unique<NotationPaneSet>()) {}

GameKernelGameWinLink::~GameKernelGameWinLink() {
    if (panes)
        panes->DeleteAll();
}

void GameKernelGameWinLink::SetNotationPanes(std::unique_ptr<NotationPaneSet> set) {
    if (panes)
        panes->DeleteAll();
    panes = std::move(set);
}

bool GameKernelGameWinLink::IsNotationPaneVisible() {
    return panes != nullptr && panes->IsFullPaneVisible();
}

void GameKernelGameWinLink::SetNotationOption(bool on) {
    if (panes)
        panes->SetTrainingMode(on);
}

void GameKernelGameWinLink::SetDisplayFlags(std::uint32_t flags) {
    displayFlags = flags;
    if (panes)
        panes->SetDisplayFlags(static_cast<std::int32_t>(flags));
}

std::uint32_t GameKernelGameWinLink::GetDisplayFlags(std::uint32_t& flags) {
    flags = displayFlags;
    return flags;
}

void GameKernelGameWinLink::ShowNotation(bool relayout) {
    if (panes)
        panes->Refresh(relayout);
}
