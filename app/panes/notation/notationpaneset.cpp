/*
 * Keeps the panes of one game in a single list and repeats each request to the set for every pane
 * in it. Two indexes remember which entry is the full notation and which the score sheet, with -1
 * for a pane that was not made. A move chosen in a pane comes back through the select link to
 * OnMoveChosen, which has the kernel refresh its views, and through the kernel's link that can
 * reach Refresh here.
 */
#include "app/panes/notation/notationpaneset.h"

#include "app/game/kernel/minigamekernel.h"
#include "app/panes/notation/notationwindow.h"
#include "app/panes/notation/scoresheetnotationwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <new>

namespace {

::Font PaneFont(bool scoreSheet) {
    // Without settings both kinds of pane get the same fixed font.
    const ChessParams* settings = GetChessSettings();
    if (settings != nullptr)
        return scoreSheet ? settings->ScoreSheetNotaFnt : settings->NotaFnt;
    return ::Font(SString("Liberation Sans"), 15);
}

} // namespace

NotationPaneSet::NotationPaneSet() = default;

NotationPaneSet::~NotationPaneSet() {
    DeleteAll();
}

Link NotationPaneSet::KernelSelectLink() {
    return Link(this, static_cast<Link::Function>(&NotationPaneSet::OnMoveChosen));
}

long NotationPaneSet::OnMoveChosen(void*) {
    if (kernel != nullptr)
        kernel->Refresh(false, false);
    return 0;
}

void NotationPaneSet::CreatePanes(Window* newParent, GameDocument::MiniGameKernel* newKernel) {
    parent = newParent;
    kernel = newKernel;
    // Parent and kernel are remembered even when there is no kernel to make panes for. Existing
    // panes are not removed here, so a set that is filled again needs DeleteAll first.
    if (kernel == nullptr)
        return;
    // A pane that cannot be made is left out; the set goes on with the next one.
    try {
        auto full = std::make_unique<FullNotationWindow>(parent, kernel, false, PaneFont(false));
        full->GetNotation().trainingMode = kernel->IsTrainingEnabled();
        full->lineClickedLink = clickLink;
        // The size before the insertion is the index of the new pane. If the full pane could not
        // be made, the score sheet therefore gets index 0.
        fullIndex = static_cast<int>(panes.size());
        panes.push_back(std::move(full));
    } catch (const std::bad_alloc&) {
    }
    if (scoreSheetOn) {
        try {
            auto sheet =
                std::make_unique<ScoreSheetNotationWindow>(parent, kernel, false, PaneFont(true));
            // The link is copied at this moment, so clickLink has to be set before the panes are
            // created.
            sheet->lineClickedLink = clickLink;
            scoreSheetIndex = static_cast<int>(panes.size());
            panes.push_back(std::move(sheet));
        } catch (const std::bad_alloc&) {
        }
    }
    SetSelectLinks(KernelSelectLink());
}

// The indexes are reset with the list; otherwise the pane getters would read past its end.
void NotationPaneSet::DeleteAll() {
    panes.clear();
    fullIndex = scoreSheetIndex = -1;
}

// Setting the links again replaces any that SetSelectLinks installed from outside.
void NotationPaneSet::SetKernel(GameDocument::MiniGameKernel* newKernel) {
    kernel = newKernel;
    for (auto& pane : panes)
        pane->SetKernel(kernel);
    SetSelectLinks(KernelSelectLink());
}

void NotationPaneSet::SetSelectLinks(const Link& link) {
    for (auto& pane : panes)
        pane->SetSelectLink(link);
}

void NotationPaneSet::SetCloseLinks(const Link& link) {
    for (auto& pane : panes)
        pane->SetCloseLink(link);
}

void NotationPaneSet::SetDisplayFlags(std::int32_t flags) {
    for (auto& pane : panes)
        pane->SetDisplayFlags(flags);
}

void NotationPaneSet::SetBusy(bool on) {
    for (auto& pane : panes)
        pane->SetBusy1(on);
}

// The layout comes first, because the current move is looked up among the laid-out lines.
void NotationPaneSet::Refresh(bool relayout) {
    for (auto& pane : panes) {
        if (relayout)
            pane->Relayout(true);
        pane->ShowCurrentMove();
    }
}

FullNotationWindow* NotationPaneSet::GetFullPane() const {
    if (fullIndex < 0)
        return nullptr;
    return dynamic_cast<FullNotationWindow*>(panes[static_cast<std::size_t>(fullIndex)].get());
}

ScoreSheetNotationWindow* NotationPaneSet::GetScoreSheetPane() const {
    if (scoreSheetIndex < 0)
        return nullptr;
    return dynamic_cast<ScoreSheetNotationWindow*>(
        panes[static_cast<std::size_t>(scoreSheetIndex)].get());
}

ListWindow* NotationPaneSet::GetFullListWindow() const {
    FullNotationWindow* pane = GetFullPane();
    return pane != nullptr ? pane->GetListWindow() : nullptr;
}

ListWindow* NotationPaneSet::GetScoreSheetListWindow() const {
    ScoreSheetNotationWindow* pane = GetScoreSheetPane();
    return pane != nullptr ? pane->GetListWindow() : nullptr;
}

// The parent's state decides when there is one; the list's own parent is asked only in a set that
// never got a parent.
bool NotationPaneSet::IsShown() const {
    if (parent != nullptr)
        return parent->IsVisible();
    ListWindow* list = GetFullListWindow();
    return list != nullptr && list->GetParent() != nullptr && list->GetParent()->IsVisible();
}

bool NotationPaneSet::IsFullPaneVisible() const {
    ListWindow* list = GetFullListWindow();
    return list != nullptr && list->IsVisible();
}

// Changes the flag alone. Nothing is laid out or painted here.
void NotationPaneSet::SetTrainingMode(bool on) {
    if (FullNotationWindow* pane = GetFullPane())
        pane->GetNotation().trainingMode = on;
}

bool NotationPaneSet::GetTrainingMode() const {
    FullNotationWindow* pane = GetFullPane();
    return pane != nullptr && pane->GetNotation().trainingMode;
}
