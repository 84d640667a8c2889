#include "app/play/quarn/level/quarnplaylevel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/play/quarn/playquarngamekernel.h"

QuarnPlayLevel::QuarnPlayLevel(PlayQuarnGameKernel& kernel) : kernel(kernel) {
    level.SetLastMoveSource([this](Move& last) { return LastMove(last); });
}

void QuarnPlayLevel::Mirror() {
    kernel.GetLevel().CopyFrom(level);
    kernel.GetClockKeeper().FollowLevel();
}

void QuarnPlayLevel::CopyForEngine(std::unique_ptr<ChessEngine64::SearchSettings>& target) {
    // The handicap and personality levels search many lines to a small depth and choose among
    // them: only a level of this kernel's kind knows how, a plain one would search without end.
    if (dynamic_cast<QuarnSearchSettings*>(target.get()) == nullptr)
        target = std::make_unique<QuarnSearchSettings>();
    auto& copy = static_cast<QuarnSearchSettings&>(*target);
    copy.CopyFrom(kernel.GetLevel());
    copy.personality = level.personality;
    copy.fixedLevel = level.fixedLevel;
    copy.SetLastMoveSource([this](Move& last) { return LastMove(last); });
    LimitEngineStrength(copy);
}

void QuarnPlayLevel::UseRated(std::int32_t elo) {
    ChessEngine64::EloLimiter limiter = level.EloLimiterData;
    limiter.TargetElo = elo;
    const ChessEngine64::EngineWrapper* wrapper = AnsweringEngine();
    if (wrapper && wrapper->GetEngine() && wrapper->GetEngine()->GetElo() > 0)
        limiter.EngineRating = wrapper->GetEngine()->GetElo();
    level.SetRatedElo(limiter);
    Mirror();
}

void QuarnPlayLevel::EndRated() {
    if (level.Kind != ChessEngine64::kLevelRatedElo)
        return;
    level.UseTimeControl();
    Mirror();
}

const Position* QuarnPlayLevel::GetCurrentPosition() const {
    return &kernel.CurrentPosition();
}

ChessEngine64::EngineWrapper* QuarnPlayLevel::GetMainWrapper() const {
    return kernel.GetEngine();
}

void QuarnPlayLevel::SuspendEngineWindows() {
    if (LocalEngineManager* manager = kernel.GetEngineManager())
        manager->SuspendEngineWindows();
}

void QuarnPlayLevel::ResumeEngineWindows() {
    if (LocalEngineManager* manager = kernel.GetEngineManager())
        manager->ResumeEngineWindows();
}

CoachMonitor* QuarnPlayLevel::GetCoachMonitor() const {
    return kernel.GetCoachMonitor();
}

ChessEngine64::EngineWrapper* QuarnPlayLevel::AnsweringEngine() const {
    return kernel.GetOpponentEngine() != nullptr ? kernel.GetOpponentEngine() : kernel.GetEngine();
}

void QuarnPlayLevel::LimitEngineStrength(QuarnSearchSettings& copy) {
    ChessEngine64::EngineWrapper* wrapper = AnsweringEngine();
    Engine* loaded = wrapper ? wrapper->GetEngine() : nullptr;
    ChessEngine64::Engine64* engine = loaded ? loaded->AsEngine64() : nullptr;
    const bool rated = copy.Kind == ChessEngine64::kLevelRatedElo;
    // An engine that limits its own strength plays the Elo by the clock; it takes the limit
    // between searches, where it applies it to the next one. Another engine searches to the
    // depth of the Elo.
    copy.EloLimiterData.SkipDepthLimit = rated && engine && engine->HasStrengthLimit();
    if (copy.EloLimiterData.SkipDepthLimit) {
        engine->SetStrength(copy.EloLimiterData.TargetElo);
        engineStrengthLimited = true;
    } else if (engineStrengthLimited && engine) {
        engine->ClearStrength();
        engineStrengthLimited = false;
    }
}

bool QuarnPlayLevel::LastMove(Move& last) const {
    if (kernel.GetCurrentPly() < 1)
        return false;
    last = Move(kernel.GetCursor().GetLastMove());
    return true;
}
