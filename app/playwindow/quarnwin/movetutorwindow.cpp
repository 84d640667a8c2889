/*
 * Drives the tutor pane through a timed cycle: a tick shows the last move, lets the threat search
 * run, pauses briefly and starts the multi-line search, whose notices then refill the list. The
 * waits inside this cycle pump messages, so user commands and engine notices can re-enter the pane
 * halfway through a method. Flags shared by the methods handle that: interrupted and closed end a
 * tick, abortFill ends a list filling, and the busy flags turn nested calls away. Work starts when
 * an engine has been set and the timer started, in that order, since a tick without an engine
 * returns at once. Fonts, layout and the context menu are handled separately from the analysis.
 */
#include "app/playwindow/quarnwin/movetutorwindow.h"

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/fontdialog.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/quarnwin/productlayout.h"
#include "app/playwindow/quarnwin/tutortexts.h"
#include "app/playwindow/quarnwin/tutorthreatsearch.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/brush.h"
#include "framework/window/inputevent.h"
#include "framework/window/windowframe.h"

#include <algorithm>

namespace {

// The size of the pane font before the settings' font is applied, the status text's margin,
// the frames' margins.
constexpr int kInitialFontSize = 14;
constexpr int kStatusMargin = 10;
constexpr int kFrameLeft = 8;
constexpr int kFrameTop = 5;
constexpr int kFramePadding = 12;
// The width of a move text: for White, for Black, more in the wide notation style.
constexpr std::size_t kWhiteMoveWidth = 7;
constexpr std::size_t kBlackMoveWidth = 10;
constexpr std::size_t kWideExtra = 2;

// The layout settings' tutor font, or the pane's default face.
Font TutorSettingsFont() {
    const QuarnLayoutParams* layout = ProductLayoutSettings();
    return layout ? layout->tutorFont : Font(SString("Arial"), kInitialFontSize);
}

// The pane's first font: the tutor font's face at 14, transparent.
Font InitialFont() {
    Font font(TutorSettingsFont().GetName(), kInitialFontSize);
    font.ChangeTransparent(true);
    return font;
}

// The chess settings' notation font, or the tutor font.
Font NotationFont() {
    const ChessParams* chess = GetChessSettings();
    return chess ? chess->NotaFnt : TutorSettingsFont();
}

// The board marks shown while nothing is marked.
const BoardMarks& NoMarks() {
    static const BoardMarks none;
    return none;
}

} // namespace

// ---- KernelTutorBoard ----

void KernelTutorBoard::ShowMarking(const BoardMarking& marking) {
    // A play kernel keeps the marks as its own, so that its coach draws over them.
    auto* play = dynamic_cast<GameDocument::PlayGameKernel*>(&kernel);
    if (!play)
        kernel.SetBoardMarks(marking);
    else if (marking.HasMarks())
        play->GetCoach().ShowBoardMarking(marking);
    else
        play->GetCoach().ClearBoardMarkings();
}

// The arrow goes straight to the kernel for every kind of kernel; the detour through the coach is
// made for markings alone.
void KernelTutorBoard::ShowArrow(const ::Move& move, int colour) {
    kernel.ShowMoveArrow(move, colour);
}

// ---- MoveTutorList ----

MoveTutorList::MoveTutorList(MoveTutorWindow* owner, const Font& font)
    : FigurineStringListWindow(owner, font, true), tutor(owner) {}

void MoveTutorList::ActivateLine() {
    tutor->PlaySelectedCandidate();
}

// ---- MoveTutorWindow ----

