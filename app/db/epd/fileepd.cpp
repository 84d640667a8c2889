/*
 * Turns each non-blank line of an EPD text file into one game and appends it to a file database.
 * ImportInto drives the work: ReadLine delivers a line and advances the shared byte offset, the
 * first four words set up the start position, and the operations after them are searched by name.
 * Move words go through PlayMoveText, which resolves them with ParseMove against the legal moves
 * and enters them at the cursor; ApplyEvaluation then marks the move just entered. One game object
 * and one cursor serve all lines, so they are cleared before each.
 */
#include "app/db/epd/fileepd.h"

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/filestatus.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Piece letters of the position and of move texts, and the German letters a move may use.
constexpr const char* kEpdPieceLetters = " KQNBRP  kqnbrp ";
// Both strings share their indexes: N and S stand at 3, B and L at 4. The index found is used
// directly as the piece kind.
constexpr const char* kEpdGermanLetters = " KDSLT   kdslt  ";
// Annotation code of a move marked by "am".
constexpr int kEpdBadMove = 2;
// Squares of the king's castling targets.
constexpr int kEpdG1 = 48;
// Squares count up each file in turn: g8 is 6 * 8 + 7 = 55 and c1 is 2 * 8 + 0 = 16.
constexpr int kEpdG8 = 55;
constexpr int kEpdC1 = 16;
constexpr int kEpdC8 = 23;

bool IsEpdBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only capitals are compared, so a small "b" stays a file letter. 0 means that the text names no
// piece, which ParseMove takes as a pawn move.
int EpdPieceOfLetter(char c) {
    for (int kind = 1; kind <= 5; ++kind) {
        if (kEpdPieceLetters[kind] == c || kEpdGermanLetters[kind] == c)
            return kind;
    }
    return 0;
}

// Starts at 2, since a pawn can't become a king.
int EpdPromotionOfLetter(char c) {
    for (int kind = 2; kind <= 5; ++kind) {
        if (kEpdPieceLetters[kind] == c)
            return kind;
    }
    return 0;
}

// The words of a line between blanks. Each word found moves the search past itself, so the walk
// ends with the line.
std::vector<std::string_view> EpdTokens(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    std::vector<std::string_view> tokens;
    std::size_t start = text.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kBlanks, start);
        // For the last word end is npos; the huge length is clamped to the rest of the text, and
        // the next search from npos ends the loop.
        tokens.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return tokens;
}

// Where an operation's name ("pv") stands, written after a blank or ";" and followed by a
// blank; npos when the line has none.
std::size_t FindEpdOperation(std::string_view line, std::string_view name, bool blankAfter) {
    // The form after a blank is tried over the whole line before the form after ";". The answer is
    // the offset just behind the name, where the operand starts.
    for (char before : {' ', ';'}) {
        std::string key(1, before);
        key += name;
        if (blankAfter)
            key += ' ';
        const std::size_t at = line.find(key);
        if (at != std::string_view::npos)
            return at + 1 + name.size();
    }
    return std::string_view::npos;
}

// The operation's text from the position up to the next ";".
std::string_view EpdOperand(std::string_view line, std::size_t at) {
    const std::size_t end = line.find(';', at);
    return line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// The first text in double quotes of an operand; empty when there is none.
std::string EpdQuoted(std::string_view operand) {
    const std::size_t open = operand.find('"');
    if (open == std::string_view::npos)
        return {};
    const std::size_t close = operand.find('"', open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(operand.substr(open + 1, close - open - 1));
}

// Stays silent when nothing failed or no feedback manager exists.
void ReportEpdFailures(int failed, int total) {
    FeedBackManager* manager = GetFeedBackManager();
    if (manager == nullptr || failed == 0)
        return;
    SString text;
    text += failed;
    text += " of ";
    text += total;
    text += " positions of the EPD file could not be added to the database.";
    manager->ShowError(text);
}

} // namespace

FileEpd::FileEpd(const SString& path) : FileIO(path, SString("epd"), false, 0, 0, 1) {
    // When opening failed, size stays 0 and the import loop finds nothing to read.
    if (status_ == EC_OK || status_ == EC_CREATED)
        size = std::int64_t(GetSize64());
}

FileEpd::~FileEpd() = default;

// The return value alone can't tell an empty line from the end of the file, as both give 0.
// Callers must check whether the offset moved.
int FileEpd::ReadLine(char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0)
        return 0;
    buffer[0] = '\0';
    const std::int64_t left = std::max<std::int64_t>(size - position, 0);
    // One byte is kept back for the terminating zero, so a 4096-byte buffer takes at most 4095
    // characters.
    const int n = int(std::min<std::int64_t>(capacity - 1, left));
    if (n <= 0 || Read64(buffer, std::uint64_t(position), n) != 0) {
        buffer[0] = '\0';
        return 0;
    }
    buffer[n] = '\0';
    int lastBlank = -1;
    int end = 0;
    while (end < n && buffer[end] != '\n' && buffer[end] != '\r') {
        // A blank at index 0 is no cutting point, as cutting there would deliver a piece without
        // text.
        if (end > 0 && IsEpdBlank(buffer[end]))
            lastBlank = end;
        ++end;
    }
    // Only a full buffer may end inside a line; a line that ends with the file is whole.
    const bool full = n == capacity - 1 && position + n < size;
    int length = end;
    if (end < n) {
        // A whole line: skip the run of line ends behind it.
        int skip = end;
        // Taking the whole run handles CR LF and swallows empty lines that follow within the
        // buffer.
        while (skip < n && (buffer[skip] == '\n' || buffer[skip] == '\r'))
            ++skip;
        position += skip;
    } else if (full && lastBlank > 0) {
        // The line goes on past the buffer: cut after its last blank; the rest follows.
        length = lastBlank + 1;
        // With capacity 8, "abc defghij" first gives "abc " and moves the offset by 4; the next
        // call gives "defghij".
        position += length;
    } else {
        position += n;
    }
    buffer[length] = '\0';
    return length;
}

