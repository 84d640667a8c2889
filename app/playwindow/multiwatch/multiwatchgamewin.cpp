/*
 * Shows several watched or broadcast games in one window, where every session added has a kernel
 * and a link of its own, while the notation, book, engine, chat and observer panes are shared and
 * follow the selected board. AddSession ties a session to a new kernel and asks the area for a
 * cell; the board arrives separately through OnBoardCreated, which gives it to the first kernel
 * without one. Activate is the one path that moves the shared panes to another kernel. The map
 * from sessions to kernels is the common state the links consult, so teardown must unhook session,
 * kernel, link and cell in that order.
 */
#include "app/playwindow/multiwatch/multiwatchgamewin.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/chess/evalvalue.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/windows/stringchessclockwindow.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/gamewindow/gamewin/gamewinbookpane.h"
#include "app/gamewindow/gamewin/programclipboardsettings.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/gamewindow/window/gamewindowservices.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/notation/notationwindow.h"
#include "app/panes/notation/scoresheetnotationwindow.h"
#include "app/playwindow/multiwatch/clockinputregistry.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/multiwatch/multiwatchchatwin.h"
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"
#include "app/playwindow/sessionwin/observerpaneset.h"
#include "app/playwindow/sessionwin/publishpgnpane.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/shell/rzframewnd.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/inputevent.h"
#include "framework/window/sound.h"
#include "platform/controls/popupmenu.h"
#include "platform/dialogs/filedialog.h"
#include "platform/window/screen.h"

#include <algorithm>
#include <memory>

namespace {

// The session's auto flag while its game is on a board of the window.
constexpr std::uint8_t kMultiWatchAutoFlag = 1;

WatchSession* AsWatchSession(GameSession* session) {
    // A null pointer or a session of another kind gives null, which AddSession and SessionOfKernel
    // pass on as "no watch session".
    return dynamic_cast<WatchSession*>(session);
}

// The observer panes' link: the chat and the observers are panes 1 and 3 and serve the active
// game.
class MultiWatchObserverWinLink : public ObserverWinLink {
public:
    explicit MultiWatchObserverWinLink(MultiWatchGameWin& window) : window_(window) {}
    Window* GetWindow() const override { return &window_; }
    int GetChatPaneIndex() const override { return MultiWatchGameWin::kChatPane; }
    int GetObserverPaneIndex() const override { return MultiWatchGameWin::kObserverPane; }
    // The session is asked of the window at each call and not stored, so the answer changes with
    // the selection.
    GameSession* GetSession() const override { return window_.GetSession(); }
    std::unique_ptr<SessionChatWin> CreateChatPane() override { return window_.CreateChatWindow(); }

private:
    MultiWatchGameWin& window_;
};

// The engine panes' link: they and the book follow the selected game; the window has no
// database.
class MultiWatchEngineWinLink : public EngineWinLink {
public:
    explicit MultiWatchEngineWinLink(MultiWatchGameWin& window) : window_(window) {}
    GridParentWindow* GetWindow() override { return &window_; }
    // With no board area or no selected board the answer is "not flipped", so an engine pane can
    // ask before the first board exists.
    bool IsBoardFlipped() override {
        const BoardWindow2D* board =
            window_.GetBoardArea() ? window_.GetBoardArea()->GetSelectedBoard() : nullptr;
        return board && board->IsFlipped();
    }
    GameDocument::MiniGameKernel* GetKernel() override;
    void ChangeEngineOfPane(EngineOutputWindow*) override {}
    void StartABAnalysisOfPane(EngineOutputWindow*) override {}
    void CloseEnginePane(EngineOutputWindow* pane) override { window_.ClosePane(pane); }
    int FirstEnginePaneSlot() override { return MultiWatchGameWin::kFirstEnginePane; }
    int LastEnginePaneSlot() override { return MultiWatchGameWin::kLastEnginePane; }
    int BookPaneSlot() override { return MultiWatchGameWin::kBookPane; }
    BookInGameWindow* CreateBookPane() override { return window_.CreateBookPane(); }
    void SelectNotationTab() override { window_.SelectNotationTab(); }
    void PlayKernelNotice(const void*) override {}
    void SelectBookTab() override { window_.SelectBookTab(); }
    void OnBookPaneClosed() override {}
    bool FindPositionInDatabase() override { return false; }
    bool HasOwnEngineRule() override { return true; }

private:
    MultiWatchGameWin& window_;
};

GameDocument::MiniGameKernel* MultiWatchEngineWinLink::GetKernel() {
    return window_.GetSelectedKernel();
}

// The most engine panes the window shows.
constexpr int kMostKibitzers = 6;
// The default layout: the least width of the middle column, its share of the window, the
// rows' share of the height and the engine pane's height (pixels).
constexpr int kLeastMiddleWidth = 340;
constexpr double kMiddleShare = 0.35;
constexpr double kPaneRowShare = 0.4;
constexpr int kEnginePaneHeight = 120;

// Cursor keys of the framework (low 12 bits of a key code) that the notation tabs take.
MultiWatchGameWin::HeaderAsker& MultiWatchHeaderAsker() {
    // A function-local static is built on first use, and the reference handed out lets
    // SetHeaderAsker replace the function for every later EditGameHeader.
    static MultiWatchGameWin::HeaderAsker asker = [](GameHeader& header, int variant) {
        return AskGameHeader(header, variant, nullptr);
    };
    return asker;
}

// The most transmission files one choice takes, and the room for their names.
constexpr std::size_t kMostTransmissionFiles = 20;
// The folder and all chosen names share this one buffer, each with its closing zero, so raising
// the number of files may call for more room here too.
constexpr std::size_t kTransmissionNamesBytes = 16384;

// The names of a multiple choice of the file dialog: a lone path, or the folder and its names.
std::vector<SString> ChosenTransmissionFiles(const std::vector<char>& answer) {
    // The answer is a run of zero-ended strings closed by an empty one. "C:/games", "a.pgn",
    // "b.pgn" gives the files "C:/games/a.pgn" and "C:/games/b.pgn"; a single string is taken as a
    // full path. An empty answer gives no parts and so an empty list.
    std::vector<std::string> parts;
    // Each step moves past the string and its zero: an 8 character folder at 0 puts the next name
    // at 9. The string constructor reads up to a zero, so the buffer must end with one.
    for (std::size_t at = 0; at < answer.size() && answer[at] != '\0';) {
        const std::string part(&answer[at]);
        parts.push_back(part);
        at += part.size() + 1;
    }
    std::vector<SString> files;
    if (parts.size() == 1)
        files.push_back(SString(parts.front().c_str()));
    // Part 0 is the folder, so the names start at 1. Names beyond the twentieth are dropped
    // without a message.
    for (std::size_t index = 1; index < parts.size() && files.size() < kMostTransmissionFiles;
         ++index)
        files.push_back(SString((parts.front() + "/" + parts[index]).c_str()));
    return files;
}

MultiWatchGameWin::FilesChooser& MultiWatchFilesChooser() {
    // The default is the file dialog; SetFilesChooser overwrites this static through the returned
    // reference, so the replacement holds for all windows of the program.
    static MultiWatchGameWin::FilesChooser chooser = &ChooseTransmissionFiles;
    return chooser;
}

// The last game of the file; false when it does not open or holds no game.
bool LoadLastTransmittedGame(const SString& file, RZGame& game) {
    // A missing manager and a file that does not open both end as a null database, so one test
    // covers them, and past that test the manager is known to exist.
    DBManager* manager = GetDBManager();
    Database* games = manager ? manager->OpenDatabase(file) : nullptr;
    if (!games)
        return false;
    const int count = games->GetGameCount();
    // Games are numbered from 1, so the count is also the number of the last game: a file of 12
    // games loads game 12. LoadGame reports success with 0. The result is kept in a variable
    // because the database has to be closed on success and failure alike.
    const bool loaded = count > 0 && games->LoadGame(count, &game, 0) == 0;
    manager->CloseDatabase(games);
    return loaded;
}

// The broadcast record of a game: the players' long names, ratings, event and round.
RZStartBroadcastData BroadcastRecordOf(GameHeader& header) {
    // Values A and B carry the ratings of white and black and value C the round.
    // AddTransmissionsFromGames fills the same record from a lobby item, there without a round.
    RZStartBroadcastData record;
    record.firstPlayerName = header.whitePlayer.GetName(MultiWatchGameKernel::kLongFirstName);
    record.secondPlayerName = header.blackPlayer.GetName(MultiWatchGameKernel::kLongFirstName);
    record.broadcastValueA = header.GetWhiteElo();
    record.broadcastValueB = header.GetBlackElo();
    record.broadcastText = header.tournament.GetDisplayName();
    record.broadcastValueC = header.GetRound();
    return record;
}

bool IsNotationCursorKey(int code) {
    // The code must come without modifier bits, which KeyInput masks off first. 1026 and 1027 lie
    // inside the range but are left out on purpose of the test, so they go on to the engine panes
    // and the base window.
    return code == 1024 || code == 1025 || (code >= 1028 && code <= 1031);
}

} // namespace

