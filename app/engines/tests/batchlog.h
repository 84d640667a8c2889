#pragma once
// What the engine-message filter's and the engine inbox's tests share: a thread callback that
// notes the first word of every batch it is handed and frees it, a batch of one word, and a
// pump of the thread's waiting messages.
#include "app/core/data/databuffer.h"
#include "app/core/threads/messagepump.h"
#include "framework/base/link.h"

#include <cstdint>
#include <vector>

namespace enginestest {

class BatchLog : public LinkHdl {
public:
    long OnBatch(void* posted) {
        auto* batch = static_cast<DataBuffer*>(posted);
        batch->Rewind();
        words.push_back(batch->ReadInt());
        delete batch;
        return 0;
    }
    Link Bound() { return Link(this, static_cast<Link::Function>(&BatchLog::OnBatch)); }
    std::vector<std::int32_t> words;
};

inline DataBuffer* Batch(std::int32_t word) {
    auto* batch = new DataBuffer(16);
    batch->WriteInt(word);
    return batch;
}

// Hands every message waiting on this thread to its handler.
inline void PumpAll() {
    while (PumpThreadMessage()) {
    }
}

} // namespace enginestest
