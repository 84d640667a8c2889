// 10,000 status records applied to a room of 2,000 players, then the list sorted by each of its
// twelve columns; beside it the same records only read from their payloads, the part of the
// work that the lobby does whatever it keeps.
#include "app/core/data/databuffer.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPlayers = 2000;
constexpr int kRecords = 10000;

// The values follow from k alone, so each call builds the same room and runs can be compared.
PlayerItemList MakeRoom() {
    PlayerItemList list;
    for (int k = 0; k < kPlayers; ++k) {
        // Ids run from 1000 to 2999. 7919 shares no factor with 2000, so each name number occurs
        // once but out of order: k = 1 gives player1919.
        auto player = std::make_unique<PlayerItem>(
            1000 + k, SString(("player" + std::to_string((k * 7919) % kPlayers)).c_str()));
        player->data.ratings.Set(2, 1200 + (k * 37) % 1500);
        player->data.geoPosition = {40.0 + k % 20, -5.0 + k % 30, 1 + k % 200};
        player->state = 0x400;
        // Upper byte 0 to 39, lower byte 0 to 199: k = 45 gives 0x52D.
        player->connection = static_cast<std::uint16_t>((k % 40) << 8 | (k % 200));
        // Only 97 different texts, so the sort by text meets many equal keys.
        player->SetText(SString(("text " + std::to_string(k % 97)).c_str()));
        list.Append(std::move(player));
    }
    return list;
}

// Status record payloads of every kind the lobby receives: state, text, rating, connection.
std::vector<DataBuffer> MakeRecords() {
    std::vector<DataBuffer> payloads;
    for (int k = 0; k < kRecords; ++k) {
        PlayerStatusRecord record;
        // 13 shares no factor with 2000, so the 10,000 records reach each player five times and no
        // id misses the room.
        record.userId = 1000 + (k * 13) % kPlayers;
        record.mask = PlayerStatusRecord::kHasStatusValue;
        record.statusValue = static_cast<std::uint16_t>(k & 0x3FFF);
        if (k % 2 == 0) {
            record.mask |= PlayerStatusRecord::kHasState;
            // Multiples of 4 carry 0x4, the other even k carry 0x400, and odd k carry no state.
            record.stateBits = k % 4 == 0 ? 0x4 : 0x400;
        }
        if (k % 5 == 0) {
            record.mask |= PlayerStatusRecord::kHasText;
            record.text = "away for a moment";
        }
        if (k % 3 == 0) {
            record.mask |= PlayerStatusRecord::kHasKind;
            record.updateKind = PlayerStatusRecord::kRatingUpdate;
            // 2 goes into the upper 16 bits and 1500 to 1999 into the lower: k = 3 gives 131072 +
            // 1503 = 132575.
            record.updateValue = (2 << 16) | (1500 + k % 500);
        }
        DataBuffer payload;
        record.Write(payload);
        payloads.push_back(payload);
    }
    return payloads;
}

void BM_StatusRecordsIntoThePlayerListAndEverySort(benchmark::State& state) {
    const std::vector<DataBuffer> payloads = MakeRecords();
    for (auto _ : state) {
        // The room is rebuilt outside the measured time because the records and sorts change it; a
        // reused list would start the next pass already updated and sorted.
        state.PauseTiming();
        PlayerItemList list = MakeRoom();
        state.ResumeTiming();
        // Taken by value, as reading needs a buffer that can change while payloads is const. The
        // copy is measured here and in the read-only run alike.
        for (DataBuffer payload : payloads) {
            payload.Rewind();
            PlayerStatusRecord record;
            if (record.Read(payload))
                if (PlayerItem* player = list.FindById(record.userId))
                    player->ApplyStatusRecord(record);
        }
        for (int column = 0; column < PlayerItemList::kColumns; ++column)
            list.Sort(column, PlayerItemList::StartsDescending(column));
        benchmark::DoNotOptimize(list.GetItem(0));
    }
}
BENCHMARK(BM_StatusRecordsIntoThePlayerListAndEverySort)->Unit(benchmark::kMillisecond);

void BM_StatusRecordsReadOnly(benchmark::State& state) {
    const std::vector<DataBuffer> payloads = MakeRecords();
    for (auto _ : state) {
        std::int64_t ids = 0;
        for (DataBuffer payload : payloads) {
            payload.Rewind();
            PlayerStatusRecord record;
            if (record.Read(payload))
                ids += record.userId;
        }
        // Handing over the sum keeps the compiler from dropping the reads as unused.
        benchmark::DoNotOptimize(ids);
    }
}
BENCHMARK(BM_StatusRecordsReadOnly)->Unit(benchmark::kMillisecond);

} // namespace
