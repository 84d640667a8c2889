/*
 * Adds the serious-mode, chat, engine text and move tutor panes to the play window and arranges
 * them. CreatePanes makes the first three; the tutor comes with the first ToggleMoveTutor that has
 * loaded a coach engine. This class owns the panes, while the slot arrays refer to them by number,
 * so a pane must leave its slot before it is destroyed. The engine's off state is not stored here:
 * it is the kernel's infinite analysis, which the tutor, the line count and the engine pane's
 * toggles consult.
 */
#include "app/play/window/playquarngamewin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/tablebaseaccess.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarnwin/chatterwindow.h"
#include "app/play/quarnwin/enginetextwindow.h"
#include "app/play/quarnwin/movetutorwindow.h"
#include "app/play/quarnwin/seriousmodedisplay.h"
#include "app/play/quarnwin/tutorthreatsearch.h"
#include "app/play/window/playenginedriver.h"
#include "app/play/window/playquarngamewinlink.h"
#include "app/settings/appparams.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/quarnapp.h"
#include "app/toolkit/grid/gridbag.h"
#include "app/toolkit/grid/gridlayoutrecipe.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <array>

namespace {

// The settings a test gives the windows; null: the program's.
AppParams* givenAppSettings = nullptr;

// The coach's engines in the order it prefers them: the strongest free engines first.
constexpr std::array<const char*, 12> kCoachEngines{
    "Stockfish", "Fairy-Stockfish", "Ethereal", "Leela Chess Zero", "Toga II",   "Fruit",
    "Glaurung",  "Crafty",          "Phalanx",  "GNU Chess",        "Fairy-Max", "Sjeng"};

// The window's size as thousandths of itself, for recipes computed in pixels.
Size Thousandths(const Size& pixels, const Size& window) {
    // A width of 320 in a window of 800 gives 400. The lower bound of 1 avoids a division by zero
    // while the window has no size.
    return Size(pixels.Width() * 1000 / std::max(1, window.Width()),
                pixels.Height() * 1000 / std::max(1, window.Height()));
}

} // namespace

// The settings are not owned and must live as long as they are set; null brings the program's own
// back.
void PlayQuarnGameWin::SetAppSettings(AppParams* settings) {
    givenAppSettings = settings;
}

AppParams* PlayQuarnGameWin::GetAppSettings() {
    if (givenAppSettings)
        return givenAppSettings;
    QuarnApp* app = GetQuarnApp();
    // Null when there is no application, so callers check the answer before they use a setting.
    return app ? app->GetAppParams() : nullptr;
}

PlayQuarnGameWin::PlayQuarnGameWin(Window* parent, CGameFrameWnd* frame)
    : PlayGameWin(parent, frame) {}

PlayQuarnGameWin::~PlayQuarnGameWin() {
    // Empties the slots while the panes still exist, so the base class, destroyed later, finds no
    // pointers to dead panes in them.
    for (int slot : {kSeriousSlot, kEngineTextSlot, kChatSlot, kTutorSlot})
        if (panes[static_cast<std::size_t>(slot)])
            SetPane(nullptr, slot);
    // The tutor was created with a reference to threatSearch and therefore goes before it.
    tutor.reset();
    threatSearch.reset();
    serious.reset();
    chatter.reset();
    engineText.reset();
}

std::unique_ptr<GameKernelGameWinLink> PlayQuarnGameWin::CreateKernelLink() {
    return std::make_unique<PlayQuarnGameKernelGameWinLink>(this);
}

PlayQuarnGameKernelGameWinLink* PlayQuarnGameWin::GetQuarnLink() const {
    return dynamic_cast<PlayQuarnGameKernelGameWinLink*>(GetKernelLink());
}

// ---- Panes ----

void PlayQuarnGameWin::CreatePanes() {
    PlayGameWin::CreatePanes();
    CreateSeriousDisplayPane();
    CreateChatterPane();
    CreateEngineTextPane();
    // Comes after the engine text pane is made, because HookEngineText does nothing without that
    // pane.
    if (PlayEngineDriver* driver = GetEngineDriver())
        HookEngineText(&driver->GetWrapper());
}

// The last steps shared by the new panes. Init starts the recipe over, so callers set size limits
// only after this call. The key is the name by which the recipes of other panes refer to this one.
void PlayQuarnGameWin::PlaceProductPane(InGridWindow& pane, int slot, const char* key) {
    pane.ChangeBackgroundTexture(GetBackgroundTexture());
    SetPane(&pane, slot);
    recipes[static_cast<std::size_t>(slot)].Init(GridOrientHorizontal, SString(key));
}