// ---- the kernel's link ----

GameKernelSession* MultiWatchGameWinLink::GetSession() {
    // The lookup runs at each call, so the kernel sees null as soon as ForgetSession or
    // RemoveKernel has taken the session out of the map.
    return window_.SessionOfKernel(kernel_);
}

ClockDisplay* MultiWatchGameWinLink::GetClock() {
    // A kernel has no clock until OnBoardCreated has given it a board, and again none after
    // DetachBoard, because the clock is found through the board.
    MultiBoardArea* area = window_.GetBoardArea();
    if (!area || !kernel_ || !kernel_->GetBoard())
        return nullptr;
    return area->GetClockOfBoard(dynamic_cast<const BoardWindow2D*>(kernel_->GetBoard()));
}

void MultiWatchGameWinLink::GameLoaded() {
    window_.UpdateCaption(kernel_);
}

void MultiWatchGameWinLink::MoveExecuted(const Move&) {
    window_.UpdateCaption(kernel_);
}

LocalEngineManager* MultiWatchGameWinLink::GetEngineManager() {
    return window_.GetEngineManager();
}

NotationPaneSet* MultiWatchGameWinLink::GetNotationPanes() {
    return window_.GetNotationPanes();
}

bool MultiWatchGameWinLink::IsNotationPaneVisible() {
    return window_.IsPaneVisible(MultiWatchGameWin::kNotationPane);
}

// The notation is shared by all boards, so a move in a game that is not selected must not redraw
// it. The link is handed to the kernel's constructor before SetKernel names the kernel, hence the
// test of kernel_ as well.
void MultiWatchGameWinLink::RefreshNotation(bool relayout) {
    if (kernel_ && kernel_ == window_.GetSelectedKernel())
        window_.RefreshNotation(relayout);
}

void MultiWatchGameWinLink::UpdateBookPane(const Move*) {
    if (kernel_ && kernel_ == window_.GetSelectedKernel())
        window_.UpdateBookPane();
}

// The engines analyse the selected game alone, so moves on other boards are dropped here. Nothing
// is lost by that: Activate hands over the current position when such a board is selected.
void MultiWatchGameWinLink::PositionChanged(GameCursor& cursor) {
    LocalEngineManager* engines = window_.GetEngineManager();
    if (engines && kernel_ && kernel_ == window_.GetSelectedKernel())
        engines->OnGameChanged(cursor);
}

void MultiWatchGameWinLink::SetDisplayFlags(std::uint32_t flags) {
    window_.SetKernelDisplayFlags(kernel_, flags);
}

// The value is worked out from the session's state by DisplayFlagsOf, not read back from what
// SetDisplayFlags stored. It goes out both through the parameter and as the result.
std::uint32_t MultiWatchGameWinLink::GetDisplayFlags(std::uint32_t& flags) {
    flags = window_.DisplayFlagsOf(kernel_);
    return flags;
}

void MultiWatchGameWinLink::BringToTop() {
    if (RZFrameWnd* frame = GridParentWindow::FindParentFrameWnd(&window_);
        frame && frame->GetHwnd())
        plat::SetFocus(frame->GetHwnd());
}

void MultiBroadcastGameWinLink::GameLoaded() {
    // The caption is brought up to date first; after that a kernel in control of its session sends
    // the loaded game out whole, since no single moves lead to it.
    MultiWatchGameWinLink::GameLoaded();
    if (kernel_ && kernel_->HasSessionControl())
        kernel_->SendWholeGame(true);
}

// ---- the session's link ----

MultiWatchSessionWinLink::~MultiWatchSessionWinLink() {
    // The session owns this link, so the link can go while the window still lists the session.
    // Telling the window here keeps the kernel from holding a session that is being destroyed.
    window_.ForgetSession(&session_);
}

void MultiWatchSessionWinLink::SetFlipped(bool flipped) {
    if (MultiBoardArea* area = window_.GetBoardArea())
        area->SetFlipped(window_.KernelOfSession(&session_), flipped);
}

void MultiWatchSessionWinLink::SetDisplayFlags(std::uint32_t flags) {
    window_.SetKernelDisplayFlags(window_.KernelOfSession(&session_), flags);
}

std::uint32_t MultiWatchSessionWinLink::GetDisplayFlags() const {
    return window_.DisplayFlagsOf(window_.GetSelectedKernel());
}

SessionGameKernel* MultiWatchSessionWinLink::GetKernel() const {
    return window_.KernelOfSession(&session_);
}

void MultiWatchSessionWinLink::ShowText(const SString& text) {
    if (RZFrameWnd* frame = GridParentWindow::FindParentFrameWnd(&window_))
        frame->SetInfoText(text);
}

void MultiWatchSessionWinLink::BringToTop() {
    if (RZFrameWnd* frame = GridParentWindow::FindParentFrameWnd(&window_);
        frame && frame->GetHwnd())
        plat::SetFocus(frame->GetHwnd());
}

void MultiWatchSessionWinLink::ActivateFrameLater() {
    BringToTop();
}

void MultiWatchSessionWinLink::CloseFrame(std::int32_t sessionId) {
    // The frame belongs to all boards, so one session may close it only when its board is the last
    // one and the number given is its own. With two boards a finished session leaves the window
    // open.
    if (window_.GetKernelCount() != 1 || session_.GetId() != sessionId)
        return;
    // The close message is posted and not sent, so this call returns to the session before the
    // window and its sessions are torn down.
    if (RZFrameWnd* frame = GridParentWindow::FindParentFrameWnd(&window_);
        frame && frame->GetHwnd())
        plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
}

bool MultiWatchSessionWinLink::CanCloseFrame() {
    RZFrameWnd* frame = GridParentWindow::FindParentFrameWnd(&window_);
    // Without a frame there is nothing that could object, so the answer is yes.
    return !frame || frame->CanClose();
}

bool MultiWatchSessionWinLink::MultiWatchIds(const std::vector<std::int32_t>& gameIds) {
    return window_.AddTransmissionsFromGames(gameIds);
}

bool MultiWatchSessionWinLink::MultiWatchRecord(const std::vector<SString>& files) {
    return window_.AddTransmissionsFromFiles(files);
}

// ---- the window ----

MultiWatchGameWin::MultiWatchGameWin(Window* parent, GameSession& first, int screenWidth)
    : GridParentWindow(parent, kGridStyle, SString("MultiWatch")), first_(first),
      screenWidth_(screenWidth) {}

void MultiWatchGameWin::InitPanes() {
    Init();
    GridParentWindow::InitPanes();
}

MultiWatchGameWin::~MultiWatchGameWin() {
    closing_ = true;
    // The clock input refers to kernels and so goes before them. With the pointer null,
    // RemoveKernel skips its release step in the loop below.
    clockInput_.reset();
    // This is a plain pointer to a pane owned by the observer set; UpdateTitle writes through it,
    // so it is cleared before that pane goes.
    chat_ = nullptr;
    if (observerPanes_) {
        // The grid slots are emptied while the observer set still owns both windows, so the grid
        // keeps no pointer to a pane that the later reset destroys. The set also lets go of its
        // session before the sessions are closed.
        SetPane(nullptr, kChatPane);
        SetPane(nullptr, kObserverPane);
        observerPanes_->SetSession(nullptr);
    }
    // Engines stop while the kernels whose positions they analyse still exist.
    if (enginePanes_)
        enginePanes_->GetEngineManager().CloseAllEngines();
    if (notationPanes_)
        notationPanes_->DeleteAll();
    if (enginePanes_)
        enginePanes_->DeleteBookWindow();
    // RemoveKernel erases the entry from kernels_, which is what ends this loop. No other board is
    // activated on the way, unlike in RemoveBoardOfKernel, since the panes are already being taken
    // down.
    while (!kernels_.empty()) {
        MultiWatchGameKernel* kernel = kernels_.back().get();
        kernel->DetachBoard();
        RemoveKernel(kernel);
    }
    // RemoveKernel still calls into these sessions to unhook and close them, so the list that owns
    // them is cleared after the loop. Sessions handed to the lobby manager are not in it.
    ownBroadcasts_.clear();
    enginePanes_.reset();
    observerPanes_.reset();
    notationTabs_.reset();
    notationPanes_.reset();
    if (pgnPane_)
        SetPane(nullptr, kPgnPane);
    pgnPane_.reset();
    // The area goes last. Should it report boards as destroyed, OnBoardDestroyed finds no kernel
    // for them, because kernels_ is already empty.
    area_.reset();
}

