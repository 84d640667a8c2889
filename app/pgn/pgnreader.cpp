#include "app/pgn/pgnreader.h"

#include <bit>
#include <cstring>

#include "app/chess/attacktests.h"
#include "app/chess/board.h"
#include "app/chess/ecocode.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

namespace {

// Language key under which the reader stores comment texts.
constexpr int kPgnCommentKey = 7;

// Known tag names with their codes; two names share a code where they mean the same field.
struct PgnTagName {
    const char* name;
    int code;
};
constexpr PgnTagName kPgnTagTable[] = {
    {"Event", 0},
    {"Site", 1},
    {"Date", 2},
    {"Round", 3},
    {"White", 4},
    {"Black", 5},
    {"Result", 6},
    {"ECO", 7},
    {"WhiteElo", 8},
    {"BlackElo", 9},
    {"EloW", 8},
    {"EloB", 9},
    {"Annotator", 10},
    {"SetUp", 11},
    {"FEN", 12},
    {"PlyCount", 13},
    {"EventDate", 14},
    {"EventType", 15},
    {"EventRounds", 16},
    {"EventCountry", 17},
    {"EventCategory", 18},
    {"Source", 19},
    {"SourceDate", 20},
    {"Pieces", 21},
    {"WhiteCountry", 22},
    {"BlackCountry", 23},
    {"WhiteTeam", 24},
    {"BlackTeam", 25},
    {"WhiteTeamCountry", 26},
    {"BlackTeamCountry", 27},
    {"TimeControl", 28},
    {"WhiteTime", 29},
    {"BlackTime", 30},
    {"WhiteClock", 31},
    {"BlackClock", 32},
    {"Clock", 33},
    {"Variant", 34},
    {"Board", 35},
};

bool PgnIsDigit(char c) {
    return c >= '0' && c <= '9';
}

char PgnLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The tag code of a line that begins with "[", -1 when the name is not known. The name must be
// followed by a blank.
int PgnTagCodeOfLine(std::string_view line) {
    if (line.empty() || line[0] != '[')
        return -1;
    for (const PgnTagName& tag : kPgnTagTable) {
        const std::size_t length = std::strlen(tag.name);
        if (line.size() <= length + 1 || line[length + 1] != ' ')
            continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i)
            same = PgnLower(line[i + 1]) == PgnLower(tag.name[i]);
        if (same)
            return tag.code;
    }
    return -1;
}

// The text between the first two double quotes; without a closing quote up to "]".
std::string_view PgnTagValue(std::string_view line) {
    const std::size_t open = line.find('"');
    if (open == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(open + 1);
    std::size_t close = rest.find('"');
    if (close == std::string_view::npos)
        close = rest.find(']');
    return close == std::string_view::npos ? rest : rest.substr(0, close);
}

// A decimal number at the start of the text (0 when none), kept to 16 bits.
int PgnNumber(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (!PgnIsDigit(c))
            break;
        value = (value * 10 + (c - '0')) & 0xFFFF;
    }
    return value;
}

std::string_view PgnTrim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

SString PgnText(std::string_view text) {
    return SString(std::string(text).c_str());
}

} // namespace

bool IsKnownPgnTagLine(std::string_view line) {
    return PgnTagCodeOfLine(line) >= 0;
}

std::int32_t PgnDateFromText(std::string_view text) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = text.find('.');
        const std::string_view token = text.substr(0, dot);
        if (!token.empty() && token[0] != '?')
            parts[i] = PgnNumber(token);
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return (parts[2] & 31) | (parts[1] & 15) << 5 | parts[0] << 9;
}

int PgnResultFromText(std::string_view text) {
    if (text == "0-1")
        return 0;
    if (text == "1/2-1/2")
        return 1;
    if (text == "1-0")
        return 2;
    return 3;
}

PgnReader::PgnReader(std::string_view data, bool utf8) : data(data), lines(data, utf8), utf8(utf8) {
    std::memcpy(pieceLetters, kDefaultPieceLetters, 16);
}

PgnReader::~PgnReader() {
    delete moveList;
}

int PgnReader::SuffixSymbol(std::string_view suffix) {
    static constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (suffix == kSuffixes[i])
            return i + 1;
    return 0;
}

int PgnReader::PieceKindOfLetter(char c) const {
    for (int kind = Piece::kKing; kind <= Piece::kRook; ++kind)
        if (pieceLetters[kind] == c)
            return kind;
    return 0;
}

