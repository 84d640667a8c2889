/*
 * Holds one program-wide pointer to the publisher maker, not owned and null until Install sets it.
 */
#include "app/matches/runpublisher.h"

namespace {

RunPublisherMaker*& InstalledMaker() {
    static RunPublisherMaker* maker = nullptr;
    return maker;
}

} // namespace

RunPublisherMaker* RunPublisherMaker::GetInstalled() {
    return InstalledMaker();
}

void RunPublisherMaker::Install(RunPublisherMaker* maker) {
    InstalledMaker() = maker;
}