bool MultiWatchGameWin::CanAddBoard() const {
    return GetKernelCount() < GetMaxBoards();
}

int MultiWatchGameWin::GetMaxBoards() const {
    // A positive width given to the constructor takes the place of the real screen's, which fixes
    // the number of boards regardless of the display. The leading :: reaches the free function
    // that this method's own name hides.
    const int width = screenWidth_ > 0 ? screenWidth_ : plat::GetSystemMetrics(plat::SM_CXSCREEN);
    return ::GetMaxBoards(width);
}

Window* MultiWatchGameWin::GetBoardsWindow() const {
    return area_.get();
}

bool MultiWatchGameWin::GetScreenCorners(Point& first, Point& second) const {
    return area_ && area_->GetScreenCorners(first, second);
}

template <typename Step> void MultiWatchGameWin::Guarded(int number, Step step) {
    // A failing step is reported under its number and then swallowed, so the window opens without
    // that part. Code that uses the notation tabs must therefore test their pointers. The
    // bad_alloc handler has to stand before the one for std::exception, its base class, or it
    // would not be reached.
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        step();
    } catch (const std::bad_alloc&) {
        if (feedback)
            feedback->ReportRuntimeError(FeedBackManager::MemoryProblem, number);
    } catch (const std::exception& error) {
        if (feedback)
            feedback->ReportRuntimeError(number, SString(error.what()));
    } catch (...) {
        if (feedback)
            feedback->ReportRuntimeError(number, SString());
    }
}

void MultiWatchGameWin::CreatePanes() {
    // The first session is added only after the area and the pane sets exist, because AddSession
    // asks for a cell, fills the notation tabs, attaches the book tab and gives the observers
    // their session. The chat and observer windows enter their grid slots after that.
    CreateBoardArea();
    Guarded(kErrNotationPane, [this] { CreateNotationTabPane(); });
    CreateObserverPane();
    pgnPane_ = std::make_unique<PublishPgnPane>(GetBag());
    SetPane(pgnPane_.get(), kPgnPane);
    recipes[kPgnPane].Init(GridOrientHorizontal, SString("PGN"));
    engineLink_ = std::make_unique<MultiWatchEngineWinLink>(*this);
    enginePanes_ = std::make_unique<EnginePaneSet>(engineLink_.get());
    AddSession(first_);
    SetPane(observerPanes_->GetChatPane(), kChatPane);
    SetPane(observerPanes_->GetObserverList(), kObserverPane);
}

void MultiWatchGameWin::CreateBoardArea() {
    auto options = std::make_unique<MultiBoardOptions>();
    options->withIndicator = false;
    options->maxCaptionWidth = kMostCaptionWidth;
    options->ownerFlag = true;
    area_ = std::make_unique<MultiBoardArea>(
        this, Link(this, static_cast<Link::Function>(&MultiWatchGameWin::OnBoardCreated)),
        Link(this, static_cast<Link::Function>(&MultiWatchGameWin::OnBoardDestroyed)),
        Link(this, static_cast<Link::Function>(&MultiWatchGameWin::OnBoardSelected)),
        Link(this, static_cast<Link::Function>(&MultiWatchGameWin::OnBoardRightClick)),
        std::move(options));
    // OnBoardRightClick takes the selected board for the one under the pointer, which holds only
    // as long as a press selects the board.
    area_->SetSelectOnClick(true);
}

void MultiWatchGameWin::CreateNotationTabPane() {
    // This runs inside Guarded, so a failure while the tab window is built can leave the pane set
    // without tabs. FillNotationTabs tests both pointers for that reason.
    notationPanes_ = std::make_unique<NotationPaneSet>();
    notationTabs_ =
        std::make_unique<TabInGridWindow>(GetBag(), GetPlainMessageText(kMsgBook) + SString(" + ") +
                                                        GetPlainMessageText(kMsgNotation));
    SetPane(notationTabs_.get(), kNotationPane);
    recipes[kNotationPane].Init(GridOrientHorizontal, SString("Nota"));
}

void MultiWatchGameWin::CreateObserverPane() {
    observerPanes_ =
        std::make_unique<ObserverPaneSet>(std::make_unique<MultiWatchObserverWinLink>(*this));
}

void MultiWatchGameWin::FillNotationTabs(MultiWatchGameKernel* kernel) {
    if (!notationTabs_ || !notationPanes_)
        return;
    // AddSession calls this when its kernel is the only one; further boards reuse the same tabs
    // through Activate. The notation tabs are added first and the book last, an order that
    // SelectBookTab relies on.
    TabWindow* strip = notationTabs_->GetTabWindow();
    notationPanes_->CreatePanes(strip, kernel);
    if (FullNotationWindow* full = notationPanes_->GetFullPane())
        strip->AddTab(full, GetPlainMessageText(kMsgNotation));
    if (ScoreSheetNotationWindow* sheet = notationPanes_->GetScoreSheetPane())
        strip->AddTab(sheet, GetPlainMessageText(kMsgScoreSheet));
    strip->SetCurSel(0);
    if (enginePanes_)
        enginePanes_->AttachBookTab(strip);
}

void MultiWatchGameWin::AdjustDefaultLayout() {
    BuildDefaultLayout();
    visible.fill(false);
    // The notation counts as visible only if its guarded creation succeeded.
    visible[kNotationPane] = notationTabs_ != nullptr;
    visible[kChatPane] = true;
    visible[kObserverPane] = false;
    const Size usable = GetWorkAreaClientSize();
    // At least 1, since both values divide in the helper below and a window without a client area
    // would give zero.
    const int width = std::max(1, usable.Width());
    const int height = std::max(1, usable.Height());
    // Worked in pixels: 1000 by 800 gives a middle of 350 and a row of 320. At a width of 900 the
    // share would be 315, so the least width of 340 applies.
    const int middle = std::max(int(kMiddleShare * width), kLeastMiddleWidth);
    const int row = int(kPaneRowShare * height);
    const auto thousandths = [&](int w, int h) {
        // Recipes hold thousandths of the window, not pixels. For 1000 by 800 the notation's 350
        // by 320 becomes 350 by 400, and an engine pane 120 pixels high gets a height of 150. The
        // multiplication comes first, as integer division would otherwise give 0.
        return Size(w * 1000 / width, h * 1000 / height);
    };
    if (enginePanes_)
        enginePanes_->BuildPaneRecipes(middle);
    // Each pair names another recipe by its key and the side on which it lies. The entries mirror
    // one another: Nota has Chat at L while Chat has Nota at R, and Eng0 has Nota at D while Nota
    // has Eng0 at U. A change to one side needs the same change in its counterpart.
    const auto place = [](GridLayoutRecipe& recipe,
                          std::initializer_list<std::pair<const char*, const char*>> sides) {
        for (const auto& [key, side] : sides)
            recipe.Place(SString(key), SString(side));
    };
    GridLayoutRecipe& notation = recipes[kNotationPane];
    notation.Init(GridOrientHorizontal, SString("Nota"));
    notation.size = thousandths(middle, row);
    notation.minSize = Size(200, 100);
    place(notation, {{"GFS", "U"}, {"Chat", "L"}, {"Watchers", "R"}, {"Eng0", "U"}});
    GridLayoutRecipe& chat = recipes[kChatPane];
    chat.Init(GridOrientHorizontal, SString("Chat"));
    chat.size = thousandths(width / 3, row);
    chat.minSize = Size(100, 80);
    place(chat, {{"GFS", "U"}, {"Nota", "R"}, {"Watchers", "R"}, {"Eng0", "R"}});
    GridLayoutRecipe& engine = recipes[kFirstEnginePane];
    engine.Init(GridOrientHorizontal, SString("Eng0"));
    engine.size = thousandths(middle, kEnginePaneHeight);
    engine.minSize = Size(100, 80);
    place(engine, {{"GFS", "U"}, {"Nota", "D"}, {"Chat", "L"}, {"Watchers", "R"}});
    GridLayoutRecipe& observers = recipes[kObserverPane];
    observers.Init(GridOrientHorizontal, SString("Watchers"));
    observers.size = thousandths(width / 3, row);
    place(observers, {{"GFS", "U"}, {"Nota", "L"}, {"Eng0", "L"}, {"Chat", "L"}});
    GridLayoutRecipe& pgn = recipes[kPgnPane];
    pgn.Init(GridOrientHorizontal, SString("PGN"));
    pgn.size = thousandths(width / 3, row);
    place(pgn, {{"GFS", "U"}, {"Nota", "L"}, {"Chat", "L"}});
    // The boards get the height that the pane row leaves: a row of 400 thousandths leaves them
    // 600.
    freeSpaceSize = Size(1000, 1000 - thousandths(0, row).Height());
}