void PgnReader::ReadTagSection(GameHeader& header, RZGame* game, std::int64_t start) {
    std::memcpy(pieceLetters, kDefaultPieceLetters, 16);
    header.Clear();
    header.record.kindWord = HeaderRecord::KindGame;
    header.SetResultInfo(3, 0, 0);
    if (game != nullptr)
        game->body.ResetToVariant(0);
    lines.Seek(start, gameLine);
    PgnLine line;
    std::string_view fen;
    std::int64_t plyCount = -1;
    while (lines.ReadLine(line, static_cast<std::int64_t>(data.size()))) {
        if (line.text.empty() || line.text[0] != '[') {
            lines.Seek(line.start, line.number);
            break;
        }
        const int code = PgnTagCodeOfLine(line.text);
        if (code < 0)
            continue;
        const std::string_view value = PgnTagValue(line.text);
        if (code == 12)
            fen = value;
        else if (code == 13)
            plyCount = PgnNumber(value);
        else
            ApplyTag(header, code, value);
    }
    headerEnd = lines.Position();
    if (!fen.empty()) {
        header.SetContentFlags(header.GetContentFlags() | 1u);
        if (game != nullptr)
            SetupFromFen(*game, fen);
    }
    if (plyCount >= 0) {
        const bool blackFirst = game != nullptr && game->body.setup.position != nullptr &&
                                game->body.setup.position->IsBlackToMove();
        const std::int64_t moves =
            blackFirst && plyCount > 0 ? (plyCount + 2) / 2 : (plyCount + 1) / 2;
        header.SetLastByte(static_cast<std::uint16_t>(moves));
    }
    RZTournament& tournament = header.tournament;
    if (tournament.Title.Len() == 0 && tournament.Place.Len() != 0)
        tournament.SetTitle(tournament.Place);
    const std::int32_t date = header.GetDate();
    if ((tournament.Date >> 9) == 0 && (date >> 9) != 0)
        tournament.Date = static_cast<std::uint32_t>(date) & ~0x1FFu;
    else if ((date >> 9) == 0 && (tournament.Date >> 9) != 0)
        header.SetDate(static_cast<std::int32_t>(tournament.Date & ~0x1FFu));
}

void PgnReader::ApplyTag(GameHeader& header, int code, std::string_view value) {
    const bool unknown = !value.empty() && value[0] == '?';
    switch (code) {
    case 0:
        if (!unknown)
            header.tournament.SetTitle(PgnText(value));
        break;
    case 1:
        if (!unknown)
            header.tournament.SetPlace(PgnText(value));
        break;
    case 2:
        if (!unknown)
            header.SetDate(PgnDateFromText(value));
        break;
    case 3:
        if (!unknown && !(value.size() > 0 && value[0] == '-')) {
            const std::size_t dot = value.find('.');
            const int round = PgnNumber(value.substr(0, dot));
            const int sub = dot == std::string_view::npos ? 0 : PgnNumber(value.substr(dot + 1));
            header.SetRoundAndSubRound(static_cast<std::uint8_t>(round),
                                       static_cast<std::uint8_t>(sub));
        }
        break;
    case 4:
    case 5:
        if (!unknown)
            ParsePlayerName(header, code == 4, value);
        break;
    case 6:
        header.SetResult(PgnResultFromText(value));
        break;
    case 7:
        header.SetEcoWord(EcoCodeFromText(std::string(value).c_str(), false));
        break;
    case 8:
    case 9:
        if (!(value.size() > 0 && value[0] == '-')) {
            const auto elo = static_cast<std::uint16_t>(PgnNumber(value));
            code == 8 ? header.SetWhiteElo(elo) : header.SetBlackElo(elo);
        }
        break;
    case 10:
        if (!unknown)
            header.annotator.SetName(PgnText(value));
        break;
    case 11:
        if (!value.empty() && value[0] == '1')
            header.SetContentFlags(header.GetContentFlags() | 1u);
        break;
    case 14:
        if (!unknown)
            header.tournament.Date = static_cast<std::uint32_t>(PgnDateFromText(value));
        break;
    case 16:
        if (!unknown)
            header.tournament.Rounds = static_cast<std::uint16_t>(PgnNumber(value));
        break;
    case 18:
        if (!unknown)
            header.tournament.Category = static_cast<std::uint8_t>(PgnNumber(value));
        break;
    case 21:
        if (!unknown && value.size() >= 6) {
            // King, queen, rook, bishop, knight, pawn in the tag; the table is indexed by code.
            static constexpr int kKinds[6] = {Piece::kKing,   Piece::kQueen,  Piece::kRook,
                                              Piece::kBishop, Piece::kKnight, Piece::kPawn};
            for (int i = 0; i < 6; ++i) {
                const char c = value[i];
                pieceLetters[kKinds[i]] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
                pieceLetters[kKinds[i] + 8] = PgnLower(c);
            }
        }
        break;
    case 35:
        if (!unknown && !(value.size() > 0 && value[0] == '-'))
            header.SetSubRound(static_cast<std::uint8_t>(PgnNumber(value)));
        break;
    default:
        break;
    }
}

