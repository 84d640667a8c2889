/*
 * Adds the product's panes, coach, move tutor, level commands and engine-match layout to the play
 * window. CreatePanes makes the panes, then AfterCreatePanes gives them their recipes, restores a
 * saved game and sets a beginner's level. The arrays panes, recipes and visible are parallel and
 * indexed by slot; they hold plain pointers to product panes that this class owns through its own
 * members. Level and training commands go to the PlayQuarnGameKernel, looked up anew in each call,
 * and a missing kernel makes them return false or do nothing.
 */
#include "app/playwindow/window/playquarngamewin.h"

#include "app/playwindow/quarnwindow/quarnleveldialogs.h"
#include "app/playwindow/quarnwindow/quarnsettingsbridge.h"
#include "app/playwindow/trainingdialogs/trainingdialogbinding.h"

#include "app/boards/board/boardwindow.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tablebaseaccess.h"
#include "app/gamewindow/gamewin/gamewinenginewinlink.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/play/playenginedriver.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/chatterrules.h"
#include "app/play/quarn/coach.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnwin/backgroundanalysis.h"
#include "app/playwindow/quarnwin/chatterwindow.h"
#include "app/playwindow/quarnwin/d3commandinterpreter.h"
#include "app/playwindow/quarnwin/enginetextwindow.h"
#include "app/playwindow/quarnwin/evaluationprofile.h"
#include "app/playwindow/quarnwin/movetutorwindow.h"
#include "app/playwindow/quarnwin/quarnboardareaingrid.h"
#include "app/playwindow/quarnwin/quarnbookingamewindow.h"
#include "app/playwindow/quarnwin/seriousmodedisplay.h"
#include "app/playwindow/quarnwin/tutorthreatsearch.h"
#include "app/playwindow/window/playquarngamewinkernellink.h"
#include "app/playwindow/window/playquarngamewinlink.h"
#include "app/playwindow/window/playquarngamewintraining.h"
#include "app/playwindow/window/playquarngamewinview.h"
#include "app/printing/rzview.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/chessapp.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/quarndblistframewnd.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewnd.h"
#include "app/sound/gamesoundeffects.h"
#include "app/tactics/evaluatedvariation.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <array>

namespace {

// The settings a test gives the windows; null: the program's.
AppParams* givenAppSettings = nullptr;
PlayingParams* givenPlayingSettings = nullptr;

// The coach's engines in the order it prefers them: the strongest free engines first.
constexpr std::array<const char*, 12> kCoachEngines{
    "Stockfish", "Fairy-Stockfish", "Ethereal", "Leela Chess Zero", "Toga II",   "Fruit",
    "Glaurung",  "Crafty",          "Phalanx",  "GNU Chess",        "Fairy-Max", "Sjeng"};

// The narrowest the main engine's pane is asked to be, in pixels.
constexpr int kEngineMinWidth = 320;

// The window's size as thousandths of itself, for recipes computed in pixels.
Size Thousandths(const Size& pixels, const Size& window) {
    // Multiplies before dividing, since integer division the other way round would give 0: 480 of
    // 1280 pixels becomes 375. The lower bound of 1 avoids a division by zero for a window that
    // has no size yet.
    return Size(pixels.Width() * 1000 / std::max(1, window.Width()),
                pixels.Height() * 1000 / std::max(1, window.Height()));
}

} // namespace

// The pointer is shared by all windows of this class and is not owned, so it must stay valid while
// it is set. Passing null goes back to the program's settings.
void PlayQuarnGameWin::SetAppSettings(AppParams* settings) {
    givenAppSettings = settings;
}

AppParams* PlayQuarnGameWin::GetAppSettings() {
    // Given settings win over the program's. The result is null when there is neither, so callers
    // have to test it.
    if (givenAppSettings)
        return givenAppSettings;
    QuarnApp* app = GetQuarnApp();
    return app ? app->GetAppParams() : nullptr;
}

void PlayQuarnGameWin::SetPlayingSettings(PlayingParams* settings) {
    givenPlayingSettings = settings;
}

PlayingParams* PlayQuarnGameWin::GetPlayingSettings() {
    if (givenPlayingSettings)
        return givenPlayingSettings;
    ChessApp* app = GetChessApp();
    return app ? app->GetPlayingParams() : nullptr;
}

// The grid's own name keeps the play window's arrangement apart from other game windows'.
PlayQuarnGameWin::PlayQuarnGameWin(Window* parent, CGameFrameWnd* frame)
    : PlayGameWin(parent, frame, SString("PlayQuarn")) {}

// Takes the window apart in a fixed order: the link is cut first, then the panes leave their
// slots, and then the objects themselves are destroyed.
PlayQuarnGameWin::~PlayQuarnGameWin() {
    // The kernel outlives this part of the window: its link stops reaching the window.
    if (PlayQuarnGameWinLink* link = GetQuarnLink())
        link->GetKernelSide().DetachWindow();
    // The slots hold plain pointers, so they are emptied while the panes still exist. Otherwise
    // the grid would be left pointing at destroyed windows.
    for (int slot : {kProfileSlot, kSeriousSlot, kEngineTextSlot, kChatSlot, kTutorSlot})
        if (panes[static_cast<std::size_t>(slot)])
            SetPane(nullptr, slot);
    coachSearch.reset();
    interpreter.reset();
    training.reset();
    // The tutor pane was given a reference to threatSearch when it was made, so it has to go
    // first.
    moveTutorPane.reset();
    threatSearch.reset();
    serious.reset();
    profile.reset();
    chatter.reset();
    engineText.reset();
}

std::unique_ptr<GameKernelGameWinLink> PlayQuarnGameWin::CreateKernelLink() {
    return std::make_unique<PlayQuarnGameWinLink>(this);
}

