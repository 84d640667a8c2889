#include "platform/system/messagequeue.h"

#include "platform/system/clock.h"
#include "platform/system/realwindows.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// The window part's calls; null until it creates its first window.
std::atomic<const RealWindowCalls*> realWindowCalls{nullptr};

bool HasRealWindows() {
    const RealWindowCalls* calls = realWindowCalls.load();
    return calls && calls->hasRealWindows();
}

bool IsRealWindow(HWND hwnd) {
    const RealWindowCalls* calls = realWindowCalls.load();
    return calls && calls->isRealWindow(hwnd);
}

bool TakePaintMessage(DWORD threadId, HWND filter, MSG* msg) {
    const RealWindowCalls* calls = realWindowCalls.load();
    return calls && calls->takePaintMessage(threadId, filter, msg);
}

void DestroyRealWindowParts(HWND hwnd) {
    if (const RealWindowCalls* calls = realWindowCalls.load())
        calls->destroyRealWindowParts(hwnd);
}

void PumpPlatformEvents() {
    if (const RealWindowCalls* calls = realWindowCalls.load())
        calls->pumpPlatformEvents();
}

void MessageTaken(const MSG& msg) {
    if (const RealWindowCalls* calls = realWindowCalls.load())
        calls->messageTaken(msg);
}

bool WaitForScreenEvents(int milliseconds) {
    const RealWindowCalls* calls = realWindowCalls.load();
    return calls && calls->waitForScreenEvents(milliseconds);
}

void WakeScreenWait() {
    if (const RealWindowCalls* calls = realWindowCalls.load())
        calls->wakeScreenWait();
}

struct ThreadQueue;

// A message sent to a window of another thread, waiting for its answer.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false; // guarded by the sender's queue mutex
    std::shared_ptr<ThreadQueue> sender;
};

struct TimerEntry {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC callback = nullptr;
    Clock::time_point due;
};

// The queue of one thread. Lock order: the registry's mutex before a queue's mutex.
struct ThreadQueue {
    explicit ThreadQueue(DWORD id) : threadId(id) {}
    ~ThreadQueue() {
        if (wakeFd >= 0)
            close(wakeFd);
    }
    const DWORD threadId;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<TimerEntry> timers;
    bool quitPosted = false;
    int quitCode = 0;
    bool ended = false;
    // A descriptor the thread's waits watch beside the queue (SetThreadWaitSource), and the
    // event descriptor that tells such a wait of a change of the queue.
    int waitSource = -1;
    void (*waitSourceReady)() = nullptr;
    int wakeFd = -1;
    // Set while the thread waits for the screen's events, which a change of the queue ends.
    bool waitsForScreen = false;
    // Counts the changes of the queue, so that a wait that lets the lock go sees whether one
    // came meanwhile.
    std::uint64_t changes = 0;
};

// Tells the queue's waiters of a change. The caller holds the queue's mutex.
void Notify(ThreadQueue& queue) {
    ++queue.changes;
    queue.changed.notify_all();
    if (queue.wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(queue.wakeFd, &one, sizeof one);
    }
    if (queue.waitsForScreen)
        WakeScreenWait();
}

struct WindowEntry {
    WNDPROC proc = nullptr;
    DWORD threadId = 0;
    LONG_PTR userData = 0;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    std::unordered_map<std::uintptr_t, WindowEntry> windows;
    std::uintptr_t nextWindow = 1;
    UINT_PTR nextTimer = 1;
};

// Lives for the whole process, so that threads ending during exit still find it.
Registry& GetRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

std::uintptr_t Key(HWND hwnd) {
    return reinterpret_cast<std::uintptr_t>(hwnd);
}

void FinishSent(SentMessage& sent, LRESULT result) {
    const std::lock_guard lock(sent.sender->mutex);
    sent.result = result;
    sent.done = true;
    Notify(*sent.sender);
}

void EndQueue(DWORD threadId, const std::shared_ptr<ThreadQueue>& queue);

