#pragma once
// PlayQuarnGameWin: the play window of the product's play frame. On top of the play window it
// holds the product's own panes: the stake display (slot 4, "Serious"), the engine text (slot
// 5, "EngText") and the chat (slot 13, "Chat"), made while the window builds its panes and
// shown by the layouts and the toggles. It places them with the product's recipes (the strip
// panes limited to an aspect of 2 to 20, 100 to 2000 pixels wide and 60 to 160 high), keeps the
// main engine's pane (slot 26) apart from the engines of the further panes (27 to 30: hiding
// one unloads its engine, hiding 26 keeps the main engine), lets the engine-pane commands act
// only while the engine is switched off, sends Escape and Ctrl+F6 to the database window, and
// checks the tablebases before a match.
#include "app/playwindow/quarndialogs/devicewait.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/playwindow/window/playquarnlayouts.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

class AppParams;
class ChessPrintParams;
class EvaluationProfile;
class PrinterSetupParams;
class BackgroundAnalysis;
class EvaluatedVariation;
class ChatterWindow;
class D3CommandInterpreter;
class EngineTextWindow;
class GridLayoutRecipe;
class InGridWindow;
class PlayQuarnGameKernel;
class PlayQuarnGameWinLink;
class PlayingParams;
class PositionTree;
class PlayQuarnWinTraining;
class RZPopupMenu;
class EngineThreatSearch;
class MoveTutorWindow;
class SeriousModeDisplay;
namespace ChessEngine64 {
class DeviceManager;
class EngineSpec;
class EngineWrapper;
class OpeningsBook;
} // namespace ChessEngine64

class PlayQuarnGameWin : public PlayGameWin {
public:
    // Slots of the product's panes.
    static constexpr int kProfileSlot = 3;
    static constexpr int kSeriousSlot = 4;
    static constexpr int kEngineTextSlot = 5;
    static constexpr int kTutorSlot = 6;
    static constexpr int kSecondEngineSlot = 27;
    static constexpr int kLastAnalysisEngineSlot = 30;
    // The pane context menu's items: the main engine's pane and the evaluation profile.
    static constexpr unsigned long kToggleEnginePaneItem = 301;
    static constexpr unsigned long kToggleProfileItem = 302;
    // Titles: the chat, the engine text, the evaluation profile; the engine pane's menu item.
    static constexpr std::int32_t kMsgChatTitle = 181;
    static constexpr std::int32_t kMsgEngineTextTitle = 50169;
    static constexpr std::int32_t kMsgProfileTitle = 50099;
    static constexpr std::int32_t kMsgEnginePaneItem = 1686;
    // The questions before a match when endgame tablebases are missing.
    static constexpr std::int32_t kMsgNoSmallTablebases = 50116;
    static constexpr std::int32_t kMsgSomeSmallTablebases = 50117;
    static constexpr std::int32_t kMsgNoLargeTablebases = 50118;
    static constexpr std::int32_t kMsgSomeLargeTablebases = 50119;
    // The window's state word while a rated game runs.
    static constexpr std::uint32_t kSeriousStateFlags = 0x0DC70181;
    // The line counts of the main engine's pane.
    static constexpr int kMinLines = 1;
    static constexpr int kMaxLines = 64;
    // The strip panes' limits.
    static constexpr double kStripMinAspect = 2.0;
    static constexpr double kStripMaxAspect = 20.0;
    static constexpr int kStripMinWidth = 100;
    static constexpr int kStripMaxWidth = 2000;
    static constexpr int kStripMinHeight = 60;
    static constexpr int kStripMaxHeight = 160;
    // The question before the book's learn values are reset.
    static constexpr std::int32_t kMsgResetLearning = 399;
    // The learn flags a reset clears.
    static constexpr std::uint8_t kLearnResetMask = 0xC0;
    // Keys and modifiers the window takes itself.
    static constexpr std::uint16_t kKeyF6 = 773;
    static constexpr std::uint16_t kKeyEscape = 1281;
    static constexpr std::uint16_t kKeyBackspace = 1283;

    PlayQuarnGameWin(Window* parent, CGameFrameWnd* frame);
    // The product's panes go before the play window's.
    ~PlayQuarnGameWin() override;

