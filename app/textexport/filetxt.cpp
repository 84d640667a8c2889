/*
 * Turns games into text collected in `out`, which SaveTo stores and RenderGameText returns. A
 * Begin call sets the current game and its move formatter, WriteNotation walks the main line, and
 * WriteVariations or WriteVariationsDeep recurse into the side lines. Moves and comments go
 * through WriteWrapped, while results and evaluations go through PlaceWhole; both rely on
 * `column`, the place reached in the current line. An opening bracket waits in `heldBracket` until
 * the next wrapped text. End drops the game and the formatter but leaves the collected text.
 */
#include "app/textexport/filetxt.h"

#include "app/chess/evalscore.h"
#include "app/chess/evalvalue.h"
#include "app/chess/headerrecord.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/textexport/roundtext.h"
#include "app/textexport/writertext.h"

#include <algorithm>
#include <fstream>

namespace {

// Bytes that mark a diagram inside a comment.
constexpr unsigned char kDiagramMark = 0x04;
constexpr unsigned char kDiagramMarkHigh = 0x9E;
// Columns below which a line is not filled further.
constexpr int kShortRest = 10;
// The figurine character of the king; queen, knight, bishop, rook and pawn follow.
constexpr unsigned char kKingFigurine = 0xA2;
// The caption of the progress display of WriteGames, the games between its reports, and the
// selections that show it: at least that many games (smaller ones end within a blink).
constexpr std::int32_t kMsgExportingGames = 50342;
constexpr std::int32_t kProgressGames = 100;
constexpr std::int32_t kProgressDisplayGames = 1000;

// The cast matters where char is signed: the high mark 0x9E would then be a negative number and
// never equal the constant.
bool IsDiagramMark(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == kDiagramMark || byte == kDiagramMarkHigh;
}

// Whether the dots ending at i close a number and a word follows them, as in "12.Nf3" and
// "12...Nf3": a move number, kept with its move.
bool EndsMoveNumber(const std::string& text, std::size_t i) {
    // At the end of the text the next character counts as a blank, so a final dot as in "12." does
    // not hold a move number to its move.
    const char next = i + 1 < text.size() ? text[i + 1] : ' ';
    if (next == ' ')
        return false;
    // Steps back over the whole run of dots: in "12...Nf3" with i at the last dot, 4, it finds the
    // "2" at index 1.
    const std::size_t before = text.find_last_not_of('.', i);
    return before != std::string::npos && text[before] >= '0' && text[before] <= '9';
}

// Whether a line may break after the character at i: after a blank, ",", "/", ";", a "." not
// followed by another and not ending a move number, and a "-" that is not part of a result or
// an evaluation.
bool BreaksAfter(const std::string& text, std::size_t i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (c) {
    case ' ':
    case ',':
    case '/':
    case ';':
        return true;
    case '.':
        return next != '.' && !EndsMoveNumber(text, i);
    // Both neighbours decide. A "-" before "+" or before a result character stays joined to it,
    // and so does one that follows a result character. The test of i == 0 comes first because
    // there is no character before the text.
    case '-':
        if (next == '+' || IsResultChar(next))
            return false;
        return i == 0 || !IsResultChar(text[i - 1]);
    default:
        return false;
    }
}

bool HasVariations(const MoveNode& node) {
    return node.variations != nullptr && node.variations->count > 0;
}

bool HasCommentText(const MoveNode& node) {
    return node.annotations != nullptr && node.annotations->HasText();
}

} // namespace

// Works on its own copy of the options and brings the two numbers into range once, so the layout
// code can rely on them. A maxMove of 0 is allowed and writes no moves, just the comment on the
// game and the result.
FileTxt::FileTxt(const TextWriterOptions& options) : settings(options) {
    settings.lineWidth = std::clamp(settings.lineWidth, kMinLineWidth, kMaxLineWidth);
    settings.maxMove = std::clamp(settings.maxMove, 0, kMaxMoveLimit);
}

FileTxt::~FileTxt() = default;

