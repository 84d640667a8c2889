/*
 * Keeps a window's engine-output panes in a dense array whose index also fixes the grid slot, so
 * array, slots and visible flags have to move together. The manager's pairing of wrapper and pane
 * leads from one to the other: a pane is created, paired, loaded, then shown and listed. Closing
 * runs the other way: hide the slot, save the settings, unload the engine, take the pane out. A
 * pane lent to a match leaves this path and comes back through a loan record. Book placement works
 * through the same grid and link.
 */
#include "app/panes/engine/enginepaneset.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/openingnametable.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panegrid/grid/gridaccess.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewnd.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {
// Keys of the engine list a window writes into its layout.
constexpr const char* kEngineCountKey = "NEngines";
// The size of an engine slot's recipe: least width and height, preferred height.
constexpr int kPaneMinWidth = 100;
constexpr int kPaneMinHeight = 80;
constexpr int kPanePreferredHeight = 120;
// Recipe kind of an engine slot: its extent is its height.
constexpr int kPaneRecipeKind = 1;
// Kilobytes in a megabyte: the wrapper counts its hash in KB, the setting in MB.
constexpr std::uint32_t kKbPerMb = 1024;

// The output of an engine the manager listens to (one that borrowed a pane) shown in its pane.
void ShowManagedOutput(EngineOutputWindow* pane, LocalEngineManager::PaneOutput output,
                       ChessEngine64::EngineWrapper& wrapper) {
    using Output = LocalEngineManager::PaneOutput;
    // There is no default case, so a kind added to the enum shows nothing until it gets a case
    // here.
    switch (output) {
    case Output::Lines:
        pane->OnEngineOutput(&wrapper);
        break;
    case Output::Refutation:
        pane->ShowRefutation(&wrapper);
        break;
    case Output::Sample:
        pane->ShowCurrentLine(&wrapper);
        break;
    case Output::Nodes:
        pane->ShowNodes(&wrapper);
        break;
    case Output::Depth:
        pane->ShowSearchProgress(&wrapper);
        break;
    case Output::Title:
        pane->SetEngineName(wrapper.GetDisplayName());
        break;
    case Output::Idle:
        pane->OnSearchStarted(&wrapper);
        break;
    }
}

// One chooser serves the sets of the whole program. As a function-local static it is built on
// first use, so it can be set before any set exists.
EnginePaneSet::EngineChooser& Chooser() {
    static EnginePaneSet::EngineChooser chooser;
    return chooser;
}
} // namespace

void EnginePaneSet::SetEngineChooser(EngineChooser chooser) {
    Chooser() = std::move(chooser);
}

// The manager calls back into this set through lambdas that hold its address, so the set has to
// stay where it was built; the deleted copy operations keep to that.
EnginePaneSet::EnginePaneSet(EngineWinLink* link)
    : grid(link->GetWindow()), engines(std::make_unique<LocalEngineManager>()), link(link) {
    // A move made in the game starts the main pane afresh.
    engines->resetPane = [](EngineOutputWindow* pane) { pane->OnSearchStarted(pane->GetEngine()); };
    engines->paneOutput = ShowManagedOutput;
    // Lending and returning go through the set because only it knows the slots and can open or
    // remove panes.
    engines->lendPane = [this](int index) { return LendPane(index); };
    engines->returnPane = [this](EngineOutputWindow* pane) { ReturnPane(pane); };
}

// The panes go first because each was built with a pointer to the manager; the manager has to be
// alive until the last of them is deleted.
EnginePaneSet::~EnginePaneSet() {
    for (EngineOutputWindow*& pane : panes) {
        delete pane;
        pane = nullptr;
    }
    engines.reset();
}

// ---- Queries ----

bool EnginePaneSet::HasEngines() const {
    return engines->GetEngineCount() > 0;
}

// The manager is null only once the destructor has reset it, so the test matters for a call that
// arrives while the window is being torn down.
bool EnginePaneSet::HasLastEngine() const {
    return engines && engines->GetLastEngine() != nullptr;
}

EngineOutputWindow* EnginePaneSet::GetPane(int index) const {
    return index >= 0 && index < count ? panes[index] : nullptr;
}

int EnginePaneSet::IndexOf(const EngineOutputWindow* pane) const {
    for (int i = 0; i < count; ++i)
        if (panes[i] == pane)
            return i;
    return -1;
}

