#pragma once
// What the mate plug-in's tests share: positions from FEN texts, move texts in the long
// algebraic form engines use, perft on the solver's board, a reporter that records what a
// search reports, search records for tasks, and stockfish as the peer that checks counts and
// mates.
#include "common/testing/generouswait.h"
#include "mateplugin/mateboard.h"
#include "mateplugin/mateplugin.h"
#include "mateplugin/matereporter.h"
#include "mateplugin/recordbytes.h"
#include "platform/system/process.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace matetest {

using mate::MateBoard;
using mate::MateMove;

// Piece code of a FEN letter; 0 for another character.
inline std::uint8_t PieceOfLetter(char letter) {
    const std::string kinds = " kqnbrp";
    const std::size_t kind = kinds.find(static_cast<char>(std::tolower(letter)));
    if (kind == std::string::npos || kind == 0) {
        return 0;
    }
    return static_cast<std::uint8_t>(kind | (std::isupper(letter) ? mate::kWhite : mate::kBlack));
}

inline int SquareOf(const std::string& text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

// The 64 board bytes, side (0 White, 8 Black), castling bits and en-passant file of a FEN.
struct FenPosition {
    std::uint8_t board[64] = {};
    int side = mate::kWhite;
    int castling = 0;
    int enPassantFile = -1;
};

inline FenPosition ParseFen(const std::string& fen) {
    FenPosition position;
    std::istringstream fields(fen);
    std::string placement, side, castling, enPassant;
    fields >> placement >> side >> castling >> enPassant;
    int rank = 7;
    int file = 0;
    for (char c : placement) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            file += c - '0';
        } else {
            position.board[file * 8 + rank] = PieceOfLetter(c);
            ++file;
        }
    }
    position.side = side == "b" ? mate::kBlack : mate::kWhite;
    for (char c : castling) {
        position.castling |= c == 'K' ? 2 : c == 'Q' ? 1 : c == 'k' ? 8 : c == 'q' ? 4 : 0;
    }
    position.enPassantFile = enPassant.size() == 2 ? enPassant[0] - 'a' : -1;
    return position;
}

// Sets the board up from a FEN text, ready to search.
inline void SetUpFen(MateBoard& board, const std::string& fen) {
    const FenPosition position = ParseFen(fen);
    board.Clear();
    for (int square = 0; square < 64; ++square) {
        board.SetPiece(square, position.board[square]);
    }
    board.SetSideToMove(position.side);
    board.SetCastlingRights(position.castling);
    board.SetEnPassantFile(position.enPassantFile);
    board.CountMaterial();
}

// "e2e4", "a7a8q".
inline std::string MoveText(const MateMove& move) {
    std::string text;
    text += static_cast<char>('a' + mate::FileOf(move.from));
    text += static_cast<char>('1' + mate::RankOf(move.from));
    text += static_cast<char>('a' + mate::FileOf(move.to));
    text += static_cast<char>('1' + mate::RankOf(move.to));
    if (move.flags & mate::kFlagPromotion) {
        text += " qnbr"[move.promotion - 1];
    }
    return text;
}

// Leaves of the legal move tree to the depth, the last ply counted without making its moves
// (as stockfish's perft counts).
inline std::uint64_t Perft(MateBoard& board, int depth) {
    const int begin = board.ListTop();
    board.GenerateLegalMoves();
    const int end = board.ListTop();
    std::uint64_t leaves = 0;
    if (depth <= 1) {
        leaves = depth == 1 ? static_cast<std::uint64_t>(end - begin) : 1;
    } else {
        for (int index = begin; index < end; ++index) {
            board.MakeMove(index);
            leaves += Perft(board, depth - 1);
            board.UnmakeMove();
        }
    }
    board.SetListTop(begin);
    return leaves;
}

// A board set up afresh from the pieces, side, rights and en-passant file of another.
inline void CopyPosition(const MateBoard& from, MateBoard& to) {
    to.Clear();
    for (int square = 0; square < 64; ++square) {
        to.SetPiece(square, from.PieceAt(square));
    }
    to.SetSideToMove(from.SideToMove());
    to.SetCastlingRights(from.CastlingRights());
    to.SetEnPassantFile(from.EnPassantFile());
    to.CountMaterial();
}

// What a perft walk found wrong in the board's tests of the positions it passed: a move
// whose check the board foretold wrongly, a legal-move test or count that disagrees with the
// generated moves, a position key that differs from the one of the same position set up
// afresh, a king count that differs from the king's generated moves, a move after which the
// board foretold wrongly whether the other king can step to a free square, a list of check
// candidates that is not exactly the checks with the promotions, en-passant captures and
// castlings.
struct BoardFaults {
    int checks = 0;
    int legalMoves = 0;
    int keys = 0;
    int kingMoves = 0;
    int otherKingSteps = 0;
    int checkCandidates = 0;
    bool operator==(const BoardFaults&) const = default;
};

