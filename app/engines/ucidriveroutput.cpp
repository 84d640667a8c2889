// The UCI driver's reading of the engine's search output: the handlers the UCIWorker calls for
// each kind of line, turning them into info records. Noisy output (node counts, current moves,
// lines) is held back until the search has reached depth 6 and delivered only when it changed.
#include "app/engines/ucidriver.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>

namespace ChessEngineUCI {

using namespace ChessEngine64;

namespace {

// Milliseconds of a monotonic clock: the search start and search times.
std::uint64_t SearchClockMs() {
    // The epoch of steady_clock is arbitrary, so a single reading means nothing by itself; only
    // differences do, as in SearchTime. Changes to the system time do not disturb them.
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Id texts: line breaks and tabs become spaces, the ends are trimmed, at most 255 characters.
std::string CleanIdText(std::string_view text) {
    std::string clean(text);
    // Replacing comes before trimming, so that a trailing "\r" turns into a space and is trimmed
    // with the others.
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; },
        ' ');
    // A text of blanks alone has no first character; it must leave before substr, which throws for
    // a start past the end.
    const std::size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() >= 256)
        clean.resize(255);
    return clean;
}

// The characters go through unsigned char because std::tolower is undefined for negative values,
// which a plain char above 127 can have.
std::string LowerOutputText(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Cuts a text into tokens separated by spaces, tabs and line ends; each token is looked at
// only up to a limit of characters.
class OutputTokens {
public:
    // The source is viewed, not copied: its characters must outlive both this object and the
    // tokens it hands out.
    OutputTokens(std::string_view source, std::size_t limit) : text(source), most(limit) {}
    // The next token (empty at the end).
    std::string_view Next() {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        // The position is moved to the end, so further calls keep returning empty tokens;
        // ParseSample may ask again after the end.
        if (start == std::string_view::npos) {
            at = text.size();
            return {};
        }
        std::size_t end = text.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        // The position passes the whole token even when the result is shortened: with a limit of
        // 6, "abcdefgh" gives "abcdef", and "gh" never appears as a token of its own.
        at = end;
        return text.substr(start, std::min(most, end - start));
    }

private:
    std::string_view text;
    std::size_t most;
    std::size_t at = 0;
};

// The square of the side's castling rook on the short or long side, -1 without the right:
// the first marked piece seen from that edge of the back rank, when it is an own rook.
int CastlingRookSquare(const UCISearchPosition& position, bool isShort) {
    const int side = position.side;
    // The castling bits are 2 (short) and 1 (long) for side 0, and 8 and 4 for the other side.
    // ParseMove puts the same bits into the castling move.
    const int right = side ? (isShort ? 8 : 4) : (isShort ? 2 : 1);
    if (!(position.castling & right))
        return -1;
    const int rank = side ? 7 : 0;
    // Squares are numbered file * 8 + rank. For side 0 the short search visits 56 (h1), 48 (g1),
    // 40 and so on, the long one 0 (a1), 8 (b1) and upwards.
    for (int i = 0; i < 8; ++i) {
        const int square = (isShort ? 7 - i : i) * 8 + rank;
        const std::uint8_t piece = position.squares[static_cast<std::size_t>(square)];
        if (!(piece & 16))
            continue;
        // The first piece with bit 16 decides: if it is not the side's own rook, the search ends
        // with -1 instead of looking further inwards.
        return (piece & 15) == (side ? 13 : 5) ? square : -1;
    }
    return -1;
}

} // namespace

// --- reading moves and evaluations ---

