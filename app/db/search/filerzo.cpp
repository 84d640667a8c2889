/*
 * Holds the header in memory between one read on opening and at most one write on destruction.
 */
#include "app/db/search/filerzo.h"

#include "app/db/files/filestatus.h"

namespace {
constexpr std::int32_t kRzoRandomAccess = 1;
} // namespace

FileRzo::FileRzo(const SString& databasePath)
    : FileIO(databasePath, "rzo", false, 0, 0, kRzoRandomAccess) {
    // A failed read may leave some bytes filled, so the whole header is cleared.
    if (GetStatus() == EC_OK && Read(header.data(), 0, kHeaderSize) != 0)
        header.fill(0);
}

FileRzo::~FileRzo() {
    if (dirty)
        Write(header.data(), 0, kHeaderSize);
    Close();
}

void FileRzo::SetHeader(const Header& bytes) {
    header = bytes;
    dirty = true;
}