// Collects the parts of the move text first, then looks for the single legal move that fits them.
// The out parameter is written only on success.
int FileEpd::ParseMove(const Position& position, std::string_view text, Move& out) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr || text.empty())
        return -1;
    int piece = EpdPieceOfLetter(text[0]);
    std::size_t at = piece != 0 ? 1 : 0;
    if (piece == 0)
        piece = Piece::kPawn;
    int fromFile = -1;
    int toFile = -1;
    int fromRank = -1;
    int toRank = -1;
    int promotion = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= 'a' && c <= 'h') {
            if (toFile < 0) {
                // The last square read is the target, so a second file letter pushes the first one
                // back to the origin. "Nbd2" gives origin file b and target d2; "e2e4" shifts file
                // and rank alike.
                toFile = c - 'a';
            } else if (fromFile < 0) {
                fromFile = toFile;
                toFile = c - 'a';
            }
        } else if (c >= '1' && c <= '8') {
            if (toRank < 0) {
                toRank = c - '1';
            } else if (fromRank < 0) {
                fromRank = toRank;
                toRank = c - '1';
            }
        } else if (promotion == 0) {
            // Signs such as "x", "=" and "+" give 0 here and are passed over.
            promotion = EpdPromotionOfLetter(c);
        }
    }
    if (toFile < 0 || toRank < 0)
        return -1;
    // A full origin square names no piece in texts like "g1f3", which would count as a pawn move;
    // the board tells what really stands there.
    if (fromFile >= 0 && fromRank >= 0)
        piece = Piece::KindOf(chess->board[MakeSquare(fromFile, fromRank)]);
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    if (list == nullptr)
        return -1;
    const int count = list->GetCount();
    const int target = MakeSquare(toFile, toRank);
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const CompactMove& move = list->At(i);
        if (move.to != target || Piece::KindOf(chess->board[move.from]) != piece)
            continue;
        if ((fromFile >= 0 && FileOfSquare(move.from) != fromFile) ||
            (fromRank >= 0 && RankOfSquare(move.from) != fromRank))
            continue;
        if (promotion != 0 && move.promotion != promotion)
            continue;
        // A second fit makes the text ambiguous, and no move is better than a guessed one.
        if (found >= 0)
            return -1;
        found = i;
    }
    if (found >= 0)
        out = Move(list->At(found));
    return found;
}

int FileEpd::PlayMoveText(GameCursor& cursor, std::string_view token) {
    std::size_t at = 0;
    // "12.e4" leaves "e4", and a bare "12." leaves nothing and is refused.
    while (at < token.size() && ((token[at] >= '0' && token[at] <= '9') || token[at] == '.')) {
        // "0-0" is castling, not a move number.
        if (token[at] == '0' && at + 1 < token.size() && token[at + 1] == '-')
            break;
        ++at;
    }
    const std::string_view text = token.substr(at);
    if (text.empty() || cursor.position == nullptr)
        return -1;
    const Position& position = *cursor.position;
    const ChessPosition* chess = position.AsChessPosition();
    const char first = text[0];
    if (first == 'O' || first == '0' || first == 'o') {
        // The third character must repeat the first, which keeps the result "0-1" from being taken
        // for castling.
        if (text.size() < 3 || text[1] != '-' || text[2] != first || chess == nullptr)
            return -1;
        const bool longCastling = text.size() >= 5 && text[3] == '-' && text[4] == first;
        const bool black = position.IsBlackToMove();
        const int from = black ? chess->blackKingSquare : chess->whiteKingSquare;
        const int to = longCastling ? (black ? kEpdC8 : kEpdC1) : (black ? kEpdG8 : kEpdG1);
        std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
        if (list == nullptr)
            return -1;
        bool legal = false;
        // The king's move must be in the legal list before it is entered, because AddMove is given
        // bare squares here.
        for (int i = 0; i < list->GetCount() && !legal; ++i)
            legal = list->At(i).from == from && list->At(i).to == to;
        if (!legal)
            return -1;
        return cursor.AddMove(from, to, 0, 0) == 0 ? 0 : -1;
    }
    // Drops words that can't start a move, such as "-0", which is left of the result "1-0".
    if (std::string_view("BDKLNQRST").find(first) == std::string_view::npos &&
        !(first >= 'a' && first <= 'h'))
        return -1;
    Move move;
    if (ParseMove(position, text, move) < 0)
        return -1;
    return cursor.AddMove(move, 0) == 0 ? 0 : -1;
}

