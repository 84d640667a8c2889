/*
 * Puts yes/no, OK/Cancel and number questions to the user and turns the pressed button into a
 * plain result. The message boxes pass through Ask, which hands text, caption and button flags to
 * the feedback manager. AskNumber instead calls the function kept by SetNumberAnswerer, so that
 * one has to be installed before a number can really be asked.
 */
#include "app/core/feedback/questions.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/system/uiservice.h"

#include <algorithm>

namespace {

// The catalog message of the standard question caption.
constexpr int kStandardCaption = 959;

// Built on the first call, so an answerer can be installed from any start-up code; empty until
// then.
NumberAnswerer& InstalledNumberAnswerer() {
    static NumberAnswerer answerer;
    return answerer;
}

// Asks through the feedback manager, over the active frame; Cancel without a manager.
int Ask(const SString& text, const SString& caption, plat::UINT type) {
    FeedBackManager* manager = GetFeedBackManager();
    if (manager == nullptr)
        return plat::IDCANCEL;
    return manager->AskQuestion(text, caption, type);
}

} // namespace

bool AskOkCancel(const SString& text) {
    return Ask(text, GetMessageText(kStandardCaption), plat::MB_OKCANCEL | plat::MB_ICONQUESTION) ==
           plat::IDOK;
}

bool AskYesNoWithTitle(const SString& text, const SString& caption, int mode) {
    const plat::UINT defaultButton = mode == 1 ? plat::MB_DEFBUTTON1 : plat::MB_DEFBUTTON2;
    return Ask(text, caption, plat::MB_YESNO | plat::MB_ICONQUESTION | defaultButton) ==
           plat::IDYES;
}

bool AskYesNo(const SString& text, int mode) {
    return AskYesNoWithTitle(text, GetMessageText(kStandardCaption), mode);
}

int AskYesNoCancel(const SString& text, const SString& caption, int defaultButton) {
    plat::UINT type = plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON1;
    if (defaultButton == 2)
        type = plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON2;
    else if (defaultButton == 3)
        type = plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON3;
    return Ask(text, caption, type);
}

bool AskNumber(const SString& prompt, int& value, int minimum, int maximum) {
    if (!InstalledNumberAnswerer())
        return true;
    // The answerer works on a copy, which keeps value untouched on a cancel.
    int answer = value;
    if (!InstalledNumberAnswerer()(prompt, answer, minimum, maximum))
        return false;
    // With bounds 1 to 10, an answer of 15 becomes 10.
    value = std::max(minimum, std::min(answer, maximum));
    return true;
}

void SetNumberAnswerer(NumberAnswerer answerer) {
    InstalledNumberAnswerer() = std::move(answerer);
}