// Binary mode keeps the line ends exactly as they were collected, and an existing file is
// replaced. A file that cannot be opened makes the write fail as well, which shows in the returned
// state.
bool FileTxt::SaveTo(const DirEntry& path) const {
    std::ofstream file(path.GetFull().GetStr(), std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

// Line breaking is left to whoever displays the text. The two layout bits are cleared in the
// writer's own settings and stay cleared for whatever it writes afterwards.
SString FileTxt::RenderGameText(RZGame& game) {
    settings.layout &= ~(TextLayoutWrap | TextLayoutIndent);
    WriteGameDocument(game);
    return SString(out.c_str());
}

// The header takes the game directly and so can be written before WriteCursorNotation makes that
// game the current one.
void FileTxt::WriteGameDocument(RZGame& game) {
    BeginDocument("", "", "#FFFDE8");
    WriteGameHeader(game);
    WriteCursorNotation(game);
    EndDocument();
}

void FileTxt::WriteCursorNotation(RZGame& game) {
    if (BeginWithCursor(game))
        WriteNotation();
    End();
}

// Needs a Begin call first; with no current game it writes nothing.
void FileTxt::WriteGame() {
    if (current == nullptr)
        return;
    WriteGameHeader(*current);
    WriteNotation();
}

// Borrows the caller's game: `current` and the formatter keep pointers into it, so it must live
// until End. The move texts are filled in the game itself, which is why it cannot be const.
bool FileTxt::BeginWithCursor(RZGame& game) {
    End();
    game.body.mainLine.FillTexts(game.body.setup);
    formatter = std::make_unique<NotationSymbols>(&game.body.setup);
    current = &game;
    return true;
}

// Creates one owned game that WriteGames refills for each record. The formatter gets no start
// position here, so SetStart has to be called after each load.
bool FileTxt::BeginWithNewGame() {
    End();
    ownedGame = std::make_unique<RZGame>();
    formatter = std::make_unique<NotationSymbols>();
    current = ownedGame.get();
    return true;
}

// The formatter and `current` can point into the owned game and are dropped before it. Calling
// this again does no harm, and each Begin starts with it.
void FileTxt::End() {
    formatter.reset();
    current = nullptr;
    ownedGame.reset();
}

// Writes the selected games into one document, skipping records that are not games or do not load.
// False means that the operation could not begin; a cancelled run still returns true, with
// `cancelled` set and the games written so far kept in a closed document.
bool FileTxt::WriteGames(Database& database, const SortedLONGArr& selection) {
    cancelled = false;
    if (!BeginWithNewGame())
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr && !feedback->BeginOperation(SString("Write games"))) {
        End();
        return false;
    }
    BeginDocument("", "", "#FFFDE8");
    std::unique_ptr<FeedBackObject> progress;
    // A selection of 999 games runs without the display, one of 1000 shows it.
    if (selection.GetCount() >= kProgressDisplayGames)
        progress = std::make_unique<FeedBackObject>(selection.GetCount(), 0,
                                                    GetPlainMessageText(kMsgExportingGames));
    for (std::int32_t i = 0; i < selection.GetCount(); ++i) {
        // The abort request is tested before each game, the display just at games 0, 100, 200 and
        // so on. Either can end the loop.
        if ((feedback != nullptr && feedback->TestAndClearAbort()) ||
            (progress && i % kProgressGames == 0 && progress->SetProgress(i, 1, 0))) {
            cancelled = true;
            break;
        }
        const int number = *selection.At(i);
        GameHeader header;
        if (database.LoadHeader(number, &header) != EC_OK ||
            header.record.Kind() != HeaderRecord::KindGame)
            continue;
        *ownedGame = RZGame();
        // The assignment above empties the game in place: `current` keeps its address, and nothing
        // of the previous game is left when the next one is loaded.
        if (database.LoadGame(number, ownedGame.get(), 0) != EC_OK)
            continue;
        ownedGame->body.mainLine.FillTexts(ownedGame->body.setup);
        formatter->SetStart(ownedGame->body.setup);
        WriteGame();
    }
    // The loop last reported at a multiple of 100, so the full count is set here, except after a
    // cancel.
    if (progress && !cancelled)
        progress->SetProgress(selection.GetCount(), 1, 0);
    EndDocument();
    progress.reset();
    if (feedback != nullptr)
        feedback->EndOperation();
    End();
    return true;
}

// Clears what was collected before, so a writer holds one document at a time. The three texts have
// no use in this plain form.
void FileTxt::BeginDocument(const std::string&, const std::string&, const std::string&) {
    out.clear();
    column = 0;
    WriteText(kLineEnd);
}

void FileTxt::EndDocument() {
    WriteText(kLineEnd);
}

// Does not touch `column`. Whoever writes visible text through it has to count the characters, as
// NewLine and PlaceWhole do.
std::size_t FileTxt::WriteText(const std::string& text) {
    out += text;
    return text.size();
}

// Plain text needs no escaping. WriteRaw passes through here while WriteText does not, so game
// text belongs in WriteRaw and finished markup in WriteText.
void FileTxt::AppendEscaped(std::string& target, const std::string& text) const {
    target += text;
}

void FileTxt::WriteRaw(const std::string& text) {
    std::string escaped;
    AppendEscaped(escaped, text);
    WriteText(escaped);
}

void FileTxt::WriteLine(const std::string& text) {
    WriteText(text);
    WriteText(kLineEnd);
}

void FileTxt::WriteLineBreak() {
    WriteText(GetLineEnd());
}

void FileTxt::BeginParagraph() {
    WriteText(kLineEnd);
}

void FileTxt::BeginNotation(bool) {
    WriteText(kLineEnd);
}

void FileTxt::EndNotation(bool) {
    WriteText(kLineEnd);
}

// An unforced call is a wish for a new line that counts only with indentation switched on; a
// forced one breaks in either case.
void FileTxt::NewLine(int level, bool force) {
    const bool indent = (settings.layout & TextLayoutIndent) != 0;
    if (!force && !indent)
        return;
    if (!heldBracket.empty()) {
        // The bracket ends the line it opens on, wrapped as any text.
        std::string bracket;
        // The member must be empty before the call below, because WriteWrapped puts the held
        // bracket in front of its text: "[" would otherwise come out as "[[".
        bracket.swap(heldBracket);
        WriteWrapped(level, bracket);
    }
    WriteLineBreak();
    // The column starts at the indent and not at 0, matching the blanks written next, so that the
    // room left in the line is counted correctly.
    column = IndentOf(level);
    WriteText(std::string(static_cast<std::size_t>(column), ' '));
}

// Builds up to three lines after a leading line end: players with ratings and opening code, then
// event with round and date, then the annotator in brackets. A rating, round or date of 0 counts
// as unknown and is left out together with its punctuation.
std::string FileTxt::HeaderText(RZGame& game) const {
    const GameHeader& header = game.header;
    std::string text = kLineEnd;
    const std::string white = WriterText(header.whitePlayer.GetName(99));
    const std::string black = WriterText(header.blackPlayer.GetName(99));
    text += white;
    if (header.GetWhiteElo() != 0)
        text += " (" + std::to_string(header.GetWhiteElo()) + ")";
    if (!black.empty())
        text += " - " + black;
    if (header.GetBlackElo() != 0)
        text += " (" + std::to_string(header.GetBlackElo()) + ")";
    // The code closes the players' line. Without it the line end depends on a name being there, so
    // a game with neither adds no empty line.
    if (header.GetEco() != 0)
        text += " [" + WriterText(header.GetEcoText()) + "]" + kLineEnd;
    else if (!white.empty() || !black.empty())
        text += kLineEnd;

    const std::string title = WriterText(header.tournament.GetTitle());
    const std::string place = WriterText(header.tournament.Place);
    std::string event = title;
    if (!title.empty() && !place.empty())
        event += " ";
    event += place;
    if (header.GetRound() != 0) {
        if (!event.empty())
            event += " ";
        event += "(" + RoundToText(header.GetRound(), header.GetSubRound()) + ")";
    }
    if (!event.empty() || header.GetDate() != 0) {
        text += event;
        if (!event.empty() && header.GetDate() != 0)
            text += ", ";
        if (header.GetDate() != 0)
            text += WriterText(PackedDate(static_cast<std::uint32_t>(header.GetDate())).ToText());
        text += kLineEnd;
    }
    const std::string annotator = WriterText(header.annotator.GetDisplayName());
    if (!annotator.empty())
        text += "[" + annotator + "]" + kLineEnd;
    return text;
}

void FileTxt::WriteGameHeader(RZGame& game) {
    WriteRaw(HeaderText(game));
}

// The result brings its own blank in front, which PlaceWhole removes if the result has to start a
// new line.
void FileTxt::WriteResult(RZGame& game) {
    WriteRaw(PlaceWhole(0, " " + WriterText(game.header.GetResultValue().GetResultText())));
}

// Keeps a short text in one piece. The text must begin with its separating blank, since that
// character is cut off at a line start. With width 80, " 1-0" at column 76 ends exactly at 80 and
// stays; at column 77 a new line is made and "1-0" returned, leaving the column at 3 for level 0.
// The break is written before the return, so the caller must write the text straight afterwards.
std::string FileTxt::PlaceWhole(int level, const std::string& text) {
    if ((settings.layout & TextLayoutWrap) == 0)
        return text;
    if (column + static_cast<int>(text.size()) > settings.lineWidth) {
        NewLine(level, true);
        column += static_cast<int>(text.size()) - 1;
        return text.substr(1);
    }
    column += static_cast<int>(text.size());
    return text;
}

// Joins a waiting bracket to the text so that both are measured and broken as one. Without
// wrapping the text goes out whole and the column is not counted. An empty part still releases the
// bracket.
void FileTxt::WriteWrapped(int level, const std::string& part) {
    const std::string text = heldBracket + part;
    heldBracket.clear();
    if ((settings.layout & TextLayoutWrap) == 0) {
        WriteRaw(text);
        return;
    }
    // A line break inside the text is a forced break of the wrapped line also where the text
    // fits the line, so that the column and the indent follow it.
    if (static_cast<int>(text.size()) > settings.lineWidth - column ||
        text.find_first_of("\r\n") != std::string::npos) {
        WrapText(level, text);
        return;
    }
    WriteRaw(text);
    column += static_cast<int>(text.size());
}

int FileTxt::IndentOf(int level) const {
    if ((settings.layout & TextLayoutIndent) == 0)
        return 0;
    // Three columns a level, at most half the line: with width 80, level 2 gives 6, and level 14
    // gives 40 instead of 42. Deep nesting thus leaves at least half the line for text.
    return std::min(level * 3, settings.lineWidth / 2);
}

// Writes one unbreakable piece. With width 80 and no indent, 8 characters at column 75 move to a
// new line. 100 characters at column 60 fit no line, so 20 are written there and the other 80 on
// the next. The test of column > indent avoids an empty line when the current one is still fresh.
void FileTxt::PutSegment(int level, const std::string& text) {
    const int width = settings.lineWidth;
    const int indent = IndentOf(level);
    const int room = width - column;
    const int size = static_cast<int>(text.size());
    // A segment that fits a fresh line starts one; a long one fills this line first.
    if (size > room && column > indent && (room < kShortRest || size <= width - indent))
        NewLine(level, true);
    std::string segment = text;
    while (!segment.empty()) {
        const int left = width - column;
        if (static_cast<int>(segment.size()) <= left) {
            WriteRaw(segment);
            column += static_cast<int>(segment.size());
            // A line filled to its last column or the one before is ended at once, so the next
            // piece starts on a fresh one.
            if (column >= width - 1)
                NewLine(level, true);
            return;
        }
        // At least one character goes out on each turn, which lets the loop end. The column can
        // already be at or past the width, and a negative rest would turn into a huge size_t.
        const std::size_t part = static_cast<std::size_t>(std::max(left, 1));
        WriteRaw(segment.substr(0, part));
        column += static_cast<int>(part);
        segment.erase(0, part);
        NewLine(level, true);
    }
}

// Cuts the text after each character where a line may break, leaving that character with the piece
// before it: "Nf3, e5" goes out as "Nf3,", " " and "e5".
void FileTxt::WrapText(int level, const std::string& text) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            PutSegment(level, text.substr(start, i - start));
            NewLine(level, true);
            ++i;
            // A run of line end characters makes a single break, so "\r\n" is not doubled and
            // empty lines inside a comment disappear.
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n'))
                ++i;
            start = i;
            continue;
        }
        if (BreaksAfter(text, i)) {
            PutSegment(level, text.substr(start, i + 1 - start));
            start = i + 1;
        }
        ++i;
    }
    // The rest after the last possible break; it may be empty, and then PutSegment writes nothing.
    PutSegment(level, text.substr(start));
}

