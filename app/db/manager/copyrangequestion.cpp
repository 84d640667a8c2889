/*
 * Puts the question to one process-wide answerer, which edits the caller's options in place, and
 * adds the key bits only once the user has confirmed.
 */
#include "app/db/manager/copyrangequestion.h"

#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/importparameters.h"

namespace {

// Every key kind: the main key and the four further keys, and their extra bits.
constexpr std::uint32_t kEveryKeyFileBits = 0x1E00004;
constexpr std::uint32_t kEveryKeyExtraBits = 0xF00;

CopyRangeQuestion::Answerer& InstalledCopyOptionsAnswerer() {
    static CopyRangeQuestion::Answerer answerer;
    return answerer;
}

} // namespace

bool CopyRangeQuestion::DoModal() {
    const Answerer& answerer = InstalledCopyOptionsAnswerer();
    if (!answerer || !answerer(options))
        return false;
    // The parameters are optional; when present, both key words are overwritten, so key bits set
    // earlier do not survive.
    if (options.parameters != nullptr) {
        options.parameters->keyBits = kEveryKeyFileBits;
        options.parameters->keyExtraBits = kEveryKeyExtraBits;
    }
    return true;
}

void CopyRangeQuestion::SetAnswerer(Answerer answerer) {
    InstalledCopyOptionsAnswerer() = std::move(answerer);
}
