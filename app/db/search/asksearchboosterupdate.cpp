/*
 * Puts the booster question to the installed answerer if there is one, else to the platform's
 * question box, and packs the reply into two bits.
 */
#include "app/db/search/asksearchboosterupdate.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/system/uiservice.h"

namespace {

// "Search Booster": the question's text before " (RZB) ?".
constexpr int kBoosterText = 651;

// The static inside the function is built on first use, so an answerer can be installed even
// during another file's static initialisation.
SearchBoosterAnswerer& InstalledBoosterAnswerer() {
    static SearchBoosterAnswerer answerer;
    return answerer;
}

} // namespace

void SetSearchBoosterAnswerer(SearchBoosterAnswerer answerer) {
    InstalledBoosterAnswerer() = std::move(answerer);
}

int AskSearchBoosterUpdate(bool initiallyChecked, const SString& title) {
    if (InstalledBoosterAnswerer())
        return InstalledBoosterAnswerer()(initiallyChecked, title);
    const int checked = initiallyChecked ? kBoosterUpdateChecked : 0;
    FeedBackManager* manager = GetFeedBackManager();
    // Without a user interface the box's default button, Yes, stands.
    if (manager == nullptr)
        return kBoosterUpdateChosen | checked;
    SString text = GetPlainMessageText(kBoosterText);
    text += " (RZB) ?";
    const int answer = manager->AskQuestion(text, title, plat::MB_YESNO | plat::MB_ICONQUESTION);
    // With the box initially checked, Yes gives 1 | 2 = 3 and No gives 2.
    return (answer == plat::IDYES ? kBoosterUpdateChosen : 0) | checked;
}
