#pragma once
// EngineOutputWindow: the pane of a window that shows one engine's search: its name, the move
// it searches, its score with bound and trend, depth, nodes or speed, the elapsed time or a
// reported percentage, its lines (the history of its main line, or its several best lines),
// its refutation and the evaluation signal. The window's engine-pane set creates the pane; its
// engine manager pairs it with the wrapper that drives the engine, whose reports the pane
// shows. The pane reaches its window only through the window's engine link.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/engines/engineprogresslistener.h"
#include "app/engines/thinkresult.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/panes/engine/engineoutputlayout.h"
#include "app/panes/engine/engineoutputtexts.h"
#include "app/panes/engine/evaluationhistory.h"
#include "app/settings/searchinfoparams.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"
#include "framework/draw/color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EngineAnimationListener;
class EngineWinLink;
class FigurineFonts;
class EngineOutputCenteredText;
class EngineOutputFixedText;
class NodeText;
class EvaluationSignal;
class EvaluationWatch;
class BitmapButton;
class PushButton;
class EngineLineList;
class ReplayBoardWin;
class LogoWindow;
class Position;
class GameCursor;
class LocalEngineManager;
class RZConfig;
namespace ChessEngine64 {
class EngineWrapper;
}

class EngineOutputWindow : public InGridWindow, public ChessEngine64::EngineProgressListener {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;

    // Fewest and most lines a pane shows.
    static constexpr std::int32_t kMinLines = SearchInfoParams::kMinLines;
    static constexpr std::int32_t kMaxLines = SearchInfoParams::kMaxLines;
    // Row weights: a line, an information row, a highlighted line.
    static constexpr int kNormalWeight = 400;
    static constexpr int kInfoWeight = 300;
    static constexpr int kLineWeight = 700;
    // Row colour codes: plain, rising, falling, threat, refutation.
    static constexpr int kPlainColour = 0;
    static constexpr int kRisingColour = 2;
    static constexpr int kFallingColour = 12;
    static constexpr int kThreatColour = 4;
    static constexpr int kRefutationColour = 7;
    // Depth from which the evaluation signal follows the score.
    static constexpr int kSignalDepth = 3;
    // Message number of the name box without an engine.
    static constexpr int kMsgNoEngine = 39;

    // One row of the pane's lists.
    struct Row {
        SString text;
        int weight = kNormalWeight;
        int colour = kPlainColour;
        // The engine line the row shows, when it shows one.
        std::shared_ptr<const EvaluatedVariation> line;
    };

    // The engine state at one output: the move it would play, its score, depth, score bound
    // (+1 lower, -1 upper, 0 exact) and the number of the root move searched.
    struct Snapshot {
        ::Move move;
        EvalScore score;
        std::int16_t depth = -1;
        std::int32_t bound = 0;
        std::int32_t moveNumber = 0;
    };

    // A pane on the link's window for the set's engine manager (neither owned); instance is the
    // pane's number in its set, which names its settings group; the settings are read from the
    // engines file when one is given.
    EngineOutputWindow(EngineWinLink* link, LocalEngineManager* engines, int instance,
                       RZConfig* enginesFile, int style);
    ~EngineOutputWindow() override;

    // The engine paired with the pane in the manager; null when none.
    EngineWrapper* GetEngine() const;
    int GetInstance() const { return instance; }
    // Binds the pane to the wrapper's reports (search start, lines, depth, nodes, refutation).
    void AttachEngine(EngineWrapper* wrapper);

    // ---- Engine reports ----
    // A search starts: the display is reset.
    void OnSearchStarted(EngineWrapper* wrapper);
    // New results: the signal's judgement, the time box, then the lines or the main line.
    void OnEngineOutput(EngineWrapper* wrapper);
    // The depth or the searched move changed.
    void ShowSearchProgress(EngineWrapper* wrapper);
    // The node count changed.
    void ShowNodes(EngineWrapper* wrapper);
    // The refutation line changed.
    void ShowRefutation(EngineWrapper* wrapper);
    // The line being searched changed: where the arrangement gave it a place, the pane shows
    // the engine's current lines from their start, or the one line searched.
    void ShowCurrentLine(EngineWrapper* wrapper);
    const SString& GetCurrentLineText() const { return currentLineText; }
    // The engine is gone: the name box says so.
    void ShowNoEngine();
    // The pane for screen readers: a read-only text of what it shows, the engine's name, its
    // move, score, depth and time on the first lines and then its lines, one a line.
    bool DescribeAccessible(plat::AccessibleQuery& query) override;
    // Every box and list emptied.
    void ClearOutput();