MoveTutorWindow::MoveTutorWindow(Window* parent, GameDocument::MiniGameKernel& gameKernel,
                                 TutorThreatSearch& search, TutorBoard* tutorBoard)
    : InGridWindow(parent, GetUiMessageText(kMsgTitle, true), 0), kernel(gameKernel),
      threatSearch(search), kernelBoard(gameKernel),
      board(tutorBoard ? *tutorBoard : static_cast<TutorBoard&>(kernelBoard)),
      commentator(gameKernel.GetCursor()), font(InitialFont()) {
    ChangeFont(font);
    list = std::make_unique<MoveTutorList>(this, font);
    list->selectionLink =
        Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnCandidateSelected));
    list->SetCursorVisible(false);
    statusText = std::make_unique<FigurineCenteredText>(this, false);
    statusText->margin = kStatusMargin;
    positionText = std::make_unique<FigurineCenteredText>(this, false);
    statusText->rightClickLink =
        Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnStatusRightClick));
    positionText->rightClickLink =
        Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnPositionRightClick));
    list->Show();
    statusText->Show();
    positionText->Show();
    listFrame = std::make_unique<WindowFrame3D>(this, 1, 0, true);
    statusFrame = std::make_unique<WindowFrame3D>(this, 1, 0, true);
    positionFrame = std::make_unique<WindowFrame3D>(this, 1, 0, true);
    // This has to follow the creation of the list and both texts, because SetTutorFont
    // dereferences all three.
    SetTutorFont(NotationFont());
    // The timer is prepared here but not started; StartTimer does that.
    timer.ChangeTimeout(kTimerMs);
    timer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnTimer)));
}

// Timer, retries and engine are shut down before the child windows go, because ticks and engine
// notices write into the list and the texts.
MoveTutorWindow::~MoveTutorWindow() {
    timer.Stop();
    selectionRetry.Cancel();
    closeRetry.Cancel();
    search.Abort();
    SetEngine(nullptr);
    list.reset();
    statusText.reset();
    positionText.reset();
}

// The caller checks that an engine is held. Sample and refutation links are emptied as well,
// although InstallEngineLinks sets just depth and lines.
void MoveTutorWindow::ClearEngineLinks() {
    engine->SetDepthLink(nullptr);
    engine->SetLinesLink(nullptr);
    engine->SetSampleLink(nullptr);
    engine->SetRefutationLink(nullptr);
}

void MoveTutorWindow::InstallEngineLinks() {
    engine->SetDepthLink(this);
    engine->SetLinesLink(this);
}

// The old engine is silenced before it is destroyed: the threat search and the analysis stop using
// it, it is stopped, and its links to this pane are emptied. Setting interrupted matters when the
// call comes from inside a tick's wait: the tick then ends even if a new engine is already in
// place.
void MoveTutorWindow::SetEngine(std::unique_ptr<ChessEngine64::EngineWrapper> newEngine) {
    if (engine) {
        interrupted = true;
        threatSearch.RequestStop();
        search.Abort();
        engine->Stop();
        ClearEngineLinks();
        if (engine->GetEngine())
            engine->SetEngine(nullptr);
        engine.reset();
    }
    engine = std::move(newEngine);
    if (engine)
        InstallEngineLinks();
    // This runs with and without a new engine, so the commentator is handed null when no engine is
    // left.
    commentator.SetBook(engine ? engine->GetBook() : nullptr);
}

void MoveTutorWindow::StartTimer() {
    timer.Start();
}

// Unlike SetEngine(nullptr) this keeps the engine. Its links are emptied but come back when a
// later tick reaches InstallEngineLinks, so StartTimer is enough to resume. A pending closeRetry
// is left alone, so that stopping does not lose a close that is still waiting.
void MoveTutorWindow::StopAnalysis() {
    abortFill = true;
    interrupted = true;
    timer.Stop();
    selectionRetry.Cancel();
    threatSearch.RequestStop();
    search.Abort();
    if (engine) {
        engine->Stop();
        ClearEngineLinks();
    }
    analysisActive = false;
}

// This empties the list window, not the candidates vector. RefreshCandidates depends on that: it
// fills the vector first and calls this afterwards.
void MoveTutorWindow::ClearCandidates() {
    list->ClearEntries();
    list->Clear();
    list->SetCursorVisible(false);
    list->UpdateView(1);
}

void MoveTutorWindow::Detach() {
    // Nothing in this class sets closed back to false, so a detached pane ignores later ticks even
    // if it is given another engine.
    closed = true;
    interrupted = true;
    threatSearch.RequestStop();
    timer.Stop();
    SetEngine(nullptr);
}