EnginePaneSet::EngineWrapper* EnginePaneSet::GetFirstPaneEngine() const {
    return count > 0 ? engines->GetWindowEngine(panes[0]) : nullptr;
}

// The first unlocked pane decides. If no engine is paired with it the answer is null, even when a
// later unlocked pane has one.
EnginePaneSet::EngineWrapper* EnginePaneSet::GetFirstUnlockedEngine() const {
    for (int i = 0; i < count; ++i)
        if (!panes[i]->IsLocked())
            return engines->GetWindowEngine(panes[i]);
    return nullptr;
}

// The name is written to text and returned as well; without an engine text is emptied, so no
// earlier name stays in it.
SString EnginePaneSet::GetLastEngineName(SString& text) const {
    const EngineWrapper* last = engines->GetLastEngine();
    text = last ? last->GetDisplayName() : SString();
    return text;
}

// Without a grid there is no layout path to start from, so a bare file name stands in before the
// base name is changed.
DirEntry EnginePaneSet::GetEnginesFile(DirEntry& path) const {
    path = grid ? grid->GetDefaultLayoutPath() : DirEntry(SString("Default.lay"));
    path.ChangeBase(SString("Engines"));
    return path;
}

SString EnginePaneSet::PaneKey(int index) {
    return SString("Eng") + SString(index);
}

// Engine slots lie next to each other in the grid: if the first one is slot 4, pane 2 sits in slot
// 6. Shifting panes in RemovePaneAt relies on this.
int EnginePaneSet::SlotOf(int index) const {
    return link->FirstEnginePaneSlot() + index;
}

// ---- Window state ----

void EnginePaneSet::SetBoardFlipped(bool flipped) {
    // Only the panes that exist now are told. The set keeps no copy of the state, so a pane
    // created later does not get it from here.
    for (int i = 0; i < count; ++i)
        panes[i]->SetBoardFlipped(flipped);
}

void EnginePaneSet::SetEnginesAllowed(bool allowed) {
    for (int i = 0; i < count; ++i)
        panes[i]->SetEnginesAllowed(allowed);
}

// A texture handed over while there is no book pane is not kept for a later one.
void EnginePaneSet::SetBookTexture(const Texture& texture) {
    if (book)
        book->SetBackground(texture);
}

// ---- Creating panes and loading engines ----

EngineOutputWindow* EnginePaneSet::CreatePane() {
    // count is the index of the new pane until it is raised below, so the pane's number, its grid
    // slot and its array place all come from the same value. With two panes open the new one gets
    // index 2.
    if (!CanAddPane())
        return nullptr;
    DirEntry path;
    RZConfig config(GetEnginesFile(path));
    auto* pane = new EngineOutputWindow(link, engines.get(), count, &config, link->GetPaneStyle());
    if (grid)
        GridAccess(grid).GetPaneSlot(SlotOf(count)) = pane;
    panes[count++] = pane;
    pane->SetOutputLink(link->GetKernel());
    // A press on the pane's start button also reaches the manager's stop link: the stop of
    // the run that plays meanwhile (an engine match, a tournament), when there is one.
    pane->startNotify =
        Link(engines.get(), static_cast<Link::Function>(&LocalEngineManager::OnPaneStartPressed));
    // The link hears of the pane last, when it is already in the grid slot and the array and has
    // its output link and start notification, so a handler can look it up by index.
    link->OnPaneCreated(pane);
    return pane;
}

// An index past the end does not leave a gap: with two panes open, asking for index 5 creates pane
// 2. The index must not be negative.
EngineOutputWindow* EnginePaneSet::GetOrCreatePane(int index) {
    if (index < count)
        return panes[index];
    EngineOutputWindow* pane = CreatePane();
    if (!pane)
        return nullptr;
    EngineWrapper* wrapper = engines->CreateEngineWrapper();
    pane->SetTitle(GetPlainMessageText(kMsgEmptyPaneTitle));
    // The pairing lets the manager find wrapper and pane from each other; AttachEngine gives the
    // pane its own side of it. Later code looks the wrapper up with GetWindowEngine, so a pane
    // left unpaired could not be loaded.
    engines->PairEngineWindow(wrapper, pane);
    pane->AttachEngine(wrapper);
    if (wrapper->GetEngine())
        pane->SetEngineName(wrapper->GetDisplayName());
    pane->ApplySearchSettings();
    return pane;
}

