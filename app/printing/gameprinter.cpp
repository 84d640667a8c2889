/*
 * Lays out games in printed columns, each as a header, its notation and its diagrams. PrintGame
 * and PrintSelection open the job, build one PrintNota and carry a Point that LayoutGame moves
 * down the column. The manager supplies the page setup, the current device and the column breaks;
 * after a break the nota must be given the device again. Diagrams that cannot be placed at once
 * wait in deferred_ and are put down after the next break or at the end of the game. A selection
 * also records resume points, from which a later pass can start.
 */
#include "app/printing/gameprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/search/gamesearchmask.h"
#include "app/printing/printedtexts.h"
#include "app/printing/printmanager.h"
#include "app/printing/printnota.h"

#include <algorithm>

namespace {

constexpr std::int32_t kGameJobMessage = 7;
constexpr std::int32_t kSelectionJobMessage = 1380;
// One of the two bytes HasDiagramMarker looks for, so a comment holding it makes BlockHasMarker
// answer true.
constexpr char kFoundPositionMarker = char(0x9E);
constexpr int kFullPlayerName = 99;
constexpr std::int16_t kBoldWeight = 700;

// Whether a text holds a diagram marker (byte 0x04 or 0x9E).
bool HasDiagramMarker(const SString& text) {
    for (unsigned i = 0; i < text.Len(); ++i) {
        // Where char is signed, the byte 0x9E reads as a negative number and would never equal
        // 0x9E without this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0x04 || c == 0x9E)
            return true;
    }
    return false;
}

// Whether any text after the move of a block holds a diagram marker.
bool BlockHasMarker(MoveAnnoBlock* block) {
    if (block == nullptr)
        return false;
    // The texts are asked for by index until an empty one comes back, which ends the search; there
    // is no count to loop over.
    for (int i = 0;; ++i) {
        SString text;
        MoveAnnoBlock::GetDisplayText(text, *block, i, TextDisplaySettings{}, AnnoTypeText, 0);
        if (text.Len() == 0)
            return false;
        if (HasDiagramMarker(text))
            return true;
    }
}

} // namespace

// What the header will show, collected before anything is drawn. An empty text or a rating of 0
// means that the item is left out, so measuring and drawing decide from the same data.
struct GamePrinter::HeaderLines {
    SString number;
    SString eco;
    SString white;
    SString black;
    int whiteRating = 0;
    int blackRating = 0;
    SString tournament;
    SString date;
    SString annotator;
    // Must agree with the lines DrawGameHeader puts down, as LayoutGame reserves space by it.
    // Number and ECO share a line, and so do tournament and date: a game with a number, both
    // players and a tournament but no annotator counts 1 + 2 + 1 = 4.
    int Count() const {
        const int names = white.Len() > 0 && black.Len() > 0   ? 2
                          : white.Len() > 0 || black.Len() > 0 ? 1
                                                               : 0;
        return (number.Len() > 0 || eco.Len() > 0 ? 1 : 0) + names +
               (tournament.Len() > 0 ? 1 : 0) + (annotator.Len() > 0 ? 1 : 0);
    }
};

GamePrinter::GamePrinter(PrintManager& manager) : manager_(manager), diagrams_(manager) {}

SString GamePrinter::TournamentText(const SString& name, int round, int subRound) {
    SString text = name;
    // Round 3 with sub-round 2 appends " (3.2)", round 3 alone " (3)". Without a round the
    // sub-round is dropped too.
    if (round > 0) {
        text += " (";
        text += round;
        if (subRound > 0) {
            text += ".";
            text += subRound;
        }
        text += ")";
    }
    return text;
}

bool GamePrinter::NeedsNextColumn(int y, int lineHeight, int bottom, int line, int count) {
    if (y + lineHeight > bottom)
        return true;
    return count - line == 2 && y + 2 * lineHeight > bottom;
}

