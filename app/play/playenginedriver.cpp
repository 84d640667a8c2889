#include "app/play/playenginedriver.h"

#include "app/chess/move.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginealiases.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/play/enginegameclock.h"
#include "app/play/playgamekernel.h"

namespace {

PlayEngineDriver::EngineChooser& Chooser() {
    static PlayEngineDriver::EngineChooser chooser;
    return chooser;
}

} // namespace

void PlayEngineDriver::SetEngineChooser(EngineChooser chooser) {
    Chooser() = std::move(chooser);
}

PlayEngineDriver::PlayEngineDriver(GameDocument::PlayGameKernel& kernel)
    : kernel(kernel), wrapper(std::make_unique<ChessEngine64::EngineWrapper>()),
      moveLevel(std::make_unique<ChessEngine64::SearchSettings>()) {
    wrapper->SetGameContext(this);
}

PlayEngineDriver::~PlayEngineDriver() {
    if (kernel.GetOpponentEngine() == wrapper.get())
        kernel.SetOpponentEngine(nullptr);
    kernel.SetDriverEngine(nullptr);
    wrapper->Stop();
    wrapper->SetClock(nullptr);
    wrapper->SetBook(nullptr);
    wrapper->ClearLinks();
    wrapper->SetEngine(nullptr);
}

bool PlayEngineDriver::EnsureEngine() {
    const int variant = kernel.GetVariant();
    if (const Engine* loaded = wrapper->GetEngine())
        return ChessEngine64::SupportsVariant(*loaded, variant);
    const unsigned variantBit = 1u << (variant & 31);
    if (triedVariants & variantBit)
        return false;
    triedVariants |= variantBit;
    EngineSpecStore* store = GetEngineSpecStore();
    if (!store) {
        ownStore = std::make_unique<EngineSpecStore>();
        store = ownStore.get();
    }
    // The edition's default engine names the engine of standard chess, so that a plug-in that
    // only solves problems is not taken for the opponent.
    if (view && store->Defaults.names[0].Len() == 0)
        store->Defaults.names[0] = view->GetDefaultEngineName();
    ChessEngine64::EngineSpec configured;
    store->GetSpec(configured, variant);
    // A variant no installed engine lists is offered to the engine of standard chess: a UCI
    // engine tells whether it plays Chess960 only when it starts.
    if (configured.Path.Len() == 0 && variant != 0)
        store->GetSpec(configured, 0);
    if (!configured.LoadEngine(*wrapper) || !wrapper->GetEngine())
        return false;
    if (!ChessEngine64::SupportsVariant(*wrapper->GetEngine(), variant)) {
        wrapper->SetEngine(nullptr);
        return false;
    }
    kernel.SetOpponentEngine(wrapper.get());
    kernel.SetDriverEngine(wrapper.get());
    if (view)
        view->OpponentChanged();
    return true;
}

void PlayEngineDriver::OnUserMove() {
    if (kernel.GetResult() != GameDocument::PlayGameKernel::kNoResult || !kernel.IsPlayingGame())
        return;
    // Without an engine nobody answers: the colour stays open and the user plays both sides.
    if (kernel.GetProgramColour() == GameDocument::PlayGameKernel::kColourUnknown && EnsureEngine())
        kernel.RequestMove();
    StartProgramMove();
}

bool PlayEngineDriver::StartProgramMove() {
    if (kernel.GetResult() != GameDocument::PlayGameKernel::kNoResult || !kernel.IsPlayingGame() ||
        kernel.GetProgramColour() == GameDocument::PlayGameKernel::kColourUnknown ||
        kernel.IsUserToMove() || IsSearching() || !EnsureEngine())
        return false;
    kernel.CopyLevelForEngine(moveLevel);
    wrapper->SetSearchSettings(moveLevel.get());
    // A rated level plays at the time control too: the engine sees the game's clock.
    const bool clocked = moveLevel->Kind == ChessEngine64::kLevelTimeControl ||
                         moveLevel->Kind == ChessEngine64::kLevelRatedElo;
    wrapper->SetClock(clocked ? &MakeGameClock() : nullptr);
    TakeShownBook();
    wrapper->PrepareGameSearch(kernel.GetCursor());
    searchedPosition = PositionKey();
    // The program's clock runs while it thinks.
    if (kernel.IsClockStopped() && !kernel.GetClock().IsHeld())
        kernel.StartClock(false);
    return wrapper->PlayBookOrSearch();
}

void PlayEngineDriver::TakeShownBook() {
    ChessEngine64::OpeningsBook* book = view ? view->GetShownBook() : nullptr;
    // The same book is not handed over again: giving it back first could close it.
    if (book != wrapper->GetBook())
        wrapper->SetBook(book);
    wrapper->ApplyBookSettings();
}

const PlyTimeClock& PlayEngineDriver::MakeGameClock() {
    gameClock = MakeEngineGameClock(kernel);
    return *gameClock;
}

PlayEngineDriver::SearchedPosition PlayEngineDriver::PositionKey() const {
    GameCursor& cursor = kernel.GetCursor();
    const int ply = cursor.GetPly();
    return {ply, ply > 0 ? kernel.GetLastMove(0) : Move()};
}

void PlayEngineDriver::SearchFinished(ChessEngine64::EngineWrapper& finished) {
    // A search of a position the game has left (a new game, a take-back) brings no move; the
    // program searches again when it is to move.
    const SearchedPosition now = PositionKey();
    if (now.ply != searchedPosition.ply || !(now.lastMove == searchedPosition.lastMove)) {
        StartProgramMove();
        return;
    }
    if (kernel.GetResult() != GameDocument::PlayGameKernel::kNoResult || kernel.IsUserToMove() ||
        kernel.HoldProgramMove(finished))
        return;
    Move move;
    if (finished.ChooseMove(move) && kernel.GetCursor().position->IsLegal(move))
        kernel.EnterProgramMove(move, GameCursor::kModeOverwrite);
}

bool PlayEngineDriver::IsSearching() const {
    return wrapper->IsSearching();
}

void PlayEngineDriver::RestartSearch() {
    if (!IsSearching())
        return;
    wrapper->Stop();
    StartProgramMove();
}

bool PlayEngineDriver::ChangeEngine() {
    if (!Chooser())
        return false;
    if (IsSearching())
        wrapper->Stop();
    if (!Chooser()(*wrapper, kernel.GetVariant(), {}) || !wrapper->GetEngine()) {
        StartProgramMove();
        return false;
    }
    triedVariants |= 1u << (kernel.GetVariant() & 31);
    kernel.SetOpponentEngine(wrapper.get());
    kernel.SetDriverEngine(wrapper.get());
    if (view)
        view->OpponentChanged();
    StartProgramMove();
    return true;
}