    // ---- Panes ----
    // The play window's panes, then the stake display, the chat and the engine text.
    void CreatePanes() override;
    // The play window's placements, then SetUpPaneRecipes and OnCreated.
    void AfterCreatePanes() override;
    // Once the panes stand: the game the window kept when it closed last comes back, a
    // beginner starts at the friend level, and the clock pane shows the kernel's clock.
    void OnCreated();
    // A beginner (user type at most 1) in the first starts of the program, or with the first
    // level still pending, begins at the friend level: the value 700 for a beginner of type 0
    // whose first level was pending (the flag is cleared), else the negated friend handicap.
    // False (nothing changed) for other users.
    static bool BeginnerFriendValue(AppParams& app, std::int32_t starts,
                                    const PlayingParams* playing, std::int32_t& value);
    static constexpr std::int32_t kBeginnerFriendValue = 700;
    // The kernel's friend level at a beginner's value; the level display follows.
    void StartBeginnerAtFriendLevel();
    // The stake display in slot 4 with the strip limits; nothing when it exists.
    void CreateSeriousDisplayPane();
    // The chat in slot 13, titled, with the strip limits; its close hands the "Chatter" flag
    // back; nothing when it exists.
    void CreateChatterPane();
    // The engine text in slot 5, titled, with its own limits; nothing when it exists.
    virtual void CreateEngineTextPane();
    // The product's board pane (QuarnBoardAreaInGrid).
    std::unique_ptr<BoardAreaInGrid> MakeBoardAreaPane() override;
    // The product's book pane: the settings' current book in the product's opening-tree pane.
    BookInGameWindow* CreateBookPane() override;
    // The product's recipes of the evaluation profile, move tutor, main engine, chat, engine
    // text, edit and commands panes: placements around the board and the Shown column as the
    // visible flags of the panes the window has. The main engine's recipe is max(320, 0.35 W)
    // by H / 4 of the window's size.
    void SetUpPaneRecipes();
    // The strip limits into the recipe.
    static void ApplyStripLimits(GridLayoutRecipe& recipe);
    // The size the main engine's recipe asks for in a window of the size, in thousandths of
    // the window: 35 % of its width but at least 320 pixels (never more than the window), a
    // quarter of its height; the shares alone while the window has no size.
    static Size MainEngineRecipeSize(const Size& window);
    // The panes, then the play window, take the texture.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // A move tutor that does not agree to close keeps the window open (a shown tutor is
    // put away first); otherwise the engine manager remembers the main engine's settings.
    bool IsCloseBlocked() override;
    // When the window closes: the kernel lets its engine go and keeps the game as "Saved.game"
    // in its folder, the move tutor stops, gives up its engine and leaves the grid, then the
    // grid saves its arrangement.
    void SaveLayout(const DirEntry& path) override;
    // The game the window kept when it closed last, when the kernel has a folder for it and
    // no game of its own yet; false when nothing was restored.
    bool RestoreSavedGame();

    // ---- The evaluation profile (slot 3, "EvProf") ----
    // The profile pane for the kernel's game, titled, with the strip limits; nothing when it
    // exists.
    void CreateEvaluationProfilePane();
    EvaluationProfile* GetEvaluationProfile() const { return profile.get(); }
    // The preview of the printed profile in the frame (the program's print settings); true.
    bool PrintProfile(void* frame);
    // The same on the given settings; false when there is no profile or the preview did not
    // open.
    bool PrintProfileWith(void* frame, const ChessPrintParams& settings,
                          const PrinterSetupParams& printer);

    // ---- The move tutor (slot 6, "MvTutor") ----
    // The tutor pane for the kernel, a third of the grid wide and its full height; nothing
    // without a kernel or when it exists.
    void CreateMoveTutorPane();
    // With the coach's permission: a shown tutor gives up its engine and hides; a hidden one
    // gets a new engine loaded with the coach engine, shows and starts its timer. False when
    // the coach is not allowed or no engine could be loaded.
    bool ToggleMoveTutor();
    // The tutor gives up its engine and its pane closes.
    void CloseMoveTutor();
    // The tutor stops and clears its marks; with on and pane 6 shown its timer starts again.
    void RearmMoveTutor(bool on);
    // After a position change: re-arms the tutor when the engine is off or the user (or an
    // open colour) is to move.
    void OnPositionShown();
    // The first installed engine of the coach's preference list; false when none is installed.
    static bool FindCoachEngine(ChessEngine64::EngineSpec& result);
    MoveTutorWindow* GetMoveTutor() const { return moveTutorPane.get(); }