bool MultiWatchGameWin::KeyInput(const KeyEvent& event) {
    const KeyCode& code = event.GetKeyCode();
    // Code and modifier are joined in one number for the kernel and the engine panes. The first
    // taker ends the search: the selected kernel, then the notation tabs for unmasked cursor codes
    // while they are visible, then the engine panes, then the grid window.
    const std::int32_t key = code.GetCode() | code.GetModifier();
    if (MultiWatchGameKernel* kernel = GetSelectedKernel(); kernel && kernel->OnKeyInput(key))
        return true;
    if (notationTabs_ && IsPaneVisible(kNotationPane) && IsNotationCursorKey(key & kKeyCodeMask) &&
        notationTabs_->KeyInput(event))
        return true;
    if (enginePanes_ && enginePanes_->KeyInput(key))
        return true;
    return GridParentWindow::KeyInput(event);
}

void MultiWatchGameWin::RefreshNotation(bool relayout) {
    if (notationPanes_ && notationPanes_->GetCount() > 0)
        notationPanes_->Refresh(relayout);
}

void MultiWatchGameWin::UpdateBookPane() {
    BookInGameWindow* book = enginePanes_ ? enginePanes_->GetBookWindow() : nullptr;
    if (!book || !notationTabs_)
        return;
    TabWindow* strip = notationTabs_->GetTabWindow();
    // The book can stand in a pane of its own or as a tab beside the notation. The tree is rebuilt
    // only when one of the two is on screen, which spares the work for a hidden book at each move.
    const bool shown = IsPaneVisible(kBookPane) ||
                       (IsPaneVisible(kNotationPane) && strip->GetSelectedWindow() == book);
    if (shown)
        book->RefreshTree();
}

BookInGameWindow* MultiWatchGameWin::CreateBookPane() {
    // Without a kernel DisplayFlagsOf falls back to the flags of a followed game, so the book can
    // be made before any board is there.
    return GameWinBookPane::Create(engineLink_.get(), DisplayFlagsOf(GetSelectedKernel()));
}

void MultiWatchGameWin::SelectNotationTab() {
    if (notationTabs_)
        notationTabs_->GetTabWindow()->SetCurSel(0);
}

void MultiWatchGameWin::SelectBookTab() {
    // A book shown in its own pane needs no tab selected.
    if (!notationTabs_ || (panes[kBookPane] && IsPaneVisible(kBookPane)))
        return;
    TabWindow* strip = notationTabs_->GetTabWindow();
    // The notation panes take the first tabs, so their count is the index of the book's tab: with
    // the notation and the score sheet at 0 and 1 the book is at 2. If no further tab exists, the
    // selection stays.
    const int tabs = notationPanes_ ? notationPanes_->GetCount() : 0;
    if (tabs < strip->GetTabCount())
        strip->SetCurSel(tabs);
}

LocalEngineManager* MultiWatchGameWin::GetEngineManager() const {
    return enginePanes_ ? &enginePanes_->GetEngineManager() : nullptr;
}

bool MultiWatchGameWin::IsGuest() const {
    const GameSession* session = GetSession();
    // Before any kernel exists there is no selected session, so the session the window was opened
    // with supplies the host.
    const SessionHost* host = session ? session->GetHost() : first_.GetHost();
    return host && host->IsGuest();
}

bool MultiWatchGameWin::CanAddKibitzer() const {
    // Two limits apply together, the window's own and that of the pane set, and a guest gets no
    // engine whatever the count.
    return enginePanes_ && enginePanes_->GetPaneCount() < kMostKibitzers &&
           enginePanes_->CanAddPane() && !IsGuest();
}

bool MultiWatchGameWin::AddKibitzer() {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    if (!kernel || !CanAddKibitzer())
        return false;
    EngineOutputWindow* pane = enginePanes_->AddKibitzer();
    if (!pane)
        return false;
    LocalEngineManager& engines = enginePanes_->GetEngineManager();
    // The new engine starts at once on the selected game's position and does not wait for the next
    // move. A pane without an engine still counts as added.
    if (ChessEngine64::EngineWrapper* engine = engines.GetWindowEngine(pane))
        engines.StartEngineInWindow(engine, kernel->GetCursor());
    return true;
}

bool MultiWatchGameWin::HasKibitzer() const {
    return enginePanes_ && enginePanes_->HasEngines();
}

bool MultiWatchGameWin::CloseKibitzer() {
    return enginePanes_ && enginePanes_->CloseLastEngine();
}

bool MultiWatchGameWin::CloseAllKibitzers() {
    return enginePanes_ && enginePanes_->CloseAllPanes();
}

bool MultiWatchGameWin::AddDefaultKibitzer() {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    EngineSpecStore* store = GetEngineSpecStore();
    if (!kernel || !store || !CanAddKibitzer())
        return false;
    ChessEngine64::EngineSpec spec;
    // The variant comes from the first kernel, as in GetDefaultKibitzerName, so the name offered
    // and the engine loaded belong together. The list cannot be empty here, because a selected
    // kernel was found.
    store->GetSpec(spec, kernels_.front()->GetVariant());
    EngineOutputWindow* pane = enginePanes_->AddEngineFromSpec(spec);
    if (!pane)
        return false;
    LocalEngineManager& engines = enginePanes_->GetEngineManager();
    if (ChessEngine64::EngineWrapper* engine = engines.GetWindowEngine(pane))
        engines.StartEngineInWindow(engine, kernel->GetCursor());
    return true;
}

bool MultiWatchGameWin::HasMainKibitzer() const {
    return enginePanes_ && enginePanes_->GetEngineManager().GetMainEngine() != nullptr;
}

bool MultiWatchGameWin::CloseMainKibitzer() {
    if (!enginePanes_)
        return false;
    LocalEngineManager& engines = enginePanes_->GetEngineManager();
    EngineOutputWindow* pane = engines.GetEngineWindow(engines.GetMainEngine());
    if (!pane)
        return false;
    // Closing goes through ClosePane, which unloads the engine before the grid drops the pane.
    ClosePane(pane);
    return true;
}

SString MultiWatchGameWin::GetMainKibitzerName() const {
    const ChessEngine64::EngineWrapper* engine =
        enginePanes_ ? enginePanes_->GetEngineManager().GetMainEngine() : nullptr;
    return engine ? engine->GetDisplayName() : SString();
}

SString MultiWatchGameWin::GetDefaultKibitzerName() const {
    EngineSpecStore* store = GetEngineSpecStore();
    if (!store)
        return SString();
    return store->GetSpecName(kernels_.empty() ? 0 : kernels_.front()->GetVariant());
}

GameSession* MultiWatchGameWin::GetSession() const {
    return SessionOfKernel(GetSelectedKernel());
}

LobbyManager* MultiWatchGameWin::GetLobbyManager() const {
    const GameSession* session = GetSession() ? GetSession() : &first_;
    // A host that does not belong to a lobby gives null. Callers have to expect that:
    // NextOwnBroadcast then keeps its session in this window, and nothing is announced.
    auto* host = dynamic_cast<LobbySessionHost*>(session->GetHost());
    return host ? &host->GetManager() : nullptr;
}

