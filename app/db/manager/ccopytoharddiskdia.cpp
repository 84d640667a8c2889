/*
 * Hands the dialog's source, folder and target to one process-wide answerer and passes on its
 * choice.
 */
#include "app/db/manager/ccopytoharddiskdia.h"

namespace {

CCopyToHardDiskDia::Answerer& InstalledCopyToHardDiskAnswerer() {
    static CCopyToHardDiskDia::Answerer answerer;
    return answerer;
}

} // namespace

int CCopyToHardDiskDia::DoModal() {
    const Answerer& answerer = InstalledCopyToHardDiskAnswerer();
    if (!answerer)
        return kCancelled;
    const int choice = answerer(source, folder, target);
    // An answer that is neither copying nor importing counts as cancelled.
    return choice == kCopyFiles || choice == kImportGames ? choice : kCancelled;
}

void CCopyToHardDiskDia::SetAnswerer(Answerer answerer) {
    InstalledCopyToHardDiskAnswerer() = std::move(answerer);
}
