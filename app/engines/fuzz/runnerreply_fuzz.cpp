// Fuzz target of the runner engines' reply records: the first two input bytes choose a reply
// code from 304 to 350, the rest is the record, its size word set to its length half of the
// time (as the runner's copies have it) and left as it came otherwise. The record is applied to
// a runner engine with every callback and the text listener set, and read as an options record.
#include "app/engines/engine32.h"
#include "app/engines/runneroptions.h"

#include <cstdint>
#include <vector>

namespace {

class Sink : public LinkHdl, public ChessEngine64::EngineTextListener {
public:
    long Take(void*) { return 1; }
    Link Make() { return Link(this, static_cast<Link::Function>(&Sink::Take)); }
    void EngineText(const SString&) override {}
    void EngineTextCleared() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int code = 304 + (data[0] | data[1] << 8) % 47;
    std::vector<std::uint8_t> record(data + 2, data + size);
    if ((data[0] & 0x80) != 0 && record.size() >= 4) {
        const auto length = static_cast<std::uint32_t>(record.size());
        for (int i = 0; i < 4; ++i)
            record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    static Sink sink;
    Engine32 engine(nullptr, SString("/nonexistent/fuzz.eng"), SString(), 1024, -1);
    for (Link* link : {&engine.onSearchState, &engine.onSearchStarted, &engine.onCurrentMove,
                       &engine.onNodeCount, &engine.onDepth, &engine.onSearchValue,
                       &engine.onSearchFinished, &engine.onError})
        *link = sink.Make();
    engine.onMessage = &sink;
    engine.TakeReply(code, record);
    engine.GetLogo(1);
    engine.GetThreads();
    RunnerOptions::FromFlat(record);
    return 0;
}
