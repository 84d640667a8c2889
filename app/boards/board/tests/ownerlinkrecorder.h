#pragma once
// The owner's side of a board's channels, as the board tests record it: the squares of each
// drop question ("off" for a release outside the board) and of each entered move, in the order
// the board told them.
#include "app/game/kernel/boardview.h"

#include <string>
#include <vector>

class OwnerLinkRecorder : public BoardDropListener, public BoardMoveListener {
public:
    explicit OwnerLinkRecorder(BoardView& board) {
        board.dropQuery.Bind(this);
        board.moveEntered.Bind(this);
    }
    void OnBoardSquareClicked(BoardView&, const BoardMove& drop) override {
        calls.push_back("drop " + std::to_string(drop.from) + "-" +
                        (drop.to == BoardView::kNoSquare ? "off" : std::to_string(drop.to)));
    }
    void BoardMoveEntered(BoardView&, const BoardMove& move) override {
        calls.push_back("move " + std::to_string(move.from) + "-" + std::to_string(move.to));
    }

    std::vector<std::string> calls;
};