    // ---- Layouts ----
    // The product's arrangements of the layout commands: big notation (clock and notation on
    // the left, the board above the engine pane on the right), the board beside a column of
    // clock, notation and engine, the big engine pane, and all windows (board and chat on the
    // left, clock, notation, profile and engine stacked on the right).
    void LayoutBoardAndNotation() override;
    void LayoutNotationBesideBoard() override;
    void LayoutWithOneEngine() override;
    void LayoutBoardChatNotation() override;
    // All windows with the move tutor in a third column (shown when the tutor exists).
    virtual void LayoutAllWindowsWithTutor();
    // Clock and notation beside the board, the stake display below them with showSerious; the
    // main engine's pane hidden and turned to a single line.
    virtual void LayoutRatedGame(bool showSerious);
    // The book beside the board.
    virtual void LayoutBook();
    // Notation, engine and evaluation profile, stacked or side by side by the window's shape.
    virtual void LayoutProfile();
    // The arrangement of engine matches: ApplyEngineMatchLayout.
    virtual void LayoutEngineMatch() { ApplyEngineMatchLayout(); }
    // The match arrangement with the profile, without maximising the frame.
    virtual void LayoutMatchWithProfile();
    // Stores the arrangement for the mode's end, hides the notation's tabs (not in mode 3) and
    // switches to the mode's arrangement, the frame showing the mode's tool bar alone: 2
    // engine matches, 3 Monte Carlo play-outs, 4 shoot-outs, 5 analyses, 6 Auto232 matches.
    void ApplyModeLayout(int mode);
    // The main engine's pane without its variation board, down to one line, its lines past
    // the first no longer linked.
    void SetEnginePaneSingleLine();
    // The grid's measures the arrangements compute from: its size, the clock's height and the
    // height of the board area's bars.
    QuarnLayout::Frame GetQuarnLayoutFrame();
    // Writes the arrangement's recipes, shows its panes and gives the board the free space;
    // panes the window does not have keep their recipes and stay hidden.
    void WriteQuarnLayout(const QuarnLayout::Plan& plan);
    // The grid slot of a pane key of the arrangements; -1 for an unknown key.
    static int SlotOfKey(const std::string& key);
    // Called with the tool bar a mode shows alone (as an integer in the argument); set by the
    // frame.
    Link toolBarModeLink;

    // ---- The engine-match layout ----
    // The measures of the engine-match layout for a window of W x H pixels: a = 0.6 W for
    // the clock and engine panes, h1 = max(120, 0.12 H) for the profile, c the clock pane's
    // height, g = (H - h1 - c) / 2 for each engine pane, n for the notation's height.
    struct EngineMatchMeasures {
        int a = 0;
        int h1 = 0;
        int c = 0;
        int g = 0;
        int n = 0;
    };
    static EngineMatchMeasures MeasureEngineMatch(const Size& window, int clockHeight,
                                                  int boardBorder);
    // Clock, main and second engine, profile and notation at those measures, shown; the board
    // takes the rest.
    void ApplyEngineMatchLayout();

    // ---- Tactical training ----
    // The tactical training of captures, checks or defence; true.
    bool StartAttackTraining();
    bool StartCheckTraining();
    bool StartDefenceTraining();
    // The window's training (made on first use).
    PlayQuarnWinTraining& GetTacticalTraining();

    // ---- Toggles and pane tests ----
    bool ToggleEvaluationProfile() { return TogglePane(kProfileSlot); }
    bool ToggleEngineText() { return TogglePane(kEngineTextSlot); }
    // Flips "Chatter"; pane 13 follows the flag when its visibility differs. True.
    bool ToggleChatter();
    // Toggles pane 26; a pane now hidden with the engine switched off switches the engine on.
    bool ToggleEnginePane();
    // Clears "Chatter", then closes the chat pane.
    void CloseChatter();
    // The grid's visibility of pane 3, 5, 6 or 13 (any slot).
    bool IsProductPaneVisible(int slot) { return IsPaneVisible(slot); }