std::unique_ptr<SessionChatWin> MultiWatchGameWin::CreateChatWindow() {
    auto pane = std::make_unique<MultiWatchChatWin>(
        std::make_unique<SessionChatWinLinkTempl<MultiWatchGameWin>>(*this), *this, this);
    pane->CreateChildren();
    // The caller becomes the owner; the window keeps only this plain pointer to name the receivers
    // in UpdateTitle, and the destructor clears it first.
    chat_ = pane.get();
    return pane;
}

void MultiWatchGameWin::CopyAllObservers(std::vector<std::int32_t>& ids) const {
    if (!observerPanes_ || !observerPanes_->GetObserverList())
        return;
    PlayerItemList observers;
    observerPanes_->GetObserverList()->CopyAllPlayers(observers);
    const std::vector<std::int32_t> copied = observers.CollectIds();
    // The numbers are appended: what the caller already collected stays, and a number that is
    // there twice is not filtered out.
    ids.insert(ids.end(), copied.begin(), copied.end());
}

void MultiWatchGameWin::CopySelectedObservers(std::vector<std::int32_t>& ids) const {
    if (!observerPanes_ || !observerPanes_->GetObserverList())
        return;
    PlayerItemList observers;
    observerPanes_->GetObserverList()->CopySelectedPlayers(observers);
    const std::vector<std::int32_t> copied = observers.CollectIds();
    ids.insert(ids.end(), copied.begin(), copied.end());
}

Window* MultiWatchGameWin::GetMainPane() {
    return area_.get();
}

bool MultiWatchGameWin::AddSession(GameSession& added) {
    WatchSession* session = AsWatchSession(&added);
    // One session gets at most one board. All refusals come before anything is created, so a false
    // result leaves the window and the session unchanged.
    if (!session || !area_ || !CanAddBoard() || KernelOfSession(session))
        return false;
    // The kernel must be in the list before the cell is added, because OnBoardCreated looks there
    // for a kernel that still needs a board.
    MultiWatchGameKernel* kernel = CreateKernel(*session);
    if (kernels_.size() == 1)
        Guarded(kErrNotationTabs, [this, kernel] { FillNotationTabs(kernel); });
    area_->AddCell();
    session->SetAutoFlag(kMultiWatchAutoFlag);
    SetKernelDisplayFlags(kernel, kFollowingFlags);
    session->SetWinLink(std::make_unique<MultiWatchSessionWinLink>(*this, *session));
    area_->ArrangeContent();
    // A new board takes the selection only if none is selected yet or if the maximized view would
    // hide it; otherwise the user's current board stays active.
    if (!area_->GetSelectedBoard() || area_->IsMaximized())
        Activate(kernel);
    UpdateCaption(kernel);
    // Opening comes last, when the session's link, the kernel and the flags are in place for
    // whatever the session reports.
    session->Open();
    return true;
}

MultiWatchGameKernel* MultiWatchGameWin::CreateKernel(WatchSession& session) {
    // The kind of link is settled once, from the session's role at this moment. A broadcaster's
    // link sends loaded games out, the plain one only updates the caption.
    std::unique_ptr<MultiWatchGameWinLink> link =
        session.IsChairman() ? std::make_unique<MultiBroadcastGameWinLink>(*this)
                             : std::make_unique<MultiWatchGameWinLink>(*this);
    auto kernel = std::make_unique<MultiWatchGameKernel>(link.get(), &session);
    // The kernel needs the link in its constructor and the link needs the kernel, so the link
    // learns its kernel afterwards. Both live behind unique pointers, so the plain pointers in the
    // map and in the link stay valid while the vectors grow.
    link->SetKernel(kernel.get());
    // The game window's dialogs, clipboard and notation flags serve the board's kernel too.
    BindGameWindowServices(*kernel, clipboard_, nullptr);
    kernel->GetClipboardTransfer().SetSettingsSource(std::make_unique<ProgramClipboardSettings>());
    MultiWatchGameKernel* made = kernel.get();
    sessions_[&session] = made;
    kernels_.push_back(std::move(kernel));
    gameLinks_.push_back(std::move(link));
    return made;
}

MultiWatchGameKernel* MultiWatchGameWin::GetKernel(int index) const {
    return index >= 0 && index < GetKernelCount() ? kernels_[index].get() : nullptr;
}

MultiWatchGameKernel* MultiWatchGameWin::GetSelectedKernel() const {
    if (kernels_.empty())
        return nullptr;
    // If the area has no selected board, or one without a kernel, the first kernel stands in.
    // Callers thus get null only when the window has no kernel.
    if (area_)
        if (MultiWatchGameKernel* kernel = KernelOfBoard(area_->GetSelectedBoard()))
            return kernel;
    return kernels_.front().get();
}

WatchSession* MultiWatchGameWin::SessionOfKernel(const MultiWatchGameKernel* kernel) const {
    // The map runs from session to kernel, so this is a search through its values. A null kernel
    // matches nothing. The keys are const, yet CreateKernel was given them as changeable sessions,
    // which is what the cast restores.
    for (const auto& [session, each] : sessions_)
        if (each == kernel)
            return AsWatchSession(const_cast<GameSession*>(session));
    return nullptr;
}

MultiWatchGameKernel* MultiWatchGameWin::KernelOfSession(const GameSession* session) const {
    const auto found = sessions_.find(session);
    return found == sessions_.end() ? nullptr : found->second;
}

MultiWatchGameKernel* MultiWatchGameWin::KernelOfBoard(const BoardView* board) const {
    // Kernels waiting for a board report null as theirs, so without this test a null board would
    // match one of them.
    if (!board)
        return nullptr;
    for (const auto& kernel : kernels_)
        if (kernel->GetBoard() == board)
            return kernel.get();
    return nullptr;
}

void MultiWatchGameWin::ForgetSession(const GameSession* session) {
    const auto found = sessions_.find(session);
    if (found == sessions_.end())
        return;
    // The kernel and its board stay, so the game remains visible after its session has gone; only
    // the tie between the two is cut.
    found->second->SetSession(nullptr);
    sessions_.erase(found);
}

bool MultiWatchGameWin::IsBroadcast() const {
    const WatchSession* session = SessionOfKernel(GetSelectedKernel());
    return session && session->IsChairman();
}

void MultiWatchGameWin::Activate(MultiWatchGameKernel* kernel) {
    if (!kernel)
        return;
    // The others are switched off first, so two kernels are at no time attached to the engines
    // together.
    for (const auto& each : kernels_)
        if (each.get() != kernel)
            each->SetActive(false);
    kernel->SetActive(true);
    if (clockInput_)
        clockInput_->Select(*kernel);
    ShowInfoText(SString());
    // The area's selection moves before the steps below, because UpdateBookPane, UpdateTitle and
    // UpdateCaption ask GetSelectedKernel, which reads it from the area.
    if (area_) {
        const int index = area_->IndexOfKernel(kernel);
        if (index >= 0)
            area_->SelectCell(index);
    }
    // While this kernel was not selected its link dropped all position changes, so the engines are
    // given its current position now.
    if (LocalEngineManager* engines = GetEngineManager())
        engines->OnGameChanged(kernel->GetCursor());
    if (notationPanes_ && notationPanes_->GetCount() > 0) {
        notationPanes_->SetKernel(kernel);
        notationPanes_->Refresh(true);
    }
    if (BookInGameWindow* book = enginePanes_ ? enginePanes_->GetBookWindow() : nullptr) {
        book->SetKernel(kernel);
        UpdateBookPane();
    }
    if (observerPanes_)
        observerPanes_->SetSession(SessionOfKernel(kernel));
    UpdateTitle();
    UpdateCaption(kernel);
}

bool MultiWatchGameWin::ToggleMaximized() {
    if (area_)
        area_->ToggleMaximized();
    return true;
}

bool MultiWatchGameWin::MaximizeNext() {
    if (kernels_.empty() || !area_) {
        Sound::Beep(SoundDefault);
        return false;
    }
    const MultiWatchGameKernel* selected = GetSelectedKernel();
    std::size_t next = 0;
    for (std::size_t i = 0; i < kernels_.size(); ++i)
        if (kernels_[i].get() == selected)
            next = (i + 1) % kernels_.size();
    area_->SetMaximizedFlag(true);
    Activate(kernels_[next].get());
    return true;
}