EngineOutputWindow* EnginePaneSet::CreateNextPane() {
    return GetOrCreatePane(count);
}

// Looks only through the panes of this set. A wrapper that has no engine yet is left out, so a
// pane just created for a load does not appear in the list.
std::vector<EnginePaneSet::EngineWrapper*> EnginePaneSet::LoadedEngines() const {
    std::vector<EngineWrapper*> loaded;
    for (int i = 0; i < count; ++i)
        if (EngineWrapper* wrapper = engines->GetWindowEngine(panes[i]);
            wrapper && wrapper->GetEngine())
            loaded.push_back(wrapper);
    return loaded;
}

// The program's chooser takes precedence, and the configured engine of the variant is the
// fallback; with neither, the load fails. The pane's name changes only after success. On failure
// the pane stays in place, and removing it is up to the caller.
bool EnginePaneSet::LoadEngineIntoPane(EngineOutputWindow* pane,
                                       const std::vector<EngineWrapper*>& loaded) {
    EngineWrapper* wrapper = engines->GetWindowEngine(pane);
    if (!wrapper)
        return false;
    GameDocument::MiniGameKernel* kernel = link->GetKernel();
    // Without a kernel the engine is picked for variant 0.
    const int variant = kernel ? kernel->GetVariant() : 0;
    bool done = false;
    if (Chooser()) {
        done = Chooser()(*wrapper, variant, loaded);
    } else if (EngineSpecStore* store = GetEngineSpecStore()) {
        EngineSpec configured;
        store->GetSpec(configured, variant);
        done = configured.LoadEngine(*wrapper);
    }
    // Both tests are needed: a load that reports success but leaves the wrapper without an engine
    // counts as failed.
    if (!done || !wrapper->GetEngine())
        return false;
    pane->SetEngineName(wrapper->GetDisplayName());
    return true;
}

void EnginePaneSet::ShowLoadedPane(EngineOutputWindow* pane) {
    pane->SetMultiLine(true);
    // The slot comes from count - 1, not from the pane, so this works only for the pane created
    // last. The callers create the pane just before.
    if (grid)
        GridAccess(grid).ShowPane(SlotOf(count - 1), true);
    engines->AddEngine(engines->GetWindowEngine(pane));
}

// The pane is created before the engine is chosen because the load needs a wrapper to fill. If the
// user cancels, the pane is therefore hidden, unloaded and removed again.
EngineOutputWindow* EnginePaneSet::AddKibitzer() {
    if (!CanAddPane())
        return nullptr;
    EngineOutputWindow* pane = CreateNextPane();
    const std::vector<EngineWrapper*> loaded = LoadedEngines();
    EngineWrapper* wrapper = engines->GetWindowEngine(pane);
    ChessParams* chess = GetChessSettings();
    // A setting of 0 leaves the wrapper's own hash size alone. Otherwise 256 MB becomes 256 * 1024
    // = 262144 KB, and it has to be set before the load below.
    if (chess && chess->KibitzerHashMB != 0)
        wrapper->hashSize = static_cast<std::uint32_t>(chess->KibitzerHashMB) * kKbPerMb;
    if (!LoadEngineIntoPane(pane, loaded)) {
        ClosePane(pane);
        UnloadAndRemovePane(IndexOf(pane));
        return nullptr;
    }
    // The size the wrapper has after the load becomes the setting for the next kibitzer. The
    // division drops fractions: 1536 KB is kept as 1 MB, and less than 1024 KB as 0, which the
    // test above reads as no setting.
    if (chess)
        chess->KibitzerHashMB = static_cast<std::int32_t>(wrapper->hashSize / kKbPerMb);
    ShowLoadedPane(pane);
    return pane;
}

EngineOutputWindow* EnginePaneSet::AddEngineFromSpec(const EngineSpec& configured) {
    if (!CanAddPane())
        return nullptr;
    EngineOutputWindow* pane = CreateNextPane();
    EngineWrapper* wrapper = engines->GetWindowEngine(pane);
    // LoadEngine runs on a copy, since the caller's spec is const.
    EngineSpec loadable(configured);
    if (!loadable.LoadEngine(*wrapper) || !wrapper->GetEngine()) {
        ClosePane(pane);
        UnloadAndRemovePane(IndexOf(pane));
        return nullptr;
    }
    pane->SetEngineName(wrapper->GetDisplayName());
    ShowLoadedPane(pane);
    return pane;
}