std::optional<EngineMove> UCIDriver::ParseMove(std::string_view text,
                                               const UCISearchPosition& position) {
    // The null move of UCI is a successful result holding a default EngineMove, which callers can
    // tell from the nullopt of unreadable text.
    if (text == "0000")
        return EngineMove();
    if (text.size() != 4 && text.size() != 5)
        return std::nullopt;
    auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (!file(text[0]) || !rank(text[1]) || !file(text[2]) || !rank(text[3]))
        return std::nullopt;
    EngineMove move;
    // For "e2e4" this gives from = 4 * 8 + 1 = 33 and to = 4 * 8 + 3 = 35.
    move.from = static_cast<std::uint8_t>((text[0] - 'a') * 8 + (text[1] - '1'));
    move.to = static_cast<std::uint8_t>((text[2] - 'a') * 8 + (text[3] - '1'));
    if (text.size() == 5) {
        // The promotion letter is accepted in either case. Another fifth character rejects the
        // whole move rather than being dropped.
        switch (std::tolower(static_cast<unsigned char>(text[4]))) {
        case 'q':
            move.promotion = 2;
            break;
        case 'n':
            move.promotion = 3;
            break;
        case 'b':
            move.promotion = 4;
            break;
        case 'r':
            move.promotion = 5;
            break;
        default:
            return std::nullopt;
        }
    }
    // Outside chess960 the board is not consulted at all: "e1g1" stays a plain move from 32 to 48.
    // That is why the line readers play moves on their scratch position only for chess960.
    if (!position.chess960)
        return move;
    const std::uint8_t ownKing = position.side ? 9 : 1;
    const std::uint8_t ownRook = position.side ? 13 : 5;
    if ((position.squares[move.from] & 15) != ownKing ||
        (position.squares[move.to] & 15) != ownRook)
        return move;
    // King onto its own castling rook: castling, from = to = the king's target square.
    const int rankIndex = position.side ? 7 : 0;
    // With the king on e1 and the short castling rook on h1, "e1h1" has to = 56, which matches the
    // short side; the result is from = to = 48 (g1) with castling = 2 for side 0.
    for (const bool isShort : {true, false}) {
        if (CastlingRookSquare(position, isShort) != move.to)
            continue;
        EngineMove castle;
        castle.from = castle.to = static_cast<std::uint8_t>((isShort ? 6 : 2) * 8 + rankIndex);
        castle.castling =
            static_cast<std::uint8_t>(position.side ? (isShort ? 8 : 4) : (isShort ? 2 : 1));
        return castle;
    }
    // A king moving onto an own rook that has no castling right cannot be a move, so the text is
    // refused.
    return std::nullopt;
}

// Reads a move with an optional star behind it: "e2e4*" has the star at index 4, "e7e8q*" at index
// 5. The star becomes flag 1 and is removed first, since ParseMove accepts only four or five
// characters.
std::optional<EngMoveEx> UCIDriver::ParseMarkedMove(std::string_view text,
                                                    const UCISearchPosition& at) const {
    EngMoveEx marked;
    text = text.substr(0, 6);
    for (const std::size_t star : {std::size_t{4}, std::size_t{5}})
        if (text.size() == star + 1 && text[star] == '*') {
            marked.flags = 1;
            text.remove_suffix(1);
            break;
        }
    const std::optional<EngineMove> move = ParseMove(text, at);
    if (!move)
        return std::nullopt;
    marked.move = *move;
    return marked;
}

// Reads moves until the first unreadable token or the length limit, and keeps those before it. An
// empty result therefore means that not even the first move could be read.
void UCIDriver::ReadLineMoves(std::string_view text, bool marked, EngLineEx& into) const {
    into.Clear();
    UCISearchPosition scratch = searchPosition;
    OutputTokens tokens(text, 6);
    for (std::string_view token = tokens.Next();
         !token.empty() && into.moves.size() < static_cast<std::size_t>(kMaxRecordLineMoves);
         token = tokens.Next()) {
        std::optional<EngMoveEx> move = ParseMarkedMove(token, scratch);
        if (!move)
            break;
        // A star is still accepted here, but its flag is dropped, so a line without marks compares
        // by its moves alone.
        if (!marked)
            move->flags = 0;
        into.moves.push_back(*move);
        // In chess960 the next token must be read on the board after this move, because castling
        // is recognized by the pieces on the two squares.
        if (scratch.chess960)
            scratch.Play(move->move);
    }
}

