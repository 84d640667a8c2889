/*
 * Fills a profile once, at construction, from the memory size, the clock values, two system texts
 * and, when there is one, the engine wrapper. The hash recommendation and the time figure are
 * static calculations that read no members, so they work without a profile too.
 */
#include "app/engines/enginesetupprofile.h"

#include "app/core/system/systeminfo.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"

#include <array>

namespace ChessEngine64 {

namespace {

struct MemoryTier {
    std::uint32_t limitKB;
    std::uint32_t hashA;
    std::uint32_t hashB;
};

constexpr std::array<MemoryTier, 10> kTiers{{
    {4096, 1024, 1024},
    {8192, 3072, 4096},
    {16384, 8192, 10240},
    {32768, 16384, 20480},
    {65536, 40960, 49152},
    {131072, 81920, 102400},
    {262144, 180224, 204800},
    {524288, 393216, 409600},
    {786432, 589824, 614400},
    {1048576, 786432, 819200},
}};
constexpr std::uint32_t kAboveTiersKB = 1048576;
// A memory size this close below a tier's limit takes the tier's values unscaled.
constexpr std::uint32_t kTierSlackKB = 1024;
constexpr std::int32_t kMaxMovesPerControl = 600;
constexpr std::int32_t kMovesWhenSuddenDeath = 60;

std::uint32_t ScaleDown(std::uint32_t below, std::uint64_t percent) {
    // The 64-bit percent widens the product, so it cannot wrap before the division; the mask then
    // rounds down to a multiple of 64.
    const std::uint64_t scaled = below * percent / 100;
    return static_cast<std::uint32_t>(scaled & ~std::uint64_t{63});
}

} // namespace

EngineSetupProfile::EngineSetupProfile(const EngineWrapper* wrapper, const SetupGameValues& game) {
    physicalMemoryKB = GetPhysicalMemoryKB();
    hash = RecommendHash(physicalMemoryKB);
    if (wrapper)
        TakeWrapper(*wrapper, game);
    timeFigure = TimeFigure(game);
    processorName = TextOrUnknown(SystemInfo::GetCpuName());
    const SystemInfo* system = GetSystemInfo();
    systemText = TextOrUnknown(system ? system->GetWindowsVersionText() : SString());
}

RecommendedHash EngineSetupProfile::RecommendHash(std::uint32_t memoryKB) {
    for (std::size_t tier = 0; tier < kTiers.size(); ++tier) {
        const MemoryTier& chosen = kTiers[tier];
        // Relies on ascending limits: the first one not below the memory size decides.
        if (chosen.limitKB < memoryKB)
            continue;
        // The first tier has none below it to scale from, so it must return before tier - 1 is
        // used as an index.
        if (tier == 0 || chosen.limitKB - memoryKB <= kTierSlackKB)
            return {chosen.hashA, chosen.hashB};
        const MemoryTier& below = kTiers[tier - 1];
        // Rounds to the nearest percent. For 100000 KB the tier below ends at 65536, giving 153
        // percent, and its 40960 and 49152 become 62656 and 75200.
        const std::uint64_t percent =
            (std::uint64_t{memoryKB} * 100 + below.limitKB / 2) / below.limitKB;
        return {ScaleDown(below.hashA, percent), ScaleDown(below.hashB, percent)};
    }
    return {kAboveTiersKB, kAboveTiersKB};
}

std::uint32_t EngineSetupProfile::TimeFigure(const SetupGameValues& game) {
    // A count outside 1 to 600 becomes 60, which also keeps the divisor from being 0.
    const std::int32_t moves =
        game.moves > 0 && game.moves <= kMaxMovesPerControl ? game.moves : kMovesWhenSuddenDeath;
    const std::int64_t perMove = game.time / moves;
    // Dividing first makes the figure a multiple of 1000: time 300000, 40 moves and increment 50
    // give 7550, then 75000.
    const std::int64_t figure = (perMove + game.increment) / 100 * 1000;
    return figure > 0 ? static_cast<std::uint32_t>(figure) : 0;
}

SString EngineSetupProfile::TextOrUnknown(const SString& text) {
    return !text ? SString(kUnknown) : text;
}

void EngineSetupProfile::TakeWrapper(const EngineWrapper& wrapper, const SetupGameValues& game) {
    if (wrapper.engine)
        engineHashKB = static_cast<std::uint32_t>(wrapper.engine->hashKB) & ~1023u;
    wrapperBookSwitch = wrapper.bookSwitch;
    wrapperBookAfterSetUp = wrapper.bookAfterSetUp;
    gameMode1 = game.gameMode == 1;
    hasBook = wrapper.bookSwitch && wrapper.book != nullptr;
    wrapperBookPly = wrapper.lastBookPly;
}

} // namespace ChessEngine64
