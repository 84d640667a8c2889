#pragma once
// What the game analysis tests share: standard chess positions set up from FEN texts, an
// engine whose answers are scripted per position, and games of SAN moves with a cursor.
#include "app/analysis/analysisengine.h"
#include "app/analysis/referencegamefinder.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/chess/trainingitem.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace analysistest {

// A position read by the program's own set-up reader; owned by the caller.
inline std::unique_ptr<ChessPosition> FromFen(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<ChessPosition> position(setup.position->AsChessPosition()->CloneChess());
    setup.Free();
    return position;
}

// A position's key: its board and side to move.
inline std::string KeyOf(const Position& position) {
    const Board& board = position.GetBoard();
    std::string key(reinterpret_cast<const char*>(board.squares), 64);
    key += position.IsBlackToMove() ? 'b' : 'w';
    return key;
}

inline EvalScore Centipawns(int value) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    score.depth = 12;
    return score;
}

inline EvalScore MateIn(int n) {
    EvalScore score;
    score.kind = 1;
    score.value = static_cast<std::int16_t>(n);
    return score;
}

// An engine whose lines come from a script: per position a best move and a score from White's
// view; other positions answer their first legal move with 0. It counts its searches and can
// cancel the run at a given search.
class ScriptedEngine : public AnalysisEngine {
public:
    struct Answer {
        Move best;
        EvalScore score;
    };

    std::vector<EvaluatedVariation> Search(const Position& position, int value, bool depth,
                                           int lines, const Move* only) override {
        ++searches;
        asked.push_back(value);
        askedDepth.push_back(depth);
        if (onSearch)
            onSearch(searches);
        if (stopped)
            return {};
        std::unique_ptr<Position> at(position.Clone());
        EvaluatedVariation line;
        if (only) {
            at->DoMove(*only);
            line.moves.push_back(*only);
        }
        if (lines > 1 && !only) {
            const auto several = multi.find(KeyOf(*at));
            if (several != multi.end()) {
                std::vector<EvaluatedVariation> answers;
                for (const Answer& answer : several->second) {
                    EvaluatedVariation one;
                    one.moves.push_back(answer.best);
                    one.score = answer.score;
                    answers.push_back(one);
                }
                if (static_cast<int>(answers.size()) > lines)
                    answers.resize(static_cast<std::size_t>(lines));
                return answers;
            }
        }
        const auto found = script.find(KeyOf(*at));
        if (found != script.end()) {
            line.moves.push_back(found->second.best);
            line.score = found->second.score;
        } else {
            std::unique_ptr<MoveList> legal(at->NewMoveList(true, true));
            if (legal && legal->GetCount() > 0)
                line.moves.push_back(Move(legal->At(0)));
            line.score = only && onlyScore.kind != -1 ? onlyScore : Centipawns(0);
        }
        if (line.moves.empty())
            return {};
        return {line};
    }
    void Stop() override { stopped = true; }
    int GetSearchDepth() const override { return depth; }
    SString GetName() const override { return SString("Scripted 1.0"); }
    bool IsBookPosition(const Position& position) override {
        return book.count(KeyOf(position)) != 0;
    }

    std::map<std::string, Answer> script;
    std::map<std::string, std::vector<Answer>> multi; // several lines, best first
    std::map<std::string, bool> book;
    EvalScore onlyScore; // the score of restricted searches off the script
    std::function<void(int)> onSearch;
    std::vector<int> asked;
    std::vector<bool> askedDepth; // per search: to a depth (else for a time)
    int searches = 0;
    int depth = 12; // the depth every search reports
    bool stopped = false;
};

// Ten plies of the Italian game, White's c3 at ply 6.
inline constexpr const char* kItalian = "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4 exd4";

// A scripted engine with a name of its own.
class NamedEngine : public ScriptedEngine {
public:
    explicit NamedEngine(const char* name) : name_(name) {}
    SString GetName() const override { return SString(name_.c_str()); }

private:
    std::string name_;
};

