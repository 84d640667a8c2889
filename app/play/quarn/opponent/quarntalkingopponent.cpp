/*
 * Reads the kernel afresh for each question about the game, so it holds no copy that could go
 * stale. GetEnv gives null until CreateEnv has run, while the talker is there from construction
 * on. Questions about the board or the media pane answer null or false when there is no window.
 */
#include "app/play/quarn/opponent/quarntalkingopponent.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/quarnboardview.h"

QuarnTalkingOpponent::QuarnTalkingOpponent(PlayQuarnGameKernel& kernel)
    : kernel(kernel), chatter(std::make_unique<Chatter>()) {}

QuarnTalkingOpponent::~QuarnTalkingOpponent() = default;

void QuarnTalkingOpponent::CreateEnv() {
    if (!env)
        env = std::make_unique<QuarnGameEnv>(*this);
}

// The new talker is in place before the old one shuts down, so GetChatter has an object to return
// meanwhile. References taken earlier die with the old one when this method ends.
void QuarnTalkingOpponent::RebuildChatter() {
    std::unique_ptr<Chatter> old = std::move(chatter);
    chatter = std::make_unique<Chatter>();
    old->ShutDown();
}

// ---- what the environment reads ----

bool QuarnTalkingOpponent::IsLoading() const {
    return kernel.IsLoading();
}

bool QuarnTalkingOpponent::IsMediaPaneShown() const {
    return kernel.GetWinLink() != nullptr && kernel.GetWinLink()->IsPane18Visible();
}

QuarnBoardView* QuarnTalkingOpponent::GetBoardView() const {
    return kernel.GetBoardView();
}

bool QuarnTalkingOpponent::IsUserWhite() const {
    // False while the colour is still open, not just when the user has Black.
    return kernel.GetUserColour() == PlayQuarnGameKernel::kUserWhite;
}

bool QuarnTalkingOpponent::IsWhiteToMove() const {
    return !kernel.CurrentPosition().IsBlackToMove();
}

const QuarnPlaySettings& QuarnTalkingOpponent::GetPlayValues() const {
    return kernel.GetPlayValues();
}

// ---- what the talking opponent's rules read ----

void QuarnTalkingOpponent::ShowSpeech(const SString& text, int) {
    kernel.ShowOpponentText(text, 0);
}

int QuarnTalkingOpponent::GetLineLength() {
    return kernel.GetCursor().GetLineLength();
}

bool QuarnTalkingOpponent::HasCharacter() const {
    const QuarnBoardView* board = GetBoardView();
    return board != nullptr && board->HasCharacter();
}

bool QuarnTalkingOpponent::IsEngineBusy() const {
    // The opponent engine goes before the main engine; with neither, nothing is busy.
    const ChessEngine64::EngineWrapper* engine =
        kernel.GetOpponentEngine() != nullptr ? kernel.GetOpponentEngine() : kernel.GetEngine();
    return engine != nullptr && engine->IsSearching();
}

bool QuarnTalkingOpponent::IsClockRunning() const {
    return !kernel.IsClockStopped();
}

std::int32_t QuarnTalkingOpponent::ClassifyEco() {
    EcoClassifier* classifier = GetEcoClassifier();
    return classifier != nullptr ? classifier->Classify(kernel.GetCursor(), true) : 0;
}
