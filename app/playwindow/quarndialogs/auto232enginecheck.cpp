/*
 * Turns the facts of an EngineSetupReport into Yes/No questions and gives up at the first No.
 * CheckAuto232Engine reaches the user only through the two callbacks it is handed and calls them
 * without testing them, so both must be set. Program fills them from the message catalogue and the
 * feedback manager; without a manager an error goes unshown.
 */
#include "app/playwindow/quarndialogs/auto232enginecheck.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/playwindow/quarndialogs/enginesetupreport.h"

#include <array>
#include <cstring>

Auto232EngineQuestions Auto232EngineQuestions::Program() {
    Auto232EngineQuestions questions;
    questions.askYesNo = [](std::int32_t message) {
        return AskYesNo(GetPlainMessageText(message), 0);
    };
    questions.showError = [](std::int32_t message) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(message);
    };
    return questions;
}

bool Auto232EngineQuestions::IsVeteranEngine(const SString& name) {
    static constexpr std::array<const char*, 3> kVeterans = {"Ardenix 1", "Ardenix 3", "Ardenix 4"};
    // Only the beginning counts, and case matters: "Ardenix 3 x" matches, "ardenix 3" does not.
    for (const char* veteran : kVeterans)
        if (std::strncmp(name.GetStr(), veteran, std::strlen(veteran)) == 0)
            return true;
    return false;
}

bool CheckAuto232Engine(const ChessEngine64::EngineWrapper* engine,
                        const ChessEngine64::SearchSettings& level,
                        const Auto232EngineQuestions& questions) {
    using Q = Auto232EngineQuestions;
    if (engine == nullptr) {
        questions.showError(Q::kMsgNoEngine);
        return false;
    }
    SString name;
    engine->GetEngineName(name, false);
    const EngineSetupReport report(*engine, level);
    // The answer is final here: a Yes skips the hash question too.
    if (!report.usesBook)
        return questions.askYesNo(Q::kMsgNoBook);
    if (Q::IsVeteranEngine(name))
        return true;
    if (!report.bookWritable && !questions.askYesNo(Q::kMsgBookNotWritable))
        return false;
    if (report.bookSize < Q::kSmallBookBytes && !questions.askYesNo(Q::kMsgSmallBook))
        return false;
    // At 8000 ms a move, a hash of 4096 is asked about and one of 8192 is not; above 32768 the
    // move time no longer matters.
    const bool smallHash = report.hash <= Q::kLargestCheckedHash &&
                           static_cast<std::int64_t>(report.hash) < report.averageMoveMs;
    return !smallHash || questions.askYesNo(Q::kMsgSmallHash);
}
