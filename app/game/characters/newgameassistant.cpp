/*
 * Plans how the pieces of a shown board get back to the starting position, working on a private
 * copy of that board. PlanReturns fills the copy and empties the list of returns, then serves home
 * squares first with misplaced pieces from the board and after that with captured ones from beside
 * it. The board pass has to come first, because it resets the served flags that the side pass
 * reads. Both passes end in AddReturn, which shifts the drawn piece and stores the record.
 */
#include "app/game/characters/newgameassistant.h"

#include <vector>

namespace {

// The home squares of the starting position by colour and kind, each kind's in square order.
struct StartHomes {
    // Index 0 of the kinds stays empty, since code 0 marks an empty square; kinds 1 to 6 index
    // directly.
    std::array<std::array<std::vector<int>, 7>, 2> squares;

    StartHomes() {
        Board start;
        start.SetStart(0);
        for (int square = 0; square < 64; ++square)
            if (const int code = start[square])
                squares[std::size_t(Piece::ColourOf(code))][std::size_t(Piece::KindOf(code))]
                    .push_back(square);
    }
};

const StartHomes& StartingHomes() {
    static const StartHomes homes;
    return homes;
}

int HomePieceCode(int colour, int kind) {
    return kind + (colour ? Piece::kBlack : 0);
}

dxmath::Vector3f ReturnOffset(const dxmath::Vector3f& a, const dxmath::Vector3f& b, bool negate) {
    // On a turned board both points come negated, so the difference is negated back: x of -3 and
    // -1 gives -2 and then 2, the same as 3 and 1 on an unturned board.
    const dxmath::Vector3f d{a.x - b.x, a.y - b.y, a.z - b.z};
    return negate ? dxmath::Vector3f{-d.x, -d.y, -d.z} : d;
}

} // namespace

NewGameAssistant::NewGameAssistant(NewGameBoard* boardFrameIn) : boardFrame(boardFrameIn) {}

int NewGameAssistant::InstanceCount(int kind) {
    // HomeSquare and IsHomeSquareOf rely on this guard too: a count of 0 rejects every instance
    // before the table is indexed by kind. White's count serves for black as well, both sides
    // starting with equal numbers.
    if (kind < 1 || kind > 6)
        return 0;
    return static_cast<int>(StartingHomes().squares[0][std::size_t(kind)].size());
}

int NewGameAssistant::HomeSquare(int colour, int kind, int instance) {
    if (colour < 0 || colour > 1 || instance < 0 || instance >= InstanceCount(kind))
        return -1;
    return StartingHomes().squares[std::size_t(colour)][std::size_t(kind)][std::size_t(instance)];
}

bool NewGameAssistant::IsHomeSquareOf(int colour, int kind, int square) {
    for (int k = 0; k < InstanceCount(kind); ++k)
        if (HomeSquare(colour, kind, k) == square)
            return true;
    return false;
}

void NewGameAssistant::PlanReturns() {
    const Board stored = boardFrame->GetStoredBoard();
    const Board empty;
    const Board shown = boardFrame->GetShownBoard();
    // Leaves before returnCount is cleared, which is how the earlier records survive.
    if (!shown.FindDifference(stored) || !shown.FindDifference(empty))
        return;
    boardFrame->ShowPosition(shown);
    for (int square = 0; square < 64; ++square)
        board[std::size_t(square)] = shown[square];
    returnCount = 0;
    PlanBoardReturns(shown);
    PlanSideReturns();
}

void NewGameAssistant::PlanBoardReturns(const Board& shown) {
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 1; kind <= 6; ++kind) {
            auto& served = used[std::size_t(colour)][std::size_t(kind)];
            served.fill(false);
            const int piece = HomePieceCode(colour, kind);
            for (int k = 0; k < InstanceCount(kind); ++k)
                for (int square = 0; square < 64; ++square) {
                    // Candidates come from the unchanged shown board, while the checks below read
                    // the working copy, where homes already filled and pieces already taken can be
                    // seen.
                    if (shown[square] != piece || IsHomeSquareOf(colour, kind, square))
                        continue;
                    const int home = HomeSquare(colour, kind, k);
                    if (served[std::size_t(k)] || GetPieceAt(home) != 0 ||
                        GetPieceAt(square) != piece)
                        continue;
                    AddBoardReturn(home, piece, square);
                    served[std::size_t(k)] = true;
                    SetPieceAt(home, std::uint8_t(piece));
                    // Emptying the square keeps another instance from taking the same piece, and
                    // frees it as a home for a kind handled later.
                    SetPieceAt(square, 0);
                }
        }
}

void NewGameAssistant::PlanSideReturns() {
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 1; kind <= 6; ++kind) {
            if (boardFrame->GetCapturedCount(colour, kind) <= 0)
                continue;
            const dxmath::Vector3f start = boardFrame->GetCapturedRowStart(colour, kind);
            const dxmath::Vector3f step = boardFrame->GetCapturedRowStep(kind);
            auto& served = used[std::size_t(colour)][std::size_t(kind)];
            int n = 0;
            for (int k = 0; k < InstanceCount(kind); ++k) {
                const int home = HomeSquare(colour, kind, k);
                if (served[std::size_t(k)] || GetPieceAt(home) != 0)
                    continue;
                // The place in the row follows n, not the instance: if only instances 0 and 2 are
                // unserved, they begin at start and at start + step.
                AddSideReturn(home, HomePieceCode(colour, kind), start.x + float(n) * step.x,
                              start.y + float(n) * step.y, start.z + float(n) * step.z);
                served[std::size_t(k)] = true;
                ++n;
            }
        }
}

void NewGameAssistant::AddBoardReturn(int homeSquare, int piece, int currentSquare) {
    AddReturn(boardFrame->GetSquareCentre(currentSquare), boardFrame->GetSquareCentre(homeSquare),
              homeSquare, piece);
}

void NewGameAssistant::AddSideReturn(int homeSquare, int piece, float x, float y, float z) {
    const bool turned = boardFrame->IsTurned();
    // The square centres are already negated on a turned board, so the row's place is negated too
    // and both ends of the return share one space.
    const dxmath::Vector3f from = turned ? dxmath::Vector3f{-x, -y, -z} : dxmath::Vector3f{x, y, z};
    AddReturn(from, boardFrame->GetSquareCentre(homeSquare), homeSquare, piece);
}

// The piece the planning board already has on its home square is drawn where it still
// stands; a plan of more returns than the records hold drops the surplus.
void NewGameAssistant::AddReturn(const dxmath::Vector3f& from, const dxmath::Vector3f& to,
                                 int homeSquare, int piece) {
    if (returnCount >= kMaxReturns)
        return;
    // Home squares count file × 8 + rank, the container rank × 8 + file: home 8 (file 1, rank 0)
    // is container square 1.
    const int containerSquare = RankOfSquare(homeSquare) * 8 + FileOfSquare(homeSquare);
    boardFrame->SetPieceOffset(containerSquare, ReturnOffset(from, to, boardFrame->IsTurned()));
    returns[std::size_t(returnCount++)] = Return{from, to, homeSquare, piece};
}