// Puts a position on a line of its own, as FEN or as lists of squares by piece. The text is not
// wrapped or counted; the forced new line at the end sets the column right again.
void FileTxt::WriteDiagram(int level, const Position& position) {
    WriteText(kLineEnd);
    if ((settings.layout & TextLayoutFenDiagrams) != 0) {
        // The record owns its position only until Free.
        SetupPosition setup;
        setup.Assign(position);
        // Full moves from the half-moves played: 0 or 1 give move 1, and 5 give move 3.
        setup.startMoveNumber = static_cast<std::uint16_t>(position.plyCount / 2 + 1);
        WriteText(WriterText(setup.ToFen(kFenPieceLetters)));
        setup.Free();
    } else {
        const std::uint8_t* squares = position.GetBoard().squares;
        std::string text = "(w";
        for (int colour = 0; colour < 2; ++colour) {
            if (colour == 1)
                text += "; b";
            bool firstKind = true;
            for (int kind = 1; kind <= 6; ++kind) {
                std::string squaresText;
                int listed = 0;
                for (int square = 0; square < 64 && listed < kMaxDiagramSquares; ++square) {
                    // The low four bits hold the piece: 1 to 6 for White's kinds, 9 to 14 for
                    // Black's. The white queen is 2 and the black one 10.
                    if ((squares[square] & 0x0F) != kind + 8 * colour)
                        continue;
                    if (listed++ > 0)
                        squaresText += ",";
                    // Squares run up the files: 28 / 8 = 3 gives "d" and 28 % 8 = 4 gives "5", so
                    // square 28 is d5.
                    squaresText += static_cast<char>('a' + square / 8);
                    squaresText += static_cast<char>('1' + square % 8);
                }
                if (listed == 0)
                    continue;
                if (!firstKind)
                    text += ",";
                firstKind = false;
                // The kinds run in the order of the figurine characters: the king, 1, gives 0xA2
                // and the queen, 2, gives 0xA3.
                text += static_cast<char>(kKingFigurine + kind - 1);
                text += squaresText;
            }
        }
        text += ")";
        WriteText(text);
    }
    NewLine(level, true);
}