void PlayQuarnGameWin::CreateSeriousDisplayPane() {
    if (serious)
        return;
    serious = std::make_unique<SeriousModeDisplay>(GetBag(), 0);
    serious->commandLink = Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnPaneClosed));
    PlaceProductPane(*serious, kSeriousSlot, "Serious");
    ApplyStripLimits(recipes[kSeriousSlot]);
}

void PlayQuarnGameWin::CreateChatterPane() {
    if (chatter)
        return;
    chatter = std::make_unique<ChatterWindow>(GetBag());
    chatter->SetTitle(GetMessageText(kMsgChatTitle));
    chatter->closeLink =
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnChatterClosed));
    PlaceProductPane(*chatter, kChatSlot, "Chat");
    ApplyStripLimits(recipes[kChatSlot]);
}

void PlayQuarnGameWin::CreateEngineTextPane() {
    if (engineText)
        return;
    engineText = std::make_unique<EngineTextWindow>(GetBag());
    engineText->SetTitle(GetMessageText(kMsgEngineTextTitle));
    engineText->SetCloseLink(
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnPaneClosed)));
    PlaceProductPane(*engineText, kEngineTextSlot, "EngText");
    EngineTextWindow::FillPaneConstraints(recipes[kEngineTextSlot]);
}

void PlayQuarnGameWin::ApplyStripLimits(GridLayoutRecipe& recipe) {
    recipe.minAspect = kStripMinAspect;
    recipe.maxAspect = kStripMaxAspect;
    recipe.minSize = Size(kStripMinWidth, kStripMinHeight);
    recipe.maxSize = Size(kStripMaxWidth, kStripMaxHeight);
}

Size PlayQuarnGameWin::MainEngineRecipeSize(const Size& window) {
    // In a window of 1600 by 900 this gives 560 by 225, which Thousandths turns into 350 by 250. A
    // width of 800 would give 280 and is raised to 320.
    const int width = std::max(320, static_cast<int>(0.35 * window.Width()));
    return Size(width, window.Height() / 4);
}

void PlayQuarnGameWin::AfterCreatePanes() {
    PlayGameWin::AfterCreatePanes();
    SetUpPaneRecipes();
}

// Rewrites the recipe of one slot from scratch, which also drops limits set earlier. The shown
// flag is stored only when the slot holds a pane; an empty slot keeps the flag it had.
void PlayQuarnGameWin::SetRecipe(
    int slot, const char* key, bool shown, const Size& size,
    std::initializer_list<std::pair<const char*, const char*>> placements) {
    const auto index = static_cast<std::size_t>(slot);
    GridLayoutRecipe& recipe = recipes[index];
    recipe.Init(GridOrientHorizontal, SString(key));
    recipe.size = size;
    for (const auto& [neighbour, side] : placements)
        recipe.Place(SString(neighbour), SString(side));
    if (panes[index])
        visible[index] = shown;
}

// The recipes of EvProf, MvTutor, Eng0, Chat and EngText name each other in mirrored pairs: EvProf
// has Eng0 at U, and Eng0 has EvProf at D. Whoever moves one pane must change the entry on both
// sides. The tutor's slot gets its recipe here even before its pane exists.
void PlayQuarnGameWin::SetUpPaneRecipes() {
    const Size window = GetOutputSizePixel();
    SetRecipe(kProfileSlot, "EvProf", false, Size(100, 100),
              {{"GFS", "L"},
               {"Chat", "L"},
               {"Clock", "U"},
               {"Nota", "U"},
               {"Eng0", "U"},
               {"MvTutor", "R"},
               {"EngText", "D"}});
    SetRecipe(kTutorSlot, "MvTutor", false, Size(200, 100),
              {{"GFS", "L"},
               {"Chat", "L"},
               {"Clock", "L"},
               {"Nota", "L"},
               {"Eng0", "L"},
               {"EvProf", "L"},
               {"EngText", "L"}});
    // The one pane of these that starts shown. Its size is computed in pixels from the window's
    // present size, so it needs the conversion that the fixed sizes do without.
    SetRecipe(kMainEngineSlot, "Eng0", true, Thousandths(MainEngineRecipeSize(window), window),
              {{"GFS", "L"},
               {"Chat", "L"},
               {"Clock", "U"},
               {"Nota", "U"},
               {"EvProf", "D"},
               {"EngText", "D"},
               {"MvTutor", "R"}});
    SetRecipe(kChatSlot, "Chat", false, Size(80, 100),
              {{"GFS", "U"},
               {"Clock", "R"},
               {"Nota", "R"},
               {"Eng0", "R"},
               {"EvProf", "R"},
               {"EngText", "R"},
               {"MvTutor", "R"}});
    SetRecipe(kEngineTextSlot, "EngText", false, Size(80, 100),
              {{"GFS", "L"},
               {"Chat", "L"},
               {"Clock", "U"},
               {"Nota", "U"},
               {"Eng0", "U"},
               {"EvProf", "U"},
               {"MvTutor", "R"}});
    SetRecipe(kSeriousSlot, "Serious", false, Size(80, 100),
              {{"GFS", "L"}, {"Clock", "D"}, {"Nota", "U"}});
    // The panes that exist give their recipes their limits.
    if (chatter)
        ApplyStripLimits(recipes[kChatSlot]);
    if (serious)
        ApplyStripLimits(recipes[kSeriousSlot]);
    if (engineText)
        EngineTextWindow::FillPaneConstraints(recipes[kEngineTextSlot]);
}