bool MoveTutorWindow::ShowThreat() {
    EvaluatedVariation line;
    if (!threatSearch.GetFirstLine(line) || line.score.kind == -1 || line.moves.empty())
        return false;
    board.ShowArrow(line.moves.front(), kThreatArrowColour);
    return true;
}

void MoveTutorWindow::ApplyTexture(const Texture& texture) {
    ChangeBackgroundTexture(texture);
    list->ApplyDesignTexture(texture);
    const Brush background(texture.GetColor());
    statusText->ChangeBackgroundBrush(background);
    positionText->ChangeBackgroundBrush(background);
    Invalidate();
}

// The analysis is stopped even when the answer is false; a refused close leaves the tutor idle
// until the timer is started again.
bool MoveTutorWindow::CanClose() {
    StopAnalysis();
    if (engine) {
        engine->RestoreFinishedLink();
        engine->Stop();
    }
    if (!InOwnWait())
        return true;
    // The user's close must not be lost: the analysis is stopped, so the waits end soon.
    closeRetry.Schedule(Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnCloseRetry)), 0,
                        kSelectionRetryMs);
    return false;
}

// Each of these waits pumps messages with a method of this pane still on the stack. Destroying the
// pane at that point would let the method return into a deleted object.
bool MoveTutorWindow::InOwnWait() const {
    return refreshBusy || !ready || threatSearch.IsRunning();
}

long MoveTutorWindow::OnCloseRetry(void*) {
    if (closed || !engine)
        return 0;
    // timerBusy is tested too, because a tick can still be unwinding after its wait has ended. The
    // retry repeats every 10 ms until both conditions are clear.
    if (InOwnWait() || timerBusy) {
        closeRetry.Schedule(Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnCloseRetry)),
                            0, kSelectionRetryMs);
        return 0;
    }
    closeLink.Call(this);
    return 0;
}

// ---- Texts ----

SString MoveTutorWindow::MoveText(const Position& before, const ::Move& move, int ply) const {
    NotationSymbols writer;
    SString text = writer.FormatMoveAt(before, MoveNode(move), ply);
    return UsesLocalLetters() ? LettersForFigurines(text) : text;
}

SString MoveTutorWindow::PositionText() const {
    GameCursor& cursor = kernel.GetCursor();
    // The last move has the index GetPly() - 1. With GetPly() at 3 that is 2, and at the start of
    // the game it is -1, which leaves just the number of the first move to show.
    const int ply = cursor.GetPly() - 1;
    NotationSymbols writer;
    if (ply < 0) {
        char number[16] = {};
        writer.MoveNumber(0, number, sizeof number);
        return SString(number);
    }
    // A move is written from the position it was played in, so a copy of the cursor goes back to
    // that ply while the kernel's own cursor stays where it is.
    GameCursor before(cursor);
    before.GotoPly(ply);
    SString text = writer.FormatMoveAt(*before.position, cursor.GetMove(ply), ply);
    return UsesLocalLetters() ? LettersForFigurines(text) : text;
}

int MoveTutorWindow::PieceValue(int pieceCode) {
    switch (Piece::KindOf(pieceCode)) {
    case Piece::kKing:
        return 15000;
    case Piece::kQueen:
        return 900;
    case Piece::kRook:
        return 500;
    case Piece::kBishop:
    case Piece::kKnight:
        return 325;
    case Piece::kPawn:
        return 100;
    default:
        return 0;
    }
}

// A knight taking a pawn gives 325 - 100 = 225 and is noted; a knight taking a bishop gives 0 and
// is not. A quiet pawn move gives exactly 100, so the comparison has to include equality.
bool MoveTutorWindow::MoveNotesThreat(int movedPiece, int capturedPiece) {
    return PieceValue(movedPiece) - PieceValue(capturedPiece) >= kThreatMaterialGap;
}

// ---- The timer's work ----

long MoveTutorWindow::OnTimer(void*) {
    // These resets come before the guards, so a tick that is turned away still drops the old
    // warning and ends a list filling in progress.
    commentator.ClearThreat();
    abortFill = true;
    warningLine.Clear();
    if (!engine || timerBusy || closed)
        return 0;
    // The waits below can deliver another tick; this flag keeps it from starting a second analysis
    // inside the first.
    timerBusy = true;
    interrupted = false;
    AnalyseCursorPosition();
    timerBusy = false;
    return 0;
}

