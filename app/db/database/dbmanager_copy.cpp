// The database manager's copy operations: the parameters an import is made with.
#include "app/db/database/database.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzfiledatabase.h"

namespace {

// The keys an import classifies into: the main key and the further keys (file bits) and
// their extra bits.
constexpr std::uint64_t kImportKeyMask = (std::uint64_t(0xF00) << 32) | 0x1E000FC;

} // namespace

bool DBManager::PrepareImportParameters(ImportParameters& parameters, Database* source,
                                        Database* target) {
    const TreeImportSettings tree = GetTreeImportSettings();
    parameters.treeLength = tree.length;
    parameters.includeVariations = tree.includeVariations;
    parameters.ecoLength = tree.ecoLength;
    if (target != nullptr && (target->kind == 1 || target->kind == 2)) {
        if (RZFileDatabase* files = target->AsFileDatabase()) {
            const std::uint64_t keys = files->GetUsableKeys(kImportKeyMask);
            parameters.keyBits = static_cast<std::uint32_t>(keys);
            parameters.keyExtraBits = static_cast<std::uint32_t>(keys >> 32);
        }
    }
    const bool bothNative = source != nullptr && target != nullptr &&
                            source->AsNativeDatabase() != nullptr &&
                            target->AsNativeDatabase() != nullptr;
    parameters.extendedCopy = bothNative ? 1 : 0;
    return bothNative;
}
