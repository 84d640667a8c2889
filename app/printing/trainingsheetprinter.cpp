/*
 * Prints the training entries of the selected games in up to three passes over the same selection:
 * questions, hints, solutions. PrintTrainingSheets opens the job and calls Pass for each part;
 * Pass loads the games one after another and hands a cursor to Walk, which calls the entry printer
 * for each move that carries an entry. The position on the page and the column breaks travel by
 * reference through all of these, while the running number lives in the print manager and restarts
 * with each pass. The question pass has to come first, because its result decides whether there is
 * a hint pass.
 */
#include "app/printing/trainingsheetprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/printing/printedtexts.h"
#include "app/printing/printmanager.h"
#include "app/printing/printnota.h"

#include <string>

namespace {

// The question diagram: no caption below, names above, numbered, with the side to move.
constexpr std::uint32_t kQuestionCaptionsCleared = 0x1C00;
constexpr std::uint32_t kQuestionDiagramBits =
    PrintDiagram::kPlayerNames | PrintDiagram::kNumbered | PrintDiagram::kSideToMoveMarker;
constexpr std::int16_t kHeadingWeight = 700;
// The text tables of a training entry.
constexpr int kQuestionTable = 1;
constexpr int kFirstHintTable = 3;
constexpr int kSecondHintTable = 4;
constexpr int kMoveInputKind = 1;
constexpr int kMultipleChoiceKind = 2;

} // namespace

TrainingSheetPrinter::TrainingSheetPrinter(PrintManager& manager)
    : manager_(manager), games_(manager), diagrams_(manager) {}

// Languages are tried in index order and the first text that isn't empty wins; the result is empty
// when no language has one.
SString TrainingSheetPrinter::EntryText(const TrainingItem& item, int table) {
    for (int language = 0; language < TrainingItem::kLanguages; ++language) {
        const SString text = item.GetText(table, language, 0);
        if (text.Len() > 0)
            return text;
    }
    return SString();
}

SString TrainingSheetPrinter::QuestionText(const TrainingItem& item) {
    std::string text = EntryText(item, kQuestionTable).GetStr();
    if (item.GetKind() != kMultipleChoiceKind)
        return SString(text.c_str());
    // The cast relies on the kind tested above, so the kind and the class of an item have to
    // agree.
    const auto& choice = static_cast<const MultipleChoiceItem&>(item);
    for (int answer = 0; answer < choice.GetAnswerCount(); ++answer) {
        SString answerText;
        // Each answer looks for its own language, so the answers of one question may differ in
        // language. An answer without text keeps its line, as in "B - ", and the letters after it
        // don't shift.
        for (int language = 0; language < TrainingItem::kLanguages && answerText.Len() == 0;
             ++language)
            answerText = choice.GetChoiceText(answer, language, 0);
        // The line break goes between parts only: with no question text the result starts directly
        // with "A - ".
        if (!text.empty())
            text += "\n";
        text += std::string(1, char('A' + answer)) + " - " + answerText.GetStr();
    }
    return SString(text.c_str());
}

SString TrainingSheetPrinter::HintText(const TrainingItem& item) {
    const std::string first = EntryText(item, kFirstHintTable).GetStr();
    const std::string second = EntryText(item, kSecondHintTable).GetStr();
    // With one hint empty the sum is just the other; with both empty it is empty, which PrintHint
    // takes as nothing to print.
    if (first.empty() || second.empty())
        return SString((first + second).c_str());
    return SString((first + "\n \n" + second).c_str());
}

// The caller owns the returned copy, so it stays valid while the cursor moves on. At the end of
// the line no next move exists and the answer is null.
std::unique_ptr<TrainingItem> TrainingSheetPrinter::EntryAt(GameCursor& cursor) {
    if (cursor.GetPly() >= cursor.GetLineLength())
        return nullptr;
    const MoveAnnoBlock* annotations = cursor.GetMove(cursor.GetPly()).annotations;
    const AnnoObject* stored = annotations != nullptr ? annotations->GetTraining() : nullptr;
    if (stored == nullptr)
        return nullptr;
    // A question read from storage is held as its payload until someone reads it.
    TrainingItemHolder holder;
    if (const auto* held = dynamic_cast<const TrainingItemHolder*>(stored))
        holder.CopyFrom(*held);
    else
        holder.Read(stored->ToPayload());
    // The holder dies with this call, hence the clone. A payload that yields no item counts as no
    // entry.
    return holder.GetItem() != nullptr ? holder.GetItem()->Clone() : nullptr;
}

