#include "platform/system/backgroundwork.h"

#include <sys/resource.h>
#include <unistd.h>

namespace plat {

void MarkAsBackgroundWork() {
    constexpr int kLowestPriority = 19;
    // Failing leaves the thread as it was: the work is done all the same.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowestPriority);
}

} // namespace plat
