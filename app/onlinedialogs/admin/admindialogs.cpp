#include "app/onlinedialogs/admin/admindialogs.h"

#include "app/core/feedback/feedbackmanager.h"

namespace {

CAdminGreetingDia::Answer& GreetingAnswer() {
    static CAdminGreetingDia::Answer answer;
    return answer;
}

CAdminNewAccountDia::NameAnswer& NewAccountAnswer() {
    static CAdminNewAccountDia::NameAnswer answer;
    return answer;
}

} // namespace

bool CAdminGreetingDia::DoModal() {
    if (!GreetingAnswer())
        return false;
    GreetingRecord edited = greeting_;
    if (!GreetingAnswer()(edited))
        return false;
    greeting_ = edited;
    return true;
}

void CAdminGreetingDia::SetAnswer(Answer answer) {
    GreetingAnswer() = std::move(answer);
}

SString CAdminNewAccountDia::TooLongText(const SString& name) {
    const std::int32_t length = static_cast<std::int32_t>(name.Len());
    if (length <= kMaxName)
        return SString();
    return name + SString(" is ") + SString(static_cast<int>(length - kMaxName)) +
           SString(" characters too long");
}

bool CAdminNewAccountDia::DoModal(SString& name) {
    SString typed;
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