// The calling thread's id and queue; the queue ends with the thread.
struct ThreadState {
    DWORD id = 0;
    std::shared_ptr<ThreadQueue> queue;
    ~ThreadState() {
        if (queue)
            EndQueue(id, queue);
    }
};

std::atomic<DWORD> nextThreadId{1};
thread_local ThreadState threadState;

DWORD CurrentId() {
    if (threadState.id == 0)
        threadState.id = nextThreadId.fetch_add(1);
    return threadState.id;
}

ThreadQueue& OwnQueue() {
    if (!threadState.queue) {
        auto queue = std::make_shared<ThreadQueue>(CurrentId());
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        registry.queues[queue->threadId] = queue;
        threadState.queue = std::move(queue);
    }
    return *threadState.queue;
}

void EndQueue(DWORD threadId, const std::shared_ptr<ThreadQueue>& queue) {
    Registry& registry = GetRegistry();
    {
        const std::lock_guard lock(registry.mutex);
        registry.queues.erase(threadId);
        std::erase_if(registry.windows,
                      [threadId](const auto& entry) { return entry.second.threadId == threadId; });
    }
    std::deque<std::shared_ptr<SentMessage>> unanswered;
    {
        const std::lock_guard lock(queue->mutex);
        queue->ended = true;
        queue->posted.clear();
        queue->timers.clear();
        unanswered.swap(queue->sent);
    }
    for (const auto& sent : unanswered)
        FinishSent(*sent, 0);
}

// The queue of a live thread, or null. The caller holds the registry's mutex.
std::shared_ptr<ThreadQueue> QueueOf(Registry& registry, DWORD threadId) {
    const auto found = registry.queues.find(threadId);
    return found == registry.queues.end() ? nullptr : found->second;
}

std::optional<WindowEntry> FindWindow(HWND hwnd) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.windows.find(Key(hwnd));
    if (found == registry.windows.end())
        return std::nullopt;
    return found->second;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    return msg;
}

bool Append(ThreadQueue& queue, const MSG& msg) {
    const std::lock_guard lock(queue.mutex);
    if (queue.ended)
        return false;
    queue.posted.push_back(msg);
    Notify(queue);
    return true;
}

// Handles every message sent to the calling thread.
void HandleSent(ThreadQueue& queue) {
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            const std::lock_guard lock(queue.mutex);
            if (queue.sent.empty())
                return;
            sent = queue.sent.front();
            queue.sent.pop_front();
        }
        const auto window = FindWindow(sent->hwnd);
        const LRESULT result =
            window ? window->proc(sent->hwnd, sent->message, sent->wParam, sent->lParam) : 0;
        FinishSent(*sent, result);
    }
}

// Finds the next message for the filter, taking it out when asked. The caller holds the
// queue's mutex.
bool Take(ThreadQueue& queue, MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    const auto posted = std::find_if(queue.posted.begin(), queue.posted.end(), [&](const MSG& m) {
        return (!hwnd || m.hwnd == hwnd) && InRange(m.message, filterMin, filterMax);
    });
    if (posted != queue.posted.end()) {
        *msg = *posted;
        if (remove) {
            queue.posted.erase(posted);
            MessageTaken(*msg);
        }
        return true;
    }
    if (queue.quitPosted) {
        *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        if (remove)
            queue.quitPosted = false;
        return true;
    }
    if (InRange(WM_PAINT, filterMin, filterMax) && TakePaintMessage(queue.threadId, hwnd, msg))
        return true;
    if (!InRange(WM_TIMER, filterMin, filterMax))
        return false;
    const auto now = Clock::now();
    TimerEntry* due = nullptr;
    for (TimerEntry& timer : queue.timers) {
        if ((!hwnd || timer.hwnd == hwnd) && timer.due <= now && (!due || timer.due < due->due))
            due = &timer;
    }
    if (!due)
        return false;
    *msg = MakeMessage(due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->callback));
    if (remove)
        due->due = now + std::chrono::milliseconds(due->period);
    return true;
}