GamePrinter::HeaderLines GamePrinter::LinesOf(const PrintNotationOptions& options) const {
    HeaderLines lines;
    // Without a game the result is empty and counts 0 lines, so the header takes no height.
    if (options.cursor == nullptr || options.cursor->game == nullptr)
        return lines;
    const GameHeader& header = options.cursor->game->header;
    if ((options.status & kGameNumber) && header.gameNumber > 0)
        lines.number = SString(int(header.gameNumber));
    if (options.status & kEco)
        lines.eco = header.GetEcoText();
    lines.white = header.whitePlayer.GetName(kFullPlayerName);
    lines.black = header.blackPlayer.GetName(kFullPlayerName);
    if (options.status & kRatings) {
        lines.whiteRating = header.GetWhiteElo();
        lines.blackRating = header.GetBlackElo();
    }
    const SString event = PrintedEventText(header);
    // The date is filled in along with the tournament, so a game without an event text prints no
    // date either.
    if ((options.status & kTournament) && event.Len() > 0) {
        std::uint8_t round = 0;
        std::uint8_t subRound = 0;
        header.GetRoundAndSubRound(round, subRound);
        lines.tournament = TournamentText(event, round, subRound);
        lines.date = PrintedDateText(std::uint32_t(header.GetDate()));
    }
    const SString annotator = header.annotator.GetDisplayName();
    if ((options.status & kAnnotator) && annotator.Len() > 0) {
        lines.annotator = "[";
        lines.annotator += annotator;
        lines.annotator += "]";
    }
    return lines;
}

int GamePrinter::GameHeaderHeight(const PrintNotationOptions& options) const {
    return LinesOf(options).Count() * manager_.LineHeight();
}

// Moves y down by one line for each name drawn, and leaves it alone when there is no name.
void GamePrinter::DrawPlayers(const HeaderLines& lines, const PrintNotationOptions& options, int x,
                              int& y) {
    const int columnWidth = manager_.Setup().columnWidth;
    const int h = manager_.LineHeight();
    OutputDevice& device = manager_.CurrentDevice();
    // A single name stands alone, without a colour square or a rating, matching the one line that
    // Count reserves for it.
    if (lines.white.Len() == 0 || lines.black.Len() == 0) {
        const SString& name = lines.white.Len() > 0 ? lines.white : lines.black;
        if (name.Len() > 0) {
            manager_.DrawFittedText(name, x, y, columnWidth, kBoldWeight);
            y += h;
        }
        return;
    }
    const SString* names[2] = {&lines.white, &lines.black};
    const int ratings[2] = {lines.whiteRating, lines.blackRating};
    for (int i = 0; i < 2; ++i) {
        const int square = manager_.DrawPlayerSquare(x, y, i == 1);
        // The name starts two square widths in, one for the square and one as a gap, and its room
        // shrinks by the same amount.
        const bool fitted = manager_.DrawFittedText(*names[i], x + 2 * square, y,
                                                    columnWidth - 2 * square, kBoldWeight);
        // The rating is set flush right on the same line, so it is left out when the name did not
        // fit and could run into it.
        if ((options.status & kRatings) && ratings[i] > 0 && fitted) {
            const SString rating(ratings[i]);
            const int width = device.GetTextSize(rating, 0, StringToEnd).Width();
            device.DrawTextA(Point(x + columnWidth - width, y), rating, 0, StringToEnd);
        }
        y += h;
    }
}

// Returns the y just below the last header line; LayoutGame continues from there.
int GamePrinter::DrawGameHeader(const PrintNotationOptions& options, Point point) {
    const HeaderLines lines = LinesOf(options);
    const int columnWidth = manager_.Setup().columnWidth;
    const int h = manager_.LineHeight();
    OutputDevice& device = manager_.CurrentDevice();
    const int x = point.X();
    int y = point.Y();
    if (lines.number.Len() > 0 || lines.eco.Len() > 0) {
        // Drawn even if just the ECO code is present; the number is then an empty text and the
        // code still goes to the right edge.
        manager_.DrawFittedText(lines.number, x, y, columnWidth, 400);
        const int width = device.GetTextSize(lines.eco, 0, StringToEnd).Width();
        device.DrawTextA(Point(x + columnWidth - width, y), lines.eco, 0, StringToEnd);
        y += h;
    }
    DrawPlayers(lines, options, x, y);
    if (lines.tournament.Len() > 0) {
        if (manager_.DrawFittedText(lines.tournament, x, y, columnWidth, 400)) {
            const int width = device.GetTextSize(lines.date, 0, StringToEnd).Width();
            if (width > 0)
                device.DrawTextA(Point(x + columnWidth - width, y), lines.date, 0, StringToEnd);
        }
        // The line is used up whether or not there was room for the date, so the height stays the
        // one Count gives.
        y += h;
    }
    if (lines.annotator.Len() > 0) {
        manager_.DrawFittedText(lines.annotator, x, y, columnWidth, 400, true);
        y += h;
    }
    return y;
}

