/*
 * Hands mask, mode and text to the one installed answerer; with none installed DoModal returns
 * false and touches nothing.
 */
#include "app/db/search/csearchmask.h"

namespace {

CSearchMask::Answerer& InstalledSearchMaskAnswerer() {
    static CSearchMask::Answerer answerer;
    return answerer;
}

} // namespace

bool CSearchMask::DoModal() {
    return InstalledSearchMaskAnswerer() && InstalledSearchMaskAnswerer()(mask, mode, text);
}

void CSearchMask::SetAnswerer(Answerer answerer) {
    InstalledSearchMaskAnswerer() = std::move(answerer);
}