// Writes the texts of one kind and, after a move, the engine evaluation. The answer tells whether
// anything was written, which the callers use to repeat the move number. `after` is the position
// for a diagram mark; when it is null the mark is just removed.
bool FileTxt::WriteComment(int level, const MoveAnnoBlock* block, int kind, const Position* after,
                           bool lastOfLine) {
    if (block == nullptr)
        return false;
    bool written = false;
    bool diagramShown = false;
    bool endsAtMark = false;
    for (int n = 0;; ++n) {
        const SString nth =
            block->GetNthText(n, settings.languages, static_cast<std::uint16_t>(kind));
        if (nth.Len() == 0)
            break;
        std::string text = WriterText(nth);
        if (text.size() > kMaxCommentLength)
            text.resize(kMaxCommentLength);
        // The group is opened by the first text and not before the loop, so a block without
        // matching texts leaves no empty group.
        if (written)
            WriteWrapped(level, " ");
        else
            BeginCommentGroup();
        written = true;
        // One diagram is drawn for each call; once it is shown, later texts are written without
        // looking for a mark.
        if (diagramShown) {
            WriteWrapped(level, text);
            continue;
        }
        const auto mark = std::find_if(text.begin(), text.end(), IsDiagramMark);
        if (mark == text.end()) {
            WriteWrapped(level, text);
            endsAtMark = false;
            continue;
        }
        // The mark itself is not printed. The text before it, the diagram and the text after it go
        // out in this order.
        const std::size_t at = static_cast<std::size_t>(mark - text.begin());
        WriteWrapped(level, text.substr(0, at));
        if (after != nullptr) {
            WriteDiagram(level, *after);
            diagramShown = true;
        }
        const std::string rest = text.substr(at + 1);
        WriteWrapped(level, rest);
        // With nothing after the mark the diagram has just started a new line, so a separating
        // blank after the comment would stand at its beginning.
        endsAtMark = rest.empty();
    }
    if (kind == kTextAfterMove) {
        const EvalScore eval = block->GetEngineEval();
        if (block->HasEngineEval() && eval.kind != -1) {
            // An evaluation can be the whole comment, and then it has to open the group that is
            // closed below.
            if (!written)
                BeginCommentGroup();
            else
                WriteWrapped(level, " ");
            const std::string time =
                block->HasTime()
                    ? WriterText(
                          PackedTime(static_cast<std::uint32_t>(block->GetTime())).ToText(0, false))
                    : std::string();
            WriteEvaluation(level, WriterText(eval.ToText()) + "/" + std::to_string(eval.depth),
                            time);
            written = true;
        }
    }
    // A text before the move gets its blank in any case, because the move follows. One after the
    // move goes without when it ends the line or ends at a diagram mark.
    if (written && (!lastOfLine || kind == kTextBeforeMove) &&
        (!endsAtMark || kind == kTextBeforeMove))
        WriteWrapped(level, " ");
    if (written)
        EndCommentGroup();
    return written;
}