int FileEpd::ApplyEvaluation(GameCursor& cursor, std::string_view token) {
    int code = 0;
    for (char c : token) {
        if (c == '!') {
            // Each sign moves the code on from the one before: "?" gives 2 and a following "!"
            // gives 6. A third sign changes nothing.
            code = code == 0 ? 1 : (code == 1 ? 3 : (code == 2 ? 6 : code));
        } else if (c == '?') {
            code = code == 0 ? 2 : (code == 2 ? 4 : (code == 1 ? 5 : code));
        }
    }
    if (code != 0)
        cursor.SetMoveAnnotation(cursor.GetPly() - 1, code);
    return 0;
}

int FileEpd::ImportInto(Database* database) {
    appendedGames = 0;
    failedAppends = 0;
    RZFileDatabase* target = database != nullptr ? database->AsFileDatabase() : nullptr;
    if (target == nullptr)
        return 1;
    std::vector<char> buffer(static_cast<std::size_t>(kLineBuffer));
    auto game = std::make_unique<RZGame>();
    GameCursor cursor(game.get());
    RZTournament tournament;
    tournament.SetTitle(SString(DirEntry(GetPath()).GetBase().GetStr(), 0, kTitleLength));

    position = 0;
    if (target->OpenForWriting() != 0)
        return 1;
    int lines = 0;
    while (position < size) {
        const std::int64_t before = position;
        const int length = ReadLine(buffer.data(), kLineBuffer);
        // An offset that did not move means a failed read; without this stop the loop would never
        // end.
        if (position == before)
            break;
        const std::string_view line(buffer.data(), std::size_t(length));
        const std::vector<std::string_view> tokens = EpdTokens(line);
        if (tokens.empty())
            continue; // a blank line holds no position
        ++lines;

        cursor.ClearGame();
        GameHeader& header = game->header;
        header.Clear();
        header.record.kindWord = HeaderRecord::KindGame;
        header.SetResultInfo(3, 0, 0);
        std::string fen;
        for (std::size_t i = 0; i < tokens.size() && i < 4; ++i)
            fen += std::string(tokens[i]) + " ";
        // EPD has no move counters, so fixed ones complete the four fields to a full FEN.
        fen += "0 1";
        SetupPosition setup(SString(fen.c_str()), kEpdPieceLetters);
        cursor.SetupFromPosition(setup);
        setup.Free();

        auto playLine = [&](std::size_t at, bool fromStart, bool markBad) {
            for (std::string_view token : EpdTokens(EpdOperand(line, at))) {
                // Rewinding before each word makes every move an alternative from the start
                // position: "bm Nf3 d4" enters two first moves.
                if (fromStart)
                    cursor.GotoStart();
                if (PlayMoveText(cursor, token) != 0)
                    continue;
                if (markBad)
                    cursor.SetMoveAnnotation(0, kEpdBadMove);
                else
                    ApplyEvaluation(cursor, token);
            }
        };
        // Played without rewinding, so it has to come before the operations below, which move the
        // cursor.
        if (const std::size_t at = FindEpdOperation(line, "pv", true); at != std::string::npos)
            playLine(at, false, false);
        for (const char* name : {"pm", "bm"}) {
            if (const std::size_t at = FindEpdOperation(line, name, true); at != std::string::npos)
                playLine(at, true, false);
        }
        if (const std::size_t at = FindEpdOperation(line, "am", true); at != std::string::npos)
            playLine(at, true, true);
        if (const std::size_t at = FindEpdOperation(line, "id", false); at != std::string::npos) {
            const std::string name = EpdQuoted(EpdOperand(line, at));
            if (!name.empty())
                header.whitePlayer = RZPlayer(SString(name.c_str()));
        }
        // Comments are added in the order of their digits, whatever their order in the line.
        for (char digit = '0'; digit <= '9'; ++digit) {
            const std::string name{'c', digit};
            const std::size_t at = FindEpdOperation(line, name, false);
            if (at == std::string::npos)
                continue;
            const std::string comment = EpdQuoted(EpdOperand(line, at));
            if (!comment.empty())
                game->body.AddGameComment(SString(comment.c_str()), false);
        }
        // Lines without a usable operation may carry bare moves behind the position; words that
        // are no moves are skipped.
        if (game->body.mainLine.count == 0 && tokens.size() >= 5) {
            cursor.GotoStart();
            for (std::size_t i = 4; i < tokens.size(); ++i) {
                if (PlayMoveText(cursor, tokens[i]) == 0)
                    ApplyEvaluation(cursor, tokens[i]);
            }
        }
        cursor.GotoStart();
        // Set again for each game, since the header is cleared for every line.
        header.tournament = tournament;
        if (target->AppendGame(game.get()) == 0)
            ++appendedGames;
        else
            ++failedAppends;
    }
    target->Close();
    ReportEpdFailures(failedAppends, lines);
    // Failed appends don't change the answer; the two counters tell how the import went.
    return 1;
}
