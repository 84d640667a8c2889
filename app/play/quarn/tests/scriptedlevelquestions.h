#pragma once
// The product play kernel's level questions answered as a test sets them; a question left unset
// is cancelled.
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/quarnlevelquestions.h"

#include <functional>
#include <memory>

namespace quarntest {

class ScriptedLevelQuestions final : public QuarnLevelQuestions {
public:
    bool AskFriend(std::int32_t games, std::int32_t percent, std::int32_t& value) override {
        return askFriend && askFriend(games, percent, value);
    }
    bool AskHandicap(PlayerPersonality& record) override {
        return askHandicap && askHandicap(record);
    }
    bool AskSparring() override { return askSparring && askSparring(); }
    int AskOdds(ChessPosition& position, int lastChoice, bool& blackAtBottom) override {
        return askOdds ? askOdds(position, lastChoice, blackAtBottom) : -1;
    }
    bool AskNumber(std::int32_t& value, std::int32_t low, std::int32_t high, int message) override {
        return askNumber && askNumber(value, low, high, message);
    }

    std::function<bool(std::int32_t, std::int32_t, std::int32_t&)> askFriend;
    std::function<bool(PlayerPersonality&)> askHandicap;
    std::function<bool()> askSparring;
    std::function<int(ChessPosition&, int, bool&)> askOdds;
    std::function<bool(std::int32_t&, std::int32_t, std::int32_t, int)> askNumber;
};

// The kernel's scripted level questions, given to it in place of any others the first time.
inline ScriptedLevelQuestions& ScriptLevelQuestions(PlayQuarnGameKernel& kernel) {
    if (auto* scripted = dynamic_cast<ScriptedLevelQuestions*>(kernel.GetLevelQuestions()))
        return *scripted;
    auto owned = std::make_unique<ScriptedLevelQuestions>();
    ScriptedLevelQuestions& questions = *owned;
    kernel.SetLevelQuestions(std::move(owned));
    return questions;
}

} // namespace quarntest