// The engine pointer alone would not do: a command may have replaced the engine during the wait,
// which leaves the pointer set but interrupted true.
bool MoveTutorWindow::TickGoesOn() const {
    return !interrupted && engine && !closed;
}

void MoveTutorWindow::AnalyseCursorPosition() {
    GameCursor& cursor = kernel.GetCursor();
    const int ply = cursor.GetPly() - 1;
    positionText->ChangeText(PositionText());
    // After mate or stalemate there is nothing to analyse. The position text already shows the
    // last move; the status text and the list stay as they were.
    if (!cursor.position->HasLegalMove())
        return;
    statusText->ChangeText(
        GetMessageText(cursor.position->IsBlackToMove() ? kMsgBlack : kMsgWhite) + SString(", ") +
        GetMessageText(kMsgAnalysing) + SString("..."));
    engine->SetDepthLink(nullptr);
    // While this is set OnMainLine leaves the status text alone. It stays set after the search has
    // finished, until StopAnalysis clears it.
    analysisActive = true;
    // In check the side to move cannot pass: there is no threat to look for, only the moves.
    if (cursor.position->IsNullMoveAllowed() &&
        (!threatSearch.Run(*engine, *cursor.position) || !TickGoesOn()))
        return;
    InstallEngineLinks();
    // Forgetting the old depth lets the new search report from the start. If the previous one had
    // reached 18, OnSearchProgress would otherwise ignore everything up to 18.
    deepestDepth = -1;
    ClearCandidates();
    EvaluatedVariation threat;
    // At the start of the game ply is -1 and there is no last move whose exchange could be
    // weighed.
    if (threatSearch.GetFirstLine(threat) && threat.score.kind != -1 && ply >= 0) {
        const MoveNode& last = cursor.GetMove(ply);
        if (MoveNotesThreat(last.piece, last.captured)) {
            warningLine.SetLine(threat);
            commentator.SetThreatLine(threat);
        }
    }
    // ready is false just for this pause, which is how InOwnWait recognises it.
    ready = false;
    WaitPumpingMessages(kSelectionRetryMs, false);
    ready = true;
    if (!TickGoesOn())
        return;
    // The clone records which position the coming lines belong to. RefreshCandidates compares it
    // with the cursor and refuses lines for a position the game has left.
    analysedPosition.reset(cursor.position->Clone());
    if (search.StartSearch(*engine, cursor, kMaxCandidates, *this) == TutorSearch::Start::kInBook)
        statusText->ChangeText(GetMessageText(kMsgInBook));
}

void MoveTutorWindow::LinesChanged(ChessEngine64::EngineWrapper&) {
    OnSearchProgress();
}

void MoveTutorWindow::DepthChanged(ChessEngine64::EngineWrapper&) {
    OnMainLine();
}

void MoveTutorWindow::OnSearchProgress() {
    if (!engine)
        return;
    const std::int32_t depth = engine->GetSearchDepth();
    // The engine can report many line changes at one depth; the first of them passes and the rest
    // are dropped. After depth 7 has been seen, the next refresh from here comes at 8 or deeper.
    if (depth <= deepestDepth)
        return;
    deepestDepth = depth;
    if (depth >= minDepth)
        RefreshCandidates();
}

void MoveTutorWindow::OnMainLine() {
    // An empty std::function throws when called, so isSparringLevel is tested before it is asked.
    if (!engine || analysisActive || (isSparringLevel && isSparringLevel()))
        return;
    if (engine->inBook) {
        statusText->ChangeText(GetMessageText(kMsgInBook));
        return;
    }
    EvaluatedVariation line;
    if (engine->GetMainLine(line))
        ShowLine(line);
}

// The refresh is called directly, past the depth test of OnSearchProgress, so lines that changed
// after the first report of the last depth still reach the list.
void MoveTutorWindow::TutorSearchFinished(TutorSearch&) {
    RefreshCandidates();
    if (engine)
        engine->SetDepthLink(nullptr);
}