bool MultiWatchGameWin::CloseFinishedGames() {
    bool removed = true;
    // Removing a board erases from kernels_ and ends the validity of the inner loop, so the search
    // starts over after each removal. One board stays even if its game is over: of three finished
    // games two are removed.
    while (removed && kernels_.size() > 1) {
        removed = false;
        for (const auto& kernel : kernels_) {
            if (kernel->GetResultCode() == GameDocument::PlayGameKernel::kNoResult)
                continue;
            if (area_->IsMaximized())
                area_->ClearMaximized();
            RemoveBoardOfKernel(kernel.get());
            removed = true;
            break;
        }
    }
    // The board that stays keeps showing its finished game, but its clock input and its
    // transmission end.
    if (kernels_.size() == 1 &&
        kernels_.front()->GetResultCode() != GameDocument::PlayGameKernel::kNoResult) {
        if (clockInput_)
            clockInput_->Close();
        if (WatchSession* session = SessionOfKernel(GetSelectedKernel()))
            session->StopPgnTransmission();
    }
    return true;
}

void MultiWatchGameWin::RemoveBoard(BoardWindow2D* board) {
    if (MultiWatchGameKernel* kernel = KernelOfBoard(board))
        RemoveBoardOfKernel(kernel);
}

void MultiWatchGameWin::RemoveBoardOfKernel(MultiWatchGameKernel* kernel) {
    if (WatchSession* session = SessionOfKernel(kernel))
        session->StopPgnTransmission();
    // The kernel goes before its cell: the other cells' boards, rebuilt as the area lays out
    // again, go to the kernels that remain.
    // The engines move to a board that stays before the kernel they analyse goes.
    for (const auto& other : kernels_)
        if (other.get() != kernel) {
            Activate(other.get());
            break;
        }
    // The board is remembered before DetachBoard makes the kernel forget it, since RemoveCell
    // needs it to find the cell.
    auto* board = dynamic_cast<BoardWindow2D*>(kernel->GetBoard());
    kernel->DetachBoard();
    RemoveKernel(kernel);
    area_->RemoveCell(board);
    // The layout may have rebuilt the boards since the earlier activation, so the selection and
    // the panes are set again. If the last board was removed there is nothing to activate.
    if (!kernels_.empty())
        Activate(kernels_.front().get());
}

void MultiWatchGameWin::RemoveKernel(MultiWatchGameKernel* kernel) {
    if (clockInput_)
        clockInput_->Release(*kernel);
    // This detaches the kernel from the engines, which must happen before it is destroyed.
    kernel->SetActive(false);
    kernel->StopClock();
    if (WatchSession* session = SessionOfKernel(kernel)) {
        // The entry goes first: dropping the window link below ends in ForgetSession, which then
        // finds nothing left to do. The kernel also lets go of the session before the session
        // closes.
        sessions_.erase(session);
        session->StopPgnTransmission();
        session->SetWinLink(nullptr);
        kernel->SetSession(nullptr);
        session->Close();
    }
    // The link is looked up while the kernel still exists, but erased after it. The kernel was
    // built on a plain pointer to this link, so the link has to outlive it.
    const auto link = std::find_if(gameLinks_.begin(), gameLinks_.end(),
                                   [&](const auto& each) { return each->GetKernel() == kernel; });
    const auto found = std::find_if(kernels_.begin(), kernels_.end(),
                                    [&](const auto& each) { return each.get() == kernel; });
    // The flags are stored under the kernel's address. Left behind, they could be applied to a
    // later kernel created at the same address.
    boardFlags_.erase(kernel);
    if (found != kernels_.end())
        kernels_.erase(found);
    if (link != gameLinks_.end())
        gameLinks_.erase(link);
}

void MultiWatchGameWin::ToggleFollowing(MultiWatchGameKernel* kernel) {
    // A null kernel has no session, so this test also covers a menu board that belongs to no
    // kernel.
    WatchSession* session = SessionOfKernel(kernel);
    if (!session)
        return;
    const SString players = kernel->GetPlayersText(true);
    if (session->IsFollowing()) {
        session->TakeControl();
        ShowInfoText(GetMessageText(kMsgTookControl) + SString(": ") + players);
    } else {
        session->ResumeFollowing();
        ShowInfoText(GetMessageText(kMsgFollowsAgain) + SString(": ") + players);
    }
}

bool MultiWatchGameWin::FlipBoard() {
    return area_ && area_->FlipSelectedBoard() != nullptr;
}

bool MultiWatchGameWin::CopyGame() {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    if (!kernel)
        return false;
    kernel->CopyGame();
    return true;
}

bool MultiWatchGameWin::CopyPosition() {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    if (!kernel)
        return false;
    kernel->CopyPosition();
    return true;
}

bool MultiWatchGameWin::RefreshBroadcast() {
    WatchSession* session = SessionOfKernel(GetSelectedKernel());
    return session && session->IsChairman() && session->RefreshBroadcast();
}

bool MultiWatchGameWin::TogglePgnTransmission() {
    WatchSession* session = SessionOfKernel(GetSelectedKernel());
    return session && session->IsChairman() && session->TogglePgnTransmission();
}

bool MultiWatchGameWin::HasPgnTransmission() const {
    const WatchSession* session = SessionOfKernel(GetSelectedKernel());
    return session && session->HasPgnTransmission();
}

// ---- the broadcaster's board ----

void MultiWatchGameWin::SetHeaderAsker(HeaderAsker asker) {
    MultiWatchHeaderAsker() = std::move(asker);
}

bool MultiWatchGameWin::IsManualClockShown() const {
    const MultiWatchGameKernel* kernel = GetSelectedKernel();
    return kernel && clockInput_ && clockInput_->Holds(*kernel);
}

bool MultiWatchGameWin::ToggleManualClock() {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    if (!kernel || !IsBroadcast())
        return false;
    if (IsManualClockShown()) {
        // Releasing takes the input from this kernel alone; the registry stays and can go on
        // serving other boards.
        clockInput_->Release(*kernel);
        return true;
    }
    if (!clockInput_) {
        clockInput_ = std::make_unique<ClockInputRegistry>(
            [](ClockInputGame* game) { return CreateClockInput(game); });
        // The registry is made on first use and reports settled times through this link, which
        // leads to OnClockInput.
        clockInput_->settled =
            Link(this, static_cast<Link::Function>(&MultiWatchGameWin::OnClockInput));
    }
    return clockInput_->Show(*kernel);
}

long MultiWatchGameWin::OnClockInput(void* settled) {
    // The link carries a bare address, so it must be turned back into exactly the type that was
    // sent before the checked cast leads on to the derived kernel.
    auto* kernel =
        dynamic_cast<MultiWatchGameKernel*>(static_cast<GameDocument::PlayGameKernel*>(settled));
    std::int32_t white = 0;
    std::int32_t black = 0;
    if (!kernel || !clockInput_ || !clockInput_->GetTimes(*kernel, white, black))
        return 0;
    // The side to move is read once, so the local clock and the state sent to the session agree on
    // whose time runs.
    const bool blackToMove = kernel->IsBlackToMove();
    kernel->SetManualClockTimes(white, black, blackToMove);
    if (WatchSession* session = SessionOfKernel(kernel))
        session->SendClockState(white, black, blackToMove);
    return 0;
}

bool MultiWatchGameWin::EditGameHeader() {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    WatchSession* session = SessionOfKernel(kernel);
    if (!kernel || !session || !session->IsChairman())
        return false;
    const HeaderAsker& ask = MultiWatchHeaderAsker();
    // The asker edits the kernel's own header in place. If it returns false, nothing is redrawn
    // and no header is sent.
    if (!ask || !ask(kernel->GetGameHeader(), kernel->GetVariant()))
        return false;
    kernel->RefreshAll(false, true);
    UpdateCaption(kernel);
    session->SendPgnHeader();
    return true;
}

// ---- own broadcasts ----

void MultiWatchGameWin::SetFilesChooser(FilesChooser chooser) {
    MultiWatchFilesChooser() = std::move(chooser);
}

