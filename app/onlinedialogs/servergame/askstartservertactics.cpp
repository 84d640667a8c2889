/*
 * Puts catalog question 3565 to the user through the shared Yes/No box and passes on his answer;
 * the parent is ignored.
 */
#include "app/onlinedialogs/servergame/askstartservertactics.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"

namespace {

constexpr std::int32_t kMsgQuestion = 3565;

} // namespace

bool AskStartServerTactics(plat::CWnd* parent) {
    (void)parent;
    return AskYesNo(GetMessageText(kMsgQuestion), 1);
}