// The index must lie within candidates, whose entries have at least one move; RefreshCandidates
// sees to both. The marking handed to the commentator is the one OnCandidateSelected later draws
// for the same index.
SString MoveTutorWindow::CandidateLine(int index, const EvalScore& best) {
    const Position& position = *kernel.GetCursor().position;
    const EvaluatedVariation& candidate = candidates[static_cast<std::size_t>(index)];
    std::string text =
        MoveText(position, candidate.moves.front(), kernel.GetCursor().GetPly()).GetStr();
    // The padding lines up the comments behind the moves. A White move text of 5 characters gets 2
    // spaces, or 4 in the wide style where the width is 9; a text longer than the width is not
    // cut.
    std::size_t width = position.IsBlackToMove() ? kBlackMoveWidth : kWhiteMoveWidth;
    if (const ChessParams* chess = GetChessSettings();
        chess && (chess->NotaType & 0xFFFF) == kWideNotationStyle)
        width += kWideExtra;
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    const SString comment =
        commentator.CommentCandidate(candidate, best, markings[static_cast<std::size_t>(index)],
                                     index == 0, position.IsBlackToMove());
    return SString(text.c_str()) + SString(" ") + comment;
}

// Rebuilds candidates from the engine's lines, then status text, board marks and list from
// candidates. The first candidate's score serves as the best one, so the order of the engine's
// lines matters. Lines without moves are skipped, because later code takes moves.front()
// unchecked.
bool MoveTutorWindow::RefreshCandidates() {
    if (!engine || refreshBusy || !analysedPosition ||
        !analysedPosition->IsEqual(*kernel.GetCursor().position))
        return false;
    refreshBusy = true;
    candidates.clear();
    ChessEngine64::EvaluatedVariationVector lines;
    if (engine->GetLines(lines))
        for (int i = 0; i < lines.GetCount() && i < kMaxCandidates; ++i)
            if (!lines.At(i).moves.empty())
                candidates.push_back(lines.At(i));
    // Without any usable line in the list of lines, the main line becomes the single candidate.
    if (candidates.empty()) {
        EvaluatedVariation main;
        if (engine->GetMainLine(main) && !main.moves.empty())
            candidates.push_back(main);
    }
    const EvalScore best = candidates.empty() ? EvalScore() : candidates.front().score;
    const std::int32_t depth = engine->GetSearchDepth();
    statusText->ChangeText(UsesLocalLetters()
                               ? best.ToText() + SString("/") + SString(depth)
                               : best.ToText() + SString(" ") + GetMessageText(kMsgDepth) +
                                     SString("=") + SString(depth));
    const EvaluatedVariation& threat = warningLine.GetLine();
    // The arrow appears when the threat's score and the best score differ beyond the gap.
    // Otherwise the board marks are cleared, including those of a candidate selected earlier.
    if (warningLine.IsFilled() && best.DiffersFrom(threat.score, kThreatScoreGap) &&
        !threat.moves.empty())
        board.ShowArrow(threat.moves.front(), kThreatArrowColour);
    else
        board.ShowMarking(NoMarks());
    // Reset just before the filling, so that a tick, a stop or a selection arriving during it can
    // end the loop. Rows are added in order, so the rows of a partly filled list still match the
    // indices of candidates.
    abortFill = false;
    const int count = static_cast<int>(candidates.size());
    ClearCandidates();
    for (int i = 0; i < count && !abortFill; ++i) {
        list->AddString(CandidateLine(i, best), 400, ColorBlack);
        // Messages are handled after each row, which keeps the pane responsive. A refresh asked
        // for here is refused through refreshBusy, so candidates cannot change under the loop.
        WaitPumpingMessages(0, false);
    }
    list->Clear();
    list->SetCursorVisible(list->GetLineCount() > 0);
    list->UpdateView(1);
    list->Invalidate();
    refreshBusy = false;
    return true;
}