void UCIDriver::ReadLineMoves(std::string_view text, EngLine& into) const {
    EngLineEx line;
    ReadLineMoves(text, false, line);
    into.Clear();
    for (const EngMoveEx& move : line.moves)
        into.moves.push_back(move.move);
}

// Centipawn values go through InitFromScore, while the other known kinds keep value and kind as
// given. An unknown kind leaves the evaluation at its default, but the bound is still applied.
EngEval UCIDriver::MakeEval(std::int32_t value, std::int32_t kind, std::int32_t bound) {
    EngEval eval;
    switch (kind) {
    case kEvalCentipawns:
        eval.InitFromScore(value);
        break;
    case kEvalMate:
    case kEvalMoves:
    case kEvalBook:
        eval.value = value;
        eval.flags = kind;
        break;
    default:
        break;
    }
    // The old bound bits are cleared first so that upper and lower cannot both be set. Values of
    // bound other than 1 and 2 leave the flags alone.
    if (bound == 1)
        eval.flags = (eval.flags & ~kEvalBoundBits) | kEvalUpperBound;
    else if (bound == 2)
        eval.flags = (eval.flags & ~kEvalBoundBits) | kEvalLowerBound;
    return eval;
}

// An empty result means "not an evaluation", and ParseSample relies on it to find out whether an
// optional second evaluation follows.
std::optional<EngEval> UCIDriver::ParseEval(std::string_view token) {
    if (token.empty() ||
        !(std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' || token[0] == '+'))
        return std::nullopt;
    EngEval eval;
    // The doubled signs are tested before the number, which would refuse them for lacking a digit
    // after the sign. They carry just a bound, and the value stays at its default.
    if (token.substr(0, 2) == "--") {
        eval.flags = kEvalUpperBound;
        return eval;
    }
    if (token.substr(0, 2) == "++") {
        eval.flags = kEvalLowerBound;
        return eval;
    }
    std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])))
        return std::nullopt;
    std::int64_t n = 0;
    // The 64-bit sum is capped at the 32-bit maximum after each digit, so that a long run of
    // digits cannot overflow. Reading stops at the first non-digit: "35x" gives 35.
    for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i)
        n = std::min<std::int64_t>(n * 10 + (token[i] - '0'),
                                   std::numeric_limits<std::int32_t>::max());
    if (token[0] == '-')
        n = -n;
    // Scores beyond 30000 either way are mates, counted as half the distance to 32000: 31990 gives
    // (32000 - 31990) / 2 = 5, and -31990 gives -5. Exactly 30000 is still an ordinary score.
    if (n > 30000) {
        eval.flags = kEvalMate;
        eval.value = static_cast<std::int32_t>((32000 - n) / 2);
    } else if (n < -30000) {
        eval.flags = kEvalMate;
        eval.value = static_cast<std::int32_t>((-32000 - n) / 2);
    } else {
        eval.InitFromScore(static_cast<std::int32_t>(n));
    }
    return eval;
}

// Turns a mark token into a code from 0 to 6, which fits the three bits ParseSample reserves for
// it. The third character decides, and after 'm' the seventh one. Unknown marks give 0, the same
// as no mark.
std::int32_t UCIDriver::ParseMark(std::string_view token) {
    if (token.size() < 3)
        return 0;
    switch (token[2]) {
    case 'u':
        return 1;
    case 'b':
        return 2;
    case 'w':
        return 4;
    case 's':
        return 6;
    case 'm':
        if (token.size() > 6 && token[6] == 'b')
            return 3;
        if (token.size() > 6 && token[6] == 'w')
            return 5;
        return 0;
    default:
        return 0;
    }
}

