#pragma once
// BesideBoardPictures: the pictures a game kernel shows next to its board, such as the pawn
// structure or the path of a piece that an annotation stores. The picture goes to the right of
// the board when the screen's work area leaves room for it there, else to its left; the
// kernel's services show it.
#include "app/core/data/boardmarks.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Board;

namespace GameDocument {

class MiniGameKernel;

class BesideBoardPictures {
public:
    // Width kept free for a picture beside the board.
    static constexpr std::int32_t kWidth = 200;

    // The pictures of the kernel's board; the kernel owns the part and outlives it.
    explicit BesideBoardPictures(MiniGameKernel& kernel) : kernel(kernel) {}
    BesideBoardPictures(const BesideBoardPictures&) = delete;
    BesideBoardPictures& operator=(const BesideBoardPictures&) = delete;

    // The top-left corner of a picture: right of the board when the work area leaves kWidth
    // pixels there, else kWidth pixels left of it.
    LinkPoint Position();
    // Has the kernel's services show the pieces with the marks beside the board (modal);
    // nothing without services.
    void Show(const Board& pieces, const BoardMarks& marks);
    // Shows the piece path (its squares text) of the move at the ply: the piece that moved last
    // alone on a board with the arrows of its path. Nothing below ply 1.
    void ShowPiecePath(const SString& path, int ply);

private:
    MiniGameKernel& kernel;
};

} // namespace GameDocument
