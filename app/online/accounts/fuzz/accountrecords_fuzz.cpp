// The readers of the administration's records: the input's first byte picks a Guid lock, an
// address lock, a full account record, the full statistics, their summary or a player's
// profile, the rest is its payload. No reader may take more than
// the payload holds, and a record that reads is written and read back.
#include "app/core/data/databuffer.h"
#include "app/online/accounts/playerprofile.h"
#include "app/online/accounts/rzplayerdataex.h"
#include "app/online/accounts/serverstatistics.h"
#include "app/online/staffrecords.h"

#include <cstdint>
#include <cstdlib>

namespace {

void ReadAccountRecord(std::uint8_t kind, DataBuffer& payload) {
    switch (kind % 6) {
    case 5: {
        PlayerProfile profile;
        if (profile.Read(payload)) {
            DataBuffer out;
            profile.Write(out);
        }
        break;
    }
    case 3: {
        ServerStatistics statistics;
        if (statistics.ReadFull(payload))
            statistics.SortVersions();
        break;
    }
    case 4: {
        ServerStatistics statistics;
        statistics.ReadSummary(payload);
        statistics.dayHistogram.GetMaximum();
        statistics.dayHistogram.GetMinimumPositive();
        break;
    }
    case 0: {
        LockedGuid lock(Guid(), 1);
        if (lock.Read(payload)) {
            DataBuffer out;
            lock.Write(out);
            lock.ToText();
        }
        break;
    }
    case 1: {
        LockedIP lock(SocketAddress(), 1);
        if (lock.Read(payload)) {
            DataBuffer out;
            lock.Write(out);
            lock.ToText();
        }
        break;
    }
    default: {
        RZPlayerDataEx account;
        if (account.Read(payload)) {
            DataBuffer out;
            if (account.Write(out)) {
                out.Rewind();
                RZPlayerDataEx again;
                if (!again.Read(out))
                    std::abort();
            }
        }
        RankStatus status;
        account.ComputeMemberRank(status);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    DataBuffer payload(data + 1, static_cast<std::int32_t>(size - 1));
    payload.Rewind();
    ReadAccountRecord(data[0], payload);
    return 0;
}