// The earliest time a timer of the filter falls due. The caller holds the queue's mutex.
std::optional<Clock::time_point> NextDue(const ThreadQueue& queue, HWND hwnd) {
    std::optional<Clock::time_point> next;
    for (const TimerEntry& timer : queue.timers) {
        if ((!hwnd || timer.hwnd == hwnd) && (!next || timer.due < *next))
            next = timer.due;
    }
    return next;
}

// Calls the thread's wait source back when it is readable; waits at most the milliseconds
// (-1: without end) for it or for a change of the queue. The caller does not hold the queue's
// mutex.
void PollWaitSource(ThreadQueue& queue, int milliseconds) {
    if (queue.waitSource < 0)
        return;
    pollfd watched[2] = {{queue.waitSource, POLLIN, 0}, {queue.wakeFd, POLLIN, 0}};
    if (poll(watched, milliseconds == 0 ? 1 : 2, milliseconds) <= 0)
        return;
    if (milliseconds != 0 && watched[1].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read_ = read(queue.wakeFd, &count, sizeof count);
    }
    if (watched[0].revents != 0)
        queue.waitSourceReady();
}

// Waits for the wait source or a change of the queue until the deadline (none: without end).
// A change made after the lock is let go is kept by the event descriptor, so none is missed.
void WaitWithSource(ThreadQueue& queue, std::unique_lock<std::mutex>& lock,
                    std::optional<Clock::time_point> deadline) {
    int milliseconds = -1;
    if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
        milliseconds = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
    }
    lock.unlock();
    PollWaitSource(queue, milliseconds == 0 ? 1 : milliseconds);
    lock.lock();
}