// The evaluations form a list of their own, with an entry only for moves that carry kFlagHasEval,
// in the order of the moves. Flag and entry must be added together, or later evaluations would
// belong to the wrong moves.
void UCIDriver::AddEval(EngLineEx& line, const EngEval& eval) {
    if (line.moves.empty())
        return;
    EngMoveEx& last = line.moves.back();
    // The last move already has its entry, so a second evaluation, such as a bound after a score,
    // is merged into it.
    if ((last.flags & EngMoveEx::kFlagHasEval) && !line.evals.empty()) {
        line.evals.back().TakeOver(eval);
        return;
    }
    last.flags |= EngMoveEx::kFlagHasEval;
    line.evals.push_back(eval);
}

bool UCIDriver::ParseSample(std::string_view text, EngLineEx& into) const {
    // Flag-word bits of sample entries: the assessment code, an alternative to the move
    // before it, and a closed alternative.
    constexpr std::int32_t kMarkShift = 4;
    // Codes sit in bits 4 to 6: code 6 is stored as 6 << 4 = 0x60.
    constexpr std::int32_t kMarkBits = 0x70;
    constexpr std::int32_t kAlternative = 0x100;
    constexpr std::int32_t kAlternativeClosed = 0x200;
    into.Clear();
    UCISearchPosition scratch = searchPosition;
    // The board before the last main move, on which an alternative to that move has to be read.
    UCISearchPosition beforeLast = scratch;
    // A mark seen before the first move has nothing to attach to; it waits here for appendMove.
    std::int32_t waitingMark = 0;
    OutputTokens tokens(text, 15);
    // Replaces the mark of the last entry, including an earlier one. The caller must have made
    // sure that there is an entry.
    auto putMark = [&](std::int32_t mark) {
        EngMoveEx& last = into.moves.back();
        last.flags = (last.flags & ~kMarkBits) | (mark << kMarkShift);
    };
    auto isMark = [](std::string_view token) { return token.substr(0, 2) == "is"; };
    auto appendMove = [&](std::string_view token) {
        std::optional<EngMoveEx> move = ParseMarkedMove(token, scratch);
        if (!move || into.moves.size() >= static_cast<std::size_t>(kMaxRecordLineMoves))
            return false;
        move->flags = (move->flags & ~kMarkBits) | (waitingMark << kMarkShift);
        waitingMark = 0;
        into.moves.push_back(*move);
        // This copy must be taken before Play, otherwise alternatives would be read on the board
        // after the move they replace.
        beforeLast = scratch;
        if (scratch.chess960)
            scratch.Play(move->move);
        return true;
    };
    std::string_view token = tokens.Next();
    while (!token.empty()) {
        if (isMark(token)) {
            waitingMark = 0;
            const std::int32_t mark = ParseMark(token);
            if (!into.moves.empty())
                putMark(mark);
            else
                waitingMark = mark;
            token = tokens.Next();
            continue;
        }
        // Anything that is neither a mark nor "icp" must be a move. An unreadable one ends the
        // reading, and what was read so far stays.
        if (token.substr(0, 3) != "icp") {
            if (!appendMove(token))
                break;
            token = tokens.Next();
            continue;
        }
        // "icp" and one or two evaluations of the last move.
        const std::optional<EngEval> first = ParseEval(tokens.Next());
        if (!first || into.moves.empty())
            break;
        AddEval(into, *first);
        // The token is read ahead and used up only if it is a second evaluation; otherwise it is
        // left for the bracket test or the move below.
        token = tokens.Next();
        if (const std::optional<EngEval> second = ParseEval(token)) {
            AddEval(into, *second);
            token = tokens.Next();
        }
        if (token == "[") {
            // An alternative to the last move: optional mark, the move, its evaluations or
            // mark, and the closing bracket.
            token = tokens.Next();
            std::int32_t alternativeMark = 0;
            if (isMark(token)) {
                alternativeMark = ParseMark(token);
                token = tokens.Next();
            }
            // The alternative is not played on scratch, so the main line goes on from its own last
            // move. In "e2e4 icp 35 [ d2d4 ] e7e5", the move e7e5 answers e2e4.
            std::optional<EngMoveEx> alternative = ParseMarkedMove(token, beforeLast);
            if (!alternative || into.moves.size() >= static_cast<std::size_t>(kMaxRecordLineMoves))
                break;
            // An alternative with mark code 1 gets 0x100 | 0x10 = 0x110 here, and 0x310 once it is
            // closed.
            alternative->flags |= kAlternative | (alternativeMark << kMarkShift);
            into.moves.push_back(*alternative);
            token = tokens.Next();
            if (token != "]") {
                if (const std::optional<EngEval> eval = ParseEval(token)) {
                    // The alternative is now the last entry, so AddEval gives the evaluation to it
                    // and not to the main move.
                    AddEval(into, *eval);
                    token = tokens.Next();
                    if (const std::optional<EngEval> more = ParseEval(token)) {
                        AddEval(into, *more);
                        token = tokens.Next();
                    }
                } else if (isMark(token)) {
                    putMark(ParseMark(token));
                    token = tokens.Next();
                }
            }
            into.moves.back().flags |= kAlternativeClosed;
            token = tokens.Next();
        }
        // What follows the evaluations is read as a move (a mark there ends the reading).
        if (token.empty() || !appendMove(token))
            break;
        token = tokens.Next();
    }
    // A sample that broke off early still counts as read when it yielded at least one move.
    return !into.moves.empty();
}

