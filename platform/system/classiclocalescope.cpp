#include "platform/system/classiclocalescope.h"

namespace plat {

// The C locale is built into the C library: making it cannot fail.
ClassicLocaleScope::ClassicLocaleScope()
    : classic_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(classic_)) {}

ClassicLocaleScope::~ClassicLocaleScope() {
    uselocale(previous_);
    freelocale(classic_);
}

} // namespace plat
