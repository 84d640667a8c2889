// The walks' fast clock (libfaketime) fakes the monotonic clock, but not pthread_cond_clockwait,
// through which libstdc++ waits on a condition variable until a time of the steady clock: the
// C library would hold the faked deadline against the machine's own monotonic clock, which lags
// it by decades, and the wait would end only by its event. Preloaded after libfaketime, this
// pthread_cond_clockwait takes the time left on the faked monotonic clock and waits that long
// through pthread_cond_timedwait on a deadline of the faked realtime clock, which libfaketime
// does reach and turns into the machine's own. pthread_cond_timedwait times a condition
// variable by the clock it was made with, which is the realtime clock for every
// std::condition_variable (libstdc++ makes them without attributes). A wait on any other
// clock is the C library's own.
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

#include <cerrno>

namespace {

constexpr long kNanosecondsPerSecond = 1'000'000'000;

timespec Sum(const timespec& a, const timespec& b) {
    timespec sum{a.tv_sec + b.tv_sec, a.tv_nsec + b.tv_nsec};
    if (sum.tv_nsec >= kNanosecondsPerSecond) {
        ++sum.tv_sec;
        sum.tv_nsec -= kNanosecondsPerSecond;
    }
    return sum;
}

// a - b, its nanoseconds in [0, 1 s); negative seconds when b is after a.
timespec Difference(const timespec& a, const timespec& b) {
    timespec difference{a.tv_sec - b.tv_sec, a.tv_nsec - b.tv_nsec};
    if (difference.tv_nsec < 0) {
        --difference.tv_sec;
        difference.tv_nsec += kNanosecondsPerSecond;
    }
    return difference;
}

bool Reached(const timespec& now, const timespec& deadline) {
    return now.tv_sec > deadline.tv_sec ||
           (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

using ClockWait = int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);

// The C library's pthread_cond_clockwait.
ClockWait LibraryClockWait() {
    static const auto wait =
        reinterpret_cast<ClockWait>(dlsym(RTLD_NEXT, "pthread_cond_clockwait"));
    return wait;
}

} // namespace

extern "C" int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                                      clockid_t clock, const timespec* deadline) {
    if (clock != CLOCK_MONOTONIC)
        return LibraryClockWait()(condition, mutex, clock, deadline);
    // libfaketime's conversion rounds: a wait it ends a hair before the deadline waits again.
    for (;;) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (Reached(now, *deadline))
            return ETIMEDOUT;
        timespec wallNow;
        clock_gettime(CLOCK_REALTIME, &wallNow);
        const timespec wallDeadline = Sum(wallNow, Difference(*deadline, now));
        const int result = pthread_cond_timedwait(condition, mutex, &wallDeadline);
        if (result != ETIMEDOUT)
            return result;
    }
}