// The conditions are checked before a pane is created, so a refusal leaves nothing to clean up. No
// engine is loaded here: the method shows the new pane and lists its wrapper with the manager.
EngineOutputWindow* EnginePaneSet::AddPaneForEngineCopy(EngineOutputWindow* pane) {
    if (!CanAddPane())
        return nullptr;
    EngineWrapper* wrapper = engines->GetWindowEngine(pane);
    Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    if (!engine || !engine->AsEngine64() || !engine->SupportsPairing() || !engine->IsUci())
        return nullptr;
    EngineOutputWindow* copy = CreateNextPane();
    ShowLoadedPane(copy);
    return copy;
}

bool EnginePaneSet::ReloadEngine(EngineOutputWindow* pane) {
    std::vector<EngineWrapper*> loaded = LoadedEngines();
    // The pane's own engine is taken off the list of engines not to be offered, so the user can
    // pick the same one again.
    std::erase(loaded, engines->GetWindowEngine(pane));
    return LoadEngineIntoPane(pane, loaded);
}

// ---- Panes lent to the engines of a match ----

bool EnginePaneSet::IsLent(const EngineOutputWindow* pane) const {
    return std::any_of(loans.begin(), loans.end(),
                       [pane](const Loan& loan) { return loan.pane == pane; });
}

EngineOutputWindow* EnginePaneSet::LendPane(int index) {
    // An index equal to count is allowed and means a new pane. With two panes open, 0 and 1 borrow
    // an existing pane, 2 opens one and 3 is refused.
    if (index < 0 || index > count || (index < count && IsLent(panes[index])))
        return nullptr;
    Loan loan;
    // A pane opened here gets no wrapper, so own stays null and the steps for the window's engine
    // are skipped. CreatePane raises count, but index still names the new pane.
    if (index == count) {
        loan.pane = CreatePane();
        if (!loan.pane)
            return nullptr;
        loan.opened = true;
        loan.pane->SetMultiLine(true);
    } else {
        // What ReturnPane needs is recorded before anything below changes it: the visible flag
        // before the slot is shown, the engine before it is unpaired.
        loan.pane = panes[index];
        loan.shown = grid && GridAccess(grid).GetVisibleFlag(SlotOf(index));
        loan.own = engines->GetWindowEngine(loan.pane);
    }
    loan.title = loan.pane->GetText();
    // While lent the pane offers no engine commands: changing or restarting the engine in it
    // would take the match's engine from the games.
    loan.enginesAllowed = loan.pane->AreEnginesAllowed();
    loan.pane->SetEnginesAllowed(false);
    if (loan.own) {
        // The window's engine neither searches nor takes positions while its pane is lent.
        loan.own->Stop();
        // The earlier freeze state is read before it is overwritten, so an engine that was already
        // frozen is still frozen after the loan.
        loan.ownFrozen = engines->IsOutputFrozen(loan.own);
        engines->SetOutputFrozen(loan.own, true);
        engines->PairEngineWindow(loan.own, nullptr);
    }
    loan.pane->ClearOutput();
    if (grid)
        GridAccess(grid).ShowPane(SlotOf(index), true);
    loans.push_back(loan);
    return loan.pane;
}

void EnginePaneSet::ReturnPane(EngineOutputWindow* pane) {
    const auto at = std::find_if(loans.begin(), loans.end(),
                                 [pane](const Loan& loan) { return loan.pane == pane; });
    if (at == loans.end())
        return;
    // The loan is copied because erasing it invalidates the iterator. With the record gone, IsLent
    // is already false for the steps that follow.
    const Loan loan = *at;
    loans.erase(at);
    // The freeze is put back before the pane is looked up, so the engine gets its state back even
    // if its pane no longer exists.
    if (loan.own)
        engines->SetOutputFrozen(loan.own, loan.ownFrozen);
    // The user may have closed the pane meanwhile.
    const int index = IndexOf(pane);
    if (index < 0)
        return;
    // RemovePaneAt is used here and not UnloadAndRemovePane: the pane goes, but no engine is
    // unloaded with it.
    if (loan.opened) {
        ClosePane(pane);
        RemovePaneAt(index);
        return;
    }
    pane->SetEnginesAllowed(loan.enginesAllowed);
    pane->ClearOutput();
    if (loan.own) {
        engines->PairEngineWindow(loan.own, pane);
        pane->SetEngineName(loan.own->GetDisplayName());
    }
    pane->SetTitle(loan.title);
    if (!loan.shown)
        ClosePane(pane);
}