void TrainingSheetPrinter::NextColumn(Point& point, int& breaks) {
    manager_.NextColumn(point, breaks);
}

// Leaves two lines free, then takes the next column unless the given number of further lines still
// fits. With a line height of 10, a bottom of 700, 3 lines and y at 655, y becomes 675, and 675 +
// 30 reaches 700, so the column changes.
void TrainingSheetPrinter::Space(std::int32_t flags, int lines, Point& point, int& breaks) {
    if (flags & kLastGame)
        return;
    const int h = manager_.LineHeight();
    point = Point(point.X(), point.Y() + 2 * h);
    if (point.Y() + lines * h >= manager_.Setup().ContentBottom())
        NextColumn(point, breaks);
}

// A game from the cursor's position whose game comment is the text, laid out as a game.
void TrainingSheetPrinter::LayoutText(GameCursor& cursor, const SString& comment, Point& point,
                                      int& breaks) {
    RZGame question;
    GameCursor questionCursor(&question);
    SetupPosition setup;
    cursor.MakeSetupFromCurrent(setup);
    questionCursor.SetupFromPosition(setup);
    if (comment.Len() > 0)
        question.body.AddGameComment(comment, false);
    // The options are a copy, so dropping the diagrams here leaves the page setup as it is for
    // other printing.
    PrintNotationOptions options = manager_.Setup().notation;
    options.status &= ~PrintNota::kDiagrams;
    options.cursor = &questionCursor;
    // Pass starts the point one space width left of the content, so the width gets that space back
    // to reach the full column.
    PrintNota nota(manager_.MeasuringPrinter(), questionCursor, manager_.TextFont(),
                   manager_.Setup().columnWidth + manager_.SpaceWidth(), options);
    games_.LayoutGame(nota, options, point, breaks);
}

// Takes the current number and advances the counter: number 5 for an entry of 10 points prints as
// "5. (10)".
void TrainingSheetPrinter::Heading(TrainingItem& item, Point& point, int& breaks) {
    const int number = manager_.DiagramCounter();
    manager_.SetDiagramCounter(number + 1);
    const std::string text = std::to_string(number) + ". (" + std::to_string(item.maxPoints) + ")";
    manager_.DrawFittedText(SString(text.c_str()), point.X() + manager_.SpaceWidth(), point.Y(),
                            manager_.Setup().columnWidth, kHeadingWeight);
    const int h = manager_.LineHeight();
    point = Point(point.X(), point.Y() + h);
    if (point.Y() + h >= manager_.Setup().ContentBottom())
        NextColumn(point, breaks);
}

// The result tells whether the entry has hint text, not whether something was printed; through
// Walk and Pass it decides on the hint pass.
bool TrainingSheetPrinter::PrintQuestion(std::int32_t flags, GameCursor& cursor, Point& point,
                                         int& breaks) {
    const std::unique_ptr<TrainingItem> item = EntryAt(cursor);
    if (item == nullptr)
        return false;
    PrintDiagram diagram = manager_.Setup().diagramDefaults;
    diagram.flags = (diagram.flags & ~kQuestionCaptionsCleared) | kQuestionDiagramBits;
    DiagramPrinter::FillDiagram(diagram, cursor);
    // A board has eight ranks, one font height each: a height of 20 gives a size of 160.
    if (diagram.flags & PrintDiagram::kSizeFromColumn)
        diagram.size = 8 * manager_.DiagramFontHeight();
    // The whole diagram block is measured before drawing, so a diagram that doesn't fit moves to
    // the next column undivided.
    if (point.Y() + diagrams_.DiagramBlockHeight(diagram, false) > manager_.Setup().ContentBottom())
        NextColumn(point, breaks);
    // Drawing uses a point of its own, indented by a space; only its y is taken back, so the
    // column's x stays unchanged for the text below.
    Point at(point.X() + manager_.SpaceWidth(), point.Y());
    diagrams_.Draw(at, diagram, false);
    point = Point(point.X(), at.Y());
    LayoutText(cursor, QuestionText(*item), point, breaks);
    Space(flags, 0, point, breaks);
    return EntryText(*item, kFirstHintTable).Len() > 0 ||
           EntryText(*item, kSecondHintTable).Len() > 0;
}