void MoveTutorWindow::ShowLine(const EvaluatedVariation& line) {
    // The line is replayed on a clone, since each move must be written from the position before
    // it. The text ends at the first move that is not legal there; the score is appended in any
    // case.
    std::unique_ptr<Position> position(kernel.GetCursor().position->Clone());
    SString text;
    NotationSymbols writer;
    for (const ::Move& move : line.moves) {
        if (!position->IsLegal(move))
            break;
        text += writer.FormatMoveAt(*position, MoveNode(move), 0x8000) + SString(" ");
        position->DoMove(move);
    }
    if (UsesLocalLetters())
        text = LettersForFigurines(text);
    text += SString("  (") + line.score.ToText() + SString(")");
    if (!(statusText->GetText() == text))
        statusText->ChangeText(text);
}

// ---- Selection and play ----

long MoveTutorWindow::OnSelectionRetry(void*) {
    return OnCandidateSelected(nullptr);
}

long MoveTutorWindow::OnCandidateSelected(void*) {
    // A selection that arrives while another is being shown is put off by 10 ms. The retry reads
    // the list's cursor anew, so it shows whatever is selected by then.
    if (selectionBusy) {
        selectionRetry.Schedule(
            Link(this, static_cast<Link::Function>(&MoveTutorWindow::OnSelectionRetry)), 0,
            kSelectionRetryMs);
        return 0;
    }
    selectionBusy = true;
    abortFill = true;
    const int index = list->GetSelectionCount() > 0 ? list->GetCursorLine() : -1;
    if (index >= 0 && index < static_cast<int>(candidates.size()) && index < kMaxCandidates) {
        const EvaluatedVariation& candidate = candidates[static_cast<std::size_t>(index)];
        ShowLine(candidate);
        // This is a copy: adding the arrow to the stored marking would pile up one more arrow with
        // each selection of the same candidate.
        BoardMarking shown = markings[static_cast<std::size_t>(index)];
        board.ShowMarking(NoMarks());
        BoardArrow arrow;
        arrow.color = kCandidateArrowColour;
        arrow.from = candidate.moves.front().from;
        arrow.to = candidate.moves.front().to;
        shown.arrows.Add(arrow);
        board.ShowMarking(shown);
    }
    selectionBusy = false;
    return 0;
}

void MoveTutorWindow::PlaySelectedCandidate() {
    // The search is aborted before the move changes the game, and also when no candidate is
    // selected.
    search.Abort();
    const int index = list->GetSelectionCount() > 0 ? list->GetCursorLine() : -1;
    if (index >= 0 && index < static_cast<int>(candidates.size()))
        kernel.PlayMove(candidates[static_cast<std::size_t>(index)].moves.front(),
                        GameCursor::kModeReplaceFirstMove);
}

// ---- Fonts and menu ----

void MoveTutorWindow::SetTutorFont(const Font& requested) {
    // Just the height of the requested font is used here; the face comes from the settings. With
    // local letters the text is 2 smaller, so 14 becomes 12, and never less than 1.
    Font chosen = requested;
    Font wanted;
    if (UsesLocalLetters()) {
        const FrameParams* frame = GetFrameSettings();
        wanted = Font(frame && frame->arialFace.Len() ? frame->arialFace : SString("Arial"),
                      std::max(1, chosen.GetHeight() - 2));
    } else {
        wanted = Font(TutorSettingsFont().GetName(), chosen.GetHeight());
    }
    wanted.ChangeTransparent(true);
    list->ChangeFont(wanted);
    positionText->ChangeTextFont(wanted);
    Font bold = wanted;
    bold.ChangeWeight(700);
    statusText->ChangeTextFont(bold);
    // The bold font is kept as the starting value of the font dialog and set on the pane itself,
    // where ArrangeClient measures its text.
    font = bold;
    ChangeFont(bold);
}

bool MoveTutorWindow::ChooseFont() {
    Font chosen = font;
    if (!PickFont(chosen, true))
        return false;
    // The settings must take the font before SetTutorFont runs, because that method reads the face
    // back from them and would otherwise apply the old one.
    if (QuarnLayoutParams* layout = ProductLayoutSettings())
        layout->tutorFont = chosen;
    SetTutorFont(chosen);
    // The heights of the frames depend on the font, so the pane is laid out again.
    Resize();
    Invalidate();
    return true;
}