// ---- Closing panes and unloading engines ----

bool EnginePaneSet::ClosePane(EngineOutputWindow* pane) {
    const int index = IndexOf(pane);
    if (index < 0)
        return false;
    if (grid)
        GridAccess(grid).HidePane(SlotOf(index), true, true);
    return true;
}

void EnginePaneSet::OnPaneClosing(EngineOutputWindow* pane) {
    EngineWrapper* wrapper = engines->GetWindowEngine(pane);
    // The wrapper is stopped only while the manager still lists it. The pane itself stays in the
    // set.
    if (wrapper && engines->Contains(wrapper))
        wrapper->Stop();
}

// Null means all panes. The file is opened once and written once at the end, after the chosen
// panes have put their settings into the same config.
void EnginePaneSet::SaveSettingsOf(EngineOutputWindow* pane) {
    DirEntry path;
    RZConfig config(GetEnginesFile(path));
    for (int i = 0; i < count; ++i)
        if (pane == nullptr || panes[i] == pane)
            panes[i]->SaveSearchInfo(config);
    config.Save();
}

bool EnginePaneSet::UnloadEngine(EngineWrapper* wrapper) {
    if (!wrapper)
        return false;
    RZApp* app = GetRZApp();
    RZFrameWnd* frame = grid ? GridAccess(grid).GetFrame() : nullptr;
    if (app)
        app->ShowPanel(
            frame ? frame->GetHwnd() : plat::HWND{}, SString(),
            GetMessageText(kMsgUnloadingEngine) + SString(": ") + wrapper->GetDisplayName(), false);
    // The settings have to be saved before CloseEngine, while the engine's pane can still be found
    // through the pairing.
    if (EngineOutputWindow* pane = engines->GetEngineWindow(wrapper))
        SaveSettingsOf(pane);
    engines->CloseEngine(wrapper);
    if (app)
        app->ClosePanel();
    plat::GetUiService().ShowWaitCursor(false);
    return true;
}

// Unloading comes first because saving the settings needs the pane to be in the array still.
void EnginePaneSet::UnloadAndRemovePane(int index) {
    if (index < 0 || index >= count)
        return;
    UnloadEngine(engines->GetWindowEngine(panes[index]));
    RemovePaneAt(index);
}

void EnginePaneSet::RemovePaneAt(int index) {
    if (index < 0 || index >= count)
        return;
    EngineOutputWindow* pane = panes[index];
    if (EngineWrapper* wrapper = engines->GetWindowEngine(pane))
        engines->PairEngineWindow(wrapper, nullptr);
    // Pane, slot pointer and visible flag move down together. Removing index 1 of four panes moves
    // 2 to 1 and 3 to 2; slot 3 is then cleared and count is 3.
    for (int j = index; j + 1 < count; ++j) {
        panes[j] = panes[j + 1];
        if (grid) {
            GridAccess access(grid);
            access.GetPaneSlot(SlotOf(j)) = access.GetPaneSlot(SlotOf(j + 1));
            access.GetVisibleFlag(SlotOf(j)) = access.GetVisibleFlag(SlotOf(j + 1));
        }
    }
    --count;
    if (grid) {
        GridAccess access(grid);
        access.GetPaneSlot(SlotOf(count)) = nullptr;
        access.GetVisibleFlag(SlotOf(count)) = false;
    }
    panes[count] = nullptr;
    // The pane is deleted last, when neither the array nor the grid slots of the set point to it
    // any more.
    delete pane;
}

void EnginePaneSet::RemovePane(EngineOutputWindow* pane) {
    RemovePaneAt(IndexOf(pane));
}

// Each round must take the last engine off the manager's list, or the loop would not end. An
// engine without a pane in this set is closed directly and does not count for the result.
bool EnginePaneSet::CloseAllPanes() {
    bool closed = false;
    while (EngineWrapper* last = engines->GetLastEngine()) {
        EngineOutputWindow* pane = engines->GetEngineWindow(last);
        if (!pane || !ClosePane(pane)) {
            engines->CloseEngine(last);
            continue;
        }
        UnloadAndRemovePane(IndexOf(pane));
        closed = true;
    }
    return closed;
}