void PgnReader::ParsePlayerName(GameHeader& header, bool white, std::string_view value) {
    // Names are cut to their field length before trimming, so that a name read back from what
    // the writer wrote is the same name.
    RZPlayer& player = white ? header.whitePlayer : header.blackPlayer;
    const std::size_t comma = value.find(',');
    player.SetLastName(PgnText(PgnTrim(PgnTrim(value.substr(0, comma)).substr(0, 30))));
    if (comma == std::string_view::npos)
        return;
    std::string_view first = PgnTrim(value.substr(comma + 1)).substr(0, 20);
    while (!first.empty() && (first.back() == '.' || first.back() == ' '))
        first.remove_suffix(1);
    player.SetFirstName(PgnText(first));
}

void PgnReader::SetupFromFen(RZGame& game, std::string_view fen) {
    SetupPosition setup(PgnText(fen), pieceLetters);
    if (setup.position == nullptr || !setup.position->IsValidSetup()) {
        setup.Free();
        game.body.ResetToVariant(0);
        return;
    }
    game.body.SetSetupPosition(setup);
    setup.Free();
}

int PgnReader::ParseHeader(GameHeader& header, std::int64_t start) {
    ReadTagSection(header, nullptr, start);
    return 0;
}

int PgnReader::ParseShortHeader(RZGame& game, std::int64_t start) {
    ReadTagSection(game.header, &game, start);
    return 0;
}

int PgnReader::ReadGame(RZGame& game, std::int64_t start, std::int64_t end) {
    ParseShortHeader(game, start);
    GameCursor cursor(&game);
    ParseMoveText(cursor, end, false);
    game.header.SetLastByte(static_cast<std::uint16_t>(game.body.MoveCount()));
    return 0;
}

int PgnReader::ReadGameMainLine(RZGame& game, std::int64_t start, std::int64_t end) {
    ParseShortHeader(game, start);
    GameCursor cursor(&game);
    ParseMoveText(cursor, end, true);
    game.header.SetLastByte(static_cast<std::uint16_t>(game.body.MoveCount()));
    return 0;
}

void PgnReader::ParseMoveText(GameCursor& cursor, std::int64_t end, bool skip) {
    inComment = false;
    comment.clear();
    variationDepth = 0;
    lineStartPly = 0;
    pending.reset();
    PgnLine line;
    bool ended = false;
    while (!ended && lines.ReadLine(line, end)) {
        std::size_t pos = 0;
        for (;;) {
            const std::string_view token = ReadToken(line.text, pos);
            if (token.empty())
                break;
            if (ProcessToken(cursor, token, skip, line.number) == TokenAnswer::kEndOfGame) {
                ended = true;
                break;
            }
        }
    }
    if (pending) {
        MoveAnnoBlock& gameBlock = cursor.game->body.GetGameAnnotations();
        const SString before = pending->GetPreText(kPgnCommentKey);
        if (before.Len() != 0) {
            pending->SetPreText(SString(), 0, kPgnCommentKey);
            pending->AppendText(before, 0, kPgnCommentKey);
        }
        gameBlock.Merge(*pending);
        pending.reset();
    }
}

