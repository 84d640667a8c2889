/*
 * Keeps a prolog's end of data and wasted byte count in memory beside the stored ones.
 * Construction loads both, and the setters then write the file first and change the member only on
 * success, so a failed write leaves the old value in memory. With deferral on, the end of data in
 * memory runs ahead of the file until it is committed.
 */
#include "app/db/files/prologdatafile.h"

#include "app/core/threads/critseclock.h"
#include "app/db/files/filestatus.h"

#include <algorithm>

PrologDataFile::PrologDataFile(const SString& databasePath, const SString& extension, bool create,
                               std::int32_t cacheSize, std::uint32_t backStep)
    : FileIO(databasePath, extension, create, cacheSize, backStep, 1) {
    OpenProlog();
}

void PrologDataFile::OpenProlog() {
    state = GetStatus();
    DataFileProlog prolog;
    // A prolog just written is read back below, so new and existing files fill the members the
    // same way.
    if (state == EC_CREATED)
        state = WriteNewFileProlog(*this, prolog) ? EC_OK : EC_BAD_PROLOG;
    if (state != EC_OK)
        return;
    if (!ReadFileProlog(*this, prolog)) {
        state = EC_BAD_PROLOG;
        return;
    }
    prologLength = prolog.prologLength;
    endOfData = prolog.EndOfData();
    wastedBytes = prolog.WastedBytes();
}

std::int32_t PrologDataFile::SetEndOfData(std::int64_t position) {
    CritSecGuard guard(GetLock());
    // A position of 10 becomes 26: the end never falls inside a prolog of the current length.
    position = std::max<std::int64_t>(position, DataFileProlog::kCurrentLength);
    if (deferEnd) {
        endOfData = position;
        return EC_OK;
    }
    const std::int32_t result = UpdateFileProlog(*this, prologLength, false, position);
    if (result == EC_OK)
        endOfData = position;
    return result;
}

std::int32_t PrologDataFile::CommitEndOfData() {
    CritSecGuard guard(GetLock());
    return UpdateFileProlog(*this, prologLength, false, endOfData);
}

std::int32_t PrologDataFile::SetWastedBytes(std::int64_t count) {
    CritSecGuard guard(GetLock());
    const std::int32_t result = UpdateFileProlog(*this, prologLength, true, count);
    if (result == EC_OK)
        wastedBytes = count;
    return result;
}