// Waits for the screen's events, taking them in, or a change of the queue until the
// deadline; true once the wait is over. A change made after the lock is let go ends the wait
// as well: the window part keeps the wake until the wait begins. False when the thread cannot
// wait for the screen (it is not the application object's) and its queue did not change
// while it asked: a post that came meanwhile has already notified, so the wait on the queue's
// condition that follows would not see it until its time ran out.
bool WaitWithScreen(ThreadQueue& queue, std::unique_lock<std::mutex>& lock,
                    Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const std::uint64_t seen = queue.changes;
    queue.waitsForScreen = true;
    lock.unlock();
    const bool waited =
        WaitForScreenEvents(static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    lock.lock();
    queue.waitsForScreen = false;
    return waited || queue.changes != seen;
}

// The longest wait of the application object's thread for the screen's events while no timer
// falls due; its events, a change of the queue and a timer set meanwhile end it sooner.
constexpr auto kLongestScreenWait = std::chrono::minutes(1);

// Waits on the queue's condition until the deadline (none: without end) or a notification.
// While real windows exist, the application object's thread waits for the screen's events
// themselves, which end its wait as they come; other threads' waits are cut short now and then,
// so that screen events are taken in. (A slice on the application object's thread too woke an
// idle program a hundred times a second.)
void WaitChange(ThreadQueue& queue, std::unique_lock<std::mutex>& lock,
                std::optional<Clock::time_point> deadline) {
    if (HasRealWindows()) {
        const auto screenDeadline = deadline ? *deadline : Clock::now() + kLongestScreenWait;
        if (queue.waitSource < 0 && WaitWithScreen(queue, lock, screenDeadline))
            return;
        const auto slice = Clock::now() + std::chrono::milliseconds(PumpSliceMs);
        deadline = deadline ? std::min(*deadline, slice) : slice;
    }
    if (queue.waitSource >= 0) {
        WaitWithSource(queue, lock, deadline);
        return;
    }
    if (deadline)
        queue.changed.wait_until(lock, *deadline);
    else
        queue.changed.wait(lock);
}

std::optional<Clock::time_point> Earlier(std::optional<Clock::time_point> a,
                                         std::optional<Clock::time_point> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

} // namespace

void InstallRealWindowCalls(const RealWindowCalls* calls) {
    realWindowCalls.store(calls);
}

DWORD GetCurrentThreadId() {
    return CurrentId();
}

HWND CreateMessageWindow(WNDPROC proc) {
    if (!proc)
        return nullptr;
    const DWORD threadId = OwnQueue().threadId;
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const std::uintptr_t key = registry.nextWindow++;
    registry.windows[key] = WindowEntry{proc, threadId, 0};
    return reinterpret_cast<HWND>(key);
}

BOOL DestroyWindow(HWND hwnd) {
    if (IsRealWindow(hwnd))
        DestroyRealWindowParts(hwnd);
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.windows.find(Key(hwnd));
    if (found == registry.windows.end())
        return 0;
    const auto queue = QueueOf(registry, found->second.threadId);
    registry.windows.erase(found);
    if (queue) {
        const std::lock_guard queueLock(queue->mutex);
        std::erase_if(queue->posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
        std::erase_if(queue->timers, [hwnd](const TimerEntry& t) { return t.hwnd == hwnd; });
    }
    return 1;
}

BOOL IsWindow(HWND hwnd) {
    return FindWindow(hwnd) ? 1 : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.windows.find(Key(hwnd));
    if (found == registry.windows.end())
        return 0;
    if (index == GWLP_WNDPROC && value != 0) {
        WNDPROC previous = std::exchange(found->second.proc, reinterpret_cast<WNDPROC>(value));
        return reinterpret_cast<LONG_PTR>(previous);
    }
    if (index != GWLP_USERDATA)
        return 0;
    return std::exchange(found->second.userData, value);
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    const auto window = FindWindow(hwnd);
    if (!window)
        return 0;
    if (index == GWLP_WNDPROC)
        return reinterpret_cast<LONG_PTR>(window->proc);
    return index == GWLP_USERDATA ? window->userData : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    const auto window = FindWindow(hwnd);
    if (!window)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(::getpid());
    return window->threadId;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG msg = MakeMessage(hwnd, message, wParam, lParam);
    if (!hwnd)
        return Append(OwnQueue(), msg) ? 1 : 0;
    std::shared_ptr<ThreadQueue> queue;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        const auto found = registry.windows.find(Key(hwnd));
        if (found == registry.windows.end())
            return 0;
        queue = QueueOf(registry, found->second.threadId);
    }
    return queue && Append(*queue, msg) ? 1 : 0;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadQueue> queue;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        queue = QueueOf(registry, threadId);
    }
    return queue && Append(*queue, MakeMessage(nullptr, message, wParam, lParam)) ? 1 : 0;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto window = FindWindow(hwnd);
    if (!window)
        return 0;
    if (window->threadId == CurrentId())
        return window->proc(hwnd, message, wParam, lParam);
    ThreadQueue& own = OwnQueue();
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = threadState.queue;
    std::shared_ptr<ThreadQueue> target;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        target = QueueOf(registry, window->threadId);
    }
    if (!target)
        return 0;
    {
        const std::lock_guard lock(target->mutex);
        if (target->ended)
            return 0;
        target->sent.push_back(sent);
        Notify(*target);
    }
    for (;;) {
        HandleSent(own);
        std::unique_lock lock(own.mutex);
        if (sent->done)
            return sent->result;
        if (own.sent.empty())
            own.changed.wait(lock);
    }
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& queue = OwnQueue();
    const std::lock_guard lock(queue.mutex);
    queue.quitPosted = true;
    queue.quitCode = exitCode;
    Notify(queue);
}

void SetThreadWaitSource(int descriptor, void (*ready)()) {
    ThreadQueue& queue = OwnQueue();
    const std::lock_guard lock(queue.mutex);
    if (descriptor >= 0 && queue.wakeFd < 0)
        queue.wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const bool usable = descriptor >= 0 && ready && queue.wakeFd >= 0;
    queue.waitSource = usable ? descriptor : -1;
    queue.waitSourceReady = usable ? ready : nullptr;
}

namespace {

std::atomic<KeyboardTargetResolver> keyboardTargetResolver{nullptr};

} // namespace

void SetKeyboardTargetResolver(KeyboardTargetResolver resolver) {
    keyboardTargetResolver.store(resolver);
}

