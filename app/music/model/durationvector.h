#pragma once
// DurationVector: a plain list of durations, such as the lengths of a row of events.
#include "app/music/model/duration.h"
#include "app/music/model/vectortemplate.h"

namespace MU {

// Durations by value, with the checked access and the range copy of VectorTemplate.
class DurationVector : public VectorTemplate<Duration> {};

} // namespace MU
