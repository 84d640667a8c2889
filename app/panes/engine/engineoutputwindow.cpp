/*
 * Runs the pane that shows an engine's search. The engine wrapper reports through its links; the
 * reports become texts and rows held in the pane, and Invalidate asks for a paint that copies them
 * into the child windows or draws them. Several lines go to multiRows and a single main line to
 * singleRows, and multiRows wins whenever it holds anything. OnSearchStarted has to run before a
 * new search's output, since it resets the texts, the start time and the snapshot used to judge
 * rises and falls. DoArrange computes the layout that the placing and painting methods read.
 */
#include "app/panes/engine/engineoutputwindow.h"

#include "app/boards/board/engineanimation.h"
#include "app/boards/board/logowindow.h"
#include "app/boards/replay/replayboardwin.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/fontdialog.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "app/looks/enginelogos/namelogopainter.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/engine/enginecommandtexts.h"
#include "app/panes/engine/enginelinelist.h"
#include "app/panes/engine/engineoutputlayout.h"
#include "app/panes/engine/engineoutputtextwindows.h"
#include "app/panes/engine/evaluationsignal.h"
#include "app/panes/engine/evaluationwatch.h"
#include "app/panes/enginedialogs/enginelinesdialog.h"
#include "app/panes/enginedialogs/engineoptionseditor.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/command.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/brush.h"
#include "framework/draw/region.h"
#include "framework/window/button.h"
#include "framework/window/clipboard.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/clock.h"
#include "platform/window/accessibility.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Updates a shown rise or fall stays before the grey lamp returns.
constexpr int kSignalHold = 2;
// Scores and changes that make a resolved bound no news.
constexpr std::int32_t kLosingScore = -100;
constexpr std::int32_t kWinningScore = 200;
constexpr std::int32_t kLeastChange = 30;
// The row a suspended pane shows in place of lines.
constexpr const char* kSuspendedRow = "---";
// The font metric added to a row's height, and the buttons' least width.
constexpr int kRowGap = 3;
// The space above the first row of the list.
constexpr int kListTopMargin = 2;
constexpr int kLeastButtonWidth = 35;
// The entry mode of inserted moves (overwrite a continuation) and the key of their comment.
constexpr int kOverwriteMode = 128;
constexpr int kCommentLanguage = 7;
// The buttons' pictures and the start button's texts.
constexpr unsigned kMoreBitmap = 25130;
constexpr unsigned kFewerBitmap = 25131;
constexpr unsigned kSettingsBitmap = 25132;
constexpr int kMsgRunning = 633;
constexpr int kMsgIdle = 1019;
// Screens with more colour bits than this get the name box's own tints, others named colours.
constexpr int kPaletteDepth = 8;
// The name box of the main engine's pane, and in threat mode.
const Color kMainEngineTint(207u << 8, 242u << 8, 195u << 8);
const Color kThreatTint(250u << 8, 187u << 8, 167u << 8);

bool HasTrueColours() {
    return SystemInfo::GetColorDepth() > kPaletteDepth;
}

// The piece font of the small board.
constexpr const char* kBoardFont = "DiagramTTArdenix";

// The text and the marker are left out of the comparison, so one move written in two ways still
// counts as the same.
bool SameMove(const ::Move& a, const ::Move& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}
} // namespace

// link, engines and enginesFile may each be null. The settings are loaded first because
// lineButtonsEnabled copies a value from them. The child windows have to exist before
// AttachButtons, ApplyFont and SetStartButtonState run, as those use them without a test.
EngineOutputWindow::EngineOutputWindow(EngineWinLink* link, LocalEngineManager* engines,
                                       int instance, RZConfig* enginesFile, int style)
    : InGridWindow(link ? link->GetWindow() : nullptr, SString(), style), link(link),
      engines(engines), instance(instance), settings(instance) {
    if (enginesFile)
        settings.LoadFrom(*enginesFile);
    lineButtonsEnabled = settings.multiLine;
    // The pane keeps the address of the kernel's cursor and does not own it. The cursor has to
    // outlive this use or be replaced through SetAnalysedCursor.
    if (link)
        if (GameDocument::MiniGameKernel* kernel = link->GetKernel())
            analysedCursor = &kernel->GetCursor();
    signal = std::make_unique<EvaluationSignal>(this);
    signal->Show();
    watch = std::make_unique<EvaluationWatch>(this, engines);
    startButton = std::make_unique<PushButton>(this, 0);
    moreButton = std::make_unique<BitmapButton>(this, Bitmap(kMoreBitmap));
    fewerButton = std::make_unique<BitmapButton>(this, Bitmap(kFewerBitmap));
    settingsButton = std::make_unique<BitmapButton>(this, Bitmap(kSettingsBitmap));
    nameBox = std::make_unique<EngineOutputCenteredText>(this);
    moveBox = std::make_unique<EngineOutputCenteredText>(this);
    timeBox = std::make_unique<EngineOutputCenteredText>(this);
    scoreBox = std::make_unique<EngineOutputCenteredText>(this);
    depthBox = std::make_unique<EngineOutputCenteredText>(this);
    nodeBox = std::make_unique<NodeText>(this);
    fixedText = std::make_unique<EngineOutputFixedText>(this);
    AttachButtons();
    ApplyFont();
    SetStartButtonState(true);
    ShowNoEngine();
}

// The wrapper holds this pane as the target of the links set by AttachEngine, and would go on
// reporting to a destroyed object if they stayed. The engine is looked up through the manager
// here, so the manager must still exist when the pane goes.
EngineOutputWindow::~EngineOutputWindow() {
    if (EngineWrapper* wrapper = GetEngine())
        wrapper->ClearLinks();
}

// The engine is looked up on each call and not stored, so a change in the manager shows at once.
// The result may be null, and callers test it each time.
EngineOutputWindow::EngineWrapper* EngineOutputWindow::GetEngine() const {
    return engines ? engines->GetWindowEngine(this) : nullptr;
}

// Elapsed times are formed as Now() - searchStart in unsigned 32-bit arithmetic, which stays right
// when the tick counter wraps: a start at 0xFFFFFF00 and a present value of 0x100 give 512 ms. A
// clock set in the pane replaces the system's tick count.
std::uint32_t EngineOutputWindow::Now() const {
    return clock ? clock() : plat::GetTickCount();
}

// The six links lead to the small methods below, each of which passes the report on to one display
// method. They are cleared again in the destructor.
void EngineOutputWindow::AttachEngine(EngineWrapper* wrapper) {
    if (!wrapper)
        return;
    wrapper->SetResultResetLink(this);
    wrapper->SetLinesLink(this);
    wrapper->SetDepthLink(this);
    wrapper->SetNodesLink(this);
    wrapper->SetRefutationLink(this);
    wrapper->SetSampleLink(this);
}

void EngineOutputWindow::ResultReset(EngineWrapper& wrapper) {
    OnSearchStarted(&wrapper);
}

void EngineOutputWindow::LinesChanged(EngineWrapper& wrapper) {
    OnEngineOutput(&wrapper);
}

void EngineOutputWindow::DepthChanged(EngineWrapper& wrapper) {
    ShowSearchProgress(&wrapper);
}

void EngineOutputWindow::NodesChanged(EngineWrapper& wrapper) {
    ShowNodes(&wrapper);
}

void EngineOutputWindow::SampleChanged(EngineWrapper& wrapper) {
    ShowCurrentLine(&wrapper);
}

void EngineOutputWindow::RefutationChanged(EngineWrapper& wrapper) {
    ShowRefutation(&wrapper);
}

// ---- Engine reports ----

void EngineOutputWindow::OnSearchStarted(EngineWrapper* wrapper) {
    // A fresh snapshot keeps the first output of this search from being judged against the last
    // output of the one before, which belonged to another search or position.
    previous = Snapshot();
    currentMoveNumber = 0;
    shownNodes = 0;
    searchStart = Now();
    signal->ResetIdle();
    history.Clear();
    SString name;
    if (wrapper && wrapper->GetEngineName(name, false))
        nameText = name;
    // A single blank marks an unused text. SyncTextWindows relies on its length of 1 to leave the
    // depth box without its "Depth = " label.
    moveText = depthText = scoreText = timeText = nodeText = currentLineText = SString(" ");
    timeColour = 0;
    singleRows.clear();
    multiRows.clear();
    shownNextBestRows = 0;
    // The lines found before in this position stand above the new search's lines.
    if (HasNextBestRows(wrapper)) {
        if (settings.multiLine && settings.lineCount > 1) {
            AddNextBestRows(multiRows);
            // This has to equal the number of rows just added, the stored lines plus one blank
            // row. ShowLines compares it with the present count to find out whether the block
            // above the lines has changed.
            shownNextBestRows = static_cast<std::size_t>(GetNextBestRowCount());
        } else if (settings.scrollInfo) {
            AddNextBestRows(singleRows);
        }
    }
    signal->ShowIdle();
    // The watch gets the position only for an engine the manager knows, and only when there is a
    // cursor to read it from.
    if (analysedCursor && wrapper && engines && engines->Contains(wrapper))
        watch->NewPosition(*analysedCursor);
    Invalidate();
}

// The order matters: ClearOutput ends by putting the no-engine message into the name box, so the
// engine's name has to be set after it.
void EngineOutputWindow::ResetForNewGame() {
    watch->Reset();
    ClearOutput();
    if (EngineWrapper* wrapper = GetEngine(); wrapper && wrapper->GetEngine())
        SetEngineName(wrapper->GetDisplayName());
}