void GamePrinter::NextColumn(PrintNota& nota, Point& point, int& breaks) {
    manager_.NextColumn(point, breaks);
    // The break can lead to another page and so another device; without this the nota would go on
    // drawing to the old one.
    nota.SetDevice(manager_.CurrentDevice());
}

// A game from a set-up position shows that position first, unless its opening text or the
// first move's comment asks for a diagram itself.
void GamePrinter::PlaceStartDiagram(const PrintNotationOptions& options, Point& point) {
    GameCursor* cursor = options.cursor;
    if (!(options.status & kStartDiagram) || cursor == nullptr || cursor->game == nullptr ||
        cursor->StartsFromInitialPosition())
        return;
    // A copy, so that going to the start does not move the caller's cursor.
    GameCursor start(*cursor);
    start.GotoStart();
    // The length is checked first, because a game without moves has no move 0 to look at.
    if (BlockHasMarker(cursor->game->body.gameAnnotations) ||
        (start.GetLineLength() > 0 && BlockHasMarker(start.GetMove(0).annotations)))
        return;
    PrintDiagram diagram = manager_.Setup().diagramDefaults;
    DiagramPrinter::FillDiagram(diagram, start);
    diagrams_.PlaceDiagram(deferred_, diagram, point);
    // Moving the point to the bottom makes the next line fail NeedsNextColumn, so LayoutGame
    // breaks the column and places the waiting diagram at once at the top of the next.
    if ((options.status & kEndColumnAfterDeferred) && !deferred_.empty())
        point = Point(point.X(), manager_.Setup().ContentBottom());
}

void GamePrinter::PlaceLineDiagram(PrintNota& nota, int line, const PrintNotationOptions& options,
                                   Point& point) {
    // Null means that this line asks for no diagram.
    GameCursor* at = nota.DiagramAt(line);
    if (at == nullptr)
        return;
    PrintDiagram diagram = manager_.Setup().diagramDefaults;
    DiagramPrinter::FillDiagram(diagram, *at);
    if (at->GetDepth() > 0)
        diagram.flags |= PrintDiagram::kInVariation;
    diagrams_.PlaceDiagram(deferred_, diagram, point);
    if ((options.status & kEndColumnAfterDeferred) && !deferred_.empty())
        point = Point(point.X(), manager_.Setup().ContentBottom());
}

