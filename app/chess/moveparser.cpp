/*
 * Turns written moves into moves of a position. ParseMove scans a text once for files, ranks,
 * letters and castling marks, then looks for the entry of the generated move list that fits and is
 * legal, trying the letter as a piece first and as a pawn afterwards. ParseLine drops bracketed
 * parts, cuts the rest into tokens and hands them to ParseToken, which picks ParseMove or
 * ParseNumericMove; an accepted move is played on a copy of the position before the next token is
 * read. The letter sets are static state shared by all parsers, and ParseLine replaces them and
 * finally resets them.
 */
#include "app/chess/moveparser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/chess/move.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"

namespace {

constexpr int kKing = 1;
constexpr int kPawn = 6;
constexpr int kMaxLinePlies = 600;
constexpr int kMoveTextSize = 16;

// Six piece letters (king, queen, knight, bishop, rook, pawn) and whether the set is read.
struct LetterSet {
    std::array<char, 6> letters;
    bool enabled;

    // The piece kind (1-6) of a letter in this set, 0 when the set does not know it.
    int KindOf(char letter) const {
        for (int i = 0; i < 6; ++i) {
            if (letters[i] == letter)
                return i + 1;
        }
        return 0;
    }
};

enum SetIndex { kUser, kFigurine, kEnglish, kGerman, kSetCount };

// A disabled user set keeps its letters; only the enabled flag decides whether they count.
// Whenever the user set is off the other three are on, and the fallbacks to the English king
// letter and to the figurine letters rely on that.
LetterSet& Sets(int index) {
    static std::array<LetterSet, kSetCount> sets = {
        LetterSet{{'K', 'Q', 'N', 'B', 'R', 'P'}, false},
        LetterSet{{'\xA2', '\xA3', '\xA4', '\xA5', '\xA6', '\xA7'}, true},
        LetterSet{{'K', 'Q', 'N', 'B', 'R', 'P'}, true},
        LetterSet{{'K', 'D', 'S', 'L', 'T', 'B'}, true},
    };
    return sets[index];
}

// True when an enabled set has the letter for that kind among king to rook (the pawn letter
// does not designate a piece here); a set that knows the letter for another piece passes on.
bool DesignatesPiece(char letter, int kind) {
    if (kind < 1 || kind > 5)
        return false;
    for (int set = 0; set < kSetCount; ++set) {
        if (Sets(set).enabled && Sets(set).letters[kind - 1] == letter)
            return true;
    }
    return false;
}

// True when the letter is the pawn letter of an enabled set.
bool IsPawnLetter(char letter) {
    for (int set = 0; set < kSetCount; ++set) {
        if (Sets(set).enabled && Sets(set).letters[kPawn - 1] == letter)
            return true;
    }
    return false;
}

// True when the letter names the promotion kind (queen, rook, bishop or knight) in an enabled set.
bool NamesPromotion(char letter, int kind) {
    return letter != 0 && kind >= 2 && kind <= 5 && DesignatesPiece(letter, kind);
}

bool IsFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}
bool IsRankDigit(char c) {
    return c >= '1' && c <= '8';
}
bool IsFigurine(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte >= 0xA2 && byte <= 0xA7;
}
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// What one scan of a move text found.
struct MoveText {
    int files = 0;
    int ranks = 0;
    int originFile = -1;
    int targetFile = -1;
    int originRank = -1;
    int targetRank = -1;
    int castlingMarks = 0;
    char piece = 0;
    char promotion = 0;

    bool HasOrigin() const { return originFile >= 0 && originRank >= 0; }
    bool IsFilesOnlyCapture() const { return files == 2 && ranks == 0 && piece == 0; }
    bool IsMove() const {
        return (files > 0 && ranks > 0) || castlingMarks >= 2 || IsFilesOnlyCapture();
    }
};

MoveText ScanMoveText(std::string_view text) {
    MoveText scan;
    for (char c : text) {
        // A second file or rank pushes the first from target to origin: in Nbd7 the b is taken as
        // target file 1, then becomes the origin when d sets target file 3. A file letter beyond
        // the second falls through, so the b of a7a8b is read as the promotion letter. A
        // lower-case b among the first two is a file, not a bishop.
        if (IsFileLetter(c) && scan.files < 2) {
            scan.originFile = scan.targetFile;
            scan.targetFile = c - 'a';
            ++scan.files;
        } else if (IsRankDigit(c) && scan.ranks < 2) {
            scan.originRank = scan.targetRank;
            scan.targetRank = c - '1';
            ++scan.ranks;
        } else if (c == 'x') {
            continue;
        } else if (c == '0' || c == 'O' || c == 'o') {
            ++scan.castlingMarks;
        } else if (IsAsciiLetter(c)) {
            if (scan.files > 0 && scan.ranks > 0)
                scan.promotion = Upper(c);
            else if (scan.piece == 0)
                scan.piece = Upper(c);
        } else if (IsFigurine(c)) {
            scan.piece = c;
        }
    }
    return scan;
}