void EngineOutputWindow::OnEngineOutput(EngineWrapper* wrapper) {
    if (!wrapper)
        return;
    // A suspended pane returns before the evaluation is judged, so the lamp, the stored snapshot
    // and the watch stay as they were until output resumes.
    if (suspended) {
        singleRows.assign(1, Row{SString(kSuspendedRow), kNormalWeight, kPlainColour, nullptr});
        Invalidate();
        return;
    }
    JudgeEvaluation(wrapper);
    watch->OnEngineUpdate(wrapper);
    // The time box has two uses: while the engine ponders it holds the move pondered on, otherwise
    // the reported percentage. ShowPercent clears a leftover ponder move because that text has no
    // colon or percent sign.
    if (wrapper->IsPondering()) {
        const ::Move& ponder = wrapper->GetPonderMove();
        timeText =
            ponder.IsNull() ? SString() : EngineOutputTexts::LineText(std::vector<::Move>{ponder});
    } else {
        ShowPercent(wrapper->GetReportedPercent());
    }
    // ShowLines answers false in single-line mode and also when the engine has no list yet, and
    // the main line is shown in its place.
    if (!ShowLines(wrapper))
        ShowMainLine(wrapper);
    Invalidate();
    plat::NotifyWinEvent(plat::EVENT_OBJECT_TEXTCHANGE, GetHWND(), plat::OBJID_CLIENT,
                         plat::CHILDID_SELF);
}

// Builds the pane's content as plain text for accessibility clients. The name comes first, then
// the boxes on one line, then one line for each visible row. Empty parts are left out, so two
// blanks separate only parts that have a length; a text reset to one blank counts as a part.
bool EngineOutputWindow::DescribeAccessible(plat::AccessibleQuery& query) {
    query.role = plat::AccessibleRole::EditableText;
    query.name = engineName.Len() != 0 ? engineName.GetStr() : "Engine";
    query.hasText = true;
    query.multiLine = true;
    const auto line = [&query](std::initializer_list<const SString*> parts) {
        std::string joined;
        for (const SString* part : parts) {
            if (part->Len() == 0)
                continue;
            if (!joined.empty())
                joined += "  ";
            joined += part->GetStr();
        }
        if (joined.empty())
            return;
        if (!query.text.empty())
            query.text += '\n';
        // The line break is added above only when text already stands there, so the result neither
        // starts nor ends with an empty line.
        query.text += joined;
    };
    line({&nameText});
    line({&moveText, &scoreText, &depthText, &nodeText, &timeText});
    for (const Row& row : GetVisibleList())
        line({&row.text});
    return true;
}

void EngineOutputWindow::ShowSearchProgress(EngineWrapper* wrapper) {
    if (!wrapper || suspended)
        return;
    // The depth and the current move are fetched separately: when the engine has no statistics the
    // old depth stays, but without a current move the move box is emptied.
    ChessEngine64::SearchStatistics stats;
    if (wrapper->GetSearchStats(stats))
        depthText = EngineOutputTexts::DepthText(stats);
    ::Move move;
    std::int32_t number = 0;
    std::int32_t count = 0;
    if (wrapper->GetCurrentMove(move, number, count) && !move.IsNull()) {
        currentMoveNumber = number;
        // The third of 38 moves gives "3/38 " followed by the move and the blank LineText leaves
        // after it.
        moveText = SString(static_cast<int>(number)) + "/" + SString(static_cast<int>(count)) +
                   " " + EngineOutputTexts::LineText(std::vector<::Move>{move});
    } else {
        currentMoveNumber = 0;
        moveText = SString();
    }
    Invalidate();
}

void EngineOutputWindow::ShowNodes(EngineWrapper* wrapper) {
    if (!wrapper)
        return;
    const std::int64_t nodes = wrapper->GetNodes();
    // The count is signed here and unsigned in ShowNodeFigures, so values of 0 or less have to
    // stop before the cast, where a negative one would become huge.
    if (nodes <= 0)
        return;
    ShowNodeFigures(static_cast<std::uint64_t>(nodes), wrapper->GetNodesPerSecond());
}

// An unchanged count returns early and saves a repaint. Code that wants the same count written in
// another form has to set shownNodes to 0 first, as ChooseNodeDisplay does. An engineSpeed of 0
// makes SpeedText work out the average since searchStart.
void EngineOutputWindow::ShowNodeFigures(std::uint64_t nodes, std::uint64_t engineSpeed) {
    if (nodes == 0 || nodes == shownNodes)
        return;
    shownNodes = nodes;
    nodeText = settings.nodesPerSec
                   ? EngineOutputTexts::SpeedText(nodes, engineSpeed, Now() - searchStart, units)
                   : EngineOutputTexts::NodeCountValue(nodes) +
                         EngineOutputTexts::NodeCountUnit(nodes, units);
    Invalidate();
}

void EngineOutputWindow::ShowPercent(std::int32_t percent) {
    // A separate string receives the result because PercentText still reads the shown text after
    // it has written the new one. timeText itself must not be passed as both.
    SString text;
    int colour = 0;
    if (EngineOutputTexts::PercentText(percent, timeText, text, colour)) {
        timeText = text;
        timeColour = colour;
    }
}

void EngineOutputWindow::ShowCurrentLine(EngineWrapper* wrapper) {
    if (!wrapper || !IsVisible() || suspended)
        return;
    const bool notation = layout.notation.shown;
    if (!notation && !layout.currentLine.shown)
        return;
    // The notation place shows the lines the engine writes as a game, from their start; the
    // current-line place the one line being searched.
    std::vector<::Move> moves;
    RZGame game;
    GameCursor cursor(&game);
    EvaluatedVariation line;
    // The game form is tried first when its place is shown. If the engine gives none, the single
    // searched line is used, provided that its own place is shown. PaintClient later draws the one
    // stored text at the first shown place of the two.
    if (notation && wrapper->GetCurrentLineAsGame(cursor)) {
        for (int ply = 0; ply < cursor.GetLineLength(); ++ply) {
            const MoveNode& node = cursor.GetMove(ply);
            // The moves are made anew from squares and promotion without a text, as the nodes
            // belong to the local game.
            moves.emplace_back(node.from, node.to, node.promotion);
        }
    } else if (layout.currentLine.shown && wrapper->GetSampleLine(line)) {
        moves = line.moves;
    } else {
        return;
    }
    currentLineText = EngineOutputTexts::LineText(moves);
    Invalidate();
}

// Refutations are appended to singleRows, so they appear only in scrolling mode. Their rows carry
// no line object, which means that a click on one offers no line to insert.
void EngineOutputWindow::ShowRefutation(EngineWrapper* wrapper) {
    if (!wrapper || suspended || !settings.showRefutation || !settings.scrollInfo)
        return;
    EvaluatedVariation refutation;
    if (!wrapper->GetRefutation(refutation))
        return;
    const SString score = EngineOutputTexts::ScoreText(refutation.score);
    const SString line = EngineOutputTexts::LineText(refutation.moves);
    const SString time = EngineOutputTexts::ElapsedText(Now() - searchStart);
    // With the parameters on, one refutation takes two rows, the moves and then the score with the
    // time. Otherwise all of it stands in one row.
    if (settings.paramDisplay) {
        singleRows.push_back(Row{line, kInfoWeight, kRefutationColour, nullptr});
        singleRows.push_back(
            Row{SString("  ") + score + "  " + time, kInfoWeight, kRefutationColour, nullptr});
    } else {
        singleRows.push_back(
            Row{score + " " + line + "  " + time, kInfoWeight, kRefutationColour, nullptr});
    }
    Invalidate();
}

void EngineOutputWindow::ShowNoEngine() {
    nameText = GetMessageText(kMsgNoEngine);
    Invalidate();
}

// The name box changes as well: ShowNoEngine puts its message there, so a caller that still has an
// engine has to write the name again.
void EngineOutputWindow::ClearOutput() {
    moveText = depthText = scoreText = timeText = nodeText = currentLineText = SString(" ");
    singleRows.clear();
    multiRows.clear();
    ShowNoEngine();
}

// ---- Judging the evaluation ----

bool EngineOutputWindow::IsBlackToMove(EngineWrapper* wrapper) const {
    // The position of the analysed cursor is preferred, and the one the engine searches is the
    // fallback. With neither, White counts as the side to move.
    const Position* position = analysedCursor && analysedCursor->position
                                   ? analysedCursor->position
                                   : (wrapper ? wrapper->GetSearchPosition() : nullptr);
    const bool black = position && position->IsBlackToMove();
    // While the engine ponders, the answer is turned round, as it thinks about the position after
    // a move not yet played on the board.
    return wrapper && wrapper->IsPondering() ? !black : black;
}

// Gathers the present state of the search into a snapshot and leaves the decision to
// JudgeSnapshot, which needs no engine. When there is no main line, the snapshot's move stays as a
// default move.
int EngineOutputWindow::JudgeEvaluation(EngineWrapper* wrapper) {
    Snapshot snap;
    EvaluatedVariation line;
    if (wrapper->GetMainLine(line) && !line.moves.empty())
        snap.move = line.moves.front();
    wrapper->GetScore(snap.score);
    wrapper->GetScoreBound(snap.bound);
    ::Move searched;
    std::int32_t count = 0;
    wrapper->GetCurrentMove(searched, snap.moveNumber, count);
    snap.depth = static_cast<std::int16_t>(wrapper->GetSearchDepth());
    GameDocument::MiniGameKernel* kernel = link ? link->GetKernel() : nullptr;
    const bool black =
        kernel && kernel->GetCursor().position && kernel->GetCursor().position->IsBlackToMove();
    // Without a kernel the side's score is given as 0, which lies between kLosingScore and
    // kWinningScore, so neither limit suppresses a signal.
    return JudgeSnapshot(snap, kernel ? snap.score.ToScoreForSide(black) : 0);
}