    // ---- State ----
    // The engine's name in the name box and the title; empty shows no engine.
    void SetEngineName(const SString& name);
    const SString& GetEngineName() const { return engineName; }
    void SetBoardFlipped(bool flipped);
    bool IsBoardFlipped() const { return boardFlipped; }
    void SetEnginesAllowed(bool allowed) { enginesAllowed = allowed; }
    bool AreEnginesAllowed() const { return enginesAllowed; }
    // Marks the pane as the main engine's: its name box is tinted green while marked.
    void SetMainEngineMark(bool on);
    bool HasMainEngineMark() const { return mainEngineMark; }
    // The name box's background after a threat-mode change: salmon in threat mode, else the
    // pane's colour; nothing while the main-engine mark tints it.
    void RefreshNameBackground();
    // The name box's background colour (for the tests that look at it).
    const Color& GetNameBackground() const { return nameBackground; }
    // The position the engine analyses (not owned); a new one makes the engine forget its
    // search.
    void SetAnalysedCursor(GameCursor* cursor);
    // Threat analysis on or off; false, nothing changed, while output is suspended; a change
    // clears the output.
    bool SetThreatMode(bool on);
    bool IsThreatMode() const { return threatMode; }
    // Another part of the program borrows the engine: "---" in place of lines; mode 1 lets the
    // start button stop it still.
    void SuspendOutput(int mode);
    void ResumeOutput();
    bool IsSuspended() const { return suspended; }
    // Signal requests of the evaluation watch: 1 yellow, 2 red, -1 idle, else green.
    void SetSignalState(int code);
    EvaluationSignal& GetSignal() const { return *signal; }
    // The watch that judges the score after each move of the game.
    EvaluationWatch& GetWatch() const { return *watch; }
    // A new game: the watch starts over, the output is cleared and the engine named again.
    virtual void ResetForNewGame();

    // Multi-line mode: the pane shows its line count; single-line mode one line (the lock
    // goes). Switching keeps the count.
    void SetMultiLine(bool on);
    bool IsMultiLine() const { return settings.multiLine; }
    // The lines asked for: the count in multi-line mode, 1 otherwise.
    std::int32_t GetLineCount() const { return settings.lineCount; }
    // The more and fewer buttons (and the settings button) are shown only while on and where the
    // arrangement placed them.
    void ShowLineButtons(bool on);
    bool AreLineButtonsEnabled() const { return lineButtonsEnabled; }
    // Removes the click handlers of the more, fewer and settings buttons, with all also of the
    // start button (the play windows drive the pane themselves).
    void DetachButtons(bool all);
    // The time box shows the thinking time as hours, minutes and seconds.
    void ShowThinkingTime(std::uint32_t centiseconds);
    // Adds delta to the line count within 1 to 64 and restarts the engine with it; nothing in
    // single-line mode or when the count stays.
    void ChangeLineCount(std::int32_t delta);
    // The lock keeps the engine on its position while the game moves on (multi-line mode): the
    // manager leaves the pane's engine where it is; releasing it refreshes the kernel, so that
    // the engine analyses the game's position again.
    void ToggleLock();
    // The kernel goes back to the position the pane was locked on; false without one.
    bool GotoLockedPosition();
    bool IsLocked() const { return locked; }

    // The engine takes the pane's line count and evaluation window.
    void ApplySearchSettings();
    // The engine output options (lines, and the evaluation window of engines that search in
    // one) in multi-line mode with an engine; a changed count or window restarts the engine
    // with it. False when the user cancels or there is nothing to edit.
    bool EditSearchSettings();
    // Copies the pane's analysis (game title, FEN, engine, rows, user and date) to the
    // clipboard; false without a kernel.
    bool CopyAnalysisToClipboard();
    // Copies the engine's main line with its score and depth; false when it has no move.
    bool CopyMainLine();
    // The pane's search-information settings into or out of its group of the engines file.
    void SaveSearchInfo(RZConfig& config) const;
    void ReadSearchInfo(RZConfig& config);
    const SearchInfoParams& GetSearchInfo() const { return settings; }
    SearchInfoParams& GetSearchInfo() { return settings; }

    // Who hears new engine output as an animation for the board (the kernel; not owned, null
    // for none).
    void SetOutputLink(EngineAnimationListener* listener) { outputLink = listener; }
    EngineAnimationListener* GetOutputLink() const { return outputLink; }
    // The clock of the pane's times (milliseconds); the system's unless a test sets another.
    std::function<std::uint32_t()> clock;