std::unique_ptr<GameDocument::GameKernel>
PlayQuarnGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    // The cast is unchecked and relies on CreateKernelLink, which makes a PlayQuarnGameWinLink. A
    // change of the type made there has to be matched here.
    auto& windowLink = static_cast<PlayQuarnGameWinLink&>(link);
    auto kernel = std::make_unique<PlayQuarnGameKernel>(
        game, ownsGame, &windowLink.GetKernelSide(), ClockTicks(),
        [] { return std::make_unique<WindowClockTimer>(); });
    // RestoreSavedGame and SaveLayout test this folder with IsValid before they use it, so it must
    // be set before either runs.
    if (const RZApp* app = GetRZApp())
        kernel->savedGameFolder = app->GetUserDataFolder();
    kernel->SetQuarnView(std::make_unique<PlayQuarnGameWinView>(*kernel));
    // The play settings shape the kernel's game, and its level questions are the level dialogs.
    if (PlayingParams* playing = GetPlayingSettings()) {
        // Values are read into the kernel first and the level dialogs bound after them. Without
        // playing settings both steps are left out and the kernel keeps the values it was built
        // with.
        QuarnSettingsSources sources;
        sources.app = GetAppSettings();
        sources.playing = playing;
        ReadQuarnPlaySettings(sources, kernel->GetPlaySettingsValues());
        BindQuarnLevelDialogs(*kernel, *playing);
    }
    // The rectangle is looked up when a dialog asks for it, so it follows a board that was moved
    // or replaced. The answer is false while there is no board or its window has no handle. The
    // function captures this window, so it must not be called after the window is gone.
    BindTrainingDialogs(*kernel, [this](plat::RECT& board) {
        const BoardWindow* window = GetBoardWindow();
        return window != nullptr && window->GetHWND() != nullptr &&
               plat::GetWindowRect(window->GetHWND(), &board);
    });
    AdoptKernel(*kernel);
    return kernel;
}

PlayQuarnGameKernel* PlayQuarnGameWin::GetQuarnKernel() const {
    // Null for a missing kernel as well as for one of another class, so one test in the caller
    // covers both.
    return dynamic_cast<PlayQuarnGameKernel*>(GetKernel());
}

PlayQuarnGameWinLink* PlayQuarnGameWin::GetQuarnLink() const {
    return dynamic_cast<PlayQuarnGameWinLink*>(GetKernelLink());
}

// ---- Panes ----

void PlayQuarnGameWin::CreatePanes() {
    PlayGameWin::CreatePanes();
    CreateEvaluationProfilePane();
    CreateSeriousDisplayPane();
    CreateChatterPane();
    // Has to come before the hook below, because HookEngineText returns without doing anything
    // while engineText is null.
    CreateEngineTextPane();
    // Hooked before the engine is loaded: the engine's own messages keep their way.
    if (PlayEngineDriver* driver = GetEngineDriver())
        HookEngineText(&driver->GetWrapper());
}

std::unique_ptr<BoardAreaInGrid> PlayQuarnGameWin::MakeBoardAreaPane() {
    return std::make_unique<QuarnBoardAreaInGrid>(GetBag(), SString());
}

BookInGameWindow* PlayQuarnGameWin::CreateBookPane() {
    const ChessParams* chess = GetChessSettings();
    // Without chess settings the book pane is made with an empty path.
    return CreateQuarnBookInGameWindow(GetEngineWinLink(),
                                       chess ? chess->GetReadyCurrBook().GetFull() : SString(),
                                       GetDisplayFlags());
}

// Enters a pane under its slot and its key. The key is the name by which other recipes refer to
// the pane as a neighbour, so it must match the strings used in the recipes below. The slot takes
// a plain pointer; ownership stays with the member that made the pane.
void PlayQuarnGameWin::PlaceProductPane(InGridWindow& pane, int slot, const char* key) {
    pane.ChangeBackgroundTexture(GetBackgroundTexture());
    SetPane(&pane, slot);
    recipes[static_cast<std::size_t>(slot)].Init(GridOrientHorizontal, SString(key));
}

void PlayQuarnGameWin::CreateEvaluationProfilePane() {
    if (profile)
        return;
    // The pane gets a function instead of a cursor, so it asks for the kernel's cursor when it
    // needs it and gets null while there is no kernel.
    profile = std::make_unique<EvaluationProfile>(GetBag(), [this]() -> GameCursor* {
        GameDocument::MiniGameKernel* kernel = GetKernel();
        return kernel ? &kernel->GetCursor() : nullptr;
    });
    profile->gotoPly = [this](int ply) {
        if (GameDocument::MiniGameKernel* kernel = GetKernel())
            kernel->GotoMove(ply);
    };
    profile->moveTime = [this](int ply) {
        PlayQuarnGameKernel* kernel = GetQuarnKernel();
        return kernel ? kernel->GetClock().GetMoveTimeAtPly(ply) : 0;
    };
    PlaceProductPane(*profile, kProfileSlot, "EvProf");
    ApplyStripLimits(recipes[kProfileSlot]);
}

// Returns true even when settings are missing or no preview opens, so the result does not tell
// whether anything was printed. PrintProfileWith gives that answer.
bool PlayQuarnGameWin::PrintProfile(void* frame) {
    RZApp* app = GetRZApp();
    auto* settings = app ? dynamic_cast<ChessPrintParams*>(app->GetPrintParams()) : nullptr;
    if (settings && app->GetPrinterSetupParams())
        PrintProfileWith(frame, *settings, *app->GetPrinterSetupParams());
    return true;
}

bool PlayQuarnGameWin::PrintProfileWith(void* frame, const ChessPrintParams& settings,
                                        const PrinterSetupParams& printer) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!profile || !kernel)
        return false;
    PrintRequest request;
    request.kind = PrintRequest::kProfile;
    // The request points into the kernel's cursor and the pane's evaluations and does not copy
    // them here, while the times are stored in the request itself.
    request.cursor = &kernel->GetCursor();
    request.evaluations = &profile->GetEvaluations();
    request.plies = profile->GetPlies();
    // The time each ply took, as the pane's time lines show it from the kernel's clock.
    request.times.assign(static_cast<std::size_t>(std::max(request.plies, 0)), 0);
    // The list was filled with zeros for all plies, so without a time source each ply simply keeps
    // 0. A negative ply count gives an empty list and the loop does not run.
    if (profile->moveTime)
        for (int ply = 0; ply < request.plies; ++ply)
            request.times[static_cast<std::size_t>(ply)] = profile->moveTime(ply);
    return RZView::PrintPreview(std::make_unique<RZView>(frame, request, settings, printer));
}

void PlayQuarnGameWin::CreateSeriousDisplayPane() {
    if (serious)
        return;
    serious = std::make_unique<SeriousModeDisplay>(GetBag(), 0);
    // Closing goes through OnPaneClosed, which expects the pane's pointer as the argument of the
    // call.
    serious->commandLink = Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnPaneClosed));
    PlaceProductPane(*serious, kSeriousSlot, "Serious");
    ApplyStripLimits(recipes[kSeriousSlot]);
}

void PlayQuarnGameWin::CreateChatterPane() {
    if (chatter)
        return;
    chatter = std::make_unique<ChatterWindow>(GetBag());
    chatter->SetTitle(GetUiMessageText(kMsgChatTitle, true));
    chatter->closeLink =
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnChatterClosed));
    PlaceProductPane(*chatter, kChatSlot, "Chat");
    ApplyStripLimits(recipes[kChatSlot]);
}

