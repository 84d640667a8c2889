/*
 * The shared part of the experiments: it binds one to a kernel, its cursor and an engine handle,
 * and keeps its log. Each log line goes into the experiment's own list and, when the program has a
 * feedback manager, into the message list as well. The factory at the end builds the experiment on
 * the kernel's main engine.
 */
#include "app/autoplay/autoplay.h"

#include "app/autoplay/montecarlo.h"
#include "app/autoplay/shootout.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"

namespace {

ChessEngine64::EngineWrapper* MainEngineOf(GameDocument::PlayGameKernel& kernel) {
    GameKernelWinLink* link = kernel.GetWinLink();
    return link != nullptr ? link->GetMainEngine() : nullptr;
}

BasicMessageList* ProgramMessageList() {
    FeedBackManager* feedback = GetFeedBackManager();
    return feedback != nullptr ? &feedback->GetMessageList() : nullptr;
}

} // namespace

Autoplay::Autoplay(GameDocument::PlayGameKernel& kernel) : Autoplay(kernel, MainEngineOf(kernel)) {}

Autoplay::Autoplay(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine)
    : kernel(kernel), cursor(kernel.GetCursor()), engine(engine) {}

// Defined here because deleting the runner needs the complete EngineGameRunner, which the header
// only declares.
Autoplay::~Autoplay() = default;

int Autoplay::GetVariant() const {
    return kernel.GetVariant();
}

void Autoplay::AddLine(const SString& text) {
    logLines.push_back(text);
    if (BasicMessageList* list = ProgramMessageList())
        list->Add(text);
}

void Autoplay::AppendToLine(const SString& text) {
    // With no line yet an empty one is started, since back() on an empty vector is undefined.
    if (logLines.empty())
        logLines.emplace_back();
    logLines.back() += text;
    if (BasicMessageList* list = ProgramMessageList())
        list->AppendToLast(text);
}

void Autoplay::FinishLog() {
    if (BasicMessageList* list = ProgramMessageList())
        list->Finish();
}

std::unique_ptr<Autoplay> CreateAutoplay(int kind, GameDocument::PlayGameKernel& kernel) {
    switch (kind) {
    case Autoplay::kShootOut:
        return std::make_unique<ShootOut>(kernel);
    case Autoplay::kMonteCarlo:
        return std::make_unique<MonteCarlo>(kernel);
    default:
        return nullptr;
    }
}
