#pragma once
// Work that runs ahead of its use on a thread of its own (texts read, memory put under pages)
// shares the processors with the interface thread, which builds and shows the first window
// meanwhile. On a machine with one or two processors the two compete; marked as background
// work, such a thread gets a processor when the interface thread does not need it, and the
// whole processor when the interface thread waits for its result. Work the interface thread is
// about to wait for keeps its priority: lowered, it would only make that wait longer.

namespace plat {

// Lowers the calling thread's scheduling priority to the lowest there is (a nice value of 19 on
// Linux, where the value belongs to the thread). It stays so until the thread ends: a thread
// cannot raise its priority again without privileges, so only threads made for one piece of
// background work call it. Threads the caller makes from then on inherit the lower priority.
void MarkAsBackgroundWork();

} // namespace plat