// On return point lies below the game and breaks includes the breaks made here, so a caller can
// lay out the next game from the same variables.
void GamePrinter::LayoutGame(PrintNota& nota, const PrintNotationOptions& options, Point& point,
                             int& breaks) {
    const int h = manager_.LineHeight();
    const int bottom = manager_.Setup().ContentBottom();
    // A header is not started unless the blank line after it and two lines of notation fit as
    // well. With a line height of 10, a header of 4 lines and the bottom at 100, a game at y 30
    // goes to the next column, since 30 + 40 + 30 reaches 100.
    if (point.Y() + GameHeaderHeight(options) + 3 * h >= bottom)
        NextColumn(nota, point, breaks);
    // Needed without a break too: the previous game may have ended with deferred diagrams that
    // moved on to another device.
    nota.SetDevice(manager_.CurrentDevice());
    // The callers start the column one space left of the content edge; adding the space here puts
    // the header exactly on that edge.
    const int below = DrawGameHeader(options, Point(point.X() + manager_.SpaceWidth(), point.Y()));
    point = Point(point.X(), below + h);
    PlaceStartDiagram(options, point);
    const int count = nota.GetLineCount();
    for (int line = 0; line < count; ++line) {
        if (NeedsNextColumn(point.Y(), h, bottom, line, count)) {
            NextColumn(nota, point, breaks);
            // Waiting diagrams go to the top of the new column before the text continues. Placing
            // them can break the column again, hence the second SetDevice.
            diagrams_.PlaceDeferredDiagrams(deferred_, point, breaks);
            nota.SetDevice(manager_.CurrentDevice());
        }
        nota.DrawLine(line, point.X(), point.Y(), 0);
        point = Point(point.X(), point.Y() + h);
        PlaceLineDiagram(nota, line, options, point);
    }
    // Diagrams still waiting after the last line belong to this game and must be placed before the
    // next header.
    diagrams_.PlaceDeferredDiagrams(deferred_, point, breaks);
}

// Returns -1 when starting the job fails with a negative result, and 0 both for a finished
// printout and for a job that was not started.
int GamePrinter::PrintGame(GameCursor& cursor, int page) {
    const int started = manager_.StartPrintJob(PrintedJobTitle(&cursor, kGameJobMessage));
    if (started != 1)
        return started < 0 ? -1 : 0;
    manager_.SetRequestedPage(page);
    manager_.SetDiagramCounter(1);
    manager_.BeginPage();
    const PageSetup& setup = manager_.Setup();
    Point point(setup.contentLeft - manager_.SpaceWidth(), setup.contentTop);
    // A copy, so that the pointer to this cursor does not stay behind in the manager's page setup.
    PrintNotationOptions options = setup.notation;
    options.cursor = &cursor;
    PrintNota nota(manager_.MeasuringPrinter(), cursor, manager_.TextFont(),
                   setup.columnWidth + manager_.SpaceWidth(), options);
    int breaks = 0;
    const int firstPage = manager_.PageNumber();
    LayoutGame(nota, options, point, breaks);
    // Once the text has moved on, the column rules run the full height of the content; a game that
    // ends in its first column gets them just down to its last line.
    const bool moved = breaks != 0 || manager_.PageNumber() != firstPage;
    manager_.DrawColumnRules(setup.contentTop, moved ? setup.ContentBottom() : point.Y());
    manager_.EndPage();
    manager_.JobPrinter()->EndJob();
    return 0;
}

// The ply counts from 1 while GetMove counts from 0, so ply 12 marks move index 11. A ply of 0 or
// one past the main line marks nothing.
void GamePrinter::MarkFoundPosition(RZGame& game, int ply) {
    GameCursor cursor(&game);
    if (ply < 1 || ply > cursor.GetLineLength())
        return;
    MoveNode& node = cursor.GetMove(ply - 1);
    // A move that already asks for a diagram is left alone, so it does not ask twice.
    if (BlockHasMarker(node.annotations))
        return;
    node.AddComment(SString(kFoundPositionMarker), true, true, 0);
}

bool GamePrinter::LoadSelected(Database& database, int number, RZGame& game, int status) {
    GameHeader header;
    // The header is read first so that entries which are not games are refused before any moves
    // are loaded.
    if (number == 0 || database.LoadHeader(number, &header) != EC_OK ||
        header.record.Kind() != HeaderRecord::KindGame)
        return false;
    if (status & kWholeGames)
        return database.LoadGame(number, &game, 0) == EC_OK;
    const int moves =
        (status & kMoveLimit) ? manager_.Setup().notation.maxMoveNumber : kDefaultMoveLimit;
    // The limit is given in moves and loaded in half-moves: 30 gives 60. A limit of 0 or less is
    // raised to 1, so at least 2 are asked for.
    return database.LoadGamePart(number, &game, 2 * std::max(1, moves), 0, true) == EC_OK;
}