bool TrainingSheetPrinter::PrintHint(std::int32_t flags, GameCursor& cursor, Point& point,
                                     int& breaks) {
    const std::unique_ptr<TrainingItem> item = EntryAt(cursor);
    const SString hint = item != nullptr ? HintText(*item) : SString();
    // This test precedes the heading so that an entry without hints leaves no trace. It also
    // covers a null item, which makes the dereference below valid.
    if (hint.Len() == 0)
        return false;
    Heading(*item, point, breaks);
    LayoutText(cursor, hint, point, breaks);
    Space(flags, 3, point, breaks);
    return true;
}

bool TrainingSheetPrinter::PrintSolution(std::int32_t flags, GameCursor& cursor, Point& point,
                                         int& breaks) {
    const std::unique_ptr<TrainingItem> item = EntryAt(cursor);
    if (item == nullptr)
        return false;
    Heading(*item, point, breaks);
    if (item->GetKind() == kMoveInputKind) {
        const auto& moves = static_cast<const MoveInputItem&>(*item);
        for (int answer = 0; answer < moves.GetAnswerCount(); ++answer) {
            // Each answer gets a small game of its own, starting from the position before the
            // entry's move, so the answers don't become variations of one another.
            RZGame solution;
            GameCursor solutionCursor(&solution);
            SetupPosition setup;
            cursor.MakeSetupFromCurrent(setup);
            solutionCursor.SetupFromPosition(setup);
            const CompactMove move = moves.GetAnswerMove(answer);
            // An answer whose move can't be added is left out; the length test guarantees that
            // move 0 exists for the comment.
            if (solutionCursor.AddMove(move.from, move.to, move.promotion, 0) != 0 ||
                solutionCursor.GetLineLength() < 1)
                continue;
            SString reply;
            for (int language = 0; language < TrainingItem::kLanguages && reply.Len() == 0;
                 ++language)
                reply = moves.GetAnswerText(answer, language, 0);
            // An answer worth 5 points with the reply "Good" reads "(5): Good" after its move.
            const std::string comment =
                "(" + std::to_string(moves.GetAnswerPoints(answer)) + "): " + reply.GetStr();
            solutionCursor.GetMove(0).AddComment(SString(comment.c_str()), false, true, 0);
            solutionCursor.GotoStart();
            PrintNotationOptions options = manager_.Setup().notation;
            options.status &= ~PrintNota::kDiagrams;
            options.cursor = &solutionCursor;
            PrintNota nota(manager_.MeasuringPrinter(), solutionCursor, manager_.TextFont(),
                           manager_.Setup().columnWidth + manager_.SpaceWidth(), options);
            games_.LayoutGame(nota, options, point, breaks);
        }
    }
    Space(flags, 3, point, breaks);
    return true;
}

// Recursive: an entry on a move prints before those in the variations at the same ply, and the
// line goes on after them.
bool TrainingSheetPrinter::Walk(EntryPrint print, std::int32_t flags, GameCursor& cursor,
                                Point& point, int& breaks, bool inVariation) {
    bool any = false;
    bool first = inVariation;
    while (cursor.GetPly() < cursor.GetLineLength()) {
        if (EntryAt(cursor) != nullptr && (this->*print)(flags, cursor, point, breaks))
            any = true;
        // At the first ply of a variation the alternatives are left to the loop of the calling
        // level; deeper variations are entered from the second ply on.
        if (!first) {
            const int ply = cursor.GetPly();
            for (int i = 0; i < cursor.GetVariationCount(ply); ++i) {
                if (cursor.EnterVariation(i) != 0)
                    continue;
                // The call stands left of the || on purpose: the other way round, variations would
                // no longer print once one result was true.
                any = Walk(print, flags, cursor, point, breaks, true) || any;
                // Brings the cursor back to the line, which both the next variation and the step
                // forward below depend on.
                cursor.LeaveVariation();
            }
        }
        first = false;
        cursor.Forward();
    }
    return any;
}

bool TrainingSheetPrinter::PrintQuestions(std::int32_t flags, GameCursor& cursor, Point& point,
                                          int& breaks) {
    return Walk(&TrainingSheetPrinter::PrintQuestion, flags, cursor, point, breaks, false);
}

bool TrainingSheetPrinter::PrintHints(std::int32_t flags, GameCursor& cursor, Point& point,
                                      int& breaks) {
    return Walk(&TrainingSheetPrinter::PrintHint, flags, cursor, point, breaks, false);
}