void PlayQuarnGameWin::CreateEngineTextPane() {
    if (engineText)
        return;
    engineText = std::make_unique<EngineTextWindow>(GetBag());
    engineText->SetTitle(GetUiMessageText(kMsgEngineTextTitle, true));
    engineText->SetCloseLink(
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnPaneClosed)));
    PlaceProductPane(*engineText, kEngineTextSlot, "EngText");
    EngineTextWindow::FillPaneConstraints(recipes[kEngineTextSlot]);
}

// Sets the limits that the profile, the chat and the serious display share. It changes limits
// alone, so the recipe's key, size and placements remain.
void PlayQuarnGameWin::ApplyStripLimits(GridLayoutRecipe& recipe) {
    recipe.minAspect = kStripMinAspect;
    recipe.maxAspect = kStripMaxAspect;
    recipe.minSize = Size(kStripMinWidth, kStripMinHeight);
    recipe.maxSize = Size(kStripMaxWidth, kStripMaxHeight);
}

Size PlayQuarnGameWin::MainEngineRecipeSize(const Size& window) {
    // A window without a size yet (the recipes are set up as the panes are made) gets the
    // shares alone; the 320 pixels apply once the window's width is known.
    constexpr int kWidthShare = 350;
    constexpr int kHeightShare = 250;
    if (window.Width() <= 0 || window.Height() <= 0)
        return Size(kWidthShare, kHeightShare);
    // A width of 1600 gives 560 pixels, which is 350 thousandths. At 800 the share would be 280,
    // so the minimum of 320 applies and gives 400. At 300 the minimum is wider than the window,
    // 1066 thousandths, and is cut to 1000.
    const int pixels = std::max(kEngineMinWidth, window.Width() * kWidthShare / 1000);
    return Size(std::min(1000, pixels * 1000 / window.Width()), kHeightShare);
}

void PlayQuarnGameWin::AfterCreatePanes() {
    PlayGameWin::AfterCreatePanes();
    // Runs once the panes exist, because SetRecipe sets the visible flag just for a slot that has
    // a pane and the strip limits are given to existing panes.
    SetUpPaneRecipes();
    OnCreated();
}

void PlayQuarnGameWin::InstallEngineOutputLinks(EngineOutputWindow* pane) {
    // Accepts null, so a caller can pass on a pane that was not made.
    if (pane == nullptr)
        return;
    pane->failHighNotify =
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnEngineFailedHigh));
    pane->failLowNotify =
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnEngineFailedLow));
}

long PlayQuarnGameWin::OnEngineFailedHigh(void*) {
    ReactToEngineBound(false);
    return 0;
}

long PlayQuarnGameWin::OnEngineFailedLow(void*) {
    ReactToEngineBound(true);
    return 0;
}

// Fail high passes false and fail low passes true, which selects the remark. Nothing happens
// during automatic play. The sound depends on the MoveSound setting, whereas the remark does not
// and needs only the kernel's comment rules.
void PlayQuarnGameWin::ReactToEngineBound(bool secondRemark) {
    if (automaticPlay)
        return;
    const ChessParams* chess = GetChessSettings();
    if (chess != nullptr && chess->MoveSound)
        if (GameSoundEffects* effects = GameSoundEffects::Get())
            effects->PlayFailHigh();
    if (PlayQuarnGameKernel* kernel = GetQuarnKernel())
        if (ChatterRules* rules = kernel->GetMoveCommentRules())
            rules->WindowComment(secondRemark);
}

void PlayQuarnGameWin::OnCreated() {
    // The game is restored before the level is set, so nothing the restore does comes after the
    // beginner's level. The clock pane is refreshed last and shows the outcome of both.
    RestoreSavedGame();
    StartBeginnerAtFriendLevel();
    RefreshClockPane();
}

bool PlayQuarnGameWin::BeginnerFriendValue(AppParams& app, std::int32_t starts,
                                           const PlayingParams* playing, std::int32_t& value) {
    // Applies to user types 0 and 1, on the first starts or while the first level is still
    // pending. With type 0 and the flag set, the value is kBeginnerFriendValue. With type 0, one
    // start and no flag, it is the negated handicap, so 150 gives -150. From two starts on without
    // the flag the answer is false and value is left untouched.
    if (app.UserType > 1 || (starts >= 2 && !app.FirstLevelPending))
        return false;
    // Remembered before the flag is cleared, because the choice below still depends on it.
    // Clearing it makes the special first value a single event; type 1 uses up the flag too,
    // though it gets the handicap.
    const bool pending = app.FirstLevelPending;
    app.FirstLevelPending = false;
    if (pending && app.UserType == 0)
        value = kBeginnerFriendValue;
    else
        value = playing != nullptr ? -playing->GetFriendHandicap() : 0;
    return true;
}

void PlayQuarnGameWin::StartBeginnerAtFriendLevel() {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    AppParams* app = GetAppSettings();
    if (kernel == nullptr || app == nullptr)
        return;
    const FrameParams* frame = GetFrameSettings();
    std::int32_t value = 0;
    // Missing frame settings count as 0 starts, so the level is then set for user types 0 and 1.
    if (!BeginnerFriendValue(*app, frame != nullptr ? frame->life : 0, GetPlayingSettings(), value))
        return;
    kernel->SetFriendLevel(value);
    UpdateLevelDisplay();
}

// Rebuilds one slot's recipe from its key, size and neighbours, with the placements entered in the
// order given. The size is in thousandths of the window.
void PlayQuarnGameWin::SetRecipe(
    int slot, const char* key, bool shown, const Size& size,
    std::initializer_list<std::pair<const char*, const char*>> placements) {
    const auto index = static_cast<std::size_t>(slot);
    GridLayoutRecipe& recipe = recipes[index];
    recipe.Init(GridOrientHorizontal, SString(key));
    recipe.size = size;
    for (const auto& [neighbour, side] : placements)
        recipe.Place(SString(neighbour), SString(side));
    // A slot without a pane keeps its flag, so an absent pane is not marked as shown.
    if (panes[index])
        visible[index] = shown;
}