// The moves GenerateCheckCandidates lists, the list left as it was.
inline std::vector<MateMove> CheckCandidates(MateBoard& board) {
    const int begin = board.ListTop();
    board.GenerateCheckCandidates(board.ChecksOfSideToMove());
    std::vector<MateMove> moves;
    for (int index = begin; index < board.ListTop(); ++index) {
        moves.push_back(board.MoveAt(index));
    }
    board.SetListTop(begin);
    return moves;
}

inline bool Holds(const std::vector<MateMove>& moves, const MateMove& move) {
    for (const MateMove& listed : moves) {
        if (listed.SameAs(move) && listed.flags == move.flags) {
            return true;
        }
    }
    return false;
}

inline void CheckBoardTests(MateBoard& board, int depth, BoardFaults& faults) {
    static MateBoard fresh;
    CopyPosition(board, fresh);
    faults.keys += fresh.Key() != board.Key();
    const int begin = board.ListTop();
    board.GenerateLegalMoves();
    const int end = board.ListTop();
    faults.legalMoves += board.HasLegalMove() != (end > begin);
    faults.legalMoves += board.CountLegalMoves() != end - begin;
    int kingMoves = 0;
    const MateBoard::CheckSquares checks = board.ChecksOfSideToMove();
    const std::vector<MateMove> candidates = CheckCandidates(board);
    int candidatesMet = 0;
    for (int index = begin; index < end; ++index) {
        const MateMove move = board.MoveAt(index);
        kingMoves += move.from == board.KingSquare(board.SideToMove());
        const bool foretold = board.GivesCheck(move);
        const bool foretoldAtOnce = board.GivesCheck(move, checks);
        // Promotions, en passant and castling are not foretold: the answer is no.
        const bool stepForetold = board.OtherKingCanStepAfter(move);
        const bool special = (move.flags & mate::kSpecialFlags) != 0;
        const bool candidate = Holds(candidates, move);
        candidatesMet += candidate;
        board.MakeMove(index);
        faults.checks += foretold != board.InCheck();
        faults.checks += foretoldAtOnce != board.InCheck();
        faults.otherKingSteps += stepForetold != (!special && board.KingCanStep());
        // A castling that does not check may be listed or not.
        const bool castling = (move.flags & mate::kCastleFlags) != 0;
        faults.checkCandidates +=
            castling ? board.InCheck() && !candidate : candidate != (special || board.InCheck());
        if (depth > 1) {
            CheckBoardTests(board, depth - 1, faults);
        }
        board.UnmakeMove();
    }
    faults.checkCandidates += candidatesMet != static_cast<int>(candidates.size());
    faults.kingMoves += kingMoves != board.KingMoveCount();
    board.SetListTop(begin);
}

// Records every report of a search as a line of text.
class RecordingReporter : public mate::MateReporter {
public:
    void ReportSolution(int score, const MateMove& move) override {
        const mate::ReportedScore reported = mate::ToReportedScore(score);
        events.push_back("solution " + MoveText(move) + " " + std::to_string(reported.kind) + ":" +
                         std::to_string(reported.value));
        solutions.push_back(MoveText(move));
    }
    void ReportLine(int score, const MateBoard& board, std::int64_t) override {
        std::string line;
        for (int i = 0; i < board.Ply(); ++i) {
            line += (i ? " " : "") + MoveText(board.MoveMadeAt(i));
        }
        const mate::ReportedScore reported = mate::ToReportedScore(score);
        events.push_back("line " + line + " " + std::to_string(reported.kind) + ":" +
                         std::to_string(reported.value));
        lines.push_back(line);
    }
    void ReportRootMove(const MateMove& move, int number, int count) override {
        events.push_back("move " + MoveText(move) + " " + std::to_string(number) + "/" +
                         std::to_string(count));
    }
    void ReportDepth(int plies) override { events.push_back("depth " + std::to_string(plies)); }

    std::vector<std::string> events;
    std::vector<std::string> solutions;
    std::vector<std::string> lines;
};

// A search record for a task: the position of the FEN, the problem kind and depth, and moves
// to play first.
inline std::vector<std::uint8_t> TaskRecord(const std::string& fen, int kind, int depth,
                                            const std::vector<MateMove>& moves = {}) {
    std::vector<std::uint8_t> record(mate::kSearchRecordSize, 0);
    const FenPosition position = ParseFen(fen);
    for (int square = 0; square < 64; ++square) {
        record[24 + square] = position.board[square];
    }
    record[89] = position.side == mate::kWhite ? 0 : 1;
    record[90] = static_cast<std::uint8_t>(position.enPassantFile + 1);
    record[91] = static_cast<std::uint8_t>(position.castling);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        record[92 + 4 * i] = moves[i].from;
        record[93 + 4 * i] = moves[i].to;
        record[94 + 4 * i] = moves[i].flags;
        record[95 + 4 * i] = moves[i].promotion;
    }
    mate::PutI16(record.data(), 2140, static_cast<int>(moves.size()));
    mate::PutI16(record.data(), 2146, kind);
    mate::PutI16(record.data(), 2164, depth);
    return record;
}

