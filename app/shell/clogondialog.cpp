#include "app/shell/clogondialog.h"

#include <utility>

namespace {

CLogonDialog::Answer& InstalledAnswer() {
    static CLogonDialog::Answer answer;
    return answer;
}

} // namespace

bool CLogonDialog::DoModal() {
    int level = -1;
    if (!InstalledAnswer() || !InstalledAnswer()(level))
        return false;
    level_ = level;
    return true;
}

void CLogonDialog::SetAnswer(Answer answer) {
    InstalledAnswer() = std::move(answer);
}
