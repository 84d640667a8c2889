/*
 * Gives addresses small numeric ids and turns ids back into addresses, through one table per
 * process whose mutex all three exported functions take. Registering fills the first free slot,
 * lookup reads it and release empties it for reuse.
 */
#include "app/engines/engineabi.h"

#include <array>
#include <mutex>

namespace {

// The handle table: ids 1..kHandleSlots name addresses; 32 bits on the wire in every process.
constexpr std::uint32_t kHandleSlots = 4096;

struct HandleTable {
    std::mutex lock;
    std::array<void*, kHandleSlots> slots{};
};

// Built on first use, which the language makes safe between threads.
HandleTable& Handles() {
    static HandleTable table;
    return table;
}

} // namespace

extern "C" {

std::uint32_t ArdenixEngineHandleRegister(void* address) {
    if (!address)
        return 0;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> hold(table.lock);
    for (std::uint32_t i = 0; i < kHandleSlots; ++i)
        if (!table.slots[i]) {
            table.slots[i] = address;
            // Ids are the slot index plus one, which leaves 0 to mean failure. A released id can
            // be given out again for another address, so holders must drop it on release.
            return i + 1;
        }
    return 0;
}

void* ArdenixEngineHandleLookup(std::uint32_t id) {
    if (id == 0 || id > kHandleSlots)
        return nullptr;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> hold(table.lock);
    return table.slots[id - 1];
}

void ArdenixEngineHandleRelease(std::uint32_t id) {
    if (id == 0 || id > kHandleSlots)
        return;
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> hold(table.lock);
    table.slots[id - 1] = nullptr;
}
}
