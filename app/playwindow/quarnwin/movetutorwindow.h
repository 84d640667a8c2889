#pragma once
// MoveTutorWindow: the move tutor of the product's play window. While a game is played it
// lists every candidate move of the current position (at most 64) with the evaluation of the
// tutor's own engine and a short comment. After each move the play window re-arms it: 400 ms
// later it shows the last move, runs a short threat search (what would the opponent play if
// the side to move passed?) and then analyses the position with 64 lines, refreshing the list
// whenever the engine reaches a deeper depth. Selecting a candidate shows its line and its
// marks on the board; activating it plays it.
//
// The pane shows the last move (position text), a status line (the side to move while it
// prepares, then score and depth, the selected line, or that the book answers) and the list.
#include "app/core/window/deferredcall.h"
#include "app/engines/engineprogresslistener.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/play/tutorlineholder.h"
#include "app/play/tutorsearch.h"
#include "app/playwindow/quarnwin/movecommentator.h"
#include "app/toolkit/lists/figurinestringlistwindow.h"
#include "framework/base/link.h"
#include "framework/draw/font.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FigurineCenteredText;
class MoveTutorWindow;
class Position;
class TutorThreatSearch;
class WindowFrame3D;
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class MiniGameKernel;
}

// Where the tutor draws on the board: the marks of a candidate and single arrows.
class TutorBoard {
public:
    virtual ~TutorBoard() = default;
    // The marks replace those shown; empty marks clear them.
    virtual void ShowMarking(const BoardMarking& marking) = 0;
    // An arrow of the move in the mark colour joins the marks shown.
    virtual void ShowArrow(const ::Move& move, int colour) = 0;
};

// The board of a kernel.
class KernelTutorBoard : public TutorBoard {
public:
    explicit KernelTutorBoard(GameDocument::MiniGameKernel& kernel) : kernel(kernel) {}
    void ShowMarking(const BoardMarking& marking) override;
    void ShowArrow(const ::Move& move, int colour) override;

private:
    GameDocument::MiniGameKernel& kernel;
};

// The candidate list: a double click or Enter plays the selected candidate.
class MoveTutorList : public FigurineStringListWindow {
public:
    MoveTutorList(MoveTutorWindow* tutor, const Font& font);
    void ActivateLine() override;

private:
    MoveTutorWindow* tutor;
};