bool MultiWatchGameWin::AddTransmissions() {
    // The checks come before the chooser is called, so no dialog opens when there is no room for
    // another board or the selected game is not the user's broadcast.
    if (!IsBroadcast() || !CanAddBoard() || !MultiWatchFilesChooser())
        return false;
    const std::vector<SString> files = MultiWatchFilesChooser()();
    return !files.empty() && AddTransmissionsFromFiles(files);
}

WatchSession* MultiWatchGameWin::NextOwnBroadcast(bool first) {
    // The server has not numbered the broadcast the user just started: its board takes the
    // first file, unless an earlier choice put a game there already.
    if (first && !kernels_.empty())
        if (WatchSession* session = SessionOfKernel(kernels_.front().get());
            session && session->IsChairman() && session->GetId() == 0 &&
            session->GetBroadcastRecord().firstPlayerName.Len() == 0 &&
            session->GetBroadcastRecord().secondPlayerName.Len() == 0)
            return session;
    if (!CanAddBoard())
        return nullptr;
    // The session is owned here until it has found its board. AddSession takes it by reference and
    // refuses before storing it, so on failure it can simply be destroyed.
    std::unique_ptr<WatchSession> made = WatchSession::CreateOwnBroadcast(first_.GetHost());
    WatchSession* session = made.get();
    if (!AddSession(*session))
        return nullptr;
    // AddSession gives all boards the flags of a followed game; here they are replaced by those of
    // a board the user runs.
    SetKernelDisplayFlags(KernelOfSession(session), kOwnBoardFlags);
    // The session has to outlive this method, since the window's map and links hold plain pointers
    // to it. The lobby manager takes it over, or, without one, the window's own list.
    if (LobbyManager* lobby = GetLobbyManager())
        lobby->AddSession(std::move(made));
    else
        ownBroadcasts_.push_back(std::move(made));
    return session;
}

void MultiWatchGameWin::AnnounceBroadcast(const RZStartBroadcastData& record) {
    if (LobbyManager* lobby = GetLobbyManager())
        lobby->SendBroadcastStart(record);
}

bool MultiWatchGameWin::AddTransmissionsFromFiles(const std::vector<SString>& files) {
    bool announced = false;
    for (std::size_t index = 0; index < files.size(); ++index) {
        const bool first = index == 0;
        // The first file passes without a free board, because it can go to the board of the
        // broadcast just started. For a later file a full window ends the loop.
        if (!first && !CanAddBoard())
            break;
        RZGame game;
        if (!LoadLastTransmittedGame(files[index], game))
            continue;
        const RZStartBroadcastData record = BroadcastRecordOf(game.header);
        if (WatchSession* session = NextOwnBroadcast(first)) {
            // The names in the record also mark the board as taken: NextOwnBroadcast reuses the
            // first board only while both names are empty.
            session->TakeBroadcastRecord(record);
            if (MultiWatchGameKernel* kernel = KernelOfSession(session)) {
                kernel->SetGame(game);
                // The board shows the last position of the transmitted game, not its start.
                kernel->GotoEnd();
                kernel->SetDatabasePath(DirEntry(files[index]));
                UpdateCaption(kernel);
            }
        }
        AnnounceBroadcast(record);
        announced = true;
    }
    return announced;
}

bool MultiWatchGameWin::AddTransmissionsFromGames(const std::vector<std::int32_t>& gameIds) {
    LobbyManager* lobby = GetLobbyManager();
    if (!lobby || !lobby->GetLocalPlayer() || !lobby->GetGameList())
        return false;
    bool sent = false;
    for (std::size_t index = 0; index < gameIds.size() && CanAddBoard(); ++index) {
        const ClientGameItem* game = lobby->GetGameList()->FindById(gameIds[index]);
        // A number that is no longer in the lobby's list is skipped, and the remaining games are
        // still tried.
        if (!game)
            continue;
        WatchSession* session = NextOwnBroadcast(index == 0);
        if (!session)
            continue;
        // The session remembers which game it relays; the same number goes to the server in the
        // message below.
        session->relayedGame = game->gameId;
        RZStartBroadcastData record;
        record.firstPlayerName = game->name;
        record.secondPlayerName = game->secondName;
        record.broadcastValueA = game->whiteRating;
        record.broadcastValueB = game->blackRating;
        record.broadcastText = game->eventText;
        session->TakeBroadcastRecord(record);
        UpdateCaption(KernelOfSession(session));
        // The server relays the game's actions to the new session.
        SessionAction relay;
        relay.actionType = SessionActionType::kRelayGame;
        SocketsMessage message;
        relay.ToMessage(message);
        message.userId = lobby->GetLocalPlayerId();
        message.value = 1;
        message.aux2 = game->gameId;
        lobby->Send(message);
        sent = true;
    }
    return sent;
}

bool MultiWatchGameWin::InsertMoveText(int kind) {
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    if (!kernel || !IsBroadcast())
        return false;
    kernel->EditAnnotationText(kind);
    return true;
}

// ---- texts ----

SString MultiWatchGameWin::DescribeGame(MultiWatchGameKernel* kernel, bool shortForm) {
    if (!kernel)
        return SString();
    SString text = kernel->GetPlayersText(shortForm);
    const int result = kernel->GetResultCode();
    // A running game or a code out of range adds no result. With the players "A-B" and the event
    // "Open", a running game reads "A-B" in the short form and "A-B; Open" in the long one.
    // Without players the long form is just "Open", with no semicolon before it.
    if (result >= 0 && result < GameDocument::PlayGameKernel::kNoResult)
        text += SString(": ") + EvalValue(std::uint8_t(result)).GetResultText();
    if (!shortForm) {
        const SString event = kernel->GetGameHeader().tournament.GetDisplayName();
        if (text.Len() > 0 && event.Len() > 0)
            text += SString("; ");
        text += event;
    }
    return text;
}

void MultiWatchGameWin::UpdateTitle() {
    SString text = GetMessageText(IsBroadcast() ? kMsgBroadcastTitle : kMsgWatchTitle);
    if (MultiWatchGameKernel* kernel = GetSelectedKernel())
        text += SString(": ") + DescribeGame(kernel, false);
    // The text is kept in the window too, so it exists even when there is no frame to show it.
    title_ = text;
    if (MultiWatchGameKernel* kernel = GetSelectedKernel(); kernel && chat_)
        chat_->SetReceiversTitle(kernel->GetPlayersText(true));
    if (RZFrameWnd* frame = FindParentFrameWnd(this); frame && frame->GetHwnd())
        plat::SetWindowText(frame->GetHwnd(), text.GetStr());
}

void MultiWatchGameWin::RefreshPgnPane() {
    // A hidden PGN pane is not refreshed, which saves writing out the whole game at each move.
    if (!pgnPane_ || !IsPaneVisible(kPgnPane))
        return;
    MultiWatchGameKernel* kernel = GetSelectedKernel();
    pgnPane_->ShowGame(kernel ? &kernel->GetGame() : nullptr);
}

void MultiWatchGameWin::UpdateCaption(MultiWatchGameKernel* kernel) {
    if (!kernel)
        return;
    // Title and PGN pane show the selected game only, whereas the board's own caption is set for
    // any kernel.
    if (kernel == GetSelectedKernel()) {
        UpdateTitle();
        RefreshPgnPane();
    }
    if (area_)
        area_->SetCaption(kernel, DescribeGame(kernel, true), DescribeGame(kernel, false));
}

// ---- display flags ----

void MultiWatchGameWin::SetKernelDisplayFlags(MultiWatchGameKernel* kernel, std::uint32_t flags) {
    if (!kernel)
        return;
    kernel->SetNotationDisplayFlags(flags);
    // Zero stays zero, without the extra board flags, so that SaveLayoutAndClose can switch
    // everything off by passing 0.
    const std::uint32_t boardFlags = flags != 0 ? flags | kBoardExtraFlags : 0;
    // The flags are kept because a board can be created or rebuilt later; OnBoardCreated then
    // applies them to the new board.
    boardFlags_[kernel] = boardFlags;
    if (area_)
        area_->SetBoardDisplayFlags(area_->IndexOfKernel(kernel), boardFlags);
}