// With a requested page the job goes on until that page is done; else until the user aborts.
bool GamePrinter::SelectionContinues() const {
    // The factor of two leaves a margin beyond the requested page: with page 3 wanted, items are
    // laid out while the current page is 6 or less.
    if (manager_.RequestedPage() > 0)
        return manager_.JobPrinter()->GetCurPage() <= 2 * manager_.RequestedPage();
    const FeedBackManager* feedback = GetFeedBackManager();
    // With no feedback manager there is nobody to abort, and the whole selection is printed.
    return feedback == nullptr || !feedback->IsAbortRequested();
}

void GamePrinter::PrintSelectionItems(Database& database, const SortedLONGArr& selection,
                                      GameSearchMask* mask) {
    const PageSetup& setup = manager_.Setup();
    const int h = manager_.LineHeight();
    // The nota needs a cursor when it is built, before a game is loaded. Both objects are declared
    // ahead of the nota, so they are destroyed after it.
    RZGame empty;
    GameCursor emptyCursor(&empty);
    PrintNotationOptions options = setup.notation;
    PrintNota nota(manager_.MeasuringPrinter(), emptyCursor, manager_.TextFont(),
                   setup.columnWidth + manager_.SpaceWidth(), options);
    Point point(setup.contentLeft - manager_.SpaceWidth(), setup.contentTop);
    int breaks = 0;
    int first = 0;
    // A recorded point skips the items before it. The column, the position and the diagram number
    // have to be taken over with the item, or the rest would be laid out differently.
    if (const std::optional<PrintResumePoint> resume = manager_.FindResumePoint()) {
        first = resume->item;
        breaks = resume->column;
        point = Point(resume->x, resume->y);
        manager_.SetDiagramCounter(resume->diagramCounter);
    }
    manager_.BeginPage();
    const int firstPage = manager_.PageNumber();
    for (int item = first; item < selection.GetCount() && SelectionContinues(); ++item) {
        RZGame game;
        // An item that cannot be loaded is passed over without using any space, and the job goes
        // on.
        if (!LoadSelected(database, *selection.At(item), game, options.status))
            continue;
        if (mask != nullptr && mask->HasCriteria())
            MarkFoundPosition(game, mask->MatchesGame(game));
        // Taken before the game is laid out, so that resuming here repeats this item from its
        // header.
        manager_.RecordResumePoint(item, breaks, point);
        GameCursor cursor(&game);
        options.cursor = &cursor;
        nota.Relayout(cursor);
        LayoutGame(nota, options, point, breaks);
        // Two line heights separate the games; if that reaches the bottom, the next game starts in
        // a new column.
        point = Point(point.X(), point.Y() + 2 * h);
        if (point.Y() >= setup.ContentBottom())
            NextColumn(nota, point, breaks);
        // The game and its cursor end with this pass of the loop, so the nota is turned back to
        // the empty one and holds nothing that is gone.
        nota.Relayout(emptyCursor);
    }
    const bool moved = breaks != 0 || manager_.PageNumber() != firstPage;
    manager_.DrawColumnRules(setup.contentTop, moved ? setup.ContentBottom() : point.Y());
    manager_.EndPage();
}

int GamePrinter::PrintSelection(Database& database, const SortedLONGArr& selection,
                                GameSearchMask* mask, int page) {
    FeedBackManager* feedback = GetFeedBackManager();
    const SString title = GetMessageText(kSelectionJobMessage);
    // A refused operation ends here with 0, before a job exists that would have to be closed.
    if (feedback != nullptr && !feedback->BeginOperation(OperationRequest(title)))
        return 0;
    const int started =
        manager_.StartPrintJob(PrintedDatabaseTitle(database, kSelectionJobMessage));
    if (started == 1) {
        manager_.SetRequestedPage(page);
        manager_.SetDiagramCounter(1);
        PrintSelectionItems(database, selection, mask);
        manager_.JobPrinter()->EndJob();
    }
    // Outside the block above, so that the operation begun earlier is ended even if the job did
    // not start.
    if (feedback != nullptr)
        feedback->EndOperation();
    return started < 0 ? -1 : 0;
}
