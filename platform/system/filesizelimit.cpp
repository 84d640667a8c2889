/*
 * Caps the size to which the process can grow files for as long as the object lives. The limit and
 * the signal handling belong to the whole process, so nested objects must end in reverse order.
 */
#include "platform/system/filesizelimit.h"

#include <csignal>
#include <sys/resource.h>

namespace plat {

namespace {

using SignalHandler = void (*)(int);

} // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t limit) {
    rlimit current{};
    if (::getrlimit(RLIMIT_FSIZE, &current) != 0)
        return;
    // Without ignoring the signal, a write past the limit would end the process.
    const SignalHandler previous = std::signal(SIGXFSZ, SIG_IGN);
    if (previous == SIG_ERR)
        return;
    rlimit capped = current;
    capped.rlim_cur = static_cast<rlim_t>(limit);
    // The soft limit may not exceed the hard one, or setrlimit would refuse it.
    if (current.rlim_max != RLIM_INFINITY && capped.rlim_cur > current.rlim_max)
        capped.rlim_cur = current.rlim_max;
    if (::setrlimit(RLIMIT_FSIZE, &capped) != 0) {
        std::signal(SIGXFSZ, previous);
        return;
    }
    previousSoft_ = static_cast<std::uint64_t>(current.rlim_cur);
    previousHandler_ = reinterpret_cast<void*>(previous);
    active_ = true;
}

FileSizeLimit::~FileSizeLimit() {
    if (!active_)
        return;
    rlimit current{};
    // The limits are read again so that only the soft one is put back. The handler follows last,
    // so the signal stays ignored while the cap is still in force.
    if (::getrlimit(RLIMIT_FSIZE, &current) == 0) {
        current.rlim_cur = static_cast<rlim_t>(previousSoft_);
        ::setrlimit(RLIMIT_FSIZE, &current);
    }
    std::signal(SIGXFSZ, reinterpret_cast<SignalHandler>(previousHandler_));
}

} // namespace plat