// --- the handlers ---

void UCIDriver::Deliver(const EngInfo& record) {
    // The records passed in are the driver's own and are overwritten by later output. Without a
    // handler they are still kept up to date, just not sent.
    if (events.onRecord)
        events.onRecord(record);
}

std::int64_t UCIDriver::SearchTime() const {
    return static_cast<std::int64_t>(SearchClockMs() - stats.searchStart);
}

// Copies the latest figures of the search into a line record and stamps it with the time of the
// call. OnNodes leaves nodeRecord untouched below the delivery depth, so lines read before that
// carry the node figures of the reset.
template <class Line> void UCIDriver::TakeSearchFigures(Line& record) const {
    record.depth.depth = depthRecord.depth;
    record.depth.depth2 = depthRecord.depth2;
    record.depth.selDepth = depthRecord.selDepth;
    record.nodes.nodes = nodeRecord.nodes;
    record.nodes.nps = nodeRecord.nps;
    record.nodes.tbHits = nodeRecord.tbHits;
    record.nodes.moreHits = nodeRecord.moreHits;
    record.time.timeMs = SearchTime();
}

void UCIDriver::ResetSearchInfo() {
    std::lock_guard<std::recursive_mutex> hold(recordLock);
    nodeRecord.nodes = nodeRecord.nps = nodeRecord.tbHits = nodeRecord.moreHits = 0;
    depthRecord.depth = depthRecord.depth2 = depthRecord.selDepth = 0;
    static_cast<EngineMove&>(searchMoveRecord) = EngineMove();
    searchMoveRecord.number = searchMoveRecord.count = 0;
    mainLine.ResetLine();
    workLine.ResetLine();
    currLine.ResetLine();
    sampleRecord.ResetLine();
    multiline.Clear();
    stats.Reset(SearchClockMs());
    // A line held back by the previous search must not be flushed into the new one.
    pendingLine = PendingLine::kNone;
    sampleDepth = 0;
    // The starting evaluation is one centipawn for the side to move: 1 with White to move, -1 with
    // Black. It is set after ResetLine, so that the reset cannot replace it.
    EngEval start;
    start.flags = kEvalCentipawns;
    start.value = searchPosition.WhiteToMove() ? 1 : -1;
    mainLine.SetEval(start);
}