    // ---- Context menu and commands ----
    // The pane's command numbers.
    enum CommandNumber : unsigned {
        kInsertLine = 9901,
        kInsertAllLines = 9902,
        kChangeEngine = 9904,
        kThreat = 9905,
        kABAnalysis = 9906,
        kMoreLines = 9907,
        kFewerLines = 9908,
        kSearchSettings = 9909,
        kNextBest = 9910,
        kSearchBetter = 9911,
        kSearchBetterMargin = 9912,
        kBetterMargin = 9913,
        kAnalysisToClipboard = 9914,
        kMainLineToClipboard = 9915,
        kLock = 9916,
        kGotoLock = 9917,
        kScrollInfo = 9919,
        kScrollNewMoves = 9920,
        kShowNextBest = 9921,
        kShowRefutation = 9922,
        kSmallBoard = 9923,
        kParamDisplay = 9925,
        kFont = 9926,
        kEngineOptions = 9927,
        kClosePane = 9929,
    };
    // One entry of the context menu: a command (number and text, checked or not), a separator
    // (number 0, no submenu) or a submenu (number 0, its entries).
    struct MenuEntry {
        unsigned number = 0;
        SString text;
        bool checked = false;
        std::vector<MenuEntry> submenu;
    };
    // The entries of the context menu in their order; command texts carry their shortcuts only
    // in the main engine's pane.
    std::vector<MenuEntry> BuildContextMenu() const;
    // The same for a menu opened at the point: "insert line" over a row with a line of the
    // several-line list.
    std::vector<MenuEntry> BuildContextMenu(const Point& at) const;
    // The rows the pane shows: the several-line list when it has rows, else the single list.
    const std::vector<Row>& GetVisibleList() const;
    // Whether the shown row at the point (pane coordinates, as last painted) carries a line.
    bool HasLineAt(const Point& point) const;
    void ShowContextMenu(const Point& point) override;
    // Runs a command of the pane's menu; always false (the command slot of the grid pane).
    bool ProcessMenuCommand(unsigned long command) override;
    // Every line of the several-line list goes into the game as a variation commented with the
    // engine's name and the line's number; rows without a line are skipped.
    void InsertAllLines();
    // The line of the row where the menu was opened, else the newest line shown (or the main
    // line), goes into the game.
    void InsertCurrentLine();
    // The same for a menu opened at the point.
    void InsertLineAt(const Point& point);
    // The line goes into the game at the analysed position, as a variation when a move follows
    // there; the comment (when not empty) goes before its first move, the line's score after
    // its last. The analysed cursor stays where it was.
    void InsertLineIntoGame(const SString& comment, const EvaluatedVariation& line);
    // Lines may go into the game: bit 0x40 of the kernel's display flags.
    bool CanInsertLines() const;
    static constexpr int kInsertLinesFlag = 0x40;
    // The start button: stops a searching engine or starts it on the analysed position in
    // multi-line mode; in single-line mode the kernel plays the engine's move.
    void OnStartButton();
    // The start button's text: running, or idle in multi-line mode.
    void SetStartButtonState(bool running);
    // Told after a click on the start button has been handled.
    Link startNotify;
    // Told (with the pane) for every output whose score the engine reports as a lower bound
    // (the search failed high) or as an upper bound (it failed low).
    Link failHighNotify;
    Link failLowNotify;
    // Whether the pane's engine is the manager's main engine.
    bool IsMainEngine() const;
    // The manager switches the main engine's threat analysis, which calls SetThreatMode back.
    void ToggleThreatMode();
    // The engine searches its next best move, or a better one (by the better margin with
    // withMargin); nothing without a move found or when the engine cannot.
    void RequestNextBest();
    void SearchBetter(bool withMargin);
    // The window compares this engine with another (engines allowed only).
    void RequestABAnalysis();
    // Asks for the better margin (-200 to 200) under message 3658; false when cancelled.
    bool EditBetterMargin();
    // The margin of the search-better command with margin: -200 to 200; false outside.
    bool SetBetterMargin(std::int32_t margin);
    // The display switches of single-line mode.
    void ToggleScrollInfo() { settings.scrollInfo = !settings.scrollInfo; }
    void ToggleParamDisplay();
    void ToggleVarBoard() { settings.varBoard = !settings.varBoard; }
    // The node box's click: a choice of the node count (1) or the speed (2), preselected
    // as shown; cancel keeps the display.
    void ChooseNodeDisplay();
    // The engine's options in the engine-options dialog; on OK the running search restarts
    // with them. False without an engine whose options can be edited, or on Cancel.
    bool EditEngineOptions();
    // The font dialog from the pane's font; on OK the pane, its boxes and lines take it and
    // the settings keep it. False on Cancel.
    bool ChooseFont();
    // Gives the boxes and the main-line text the pane's font (bold where the box is).
    void ApplyFont();
    // The text windows (for the tests that look at them).
    EngineOutputCenteredText& GetNameBox() const { return *nameBox; }
    NodeText& GetNodeBox() const { return *nodeBox; }
    PushButton& GetStartButton() const { return *startButton; }
    BitmapButton& GetMoreButton() const { return *moreButton; }
    EngineOutputFixedText& GetFixedText() const { return *fixedText; }

