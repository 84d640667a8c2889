/*
 * Runs a list dialog through one process-wide answerer, which SetAnswerer swaps and DoModal calls,
 * both under the same lock for access to it.
 */
#include "app/db/playerbase/clistdialog.h"

#include <mutex>

namespace {
std::mutex listDialogAnswererLock;
CListDialog::Answerer& InstalledListDialogAnswerer() {
    static CListDialog::Answerer answerer;
    return answerer;
}
} // namespace

bool CListDialog::DoModal() {
    CListDialog::Answerer answerer;
    {
        // Copied under the lock but called after its release, so an answerer may itself call
        // SetAnswerer without a deadlock.
        std::lock_guard<std::mutex> lock(listDialogAnswererLock);
        answerer = InstalledListDialogAnswerer();
    }
    selection_ = -1;
    if (!answerer)
        return false;
    const int chosen = answerer(title_, rows_);
    // An answer outside the rows counts as cancelled: with 3 rows, 0 to 2 are accepted.
    if (chosen < 0 || chosen >= int(rows_.size()))
        return false;
    selection_ = chosen;
    return true;
}

void CListDialog::SetAnswerer(Answerer answerer) {
    std::lock_guard<std::mutex> lock(listDialogAnswererLock);
    InstalledListDialogAnswerer() = std::move(answerer);
}

std::unique_ptr<CListDialog> CreateListDialog(plat::HWND parent, const SString& title,
                                              std::int32_t flags) {
    return std::make_unique<CListDialog>(parent, title, flags);
}