// Returns true when the text was a reply to the query and is used up, so that OnInfoString does
// not pass it on. After the "queryok" reply has been seen, such texts are ordinary info strings
// again.
bool UCIDriver::CheckQueryReply(std::string_view text) {
    if (queryOkSeen)
        return false;
    const std::string lower = LowerOutputText(text);
    if (lower.find("uci3 supported") != std::string::npos)
        SetMark(uci3Announced);
    else if (lower.find("car3 supported") != std::string::npos ||
             lower.find("rzr3 supported") != std::string::npos)
        SetMark(rzr3Announced);
    else if (lower.find("queryok") != std::string::npos)
        SetMark(queryOkSeen);
    else
        return false;
    return true;
}

void UCIDriver::OnInfoString(std::string_view text) {
    if (CheckQueryReply(text))
        return;
    textRecord.value = 0;
    // A string_view need not end in a null character, so the text is copied into a std::string
    // before c_str is taken.
    textRecord.text = SString(std::string(text).c_str());
    Deliver(textRecord);
}

void UCIDriver::OnIdName(std::string_view text) {
    engineName = CleanIdText(text);
}

void UCIDriver::OnIdAuthor(std::string_view text) {
    engineAuthor = CleanIdText(text);
}

void UCIDriver::OnIdNation(std::string_view text) {
    engineNation = CleanIdText(text);
}

void UCIDriver::OnDepth(std::int32_t depth, std::int32_t selDepth) {
    // A line that raises neither depth nor selective depth brings nothing new, as when an engine
    // repeats its depth with each line of a multi-line search.
    if (SearchOutputIgnored() || (depth <= stats.depth && selDepth <= stats.selDepth))
        return;
    // The held-back line of the shallow depths goes out once the search reaches the delivery
    // depth, before the depth that follows it.
    if (std::max(stats.depth, depth) >= kDeliveryDepth && depth > depthRecord.depth)
        FlushPendingLine();
    // The depth never falls within a search. The selective depth may, but only to a value not
    // above the new depth: after 8/20, a line with 9/15 keeps 20, while 9/9 sets 9.
    stats.depth = std::max(stats.depth, depth);
    if (selDepth > stats.selDepth || selDepth <= depth)
        stats.selDepth = selDepth;
    depthRecord.depth = stats.depth;
    depthRecord.depth2 = 0;
    depthRecord.selDepth = stats.selDepth;
    Deliver(depthRecord);
}

void UCIDriver::OnNodes(std::uint64_t nodes, std::int64_t nps, std::uint32_t tbHits,
                        std::uint32_t otherHits) {
    if (SearchOutputIgnored() || stats.depth < kDeliveryDepth)
        return;
    // Speed is taken only together with a higher node count, so the two figures belong to the same
    // line. More table hits alone also cause a delivery, with the older nodes and speed.
    const bool moreNodes = nodes > stats.nodes;
    if (!moreNodes && tbHits <= stats.tbHits)
        return;
    if (moreNodes) {
        stats.nodes = nodes;
        stats.nps = nps;
    }
    stats.tbHits = std::max(stats.tbHits, tbHits);
    stats.otherHits = std::max(stats.otherHits, otherHits);
    // The unsigned count is capped before the conversion, since a larger value would turn negative
    // in the signed record field.
    nodeRecord.nodes = static_cast<std::int64_t>(
        std::min<std::uint64_t>(stats.nodes, std::numeric_limits<std::int64_t>::max()));
    nodeRecord.nps = stats.nps;
    nodeRecord.tbHits = stats.tbHits;
    nodeRecord.moreHits = stats.otherHits;
    Deliver(nodeRecord);
}