// Decides whether the evaluation rose or fell: a positive result means a rise, a negative one a
// fall, and 2 or -2 a bound that was resolved. snap is taken by value because its bound may be
// rewritten before it is stored. The result is returned at any depth, but the lamp and the filters
// below apply only above kSignalDepth.
int EngineOutputWindow::JudgeSnapshot(Snapshot snap, std::int32_t scoreForSide) {
    // The listeners hear of a bound straight away, before any filter, so a notification may come
    // without a change of the lamp.
    if (snap.bound > 0)
        failHighNotify.Call(this);
    else if (snap.bound < 0)
        failLowNotify.Call(this);
    int result = snap.bound;
    // If the last output had bound 1 at depth 14 and this one has bound 0 at depth 14 with the
    // same move, the result is 2. Another depth or another move leaves it at 0.
    if (result == 0 && previous.bound != 0 && previous.depth == snap.depth &&
        SameMove(previous.move, snap.move)) {
        // The bound of the previous output was resolved at the same depth with the same move.
        result = previous.bound > 0 ? 2 : -2;
        // The old bound is carried on in the stored snapshot, so a further output at this depth
        // with this move still counts as resolved.
        snap.bound = previous.bound;
    }
    if (snap.depth > kSignalDepth) {
        const std::int32_t change = std::abs(snap.score.ToScore() - previous.score.ToScore());
        // moveChange differs from 0 only when the best move changed and the previous output had a
        // score. A result set by the branch above has the same move on both sides, so for it the
        // side's score alone decides.
        const std::int32_t moveChange =
            previous.score.kind == -1 || SameMove(previous.move, snap.move)
                ? 0
                : std::abs(previous.score.value - snap.score.value);
        // The change needed is at least kLeastChange: a moveChange of 12 asks for 30, one of 45
        // asks for 45.
        const std::int32_t needed = std::max(moveChange, kLeastChange);
        if (result >= 2) {
            // A rise is no news for a side that is still clearly worse: at -150 it is dropped, at
            // -100 it stays. The branch for falls mirrors this, where 250 drops the fall and 200
            // keeps it.
            if (scoreForSide < kLosingScore || (moveChange != 0 && change < needed))
                result = 0;
        } else if (result <= -2) {
            if (scoreForSide > kWinningScore || (moveChange != 0 && change < needed))
                result = 0;
        } else if (result != 0 && snap.moveNumber > 1) {
            result = 0;
        }
        ShowTrendSignal(result);
    }
    // This has to come last, as every comparison above needs the snapshot of the output before.
    previous = snap;
    return result;
}

// Sets the lamp and counts how long it stays. After a rise signalHold is 2: the first result of 0
// lowers it to 1 and keeps the lamp, the second finds 1 and resets it. Further zeros count on
// below 1 without another reset, and a new rise or fall starts the hold again.
void EngineOutputWindow::ShowTrendSignal(int result) {
    if (result > 0) {
        signalHold = kSignalHold;
        signal->ShowRising();
    } else if (result < 0) {
        signalHold = kSignalHold;
        signal->ShowFalling();
    } else if (signalHold-- == 1) {
        signal->ResetIdle();
    }
}

// This sets the lamp directly and leaves signalHold as it is, so a hold still running in
// ShowTrendSignal can reset the lamp at a later update. Code 0 and unknown codes give green.
void EngineOutputWindow::SetSignalState(int code) {
    switch (code) {
    case 1:
        signal->ShowYellow();
        break;
    case 2:
        signal->ShowRed();
        break;
    case -1:
        signal->ShowIdle();
        break;
    default:
        signal->ShowGreen();
        break;
    }
}

// ---- Lines ----

bool EngineOutputWindow::ShowLines(EngineWrapper* wrapper) {
    // False tells OnEngineOutput to show the main line. Nothing has been changed by then, so the
    // rows of the last list stay until ShowMainLine clears them.
    if (!settings.multiLine)
        return false;
    ChessEngine64::EvaluatedVariationVector list;
    if (!wrapper->GetLines(list) || list.lines.empty())
        return false;
    // The list is kept so that a small board made later can start with its first line.
    lines = list.lines;
    const bool nextBestDue = HasNextBestRows(wrapper);
    const std::size_t nextBestRows = nextBestDue ? GetNextBestRowCount() : 0;
    // ReplaceRow can overwrite and append but not remove, so a list that shrinks or moves has to
    // be built anew. With 2 stored lines and their blank row above 5 lines there are 9 rows... of
    // which 3 + 5 = 8 are wanted, and any such surplus clears the list.
    if (nextBestRows != shownNextBestRows || lines.size() + nextBestRows < multiRows.size())
        multiRows.clear();
    // The stored lines have to be in place before ShowLineRows runs, since it writes from index
    // nextBestRows and ReplaceRow fills no gaps.
    if (multiRows.empty() && nextBestDue)
        AddNextBestRows(multiRows);
    shownNextBestRows = nextBestRows;
    ShowLineRows(lines, nextBestRows);
    ShowLineOnBoard(wrapper->GetSearchPosition(), lines.front());
    AnimateLine(wrapper->GetSearchPosition(), lines.front());
    return true;
}

// This form is for lines without a stored block above them: they start at row 0, and surplus rows
// of a longer list are cleared first.
void EngineOutputWindow::ShowLineRows(const std::vector<EvaluatedVariation>& shown) {
    if (shown.size() < multiRows.size())
        multiRows.clear();
    ShowLineRows(shown, 0);
}

// first is the number of rows already standing above the lines. Line i goes to row first + i but
// is numbered from 1, so with first = 3 the row at index 3 still begins with "1".
void EngineOutputWindow::ShowLineRows(const std::vector<EvaluatedVariation>& shown,
                                      std::size_t first) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const EvaluatedVariation& line = shown[i];
        SString text(static_cast<int>(i + 1));
        // A line without a score keeps only its number and moves. The test also guards the mask
        // below, as -1 has all bits set.
        if (line.score.kind != -1) {
            SString scorePart = line.score.ToSymbol() + " ";
            if ((line.score.kind & 7) != 3)
                scorePart += SString(" (") + line.score.ToText() + ")";
            // The first line also feeds the score box. If it has no score, the box keeps its
            // earlier text.
            if (i == 0)
                scoreText = scorePart;
            text += SString(". ") + scorePart;
        }
        text += SString(": ") + EngineOutputTexts::LineText(line.moves);
        // Each row shares ownership of its own copy of the line, so inserting it into the game
        // does not depend on the engine's list.
        ReplaceRow(multiRows, first + i,
                   Row{text, kNormalWeight, kPlainColour,
                       std::make_shared<const EvaluatedVariation>(line)});
    }
}

// Besides the setting and a filled list, this asks whether the stored lines belong to the
// wrapper's position. GetNextBestRowCount leaves that question out, so callers have to ask this
// one first.
bool EngineOutputWindow::HasNextBestRows(EngineWrapper* wrapper) {
    return settings.showNextBest && nextBest && nextBest->IsForPosition(wrapper) &&
           nextBest->GetCount() > 0;
}

// The extra row is the blank one that ends the block. The count holds for multiRows, where each
// stored line takes one row.
int EngineOutputWindow::GetNextBestRowCount() const {
    if (!settings.showNextBest || !nextBest || nextBest->GetCount() == 0)
        return 0;
    return nextBest->GetCount() + 1;
}

// nextBest has to exist and is not tested here; callers go through HasNextBestRows. Two stored
// lines give 3 rows in multiRows, blank row included, but 5 in singleRows when the parameters are
// shown, because each line then has a second row for its figures.
void EngineOutputWindow::AddNextBestRows(std::vector<Row>& rows) const {
    // The target list is recognised by its address, so a copy of multiRows would be filled in the
    // form meant for single rows.
    const bool multi = &rows == &multiRows;
    for (int i = 0; i < nextBest->GetCount(); ++i) {
        const EvaluatedVariation& line = *nextBest->GetLine(i);
        const ChessEngine64::SearchStatistics& stats = *nextBest->GetStats(i);
        const SString score =
            line.score.kind == -1 ? SString() : EngineOutputTexts::ScoreText(line.score);
        const SString lineText = EngineOutputTexts::LineText(line.moves);
        SString depth = EngineOutputTexts::DepthText(stats);
        if (depth.Len() > 0)
            depth = units.depth + ": " + depth;
        if (multi) {
            rows.push_back(Row{score + ": " + lineText, kInfoWeight, kRefutationColour, nullptr});
        } else if (settings.paramDisplay) {
            rows.push_back(Row{lineText, kInfoWeight, kRefutationColour, nullptr});
            rows.push_back(Row{SString("  ") + score + "  " + depth + "  " +
                                   EngineOutputTexts::StatisticsText(stats, units),
                               kInfoWeight, kRefutationColour, nullptr});
        } else {
            rows.push_back(Row{score + " " + lineText, kInfoWeight, kRefutationColour, nullptr});
        }
    }
    rows.push_back(Row{SString(), kNormalWeight, kPlainColour, nullptr});
}

// Any index past the end appends one row, without filling a gap, so rows have to be written in
// ascending order. A row whose text is the same is left whole, including its old line object,
// weight and colour.
void EngineOutputWindow::ReplaceRow(std::vector<Row>& rows, std::size_t index, const Row& row) {
    if (index >= rows.size())
        rows.push_back(row);
    else if (rows[index].text != row.text)
        rows[index] = row;
}

void EngineOutputWindow::ShowMainLine(EngineWrapper* wrapper) {
    EvaluatedVariation line;
    // Without a main line everything shown stays as it is, including the rows of an earlier list.
    if (!wrapper->GetMainLine(line) || line.moves.empty())
        return;
    // The line is kept for a small board made later, which has to show something before the next
    // output.
    mainLine = line;
    // As long as multiRows holds a row it hides singleRows, so it has to be emptied for the main
    // line to be seen.
    multiRows.clear();
    SString info;
    ChessEngine64::SearchStatistics stats;
    const bool haveStats = wrapper->GetSearchStats(stats);
    if (haveStats) {
        // A depth of 0 or less yields an empty text, and then the depth box keeps its last value.
        if (const SString depth = EngineOutputTexts::DepthText(stats); depth.Len() > 0) {
            depthText = depth;
            info += SString("  ") + units.depth + ": " + depth;
        }
    }
    info += SString("   ") + EngineOutputTexts::ElapsedText(Now() - searchStart);
    if (haveStats)
        if (const SString figures = EngineOutputTexts::StatisticsText(stats, units);
            figures.Len() > 0)
            info += SString("  ") + figures;
    RecordEvaluation(line, info);
    // The stored lines are added only while the list is empty, so that they stand once, above the
    // first row of this search.
    if (settings.scrollInfo && singleRows.empty() && HasNextBestRows(wrapper))
        AddNextBestRows(singleRows);
    ShowMainLineRows(line, info, IsBlackToMove(wrapper));
    ShowLineOnBoard(wrapper->GetSearchPosition(), line);
    AnimateLine(wrapper->GetSearchPosition(), line);
}