    // ---- The display's parts (what is drawn) ----
    const SString& GetNameText() const { return nameText; }
    const SString& GetMoveText() const { return moveText; }
    const SString& GetScoreText() const { return scoreText; }
    const SString& GetDepthText() const { return depthText; }
    const SString& GetNodeText() const { return nodeText; }
    const SString& GetTimeText() const { return timeText; }
    int GetTimeColour() const { return timeColour; }
    const std::vector<Row>& GetSingleRows() const { return singleRows; }
    const std::vector<Row>& GetMultiRows() const { return multiRows; }
    const EngineOutputTexts::Units& GetUnits() const { return units; }

    // ---- The steps of the display (each also run by the reports above) ----
    // The signal's judgement of a new output: +1/-1 a bound, +2/-2 a bound resolved at the
    // same depth and move, 0 none; scoreForSide is the new score from the side to move's view.
    // A reported bound first tells failHighNotify or failLowNotify.
    int JudgeSnapshot(Snapshot snap, std::int32_t scoreForSide);
    // The arrows follow a rise or fall for two updates, then the grey lamp returns.
    void ShowTrendSignal(int result);
    // The multi list shows the engine's lines (fewer lines than rows empty it first).
    void ShowLineRows(const std::vector<EvaluatedVariation>& lines);
    // The rows the next-best lines take above the engine's lines: 0 when they are not shown
    // or there are none, else one per line and an empty row below them.
    int GetNextBestRowCount() const;
    // In the special edition with "RecordEvals" set: the engine's name, the score, the main line
    // and its information go to the design set's evaluation record.
    void RecordEvaluation(const EvaluatedVariation& line, const SString& info);
    // The single list takes the main line and its information rows.
    void ShowMainLineRows(const EvaluatedVariation& line, const SString& info, bool blackView);
    // Whether the pane shows its engine's logo in the header's free room (off until the window
    // that shows engine logos switches it on).
    void SetLogoShown(bool on);
    LogoWindow* GetLogo() const { return logo.get(); }
    // The small board replays the line from the position (none: nothing).
    void ShowLineOnBoard(const Position* position, const EvaluatedVariation& line);
    ReplayBoardWin* GetBoard() const { return board.get(); }
    // The node box for a node count and the engine's own speed figure (0 for none).
    void ShowNodeFigures(std::uint64_t nodes, std::uint64_t engineSpeed);
    // The time box for a reported percentage (-1 none).
    void ShowPercent(std::int32_t percent);