void PlayQuarnGameWin::SetUpPaneRecipes() {
    const Size window = GetOutputSizePixel();
    // The profile, tutor, engine, chat and engine text recipes mirror each other: EvProf names
    // EngText on side D, and EngText names EvProf on side U. A side changed in one recipe has to
    // be changed in its partner as well. Of the panes set up here, the main engine alone starts
    // shown.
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
    SetRecipe(kMainEngineSlot, "Eng0", true, MainEngineRecipeSize(window),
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
    if (profile)
        ApplyStripLimits(recipes[kProfileSlot]);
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
    // The tutor takes the texture through its own ApplyTexture, the call also used when it is
    // made.
    if (moveTutorPane)
        moveTutorPane->ApplyTexture(newTexture);
    PlayGameWin::ChangeBackgroundTexture(newTexture);
}

bool PlayQuarnGameWin::RestoreSavedGame() {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    // The tests stand in this order so that a restore is not tried without a kernel or a valid
    // folder. A false result leaves the display and the modified flag alone.
    if (!kernel || !kernel->savedGameFolder.IsValid() || !kernel->RestoreSavedGame())
        return false;
    kernel->RefreshAll(true, true);
    // A played game taken up again is still the program's to store in the played-games
    // database; a game of a file or database comes back as it was left.
    kernel->SetModified(!kernel->HasSourceGame());
    return true;
}

bool PlayQuarnGameWin::IsCloseBlocked() {
    // A tutor that cannot close yet holds the window open. If it is shown, the toggle is asked to
    // hide it and take its engine away; a later attempt to close then asks CanClose again.
    if (moveTutorPane && !moveTutorPane->CanClose()) {
        if (IsPaneVisible(kTutorSlot))
            ToggleMoveTutor();
        return true;
    }
    // The main engine's parameters and options are kept for the next start.
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    // Needs both the engine manager and an engine that is still attached to the kernel; with
    // either one missing, closing goes on without storing anything.
    if (LocalEngineManager* engines = GetEngineManager(); kernel && kernel->GetEngine() && engines)
        engines->RememberEngineSettings(kernel->GetEngine());
    return PlayGameWin::IsCloseBlocked();
}

void PlayQuarnGameWin::SaveLayout(const DirEntry& path) {
    if (PlayQuarnGameKernel* kernel = GetQuarnKernel()) {
        // The engine is detached before the game is written for the next start, and that write is
        // skipped when no valid folder is known.
        kernel->DetachEngine();
        if (kernel->savedGameFolder.IsValid())
            kernel->SaveGameForAutoStart();
    }
    // The tutor stops, gives up its engine and is hidden before the base class saves, so the
    // layout is saved with the tutor hidden. No relayout is asked for when hiding it.
    if (moveTutorPane) {
        moveTutorPane->StopAnalysis();
        moveTutorPane->SetEngine(nullptr);
        if (IsPaneVisible(kTutorSlot))
            HidePane(kTutorSlot, false, true);
    }
    PlayGameWin::SaveLayout(path);
}

// ---- The engine-match layout ----

PlayQuarnGameWin::EngineMatchMeasures
PlayQuarnGameWin::MeasureEngineMatch(const Size& window, int clockHeight, int boardBorder) {
    // Measures in pixels. For 1280 by 800, a clock of 90 and a border of 20, the left column a is
    // 768 and the profile h1 is 120, its minimum. Each engine gets g = (800 - 120 - 90) / 2 = 295,
    // so clock, profile and two engines fill the 800 pixels. The right column leaves r = 486 for
    // the board, and the notation gets n = 800 - 486 - 10 = 304.
    const int width = window.Width();
    const int height = window.Height();
    EngineMatchMeasures m;
    m.a = static_cast<int>(width * 0.6);
    m.h1 = std::max(120, static_cast<int>(height * 0.12));
    m.c = clockHeight;
    m.g = (height - m.h1 - m.c) / 2;
    const int r = width - m.a - 6 - boardBorder;
    // The board's height is capped at the window's height less 120, so the notation keeps at least
    // 110 pixels however wide the right column is.
    m.n = height - std::min(height - 120, r) - 10;
    return m;
}

void PlayQuarnGameWin::ApplyEngineMatchLayout() {
    const Size window = GetOutputSizePixel();
    const BoardParams* board = GetBoardSettings();
    const EngineMatchMeasures m =
        MeasureEngineMatch(window, GetClockHeight(), board ? 2 * board->frame : 0);
    // Starts from an empty arrangement, so a pane that gets no recipe below, such as the chat or
    // the tutor, stays hidden.
    HideAllPanes();
    visible.fill(false);
    // Writes one slot's recipe and marks it visible if its pane exists. The pixel sizes are
    // converted here, since recipes hold thousandths.
    const auto recipe = [&](int slot, const char* key, const Size& pixels,
                            std::initializer_list<std::pair<const char*, const char*>> placements) {
        GridLayoutRecipe& r = recipes[static_cast<std::size_t>(slot)];
        r.name = SString(key);
        r.Begin(GridOrientVertical, Thousandths(pixels, window));
        for (const auto& [neighbour, side] : placements)
            r.Place(SString(neighbour), SString(side));
        visible[static_cast<std::size_t>(slot)] = panes[static_cast<std::size_t>(slot)] != nullptr;
    };
    recipe(kClockSlot, "Clock", Size(m.a, m.c),
           {{"GFS", "L"},
            {"Nota", "L"},
            {"Eng1", "D"},
            {"Eng0", "D"},
            {"EvProf", "D"},
            {"EngText", "D"}});
    recipe(kSecondEngineSlot, "Eng1", Size(m.a, m.g),
           {{"GFS", "L"},
            {"Nota", "L"},
            {"Clock", "U"},
            {"Eng0", "D"},
            {"EvProf", "D"},
            {"EngText", "D"}});
    recipe(kProfileSlot, "EvProf", Size(m.a, m.h1),
           {{"GFS", "L"},
            {"Nota", "L"},
            {"Clock", "U"},
            {"Eng0", "U"},
            {"Eng1", "U"},
            {"EngText", "D"}});
    recipe(kMainEngineSlot, "Eng0", Size(m.a, m.g),
           {{"GFS", "L"},
            {"Nota", "L"},
            {"Clock", "U"},
            {"Eng1", "U"},
            {"EvProf", "U"},
            {"EngText", "U"}});
    recipe(kNotationSlot, "Nota", Size(window.Width() - m.a, m.n),
           {{"GFS", "U"},
            {"Clock", "R"},
            {"Eng0", "R"},
            {"Eng1", "R"},
            {"EvProf", "R"},
            {"EngText", "R"}});
    // The board takes what the notation leaves of the right column. In a window of 1280 by 800
    // with a = 768 and n = 304, that is 512 by 496 pixels, or 400 by 620 thousandths.
    freeSpaceSize = Thousandths(Size(window.Width() - m.a, window.Height() - m.n), window);
    // The layout is rebuilt after all recipes, flags and the free space are set, because it is
    // worked out from them.
    RebuildLayout();
    RefreshLayout();
}

// ---- The move tutor ----

void PlayQuarnGameWin::CreateMoveTutorPane() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // Made once and then reused. The tutor is built on a reference to the kernel, so without a
    // kernel there is no pane, and callers must test moveTutorPane afterwards.
    if (moveTutorPane || !kernel)
        return;
    // The search is owned by the window and lent to the tutor, so it has to exist before the tutor
    // does and outlive it.
    if (!threatSearch)
        threatSearch = std::make_unique<EngineThreatSearch>();
    moveTutorPane = CreateMoveTutorWindow(GetBag(), *kernel, *threatSearch);
    moveTutorPane->ApplyTexture(GetBackgroundTexture());
    moveTutorPane->closeLink =
        Link(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnTutorClosed));
    SetPane(moveTutorPane.get(), kTutorSlot);
    GridLayoutRecipe& recipe = recipes[kTutorSlot];
    recipe.Init(GridOrientHorizontal, SString("MvTutor"));
    // A third of the window's width, 333 thousandths, and its full height.
    recipe.size = Size(1000 / 3, 1000);
}