// Writes a line to the layout settings only in the special edition, with settings of the expected
// type and recording switched on. The cast gives null for settings of another type, which ends the
// method quietly.
void EngineOutputWindow::RecordEvaluation(const EvaluatedVariation& line, const SString& info) {
    const ShellVersion* edition = GetShellVersion();
    auto* layout = dynamic_cast<QuarnLayoutParams*>(GetLayoutSettings());
    if (!edition || !edition->IsSpecialEdition() || !layout || !layout->recordEvals)
        return;
    const SString name = engineName.Len() > 0 ? engineName + ": " : SString();
    // info already begins with blanks, so no separator is put before it.
    layout->RecordEvaluation(name + EngineOutputTexts::ScoreText(line.score) + "  " +
                             EngineOutputTexts::LineText(line.moves) + info);
}

// Adds or replaces the main line's rows in singleRows. Without scrolling there is one row for
// everything. With scrolling, each output normally adds rows, while scrollNewMoves keeps the rows
// of one first move together and updates them in place.
void EngineOutputWindow::ShowMainLineRows(const EvaluatedVariation& line, const SString& info,
                                          bool blackView) {
    const SString score = EngineOutputTexts::ScoreText(line.score);
    if (line.score.kind != -1)
        scoreText = score;
    SString text = EngineOutputTexts::LineText(line.moves);
    // This single row holds a line break and is drawn by the fixed text window, not by
    // PaintClient. It carries no line object, so inserting falls back to the engine's main line.
    if (!settings.scrollInfo) {
        singleRows.assign(
            1, Row{text + "\n" + score + "  " + info, kNormalWeight, kPlainColour, nullptr});
        return;
    }
    // Without the parameter rows, the score and the time have to fit into the line's own row.
    if (!settings.paramDisplay)
        text = score + " " + text + "  " + EngineOutputTexts::ElapsedText(Now() - searchStart);
    // The score has to be added before the trend is asked for, so that the trend includes it.
    history.Add(line.score);
    const int trend = history.Trend(blackView);
    const ::Move first = line.moves.empty() ? ::Move() : line.moves.front();
    const std::size_t n = singleRows.size();
    // Threat mode overrides the trend's colour.
    const int colour = threatMode  ? kThreatColour
                       : trend > 0 ? kRisingColour
                       : trend < 0 ? kFallingColour
                                   : kPlainColour;
    const Row lineRow{text, kLineWeight, colour, std::make_shared<const EvaluatedVariation>(line)};
    const Row infoRow{SString("  ") + score + " " + info, kInfoWeight, kPlainColour, nullptr};
    // The same first move as last time updates its rows. The test for n also covers a cleared
    // list, because lastFirstMove outlives the rows.
    if (settings.scrollNewMoves && n > 0 && SameMove(first, lastFirstMove)) {
        // w is the distance of the line's row from the last row. With the parameters shown, a new
        // move has added a line row and two info rows: for n = 3 the info goes to row 2 and the
        // line to row 0, while row 1 keeps the first info. Without them w is 0 and the last row is
        // replaced.
        std::size_t w = 0;
        if (settings.paramDisplay) {
            singleRows[n - 1] = infoRow;
            w = 2;
        }
        // The test keeps the unsigned n - w - 1 from wrapping when the list is shorter than the
        // pattern, as with n = 2 and w = 2.
        if (w < n)
            singleRows[n - w - 1] = lineRow;
    } else {
        // A first move that came up in just one output gives way to the next one. Without
        // parameter rows, first moves e4, d4, d4, c4 leave two rows: d4 replaces e4, is updated
        // once, and c4 is appended because sameFirstMove is then true.
        if (settings.scrollNewMoves && n > 0 && !sameFirstMove)
            singleRows[n - 1] = lineRow;
        else
            singleRows.push_back(lineRow);
        if (settings.paramDisplay) {
            singleRows.push_back(infoRow);
            // The second info row is the one later updates overwrite, so the first keeps the
            // figures of the move's first appearance.
            if (settings.scrollNewMoves)
                singleRows.push_back(infoRow);
        }
    }
    // This compares with the previous first move, so it has to stand before lastFirstMove is
    // overwritten.
    sameFirstMove = SameMove(first, lastFirstMove);
    lastFirstMove = first;
}

void EngineOutputWindow::AnimateLine(const Position* position, const EvaluatedVariation& line) {
    // Only a line whose first move the searched position allows reaches the board.
    if (outputLink == nullptr || !position || line.moves.empty() ||
        !position->IsLegal(line.moves.front()))
        return;
    // The animation lives only until this method returns, so the receiver may not keep a reference
    // to it.
    EngineAnimation animation(line);
    outputLink->OnEngineAnimation(animation);
}

// ---- State ----

void EngineOutputWindow::SetEngineName(const SString& name) {
    // engineName keeps the name apart from nameText, which the messages and search starts also
    // write. The record of evaluations and the accessible name read engineName.
    engineName = name;
    if (name.Len() == 0) {
        ShowNoEngine();
    } else {
        nameText = name;
        SetTitle(name);
    }
    Invalidate();
}

// Only the pointer is compared: the same cursor standing on another position changes nothing here.
// For a different cursor the engine's search data is cleared, since it belongs to the old one. The
// pane does not own the cursor, and null is accepted.
void EngineOutputWindow::SetAnalysedCursor(GameCursor* cursor) {
    if (cursor == analysedCursor)
        return;
    analysedCursor = cursor;
    if (EngineWrapper* wrapper = GetEngine())
        wrapper->ClearSearch();
}

// False means the pane is suspended and nothing was changed. True is also the answer when the mode
// was already as asked, and the output is then kept.
bool EngineOutputWindow::SetThreatMode(bool on) {
    if (suspended)
        return false;
    if (on != threatMode) {
        threatMode = on;
        ClearOutput();
        RefreshNameBackground();
    }
    return true;
}

// The main engine's mark takes precedence over threat mode. The flag has to be set before
// RefreshNameBackground is called, because that method does nothing while the mark is on.
void EngineOutputWindow::SetMainEngineMark(bool on) {
    mainEngineMark = on;
    if (on) {
        nameBackground = HasTrueColours() ? kMainEngineTint : Color(ColorGreen);
        nameBox->ChangeBackgroundBrush(Brush(nameBackground));
        nameBox->Invalidate();
    } else {
        RefreshNameBackground();
    }
}

void EngineOutputWindow::RefreshNameBackground() {
    if (mainEngineMark)
        return;
    if (threatMode)
        nameBackground = HasTrueColours() ? kThreatTint : Color(ColorRed);
    else
        nameBackground = HasTrueColours() ? texture.GetColor() : Color(ColorButtonFace);
    nameBox->ChangeBackgroundBrush(Brush(nameBackground));
    nameBox->Invalidate();
}

// Only mode 1 leaves the start button able to stop the search while the pane is suspended;
// OnStartButton reads stopPermitted for that.
void EngineOutputWindow::SuspendOutput(int mode) {
    suspended = true;
    stopPermitted = mode == 1;
}

void EngineOutputWindow::ResumeOutput() {
    suspended = false;
    stopPermitted = true;
}

void EngineOutputWindow::SetMultiLine(bool on) {
    if (on == settings.multiLine)
        return;
    // The lock is released before the mode changes, because ToggleLock does nothing in single-line
    // mode and the engine's output would stay frozen.
    if (!on)
        SetLock(false);
    // ApplySearchSettings reads the new mode from the settings, so the setting has to be stored
    // before it.
    settings.SetMultiLine(on);
    ApplySearchSettings();
    ShowLineButtons(on);
    SetStartButtonState(on);
    Resize();
}

// The existing layout is reused: buttons the arrangement has no place for stay hidden even when on
// is true.
void EngineOutputWindow::ShowLineButtons(bool on) {
    lineButtonsEnabled = on;
    PlaceButtons(GetClientOrigin());
}

// An empty Link makes a button's click lead nowhere. The start button loses its link only when all
// is true, and AttachButtons sets all of them again.
void EngineOutputWindow::DetachButtons(bool all) {
    for (Button* button :
         {static_cast<Button*>(moreButton.get()), static_cast<Button*>(fewerButton.get()),
          static_cast<Button*>(settingsButton.get())})
        button->ChangeClickHdl(Link());
    if (all)
        startButton->ChangeClickHdl(Link());
}

// 372,500 hundredths are 3725 seconds, split into 1 hour, 2 minutes and 5 seconds. The box gets
// the text at once and does not wait for the next paint.
void EngineOutputWindow::ShowThinkingTime(std::uint32_t centiseconds) {
    const std::uint32_t seconds = centiseconds / 100;
    PackedTime time;
    time.SetFields(seconds / 3600, seconds / 60 % 60, seconds % 60, 0);
    timeText = time.ToText(0, false);
    timeBox->ChangeText(timeText);
    Invalidate();
}

void EngineOutputWindow::ChangeLineCount(std::int32_t delta) {
    if (!settings.multiLine)
        return;
    // The count is read back after the setter, so the engine is told only of a real change; a step
    // the setter does not accept ends here without disturbing the search.
    const std::int32_t before = settings.lineCount;
    settings.SetLineCount(before + delta);
    if (settings.lineCount == before)
        return;
    if (EngineWrapper* engine = GetEngine(); engine && engines && engines->Contains(engine))
        engines->SetLineCount(engine, settings.lineCount, true);
}

void EngineOutputWindow::ToggleLock() {
    if (!settings.multiLine)
        return;
    SetLock(!locked);
    // locked already has its new value at this point, so the kernel is refreshed when the lock has
    // just been released.
    GameDocument::MiniGameKernel* kernel = link ? link->GetKernel() : nullptr;
    if (!locked && kernel)
        kernel->Refresh(false, true);
}

// The position is cloned so that the locked one stays put while the cursor moves on. Releasing the
// lock deletes the clone, and locking without a position leaves none, so GotoLockedPosition then
// answers false.
void EngineOutputWindow::SetLock(bool on) {
    locked = on;
    lockedPosition.reset(on && analysedCursor && analysedCursor->position
                             ? analysedCursor->position->Clone()
                             : nullptr);
    if (EngineWrapper* engine = GetEngine(); engine && engines)
        engines->SetOutputFrozen(engine, on);
}