void UCIDriver::OnCurrMove(std::string_view text, std::int32_t number) {
    if (SearchOutputIgnored())
        return;
    // Move numbers are counted at shallow depths too, so that the numbering is already known when
    // delivery begins.
    if (number >= 0)
        stats.TakeMoveNumber(number);
    if (stats.depth < kDeliveryDepth)
        return;
    // A number beyond the table's next line shows that the search has gone past the lines it
    // holds: with 2 lines stored, move 4 sends the held table, move 3 does not.
    if (declared->multiPvSent > 1 && number > multiline.Count() + 1)
        FlushPendingLine();
    // Cleared before parsing, so that an unreadable text does not leave the previous move in the
    // record.
    static_cast<EngineMove&>(searchMoveRecord) = EngineMove();
    searchMoveRecord.number = searchMoveRecord.count = 0;
    const std::optional<EngineMove> move = ParseMove(text, searchPosition);
    if (!move)
        return;
    static_cast<EngineMove&>(searchMoveRecord) = *move;
    searchMoveRecord.number = number;
    // The count of moves is filled in only if numbering began at a smaller depth than the current
    // one and stayed intact. Until then the record has the engine's own number and a count of 0.
    if (stats.numberingIntact && stats.firstCurrMoveDepth != 0 &&
        stats.firstCurrMoveDepth < stats.depth) {
        searchMoveRecord.number = stats.moveNumber;
        searchMoveRecord.count = stats.highestNumber;
    }
    Deliver(searchMoveRecord);
}

void UCIDriver::OnPv(std::string_view text, std::int32_t value, std::int32_t kind,
                     std::int32_t bound, std::int32_t lineNumber) {
    if (SearchOutputIgnored())
        return;
    EngLineEx moves;
    ReadLineMoves(text, true, moves);
    // With its moves cleared, the main line is skipped by FlushPendingLine, and a later best move
    // builds a new one.
    if (moves.moves.empty()) {
        mainLine.line.Clear();
        return;
    }
    const EngEval eval = MakeEval(value, kind, bound);
    const int linesSent = declared->multiPvSent;
    if (lineNumber == 0 || lineNumber == 1) {
        mainLine.line = moves;
        mainLine.SetEval(eval);
        TakeSearchFigures(mainLine);
    }
    if (lineNumber == 0 || linesSent <= 1) {
        // Below the delivery depth the newest main line replaces the one held back. From that
        // depth on it is sent at once and the older hold is dropped.
        pendingLine = stats.depth < kDeliveryDepth ? PendingLine::kMain : PendingLine::kNone;
        if (pendingLine == PendingLine::kNone)
            Deliver(mainLine);
        return;
    }
    workLine.line = moves;
    workLine.SetEval(eval);
    TakeSearchFigures(workLine);
    if (stats.depth >= kDeliveryDepth && lineNumber == 1)
        FlushPendingLine();
    multiline.Insert(workLine);
    multiline.CutTo(std::min(linesSent, kMaxRecordTableLines));
    if (stats.depth >= kDeliveryDepth &&
        (lineNumber >= linesSent || lineNumber >= stats.highestNumber)) {
        pendingLine = PendingLine::kNone;
        Deliver(multiline);
    } else {
        pendingLine = PendingLine::kTable;
    }
}

void UCIDriver::FlushPendingLine() {
    // What was held back goes out: the main line (when it has moves) or the table. A main
    // line held back in a multi-line search is the main line, not the (maybe empty) table.
    const PendingLine pending = pendingLine;
    // The hold is cleared before delivery, so that the same line cannot go out twice, even if the
    // handler leads back here.
    pendingLine = PendingLine::kNone;
    if (pending == PendingLine::kMain && !mainLine.line.moves.empty())
        Deliver(mainLine);
    else if (pending == PendingLine::kTable)
        Deliver(multiline);
}

void UCIDriver::OnCurrLine(std::string_view text) {
    if (SearchOutputIgnored())
        return;
    EngLine moves;
    ReadLineMoves(text, moves);
    // Only the moves are compared, so the same line with newer node counts or time is not sent
    // again.
    if (moves.moves.empty() || moves == currLine.line)
        return;
    currLine.line = moves;
    TakeSearchFigures(currLine);
    Deliver(currLine);
}

