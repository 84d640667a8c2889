#include "app/engines/engine32.h"

Engine32::Engine32(const SString& enginePath, const SString& companionPath, int hashSizeKB)
    : Engine(enginePath, companionPath, hashSizeKB, 0) {}

bool Engine32::SupportsFeature(int kind) const {
    if (kind == kVariantClassical)
        return true;
    if (kind < 0 || kind >= 64 || (featureWord & kFeatureVariants) == 0)
        return false;
    return (variantWord >> kind & 1u) != 0;
}

void Engine32::CopyRunnerRecord(int code, const RunnerReply& reply) {
    const int index = code - 329;
    if (index >= 0 && index < static_cast<int>(runnerRecords.size()))
        runnerRecords[static_cast<std::size_t>(index)] = reply.recordData;
}