class MoveTutorWindow : public InGridWindow,
                        public TutorSearchListener,
                        public ChessEngine64::EngineProgressListener {
public:
    // The most candidates listed and marked, the lines the engine is asked for.
    static constexpr int kMaxCandidates = 64;
    // The delay after StartTimer, the pause before an analysis, the retry of a selection.
    static constexpr unsigned long kTimerMs = 400;
    static constexpr std::uint32_t kSelectionRetryMs = 10;
    // The colours of the threat arrow and of the selected candidate's arrow.
    static constexpr int kThreatArrowColour = 3;
    static constexpr std::uint8_t kCandidateArrowColour = 1;
    // A threat is noted after a move whose piece is worth at least this much more than what it
    // took; the threat arrow needs a score difference beyond this.
    static constexpr int kThreatMaterialGap = 100;
    static constexpr std::int32_t kThreatScoreGap = 100;
    // Catalog texts: title, White, Black, the analysis note, in book, depth, font, close.
    static constexpr std::int32_t kMsgTitle = 1830;
    static constexpr std::int32_t kMsgWhite = 62;
    static constexpr std::int32_t kMsgBlack = 63;
    static constexpr std::int32_t kMsgAnalysing = 439;
    static constexpr std::int32_t kMsgInBook = 88;
    static constexpr std::int32_t kMsgDepth = 89;
    static constexpr std::int32_t kMsgFont = 2868;
    static constexpr std::int32_t kMsgClose = 2;
    // The context menu's requests.
    static constexpr unsigned long kFontRequest = 0;
    static constexpr unsigned long kCloseRequest = 1;
    // Move-notation style with wider move texts.
    static constexpr int kWideNotationStyle = 4;

    // A tutor on the parent for the kernel's game, using the kernel's threat search and
    // drawing on the board (all not owned; without a board, the kernel's); no engine yet.
    MoveTutorWindow(Window* parent, GameDocument::MiniGameKernel& kernel,
                    TutorThreatSearch& threatSearch, TutorBoard* board = nullptr);
    ~MoveTutorWindow() override;

    // ---- What the play window and the commands call ----
    // Takes the engine (owned; null detaches and drops the one held).
    void SetEngine(std::unique_ptr<ChessEngine64::EngineWrapper> engine);
    ChessEngine64::EngineWrapper* GetEngine() const { return engine.get(); }
    // (Re)starts the 400 ms timer.
    void StartTimer();
    // Stops the timer, the threat search, the analysis and the engine.
    void StopAnalysis();
    // Empties the list (its cursor hidden until candidates come).
    void ClearCandidates();
    // Ends the tutor's life as an analyser: no later tick starts work; the engine goes.
    void Detach();
    // The threat line's first move as an arrow of colour 3 on the board, when there is one.
    bool ShowThreat();
    // The pane and the list take the texture; the texts its colour.
    void ApplyTexture(const Texture& texture);
    // Whether the tutor agrees to close: it stops first, then agrees unless a refresh runs,
    // it is pausing before an analysis or the threat search runs. A close it refuses for one of
    // those waits is asked again through the close link once the waits have ended.
    bool CanClose() override;
    // Whether the level is the sparring level (the depth notification is then ignored).
    std::function<bool()> isSparringLevel;
    // The analysis stops by itself at this depth (0: it runs until stopped).
    void SetAnalysisDepthLimit(std::int32_t depth) { search.SetDepthLimit(depth); }

    // ---- The steps (link targets and their work) ----
    // The tick: analyses the cursor's position (see AnalyseCursorPosition).
    long OnTimer(void*);
    // The engine's lines changed: a deeper depth refreshes the list (from the least depth on).
    void OnSearchProgress();
    // The engine's depth changed: outside the tutor's analysis, its main line (or that the book
    // answers) goes into the status text.
    void OnMainLine();
    // The engine's notices: its lines go to OnSearchProgress, its depth to OnMainLine.
    void LinesChanged(ChessEngine64::EngineWrapper& wrapper) override;
    void DepthChanged(ChessEngine64::EngineWrapper& wrapper) override;
    void TutorSearchFinished(TutorSearch& search) override;
    long OnCandidateSelected(void*);
    // Refreshes the list from the engine's lines; false when it did not run.
    bool RefreshCandidates();
    // The line into the status text (its moves, then its evaluation in brackets).
    void ShowLine(const EvaluatedVariation& line);
    // Plays the selected candidate's first move.
    void PlaySelectedCandidate();
    // The position text of the cursor's last move (the first move's number at the start).
    SString PositionText() const;
    // Whether the last move, at ply p of the game, notes a threat: its piece is worth at least
    // 100 more than what it took (a quiet move always).
    static bool MoveNotesThreat(int movedPiece, int capturedPiece);
    // The colourless value of a piece code: king 15000, queen 900, rook 500, bishop and knight
    // 325, pawn 100, none 0.
    static int PieceValue(int pieceCode);

    // ---- Fonts and menu ----
    // The tutor font for the requested font (see the header of the settings).
    void SetTutorFont(const Font& requested);
    // The font dialog; on OK the layout settings keep the font and the pane takes it.
    bool ChooseFont();
    void ShowContextMenu(const Point& point) override;
    // Request 0 chooses the font, 1 calls the close link; false.
    bool HandleCloseRequest(unsigned long request);
    bool ProcessMenuCommand(unsigned long command) override;

    // ---- Window ----
    void ArrangeClient() override;
    void PaintClient() override;
    void MouseButtonDown(const MouseEvent& event) override;

    // Called with the pane when the user closes it from its menu.
    Link closeLink;

    // ---- State for the play window and the tests ----
    MoveTutorList& GetList() const { return *list; }
    FigurineCenteredText& GetStatusText() const { return *statusText; }
    FigurineCenteredText& GetPositionTextWindow() const { return *positionText; }
    const std::vector<EvaluatedVariation>& GetCandidates() const { return candidates; }
    const BoardMarking& GetMarking(int index) const {
        return markings[static_cast<std::size_t>(index)];
    }
    Timer& GetTimer() { return timer; }
    bool IsClosed() const { return closed; }
    bool IsThreatNoted() const { return warningLine.IsFilled(); }
    bool IsAnalysisActive() const { return analysisActive; }
    TutorSearch& GetSearch() { return search; }

private:
    // The tick's work: the position text, the threat search, a short pause, then the analysis.
    // The threat search and the pause pump the messages, so a command may run inside them; when
    // it stops the tutor (a new position, another engine, the pane closing), the work ends there:
    // the position it began with may be gone, and the timer re-armed by the command starts over.
    void AnalyseCursorPosition();
    // Whether the tick's work goes on after a wait: nothing stopped the tutor meanwhile.
    bool TickGoesOn() const;
    // The engine's four notification links emptied.
    void ClearEngineLinks();
    void InstallEngineLinks();
    // The text of a move (with its number at the ply) played from the position.
    SString MoveText(const Position& before, const ::Move& move, int ply) const;
    // The list line of candidate i.
    SString CandidateLine(int index, const EvalScore& best);
    long OnSelectionRetry(void*);
    // Whether the tutor is inside one of its own waits (a refresh of the list, the pause before
    // an analysis, the threat search), which must end before the pane may go.
    bool InOwnWait() const;
    // The close refused during a wait: asked again through the close link once the tick and the
    // waits have ended, while the tutor still has its engine (a close that went another way
    // took it).
    long OnCloseRetry(void*);
    // A right click on a text shows the menu there.
    void ShowMenuOverText(const Window& text, const MouseEvent& event);
    long OnStatusRightClick(void* event);
    long OnPositionRightClick(void* event);

    GameDocument::MiniGameKernel& kernel;
    TutorThreatSearch& threatSearch;
    KernelTutorBoard kernelBoard;
    TutorBoard& board;
    std::unique_ptr<ChessEngine64::EngineWrapper> engine;
    std::unique_ptr<MoveTutorList> list;
    std::unique_ptr<FigurineCenteredText> statusText;
    std::unique_ptr<FigurineCenteredText> positionText;
    std::vector<EvaluatedVariation> candidates;
    std::unique_ptr<WindowFrame3D> listFrame;
    std::unique_ptr<WindowFrame3D> statusFrame;
    std::unique_ptr<WindowFrame3D> positionFrame;
    TutorSearch search;
    // The threat line after a move that gave material away.
    TutorLineHolder warningLine;
    MoveCommentator commentator;
    std::array<BoardMarking, kMaxCandidates> markings;
    Timer timer;
    DeferredCall selectionRetry;
    DeferredCall closeRetry;
    std::unique_ptr<Position> analysedPosition;
    Font font;
    std::int32_t deepestDepth = -1;
    std::int32_t minDepth = 1;
    bool ready = true;
    bool selectionBusy = false;
    bool closed = false;
    bool timerBusy = false;
    // The tutor was stopped since the tick began.
    bool interrupted = false;
    bool abortFill = false;
    bool refreshBusy = false;
    bool analysisActive = false;
};

// A tutor pane of the play window (its parent) for the kernel and its threat search.
std::unique_ptr<MoveTutorWindow> CreateMoveTutorWindow(Window* playWindow,
                                                       GameDocument::MiniGameKernel& kernel,
                                                       TutorThreatSearch& threatSearch);