void UCIDriver::OnRefutation(std::string_view text, std::int32_t value, std::int32_t kind,
                             std::int32_t bound) {
    if (SearchOutputIgnored())
        return;
    EngLine moves;
    ReadLineMoves(text, moves);
    // The first move is the one refuted and the rest is the refutation, so a single move says
    // nothing.
    if (moves.moves.size() < 2)
        return;
    refutation.line = moves;
    refutation.SetEval(MakeEval(value, kind, bound));
    TakeSearchFigures(refutation);
    Deliver(refutation);
}

void UCIDriver::OnSample(std::string_view text, std::int32_t depth) {
    if (SearchOutputIgnored())
        return;
    // A depth of 0 stands for "not given" and is replaced by the current search depth. Samples
    // shallower than the last one read are ignored; equal depth is accepted.
    const std::int32_t at = depth != 0 ? depth : depthRecord.depth;
    if (at < sampleDepth)
        return;
    EngLineEx line;
    if (!ParseSample(text, line))
        return;
    // Raised only after the text was read, so that an unreadable sample does not shut out later
    // ones of a smaller depth.
    sampleDepth = at;
    if (line == sampleRecord.line)
        return;
    sampleRecord.line = line;
    // The sample keeps its own depth, which TakeSearchFigures would overwrite with that of the
    // search; hence the other figures are copied one by one.
    sampleRecord.depth.depth = sampleDepth;
    sampleRecord.depth.depth2 = sampleRecord.depth.selDepth = 0;
    sampleRecord.nodes.nodes = nodeRecord.nodes;
    sampleRecord.nodes.nps = nodeRecord.nps;
    sampleRecord.nodes.tbHits = nodeRecord.tbHits;
    sampleRecord.nodes.moreHits = nodeRecord.moreHits;
    sampleRecord.time.timeMs = SearchTime();
    Deliver(sampleRecord);
}

void UCIDriver::OnBestMove(std::string_view text) {
    if (SearchOutputIgnored())
        return;
    const std::optional<EngineMove> best = ParseMove(text, searchPosition);
    if (!best)
        return;
    // A search that ended before the delivery depth still has its line held back; it goes out
    // here, ahead of any line made from the best move.
    FlushPendingLine();
    if (!mainLine.line.moves.empty() && mainLine.line.moves.front().move == *best)
        return;
    // The engine chose a move its main line does not begin with, so the line is reduced to that
    // move. The evaluation is left as it was.
    mainLine.line.Clear();
    mainLine.line.moves.push_back({*best, 0});
    TakeSearchFigures(mainLine);
    Deliver(mainLine);
}

void UCIDriver::OnBestMoveWithPonder(std::string_view text, std::string_view ponderText) {
    if (SearchOutputIgnored())
        return;
    const std::optional<EngineMove> best = ParseMove(text, searchPosition);
    if (!best)
        return;
    UCISearchPosition scratch = searchPosition;
    // The ponder move is the opponent's answer and has to be read on the board after the best
    // move. A copy is used, since searchPosition serves as the start for every line of the search.
    scratch.Play(*best);
    const std::optional<EngineMove> ponder = ParseMove(ponderText, scratch);
    FlushPendingLine();
    const auto& moves = mainLine.line.moves;
    // An unreadable ponder move counts as none. With the main line "e2e4 e7e5", ponder e7e5 sends
    // nothing more, while c7c5 makes the new line "e2e4 c7c5".
    if (!moves.empty() && moves.front().move == *best &&
        (!ponder || (moves.size() > 1 && moves[1].move == *ponder)))
        return;
    mainLine.line.Clear();
    mainLine.line.moves.push_back({*best, 0});
    if (ponder)
        mainLine.line.moves.push_back({*ponder, 0});
    TakeSearchFigures(mainLine);
    Deliver(mainLine);
}

} // namespace ChessEngineUCI
