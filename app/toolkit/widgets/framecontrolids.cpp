/*
 * Hands out ascending control numbers, 1676 first; none can be returned.
 */
#include "app/toolkit/widgets/framecontrolids.h"

namespace {

int nextFrameControlId = kFirstFrameControlId;

} // namespace

int TakeFrameControlId() {
    return nextFrameControlId++;
}