void PlayQuarnGameWin::ChangeBackgroundTexture(const Texture& newTexture) {
    if (chatter)
        chatter->ChangeBackgroundTexture(newTexture);
    if (engineText)
        engineText->ChangeBackgroundTexture(newTexture);
    PlayGameWin::ChangeBackgroundTexture(newTexture);
}

// ---- The move tutor ----

void PlayQuarnGameWin::CreateMoveTutorPane() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // A tutor that exists is kept. Without a kernel none is made, and ToggleMoveTutor then answers
    // false.
    if (tutor || !kernel)
        return;
    if (!threatSearch)
        threatSearch = std::make_unique<EngineThreatSearch>();
    tutor = CreateMoveTutorWindow(GetBag(), *kernel, *threatSearch);
    tutor->ApplyTexture(GetBackgroundTexture());
    tutor->closeLink = Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnTutorClosed));
    SetPane(tutor.get(), kTutorSlot);
    GridLayoutRecipe& recipe = recipes[kTutorSlot];
    recipe.Init(GridOrientHorizontal, SString("MvTutor"));
    // A third of the window's width, 333 thousandths after the integer division, and its full
    // height. This replaces the size that SetUpPaneRecipes gave the slot.
    recipe.size = Size(1000 / 3, 1000);
}

// The outer loop runs over the preferences, so their order decides and not the store's: with
// Crafty and Fruit installed, Fruit is taken. Names must match as a whole, apart from upper and
// lower case, so a name with a version number added is not found.
bool PlayQuarnGameWin::FindCoachEngine(ChessEngine64::EngineSpec& result) {
    EngineSpecStore* store = GetEngineSpecStore();
    if (!store)
        return false;
    const std::vector<EngineSpecStore::InstalledEngine> installed = store->ListInstalledEngines();
    for (const char* wanted : kCoachEngines) {
        for (const EngineSpecStore::InstalledEngine& engine : installed) {
            SString name = engine.name;
            SString upper(wanted);
            name.ToUpper();
            upper.ToUpper();
            if (!(name == upper))
                continue;
            result = ChessEngine64::EngineSpec(engine.files.path, engine.files.companion,
                                               ChessEngine64::EngineSpec::DefaultHashKB());
            return true;
        }
    }
    return false;
}

bool PlayQuarnGameWin::ToggleMoveTutor() {
    if (!CoachAllowed())
        return false;
    if (IsPaneVisible(kTutorSlot)) {
        // The engine is given up before the pane is hidden, so a hidden tutor keeps none; the pane
        // itself stays for the next toggle.
        if (tutor)
            tutor->SetEngine(nullptr);
        HidePane(kTutorSlot, true, true);
        return true;
    }
    ChessEngine64::EngineSpec coach;
    auto engine = std::make_unique<ChessEngine64::EngineWrapper>();
    // The engine is found and loaded before a pane is made or shown, so a failure here leaves the
    // window as it was. The unique_ptr then disposes of the wrapper.
    if (!FindCoachEngine(coach) || !coach.LoadEngine(*engine) || !engine->GetEngine())
        return false;
    CreateMoveTutorPane();
    if (!tutor)
        return false;
    // The tutor takes over the engine first, then becomes visible, and only then is its timer
    // started.
    tutor->SetEngine(std::move(engine));
    ShowPane(kTutorSlot, true);
    tutor->StartTimer();
    return true;
}