bool PlayQuarnGameWin::FindCoachEngine(ChessEngine64::EngineSpec& result) {
    EngineSpecStore* store = GetEngineSpecStore();
    if (!store)
        return false;
    const std::vector<EngineSpecStore::InstalledEngine> installed = store->ListInstalledEngines();
    // The outer loop runs over the wanted names, so their order decides and not the order of
    // installation: with Crafty listed before Fruit among the installed engines, Fruit is still
    // taken. Names are compared whole and without regard to case, so a name with anything added
    // does not match. Without a match, result stays unchanged.
    for (const char* wanted : kCoachEngines) {
        for (const EngineSpecStore::InstalledEngine& engine : installed) {
            // Copies are put in upper case, which leaves the installed names as they are.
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
    // Hiding takes the engine away but keeps the pane, so the next toggle reuses it with a newly
    // loaded engine.
    if (IsPaneVisible(kTutorSlot)) {
        if (moveTutorPane)
            moveTutorPane->SetEngine(nullptr);
        HidePane(kTutorSlot, true, true);
        return true;
    }
    ChessEngine64::EngineSpec coach;
    auto engine = std::make_unique<ChessEngine64::EngineWrapper>();
    // The tutor searches while the opponent does: on an engine of its own, it never stops the
    // opponent's search nor takes its answer.
    if (!FindCoachEngine(coach) ||
        !coach.LoadEngine(*engine, ChessEngine64::EngineSpec::Instance::Own) ||
        !engine->GetEngine())
        return false;
    // The pane is made after the engine has loaded, so a missing or failing engine returns false
    // without showing an empty tutor. If the pane cannot be made, the loaded engine is released on
    // return.
    CreateMoveTutorPane();
    if (!moveTutorPane)
        return false;
    // The tutor takes over the engine and must have it before the pane is shown and its timer
    // starts.
    moveTutorPane->SetEngine(std::move(engine));
    ShowPane(kTutorSlot, true);
    moveTutorPane->StartTimer();
    return true;
}

void PlayQuarnGameWin::CloseMoveTutor() {
    if (!moveTutorPane)
        return;
    // The engine is taken away before the pane closes. The pane object itself is kept for later
    // use.
    moveTutorPane->SetEngine(nullptr);
    ClosePane(moveTutorPane.get());
}

long PlayQuarnGameWin::OnTutorClosed(void*) {
    CloseMoveTutor();
    return 0;
}

// Stops the tutor and discards its results, then starts it again if asked. With on false it stays
// stopped until another call.
void PlayQuarnGameWin::RearmMoveTutor(bool on) {
    if (!moveTutorPane)
        return;
    moveTutorPane->StopAnalysis();
    // The candidates belong to the position before the change: none is offered any longer.
    moveTutorPane->ClearCandidates();
    // An empty set of marks clears those still on the board for the old position.
    if (GameDocument::MiniGameKernel* kernel = GetKernel())
        kernel->SetBoardMarks(BoardMarks());
    // A hidden tutor gets no timer, so it does not begin to search unseen.
    if (on && IsPaneVisible(kTutorSlot))
        moveTutorPane->StartTimer();
}

void PlayQuarnGameWin::OnPositionShown() {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!moveTutorPane || !kernel)
        return;
    // A program without a fixed colour counts as the user's turn. The tutor is armed then, and
    // also whenever the engine is off, whichever side is to move; in the remaining case it is
    // stopped.
    const bool userTurn =
        kernel->GetProgramColour() == GameDocument::PlayGameKernel::kColourUnknown ||
        kernel->IsUserToMove();
    RearmMoveTutor(IsEngineOff() || userTurn);
}

// ---- Tactical training ----

PlayQuarnWinTraining& PlayQuarnGameWin::GetTacticalTraining() {
    // Made on first use and shared by the attack, check and defence exercises.
    if (!training)
        training = std::make_unique<PlayQuarnWinTraining>(*this);
    return *training;
}

bool PlayQuarnGameWin::StartAttackTraining() {
    return GetTacticalTraining().GetTraining().StartAttack();
}

bool PlayQuarnGameWin::StartCheckTraining() {
    return GetTacticalTraining().GetTraining().StartCheck();
}

bool PlayQuarnGameWin::StartDefenceTraining() {
    return GetTacticalTraining().GetTraining().StartDefence();
}

// ---- Toggles ----

bool PlayQuarnGameWin::ToggleChatter() {
    AppParams* settings = GetAppSettings();
    bool on = !IsPaneVisible(kChatSlot);
    // The setting leads and the pane follows it. If the setting was on while the pane was hidden,
    // the first toggle switches the setting off, finds the pane already hidden and changes nothing
    // on screen. Without settings the pane alone is toggled.
    if (settings) {
        settings->Chatter = !settings->Chatter;
        on = settings->Chatter;
    }
    if (IsPaneVisible(kChatSlot) != on)
        TogglePane(kChatSlot);
    return true;
}

bool PlayQuarnGameWin::ToggleEnginePane() {
    TogglePane(kMainEngineSlot);
    // Hiding the engine pane while the engine is off ends that state, so the infinite level does
    // not go on without its pane.
    if (!IsPaneVisible(kMainEngineSlot) && IsEngineOff())
        SetEngineOff(false);
    return true;
}

void PlayQuarnGameWin::CloseChatter() {
    // Clears the setting along with the pane, so the next ToggleChatter turns both on again.
    if (AppParams* settings = GetAppSettings())
        settings->Chatter = false;
    if (chatter)
        ClosePane(chatter.get());
}

long PlayQuarnGameWin::OnChatterClosed(void*) {
    CloseChatter();
    return 0;
}

long PlayQuarnGameWin::OnPaneClosed(void* pane) {
    // The argument is cast unchecked, so a link to this method must be called with a Window
    // pointer or null.
    if (pane)
        ClosePane(static_cast<Window*>(pane));
    return 0;
}

// ---- Engine and analysis ----

bool PlayQuarnGameWin::IsEngineOff() const {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    // Engine off is not a flag of its own: it means that the kernel's level is infinite. Without a
    // kernel the answer is false.
    return kernel && kernel->GetQuarnLevel().IsInfinite();
}

bool PlayQuarnGameWin::SetEngineOff(bool off) {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    if (!kernel)
        return false;
    kernel->SetEngineOff(off);
    UpdateLevelDisplay();
    return true;
}

// ---- Levels ----

bool PlayQuarnGameWin::RefreshLevel(bool changed) {
    // The level setters pass in the kernel's answer. On false the level was not changed, so the
    // engine pane and the display are left alone and the command reports false as well.
    if (!changed)
        return false;
    if (EngineOutputWindow* pane = GetMainEnginePane())
        pane->SetMultiLine(false);
    UpdateLevelDisplay();
    return true;
}

bool PlayQuarnGameWin::SetLevelFriend(bool newGame) {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    // The test for a kernel comes first and guards the call; RefreshLevel then updates the display
    // if the kernel changed the level.
    return kernel && RefreshLevel(kernel->SetLevelFriend(newGame));
}

bool PlayQuarnGameWin::SetLevelSparring(bool newGame) {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && RefreshLevel(kernel->SetLevelSparring(newGame));
}

bool PlayQuarnGameWin::SetLevelHandicap(bool newGame) {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && RefreshLevel(kernel->SetLevelHandicap(newGame));
}

bool PlayQuarnGameWin::SetLevelFixedDepth() {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && RefreshLevel(kernel->SetLevelFixedDepth());
}

bool PlayQuarnGameWin::SetLevelFixedTime() {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && RefreshLevel(kernel->SetLevelFixedTime(0));
}

bool PlayQuarnGameWin::SetLevelOptimal(bool adjustHash, bool checkBook) {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->SetLevelOptimal(adjustHash, checkBook);
}

bool PlayQuarnGameWin::SetLevelOptimalWithPreset() {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    if (!kernel)
        return false;
    kernel->SetLevelOptimalWithPreset();
    return true;
}

bool PlayQuarnGameWin::SwitchOffEngine() {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    if (!kernel)
        return false;
    kernel->SwitchOffEngine();
    UpdateLevelDisplay();
    return true;
}

bool PlayQuarnGameWin::IsFriendMode() const {
    const PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->IsFriendMode();
}

bool PlayQuarnGameWin::IsSparring() const {
    const PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->IsSparring();
}

bool PlayQuarnGameWin::IsHandicap() const {
    const PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->IsHandicap();
}

bool PlayQuarnGameWin::IsFixedDepth() const {
    const PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->IsFixedDepth();
}

bool PlayQuarnGameWin::IsFixedTimeRunning() const {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->IsFixedTimeRunning();
}

bool PlayQuarnGameWin::IsEngineOffIdle() const {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->IsEngineOffIdle();
}

bool PlayQuarnGameWin::IsTrainingKind(int kind) const {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    // An infinite level rules out each training kind, even if the kernel still reports the one
    // asked for.
    return kernel && kernel->IsTrainingKind(kind) && !kernel->GetQuarnLevel().IsInfinite();
}

bool PlayQuarnGameWin::UserDoubles() {
    if (PlayQuarnGameKernel* kernel = GetQuarnKernel())
        kernel->UserDoubles();
    return true;
}

void PlayQuarnGameWin::SetClockLimit(std::int32_t value) {
    if (PlayQuarnGameKernel* kernel = GetQuarnKernel())
        kernel->SetClockLimit(value);
}

void PlayQuarnGameWin::SetEngineBook(ChessEngine64::OpeningsBook* book) {
    if (PlayQuarnGameKernel* kernel = GetQuarnKernel())
        kernel->SetEngineBook(book);
}

void PlayQuarnGameWin::HidePane(int index, bool relayout, bool capture) {
    if (index != kMainEngineSlot) {
        PlayGameWin::HidePane(index, relayout, capture);
        return;
    }
    // The base class would let the other engine panes follow when the main one is hidden. That is
    // switched off for this one call and the earlier value put back, so a window that already had
    // it off keeps it off.
    const bool follow = EnginePanesFollowHiding();
    SetEnginePanesFollowHiding(false);
    PlayGameWin::HidePane(index, relayout, capture);
    SetEnginePanesFollowHiding(follow);
}

void PlayQuarnGameWin::ChangeMainEngineLines(int delta) {
    EngineOutputWindow* pane = GetMainEnginePane();
    // The number of lines can be changed only with the engine off, that is at the infinite level;
    // otherwise the request is ignored.
    if (!IsEngineOff() || !pane)
        return;
    PlayGameWin::ChangeMainEngineLines(delta);
}

void PlayQuarnGameWin::HookEngineText(ChessEngine64::EngineWrapper* engine) {
    // Sends an engine's text to the text pane. The wrapper keeps the link, and an engine already
    // loaded gets it at once as well. A wrapper without an engine receives the link alone.
    if (!engine || !engineText)
        return;
    engine->engineTextLink = engineText.get();
    if (engine->engine)
        engine->engine->onMessage = engine->engineTextLink;
}

// ---- The coach's hints and suggestions ----

ChessEngine64::EngineWrapper* PlayQuarnGameWin::CoachEngine() const {
    // The kernel's engine comes first and the driver's is the fallback; null means that neither
    // has an engine loaded. This is the playing engine and not the tutor's own, so
    // StartCoachSearch has to check that it is idle.
    if (PlayQuarnGameKernel* kernel = GetQuarnKernel(); kernel && kernel->GetEngine())
        return kernel->GetEngine();
    PlayEngineDriver* driver = GetEngineDriver();
    return driver && driver->GetWrapper().GetEngine() ? &driver->GetWrapper() : nullptr;
}

bool PlayQuarnGameWin::IsGameOver() const {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // A missing kernel counts as a finished game, which also keeps the cursor from being read
    // without one. A position with no legal move ends the game even before a result is entered.
    return !kernel || kernel->GetResult() != GameDocument::PlayGameKernel::kNoResult ||
           !kernel->GetCursor().position->HasLegalMove();
}

bool PlayQuarnGameWin::StartCoachSearch(CoachState state, int depth) {
    if (IsGameOver()) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(GetMessageText(kMsgGameOver));
        return false;
    }
    ChessEngine64::EngineWrapper* engine = CoachEngine();
    // One coach search runs at a time, and none starts while the engine is busy, because it would
    // disturb the search for the game.
    if (coachState != CoachState::kIdle || !engine || engine->IsSearching())
        return false;
    if (!coachSearch)
        coachSearch = std::make_unique<BackgroundAnalysis>();
    const PlayingParams* playing = GetPlayingSettings();
    coachSearch->SetEngine(engine);
    // A positive depth from the caller wins, then the HintDepth setting, then 4. So Hint(7)
    // searches to 7, and CoachHint, which passes 0, uses the setting.
    coachSearch->SetDepthLimit(depth > 0 ? depth : playing ? playing->HintDepth : 4);
    // Set before the search starts, because OnCoachFinished reads it to decide what to show.
    coachState = state;
    GetKernel()->SetBoardMarks(BoardMarks());
    const Link finished(this, static_cast<Link::Function>(&PlayQuarnGameWin::OnCoachFinished));
    // The hint weighs the engine's two best lines: a clear best move is worth saying so.
    const std::int32_t lines = state == CoachState::kCoachHint ? kCoachHintLines : 1;
    if (coachSearch->StartAnalysis(*GetKernel()->GetCursor().position, lines, finished) !=
        BackgroundAnalysis::Start::kSearching) {
        // Must be put back after a failed start; otherwise the test for kIdle above would refuse
        // all later requests.
        coachState = CoachState::kIdle;
        return false;
    }
    return true;
}

