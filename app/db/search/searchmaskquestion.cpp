/*
 * Routes the dialog to one answerer shared by the whole program.
 */
#include "app/db/search/searchmaskquestion.h"

namespace {

SearchMaskQuestion::Answerer& InstalledSearchMaskAnswerer() {
    static SearchMaskQuestion::Answerer answerer;
    return answerer;
}

} // namespace

bool SearchMaskQuestion::DoModal() {
    // Calling an empty std::function throws, so it is tested first.
    return InstalledSearchMaskAnswerer() && InstalledSearchMaskAnswerer()(mask, mode, text);
}

void SearchMaskQuestion::SetAnswerer(Answerer answerer) {
    InstalledSearchMaskAnswerer() = std::move(answerer);
}
