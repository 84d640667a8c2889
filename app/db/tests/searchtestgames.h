#pragma once
// Games played from move texts ("e2e4") and headers filled field by field for the search
// tests.
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace searchtest {

// The square of a name such as "e4" (file x 8 + rank).
inline int Square(std::string_view name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// Plays the moves ("e2e4", "e7e8q" for a promotion to a queen) on the position, each completed
// against the position before it, and appends them to the line.
inline void PlayInto(Position& position, MoveLine& line,
                     std::initializer_list<std::string_view> moves) {
    for (std::string_view text : moves) {
        MoveNode node;
        node.from = static_cast<std::uint8_t>(Square(text.substr(0, 2)));
        node.to = static_cast<std::uint8_t>(Square(text.substr(2, 2)));
        if (text.size() > 4)
            node.promotion = 2; // queen
        Position::CompleteMove(position, node);
        position.DoMove(node);
        line.Append(node);
    }
}

// A classical game whose main line holds the moves ("e2e4", "e7e8q" for a promotion to a
// queen), each completed against the position before it.
inline RZGame PlayedGame(std::initializer_list<std::string_view> moves) {
    RZGame game;
    game.body.ResetToVariant(Variant::kClassical);
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    PlayInto(*position, game.body.mainLine, moves);
    return game;
}

// The packed date of a year (day and month unknown).
inline std::int32_t YearDate(int year) {
    return year << 9;
}

// Fool's mate: Black mates with the fourth ply.
inline RZGame FoolsMate() {
    return PlayedGame({"f2f3", "e7e5", "g2g4", "d8h4"});
}

// A game that ends with Black stalemated after 19 plies.
inline RZGame StalemateGame() {
    return PlayedGame({"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7",
                       "f7f6", "c7d7", "e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6",
                       "c8e6"});
}

// A game that ends with Black in check (not mate).
inline RZGame CheckGame() {
    return PlayedGame({"e2e4", "f7f6", "d1h5"});
}

// White castles short with the seventh ply.
inline RZGame CastlingGame() {
    return PlayedGame({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1", "g8f6"});
}

} // namespace searchtest
