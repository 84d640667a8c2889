/*
 * Filters the board's events before they reach PlayDGTBoard. Set-ups and turning the display pass
 * only while no serious game runs, and results are narrowed to what the user may concede or offer.
 * Without a product kernel no serious game counts as running, yet board input and results are
 * refused.
 */
#include "app/game/eboard/playquarndgtboard.h"

#include "app/game/eboard/dgtplaykernel.h"

PlayQuarnDGTBoard::PlayQuarnDGTBoard(GameDocument::MiniGameKernel* kernel, DGTPlayKernel* play,
                                     std::unique_ptr<DGTProductKernel> product)
    : PlayDGTBoard(kernel, play), product(std::move(product)) {}

bool PlayQuarnDGTBoard::SeriousGameRuns() const {
    return product != nullptr && product->IsSeriousGameRunning();
}

void PlayQuarnDGTBoard::OnInitialPosition() {
    // Read before the base class handles the new game, so that the mode can be put back on
    // whatever that does to it. It is true only with a product, so the later call needs no null
    // test.
    const bool analysing = product != nullptr && product->IsInfiniteAnalysis();
    PlayDGTBoard::OnInitialPosition();
    if (analysing)
        product->SetInfiniteAnalysis(true);
}

void PlayQuarnDGTBoard::OnBoardPosition(const Position& position) {
    if (!SeriousGameRuns())
        PlayDGTBoard::OnBoardPosition(position);
}

bool PlayQuarnDGTBoard::AcceptsBoardInput() const {
    return product != nullptr && !product->IsSeriousGameRunning();
}

void PlayQuarnDGTBoard::ToggleOrientation() {
    if (!SeriousGameRuns())
        PlayDGTBoard::ToggleOrientation();
}

bool PlayQuarnDGTBoard::MoveDiffersFromGame(const Move& move) const {
    // On the user's turn a differing move counts even in a serious game; on the program's turn it
    // then counts as no difference.
    if (product != nullptr && product->IsUserToMove())
        return PlayDGTBoard::MoveDiffersFromGame(move);
    return !SeriousGameRuns() && PlayDGTBoard::MoveDiffersFromGame(move);
}

void PlayQuarnDGTBoard::ApplyBoardResult(int code) {
    if (product == nullptr)
        return;
    if (!product->IsSeriousGameRunning()) {
        PlayDGTBoard::ApplyBoardResult(code);
        return;
    }
    // In a serious game the board only concedes for the user or offers a draw.
    const bool programBlack = product->GetProgramColour() == 1;
    // A win for Black passes only when the program has Black, that is when the user gives up as
    // White.
    if (code == kBlackWins && programBlack)
        PlayDGTBoard::ApplyBoardResult(kBlackWins);
    else if (code == kWhiteWins && !programBlack)
        PlayDGTBoard::ApplyBoardResult(kWhiteWins);
    else if (code == kDrawOffer)
        product->OfferDraw();
}

void CreatePlayQuarnBoardDevice(GameDocument::MiniGameKernel* kernel, DGTPlayKernel* play,
                                std::unique_ptr<DGTProductKernel> product) {
    // The product passed in is then destroyed with the parameter.
    if (ElectronicBoardExists())
        return;
    StartElectronicBoard(std::make_unique<PlayQuarnDGTBoard>(kernel, play, std::move(product)));
}