    // The grid's layout call: nothing while an arrangement runs, else DoArrange.
    void ArrangeClient() override;
    // The arrangement: boxes, buttons, signal, logo, small board and list for the client size.
    void DoArrange();
    // The places of the last arrangement.
    const EngineOutputLayout::Result& GetArrangement() const { return layout; }
    void PaintClient() override;

private:
    // The attached wrapper's reports, each shown as its own operation does.
    void ResultReset(EngineWrapper& wrapper) override;
    void LinesChanged(EngineWrapper& wrapper) override;
    void DepthChanged(EngineWrapper& wrapper) override;
    void NodesChanged(EngineWrapper& wrapper) override;
    void RefutationChanged(EngineWrapper& wrapper) override;
    void SampleChanged(EngineWrapper& wrapper) override;
    std::uint32_t Now() const;
    // The main line's score and position: the history's side, the judgement's side.
    bool IsBlackToMove(EngineWrapper* wrapper) const;
    int JudgeEvaluation(EngineWrapper* wrapper);
    bool ShowLines(EngineWrapper* wrapper);
    void ShowMainLine(EngineWrapper* wrapper);
    void ReplaceRow(std::vector<Row>& rows, std::size_t index, const Row& row);
    // The engine's lines from the row on.
    void ShowLineRows(const std::vector<EvaluatedVariation>& lines, std::size_t first);
    // Whether next-best rows are due: shown, and lines found in the engine's position (a
    // list of another position is emptied).
    bool HasNextBestRows(EngineWrapper* wrapper);
    // Appends the next-best lines (weight 300, colour 7) and an empty row: in the multi list
    // score and line; in the single list the line and its figures in two rows with the
    // parameters in their own rows, else score and line.
    void AddNextBestRows(std::vector<Row>& rows) const;
    // Sends the main line to the board as an engine animation.
    void AnimateLine(const Position* position, const EvaluatedVariation& line);
    // The buttons' click handlers.
    long OnStartClick(void*);
    long OnMoreClick(void*);
    long OnFewerClick(void*);
    long OnSettingsClick(void*);
    long OnNameClick(void*);
    // The shown row at the point, as last painted; null outside the rows.
    const Row* RowAt(const Point& point) const;
    // Binds the buttons' and the name box's clicks to their handlers.
    void AttachButtons();
    // The start button's width: its longer text (running or idle) and a margin, at least 35.
    int GetButtonWidth(FigurineFonts& fonts) const;
    // The boxes and the main-line text show the pane's texts; the main-line text stands in the
    // list's place while the single list shows the main line as plain text.
    void SyncTextWindows();
    void PlaceTextWindows(const Point& origin);
    bool ShowsFixedText() const;
    // Places and shows the buttons where the arrangement put them.
    void PlaceButtons(const Point& origin);
    // Sets or releases the lock (the position is remembered while locked).
    void SetLock(bool on);
    // Makes, places or removes the small board as the arrangement decided.
    void PlaceBoard(const Point& origin);
    // Rebuilds the logo for the room the arrangement left, or removes it.
    void UpdateLogo(const Point& origin);

    EngineWinLink* link;         // not owned
    LocalEngineManager* engines; // not owned
    int instance;
    SearchInfoParams settings;
    EngineOutputTexts::Units units;
    SString engineName;
    SString nameText, moveText, scoreText, depthText, nodeText, timeText;
    SString currentLineText;
    int timeColour = 0;
    std::vector<Row> singleRows;
    std::vector<Row> multiRows;
    EngineOutputLayout::Result layout;
    std::unique_ptr<EvaluationSignal> signal;
    std::unique_ptr<ReplayBoardWin> board;
    std::unique_ptr<LogoWindow> logo;
    std::unique_ptr<PushButton> startButton;
    std::unique_ptr<BitmapButton> moreButton;
    std::unique_ptr<BitmapButton> fewerButton;
    std::unique_ptr<BitmapButton> settingsButton;
    std::unique_ptr<EngineOutputCenteredText> nameBox;
    std::unique_ptr<EngineOutputCenteredText> moveBox;
    std::unique_ptr<EngineOutputCenteredText> timeBox;
    std::unique_ptr<EngineOutputCenteredText> scoreBox;
    std::unique_ptr<EngineOutputCenteredText> depthBox;
    std::unique_ptr<NodeText> nodeBox;
    std::unique_ptr<EngineOutputFixedText> fixedText;
    std::unique_ptr<EngineLineList> nextBest;
    std::unique_ptr<Position> lockedPosition;
    bool logoShown = false;
    std::unique_ptr<EvaluationWatch> watch;
    EvaluationHistory history;
    Snapshot previous;
    EvaluatedVariation mainLine;
    std::vector<EvaluatedVariation> lines;
    GameCursor* analysedCursor = nullptr; // not owned
    std::uint64_t shownNodes = 0;
    std::size_t shownNextBestRows = 0; // the next-best rows atop the multi list
    Point lastClick;                   // where the context menu was opened last
    int paintedRowHeight = 0;          // the list's row height at the last paint
    CRectangle paintedList;            // the list's area at the last paint
    std::int32_t currentMoveNumber = 0;
    std::uint32_t searchStart = 0;
    ::Move lastFirstMove;
    bool sameFirstMove = false;
    int signalHold = 0;
    bool boardFlipped = false;
    bool enginesAllowed = true;
    bool mainEngineMark = false;
    bool suspended = false;
    bool stopPermitted = false;
    bool threatMode = false;
    bool locked = false;
    bool lineButtonsEnabled = true;
    bool arranging = false;
    Color nameBackground;
    EngineAnimationListener* outputLink = nullptr;
};
