/*
 * Hands the caller's folder and target to one process-wide answerer, which may edit them in place.
 */
#include "app/db/manager/copytodiskquestion.h"

namespace {

CopyToDiskQuestion::Answerer& InstalledCopyToHardDiskAnswerer() {
    static CopyToDiskQuestion::Answerer answerer;
    return answerer;
}

} // namespace

int CopyToDiskQuestion::DoModal() {
    const Answerer& answerer = InstalledCopyToHardDiskAnswerer();
    if (!answerer)
        return kCancelled;
    const int choice = answerer(source, folder, target);
    // An unknown answer such as 5 comes back as -1, so callers see three values only.
    return choice == kCopyFiles || choice == kImportGames ? choice : kCancelled;
}

void CopyToDiskQuestion::SetAnswerer(Answerer answerer) {
    InstalledCopyToHardDiskAnswerer() = std::move(answerer);
}