bool TrainingSheetPrinter::PrintSolutions(std::int32_t flags, GameCursor& cursor, Point& point,
                                          int& breaks) {
    return Walk(&TrainingSheetPrinter::PrintSolution, flags, cursor, point, breaks, false);
}

// With a requested page the job goes on until that page is done; else until the user aborts.
bool TrainingSheetPrinter::Continues() const {
    // For requested page 3 the job goes on while the printer's current page is at most 6; an abort
    // request isn't looked at in this case.
    if (manager_.RequestedPage() > 0)
        return manager_.JobPrinter()->GetCurPage() <= 2 * manager_.RequestedPage();
    const FeedBackManager* feedback = GetFeedBackManager();
    return feedback == nullptr || !feedback->IsAbortRequested();
}

void TrainingSheetPrinter::Pass(Database& database, const SortedLONGArr& selection, EntryPrint walk,
                                int spacing, bool& anyHints, bool& cancelled) {
    const PageSetup& setup = manager_.Setup();
    manager_.SetDiagramCounter(setup.trainingStartNumber);
    Point point(setup.contentLeft - manager_.SpaceWidth(), setup.contentTop);
    int breaks = 0;
    manager_.BeginPage();
    const int firstPage = manager_.PageNumber();
    const int count = selection.GetCount();
    // Continues is asked between games, so a game once begun is printed to its end.
    for (int item = 0; item < count && Continues(); ++item) {
        const std::int32_t flags = setup.trainingFlags | (item == count - 1 ? kLastGame : 0);
        RZGame game;
        if (database.LoadGame(*selection.At(item), &game, 0) != EC_OK)
            continue;
        GameCursor cursor(&game);
        cursor.GotoStart();
        // As in Walk, the call comes first so that every game prints whatever the earlier results
        // were.
        anyHints = (this->*walk)(flags, cursor, point, breaks) || anyHints;
        if (!(flags & kLastGame)) {
            const int h = manager_.LineHeight();
            // Spacing 0, used for the questions, adds two lines between games; the other passes
            // only check that their 3 lines still fit.
            if (spacing == 0)
                point = Point(point.X(), point.Y() + 2 * h);
            if (point.Y() + spacing * h >= setup.ContentBottom())
                NextColumn(point, breaks);
        }
    }
    const FeedBackManager* feedback = GetFeedBackManager();
    // With a requested page a pass doesn't count as cancelled, so the parts after it still run.
    cancelled =
        manager_.RequestedPage() == 0 && feedback != nullptr && feedback->IsAbortRequested();
    // Once the text has left its first column or page, the rules run the full height; otherwise
    // they end where the text ends.
    const bool moved = breaks != 0 || manager_.PageNumber() != firstPage;
    manager_.DrawColumnRules(setup.contentTop, moved ? setup.ContentBottom() : point.Y());
    manager_.EndPage();
}

int TrainingSheetPrinter::PrintTrainingSheets(Database& database, const SortedLONGArr& selection,
                                              int page) {
    FeedBackManager* feedback = GetFeedBackManager();
    const SString title = GetMessageText(kTrainingJobMessage);
    // A refused operation ends here with 0, before a job exists and without EndOperation.
    if (feedback != nullptr && !feedback->BeginOperation(OperationRequest(title)))
        return 0;
    const int started = manager_.StartPrintJob(PrintedDatabaseTitle(database, kTrainingJobMessage));
    if (started == 1) {
        manager_.SetRequestedPage(page);
        bool hints = false;
        bool cancelled = false;
        // Walking for questions reports whether any question has hint text.
        Pass(database, selection, &TrainingSheetPrinter::PrintQuestions, 0, hints, cancelled);
        bool unused = false;
        // Each pass sets the cancelled flag anew, so an abort during the hints also drops the
        // solutions.
        if (hints && !cancelled)
            Pass(database, selection, &TrainingSheetPrinter::PrintHints, 3, unused, cancelled);
        if (!cancelled)
            Pass(database, selection, &TrainingSheetPrinter::PrintSolutions, 3, unused, cancelled);
        // Reached after a cancelled pass too, so a job that was started is ended in either case.
        manager_.JobPrinter()->EndJob();
    }
    if (feedback != nullptr)
        feedback->EndOperation();
    return started < 0 ? -1 : 0;
}