    // ---- Engine and analysis ----
    // The engine is switched off: the kernel analyses infinitely.
    bool IsEngineOff() const;
    // Switches the engine off (the kernel analyses) or on; false without a play kernel.
    bool SetEngineOff(bool off);
    // The first engine pane whose hiding unloads its engine: 27.
    static int FirstRemovableEnginePane() { return kSecondEngineSlot; }
    // Hiding pane 26 keeps the main engine; hiding 27 to 30 unloads theirs (the base).
    void HidePane(int index, bool relayout, bool capture) override;
    // Only while the engine is switched off, on the main engine's pane, held in 1..64.
    void ChangeMainEngineLines(int delta) override;
    // The main engine's text output goes to the engine-text pane (null: nothing).
    void HookEngineText(ChessEngine64::EngineWrapper* engine);

    // ---- Levels, forwarded to the product kernel (false without one) ----
    // The level, then a level refresh (the main engine's pane to one line, the level display).
    bool SetLevelFriend(bool newGame);
    bool SetLevelSparring(bool newGame);
    bool SetLevelHandicap(bool newGame);
    bool SetLevelFixedDepth();
    // A fixed time the kernel asks the user for.
    bool SetLevelFixedTime();
    bool SetLevelOptimal(bool adjustHash, bool checkBook);
    bool SetLevelOptimalWithPreset();
    // The engine switched off for good (no analysis); the level display refreshes.
    bool SwitchOffEngine();
    bool IsFriendMode() const;
    bool IsSparring() const;
    bool IsHandicap() const;
    bool IsFixedDepth() const;
    bool IsFixedTimeRunning() const;
    bool IsEngineOffIdle() const;
    bool IsTrainingKind(int kind) const;
    // The user doubles the stake; true.
    bool UserDoubles();
    void SetClockLimit(std::int32_t value);
    void SetEngineBook(ChessEngine64::OpeningsBook* book);

    // ---- The coach's hints and suggestions ----
    // The coach's states: idle, a hint, a coach hint, a coach suggestion.
    enum class CoachState { kIdle = 0, kHint = 1, kCoachHint = 2, kSuggestion = 3 };
    // Messages: the game is over; it is the program's turn.
    static constexpr std::int32_t kMsgGameOver = 81;
    static constexpr std::int32_t kMsgEnginesTurn = 1838;
    // The mark styles of a hint and of a suggestion.
    static constexpr int kHintMarkStyle = 3;
    static constexpr int kSuggestionMarkStyle = 1;
    // The lines a coach hint weighs.
    static constexpr std::int32_t kCoachHintLines = 2;
    // The engine's search for a hint at the depth (0: the playing settings' "HintDepth"); false
    // when the game is over (message 81), the coach is busy or no engine can search.
    bool Hint(int depth);
    // With the coach's permission: while the user (or an open colour) is to move, the search
    // for a coach hint; with the engine to move message 1838 with the user's name. False when
    // nothing started.
    bool CoachHint();
    // The search for a suggestion, whoever is to move.
    bool CoachSuggestion();
    // The coach's search ended: a hint's or suggestion's move is marked on the board, a coach
    // hint opens the coach's hint window on the engine's lines; the coach is idle again.
    long OnCoachFinished(void*);
    CoachState GetCoachState() const { return coachState; }

    // ---- Coach and analysis ----
    // The engine may move: the kernel plays a running game and the engine is not switched off.
    bool MayEngineMove() const;
    // A hint may be asked: the engine may move and the user (or an open colour) is to move.
    bool CanGiveHint() const;
    // A suggestion may be asked: the engine may move.
    bool CanSuggest() const { return MayEngineMove(); }
    // The coach-watching flag "Tutor" of the playing settings (true without them), and its
    // toggle; true.
    bool IsCoachWatching() const;
    bool ToggleCoachWatching();
    // Stops a running hint or threat search.
    long StopHintSearch(void*);
    // Shows the main engine's pane (slot 26, when there is one) and switches the engine off:
    // the kernel analyses.
    void StartInfiniteAnalysis();
    // The book pane's tab is visible.
    bool IsBookPaneShown() { return IsBookTabVisible(); }
    // With a shown book whose tree may be written: after question 399 the tree's learn values
    // are reset and the book pane refreshes (true when that ran); without a shown book the
    // window opens one.
    bool ResetBookLearning();
    // The notation pane's tab strip locked and hidden, the notation tab shown; and back.
    void HideNotationTabs();
    void ShowNotationTabs();
    // The playing settings the window reads (the program's; tests give their own).
    static void SetPlayingSettings(PlayingParams* settings);
    static PlayingParams* GetPlayingSettings();