// Fixes origin, target and the king letter of a castling text.
void ApplyCastling(MoveText& scan, const Position& position) {
    const int rank = position.IsBlackToMove() ? 7 : 0;
    scan.originFile = 4;
    scan.originRank = rank;
    scan.targetFile = scan.castlingMarks == 3 ? 2 : 6;
    scan.targetRank = rank;
    // The Chess960 entry has from equal to to, so the origin file must be the king's destination
    // file for FitsOrigin to match it.
    if (scan.castlingMarks <= 3 && position.GetVariant() == Variant::kChess960)
        scan.originFile = scan.targetFile;
    scan.files = 2;
    scan.ranks = 2;
    // With a piece letter set, ParseMove skips its look at the origin square, which may be empty
    // in the Chess960 form.
    scan.piece =
        Sets(kUser).enabled ? Sets(kUser).letters[kKing - 1] : Sets(kEnglish).letters[kKing - 1];
}

// The kind that makes an entry: the king for the Chess960 castling form (from = to = the
// king's destination), else the piece on the origin square.
int MovingKind(const Board& board, const CompactMove& entry) {
    if (entry.from == entry.to && (entry.special & MoveFlag::kCastlingMask))
        return kKing;
    return board[entry.from] & 7;
}

bool FitsOrigin(const MoveText& scan, const CompactMove& entry) {
    return (scan.originFile < 0 || entry.from / 8 == scan.originFile) &&
           (scan.originRank < 0 || entry.from % 8 == scan.originRank);
}

int TargetSquare(const MoveText& scan) {
    return scan.targetFile * 8 + scan.targetRank;
}

// Chooses among legal candidates: the first is taken, a second that is not a promotion makes
// the text ambiguous, a further promotion replaces the taken one only when the promotion
// letter names its kind.
class CandidatePicker {
public:
    explicit CandidatePicker(char promotionLetter) : letter(promotionLetter) {}

    // Offers a legal candidate; false once the text is ambiguous.
    bool Offer(int index, const CompactMove& entry) {
        // When the queen entry comes first, e8N takes it and then replaces it with the knight
        // entry, because N names kind 3; without a letter the first entry stays.
        if (found < 0) {
            found = index;
        } else if (entry.special & MoveFlag::kPromotion) {
            if (NamesPromotion(letter, entry.promotion))
                found = index;
        } else {
            ambiguous = true;
        }
        return !ambiguous;
    }

    int found = -1;
    bool ambiguous = false;

private:
    char letter;
};

bool IsPawnOn(const Position& position, int square) {
    const std::uint8_t piece = position.GetBoard()[square];
    return piece != 0 && (piece & 7) == kPawn;
}

} // namespace

void ResetLetterSets() {
    Sets(kUser).enabled = false;
    Sets(kFigurine).enabled = true;
    Sets(kEnglish).enabled = true;
    Sets(kGerman).enabled = true;
}

void SetUserLetters(const char* letters) {
    LetterSet& user = Sets(kUser);
    for (int i = 0; i < 6; ++i)
        user.letters[i] = letters[i];
    user.enabled = true;
    // Only king to rook are compared, on both sides. With R as the user's king, English reads R as
    // rook (5, not 1) and is switched off, while German has no R and stays on. Nothing is switched
    // back on here, so ResetLetterSets has to run before a change of letters.
    for (int set : {kFigurine, kEnglish, kGerman}) {
        for (int kind = 1; kind <= 5; ++kind) {
            const int meaning = Sets(set).KindOf(user.letters[kind - 1]);
            if (meaning >= 1 && meaning <= 5 && meaning != kind)
                Sets(set).enabled = false;
        }
    }
}

MoveParser::MoveParser() = default;

MoveParser::~MoveParser() {
    delete moveList;
    delete symbols;
}

