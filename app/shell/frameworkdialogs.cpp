#include "app/shell/frameworkdialogs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/shellversion.h"

void FrameWorkDialogs::ShowAbout(plat::CWnd*) {
    const ShellVersion* version = GetShellVersion();
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(version ? version->GetName() : SString());
}

namespace {

FrameWorkDialogs::GameHeaderAnswer& GameAnswer() {
    static FrameWorkDialogs::GameHeaderAnswer answer;
    return answer;
}

FrameWorkDialogs::TextHeaderAnswer& TextAnswer() {
    static FrameWorkDialogs::TextHeaderAnswer answer;
    return answer;
}

} // namespace

bool FrameWorkDialogs::AskGameHeader(GameHeader& header, Database* database) {
    return GameAnswer() && GameAnswer()(header, database);
}

bool FrameWorkDialogs::AskTextHeader(RZBaseTextItem& item, Database* database) {
    return TextAnswer() && TextAnswer()(item, database);
}

void FrameWorkDialogs::SetGameHeaderAnswer(GameHeaderAnswer answer) {
    GameAnswer() = std::move(answer);
}

void FrameWorkDialogs::SetTextHeaderAnswer(TextHeaderAnswer answer) {
    TextAnswer() = std::move(answer);
}

bool FrameWorkDialogs::RunEngineManagement() {
    return false;
}

bool FrameWorkDialogs::RunUciEngineSetup() {
    return false;
}

bool FrameWorkDialogs::RunMateSearch(GameDocument::MiniGameKernel&) {
    return false;
}