// With three engines the loop runs twice and leaves one, whose pane is closed through the grid and
// not by the set. The answer is true in every case.
bool EnginePaneSet::CloseAllPanesLastByGrid() {
    while (engines->GetEngineCount() >= 2) {
        EngineWrapper* last = engines->GetLastEngine();
        EngineOutputWindow* pane = engines->GetEngineWindow(last);
        if (!pane || !ClosePane(pane)) {
            engines->CloseEngine(last);
            continue;
        }
        UnloadAndRemovePane(IndexOf(pane));
    }
    if (EngineWrapper* last = engines->GetLastEngine())
        if (EngineOutputWindow* pane = engines->GetEngineWindow(last); pane && grid)
            grid->ClosePane(pane);
    return true;
}

// The result tells whether there was an engine, not whether a pane was closed: it is also true
// when the engine has no pane or the window no grid.
bool EnginePaneSet::CloseLastEngine() {
    EngineWrapper* last = engines->GetLastEngine();
    if (!last)
        return false;
    if (EngineOutputWindow* pane = engines->GetEngineWindow(last); pane && grid)
        grid->ClosePane(pane);
    return true;
}

// ---- The main engine's pane ----

EngineOutputWindow* EnginePaneSet::GetMainPane() const {
    EngineWrapper* main = engines->GetMainEngine();
    return main ? engines->GetEngineWindow(main) : nullptr;
}

void EnginePaneSet::ChangeMainLineCount(int delta) {
    if (EngineOutputWindow* pane = GetMainPane())
        pane->ChangeLineCount(delta);
}

// Either key counts as handled even when there is no main pane to change.
bool EnginePaneSet::KeyInput(int key) {
    if (key != '+' && key != '-')
        return false;
    ChangeMainLineCount(key == '+' ? 1 : -1);
    return true;
}

void EnginePaneSet::EditMainSearchInfo() {
    if (EngineOutputWindow* pane = GetMainPane())
        pane->EditSearchSettings();
}

void EnginePaneSet::CopyMainAnalysis() {
    if (EngineOutputWindow* pane = GetMainPane())
        pane->CopyAnalysisToClipboard();
}

// ---- Layout and saving ----

void EnginePaneSet::BuildPaneRecipes(int width) {
    if (!grid)
        return;
    GridAccess access(grid);
    const int first = link->FirstEnginePaneSlot();
    for (int slot = first; slot <= link->LastEnginePaneSlot(); ++slot) {
        GridLayoutRecipe& recipe = access.GetRecipe(slot);
        recipe.Init(kPaneRecipeKind, PaneKey(slot - first));
        recipe.minSize = Size(kPaneMinWidth, kPaneMinHeight);
        recipe.Begin(kPaneRecipeKind, Size(width, kPanePreferredHeight));
        recipe.Place(SString("GFS"), SString("L"));
        recipe.Place(SString("Nota"), SString("U"));
        recipe.Place(SString("Clock"), SString("U"));
    }
}

void EnginePaneSet::SaveEngines(RZConfig& config) {
    // Only visible panes get a configured engine; their indexes stay dense and the count says how
    // many were written, so that a reader meets no gap.
    RZEngineConfigStore store(config);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        // Without a grid no pane is skipped. If pane 1 of three is hidden, panes 0 and 2 are
        // written as 0 and 1, and the count is 2.
        if (grid && !GridAccess(grid).GetVisibleFlag(SlotOf(i)))
            continue;
        EngineSpec(engines->GetWindowEngine(panes[i])).WriteToConfig(store, written++);
    }
    store.WriteInt(SString(kEngineCountKey), written);
}

void EnginePaneSet::SavePaneSettings() {
    if (count > 0)
        SaveSettingsOf(nullptr);
}

// ---- Book window ----

void EnginePaneSet::AddBookTab(TabWindow* tabs) {
    book->ChangeParent(tabs);
    const int index = tabs->AddTab(book, GetPlainMessageText(kMsgBookCaption));
    // The window tells the pane of the game's moves only while its tab shows.
    if (index >= 0 && index < TabWindow::kMaxTabs)
        tabs->OnTabShown[static_cast<std::size_t>(index)] =
            Link(book, static_cast<Link::Function>(&BookInGameWindow::OnShownInTab));
}