// A game of SAN moves from the start with a result and a cursor on it.
class AnalysedGame {
public:
    explicit AnalysedGame(const char* moves, int result = 3) : cursor(&game) {
        std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
        cursor.SetStartPosition(*start);
        MoveLine line;
        MoveParser parser;
        parser.ParseLine(moves, *start, line);
        game.body.mainLine.MoveFrom(line, 0);
        game.header.SetResult(result);
        cursor.GotoStart();
    }
    // The key of the position after the first plies of the game.
    std::string KeyAt(int ply) {
        cursor.GotoPly(ply);
        return KeyOf(*cursor.position);
    }
    // The game's move at the ply.
    Move MoveAt(int ply) {
        cursor.GotoStart();
        return Move(cursor.GetMove(ply));
    }
    // The engine agrees with every move of the game, with the scores given per ply (White's
    // view), 0 for plies past the list.
    void AgreeEverywhere(ScriptedEngine& engine, const std::vector<int>& scores = {}) {
        const int length = cursor.GetLineLength();
        for (int ply = 0; ply < length; ++ply) {
            const int score = ply < static_cast<int>(scores.size()) ? scores[ply] : 0;
            engine.script[KeyAt(ply)] = {MoveAt(ply), Centipawns(score)};
        }
    }
    MoveNode& Node(int ply) {
        cursor.GotoStart();
        return cursor.GetMove(ply);
    }
    int MoveSymbol(int ply) {
        cursor.GotoStart();
        return cursor.GetMoveSymbol(ply);
    }
    int Variations(int ply) {
        cursor.GotoStart();
        return std::max(0, cursor.GetVariationCount(ply));
    }
    SString TextAfter(int ply) {
        const MoveNode& node = Node(ply);
        return node.annotations ? node.annotations->GetText(7) : SString();
    }

    RZGame game;
    GameCursor cursor;
};

// The move-input training question at the game's move of the ply; none when it has none.
inline const MoveInputItem* QuestionAt(AnalysedGame& game, int ply) {
    const MoveNode& node = game.Node(ply);
    const auto* holder =
        node.annotations ? dynamic_cast<const TrainingItemHolder*>(node.annotations->GetTraining())
                         : nullptr;
    return holder ? dynamic_cast<const MoveInputItem*>(holder->GetItem()) : nullptr;
}

// A reference database whose index knows the final positions of its games' first plies, all
// under one key.
class ScriptedDatabase : public ReferenceDatabase {
public:
    static constexpr std::int32_t kKey = 7;

    bool HasPositionIndex() override { return index; }
    bool LookUpPosition(const std::uint8_t* packed, int, std::int32_t& key,
                        bool& isPartial) override {
        const std::string board(reinterpret_cast<const char*>(packed), kNibbleBoardSize);
        if (known.count(board) == 0)
            return false;
        key = kKey;
        isPartial = partial;
        return true;
    }
    int CountGames(std::int32_t key) override {
        return key == kKey ? static_cast<int>(numbers.size()) : -1;
    }
    bool ReadGameNumbers(std::int32_t key, int most, std::vector<std::int32_t>& out) override {
        if (key != kKey)
            return false;
        out.assign(numbers.begin(), numbers.begin() + std::min<std::size_t>(most, numbers.size()));
        return true;
    }
    bool LoadGame(std::int32_t number, int, RZGame& game) override {
        const auto found = games.find(number);
        if (found == games.end())
            return false;
        AnalysedGame made(found->second.c_str());
        game.body = made.game.body;
        const auto header = headers.find(number);
        if (header != headers.end())
            game.header = header->second;
        return true;
    }
    // Files the game under the key; its position after `plies` plies enters the index.
    void File(std::int32_t number, const char* moves, int indexedPlies = -1) {
        games[number] = moves;
        numbers.push_back(number);
        if (indexedPlies >= 0) {
            AnalysedGame made(moves);
            made.cursor.GotoPly(indexedPlies);
            std::uint8_t packed[kNibbleBoardSize];
            PackNibbles(made.cursor.position->GetBoard().squares, packed);
            known.insert(std::string(reinterpret_cast<const char*>(packed), kNibbleBoardSize));
        }
    }

    std::map<std::int32_t, std::string> games;
    std::map<std::int32_t, GameHeader> headers; // ratings, dates and players of some games
    std::vector<std::int32_t> numbers;
    std::set<std::string> known;
    bool index = true;
    bool partial = false;
};

} // namespace analysistest