void PlayQuarnGameWin::CloseMoveTutor() {
    if (!tutor)
        return;
    tutor->SetEngine(nullptr);
    ClosePane(tutor.get());
}

long PlayQuarnGameWin::OnTutorClosed(void*) {
    CloseMoveTutor();
    return 0;
}

// Used whenever the position changes. The running analysis is stopped and the board marks are
// emptied, as they belonged to the position before. The timer starts again only for a visible
// tutor, so a hidden one stays idle.
void PlayQuarnGameWin::RearmMoveTutor(bool on) {
    if (!tutor)
        return;
    tutor->StopAnalysis();
    if (GameDocument::MiniGameKernel* kernel = GetKernel())
        kernel->SetBoardMarks(BoardMarks());
    if (on && IsPaneVisible(kTutorSlot))
        tutor->StartTimer();
}

void PlayQuarnGameWin::OnPositionShown() {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!tutor || !kernel)
        return;
    // A game in which the program has no colour counts as the user's turn on both sides.
    const bool userTurn =
        kernel->GetProgramColour() == GameDocument::PlayGameKernel::kColourUnknown ||
        kernel->IsUserToMove();
    // With the engine off no reply is to come from the program, so the tutor also runs when the
    // user is not to move.
    RearmMoveTutor(IsEngineOff() || userTurn);
}

// ---- Toggles ----

bool PlayQuarnGameWin::ToggleChatter() {
    AppParams* settings = GetAppSettings();
    bool on = !IsPaneVisible(kChatSlot);
    if (settings) {
        settings->Chatter = !settings->Chatter;
        on = settings->Chatter;
    }
    // Toggles only when the pane differs from the wanted state, so pane and setting agree
    // afterwards. Without settings the wanted state is simply the opposite of the present one.
    if (IsPaneVisible(kChatSlot) != on)
        TogglePane(kChatSlot);
    return true;
}

bool PlayQuarnGameWin::ToggleEnginePane() {
    TogglePane(kMainEngineSlot);
    // Hiding the pane also ends infinite analysis, so that it does not go on without the pane that
    // shows it.
    if (!IsPaneVisible(kMainEngineSlot) && IsEngineOff())
        SetEngineOff(false);
    return true;
}

void PlayQuarnGameWin::CloseChatter() {
    // The setting is turned off together with the pane. The next ToggleChatter then turns it on
    // and shows the pane again.
    if (AppParams* settings = GetAppSettings())
        settings->Chatter = false;
    if (chatter)
        ClosePane(chatter.get());
}

long PlayQuarnGameWin::OnChatterClosed(void*) {
    CloseChatter();
    return 0;
}

// The link passes the closing pane itself as its argument, so the serious-mode and engine text
// panes can share this handler.
long PlayQuarnGameWin::OnPaneClosed(void* pane) {
    if (pane)
        ClosePane(static_cast<Window*>(pane));
    return 0;
}

// ---- Engine and analysis ----

bool PlayQuarnGameWin::IsEngineOff() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // Without a kernel the engine does not count as off.
    return kernel && kernel->IsInfiniteAnalysis();
}

bool PlayQuarnGameWin::SetEngineOff(bool off) {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!kernel)
        return false;
    kernel->SetInfiniteAnalysis(off);
    return true;
}

void PlayQuarnGameWin::HidePane(int index, bool relayout, bool capture) {
    if (index != kMainEngineSlot) {
        PlayGameWin::HidePane(index, relayout, capture);
        return;
    }
    // The flag is off just for this one call of the base class. The earlier value is put back
    // rather than a fixed true, so a caller who had switched it off finds it off.
    const bool follow = EnginePanesFollowHiding();
    SetEnginePanesFollowHiding(false);
    PlayGameWin::HidePane(index, relayout, capture);
    SetEnginePanesFollowHiding(follow);
}

void PlayQuarnGameWin::ChangeMainEngineLines(int delta) {
    EngineOutputWindow* pane = GetMainEnginePane();
    // The number of lines can be changed only during infinite analysis and with an engine pane
    // present; otherwise the request is dropped.
    if (!IsEngineOff() || !pane)
        return;
    PlayGameWin::ChangeMainEngineLines(delta);
}