    // ---- Context menu and keys ----
    // The grid's pane menu, then item 301 while pane 26 is hidden and 302 while pane 3 is.
    std::unique_ptr<RZPopupMenu> CreatePaneMenu() override;
    // 301 toggles pane 26 (hidden with the engine off: infinite analysis ends), 302 pane 3;
    // both true. Everything else goes to the play window.
    bool ProcessMenuCommand(unsigned long command) override;
    // Escape or Ctrl+F6 (no other modifier) bring the database window forward (made first
    // when there is none; swallowed while a long operation runs); other keys, and Escape in
    // full screen (which it leaves), go on.
    bool KeyInput(const KeyEvent& event) override;
    // The board's position searched in the database window's active list (the games that
    // reach it shown); while a long operation runs message 105 instead. True.
    bool SearchPositionInDatabase();
    bool FindPositionInDatabase() override { return SearchPositionInDatabase(); }
    static constexpr std::int32_t kMsgOperationRuns = 105;

    // ---- The book pane's tree book ----
    // What the book commands read from: a database of games, or a book of an older format.
    enum class BookSource { kDatabase, kOldBook };
    // Chooses the file of the source; false when cancelled. Null: the program's open dialog.
    using BookSourceChooser = std::function<bool(BookSource source, SString& path)>;
    void SetBookSourceChooser(BookSourceChooser chooser);
    // With the book pane's book open for writing: a database is chosen, then a range of its
    // games teaches the book (the learn dialog's choice of sides); false when nothing was
    // chosen, the book cannot be written or the learner failed.
    bool LearnBookFromGames();
    // The same with the import dialog: the games are added to the book and their "!" moves
    // of the chosen colour become its tournament lines.
    bool AddPriorityAnalysis();
    // A book of an older format is read into the book.
    bool ImportOldBook();

    // ---- Devices of a match between two computers ----
    // Waits until one of the program's devices is ready for the partner, with the device
    // dialog between rounds; false when there is no device list or the user gives up.
    bool WaitForDevices();
    // Removes the devices started for the match, the last first.
    void ReleaseDevices();

    // ---- The 3D character ----
    // The interpreter of a performing character's script (owned; null: none).
    void SetCommandInterpreter(std::unique_ptr<D3CommandInterpreter> created);
    D3CommandInterpreter* GetCommandInterpreter() const { return interpreter.get(); }

    // ---- Automatic play ----
    // The flag the tools set while matches, play-outs and analyses run: the engine panes'
    // failing-high reactions keep quiet then.
    void SetAutomaticPlay(bool on) { automaticPlay = on; }
    bool IsAutomaticPlay() const { return automaticPlay; }

    // ---- The engine panes' bound reports ----
    // Every new engine pane reports its engine's fail highs and fail lows to this window.
    void OnEnginePaneAdded(EngineOutputWindow* pane) override { InstallEngineOutputLinks(pane); }
    void InstallEngineOutputLinks(EngineOutputWindow* pane);
    // Outside automatic play: "FailHigh.wav" when the chess settings' sound switch is on, then
    // the talking opponent's first remark (a fail high) or second remark (a fail low), each
    // once between two moves.
    long OnEngineFailedHigh(void* pane);
    long OnEngineFailedLow(void* pane);

    // ---- Rated games, links ----
    bool IsSeriousMode() const { return seriousMode; }
    // A rated game starts (the state word 0x0DC70181) or ends (all bits).
    void SetSeriousMode(bool on);
    // Calls the cross-table link with the value; false when it is not set.
    bool CallCrossTableLink(int value);
    // Media recording does nothing in this window; true.
    bool RunMediaRecording() { return true; }
    // The cross table of a running tournament and the adjudication of a match.
    Link crossTableLink;
    Link adjudicationLink;

