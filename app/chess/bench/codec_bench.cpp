// Game-body codec speed: generated games encoded and decoded per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "app/chess/gamebody.h"
#include "app/chess/gamebodycodec.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

namespace {

// Collects flushed bytes.
struct Sink : GameFileIo {
    std::vector<std::uint8_t>* bytes = nullptr;
    std::uint8_t* buffer = nullptr;
    int Refill(std::int32_t, std::int32_t&) override { return 13; }
    int Flush(std::int32_t count) override {
        bytes->insert(bytes->end(), buffer, buffer + count);
        return 0;
    }
};

// A game of up to 80 random legal moves with one variation every tenth move.
std::unique_ptr<GameBody> MakeGame(std::mt19937& random) {
    auto body = std::make_unique<GameBody>();
    std::unique_ptr<Position> position(body->setup.position->Clone());
    for (int i = 0; i < 80; ++i) {
        std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
        if (!list || list->GetCount() == 0)
            break;
        const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
        MoveNode node;
        node.from = move.from;
        node.to = move.to;
        node.special = move.special;
        node.promotion = move.promotion;
        Position::CompleteMove(*position, node);
        if (i % 10 == 5 && list->GetCount() > 1) {
            MoveLine variation;
            MoveNode other;
            const CompactMove& alt = list->At(0);
            other.from = alt.from;
            other.to = alt.to;
            other.special = alt.special;
            other.promotion = alt.promotion;
            if (other.from != node.from || other.to != node.to) {
                variation.Append(other);
                node.AddVariation(variation);
            }
        }
        position->DoMove(node);
        body->mainLine.Append(node);
    }
    return body;
}

void BM_EncodeDecode(benchmark::State& state) {
    std::mt19937 random(5);
    std::vector<std::unique_ptr<GameBody>> games;
    for (int i = 0; i < 32; ++i)
        games.push_back(MakeGame(random));
    std::vector<std::uint8_t> buffer(4096);
    std::vector<std::uint8_t> bytes;
    Sink sink;
    sink.bytes = &bytes;
    sink.buffer = buffer.data();
    GameBody copy;
    copy.makeTexts = false;
    std::int64_t games_done = 0;
    for (auto _ : state) {
        GameBody& game = *games[games_done % games.size()];
        bytes.clear();
        GameBodyCodec encoder(game);
        encoder.Encode(buffer, &sink, nullptr);
        GameBodyCodec decoder(copy);
        decoder.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr);
        benchmark::DoNotOptimize(copy.mainLine.count);
        ++games_done;
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games_done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeDecode);

} // namespace
