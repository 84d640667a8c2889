/*
 * Converts the prolog between big-endian bytes and a DataFileProlog, and reads, creates or updates
 * it through a FileIO. Each quantity has a 32-bit and a 64-bit field: the setters fill both by way
 * of NarrowField, and the getters pick the one that holds the value. UpdateFileProlog reads,
 * changes and rewrites the whole prolog, so the quantity it is not given keeps its stored value.
 */
#include "app/db/files/datafileprolog.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/fileio.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <array>

// Layout (big-endian):
//   0  2  prologLength   26 current form, 10 older form (ends after wastedBytes32)
//   2  4  endOfData32    end of the last record; 0x7FFFFFFF: endOfData64 holds it
//   6  4  wastedBytes32  unreferenced bytes; 0x7FFFFFFF: wastedBytes64 holds it
//  10  8  endOfData64    only when prologLength > 10
//  18  8  wastedBytes64  only when prologLength > 10

namespace {
// 0x7FFFFFFE still fits; 0x7FFFFFFF itself must go wide, since it would read as the marker.
// Negative values take the marker too, leaving the number to the 64-bit field.
std::int32_t NarrowField(std::int64_t value) {
    return value >= DataFileProlog::kUseWideField || value < 0 ? DataFileProlog::kUseWideField
                                                               : static_cast<std::int32_t>(value);
}
} // namespace

bool DataFileProlog::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kOlderLength)
        return false;
    prologLength = byteorder::GetBE16(&bytes[0]);
    endOfData32 = static_cast<std::int32_t>(byteorder::GetBE32(&bytes[2]));
    wastedBytes32 = static_cast<std::int32_t>(byteorder::GetBE32(&bytes[6]));
    // Both tests count: a declared length of 12 comes with 12 bytes, too few for the wide fields,
    // so these copy the narrow ones.
    if (prologLength > kOlderLength && bytes.size() >= kCurrentLength) {
        endOfData64 = static_cast<std::int64_t>(byteorder::GetBE(&bytes[10], 8));
        wastedBytes64 = static_cast<std::int64_t>(byteorder::GetBE(&bytes[18], 8));
    } else {
        endOfData64 = endOfData32;
        wastedBytes64 = wastedBytes32;
    }
    return true;
}

bool DataFileProlog::Encode(std::span<std::uint8_t> bytes) const {
    if (bytes.size() < prologLength || prologLength < kOlderLength)
        return false;
    byteorder::PutBE16(&bytes[0], prologLength);
    byteorder::PutBE32(&bytes[2], static_cast<std::uint32_t>(endOfData32));
    byteorder::PutBE32(&bytes[6], static_cast<std::uint32_t>(wastedBytes32));
    if (prologLength > kOlderLength && prologLength >= kCurrentLength) {
        byteorder::PutBE(&bytes[10], static_cast<std::uint64_t>(endOfData64), 8);
        byteorder::PutBE(&bytes[18], static_cast<std::uint64_t>(wastedBytes64), 8);
    }
    return true;
}

std::int64_t DataFileProlog::EndOfData() const {
    // The marker is the largest 32-bit value, so "less than" means "not the marker".
    return endOfData32 < kUseWideField ? endOfData32 : endOfData64;
}

std::int64_t DataFileProlog::WastedBytes() const {
    return wastedBytes32 < kUseWideField ? wastedBytes32 : wastedBytes64;
}

void DataFileProlog::SetEndOfData(std::int64_t value) {
    endOfData32 = NarrowField(value);
    endOfData64 = value;
}

void DataFileProlog::SetWastedBytes(std::int64_t value) {
    wastedBytes32 = NarrowField(value);
    wastedBytes64 = value;
}

bool ReadFileProlog(FileIO& file, DataFileProlog& prolog) {
    std::array<std::uint8_t, DataFileProlog::kCurrentLength> bytes{};
    if (file.Read(bytes.data(), 0, DataFileProlog::kOlderLength) != 0 || !prolog.Decode(bytes))
        return false;
    // Only the length is usable so far: the wide fields were decoded from bytes still zero. The
    // second read and Decode replace every field.
    const std::uint16_t length = prolog.prologLength;
    if (length > DataFileProlog::kCurrentLength || length < DataFileProlog::kOlderLength)
        return false;
    if (file.Read(bytes.data(), 0, length) != 0)
        return false;
    return prolog.Decode(std::span<const std::uint8_t>(bytes.data(), length));
}

bool WriteNewFileProlog(FileIO& file, DataFileProlog& prolog) {
    prolog = DataFileProlog{};
    std::array<std::uint8_t, DataFileProlog::kCurrentLength> bytes{};
    prolog.Encode(bytes);
    return file.Write(bytes.data(), 0, DataFileProlog::kCurrentLength) == 0;
}

std::int32_t UpdateFileProlog(FileIO& file, std::uint16_t prologLength, bool wasted,
                              std::int64_t value) {
    DataFileProlog prolog;
    if (!ReadFileProlog(file, prolog))
        return EC_WRITE_FAILED;
    // Raised before Encode, which takes its size from it. An older prolog of 10 given 26 is
    // written with wide fields, which Decode had filled from the narrow ones.
    prolog.prologLength = std::max(prolog.prologLength, prologLength);
    if (wasted)
        prolog.SetWastedBytes(value);
    else
        prolog.SetEndOfData(value);
    std::array<std::uint8_t, DataFileProlog::kCurrentLength> bytes{};
    if (!prolog.Encode(bytes) || file.Write(bytes.data(), 0, prolog.prologLength) != 0)
        return EC_WRITE_FAILED;
    return EC_OK;
}