std::string_view PgnReader::ReadToken(std::string_view line, std::size_t& pos) const {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size() || line[pos] == '\0')
        return {};
    const std::size_t begin = pos;
    const auto isSingle = [this](char c) {
        return inComment ? c == '}' : (c == '(' || c == ')' || c == '{');
    };
    if (isSingle(line[pos])) {
        ++pos;
        return line.substr(begin, 1);
    }
    if (!inComment && (line[pos] == '.' || line[pos] == '*')) {
        // A "." or "*" read again as the first character takes the one after it.
        pos = begin + 1;
        const std::size_t length = begin + 1 < line.size() && line[begin + 1] != ' ' &&
                                           line[begin + 1] != '\t' && !isSingle(line[begin + 1])
                                       ? 2
                                       : 1;
        return line.substr(begin, length);
    }
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == ' ' || c == '\t' || c == '\0' || isSingle(c))
            break;
        if (!inComment && (c == '.' || c == '*'))
            return line.substr(begin, pos + 1 - begin);
        ++pos;
    }
    return line.substr(begin, pos - begin);
}

PgnReader::TokenAnswer PgnReader::ProcessToken(GameCursor& cursor, std::string_view token,
                                               bool skip, std::int64_t lineNumber) {
    int closing = 0;
    if (!inComment && !(token[0] == '{')) {
        while (!token.empty() && token.back() == ')') {
            token.remove_suffix(1);
            ++closing;
        }
    }
    TokenAnswer answer = TokenAnswer::kGoOn;
    if (inComment) {
        if (token == "}") {
            inComment = false;
            if (!skip)
                StoreComment(cursor, comment);
            comment.clear();
        } else if (!skip) {
            const std::size_t n = comment.size();
            const bool glue =
                n > 1 && PgnIsDigit(comment[n - 2]) &&
                (comment[n - 1] == '.' || comment[n - 1] == ':' || comment[n - 1] == '/') &&
                PgnIsDigit(token[0]);
            if (!glue)
                comment += ' ';
            comment += token;
        }
    } else if (!token.empty()) {
        const char first = token[0];
        if (first >= '1' && first <= '9') {
            if (token.starts_with("1-0") || token.starts_with("1/2"))
                answer = TokenAnswer::kEndOfGame;
        } else if (first == '.') {
        } else if (first == '$') {
            if (!skip)
                AddNag(cursor, PgnNumber(token.substr(1)));
        } else if (first == '(') {
            ++variationDepth;
            if (!skip && cursor.GetPly() > 0) {
                cursor.Back(false);
                cursor.StartNewVariation();
                lineStartPly = cursor.GetPly();
            }
        } else if (first == '*') {
            answer = TokenAnswer::kEndOfGame;
        } else if (first == '{') {
            inComment = true;
            comment.clear();
        } else if (!(skip && variationDepth > 0)) {
            const int result = ParseMove(cursor, token);
            if (result == 3) {
                answer = TokenAnswer::kEndOfGame;
            } else if (result == 2) {
                messages.push_back({gameNumber, lineNumber, std::string(token)});
                if (!skip)
                    StoreComment(cursor, std::string(token));
            }
        }
    }
    for (; closing > 0 && variationDepth > 0; --closing) {
        --variationDepth;
        if (!skip && cursor.GetDepth() > 0) {
            cursor.LeaveVariation();
            cursor.Forward();
            lineStartPly = cursor.GetPly() - 1;
        }
    }
    return answer;
}

void PgnReader::AddNag(GameCursor& cursor, int nag) {
    static constexpr int kMoveNags[] = {1, 2, 3, 4, 5, 6, 22, 7, 8};
    static constexpr int kPositionNags[] = {18,  16,  14, 10, 11,  13,  15, 17, 19, 44,
                                            130, 132, 36, 40, 136, 138, 30, 32, 146};
    static constexpr int kPrefixNags[] = {145, 142, 143, 144, 140, 141};
    const int ply = cursor.GetPly();
    if (ply == 0)
        return;
    for (int n : kMoveNags)
        if (n == nag) {
            cursor.SetMoveAnnotation(ply - 1, nag);
            return;
        }
    for (int n : kPositionNags)
        if (n == nag) {
            cursor.SetPositionAnnotation(ply - 1, nag);
            return;
        }
    for (int n : kPrefixNags)
        if (n == nag) {
            cursor.SetPrefixAnnotation(ply - 1, nag);
            return;
        }
}