    // Before a match: questions 50116 to 50119 by the endgame groups present (see the
    // tablebase access); false when the user declines. True without tablebase access.
    static bool CheckTablebasesForMatch();

    // ---- Settings the window reads (the program's; tests give their own) ----
    static void SetAppSettings(AppParams* settings);
    static AppParams* GetAppSettings();

    ChatterWindow* GetChatterPane() const { return chatter.get(); }
    EngineTextWindow* GetEngineTextPane() const { return engineText.get(); }
    SeriousModeDisplay* GetSeriousDisplay() const { return serious.get(); }
    // The window's link as the product's; null before the window has a kernel.
    PlayQuarnGameWinLink* GetQuarnLink() const;

    // The kernel as the product's; null before the window has one.
    PlayQuarnGameKernel* GetQuarnKernel() const;

protected:
    // A PlayQuarnGameWinLink of this window.
    std::unique_ptr<GameKernelGameWinLink> CreateKernelLink() override;
    // The product play kernel on the link's kernel side; the program's engine answers the
    // user's moves until the main engine's pane plays for the kernel.
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override;

private:
    // The reaction to a reported bound with the opponent's first or second remark.
    void ReactToEngineBound(bool secondRemark);
    // Starts the coach's search in the state; false when the game is over, the coach is busy
    // or no engine can search.
    bool StartCoachSearch(CoachState state, int depth);
    // The hint window of the kernel's coach on the engine's lines (the best one when the engine
    // keeps no others); without a product kernel the move tutor explains the position.
    void OpenCoachHintDialog(ChessEngine64::EngineWrapper& engine, const EvaluatedVariation& best);
    // The engine the coach searches with: the product kernel's main engine, else the engine
    // that answers the user's moves.
    ChessEngine64::EngineWrapper* CoachEngine() const;
    bool IsGameOver() const;
    // After a level change: the main engine's pane leaves its lines, the level display
    // refreshes; the answer is passed through.
    bool RefreshLevel(bool changed);
    // The tree of the book pane's book when it may be written; null otherwise.
    PositionTree* GetBookPaneTree() const;
    bool ChooseBookSource(BookSource source, SString& path);
    void RefreshBookPane();
    // The real clock, the pause with messages flowing and the device dialog over the frame.
    DeviceWait::Hooks DeviceHooks(ChessEngine64::DeviceManager& devices);
    // The layouts' preparation: the book back among the notation's tabs, the further engines
    // closed (with engines: also their panes), the frame maximised with its tool bars (with
    // frame), every pane hidden.
    void PrepareLayout(bool closeEngines, bool frame);
    // The layouts' completion: the main engine's variation board, the grid rebuilt and
    // refreshed, the notation's tab again (with notationTab).
    void CompleteLayout(bool variationBoard, bool notationTab);
    // The main engine's pane of the rated-game, book, profile and match layouts: one line
    // without its variation board, its lines linked nowhere.
    void UnlinkEngineForRatedLayout();
    // The pane's texture, slot, key and close link.
    void PlaceProductPane(InGridWindow& pane, int slot, const char* key);
    long OnChatterClosed(void* pane);
    long OnPaneClosed(void* pane);
    long OnTutorClosed(void* pane);
    // The recipe of a product slot from its key, size and neighbours.
    void SetRecipe(int slot, const char* key, bool shown, const Size& size,
                   std::initializer_list<std::pair<const char*, const char*>> placements);

    std::unique_ptr<SeriousModeDisplay> serious;
    std::unique_ptr<EngineTextWindow> engineText;
    std::unique_ptr<ChatterWindow> chatter;
    std::unique_ptr<EvaluationProfile> profile;
    std::unique_ptr<EngineThreatSearch> threatSearch;
    std::unique_ptr<MoveTutorWindow> moveTutorPane;
    std::unique_ptr<PlayQuarnWinTraining> training;
    std::unique_ptr<BackgroundAnalysis> coachSearch;
    std::unique_ptr<D3CommandInterpreter> interpreter;
    BookSourceChooser bookSourceChooser;
    CoachState coachState = CoachState::kIdle;
    bool seriousMode = false;
    bool automaticPlay = false;
};