// Evaluation and time are placed separately, so a line may break between them but not inside
// either. The blank in front is the one that PlaceWhole needs.
void FileTxt::WriteEvaluation(int level, const std::string& evaluation, const std::string& time) {
    WriteText(PlaceWhole(level, " " + evaluation + " "));
    if (!time.empty())
        WriteText(PlaceWhole(level, " " + time + " "));
}

void FileTxt::WriteMove(int level, bool withNumber, const MovePlace& place) {
    const MoveLine& line = *place.line;
    const int index = place.index;
    const int ply = place.ply;
    const MoveNode& node = line.nodes[index];
    // The buffer starts zeroed because the formatter appends to the text already in it.
    char text[kMoveRoom] = {};
    formatter->AppendMoveText(node, ply, withNumber, text, sizeof text);
    std::string move = text;
    // The blank separates the move from what follows in its line. The last move gets one only if a
    // comment text or variations come after it; brackets and the result bring their own spacing.
    const bool last = index == line.count - 1;
    if (!last || HasCommentText(node) || HasVariations(node))
        move += ' ';
    WriteWrapped(level, move);
}

// Tells whether a variation of this move branches again, which decides on the deeper layout. The
// search starts at the second move of each variation and goes one level down; the answer is passed
// on as `deep`.
bool FileTxt::HasNestedVariations(const MoveLine& line, int index) const {
    const MoveNode& node = line.nodes[index];
    if (!HasVariations(node))
        return false;
    for (int v = 0; v < node.variations->count; ++v) {
        const MoveLine& variation = node.variations->lines[v];
        for (int j = 1; j < variation.count; ++j)
            if (HasVariations(variation.nodes[j]))
                return true;
    }
    return false;
}

