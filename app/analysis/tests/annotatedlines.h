#pragma once
// What the annotator's line tests share: a game set up from a FEN text with its moves in SAN,
// engine answers given in SAN for positions reached from the game, and the annotated game's
// move text as the program's PGN writer makes it (symbols, comments and variations).
#include "app/analysis/tests/analysistesthelpers.h"
#include "app/pgn/filepgn.h"

#include <memory>
#include <string>

namespace analysistest {

// The move of the SAN text in the position.
inline Move SanMove(const Position& position, const char* san) {
    std::unique_ptr<Position> at(position.Clone());
    MoveLine line;
    MoveParser parser;
    parser.ParseLine(san, *at, line);
    return line.GetCount() == 1 ? Move(line.At(0)) : Move();
}

class SetUpGame {
public:
    SetUpGame(const char* fen, const char* moves, int result) : cursor(&game) {
        const std::unique_ptr<ChessPosition> start = FromFen(fen);
        cursor.SetStartPosition(*start);
        MoveLine line;
        MoveParser parser;
        parser.ParseLine(moves, *start, line);
        game.body.mainLine.MoveFrom(line, 0);
        game.header.SetResult(result);
        cursor.GotoStart();
    }

    // The position after the game's first plies, then the SAN moves of `line` (may be empty);
    // owned by the caller.
    std::unique_ptr<Position> PositionAfter(int ply, const char* line = "") {
        cursor.GotoPly(ply);
        std::unique_ptr<Position> at(cursor.position->Clone());
        MoveLine moves;
        MoveParser parser;
        parser.ParseLine(line, *at, moves);
        for (int i = 0; i < moves.GetCount(); ++i)
            at->DoMove(Move(moves.At(i)));
        cursor.GotoStart();
        return at;
    }
    // As above, with the side to move passing at the end.
    std::unique_ptr<Position> PassedAfter(int ply, const char* line = "") {
        std::unique_ptr<Position> at = PositionAfter(ply, line);
        at->DoNullMove();
        return at;
    }
    // The engine answers the SAN move with the score (White's view) in the position.
    static void Answer(ScriptedEngine& engine, const Position& at, const char* san,
                       const EvalScore& score) {
        engine.script[KeyOf(at)] = {SanMove(at, san), score};
    }
    // The engine answers the position with the score (White's view) and its first legal move,
    // for positions whose score alone counts (the side to move passed).
    static void Score(ScriptedEngine& engine, const Position& at, const EvalScore& score) {
        std::unique_ptr<MoveList> legal(at.NewMoveList(true, true));
        engine.script[KeyOf(at)] = {Move(legal->At(0)), score};
    }
    // The engine agrees with every move of the game with the scores given per ply (White's
    // view), 0 for plies past the list.
    void AgreeEverywhere(ScriptedEngine& engine, const std::vector<int>& scores = {}) {
        const int length = cursor.GetLineLength();
        for (int ply = 0; ply < length; ++ply) {
            cursor.GotoPly(ply);
            const Move played(cursor.GetMove(ply));
            const int score = ply < static_cast<int>(scores.size()) ? scores[ply] : 0;
            engine.script[KeyOf(*cursor.position)] = {played, Centipawns(score)};
        }
        cursor.GotoStart();
    }
    int MoveSymbol(int ply) {
        cursor.GotoStart();
        return cursor.GetMoveSymbol(ply);
    }
    // The game's move text as the PGN writer makes it, after the tag section, without the
    // line ends after it.
    std::string MoveText() {
        FilePgn file;
        std::string text;
        if (file.WriteGameToText(game, text) != 0)
            return "(not written)";
        const std::size_t tags = text.find("\n\n");
        std::string moves = tags == std::string::npos ? text : text.substr(tags + 2);
        while (!moves.empty() && moves.back() == '\n')
            moves.pop_back();
        return moves;
    }

    RZGame game;
    GameCursor cursor;
};

} // namespace analysistest