bool EngineOutputWindow::GotoLockedPosition() {
    GameDocument::MiniGameKernel* kernel = link ? link->GetKernel() : nullptr;
    return kernel && lockedPosition && kernel->GotoPosition(*lockedPosition, true);
}

// Passes the stored settings to the engine. The evaluation window counts only together with
// several lines. An engine the manager knows gets its line count through the manager, any other
// directly in the wrapper.
void EngineOutputWindow::ApplySearchSettings() {
    EngineWrapper* engine = GetEngine();
    if (!engine)
        return;
    engine->lineWindow = settings.evalWindowWidth;
    engine->lineWindowOn = settings.multiLine && settings.evalWindow;
    if (engines && engines->Contains(engine))
        engines->SetLineCount(engine, settings.lineCount, false);
    else
        engine->lineCount = settings.lineCount;
}

bool EngineOutputWindow::EditSearchSettings() {
    EngineWrapper* wrapper = GetEngine();
    if (!settings.multiLine || !wrapper || !wrapper->GetEngine())
        return false;
    // The dialog works on a copy, so cancelling leaves the pane's settings untouched. Only the
    // window, its width and the line count are taken over from the copy.
    SearchInfoParams edited(settings);
    if (!EngineLinesDialog(wrapper->GetEngine(), edited).Run())
        return false;
    const bool windowChanged = edited.evalWindow != settings.evalWindow ||
                               edited.evalWindowWidth != settings.evalWindowWidth;
    // Accepting without a change counts as success but does not reach the engine.
    if (!windowChanged && edited.lineCount == settings.lineCount)
        return true;
    settings.evalWindow = edited.evalWindow;
    settings.evalWindowWidth = edited.evalWindowWidth;
    settings.SetLineCount(edited.lineCount);
    if (engines && engines->Contains(wrapper)) {
        engines->SetEvalWindow(this, settings.evalWindowWidth, settings.evalWindow, false);
        engines->SetLineCount(wrapper, settings.lineCount, true);
    }
    return true;
}

// Copies what is visible, with every row, including blank and info rows. The position comes from
// the analysed cursor, or from the kernel's cursor when there is none. Only a missing kernel makes
// it fail; a missing engine leaves the name empty.
bool EngineOutputWindow::CopyAnalysisToClipboard() {
    GameDocument::MiniGameKernel* kernel = link ? link->GetKernel() : nullptr;
    if (!kernel)
        return false;
    EngineOutputTexts::AnalysisParts parts;
    parts.title = kernel->GetGameHeader().GetTitle();
    GameCursor& analysed = analysedCursor ? *analysedCursor : kernel->GetCursor();
    SetupPosition setup;
    analysed.MakeSetupFromCurrent(setup);
    parts.fen = setup.ToFen(EngineOutputTexts::kFenLetters);
    // The FEN has to be taken before this call gives up the setup.
    setup.Free();
    if (EngineWrapper* wrapper = GetEngine())
        wrapper->GetEngineName(parts.engineName, false);
    for (const Row& row : multiRows.empty() ? singleRows : multiRows)
        parts.rows.push_back(row.text);
    if (const FrameParams* frame = GetFrameSettings()) {
        parts.userLast = frame->UserLast;
        parts.userTown = frame->userTown;
    }
    parts.date = PackedDate().ToText();
    OleClipboard clipboard;
    clipboard.Put(EngineOutputTexts::AnalysisText(parts));
    clipboard.DoClip();
    return true;
}

bool EngineOutputWindow::CopyMainLine() {
    EngineWrapper* wrapper = GetEngine();
    EvaluatedVariation line;
    if (!link || !link->GetKernel() || !wrapper || !wrapper->GetMainLine(line))
        return false;
    SString name;
    wrapper->GetEngineName(name, false);
    const SString text = EngineOutputTexts::MainLineClipText(name, line);
    // A main line without moves gives an empty text, and returning here leaves the clipboard as it
    // was.
    if (text.Len() == 0)
        return false;
    OleClipboard clipboard;
    clipboard.Put(text);
    clipboard.DoClip();
    return true;
}

void EngineOutputWindow::SaveSearchInfo(RZConfig& config) const {
    settings.SaveTo(config);
}

// This fills the settings object and nothing else: the boxes' fonts, lineButtonsEnabled and the
// engine's line count keep their state until their own methods run.
void EngineOutputWindow::ReadSearchInfo(RZConfig& config) {
    settings.LoadFrom(config);
}

// ---- Context menu and commands ----

namespace {
// Texts of the menu's own items.
constexpr int kMsgChangeEngine = 691;
constexpr int kMsgSearchBetterTitle = 2051;
constexpr int kMsgBetterMargin = 409;
constexpr int kMsgBetterMarginTitle = 3658;
constexpr int kMsgCopyAnalysis = 517;
constexpr int kMsgCopyMainLine = 3504;
constexpr int kMsgInsertLine = 1098;
constexpr int kMsgInsertAllLines = 1099;
constexpr int kMsgScrollInfo = 527;
constexpr int kMsgParamDisplay = 516;
constexpr int kMsgScrollNewMoves = 591;
constexpr int kMsgShowNextBest = 3586;
constexpr int kMsgShowRefutation = 3665;
constexpr int kMsgSmallBoard = 590;
constexpr int kMsgFont = 1091;
// The engine options item is named as the setup dialog's parameters button.
constexpr int kMsgEngineOptions = 489;
constexpr int kMsgClosePane = 2;
// The node display choice: its title, the node count, the speed.
constexpr int kMsgNodeDisplay = 518;
constexpr int kMsgNodeCount = 519;
constexpr int kMsgNodeSpeed = 520;
// The margin of a better move, in centipawns.
constexpr std::int32_t kLeastMargin = -200;
constexpr std::int32_t kMostMargin = 200;

EngineOutputWindow::MenuEntry Item(unsigned number, const SString& text, bool checked = false) {
    return EngineOutputWindow::MenuEntry{number, text, checked, {}};
}

// FillMenu takes an entry with number 0 and no submenu for a separator, so an item with a command
// needs a number other than 0.
EngineOutputWindow::MenuEntry Separator() {
    return EngineOutputWindow::MenuEntry{};
}

SString MenuText(int message) {
    return GetMenuItemText(static_cast<std::uint32_t>(message), SString(), 0);
}

// The text of the game command behind the entry: with its shortcut in the main engine's pane.
SString CommandText(unsigned entry, bool main) {
    return EngineCommandTexts::Text(entry, main);
}
} // namespace

std::vector<EngineOutputWindow::MenuEntry> EngineOutputWindow::BuildContextMenu() const {
    return BuildContextMenu(lastClick);
}

// Painting, clicks, copying and the menu have to agree on one list. The reference matters too:
// BuildContextMenu compares its address with multiRows, so a copy would break that test.
const std::vector<EngineOutputWindow::Row>& EngineOutputWindow::GetVisibleList() const {
    return multiRows.empty() ? singleRows : multiRows;
}

// Uses the place and row height noted by the last paint, so a click finds the row the user sees.
// With the list's top at 100 and rows 16 high, the first row starts at 102, and y = 135 gives 33 /
// 16 = 2, the third row. The pointer holds until the rows change.
const EngineOutputWindow::Row* EngineOutputWindow::RowAt(const Point& point) const {
    const CRectangle& list = paintedList;
    const int top = list.Top() + kListTopMargin;
    // Points above the first row have to stop here: their negative distance would turn into a huge
    // unsigned index.
    if (paintedRowHeight <= 0 || point.Y() < top || point.X() < list.Left() ||
        point.X() >= list.Left() + list.GetWidth())
        return nullptr;
    const std::size_t index = static_cast<std::size_t>((point.Y() - top) / paintedRowHeight);
    const std::vector<Row>& rows = GetVisibleList();
    return index < rows.size() ? &rows[index] : nullptr;
}

// Info rows, refutations, stored next-best lines and the blank row have no line object and give
// false.
bool EngineOutputWindow::HasLineAt(const Point& point) const {
    const Row* row = RowAt(point);
    return row && row->line && !row->line->moves.empty();
}

