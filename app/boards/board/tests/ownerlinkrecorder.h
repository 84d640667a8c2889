#pragma once
// The owner's side of a board's links, as the board tests record it: the squares of each drop
// query and of each entered move, in the order the board called them.
#include "app/game/kernel/boardview.h"
#include "framework/base/link.h"

#include <string>
#include <vector>

class OwnerLinkRecorder : public LinkHdl, public BoardMoveListener {
public:
    explicit OwnerLinkRecorder(BoardView& board) : board(board) {
        board.dropQuery = Link(this, static_cast<Link::Function>(&OwnerLinkRecorder::OnDrop));
        board.moveEntered.Bind(this);
    }
    long OnDrop(void*) {
        Record("drop");
        return 0;
    }
    void BoardMoveEntered(BoardView&, const BoardMove& move) override {
        calls.push_back("move " + std::to_string(move.from) + "-" + std::to_string(move.to));
    }

    BoardView& board;
    std::vector<std::string> calls;

private:
    void Record(const char* kind) {
        calls.push_back(std::string(kind) + " " + std::to_string(board.fromSquare) + "-" +
                        std::to_string(board.toSquare));
    }
};
