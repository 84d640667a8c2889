// A server Swiss of 200 players over 9 rounds with random results: each round is paired by the
// event model's Swiss pairer and the tournament file is written and read back, as the director's
// client does after every round. The peer is the engine tournaments' Swiss schedule pairing the
// same field from the same kind of results. Both report the time of one round (counter
// ms_per_round); the goal is under 50 ms a round and within twice the peer.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/matches/tournamentscheduler.h"
#include "app/online/events/servertournament.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 200;
constexpr int kRounds = 9;

// A result of 0, 1 or 2 drawn from the generator.
std::int32_t RandomResult(RandomGenerator& random) {
    return static_cast<std::int32_t>(random.GetRandom(3));
}

// One event of kRounds rounds; the file is written and read back after each round when asked.
void RunServerSwiss(benchmark::State& state, bool roundTrip) {
    double seconds = 0;
    for (auto _ : state) {
        RandomGenerator random(2026);
        ServerTournament event(SString("td"), nullptr);
        event.SetRandom(&random);
        event.kind = KindSwiss;
        event.roundCount = kRounds;
        for (int i = 0; i < kPlayers; ++i) {
            const std::string name = "player" + std::to_string(i + 1);
            event.GetPlayers().FindOrAdd(SString(name.c_str()), 2400 - i, 0);
        }
        event.Start();
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < kRounds; ++r) {
            if (r > 0)
                event.NextRound();
            for (TournamentPairing& pairing : event.GetRound(r)->pairings)
                if (pairing.black < kPlayers)
                    pairing.result = RandomResult(random);
            if (!roundTrip)
                continue;
            DataBuffer record(ServerTournament::kRecordRoom);
            event.Write(record);
            record.Rewind();
            event.ReadRecord(record);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_round"] =
        benchmark::Counter(1000.0 * seconds / (static_cast<double>(state.iterations()) * kRounds));
}

void BM_ServerSwissRoundWithFileRoundTrip(benchmark::State& state) {
    RunServerSwiss(state, true);
}

// The pairing alone, the part the peer also does.
void BM_ServerSwissRoundPairingOnly(benchmark::State& state) {
    RunServerSwiss(state, false);
}

void BM_EngineTournamentSwissSchedule(benchmark::State& state) {
    std::vector<int> ratings;
    for (int i = 0; i < kPlayers; ++i)
        ratings.push_back(2400 - i);
    double seconds = 0;
    for (auto _ : state) {
        RandomGenerator random(2026);
        std::vector<PlayedGame> games;
        const auto start = std::chrono::steady_clock::now();
        for (const ScheduledGame& game : TournamentScheduler::SwissFirstRoundGames(ratings))
            games.push_back(PlayedGame{game.white, game.black, RandomResult(random), 1});
        for (int r = 1; r < kRounds; ++r) {
            const SwissRound next = TournamentScheduler::NextSwissGames(kRounds, ratings, games);
            for (const ScheduledGame& game : next.games)
                games.push_back(PlayedGame{game.white, game.black, RandomResult(random), r + 1});
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_round"] =
        benchmark::Counter(1000.0 * seconds / (static_cast<double>(state.iterations()) * kRounds));
}

} // namespace

BENCHMARK(BM_ServerSwissRoundWithFileRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerSwissRoundPairingOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineTournamentSwissSchedule)->Unit(benchmark::kMillisecond);