bool PlayQuarnGameWin::Hint(int depth) {
    return StartCoachSearch(CoachState::kHint, depth);
}

bool PlayQuarnGameWin::CoachHint() {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!CoachAllowed() || !kernel)
        return false;
    const bool userTurn =
        kernel->GetProgramColour() == GameDocument::PlayGameKernel::kColourUnknown ||
        kernel->IsUserToMove();
    // The user is told to wait only while the game is running. A finished game passes on to
    // StartCoachSearch, which reports that it is over.
    if (!userTurn && !IsGameOver()) {
        const FrameParams* frame = GetFrameSettings();
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(GetMessageText(kMsgEnginesTurn) + SString(", ") +
                                (frame ? frame->UserFirst : SString()));
        return false;
    }
    return StartCoachSearch(CoachState::kCoachHint, 0);
}

bool PlayQuarnGameWin::CoachSuggestion() {
    return CoachAllowed() && StartCoachSearch(CoachState::kSuggestion, 0);
}

long PlayQuarnGameWin::OnCoachFinished(void*) {
    // The state is copied and reset before anything can return early, so a search without a usable
    // line still leaves the coach free for the next request.
    const CoachState state = coachState;
    coachState = CoachState::kIdle;
    ChessEngine64::EngineWrapper* engine = coachSearch ? coachSearch->GetEngine() : nullptr;
    EvaluatedVariation line;
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // Nothing is shown without an engine, a kernel and a main line that has at least one move, so
    // front() below has a move to return.
    if (!engine || !kernel || !engine->GetMainLine(line) || line.moves.empty() ||
        line.score.kind == -1)
        return 0;
    if (state == CoachState::kHint)
        kernel->ShowMoveArrow(line.moves.front(), kHintMarkStyle);
    else if (state == CoachState::kSuggestion)
        kernel->ShowMoveArrow(line.moves.front(), kSuggestionMarkStyle);
    else if (state == CoachState::kCoachHint)
        OpenCoachHintDialog(*engine, line);
    return 0;
}