// The new line is a wish that takes effect with indentation only. The label goes through
// WriteWrapped, so a held bracket ends up in front of it.
void FileTxt::WriteVariationLabel(const LevelBracket& bracket, int, int level, bool newLine,
                                  const MoveLine&) {
    if (newLine)
        NewLine(level, false);
    if (bracket.IsLabelShown() && bracket.HasLabel())
        WriteWrapped(level, bracket.GetLabel() + " ");
}

// Holds the bracket back instead of writing it, so that it cannot be left alone at a line's end.
// Level 1 gets "[", deeper groups "(", and a deep group with several lines none, as labels and
// indents set it apart.
void FileTxt::OpenVariations(int lineCount, int level, bool deep) {
    if (level == 1) {
        NewLine(1, false);
        heldBracket = "[";
    } else if (!deep || lineCount <= 1) {
        heldBracket = "(";
    }
}

// Must get the count and kind of group that OpenVariations got, or the brackets do not pair: "]"
// for level 1, ")" for a bracketed group, and "; " with a step back out for a deep one.
void FileTxt::CloseVariations(int lineCount, int level, bool deep) {
    if (level == 1) {
        WriteWrapped(level, "] ");
        NewLine(0, false);
    } else if (deep && lineCount > 1) {
        WriteWrapped(level, "; ");
        NewLine(level - 1, false);
    } else {
        WriteWrapped(level, ") ");
    }
}

namespace {

// The position after the node played from `before`; null when it cannot be made.
std::unique_ptr<Position> PositionAfter(const Position& before, const MoveNode& node) {
    // Plays the move on a copy, leaving `before` as the starting point for the variations.
    std::unique_ptr<Position> after(before.Clone());
    if (after)
        after->DoMove(node);
    return after;
}

// The position after the move that a text before the move shows at its diagram mark, made
// only when the node has such a text.
std::unique_ptr<Position> DiagramPosition(const Position& before, const MoveNode& node) {
    const bool textBefore = node.annotations != nullptr && node.annotations->HasPreText();
    return textBefore ? PositionAfter(before, node) : nullptr;
}

} // namespace