std::vector<EngineOutputWindow::MenuEntry>
EngineOutputWindow::BuildContextMenu(const Point& at) const {
    EngineWrapper* wrapper = GetEngine();
    Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    const bool canNextBest = engine && wrapper->CanSearchNextBest() && engine->SupportsNextBest();
    const bool searchBetter = engine && engine->SupportsSearchBetter();
    const bool refutations = engine && engine->ReportsRefutations();
    const bool abAnalysis = engine && engine->SupportsPairing() && engine->IsUnpaired();
    // The last test keeps a pane without an engine from passing as the main one when the manager
    // has no main engine either, since null would equal null.
    const bool main = engines && engines->GetMainEngine() == wrapper && wrapper;
    std::vector<MenuEntry> menu;
    if (enginesAllowed) {
        menu.push_back(Item(kChangeEngine, GetUiMessageText(kMsgChangeEngine, true)));
        if (abAnalysis)
            menu.push_back(Item(kABAnalysis, CommandText(kABAnalysis, main)));
        menu.push_back(Separator());
        if (settings.multiLine) {
            menu.push_back(Item(kLock, CommandText(kLock, main), locked));
            if (locked)
                menu.push_back(Item(kGotoLock, CommandText(kGotoLock, main)));
            menu.push_back(Item(kMoreLines, CommandText(kMoreLines, main)));
            menu.push_back(Item(kFewerLines, CommandText(kFewerLines, main)));
            if (engine && engine->AsEngine64() && engine->HasSearchSettings())
                menu.push_back(Item(kSearchSettings, CommandText(kSearchSettings, true)));
        }
        // When the engine can search for a better move, the next-best item moves into that
        // submenu; otherwise it stands alone in the menu, if it is possible at all.
        if (searchBetter) {
            MenuEntry better{0, MenuText(kMsgSearchBetterTitle), false, {}};
            if (canNextBest)
                better.submenu.push_back(Item(kNextBest, CommandText(kNextBest, main)));
            better.submenu.push_back(Item(kSearchBetter, CommandText(kSearchBetter, main)));
            better.submenu.push_back(
                Item(kSearchBetterMargin, CommandText(kSearchBetterMargin, main)));
            better.submenu.push_back(Separator());
            better.submenu.push_back(Item(kBetterMargin, MenuText(kMsgBetterMargin)));
            menu.push_back(better);
        } else if (canNextBest) {
            menu.push_back(Item(kNextBest, CommandText(kNextBest, main)));
        }
        if (settings.multiLine)
            menu.push_back(Item(kThreat, CommandText(kThreat, main), threatMode));
    }
    menu.push_back(Item(kAnalysisToClipboard, main ? CommandText(kAnalysisToClipboard, true)
                                                   : MenuText(kMsgCopyAnalysis)));
    if (link && link->OffersLineCopy())
        menu.push_back(Item(kMainLineToClipboard, MenuText(kMsgCopyMainLine)));
    if (CanInsertLines()) {
        const bool multiShown = &GetVisibleList() == &multiRows;
        // Among several lines, one can be inserted only where the click met it. In the single list
        // the item is offered anywhere, because InsertLineAt then falls back to the newest line.
        if (!multiShown || HasLineAt(at))
            menu.push_back(Item(kInsertLine, MenuText(kMsgInsertLine)));
        if (multiShown)
            menu.push_back(Item(kInsertAllLines, MenuText(kMsgInsertAllLines)));
    }
    // These switches concern the single scrolling list, so they are left out from two lines on.
    // The items below depend in turn on scrolling being on.
    if (settings.lineCount < 2) {
        menu.push_back(Separator());
        menu.push_back(Item(kScrollInfo, MenuText(kMsgScrollInfo), settings.scrollInfo));
        if (settings.scrollInfo) {
            menu.push_back(Item(kParamDisplay, MenuText(kMsgParamDisplay), settings.paramDisplay));
            menu.push_back(
                Item(kScrollNewMoves, MenuText(kMsgScrollNewMoves), settings.scrollNewMoves));
            menu.push_back(Item(kShowNextBest, MenuText(kMsgShowNextBest), settings.showNextBest));
            if (refutations)
                menu.push_back(
                    Item(kShowRefutation, MenuText(kMsgShowRefutation), settings.showRefutation));
        }
    }
    menu.push_back(Item(kSmallBoard, MenuText(kMsgSmallBoard), settings.varBoard));
    menu.push_back(Separator());
    menu.push_back(Item(kFont, GetUiMessageText(kMsgFont)));
    if (engine && engine->CanEditOptions())
        menu.push_back(Item(kEngineOptions, GetUiMessageText(kMsgEngineOptions)));
    menu.push_back(Separator());
    menu.push_back(Item(kClosePane, GetUiMessageText(kMsgClosePane)));
    return menu;
}

namespace {
void FillMenu(RZPopupMenu& menu, const std::vector<EngineOutputWindow::MenuEntry>& entries) {
    for (const EngineOutputWindow::MenuEntry& entry : entries) {
        // The submenu has to be tested first: such an entry also has number 0 and would otherwise
        // become a separator. The nested menu is filled by recursion before its ownership passes
        // to the parent.
        if (!entry.submenu.empty()) {
            auto sub = std::make_unique<RZPopupMenu>();
            FillMenu(*sub, entry.submenu);
            menu.AddSubMenu(std::move(sub), entry.text);
        } else if (entry.number == 0) {
            menu.AddSeparator();
        } else {
            menu.AppendItem(entry.number, entry.text);
            if (entry.checked)
                menu.SetItemFlags(menu.GetMenuItemCount() - 1, plat::MF_CHECKED);
        }
    }
}
} // namespace

void EngineOutputWindow::ShowContextMenu(const Point& point) {
    // The point has to be stored before the menu is built, as BuildContextMenu reads it, and
    // InsertCurrentLine reads it again when the command arrives.
    lastClick = point;
    RZPopupMenu menu;
    FillMenu(menu, BuildContextMenu());
    menu.Track(GetHWND(), OutputToScreenPixel(point));
}

// True implies that link and kernel exist. The insert methods rely on that and use
// link->GetKernel() without a further test.
bool EngineOutputWindow::CanInsertLines() const {
    GameDocument::MiniGameKernel* kernel = link ? link->GetKernel() : nullptr;
    return kernel && (kernel->GetDisplayFlags() & kInsertLinesFlag) != 0;
}

// Carries out a menu number and then repaints, whatever the command was. The result is false for
// every command, unknown ones included. The called methods check their own conditions, so this
// switch tests little itself.
bool EngineOutputWindow::ProcessMenuCommand(unsigned long command) {
    Command::SetCurrentText(SString("EngOutWin=") + SString(static_cast<int>(command)));
    switch (command) {
    case kChangeEngine:
        if (link && enginesAllowed)
            link->ChangeEngine(this);
        break;
    case kABAnalysis:
        RequestABAnalysis();
        break;
    case kThreat:
        ToggleThreatMode();
        break;
    case kMoreLines:
        ChangeLineCount(+1);
        break;
    case kFewerLines:
        ChangeLineCount(-1);
        break;
    case kSearchSettings:
        EditSearchSettings();
        break;
    case kNextBest:
        RequestNextBest();
        break;
    case kSearchBetter:
    case kSearchBetterMargin:
        SearchBetter(command == kSearchBetterMargin);
        break;
    case kBetterMargin:
        EditBetterMargin();
        break;
    case kAnalysisToClipboard:
        CopyAnalysisToClipboard();
        break;
    case kInsertLine:
        InsertCurrentLine();
        break;
    case kInsertAllLines:
        InsertAllLines();
        break;
    case kMainLineToClipboard:
        CopyMainLine();
        break;
    case kLock:
        ToggleLock();
        break;
    case kGotoLock:
        GotoLockedPosition();
        break;
    case kScrollInfo:
        ToggleScrollInfo();
        break;
    case kScrollNewMoves:
        settings.scrollNewMoves = !settings.scrollNewMoves;
        break;
    case kShowNextBest:
        settings.showNextBest = !settings.showNextBest;
        break;
    case kShowRefutation:
        settings.showRefutation = !settings.showRefutation;
        break;
    case kSmallBoard:
        ToggleVarBoard();
        // The board's place depends on the setting just switched, so the pane has to be arranged
        // again.
        Resize();
        break;
    case kParamDisplay:
        ToggleParamDisplay();
        break;
    case kFont:
        ChooseFont();
        break;
    case kEngineOptions:
        EditEngineOptions();
        break;
    case kClosePane:
        if (link)
            link->CloseEnginePane(this);
        break;
    default:
        break;
    }
    Invalidate();
    return false;
}

void EngineOutputWindow::InsertAllLines() {
    if (threatMode || !CanInsertLines() || multiRows.empty())
        return;
    GameDocument::MiniGameKernel* kernel = link->GetKernel();
    // One undo step is saved before the loop, so that all the inserted lines belong to it.
    kernel->SaveUndoStep();
    const EngineWrapper* wrapper = GetEngine();
    const SString name = wrapper ? wrapper->GetDisplayName() : SString();
    // The number in the comment is the row's place in the list. Rows without a line are skipped
    // but still counted.
    for (std::size_t i = 0; i < multiRows.size(); ++i)
        if (multiRows[i].line)
            InsertLineIntoGame(name + ": " + SString(static_cast<int>(i + 1)) + ")",
                               *multiRows[i].line);
    kernel->Refresh(false, true);
}

void EngineOutputWindow::InsertCurrentLine() {
    InsertLineAt(lastClick);
}

void EngineOutputWindow::InsertLineAt(const Point& point) {
    if (threatMode || !CanInsertLines())
        return;
    GameDocument::MiniGameKernel* kernel = link->GetKernel();
    kernel->SaveUndoStep();
    EngineWrapper* wrapper = GetEngine();
    const SString comment = (wrapper ? wrapper->GetDisplayName() : SString()) + ":";
    const std::vector<Row>& rows = GetVisibleList();
    // The search runs from the end, which passes over trailing info rows and finds the newest row
    // that has a line.
    const auto newest = std::find_if(rows.rbegin(), rows.rend(),
                                     [](const Row& row) { return row.line != nullptr; });
    EvaluatedVariation main;
    // The line under the menu's place when there is one, else the newest line.
    if (HasLineAt(point))
        InsertLineIntoGame(comment, *RowAt(point)->line);
    else if (newest != rows.rend())
        InsertLineIntoGame(comment, *newest->line);
    else if (wrapper && wrapper->GetMainLine(main))
        InsertLineIntoGame(comment, main);
    kernel->Refresh(false, true);
}

// Enters the line at the cursor's present place and puts the cursor back afterwards. The moves
// become a variation when the game goes on from there, and otherwise extend the line.
void EngineOutputWindow::InsertLineIntoGame(const SString& comment,
                                            const EvaluatedVariation& line) {
    if (line.moves.empty() || !analysedCursor)
        return;
    GameCursor& cursor = *analysedCursor;
    // SavePosition and RestorePosition form a pair, so nothing between them may return early.
    cursor.SavePosition();
    const bool variation = cursor.GetPly() < cursor.GetLineLength();
    // A result of 0 means the variation was opened. If that fails, nothing is entered and only the
    // cursor is restored.
    if (!variation || cursor.StartNewVariation() == 0) {
        const int start = cursor.GetPly();
        // The engine's line may not fit the cursor's position. Entering ends at the first move
        // that is illegal or refused, and the moves before it stay.
        for (const ::Move& move : line.moves)
            if (!cursor.position->IsLegal(move) || cursor.AddMove(move, kOverwriteMode) != 0)
                break;
        // The score goes to the last move entered and the comment before the first. Three moves
        // entered from ply 20 end at ply 23, so the score is set on move index 22 and the text on
        // index 20. If no move was entered, there is nothing to mark.
        if (cursor.GetPly() > start) {
            if (MoveAnnoBlock* last = cursor.GetMove(cursor.GetPly() - 1).GetAnnotations())
                last->SetEngineEval(line.score);
            if (MoveAnnoBlock* first = cursor.GetMove(start).GetAnnotations();
                first && comment.Len() > 0)
                first->SetPreText(comment, 0, kCommentLanguage);
        }
        if (variation)
            cursor.LeaveVariation();
    }
    cursor.RestorePosition();
}