void MoveTutorWindow::ShowContextMenu(const Point& point) {
    RZPopupMenu menu;
    // Menu ids are one above the request numbers, so that the font request 0 does not become id 0.
    // ProcessMenuCommand subtracts the 1 again: close is request 1, id 2.
    menu.AppendItem(kFontRequest + 1, GetUiMessageText(kMsgFont, true));
    menu.AddSeparator();
    menu.AppendItem(kCloseRequest + 1, GetUiMessageText(kMsgClose, true));
    menu.Track(GetHWND(), OutputToScreenPixel(point));
}

bool MoveTutorWindow::ProcessMenuCommand(unsigned long command) {
    if (command == kFontRequest + 1 || command == kCloseRequest + 1)
        return HandleCloseRequest(command - 1);
    return false;
}

// Closing is left to the receiver of closeLink; the pane does not destroy itself here.
bool MoveTutorWindow::HandleCloseRequest(unsigned long request) {
    if (request == kFontRequest)
        ChooseFont();
    else if (request == kCloseRequest)
        closeLink.Call(this);
    return false;
}

// ---- Window ----

void MoveTutorWindow::ArrangeClient() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const SString probe("W");
    const Size letter = GetTextSize(probe, 0, probe.Len());
    // With a letter height of 16 each text frame is 28 high. From the client's top the position
    // frame covers 5 to 33, the status frame 38 to 66, and the list starts at 71. In a client 300
    // high the list gets 300 - 56 - 20 = 224 and ends at 295, which keeps the gap of 5 at the
    // bottom. The lower bounds of 0 catch a pane too small for this.
    const int height = letter.Height() + kFramePadding;
    const int width = client.Width();
    positionFrame->SetPosSizePixel(Point(origin.X() + kFrameLeft, origin.Y() + kFrameTop),
                                   Size(15 * letter.Width() + 10, height));
    statusFrame->SetPosSizePixel(Point(origin.X() + kFrameLeft, origin.Y() + height + 10),
                                 Size(std::max(0, width - 16), height));
    listFrame->SetPosSizePixel(
        Point(origin.X() + kFrameLeft, origin.Y() + 2 * height + 15),
        Size(std::max(0, width - 16), std::max(0, client.Height() - 2 * height - 20)));
    positionFrame->PlaceWindow(positionText.get());
    statusFrame->PlaceWindow(statusText.get());
    listFrame->PlaceWindow(list.get());
}

void MoveTutorWindow::PaintClient() {
    positionFrame->Draw();
    statusFrame->Draw();
    listFrame->Draw();
}

void MoveTutorWindow::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight())
        ShowContextMenu(event.GetPosPixel());
}

void MoveTutorWindow::ShowMenuOverText(const Window& text, const MouseEvent& event) {
    // The click is relative to the text window, while ShowContextMenu expects pane coordinates. A
    // click at (3, 4) in a text at (20, 45) gives (23, 49).
    Point point = text.GetPosPixel();
    point += event.GetPosPixel();
    ShowContextMenu(point);
}

// The link passes an untyped pointer, which must be the mouse event of the click.
long MoveTutorWindow::OnStatusRightClick(void* event) {
    ShowMenuOverText(*statusText, *static_cast<const MouseEvent*>(event));
    return 0;
}

long MoveTutorWindow::OnPositionRightClick(void* event) {
    ShowMenuOverText(*positionText, *static_cast<const MouseEvent*>(event));
    return 0;
}

std::unique_ptr<MoveTutorWindow> CreateMoveTutorWindow(Window* playWindow,
                                                       GameDocument::MiniGameKernel& kernel,
                                                       TutorThreatSearch& threatSearch) {
    // No board is passed, so the tutor draws through its own KernelTutorBoard. The new pane has no
    // engine and its timer is not running; the caller supplies both through SetEngine and
    // StartTimer.
    return std::make_unique<MoveTutorWindow>(playWindow, kernel, threatSearch);
}