// Writes the current game's main line with comments, variations and result. `position` stands
// before move i at the start of each turn and moves on once the text before the move and the move
// are out.
void FileTxt::WriteNotation() {
    if (current == nullptr)
        return;
    RZGame& game = *current;
    MoveLine& line = game.body.mainLine;
    // Full moves become half-moves, so a maxMove of 40 allows 80 nodes. The product is taken in 64
    // bits so that it cannot overflow.
    const int limit = static_cast<int>(std::min<std::int64_t>(line.count, 2LL * settings.maxMove));
    bool annotated = game.body.gameAnnotations != nullptr;
    for (int i = 0; i < limit && !annotated; ++i)
        annotated = line.nodes[i].annotations != nullptr || HasVariations(line.nodes[i]);

    // A copy is played through, so the game's own start position stays as it was. The half-move
    // count starts at 0 here whatever the setup says.
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    position->plyCount = 0;
    BeginNotation(annotated);
    // The notation starts a line: wrapping counts from there, also for a game after another.
    column = 0;
    WriteComment(0, game.body.gameAnnotations, kTextAfterMove, nullptr, false);
    // A number is due for the first move and again whenever a comment or variations have
    // interrupted the line.
    bool numberNeeded = true;
    int counter = 1;
    int nullMoves = 0;
    const bool outline = (settings.options & TextOptionOutline) != 0;
    for (int i = 0; i < limit; ++i) {
        MoveNode& node = line.nodes[i];
        const bool last = i == line.count - 1;
        const std::unique_ptr<Position> shown = DiagramPosition(*position, node);
        const bool before = WriteComment(0, node.annotations, kTextBeforeMove, shown.get(), last);
        BeginMove(numberNeeded || before);
        WriteMove(0, numberNeeded || before, {i, &line, i, 0, nullMoves});
        // Counted after the move is written, so a null move's own place holds the number of null
        // moves before it.
        if (node.from == node.to)
            ++nullMoves;
        std::unique_ptr<Position> branch;
        // Variations replace this move and so start from the position before it; the copy must be
        // made before DoMove below changes that position. The variations to the second half-move,
        // i = 1, begin after the first one.
        if (HasVariations(node))
            branch.reset(position->Clone());
        position->DoMove(node);
        numberNeeded = WriteComment(0, node.annotations, kTextAfterMove, position.get(), last);
        if (branch) {
            if (outline)
                WriteVariationsDeep(LevelBracketDeep(), line, i, i, 1, false, counter, *branch);
            else
                WriteVariations(LevelBracket(), line, i, i, 1, false, counter, *branch);
            numberNeeded = true;
        }
    }
    // Written also when the move limit has cut the line short.
    WriteResult(game);
    EndNotation(annotated);
}

// Writes all alternatives to one move as a group. `before` is the position in which the replaced
// move was due, and `ply` is that move's half-move. The bracket state is a copy, so the labels
// used here do not change the parent's.
void FileTxt::WriteVariations(const LevelBracket& parent, MoveLine& owner, int index, int ply,
                              int level, bool deep, int& counter, const Position& before) {
    LevelBracket bracket = parent;
    LineList& lines = *owner.nodes[index].variations;
    const int n = lines.count;
    bracket.Init(level, 0, n, deep);
    OpenVariations(n, level, deep);
    bool nestedBefore = false;
    for (int k = 0; k < n; ++k) {
        // The counter is shared by the whole recursion: each line takes the next number, and lines
        // nested in it are numbered before its next sibling. The main line has 0.
        const int lineNumber = counter++;
        bracket.Next(level, k, n);
        // If the line before contained nested variations, the break after it was forced, and the
        // label asks for no second one.
        WriteVariationLabel(bracket, k, level, !nestedBefore, lines.lines[k]);
        nestedBefore = false;
        // Each alternative plays its moves on a fresh copy, since the line writer changes the
        // position it is given.
        std::unique_ptr<Position> position(before.Clone());
        WriteVariationLine(bracket, lines.lines[k], ply, lineNumber, level, counter, *position,
                           nestedBefore);
        EndVariationLine(level);
        if (k != n - 1) {
            WriteWrapped(level, "; ");
            NewLine(level == 1 ? 1 : level, level == 1 || nestedBefore);
        }
    }
    CloseVariations(n, level, deep);
}

// Follows the main line's order within one variation: text before, move, text after, then the
// alternatives to that move one level deeper. `nestedBefore` goes back to the caller, which sets
// the next line break by it.
void FileTxt::WriteVariationLine(const LevelBracket& bracket, MoveLine& line, int firstPly,
                                 int lineNumber, int level, int& counter, Position& position,
                                 bool& nestedBefore) {
    bool numberNeeded = true;
    for (int j = 0; j < line.count; ++j) {
        MoveNode& node = line.nodes[j];
        const bool branches = HasVariations(node);
        const bool nested = branches && HasNestedVariations(line, j);
        nestedBefore = nestedBefore || nested;
        const bool last = j == line.count - 1;
        const std::unique_ptr<Position> shown = DiagramPosition(position, node);
        const bool before =
            WriteComment(level, node.annotations, kTextBeforeMove, shown.get(), last);
        WriteMove(level, numberNeeded || before, {firstPly + j, &line, j, lineNumber, 0});
        std::unique_ptr<Position> branch;
        // Taken before the move is played, because the deeper lines replace it and need the
        // earlier position.
        if (branches)
            branch.reset(position.Clone());
        position.DoMove(node);
        numberNeeded = WriteComment(level, node.annotations, kTextAfterMove, &position, last);
        if (branch) {
            WriteVariations(bracket, line, j, firstPly + j, level + 1, nested, counter, *branch);
            numberNeeded = true;
        }
    }
}

