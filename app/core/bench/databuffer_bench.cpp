// The codecs that every server message and settings item passes through.
#include "app/core/data/base64.h"
#include "app/core/data/databuffer.h"
#include "app/core/data/reservoir.h"
#include "app/core/data/rzstream.h"
#include "framework/base/sstring.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A small message as the online subsystem writes them: a block of ints and a string.
void WriteMessage(DataBuffer& buffer) {
    // The block opened here has to be closed after the string, and a reader must enter it, take
    // the values in this same order and leave it again.
    buffer.BeginBlock();
    for (int i = 0; i < 16; ++i)
        buffer.WriteInt(i);
    buffer.WriteString("player name");
    buffer.EndBlock();
}

void BM_DataBufferWriteMessage(benchmark::State& state) {
    for (auto _ : state) {
        // A new buffer for each round, so its allocation and growth are part of the time measured.
        DataBuffer buffer;
        WriteMessage(buffer);
        benchmark::DoNotOptimize(buffer.GetData());
    }
}
BENCHMARK(BM_DataBufferWriteMessage);

void BM_DataBufferWriteMessagePooled(benchmark::State& state) {
    // The same work as above with a reservoir in place. It is created and destroyed outside the
    // timed loop, and the buffers end with their round, so none is left when it goes.
    Reservoir::Create(1, 2000);
    for (auto _ : state) {
        DataBuffer buffer;
        WriteMessage(buffer);
        benchmark::DoNotOptimize(buffer.GetData());
    }
    Reservoir::Destroy();
}
BENCHMARK(BM_DataBufferWriteMessagePooled);

void BM_DataBufferReadMessage(benchmark::State& state) {
    DataBuffer written;
    WriteMessage(written);
    for (auto _ : state) {
        // The message is written once beforehand, but the copy made here counts towards the time
        // of reading. The copy is rewound before the block is entered.
        DataBuffer reader(written);
        reader.Rewind();
        reader.EnterBlock();
        std::int32_t sum = 0;
        for (int i = 0; i < 16; ++i)
            sum += reader.ReadInt();
        SString name;
        reader.ReadString(name, 100);
        reader.LeaveBlock();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DataBufferReadMessage);

void BM_DataBufferSixBitText(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 0x5A);
    const DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    for (auto _ : state) {
        // One round goes to text and back again, while the throughput below counts the binary
        // bytes once, not the longer text.
        const SString text = buffer.ToText();
        const DataBuffer decoded(text, true);
        benchmark::DoNotOptimize(decoded.GetDataLength());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DataBufferSixBitText)->Arg(64)->Arg(4096);

void BM_Base64Encode(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 0xA5);
    // One coder serves all rounds, so its construction is not measured.
    Base64Coder coder;
    for (auto _ : state) {
        coder.Encode(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        benchmark::DoNotOptimize(coder.GetEncoded());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Encode)->Arg(64)->Arg(65536);

void BM_StringStreamWrite(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(256);
    // Every third byte is zero, 86 of the 256, and the others hold their own index, so the stream
    // meets zeros scattered among ordinary values.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 3 ? i : 0);
    for (auto _ : state) {
        RZStringStream stream;
        stream.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        benchmark::DoNotOptimize(stream.GetText().Len());
    }
}
BENCHMARK(BM_StringStreamWrite);

} // namespace
