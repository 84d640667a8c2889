#pragma once
// The engine numbers unique on the machine: a counter of 8 bytes in named shared memory
// ("EngineId.bin"), shared by every running copy of the program: u32 spin word (0 free, 1
// taken), then u32 counter. Each runner engine keeps it open for its whole life, so numbers
// are never given twice while any copy runs.
#include "platform/system/sharedmemory.h"

#include <cstdint>
#include <string>

class EngineIdCounter {
public:
    static constexpr const char* kDefaultName = "/EngineId.bin";
    static constexpr std::size_t kBytes = 8;

    // Opens and maps the counter: 0, 5 (no memory) or 6 (no mapping).
    std::int32_t Open();
    // The next number: the counter grows by 1 to 16 (the low four bits of the tick count, plus
    // one) under the spin word; 0 before Open.
    std::int32_t Next();
    void Close();

    // The name of the counter's memory; tests use one of their own.
    static void SetName(const std::string& name);
    static std::string Name();

private:
    plat::SharedMemory idMapping;
    // The two words of the mapped memory: spin word, counter; null before Open.
    std::uint32_t* idView = nullptr;
};