bool EngineOutputWindow::IsMainEngine() const {
    const EngineWrapper* wrapper = GetEngine();
    return wrapper && engines && engines->GetMainEngine() == wrapper;
}

void EngineOutputWindow::ToggleThreatMode() {
    // IsMainEngine also proves that engines is not null. The new state is read back from the
    // manager and not assumed, so the pane follows what the manager really did.
    if (IsMainEngine() && engines->CanToggleThreat()) {
        engines->ToggleThreat();
        SetThreatMode(engines->IsThreatShown());
    }
}

void EngineOutputWindow::RequestNextBest() {
    EngineWrapper* wrapper = GetEngine();
    if (!wrapper || !wrapper->HasBestMove() || !wrapper->CanSearchNextBest())
        return;
    if (!nextBest)
        nextBest = std::make_unique<EngineLineList>();
    // The present result has to be stored before the next search starts, because OnSearchStarted
    // lists the stored lines above the new ones.
    nextBest->AddCurrent(wrapper);
    wrapper->SearchNextBest();
    // The new search's display starts over, the lines found so far above it.
    OnSearchStarted(wrapper);
}

void EngineOutputWindow::SearchBetter(bool withMargin) {
    EngineWrapper* wrapper = GetEngine();
    if (!wrapper || !wrapper->GetEngine() || !wrapper->GetEngine()->SupportsSearchBetter() ||
        !wrapper->HasBestMove() || !wrapper->CanSearchNextBest())
        return;
    if (!nextBest)
        nextBest = std::make_unique<EngineLineList>();
    nextBest->AddCurrent(wrapper);
    // Without the margin the request is made with 0. If it is refused, the display of the present
    // search goes on without a restart.
    if (!engines || !engines->RequestSearchBetter(this, withMargin ? settings.evalBetter : 0))
        return;
    OnSearchStarted(wrapper);
}

// A running operation of the feedback manager blocks the start, as it does for a click on the
// engine's name.
void EngineOutputWindow::RequestABAnalysis() {
    const FeedBackManager* feedback = GetFeedBackManager();
    if (link && enginesAllowed && !(feedback && feedback->IsOperationRunning()))
        link->StartABAnalysis(this);
}

bool EngineOutputWindow::EditBetterMargin() {
    int margin = settings.evalBetter;
    if (!AskNumber(MenuText(kMsgBetterMarginTitle), margin, kLeastMargin, kMostMargin))
        return false;
    return SetBetterMargin(margin);
}

// Both limits are allowed values: -200 and 200 are stored, 201 is refused and the old margin
// stays.
bool EngineOutputWindow::SetBetterMargin(std::int32_t margin) {
    if (margin < kLeastMargin || margin > kMostMargin)
        return false;
    settings.evalBetter = margin;
    return true;
}

void EngineOutputWindow::ToggleParamDisplay() {
    settings.paramDisplay = !settings.paramDisplay;
    // ShowMainLineRows finds the rows to replace by counting back from the end, one row or three
    // for each move. Rows of the other pattern would be hit in the wrong place, so both lists
    // start empty.
    singleRows.clear();
    multiRows.clear();
    SetLock(false);
}

// ---- Drawing ----

void EngineOutputWindow::PlaceBoard(const Point& origin) {
    // The board exists only while the layout has a place for it, so other code has to test the
    // pointer before using it.
    if (!layout.board.shown) {
        board.reset();
        return;
    }
    const bool made = !board;
    if (made)
        board = std::make_unique<ReplayBoardWin>(this, boardFlipped, SString(kBoardFont),
                                                 BoardDesign());
    const CRectangle& place = layout.board.rect;
    board->SetPosSizePixel(Point(origin.X() + place.Left(), origin.Y() + place.Top()),
                           place.GetSize());
    board->Show();
    // A new board would stay empty until the next output, so it gets the first of the stored lines
    // or, without any, the last main line.
    if (made)
        if (const EngineWrapper* wrapper = GetEngine())
            ShowLineOnBoard(wrapper->GetSearchPosition(), lines.empty() ? mainLine : lines.front());
}

// Does nothing without a board or a position, so callers need not test for either. The line is
// replayed in a local game from the given position, each move being tested on the position reached
// so far.
void EngineOutputWindow::ShowLineOnBoard(const Position* position, const EvaluatedVariation& line) {
    if (!board || !position)
        return;
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*position);
    // An engine's line stops at its first move the position does not allow.
    for (const ::Move& move : line.moves)
        if (!cursor.position->IsLegal(move) || cursor.AddMove(move, 0) != 0)
            break;
    board->SetGame(game);
}

void EngineOutputWindow::PlaceButtons(const Point& origin) {
    // Only a part the arrangement shows gets a place: the others have none.
    const auto place = [&origin](Window& button, const EngineOutputLayout::Place& at, bool shown) {
        if (!shown || !at.shown) {
            button.Hide();
            return;
        }
        button.SetPosSizePixel(Point(origin.X() + at.rect.Left(), origin.Y() + at.rect.Top()),
                               at.rect.GetSize());
        button.Show();
    };
    // The start button does not depend on several lines being shown. The other three follow
    // lineButtonsEnabled, and the origin turns the layout's places into window coordinates.
    place(*startButton, layout.start, true);
    place(*moreButton, layout.more, lineButtonsEnabled);
    place(*fewerButton, layout.fewer, lineButtonsEnabled);
    place(*settingsButton, layout.settings, lineButtonsEnabled);
}

// The click handlers need the form long(void*) because AttachButtons casts them to Link::Function.
// Their argument is not used.
long EngineOutputWindow::OnStartClick(void*) {
    OnStartButton();
    return 0;
}

long EngineOutputWindow::OnMoreClick(void*) {
    ChangeLineCount(+1);
    return 0;
}

long EngineOutputWindow::OnFewerClick(void*) {
    ChangeLineCount(-1);
    return 0;
}

long EngineOutputWindow::OnSettingsClick(void*) {
    EditSearchSettings();
    return 0;
}

// In single-line mode the button asks the kernel for an engine move. With several lines it starts
// or stops the search. startNotify is called in every case, even without an engine.
void EngineOutputWindow::OnStartButton() {
    EngineWrapper* wrapper = GetEngine();
    GameDocument::MiniGameKernel* kernel = link ? link->GetKernel() : nullptr;
    if (wrapper && enginesAllowed) {
        if (!settings.multiLine) {
            if (kernel)
                kernel->PlayEngineMove();
        } else if (!wrapper->IsSearching()) {
            if (analysedCursor && engines && engines->Contains(wrapper))
                engines->StartEngineInWindow(wrapper, *analysedCursor);
            SetStartButtonState(true);
        } else if ((!suspended && enginesAllowed) || stopPermitted) {
            wrapper->Stop();
            SetStartButtonState(false);
        }
    }
    startNotify.Call(this);
}

void EngineOutputWindow::SetStartButtonState(bool running) {
    // In single-line mode running makes no difference, because there the button asks for a move
    // and has nothing to stop.
    const bool stopText = !enginesAllowed || (settings.multiLine && running);
    startButton->SetText(GetUiMessageText(stopText ? kMsgRunning : kMsgIdle, true));
    startButton->Invalidate();
}

void EngineOutputWindow::SetLogoShown(bool on) {
    logoShown = on;
    Resize();
}

void EngineOutputWindow::UpdateLogo(const Point& origin) {
    // The old logo goes first, so each of the early returns below leaves the pane without one.
    logo.reset();
    const EngineWrapper* wrapper = GetEngine();
    Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    const CRectangle& area = layout.logoArea;
    const int kind = EngineOutputLayout::LogoKind(area.GetWidth(), area.GetHeight());
    if (!logoShown || !engine || kind == EngineOutputLayout::kNoLogo)
        return;
    const Bitmap bitmap = NameLogoPainter::ToBitmap(engine->GetLogo(kind));
    if (bitmap.GetSize().Width() == 0)
        return;
    logo = std::make_unique<LogoWindow>(this);
    logo->maxWidth = area.GetWidth();
    logo->maxHeight = area.GetHeight();
    logo->SetLogo(bitmap);
    const Size size = logo->GetPreferredSize(Size(0, 0));
    // The logo is set against the right edge, with twice the margin left free, but does not start
    // left of its area: in a client 600 wide, a logo of 80 starts at 520 less the two margins.
    const int x = std::max(area.Left(), GetClientSize().Width() -
                                            2 * EngineOutputLayout::kLogoMargin - size.Width());
    logo->SetPosSizePixel(Point(origin.X() + x, origin.Y() + (area.Top() - size.Height()) / 2),
                          size);
    logo->Show();
}

void EngineOutputWindow::SetBoardFlipped(bool flipped) {
    // The flag is kept even without a board, since PlaceBoard hands it to a board made later.
    boardFlipped = flipped;
    if (board)
        board->SetFlipped(flipped);
}

void EngineOutputWindow::AttachButtons() {
    const auto handler = [this](long (EngineOutputWindow::*function)(void*)) {
        return Link(this, static_cast<Link::Function>(function));
    };
    startButton->ChangeClickHdl(handler(&EngineOutputWindow::OnStartClick));
    moreButton->ChangeClickHdl(handler(&EngineOutputWindow::OnMoreClick));
    fewerButton->ChangeClickHdl(handler(&EngineOutputWindow::OnFewerClick));
    settingsButton->ChangeClickHdl(handler(&EngineOutputWindow::OnSettingsClick));
    // With this link set, the name box keeps its clicks other than right ones and no longer passes
    // them to the pane.
    nameBox->textClick = handler(&EngineOutputWindow::OnNameClick);
}

long EngineOutputWindow::OnNameClick(void*) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (link && enginesAllowed && !(feedback && feedback->IsOperationRunning()))
        link->ChangeEngine(this);
    return 0;
}