void PlayQuarnGameWin::OpenCoachHintDialog(ChessEngine64::EngineWrapper& engine,
                                           const EvaluatedVariation& best) {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    if (!kernel) {
        RearmMoveTutor(true);
        return;
    }
    ChessEngine64::EvaluatedVariationVector lines;
    if (!engine.GetLines(lines))
        lines.Tidy();
    RemoveEmptyLines(lines);
    // Falls back on the main line already found, so the dialog gets at least one line to show.
    if (lines.GetCount() == 0)
        lines.Add(best);
    kernel->GetCoach().OpenHintDialog(lines);
}

// ---- Coach and analysis ----

bool PlayQuarnGameWin::MayEngineMove() const {
    PlayQuarnGameKernel* kernel = GetQuarnKernel();
    return kernel && kernel->MayEngineMove();
}

bool PlayQuarnGameWin::CanGiveHint() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // MayEngineMove is false without a kernel, so it has to stand first: it guards the pointer
    // used after it.
    return MayEngineMove() &&
           (kernel->GetProgramColour() == GameDocument::PlayGameKernel::kColourUnknown ||
            kernel->IsUserToMove());
}

bool PlayQuarnGameWin::IsCoachWatching() const {
    const PlayingParams* playing = GetPlayingSettings();
    // Without settings the coach counts as watching.
    return !playing || playing->Tutor;
}

bool PlayQuarnGameWin::ToggleCoachWatching() {
    if (PlayingParams* playing = GetPlayingSettings())
        playing->Tutor = !playing->Tutor;
    return true;
}

long PlayQuarnGameWin::StopHintSearch(void*) {
    if (threatSearch)
        threatSearch->RequestStop();
    return 0;
}

void PlayQuarnGameWin::StartInfiniteAnalysis() {
    // Shows the pane first if it exists and is hidden, then sets the engine to the infinite level,
    // whose lines appear there.
    if (panes[kMainEngineSlot] && !IsPaneVisible(kMainEngineSlot))
        TogglePane(kMainEngineSlot);
    SetEngineOff(true);
    RefreshClockPane();
}

bool PlayQuarnGameWin::ResetBookLearning() {
    RtgBook* book = GetBook();
    PositionTree* tree = book ? book->GetTree() : nullptr;
    // With the book pane hidden or no tree loaded, the command opens a book instead, returns that
    // result and resets nothing.
    if (!IsBookPaneShown() || !tree)
        return OpenBook();
    if (!AskOkCancel(GetMessageText(kMsgResetLearning)))
        return false;
    tree->ResetLearnValues(kLearnResetMask);
    // The tree display is refreshed after the reset, since it would otherwise go on showing the
    // old values. A refused question returns false and leaves the tree as it was.
    RefreshBookTree();
    return true;
}

