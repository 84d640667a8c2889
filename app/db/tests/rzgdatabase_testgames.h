#pragma once
// Generated games with headers, comments and variations for the native database tests.
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/core/data/databuffer.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace rzgtest {

// Plays a pseudo-random legal move into the node; false when there is none.
inline bool PickMove(Position& position, std::mt19937& random, MoveNode& node) {
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    if (!list || list->GetCount() == 0)
        return false;
    const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
    node.Clear();
    node.from = move.from;
    node.to = move.to;
    node.special = move.special;
    node.promotion = move.promotion;
    Position::CompleteMove(position, node);
    return true;
}

// Fills a line with moves, a comment every few moves when wanted and variations down to depth.
inline void FillLine(MoveLine& line, Position& position, std::mt19937& random, int length,
                     int depth, bool comments) {
    for (int i = 0; i < length; ++i) {
        MoveNode node;
        if (!PickMove(position, random, node))
            return;
        if (comments && i % 5 == 2)
            node.GetAnnotations()->SetText(SString(("note " + std::to_string(i)).c_str()), 0, 7);
        if (depth > 0 && i % 7 == 3) {
            std::unique_ptr<Position> branch(position.Clone());
            MoveLine variation;
            FillLine(variation, *branch, random, 3, depth - 1, comments);
            if (variation.count > 0)
                node.AddVariation(variation);
        }
        position.DoMove(node);
        line.Append(node);
    }
}

// Game number seed with a header naming players, tournament and result; plies main-line
// moves; comments switch the annotations on.
inline RZGame MakeGame(unsigned seed, int plies, bool comments = true) {
    RZGame game;
    game.body.ResetToVariant(0);
    std::mt19937 random(seed);
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    FillLine(game.body.mainLine, *position, random, plies, 1, comments);
    GameHeader& header = game.header;
    const std::string white = "White" + std::to_string(seed % 37) + ", Anna";
    const std::string black = "Black" + std::to_string(seed % 41) + ", Ben";
    header.whitePlayer = RZPlayer(SString(white.c_str()));
    header.blackPlayer = RZPlayer(SString(black.c_str()));
    const std::string event = "Open " + std::to_string(seed % 13);
    header.tournament = RZTournament(SString(event.c_str()), 1990 + static_cast<int>(seed % 30));
    header.SetResult(static_cast<int>(seed % 3));
    header.SetWhiteElo(static_cast<std::uint16_t>(2000 + seed % 500));
    header.SetRound(static_cast<std::uint8_t>(1 + seed % 9));
    return game;
}

// A game of the moves given as coordinates ("e2e4"); a move that is not legal is skipped.
inline RZGame GameOfMoves(std::initializer_list<const char*> moves) {
    RZGame game;
    game.body.ResetToVariant(0);
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    for (const char* text : moves) {
        const int from = (text[0] - 'a') * 8 + (text[1] - '1');
        const int to = (text[2] - 'a') * 8 + (text[3] - '1');
        std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
        for (int i = 0; list && i < list->GetCount(); ++i) {
            const CompactMove& move = list->At(i);
            if (move.from != from || move.to != to)
                continue;
            MoveNode node;
            node.from = move.from;
            node.to = move.to;
            node.special = move.special;
            node.promotion = move.promotion;
            Position::CompleteMove(*position, node);
            position->DoMove(node);
            game.body.mainLine.Append(node);
            break;
        }
    }
    return game;
}

// The stored form of the game body: equal bytes mean equal moves, variations and annotations.
inline std::vector<std::uint8_t> BodyBytes(const RZGame& game) {
    DataBuffer buffer;
    game.body.Write(buffer);
    const std::uint8_t* data = buffer.GetData();
    return std::vector<std::uint8_t>(data, data + buffer.GetDataLength());
}

} // namespace rzgtest