int PgnReader::ParseMove(GameCursor& cursor, std::string_view token) {
    const Position& position = *cursor.position;
    int from = 0;
    int to = 0;
    int promotion = 0;
    int symbol = 0;
    bool found = false;
    const char first = token[0];
    if (token == "--") {
        return 1;
    } else if (first == '-') {
        return 1;
    } else if ((first == '0' || first == 'O' || first == 'o') && token.size() >= 3 &&
               token[1] == '-') {
        if (token[2] == '1')
            return 3;
        if (token[2] != first)
            return 2;
        found = MatchCastling(token, position, from, to, symbol);
    } else if (PieceKindOfLetter(first) != 0 || first == 'B' || first == 'K' || first == 'N' ||
               first == 'Q' || first == 'R' || (first >= 'a' && first <= 'h')) {
        found = MatchSanMove(token, position, from, to, promotion, symbol);
    }
    if (!found)
        return 2;
    if (cursor.AddMove(from, to, promotion, GameCursor::kModeOverwrite) != 0)
        return 1;
    if (symbol != 0)
        cursor.SetMoveAnnotation(cursor.GetPly() - 1, symbol);
    AttachPendingComment(cursor);
    return 0;
}

bool PgnReader::MatchCastling(std::string_view token, const Position& position, int& from, int& to,
                              int& symbol) {
    const bool isLong = token.size() >= 5 && token[3] == '-' && token[4] == token[0];
    std::size_t suffixAt = isLong ? 5 : 3;
    while (suffixAt < token.size() && token[suffixAt] != '!' && token[suffixAt] != '?')
        ++suffixAt;
    symbol = suffixAt < token.size() ? SuffixSymbol(token.substr(suffixAt)) : 0;
    const MoveList* list = position.GetMoveList(moveList, true, true);
    if (list == nullptr)
        return false;
    const std::uint8_t wanted = isLong ? (MoveFlag::kWhiteLong | MoveFlag::kBlackLong)
                                       : (MoveFlag::kWhiteShort | MoveFlag::kBlackShort);
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& move = list->At(i);
        if ((move.special & MoveFlag::kCastlingMask & wanted) != 0 &&
            move.special != MoveFlag::kNullMove) {
            from = move.from;
            to = move.to;
            return true;
        }
    }
    return false;
}

bool PgnReader::MatchSanMove(std::string_view token, const Position& position, int& from, int& to,
                             int& promotion, int& symbol) {
    int kind = PieceKindOfLetter(token[0]);
    std::size_t i = kind != 0 ? 1 : 0;
    if (kind == 0)
        kind = Piece::kPawn;
    int files[2] = {-1, -1};
    int ranks[2] = {-1, -1};
    int fileCount = 0;
    int rankCount = 0;
    int promotionKind = 0;
    symbol = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '!' || c == '?') {
            symbol = SuffixSymbol(token.substr(i));
            break;
        }
        if (c >= 'a' && c <= 'h' && fileCount < 2)
            files[fileCount++] = c - 'a';
        else if (c >= '1' && c <= '8' && rankCount < 2)
            ranks[rankCount++] = c - '1';
        else if (promotionKind == 0) {
            const int letterKind = PieceKindOfLetter(c);
            if (letterKind >= Piece::kQueen && letterKind <= Piece::kRook)
                promotionKind = letterKind;
        }
    }
    if (fileCount == 0 || rankCount == 0)
        return false;
    const int targetFile = files[fileCount - 1];
    const int targetRank = ranks[rankCount - 1];
    const int originFile = fileCount == 2 ? files[0] : -1;
    const int originRank = rankCount == 2 ? ranks[0] : -1;
    const Board& board = position.GetBoard();
    if (originFile >= 0 && originRank >= 0) {
        const int code = board[originFile * 8 + originRank];
        if (code == 0)
            return false;
        kind = Piece::KindOf(code);
    }
    const int target = targetFile * 8 + targetRank;
    to = target;
    int found = 0;
    if (promotionKind == 0 &&
        MatchSanQuickly(position, kind, target, originFile, originRank, from, found)) {
        promotion = 0;
        return found == 1;
    }
    const MoveList* list = position.GetMoveList(moveList, true, true);
    if (list == nullptr)
        return false;
    for (int m = 0; m < list->GetCount(); ++m) {
        const CompactMove& move = list->At(m);
        if (move.to != target || move.special == MoveFlag::kNullMove)
            continue;
        if ((move.special & MoveFlag::kCastlingMask) != 0 && kind != Piece::kKing)
            continue;
        if (Piece::KindOf(board[move.from]) != kind)
            continue;
        if (originFile >= 0 && FileOfSquare(move.from) != originFile)
            continue;
        if (originRank >= 0 && RankOfSquare(move.from) != originRank)
            continue;
        if (promotionKind != 0 && move.promotion != promotionKind)
            continue;
        if (promotionKind == 0 && (move.special & MoveFlag::kPromotion) != 0) {
            ++found; // every promotion of the pawn counts: "e8" alone is ambiguous
            from = move.from;
            promotion = move.promotion;
            continue;
        }
        ++found;
        from = move.from;
        promotion = move.promotion;
    }
    return found == 1;
}

