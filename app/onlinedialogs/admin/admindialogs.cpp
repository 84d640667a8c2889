/*
 * Gets a new account name through an installed callback, refuses one over the limit with a
 * message, and hands it to the caller only when it passes.
 */
#include "app/onlinedialogs/admin/admindialogs.h"

#include "app/core/feedback/feedbackmanager.h"

namespace {

// The static inside the function is built on first use, so an answer can be installed at any point
// of start-up.
CAdminNewAccountDia::NameAnswer& NewAccountAnswer() {
    static CAdminNewAccountDia::NameAnswer answer;
    return answer;
}

} // namespace

SString CAdminNewAccountDia::TooLongText(const SString& name) {
    const std::int32_t length = static_cast<std::int32_t>(name.Len());
    // 16 characters pass; 19 are refused as "3 characters too long".
    if (length <= kMaxName)
        return SString();
    return name + SString(" is ") + SString(static_cast<int>(length - kMaxName)) +
           SString(" characters too long");
}

bool CAdminNewAccountDia::DoModal(SString& name) {
    SString typed;
    // An empty std::function is tested first, since calling it would throw.
    if (!NewAccountAnswer() || !NewAccountAnswer()(typed))
        return false;
    const SString refusal = TooLongText(typed);
    if (refusal.Len() != 0) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(refusal);
        return false;
    }
    name = typed;
    return true;
}

void CAdminNewAccountDia::SetNameAnswer(NameAnswer answer) {
    NewAccountAnswer() = std::move(answer);
}