void EngineOutputWindow::ChooseNodeDisplay() {
    const int answer =
        AskChoiceOfTwo(GetPlainMessageText(kMsgNodeCount), GetPlainMessageText(kMsgNodeSpeed),
                       GetPlainMessageText(kMsgNodeDisplay), settings.nodesPerSec ? 2 : 1);
    if (answer != 1 && answer != 2)
        return;
    settings.nodesPerSec = answer == 2;
    const std::uint64_t nodes = shownNodes;
    // ShowNodeFigures skips a count it has already shown, so the stored one is cleared to have it
    // written in the new form. At 6,000,000 nodes after 4000 ms, "6000 kN" becomes "1500 kN/s":
    // the speed is passed as 0, so the average is shown.
    shownNodes = 0;
    if (nodes > 0)
        ShowNodeFigures(nodes, 0);
    Invalidate();
}

bool EngineOutputWindow::EditEngineOptions() {
    EngineWrapper* wrapper = GetEngine();
    Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    auto* options = engine && engine->CanEditOptions() ? engine->AsEngine64() : nullptr;
    // options being set proves that the wrapper exists, which is why it is used below without a
    // test. Cancelling leaves the running search alone.
    if (!options || !EngineOptionsEditor(*options).Run())
        return false;
    wrapper->RestartSearch();
    return true;
}

bool EngineOutputWindow::ChooseFont() {
    Font chosen = settings.font;
    if (!PickFont(chosen, true))
        return false;
    settings.font = chosen;
    // The boxes need the new font before the pane is arranged, where the row height and the box
    // widths are measured with it again.
    ApplyFont();
    Resize();
    Invalidate();
    return true;
}

void EngineOutputWindow::ApplyFont() {
    Font bold = settings.font;
    bold.ChangeWeight(static_cast<std::int16_t>(kLineWeight));
    for (EngineOutputCenteredText* box : {nameBox.get(), scoreBox.get()})
        box->ChangeTextFont(bold);
    for (EngineOutputCenteredText* box : {moveBox.get(), timeBox.get(), depthBox.get(),
                                          static_cast<EngineOutputCenteredText*>(nodeBox.get())})
        box->ChangeTextFont(settings.font);
    fixedText->ChangeTextFont(settings.font);
    // Setting the fonts measured them outside a paint: the device contexts go back at once.
    for (OutputDevice* device : std::initializer_list<OutputDevice*>{
             nameBox.get(), moveBox.get(), timeBox.get(), scoreBox.get(), depthBox.get(),
             nodeBox.get(), fixedText.get()})
        device->ReleaseDevice();
}

// The fixed text window and PaintClient both ask this, so the block is drawn by one of them and
// not by both.
bool EngineOutputWindow::ShowsFixedText() const {
    return !settings.scrollInfo && multiRows.empty() && !singleRows.empty();
}

// Reports change only the stored strings; here they reach the windows, at each paint and each
// arrangement.
void EngineOutputWindow::SyncTextWindows() {
    nameBox->ChangeText(nameText);
    moveBox->ChangeText(moveText);
    scoreBox->ChangeText(scoreText);
    // "12/20" is shown as "Depth = 12/20", while the single blank of a reset box gets no label.
    depthBox->ChangeText(depthText.Len() > 1 ? units.depth + " = " + depthText : depthText);
    nodeBox->ChangeText(nodeText);
    timeBox->ChangeText(timeText);
    if (ShowsFixedText()) {
        // back() needs a row, which ShowsFixedText has just confirmed.
        fixedText->SetText(singleRows.back().text);
        fixedText->Show();
    } else {
        fixedText->Hide();
    }
}

void EngineOutputWindow::PlaceTextWindows(const Point& origin) {
    const auto place = [&origin](Window& window, const EngineOutputLayout::Place& at) {
        if (!at.shown) {
            window.Hide();
            return;
        }
        window.SetPosSizePixel(Point(origin.X() + at.rect.Left(), origin.Y() + at.rect.Top()),
                               at.rect.GetSize());
        window.Show();
    };
    place(*nameBox, layout.name);
    place(*moveBox, layout.move);
    place(*scoreBox, layout.score);
    place(*depthBox, layout.depth);
    place(*nodeBox, layout.nodes);
    place(*timeBox, layout.time);
    const CRectangle& list = layout.list;
    // The fixed text gets the list's place even while hidden. Whether it shows is decided in
    // SyncTextWindows.
    fixedText->SetPosSizePixel(Point(origin.X() + list.Left(), origin.Y() + list.Top()),
                               list.GetSize());
    SyncTextWindows();
}

// Both texts are measured so that the button keeps its width when the text switches. Widths of 41
// and 28 give 47; 20 and 25 would give 31 and are raised to 35.
int EngineOutputWindow::GetButtonWidth(FigurineFonts& fonts) const {
    return std::max(kLeastButtonWidth,
                    std::max(fonts.MeasureText(GetMessageText(kMsgRunning)).Width(),
                             fonts.MeasureText(GetMessageText(kMsgIdle)).Width()) +
                        6);
}

void EngineOutputWindow::ArrangeClient() {
    // A call that comes in while DoArrange is still placing windows returns at once, which keeps
    // the arrangement from nesting.
    if (arranging)
        return;
    arranging = true;
    DoArrange();
    arranging = false;
}

void EngineOutputWindow::DoArrange() {
    FigurineFonts fonts(this);
    fonts.SetFont(settings.font);
    const auto width = [&fonts](const char* sample, int most) {
        return std::min(fonts.MeasureText(SString(sample)).Width(), most);
    };
    EngineOutputLayout::Input input;
    input.client = GetClientSize();
    input.rowHeight = EngineOutputLayout::RowHeight(fonts.GetFontHeight(), kRowGap);
    // The name is measured with two more characters and is not capped here. The no-engine message
    // sets the least width, so it fits after the engine has gone.
    input.nameWidth = std::max(fonts.MeasureText(nameText + "__").Width(),
                               fonts.MeasureText(GetMessageText(kMsgNoEngine) + "__").Width()) +
                      4;
    // Sample texts of a generous length are measured in place of the present ones, so the boxes do
    // not move as the figures change. The second value caps the width for large fonts.
    input.moveWidth = width("33...Kaxd5+ (33/33)__", 250);
    input.timeWidth = width("33:33:33__", 200);
    input.nodeWidth =
        std::min(fonts.MeasureText(SString("__10000 ") + units.megaNodesPerSec).Width(), 200);
    input.scoreWidth = width("+-  (+33.33)__", 200);
    input.depthWidth = std::min(fonts.MeasureText(units.depth + " = 33/33__").Width(), 200);
    input.buttonWidth = GetButtonWidth(fonts);
    const EngineWrapper* wrapper = GetEngine();
    const Engine* engine = wrapper ? wrapper->GetEngine() : nullptr;
    input.reportsCurrentLine = engine && engine->ReportsCurrentLine();
    input.lineNotation = engine && engine->SupportsLineNotation();
    input.smallBoard = settings.varBoard;
    const ShellVersion* edition = GetShellVersion();
    input.editionNumber = edition ? edition->GetInterfaceNumber() : 0;
    // The layout has to be ready before the placing calls below, which read their places from it.
    // It counts from the client's corner, so origin is added in each of them.
    layout = EngineOutputLayout::Arrange(input);
    // The measuring took a device context outside a paint: it goes back at once.
    ReleaseDevice();
    const Point origin = GetClientOrigin();
    PlaceBoard(origin);
    UpdateLogo(origin);
    PlaceButtons(origin);
    PlaceTextWindows(origin);
    if (layout.signal.shown) {
        const CRectangle& place = layout.signal.rect;
        signal->SetPosSizePixel(Point(origin.X() + place.Left(), origin.Y() + place.Top()),
                                place.GetSize());
        signal->Show();
    } else {
        signal->Hide();
    }
}

void EngineOutputWindow::PaintClient() {
    // The child windows get the latest texts first, since reports only call Invalidate.
    SyncTextWindows();
    FigurineFonts fonts(this);
    fonts.SetFont(settings.font);
    const Point origin = GetClientOrigin();
    for (const EngineOutputLayout::Place* place : {&layout.notation, &layout.currentLine})
        if (place->shown && currentLineText.Len() > 0) {
            fonts.DrawText(Point(origin.X() + place->rect.Left() + 3,
                                 origin.Y() + place->rect.Top() + kListTopMargin),
                           currentLineText);
            // At most one of the two places gets the text: the notation place if it is shown,
            // otherwise the current-line place.
            break;
        }
    const CRectangle& list = layout.list;
    Draw3DFrame(CRectangle(Point(origin.X() + list.Left() - 1, origin.Y() + list.Top() - 1),
                           Size(list.GetWidth() + 2, list.GetHeight() + 2)),
                1, Color(ColorGray), Color(ColorWhite), false);
    const int rowHeight = fonts.GetLineHeight() + 1;
    // RowAt uses the height and the place noted here, so they have to match the rows drawn below,
    // including the origin.
    paintedRowHeight = rowHeight;
    paintedList =
        CRectangle(Point(origin.X() + list.Left(), origin.Y() + list.Top()), list.GetSize());
    // Rows longer than the list area end at its edge.
    ChangeClipRegion(Region(
        CRectangle(Point(origin.X() + list.Left(), origin.Y() + list.Top()), list.GetSize())));
    int y = origin.Y() + list.Top() + kListTopMargin;
    const std::vector<Row> none;
    // When the fixed text window shows the block, no rows are drawn here.
    for (const Row& row : ShowsFixedText() ? none : multiRows.empty() ? singleRows : multiRows) {
        // A row that would not fit completely ends the drawing. In a list 100 high with rows of
        // 16, six rows end at 2 + 96 = 98, and the seventh would end at 114.
        if (y + rowHeight > origin.Y() + list.Top() + list.GetHeight())
            break;
        fonts.SetWeight(static_cast<std::int16_t>(row.weight));
        fonts.DrawText(Point(origin.X() + list.Left() + 3, y), row.text);
        y += rowHeight;
    }
    // The clip region is lifted again, so that later drawing is not cut to the list.
    ChangeClipRegion();
}