namespace {

// Keyboard input goes to the window that has the focus now (called without the queue's lock:
// the resolver asks the window layer).
void RetargetKeyboardInput(MSG* msg) {
    constexpr UINT kFirstKeyMessage = 0x0100; // WM_KEYDOWN
    constexpr UINT kLastKeyMessage = 0x0106;  // WM_SYSCHAR
    const KeyboardTargetResolver resolver = keyboardTargetResolver.load();
    if (resolver && msg->message >= kFirstKeyMessage && msg->message <= kLastKeyMessage &&
        (msg->lParam & kKeyboardInputBit) != 0)
        msg->hwnd = resolver(msg->hwnd);
}

} // namespace

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    ThreadQueue& queue = OwnQueue();
    for (;;) {
        PumpPlatformEvents();
        PollWaitSource(queue, 0);
        HandleSent(queue);
        std::unique_lock lock(queue.mutex);
        if (!queue.sent.empty())
            continue;
        if (Take(queue, msg, hwnd, filterMin, filterMax, true)) {
            lock.unlock();
            RetargetKeyboardInput(msg);
            return msg->message == WM_QUIT ? 0 : 1;
        }
        WaitChange(queue, lock, NextDue(queue, hwnd));
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    ThreadQueue& queue = OwnQueue();
    PumpPlatformEvents();
    PollWaitSource(queue, 0);
    HandleSent(queue);
    bool found = false;
    {
        const std::lock_guard lock(queue.mutex);
        found = Take(queue, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
    }
    if (found)
        RetargetKeyboardInput(msg);
    return found ? 1 : 0;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    const auto window = FindWindow(msg->hwnd);
    return window ? window->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask) {
    if (count != 0)
        return WAIT_FAILED;
    ThreadQueue& queue = OwnQueue();
    std::optional<Clock::time_point> deadline;
    if (milliseconds != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        PumpPlatformEvents();
        PollWaitSource(queue, 0);
        HandleSent(queue);
        std::unique_lock lock(queue.mutex);
        if (!queue.sent.empty())
            continue;
        MSG msg;
        if (Take(queue, &msg, nullptr, 0, 0, false))
            return WAIT_OBJECT_0;
        if (deadline && Clock::now() >= *deadline)
            return WAIT_TIMEOUT;
        WaitChange(queue, lock, Earlier(deadline, NextDue(queue, nullptr)));
    }
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC callback) {
    Registry& registry = GetRegistry();
    std::shared_ptr<ThreadQueue> queue;
    {
        const std::lock_guard lock(registry.mutex);
        if (hwnd) {
            const auto found = registry.windows.find(Key(hwnd));
            if (found == registry.windows.end())
                return 0;
            queue = QueueOf(registry, found->second.threadId);
        } else {
            id = registry.nextTimer++;
        }
    }
    if (!hwnd) {
        OwnQueue();
        queue = threadState.queue;
    }
    if (!queue)
        return 0;
    const TimerEntry entry{hwnd, id, milliseconds, callback,
                           Clock::now() + std::chrono::milliseconds(milliseconds)};
    const std::lock_guard lock(queue->mutex);
    const auto same =
        std::find_if(queue->timers.begin(), queue->timers.end(),
                     [&](const TimerEntry& t) { return t.hwnd == hwnd && t.id == id; });
    if (same != queue->timers.end())
        *same = entry;
    else
        queue->timers.push_back(entry);
    Notify(*queue);
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    std::shared_ptr<ThreadQueue> queue;
    if (hwnd) {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        const auto found = registry.windows.find(Key(hwnd));
        if (found == registry.windows.end())
            return 0;
        queue = QueueOf(registry, found->second.threadId);
    } else {
        OwnQueue();
        queue = threadState.queue;
    }
    if (!queue)
        return 0;
    const std::lock_guard lock(queue->mutex);
    const auto erased = std::erase_if(
        queue->timers, [&](const TimerEntry& t) { return t.hwnd == hwnd && t.id == id; });
    return erased > 0 ? 1 : 0;
}

} // namespace plat