int MoveParser::ParseMove(std::string_view text, const Position& position, Move& outMove) {
    if (text.size() < 2)
        return kNoMove;
    MoveText scan = ScanMoveText(text);
    if (!scan.IsMove())
        return kNoMove;
    if (scan.castlingMarks >= 2)
        ApplyCastling(scan, position);

    const Board& board = position.GetBoard();
    // Full coordinates without a letter take the piece from the board: g1f3 becomes a knight move,
    // while e2e4 keeps no letter and goes to the pawn search below.
    if (scan.piece == 0 && scan.files == 2 && scan.ranks == 2) {
        const std::uint8_t onOrigin = board[scan.originFile * 8 + scan.originRank];
        if (onOrigin == 0)
            return kNoList;
        const LetterSet& letters = Sets(kUser).enabled ? Sets(kUser) : Sets(kFigurine);
        if ((onOrigin & 7) != kPawn)
            scan.piece = letters.letters[(onOrigin & 7) - 1];
    }

    MoveList* list = position.GetMoveList(moveList, true, false);
    if (list == nullptr)
        return kNoList;

    CandidatePicker picker(scan.promotion);
    // A rank implies a file here, since IsMove has passed, so TargetSquare does not work with -1.
    if (scan.piece != 0 && scan.ranks > 0) {
        const int target = TargetSquare(scan);
        for (int i = 0; i < list->GetCount() && !picker.ambiguous; ++i) {
            const CompactMove& entry = list->At(i);
            if (entry.to == target && FitsOrigin(scan, entry) &&
                DesignatesPiece(scan.piece, MovingKind(board, entry)) && position.IsLegal(entry))
                picker.Offer(i, entry);
        }
    }
    // One letter can mean both: B is the English bishop and the German pawn. The pawn reading is
    // tried only when the piece reading found nothing, so Bc4 prefers the bishop, and an ambiguous
    // piece text stays ambiguous.
    if (picker.found < 0 && !picker.ambiguous) {
        if (scan.IsFilesOnlyCapture()) {
            // Written by files only (ed): the last legal capture between the two files wins,
            // except that a later promotion does not replace the first (queen) one.
            for (int i = 0; i < list->GetCount(); ++i) {
                const CompactMove& entry = list->At(i);
                if (entry.from / 8 != scan.originFile || entry.to / 8 != scan.targetFile ||
                    !IsPawnOn(position, entry.from) || !position.IsLegal(entry))
                    continue;
                const bool laterPromotion =
                    picker.found >= 0 && (entry.special & MoveFlag::kPromotion);
                if (!laterPromotion)
                    picker.found = i;
            }
        } else if (scan.ranks > 0 && (scan.piece == 0 || IsPawnLetter(scan.piece))) {
            const int target = TargetSquare(scan);
            for (int i = 0; i < list->GetCount() && !picker.ambiguous; ++i) {
                const CompactMove& entry = list->At(i);
                if (entry.to == target && FitsOrigin(scan, entry) &&
                    IsPawnOn(position, entry.from) && position.IsLegal(entry))
                    picker.Offer(i, entry);
            }
        }
    }
    if (picker.ambiguous)
        return kAmbiguous;
    if (picker.found < 0)
        return kNoLegalMove;
    outMove = Move(list->At(picker.found));
    return kFound;
}

bool MoveParser::ParseCoordinateMove(std::string_view text, const Position& position,
                                     const MoveList& moveList, Move& outMove) {
    if (text.size() != 4)
        return false;
    char c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    int from = 0;
    int to = 0;
    if (IsFileLetter(c[0]) && IsRankDigit(c[1]) && IsFileLetter(c[2]) && IsRankDigit(c[3])) {
        from = (c[0] - 'a') * 8 + (c[1] - '1');
        to = (c[2] - 'a') * 8 + (c[3] - '1');
    } else if (IsRankDigit(c[0]) && IsRankDigit(c[1]) && IsRankDigit(c[2]) && IsRankDigit(c[3])) {
        // In 5254 the first 5 is file index 4 and the 2 is rank index 1, giving 4 * 8 + 1 = 33
        // (e2); 54 gives 35 (e4).
        from = (c[0] - '1') * 8 + (c[1] - '1');
        to = (c[2] - '1') * 8 + (c[3] - '1');
    } else {
        return false;
    }
    if (from == to)
        return false;
    const auto* chess = dynamic_cast<const ChessPosition*>(&position);
    if (chess == nullptr)
        return false;
    Move move(from, to, 0);
    ChessPosition::CompleteMove(*chess, move);
    if (!moveList.Contains(move))
        return false;
    outMove = move;
    return true;
}

bool MoveParser::ParseNumericMove(std::string_view token, const Position& position, Move& outMove) {
    static constexpr int kPromotionKinds[] = {2, 5, 4,
                                              3}; // digits 1 queen, 2 rook, 3 bishop, 4 knight
    // The four characters are read unchecked: ParseToken has made sure that they are digits from 1
    // to 8.
    const int from = (token[0] - '1') * 8 + (token[1] - '1');
    const int to = (token[2] - '1') * 8 + (token[3] - '1');
    int promotion = 0;
    if (token.size() == 5 && token[4] >= '1' && token[4] <= '4')
        promotion = kPromotionKinds[token[4] - '1'];
    const auto* chess = dynamic_cast<const ChessPosition*>(&position);
    if (chess == nullptr || from == to)
        return false;
    Move move(from, to, promotion);
    ChessPosition::CompleteMove(*chess, move);
    if (!position.IsLegal(move))
        return false;
    // Refuses a promotion digit on a move without the promotion flag, such as 52541 for e2 to e4.
    if (promotion != 0 && !(move.special & MoveFlag::kPromotion))
        return false;
    outMove = move;
    return true;
}