// The pane leaves its tab before it changes parent, so the strip keeps no tab for a window it no
// longer holds. This fills the slot but does not show it; ShowBookAsPane does that.
void EnginePaneSet::PlaceBookInSlot(TabWindow* tabs) {
    if (tabs && tabs->IndexOf(book) >= 0)
        tabs->RemoveTab(book);
    book->ChangeParent(grid);
    if (grid)
        GridAccess(grid).GetPaneSlot(link->BookPaneSlot()) = book;
}

// Exceptions end here, so a book pane that cannot be built is reported and the window goes on
// without it. bad_alloc is caught first because it derives from std::exception and has its own
// report.
void EnginePaneSet::AttachBookTab(TabWindow* tabs) {
    try {
        book = link->CreateBookWindow();
        if (!book || !tabs)
            return;
        AddBookTab(tabs);
        tabs->SetCurSel(0);
    } catch (const std::bad_alloc&) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(FeedBackManager::MemoryProblem, kErrBookTab);
    } catch (const std::exception& error) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(kErrBookTab, SString(error.what()));
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(kErrBookTab, SString());
    }
}

// The visible flag of the book slot decides, so it has to hold the wanted layout before this call.
void EnginePaneSet::RestoreBookPlacement(TabWindow* tabs) {
    if (!book)
        return;
    if (grid && GridAccess(grid).GetVisibleFlag(link->BookPaneSlot()))
        PlaceBookInSlot(tabs);
    else if (tabs)
        AddBookTab(tabs);
}

void EnginePaneSet::MoveBookToTab(TabWindow* tabs) {
    if (!book || !grid || !tabs)
        return;
    GridAccess access(grid);
    const int slot = link->BookPaneSlot();
    // An empty slot means the book is not docked in the grid, so there is nothing to move.
    if (access.GetPaneSlot(slot) == nullptr)
        return;
    // The placement is recorded while the pane is still in the layout; after RemoveFromLayout its
    // position could no longer be read. Flag and slot are cleared before the strip takes the pane
    // over.
    grid->RecordPlacement(book, access.GetRecipe(slot));
    grid->RemoveFromLayout(book);
    access.GetVisibleFlag(slot) = false;
    access.GetPaneSlot(slot) = nullptr;
    AddBookTab(tabs);
    link->ReselectTab();
}

void EnginePaneSet::ShowBookAsPane(bool asPane, TabWindow* tabs) {
    if (!book)
        return;
    if (!asPane) {
        MoveBookToTab(tabs);
        return;
    }
    // The slot must hold the pane before it is shown, and the grid is laid out again only after
    // that.
    PlaceBookInSlot(tabs);
    if (grid) {
        GridAccess(grid).ShowPane(link->BookPaneSlot(), true);
        book->RefreshTree();
        grid->Resize();
    }
}

void EnginePaneSet::ToggleBookPane(TabWindow* tabs) {
    if (!book)
        return;
    ShowBookAsPane(!(grid && grid->IsPaneVisible(link->BookPaneSlot())), tabs);
}

void EnginePaneSet::DeleteBookWindow() {
    // The strip may outlive the pane while the window goes: its tab no longer calls the pane.
    if (auto* tabs = book ? dynamic_cast<TabWindow*>(book->GetParent()) : nullptr) {
        const int index = tabs->IndexOf(book);
        // The comparison makes sure the link being cleared belongs to the book's own tab.
        if (tabs->GetTabWindow(index) == book)
            tabs->OnTabShown[static_cast<std::size_t>(index)] = Link();
    }
    delete book;
    // The null pointer lets the other book methods and a second delete do nothing.
    book = nullptr;
}

// ---- Opening name ----

void EnginePaneSet::ShowOpeningName(GameCursor& cursor) {
    RZFrameWnd* frame = grid ? GridAccess(grid).GetFrame() : nullptr;
    const auto show = [this, frame](const SString& text) {
        if (infoLine)
            infoLine(text);
        else if (frame)
            frame->SetInfoText(text);
    };
    if (cursor.GetLineLength() == 0) {
        show(SString());
        return;
    }
    const int ply = cursor.GetPly();
    if (ply < kFirstOpeningNamePly || ply > kLastOpeningNamePly)
        return;
    EcoClassifier* classifier = GetEcoClassifier();
    // Code 0 stands for no known opening, and also for a missing classifier.
    const std::uint16_t code = classifier ? classifier->Classify(cursor, false) : 0;
    if (code != 0)
        show(GetOpeningName(code));
}