void PlayQuarnGameWin::HideNotationTabs() {
    TabInGridWindow* notation = GetNotationPane();
    if (!notation || !notation->GetTabWindow())
        return;
    TabWindow* tabs = notation->GetTabWindow();
    tabs->LockTabs();
    tabs->HideTabStrip();
    // With the strip hidden the user cannot change pages, so the first page is brought to the
    // front.
    tabs->SetCurSel(0);
}

void PlayQuarnGameWin::ShowNotationTabs() {
    TabInGridWindow* notation = GetNotationPane();
    if (!notation || !notation->GetTabWindow())
        return;
    TabWindow* tabs = notation->GetTabWindow();
    tabs->UnlockTabs();
    tabs->ShowTabStrip();
    // Selects the current page again. After HideNotationTabs that is the first page, so the page
    // open before hiding does not come back by itself.
    tabs->SetCurSel(tabs->GetCurSel());
}

// ---- Context menu and keys ----

std::unique_ptr<RZPopupMenu> PlayQuarnGameWin::CreatePaneMenu() {
    std::unique_ptr<RZPopupMenu> menu = PlayGameWin::CreatePaneMenu();
    // The item is offered while the pane is hidden, so choosing it shows the pane. The profile's
    // item follows the same rule.
    if (!IsPaneVisible(kMainEngineSlot))
        menu->AppendItem(kToggleEnginePaneItem, GetUiMessageText(kMsgEnginePaneItem, true));
    if (!IsPaneVisible(kProfileSlot))
        menu->AppendItem(kToggleProfileItem, GetUiMessageText(kMsgProfileTitle, true));
    return menu;
}

bool PlayQuarnGameWin::ProcessMenuCommand(unsigned long command) {
    if (command == kToggleEnginePaneItem) {
        TogglePane(kMainEngineSlot);
        // The same rule as in ToggleEnginePane: a hidden engine pane does not leave the infinite
        // level running.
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
    // Backspace interrupts a character's script and still goes on to the game window.
    if (key.GetCode() == kKeyBackspace && interpreter)
        interpreter->Interrupt();
    const bool databaseKey = (key.GetCode() == kKeyF6 && key.GetModifier() == KeyMod1) ||
                             (key.GetCode() == kKeyEscape && key.GetModifier() == 0);
    // In full screen Escape leaves it, as in every frame.
    const RZFrameWnd* frame = GetFrame();
    // All other keys go to the base window, and so does Escape in full screen. What remains is a
    // request for the database window.
    if (!databaseKey || (key.GetCode() == kKeyEscape && frame && frame->IsFullScreen()))
        return PlayGameWin::KeyInput(event);
    const FeedBackManager* feedback = GetFeedBackManager();
    // The key is taken but has no effect while an operation is running, so the user is not moved
    // to another window in the middle of it.
    if (feedback && feedback->IsOperationRunning())
        return true;
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetChessFrameWinMgr());
    if (!frames)
        return true;
    // Prefers the database list used last and opens a new one if there is none. The key counts as
    // handled even if no list can be opened.
    DBListFrameWnd* database = frames->FindLastDBListFrame();
    if (!database)
        database = frames->OpenDBListFrame(nullptr);
    if (database)
        frames->ActivateFrame(database);
    return true;
}

bool PlayQuarnGameWin::SearchPositionInDatabase() {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && feedback->IsOperationRunning()) {
        feedback->ShowInfo(kMsgOperationRuns);
        return true;
    }
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetChessFrameWinMgr());
    auto* database =
        frames ? dynamic_cast<QuarnDBListFrameWnd*>(frames->FindLastDBListFrame()) : nullptr;
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // Searches a list that is already open and does not open one itself. The position goes over as
    // board, current ply and side to move, the last narrowed to one byte. The result is true even
    // when no search took place.
    if (database && kernel && kernel->GetCursor().position) {
        const Position& position = *kernel->GetCursor().position;
        database->SearchPositionInList(position.GetBoard(), kernel->GetCurrentPly(),
                                       static_cast<std::uint8_t>(position.GetSideToMove()));
    }
    return true;
}

// ---- The 3D character ----

void PlayQuarnGameWin::SetCommandInterpreter(std::unique_ptr<D3CommandInterpreter> created) {
    // Replaces and destroys any earlier interpreter. With null there is none, and Backspace then
    // goes straight to the game window.
    interpreter = std::move(created);
}

// ---- Rated games, links ----

void PlayQuarnGameWin::SetSeriousMode(bool on) {
    // True just for the change from on to off, so switching off a mode that was not on does not
    // restart the tutor. It is worked out before seriousMode is overwritten.
    const bool ended = seriousMode && !on;
    seriousMode = on;
    SetDisplayFlags(on ? kSeriousStateFlags : 0xFFFFFFFFu);
    // The move tutor stood hidden while the serious game ran, on the position it had before:
    // it takes up the game as played. Its timer ticks after the layout that shows it is back.
    if (ended && moveTutorPane) {
        moveTutorPane->StopAnalysis();
        moveTutorPane->ClearCandidates();
        moveTutorPane->StartTimer();
    }
}

bool PlayQuarnGameWin::CallCrossTableLink(int value) {
    if (!crossTableLink.IsSet())
        return false;
    // The link receives the address of a local copy, so the receiver has to read the value during
    // the call and must not keep the pointer.
    crossTableLink.Call(&value);
    return true;
}

// Returns whether the match may go on. Small endgames are checked first and large ones after them,
// with at most one question for each group. All small and some large ones, for example, lead to a
// single question, kMsgSomeLargeTablebases. Without tablebase access nothing is asked and the
// match goes on.
bool PlayQuarnGameWin::CheckTablebasesForMatch() {
    const ChessEngine64::TablebaseAccess* access = ChessEngine64::TablebaseAccess::Get();
    if (!access)
        return true;
    const auto ask = [](std::int32_t message, int mode) {
        return AskYesNo(GetMessageText(message), mode);
    };
    // None and some are told apart to pick the message. A refusal here ends the check at once, so
    // the question about large endgames does not follow.
    if (!access->HasSomeSmallEndgames()) {
        if (!ask(kMsgNoSmallTablebases, 1))
            return false;
    } else if (!access->HasAllSmallEndgames() && !ask(kMsgSomeSmallTablebases, 1)) {
        return false;
    }
    if (!access->HasSomeLargeEndgames())
        return ask(kMsgNoLargeTablebases, 1);
    // A complete set of large endgames passes without a question; otherwise the user's answer is
    // the result.
    return access->HasAllLargeEndgames() || ask(kMsgSomeLargeTablebases, 2);
}
