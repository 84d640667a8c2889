// Game-body codec speed: generated games encoded and decoded per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "app/chess/gamebody.h"
#include "app/chess/gamebodycodec.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

namespace {

std::int64_t allocationCount =
    0; // every allocation of this program; the benchmarks run on one thread

} // namespace

// Counts the program's allocations so that the decoder's can be reported per game. Neither this
// nor the deletes below are inlined, so that the compiler does not pair malloc with the deletes
// (or free with new) and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// Nodes of the line and of all its variations.
std::int64_t CountNodes(const MoveLine& line) {
    std::int64_t nodes = line.count;
    for (int i = 0; i < line.count; ++i)
        for (int j = 0; line.nodes[i].variations != nullptr && j < line.nodes[i].variations->count;
             ++j)
            nodes += CountNodes(line.nodes[i].variations->lines[j]);
    return nodes;
}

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

// A game of the variant of up to 80 random legal moves with one variation every tenth move.
std::unique_ptr<GameBody> MakeGame(std::mt19937& random, int variant) {
    auto body = std::make_unique<GameBody>();
    body->ResetToVariant(variant);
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

// Generated games of the variant and their stored bytes.
struct Corpus {
    std::vector<std::unique_ptr<GameBody>> games;
    std::vector<std::vector<std::uint8_t>> stored;
};

// Encodes one game into the bytes through the buffer.
void EncodeGame(GameBody& game, std::vector<std::uint8_t>& buffer,
                std::vector<std::uint8_t>& bytes) {
    Sink sink;
    sink.bytes = &bytes;
    sink.buffer = buffer.data();
    bytes.clear();
    GameBodyCodec encoder(game);
    encoder.Encode(buffer, &sink, nullptr);
}

Corpus MakeCorpus(int variant) {
    std::mt19937 random(5);
    std::vector<std::uint8_t> buffer(4096);
    Corpus corpus;
    for (int i = 0; i < 32; ++i) {
        corpus.games.push_back(MakeGame(random, variant));
        corpus.stored.emplace_back();
        EncodeGame(*corpus.games.back(), buffer, corpus.stored.back());
    }
    return corpus;
}

// Games encoded per second; the argument is the variant (0 standard chess, 3 Ouk Chatrang).
void BM_Encode(benchmark::State& state) {
    Corpus corpus = MakeCorpus(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> buffer(4096);
    std::vector<std::uint8_t> bytes;
    std::int64_t done = 0;
    for (auto _ : state) {
        EncodeGame(*corpus.games[done % corpus.games.size()], buffer, bytes);
        benchmark::DoNotOptimize(bytes.data());
        ++done;
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Encode)->Arg(0)->Arg(3);

// Games decoded (with variations, without texts) per second into one body, as a database file
// reads game after game into its caller's game, with the decoder's allocations and the nodes it
// builds per game (the body keeps its decoder, which reuses the variation lists and node storage
// of the game before).
void BM_Decode(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    Corpus corpus = MakeCorpus(variant);
    GameBody copy;
    copy.makeTexts = false;
    copy.ResetToVariant(variant);
    copy.flags = corpus.games[0]->flags;   // every game of the corpus is stored as the same kind
    std::vector<std::int64_t> corpusNodes; // the decoded tree is the encoded one
    for (const auto& game : corpus.games)
        corpusNodes.push_back(CountNodes(game->mainLine));
    std::int64_t done = 0;
    std::int64_t allocations = 0;
    std::int64_t nodes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t>& bytes = corpus.stored[done % corpus.stored.size()];
        const std::int64_t before = allocationCount;
        copy.DecodeMoves(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr);
        allocations += allocationCount - before;
        benchmark::DoNotOptimize(copy.mainLine.count);
        nodes += corpusNodes[done % corpus.games.size()];
        ++done;
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["allocs/game"] = static_cast<double>(allocations) / static_cast<double>(done);
    state.counters["nodes/game"] = static_cast<double>(nodes) / static_cast<double>(done);
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(3);

} // namespace