void PlayQuarnGameWin::HookEngineText(ChessEngine64::EngineWrapper* engine) {
    if (!engine || !engineText)
        return;
    // The wrapper gets the link even when it has no engine yet; an engine that is already loaded
    // is also given it directly.
    engine->engineTextLink =
        Link(engineText.get(), static_cast<Link::Function>(&EngineTextWindow::AppendEngineText));
    if (engine->engine)
        engine->engine->onMessage = engine->engineTextLink;
}

// ---- Context menu and keys ----

std::unique_ptr<RZPopupMenu> PlayQuarnGameWin::CreatePaneMenu() {
    std::unique_ptr<RZPopupMenu> menu = PlayGameWin::CreatePaneMenu();
    // The two items are offered only for hidden panes, as the way to bring them back.
    if (!IsPaneVisible(kMainEngineSlot))
        menu->AppendItem(kToggleEnginePaneItem, GetUiMessageText(kMsgEnginePaneItem, true));
    if (!IsPaneVisible(kProfileSlot))
        menu->AppendItem(kToggleProfileItem, GetUiMessageText(kMsgProfileTitle, true));
    return menu;
}

bool PlayQuarnGameWin::ProcessMenuCommand(unsigned long command) {
    // The item appears while the pane is hidden, yet the handler covers both directions, just as
    // ToggleEnginePane does.
    if (command == kToggleEnginePaneItem) {
        TogglePane(kMainEngineSlot);
        if (!IsPaneVisible(kMainEngineSlot) && IsEngineOff())
            SetEngineOff(false);
        return true;
    }
    if (command == kToggleProfileItem) {
        TogglePane(kProfileSlot);
        return true;
    }
    return PlayGameWin::ProcessMenuCommand(command);
}

bool PlayQuarnGameWin::KeyInput(const KeyEvent& event) {
    const KeyCode& key = event.GetKeyCode();
    // Escape counts only without a modifier, and F6 only with KeyMod1; other combinations go to
    // the base class.
    const bool databaseKey = (key.GetCode() == kKeyF6 && key.GetModifier() == KeyMod1) ||
                             (key.GetCode() == kKeyEscape && key.GetModifier() == 0);
    if (!databaseKey)
        return PlayGameWin::KeyInput(event);
    const FeedBackManager* feedback = GetFeedBackManager();
    // The key is swallowed while an operation runs: true keeps the window from changing frames in
    // the middle of it.
    if (feedback && feedback->IsOperationRunning())
        return true;
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetChessFrameWinMgr());
    if (!frames)
        return true;
    // The last database list is brought back if there is one, and a new one is opened only when
    // none is found.
    DBListFrameWnd* database = frames->FindLastDBListFrame();
    if (!database)
        database = frames->OpenDBListFrame(nullptr);
    if (database)
        frames->ActivateFrame(database);
    return true;
}

// ---- Rated games, links ----

void PlayQuarnGameWin::SetSeriousMode(bool on) {
    seriousMode = on;
    // Switching off sets all 32 bits; flags in force before the serious mode are not remembered.
    SetDisplayFlags(on ? kSeriousStateFlags : 0xFFFFFFFFu);
}

bool PlayQuarnGameWin::CallCrossTableLink(int value) {
    if (!crossTableLink.IsSet())
        return false;
    // The receiver gets the address of a local copy and must read it during the call, not keep it.
    crossTableLink.Call(&value);
    return true;
}

// Asks at most one question about the small endgames and one about the large ones, and a no ends
// the check at once. With some small and no large tablebases the user sees kMsgSomeSmallTablebases
// and, after a yes, kMsgNoLargeTablebases, whose answer is the result. Without tablebase access
// nothing is asked and the match may start.
bool PlayQuarnGameWin::CheckTablebasesForMatch() {
    const ChessEngine64::TablebaseAccess* access = ChessEngine64::TablebaseAccess::Get();
    if (!access)
        return true;
    const auto ask = [](std::int32_t message, int mode) {
        return AskYesNo(GetMessageText(message), mode);
    };
    if (!access->HasSomeSmallEndgames()) {
        if (!ask(kMsgNoSmallTablebases, 1))
            return false;
    } else if (!access->HasAllSmallEndgames() && !ask(kMsgSomeSmallTablebases, 1)) {
        return false;
    }
    if (!access->HasSomeLargeEndgames())
        return ask(kMsgNoLargeTablebases, 1);
    // A complete set of large endgames answers true without a question.
    return access->HasAllLargeEndgames() || ask(kMsgSomeLargeTablebases, 2);
}