// Only the moves of the named piece kind to the target are looked at: the pieces of that kind
// that attack the target (or the pawns that push onto it), each checked for legality. Kings
// (castling shares their target squares), promotions and possible en passant captures, and
// the other variants are left to the full list of legal moves.
bool PgnReader::MatchSanQuickly(const Position& position, int kind, int target, int originFile,
                                int originRank, int& from, int& found) const {
    if (position.GetVariant() != Variant::kClassical || position.AsChessPosition() == nullptr ||
        kind == Piece::kKing)
        return false;
    const Board& board = position.GetBoard();
    const bool black = position.IsBlackToMove();
    const int own = kind | (black ? Piece::kBlack : 0);
    Bitboard sources = 0;
    if (kind == Piece::kPawn) {
        const int rank = RankOfSquare(target);
        const int step = black ? -1 : 1; // the square of the next rank is one higher
        if (rank == (black ? 0 : 7) || rank == (black ? 7 : 0) || rank == (black ? 6 : 1))
            return false;
        const int behind = target - step;
        const int file = FileOfSquare(target);
        const int beside[2] = {file > 0 ? behind - 8 : -1, file < 7 ? behind + 8 : -1};
        if (board[target] == 0) {
            if (rank == (black ? 2 : 5))
                for (int square : beside)
                    if (square >= 0 && board[square] == own)
                        return false; // may be en passant
            if (board[behind] == own)
                sources |= Bitboard{1} << behind;
            else if (board[behind] == 0 && rank == (black ? 4 : 3) && board[behind - step] == own)
                sources |= Bitboard{1} << (behind - step);
        } else {
            for (int square : beside)
                if (square >= 0 && board[square] == own)
                    sources |= Bitboard{1} << square;
        }
    } else {
        FindAttackers(sources, board, target, black);
    }
    found = 0;
    for (; sources != 0; sources &= sources - 1) {
        const int square = std::countr_zero(sources);
        if (board[square] != own)
            continue;
        if (originFile >= 0 && FileOfSquare(square) != originFile)
            continue;
        if (originRank >= 0 && RankOfSquare(square) != originRank)
            continue;
        if (!position.IsLegal(CompactMove(square, target, 0, 0)))
            continue;
        ++found;
        from = square;
    }
    return true;
}

void PgnReader::StoreComment(GameCursor& cursor, std::string text) {
    const std::string_view trimmed = PgnTrim(text);
    if (trimmed.empty())
        return;
    const SString value = PgnText(trimmed);
    const int ply = cursor.GetPly();
    if (lineStartPly < ply) {
        MoveNode& node = cursor.GetMove(ply - 1);
        MoveAnnoBlock* block = node.GetAnnotations();
        if (block == nullptr) {
            MoveAnnoBlock fresh;
            fresh.AppendText(value, 0, kPgnCommentKey);
            node.AddAnnotations(fresh, SString());
        } else {
            block->AppendText(value, 0, kPgnCommentKey);
        }
        return;
    }
    if (!pending)
        pending = std::make_unique<MoveAnnoBlock>();
    pending->AppendPreText(value, 0, kPgnCommentKey);
}

void PgnReader::AttachPendingComment(GameCursor& cursor) {
    const int ply = cursor.GetPly();
    if (!pending || lineStartPly >= ply) {
        return;
    }
    if (ply == 1 && cursor.GetDepth() == 0) {
        const SString before = pending->GetPreText(kPgnCommentKey);
        if (before.Len() != 0) {
            pending->SetPreText(SString(), 0, kPgnCommentKey);
            pending->AppendText(before, 0, kPgnCommentKey);
        }
        cursor.game->body.GetGameAnnotations().Merge(*pending);
    } else {
        MoveNode& node = cursor.GetMove(ply - 1);
        MoveAnnoBlock* block = node.GetAnnotations();
        if (block == nullptr)
            node.AddAnnotations(*pending, SString());
        else
            block->Merge(*pending);
    }
    pending.reset();
}
