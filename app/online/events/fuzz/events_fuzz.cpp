// The readers of the event model: the input's first byte picks the reader, the rest is its
// input. A tournament record that reads is used as the director's client uses it (standings,
// pages, the next round, written back); exchange files are read into a tournament of the
// outside-paired kind and written out again.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/events/pairingfile.h"
#include "app/online/events/servertournament.h"

#include <cstdint>
#include <cstdlib>

namespace {

void UseTournamentRecord(DataBuffer& record) {
    ServerTournament event(SString("fuzz"), nullptr);
    RandomGenerator random(4711);
    event.SetRandom(&random);
    if (!event.ReadRecord(record))
        return;
    event.GetStandingsText();
    event.GetEventPageHtml(4096);
    for (std::int32_t r = 0; r < event.roundCount && r < 64; ++r) {
        event.GetRoundLabel(r);
        event.GetTeamRoundText(r);
        event.IsRoundFinished(r);
        for (std::int32_t j = 0; j < event.GetPairingCount(r) && j < 64; ++j) {
            event.GetPairingText(r, j);
            event.GetMatchScore(r, j);
            event.GetLatestPairing(r, j);
        }
    }
    event.GetGameCount();
    event.GetTableColumns();
    // Pairing the next round of an event of a few hundred players stays bounded.
    if (event.GetPlayers().GetCount() <= 300 && event.roundCount <= 40)
        event.NextRound();
    DataBuffer out;
    event.Write(out);
}

SString TextOf(const std::uint8_t* data, std::size_t size) {
    return SString(reinterpret_cast<const char*>(data), 0, static_cast<unsigned>(size), true);
}

void UseExchangeFiles(const SString& text, bool teams) {
    ServerTournament event(SString("fuzz"), nullptr);
    event.kind = KindOutside;
    event.roundCount = 2;
    event.teams = teams ? 1 : 0;
    if (teams)
        event.GetPlayers().EnsureTeams().boards = 4;
    event.SetOutsidePlayers(text);
    event.Start();
    event.SetOutsideRound(text, 0);
    event.GetOutsideRoundText(0);
    event.GetOutsidePlayerText();
    event.GetStandingsText();
    PairingFile file;
    file.Parse(text);
    file.Write();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 200000)
        return 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    switch (data[0] % 3) {
    case 0: {
        DataBuffer record(data + 1, length);
        record.Rewind();
        UseTournamentRecord(record);
        if (record.GetPosition() > 4 + length)
            std::abort();
        break;
    }
    case 1:
        UseExchangeFiles(TextOf(data + 1, size - 1), false);
        break;
    default:
        UseExchangeFiles(TextOf(data + 1, size - 1), true);
        break;
    }
    return 0;
}