bool MoveParser::ParseToken(std::string_view token, const Position& position, Move& outMove) {
    // A file followed directly by a rank marks algebraic or coordinate text, like the d7 in Nbd7.
    // The tests further down take texts without such a pair: ed, 5254 and 0-0.
    for (std::size_t i = 0; i + 1 < token.size(); ++i) {
        if (IsFileLetter(token[i]) && IsRankDigit(token[i + 1]))
            return ParseMove(token, position, outMove) == kFound;
    }
    if (token.size() == 2 && IsFileLetter(token[0]) && IsFileLetter(token[1]))
        return ParseMove(token, position, outMove) == kFound;
    if ((token.size() == 4 || token.size() == 5) && IsRankDigit(token[0]) &&
        IsRankDigit(token[1]) && IsRankDigit(token[2]) && IsRankDigit(token[3]))
        return ParseNumericMove(token, position, outMove);
    // The token is not empty here, as ParseLine tests that before the call. The third character
    // must repeat the first, so 0-0 and O-O-O pass while the result 0-1 is dropped; the slash test
    // keeps out o/o.
    const char first = token[0];
    if (token.size() >= 3 && (first == '0' || first == 'O' || first == 'o') && token[1] != '/' &&
        token[2] == first)
        return ParseMove(token, position, outMove) == kFound;
    return false;
}

int MoveParser::ParseLine(std::string_view text, const Position& position, MoveLine& outLine) {
    std::unique_ptr<Position> work(position.Clone());
    if (!work)
        return kNoList;
    if (symbols == nullptr)
        symbols = new NotationSymbols();
    SetupPosition setup;
    setup.Assign(position);
    symbols->SetStart(setup);
    setup.Free();

    // SetUserLetters never switches a set back on, so the effect of earlier letters has to be
    // cleared first.
    ResetLetterSets();
    char userLetters[6];
    for (int kind = 1; kind <= 6; ++kind) {
        const SString& letters = GetNotationLetters().Get(kind);
        // Only the first character counts. A kind without letters gets a blank, which the scan of
        // a text never yields as a piece letter.
        userLetters[kind - 1] = letters.Len() > 0 ? letters[0] : ' ';
    }
    SetUserLetters(userLetters);
    outLine.Truncate(0, true);

    SString plain(std::string(text).c_str());
    // Moves inside brackets would otherwise be played as part of the line: 1.e4 (1.d4) e5 has to
    // give e4 and e5.
    for (const auto& [open, close] :
         {std::pair{'(', ')'}, std::pair{'[', ']'}, std::pair{'{', '}'}})
        plain = StripBracketed(plain, open, close);
    const std::string_view rest(static_cast<const char*>(plain), plain.Len());

    std::size_t start = 0;
    while (start < rest.size() && outLine.GetCount() < kMaxLinePlies) {
        std::size_t end = rest.find_first_of(" \n\r", start);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string_view token = rest.substr(start, end - start);
        start = end + 1;
        // Cuts up to the last dot: 12.Nf3 and 12...Nf3 both leave Nf3, and a lone 12. leaves an
        // empty token.
        if (const std::size_t dot = token.rfind('.'); dot != std::string_view::npos)
            token.remove_prefix(dot + 1);
        Move move;
        // The empty test has to come first, as ParseToken reads token[0]. A skipped token leaves
        // work unchanged, so the next one is tried in the same position.
        if (token.empty() || !ParseToken(token, *work, move))
            continue;
        MoveNode node(move);
        // The node is completed against the position before the move, but FormatMove expects the
        // one after it: it takes the move back on a copy of its own and tests the reached position
        // for check. DoMove therefore stands between the two.
        Position::CompleteMove(*work, node);
        work->DoMove(node);
        char buffer[kMoveTextSize];
        symbols->FormatMove(*work, node, buffer, kMoveTextSize);
        std::copy(buffer, buffer + kMoveTextSize, node.text);
        node.text[kMoveTextSize - 1] = 0;
        if (outLine.Append(node) != 0)
            break;
    }
    // Switches the user letters off again, as later ParseMove calls of any parser read the same
    // sets.
    ResetLetterSets();
    return 0;
}

SString MoveParser::StripBracketed(const SString& text, char open, char close) {
    std::string out;
    int depth = 0;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const char c = text[i];
        // In a (b (c) d) e the depth runs 1, 2, 1, 0, and only a and e stay, with the blanks
        // around them. A closing character at depth 0 is ordinary text and is kept.
        if (c == open)
            ++depth;
        else if (c == close && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return SString(out.c_str());
}