// The outline form of WriteVariations. The group is counted as n + 1 lines, since the continuation
// of the line that branches takes a label of its own after the n alternatives; WriteLineDeep
// writes that one.
void FileTxt::WriteVariationsDeep(const LevelBracketDeep& parent, MoveLine& owner, int index,
                                  int ply, int level, bool deep, int& counter,
                                  const Position& before) {
    LineList& lines = *owner.nodes[index].variations;
    const int n = lines.count;
    OpenVariations(n + 1, level, deep);
    LevelBracketDeep bracket = parent;
    // A deep group asks for a new line before its first label, while in any other group the label
    // follows the opening bracket.
    bool nestedBefore = !deep;
    for (int k = 0; k < n; ++k) {
        const int lineNumber = counter++;
        bracket.Init(level, k, n + 1, deep);
        WriteVariationLabel(bracket, k, level, !nestedBefore, lines.lines[k]);
        nestedBefore = false;
        std::unique_ptr<Position> position(before.Clone());
        WriteLineDeep(bracket, lines.lines[k], ply, lineNumber, level, counter, *position,
                      nestedBefore);
        EndVariationLine(level);
        if (k != n - 1) {
            WriteWrapped(level, "; ");
            NewLine(level == 1 ? 1 : level, level == 1 || nestedBefore);
        }
    }
    // The extra level makes up for the step back in CloseVariations, so that the next line is
    // indented like this group, where the replaced move follows as its last line.
    CloseVariations(n + 1, deep ? level + 1 : level, deep);
}

// Writes one line of the outline. A move whose alternatives branch no further comes before them as
// usual. Otherwise the alternatives come first and the move with the rest of the line follows as
// one more labelled line, a level deeper. Each such move in the line moves the writing level in by
// one.
void FileTxt::WriteLineDeep(LevelBracketDeep& bracket, MoveLine& line, int firstPly, int lineNumber,
                            int level, int& counter, Position& position, bool& nestedBefore) {
    bool numberNeeded = true;
    int writing = level;
    int labelLevel = level;
    for (int j = 0; j < line.count; ++j) {
        MoveNode& node = line.nodes[j];
        const int m = HasVariations(node) ? node.variations->count : 0;
        const bool nested = m > 0 && HasNestedVariations(line, j);
        nestedBefore = nestedBefore || nested;
        const bool last = j == line.count - 1;
        std::unique_ptr<Position> branch;
        if (m > 0)
            branch.reset(position.Clone());
        if (!nested) {
            const std::unique_ptr<Position> shown = DiagramPosition(position, node);
            const bool before =
                WriteComment(writing, node.annotations, kTextBeforeMove, shown.get(), last);
            WriteMove(writing, numberNeeded || before, {firstPly + j, &line, j, lineNumber, 0});
            // The text after the move needs the new position, but `position` itself must wait, so
            // a copy is used until the end of the turn.
            std::unique_ptr<Position> after = PositionAfter(position, node);
            numberNeeded =
                WriteComment(writing, node.annotations, kTextAfterMove, after.get(), last);
        }
        if (m > 0) {
            // The alternatives stand at writing + 1, the same level that the move itself gets
            // below when it is written after them.
            WriteVariationsDeep(bracket, line, j, firstPly + j, writing + 1, nested, counter,
                                *branch);
            numberNeeded = true;
        }
        if (nested) {
            // The move comes after its variations, as one more labelled line.
            ++writing;
            ++labelLevel;
            // With m = 2 the alternatives have labels 0 and 1 of 3, and the move takes label 2.
            bracket.Init(labelLevel, m, m + 1, true);
            // `nestedBefore` is true whenever this is reached, so the label asks for no line
            // break; CloseVariations has already made one if lines are indented.
            WriteVariationLabel(bracket, m, labelLevel, !nestedBefore, line);
            const std::unique_ptr<Position> shown = DiagramPosition(position, node);
            WriteComment(writing, node.annotations, kTextBeforeMove, shown.get(), last);
            // The number is fixed to true because the move opens a labelled line, away from the
            // move it follows.
            WriteMove(writing, true, {firstPly + j, &line, j, lineNumber, 0});
            std::unique_ptr<Position> after = PositionAfter(position, node);
            numberNeeded =
                WriteComment(writing, node.annotations, kTextAfterMove, after.get(), last);
        }
        // Played last, after both forms have used the position before the move for their diagrams
        // and alternatives.
        position.DoMove(node);
    }
}
