// Fuzz target of the Elo list file: each input is read as a list file image, and a list read
// from it is rated, filtered and written again.
#include "app/dbservices/elolist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EloList list;
    if (list.Read(std::span<const std::uint8_t>(data, size)) != EloList::kOk)
        return 0;
    list.Recompute(2100);
    const std::int32_t latest = list.GetLatestYear();
    for (std::int32_t i = 0; i < list.GetPlayerCount(); ++i)
        list.IsShown(i, false, latest, latest);
    list.RemoveTournaments({0});
    list.Write();
    return 0;
}