// A quiet move from its text (squares only).
inline MateMove QuietMove(const std::string& text, std::uint8_t flags = 0) {
    MateMove move;
    move.from = static_cast<std::uint8_t>(SquareOf(text.substr(0, 2)));
    move.to = static_cast<std::uint8_t>(SquareOf(text.substr(2, 2)));
    move.flags = flags;
    return move;
}

// The FEN and the number of moves to mate of every puzzle of a PGN file of mate problems.
struct MateProblem {
    std::string fen;
    std::string firstMove; // as the file gives it (SAN)
};

inline std::vector<MateProblem> ReadMateProblems(const std::string& path) {
    std::vector<MateProblem> problems;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("[FEN \"", 0) == 0) {
            problems.push_back({line.substr(6, line.rfind('"') - 6), ""});
        } else if (line.rfind("1.", 0) == 0 && !problems.empty()) {
            std::istringstream words(line.substr(2));
            words >> problems.back().firstMove;
        }
    }
    return problems;
}

// Time-outs of the peer: starting and answering a perft, a mate search.
constexpr int kStockfishStartMs = ardenix_testing::kGenerousWaitMs;
constexpr int kStockfishAnswerMs = 120000;
constexpr const char* kStockfish = "/usr/games/stockfish";

// Stockfish over its pipes: perft counts and mate searches.
class Stockfish {
public:
    bool Start() {
        if (!process.Start(kStockfish, {})) {
            return false;
        }
        process.WriteLine("uci");
        return WaitFor("uciok", kStockfishStartMs);
    }
    // The process id of the running engine.
    int ProcessId() const { return process.GetProcessId(); }
    // The leaves of "go perft" from the position; 0 when it does not answer.
    std::uint64_t Perft(const std::string& fen, int depth) {
        process.WriteLine("position fen " + fen);
        process.WriteLine("go perft " + std::to_string(depth));
        std::string line;
        while (process.ReadLine(line, kStockfishAnswerMs)) {
            if (line.rfind("Nodes searched: ", 0) == 0) {
                return std::stoull(line.substr(16));
            }
        }
        return 0;
    }
    // "go mate n": the mate distance in moves it last reported (0 none) and its best move.
    std::pair<int, std::string> Mate(const std::string& fen, int moves) {
        SetPosition(fen);
        return GoMate(moves);
    }
    // A new game from the position, the engine ready for the next command.
    void SetPosition(const std::string& fen) {
        process.WriteLine("ucinewgame");
        process.WriteLine("position fen " + fen);
        process.WriteLine("isready");
        WaitFor("readyok", kStockfishAnswerMs);
    }
    // "go mate n" from the position set: as Mate.
    std::pair<int, std::string> GoMate(int moves) {
        process.WriteLine("go mate " + std::to_string(moves));
        std::string line;
        int mate = 0;
        while (process.ReadLine(line, kStockfishAnswerMs)) {
            const std::size_t at = line.find(" score mate ");
            if (at != std::string::npos) {
                mate = std::stoi(line.substr(at + 12));
            }
            if (line.rfind("bestmove ", 0) == 0) {
                std::istringstream words(line.substr(9));
                std::string best;
                words >> best;
                return {mate, best};
            }
        }
        return {0, ""};
    }

    // What "go mate n" answered: the mate distance in moves it last reported (0 none), its
    // best move, and whether it answered within the time given.
    struct MateAnswer {
        int mate = 0;
        std::string best;
        bool inTime = false;
    };
    // "go mate n" from the position set, stopped when it has not answered within limitMs.
    MateAnswer GoMateWithin(int moves, int limitMs) {
        process.WriteLine("go mate " + std::to_string(moves));
        const auto start = std::chrono::steady_clock::now();
        MateAnswer answer;
        answer.inTime = true;
        std::string line;
        for (;;) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
            const int left = answer.inTime ? static_cast<int>(limitMs - spent) : kStockfishAnswerMs;
            if (left <= 0 || !process.ReadLine(line, left)) {
                if (!answer.inTime) {
                    return answer; // no answer even to "stop"
                }
                answer.inTime = false;
                process.WriteLine("stop");
                continue;
            }
            const std::size_t at = line.find(" score mate ");
            if (at != std::string::npos && line.find("bound") == std::string::npos) {
                answer.mate = std::stoi(line.substr(at + 12));
            }
            if (line.rfind("bestmove ", 0) == 0) {
                std::istringstream words(line.substr(9));
                words >> answer.best;
                return answer;
            }
        }
    }

private:
    bool WaitFor(const std::string& word, int timeoutMs) {
        std::string line;
        while (process.ReadLine(line, timeoutMs)) {
            if (line == word) {
                return true;
            }
        }
        return false;
    }

    plat::ChildProcess process;
};

} // namespace matetest