std::uint32_t MultiWatchGameWin::DisplayFlagsOf(const MultiWatchGameKernel* kernel) const {
    const WatchSession* session = SessionOfKernel(kernel);
    if (!session)
        return kFollowingFlags;
    // A broadcaster's board counts as the user's own even while its session is marked as
    // following; a watched game becomes so once the user takes control of it.
    return !session->IsFollowing() || session->IsChairman() ? kOwnBoardFlags : kFollowingFlags;
}

// ---- the board area's links ----

long MultiWatchGameWin::OnBoardCreated(void* created) {
    auto* board = static_cast<BoardWindow2D*>(created);
    // On a null pointer all kernels let go of their boards, so that the boards reported next are
    // dealt out afresh.
    if (!board) {
        for (const auto& kernel : kernels_)
            kernel->DetachBoard();
        return 0;
    }
    // The board goes to the first kernel without one, so boards and kernels pair up in list order:
    // after a full detach the first board reported belongs to kernel 0, the second to kernel 1.
    for (const auto& kernel : kernels_) {
        if (kernel->GetBoard())
            continue;
        kernel->SetBoard(board);
        board->doubleClick =
            Link(this, static_cast<Link::Function>(&MultiWatchGameWin::OnBoardDoubleClicked));
        board->squarePressed.Bind(this);
        if (const auto flags = boardFlags_.find(kernel.get()); area_ && flags != boardFlags_.end())
            area_->SetBoardDisplayFlags(area_->IndexOfBoard(board), flags->second);
        break;
    }
    return 0;
}

long MultiWatchGameWin::OnBoardDestroyed(void* destroyed) {
    if (MultiWatchGameKernel* kernel = KernelOfBoard(static_cast<BoardWindow2D*>(destroyed)))
        kernel->DetachBoard();
    return 0;
}

long MultiWatchGameWin::OnBoardSelected(void* board) {
    Activate(KernelOfBoard(static_cast<BoardWindow2D*>(board)));
    return 0;
}

void MultiWatchGameWin::OnBoardSquarePressed(BoardView& board, int /*square*/) {
    MultiWatchGameKernel* kernel = KernelOfBoard(&board);
    // A press on the board already selected must not run Activate again, which would refresh the
    // shared panes for nothing.
    if (kernel && kernel != GetSelectedKernel())
        Activate(kernel);
}

long MultiWatchGameWin::OnBoardDoubleClicked(void*) {
    // Maximizing lays the area out again, which can rebuild the very board whose double click is
    // being handled. The call is therefore posted and runs after that handler has returned.
    if (AsyncCaller* caller = GetAsyncCaller())
        caller->PostMemberCall(
            this, static_cast<Link::Function>(&MultiWatchGameWin::OnDeferredMaximize), nullptr);
    return 0;
}

long MultiWatchGameWin::OnDeferredMaximize(void*) {
    // The conditions are tested when the posted call arrives, because boards may have been removed
    // in the meantime. A single board has nothing to be maximized against.
    if (GetKernelCount() > 1 && area_ && area_->GetSelectedBoard())
        ToggleMaximized();
    return 0;
}

long MultiWatchGameWin::OnDeferredRemove(void* board) {
    // The count is tested here once more, since it may have dropped after the menu was shown, and
    // the last board is not removed this way. A board that no kernel holds any more is ignored by
    // RemoveBoard.
    if (GetKernelCount() > 1)
        RemoveBoard(static_cast<BoardWindow2D*>(board));
    return 0;
}

std::unique_ptr<RZPopupMenu> MultiWatchGameWin::BuildBoardMenu(BoardWindow2D* board) {
    auto menu = std::make_unique<RZPopupMenu>();
    const WatchSession* session = SessionOfKernel(KernelOfBoard(board));
    // The first item names what a click will do: a followed game offers to leave the broadcast,
    // any other to join it again.
    const bool following = session && session->IsFollowing();
    menu->AppendItem(kFollowCommand, GetMessageText(following ? kMsgUnplug : kMsgReplug));
    menu->AddSeparator();
    const bool several = GetKernelCount() > 1;
    menu->AppendItem(kMaximizeCommand,
                     GetMessageText(area_ && area_->IsMaximized() ? kMsgRestore : kMsgMaximize) +
                         SString("\tF6"));
    if (!several || !area_->GetSelectedBoard())
        menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    menu->AppendItem(kCloseBoardCommand, GetMessageText(kMsgCloseBoard));
    if (!several)
        menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    return menu;
}

long MultiWatchGameWin::OnBoardRightClick(void* event) {
    const auto* mouse = static_cast<const MouseEvent*>(event);
    if (!mouse || !area_)
        return 0;
    // The board under the pointer: the selected one, which the press selected.
    BoardWindow2D* board = area_->GetSelectedBoard();
    MultiWatchGameKernel* kernel = KernelOfBoard(board);
    if (!kernel)
        return 0;
    ShowInfoText(kernel->GetPlayersText(true));
    std::unique_ptr<RZPopupMenu> menu = BuildBoardMenu(board);
    // The command arrives in ProcessMenuCommand as a bare number, so the board is stored before
    // the menu opens.
    menuBoard_ = board;
    menu->TrackAt(board, *mouse);
    return 0;
}

bool MultiWatchGameWin::ProcessMenuCommand(unsigned long command) {
    switch (command) {
    case kFollowCommand:
        ToggleFollowing(KernelOfBoard(menuBoard_));
        return true;
    case kMaximizeCommand:
        ToggleMaximized();
        return true;
    case kCloseBoardCommand:
        // Closing from the menu is posted, because it destroys the board over which the menu is
        // being handled.
        if (AsyncCaller* caller = GetAsyncCaller())
            caller->PostMemberCall(
                this, static_cast<Link::Function>(&MultiWatchGameWin::OnDeferredRemove),
                menuBoard_);
        return true;
    default:
        return GridParentWindow::ProcessMenuCommand(command);
    }
}

void MultiWatchGameWin::ClosePane(Window* pane) {
    auto* engine = dynamic_cast<EngineOutputWindow*>(pane);
    // Only engine panes known to the set are unloaded. This happens while the pane still exists,
    // because the engine is found through its window.
    if (engine && enginePanes_ && enginePanes_->IndexOf(engine) >= 0)
        enginePanes_->UnloadEngine(enginePanes_->GetEngineManager().GetWindowEngine(engine));
    GridParentWindow::ClosePane(pane);
}

void MultiWatchGameWin::SaveLayoutAndClose(const DirEntry& path) {
    // The display flags of all boards are switched off and the clock input is closed before the
    // layout is written; the engines close afterwards.
    for (const auto& kernel : kernels_)
        SetKernelDisplayFlags(kernel.get(), 0);
    if (clockInput_)
        clockInput_->Close();
    GridParentWindow::SaveLayout(path);
    if (LocalEngineManager* engines = GetEngineManager())
        engines->CloseAllEngines();
}

bool MultiWatchGameWin::QueryClose() {
    return true;
}

void MultiWatchGameWin::ShowInfoText(const SString& text) {
    if (RZFrameWnd* frame = FindParentFrameWnd(this))
        frame->SetInfoText(text);
}

// ---- installation ----

namespace {

std::unique_ptr<Window> MakeMultiWatchWindow(Window* parent, GameSession& session) {
    return std::make_unique<MultiWatchGameWin>(parent, session);
}

} // namespace

std::vector<SString> ChooseTransmissionFiles() {
    std::vector<char> answer(kTransmissionNamesBytes, '\0');
    plat::CFileDialog dialog(1, plat::OFN_ALLOWMULTISELECT | plat::OFN_FILEMUSTEXIST);
    // The filter is a pair of label and pattern, each ended by a zero, with an extra zero closing
    // the list. It must stay a character array, since a string made from it would stop at the
    // first zero.
    static const char kFilter[] = "PGN (*.pgn)\0*.pgn\0\0";
    dialog.m_ofn.lpstrFilter = kFilter;
    // The dialog writes into this buffer, so the buffer must live until the names have been read
    // from it. Cancelling returns an empty list, which AddTransmissions treats as nothing to add.
    dialog.m_ofn.lpstrFile = answer.data();
    dialog.m_ofn.nMaxFile = plat::DWORD(answer.size());
    if (dialog.DoModal() != plat::IDOK)
        return {};
    return ChosenTransmissionFiles(answer);
}

void InstallMultiWatchWindows() {
    MultiWatchFrameWnd::SetContentMaker(&MakeMultiWatchWindow);
}
