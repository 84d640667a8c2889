/*
 * Packs an engine's start values into fixed-size records, unpacks them again, and lends the
 * records out by index. A record's own in-use word decides whether it is free, so the table keeps
 * no separate free list. Acquire takes the first use, AddUse and DropUse change the count, and a
 * record at 0 can be lent again with its old contents until Write replaces them.
 */
#include "app/engines/engineslottable.h"

#include "app/core/data/byteorder.h"

#include <algorithm>
#include <atomic>
#include <cstring>

using byteorder::GetLE32;
using byteorder::PutLE32;

namespace EngineSlot {

namespace {

// The characters a slot copies of a path: the path and its zero, at most 499.
constexpr std::size_t kMaxCopied = kPathBytes - 1;

} // namespace

bool Write(std::uint8_t* record, const Fields& fields) {
    if (fields.path.size() > kMaxPathChars)
        return false;
    // Clearing everything first supplies the zeros that end the path and the parameter, since
    // neither copy below writes one. It also wipes the count, which is set to 1 again, so uses
    // added before Write are lost.
    std::memset(record, 0, kRecordBytes);
    PutLE32(record + kSize, kRecordBytes);
    PutLE32(record + kEngineId, fields.engineId);
    PutLE32(record + kOwnerWindow, fields.ownerWindow);
    PutLE32(record + kUiThread, fields.uiThread);
    PutLE32(record + kHashKB, fields.hashKB);
    PutLE32(record + kStartFlags, fields.startFlags);
    PutLE32(record + kInUse, 1);
    PutLE32(record + kCallback, fields.callbackId);
    const std::size_t copied = std::min(fields.path.size() + 1, kMaxCopied);
    std::memcpy(record + kPath, fields.path.data(), copied - 1);
    if (fields.parameter.empty())
        return true;
    const std::string parameter = kParameterPrefix + fields.parameter;
    // A parameter that does not fit is dropped and the result is still true. With a 100-character
    // path, copied is 101, leaving room for 396 characters including the 10 of the prefix.
    if (parameter.size() + copied + 2 < kPathBytes)
        std::memcpy(record + kPath + copied, parameter.data(), parameter.size());
    return true;
}

bool Read(const std::uint8_t* record, Fields& fields) {
    if (GetLE32(record + kSize) != kRecordBytes)
        return false;
    const char* text = reinterpret_cast<const char*>(record + kPath);
    const std::size_t pathLength = strnlen(text, kPathBytes);
    // Both checks come before the first assignment, so a refused record leaves fields untouched.
    if (pathLength >= kPathBytes)
        return false;
    fields.engineId = GetLE32(record + kEngineId);
    fields.ownerWindow = GetLE32(record + kOwnerWindow);
    fields.uiThread = GetLE32(record + kUiThread);
    fields.hashKB = GetLE32(record + kHashKB);
    fields.startFlags = GetLE32(record + kStartFlags);
    fields.callbackId = GetLE32(record + kCallback);
    fields.path.assign(text, pathLength);
    fields.parameter.clear();
    const char* behind = text + pathLength + 1;
    const std::size_t left = kPathBytes - pathLength - 1;
    const std::size_t behindLength = strnlen(behind, left);
    const std::string prefix(kParameterPrefix);
    // With a 499-character path, left is 0 and this first test fails, so nothing past the path
    // field is read.
    if (behindLength < left && behindLength >= prefix.size() &&
        std::string(behind, prefix.size()) == prefix)
        fields.parameter.assign(behind + prefix.size(), behindLength - prefix.size());
    return true;
}

} // namespace EngineSlot

EngineSlotTable& EngineSlotTable::Get() {
    static EngineSlotTable table;
    return table;
}

int EngineSlotTable::Acquire() {
    for (int index = 0; index < handedOut; ++index)
        if (SlotUses(Record(index)) == 0) {
            AddSlotUses(Record(index), 1);
            return index;
        }
    if (handedOut >= kSlots)
        return -1;
    // handedOut never shrinks; freed records are found by the scan above.
    const int index = handedOut++;
    AddSlotUses(Record(index), 1);
    return index;
}

std::uint8_t* EngineSlotTable::Record(int index) {
    if (index < 0 || index >= kSlots)
        return nullptr;
    return records[static_cast<std::size_t>(index)].data();
}

void EngineSlotTable::AddUse(int index) {
    if (std::uint8_t* record = Record(index))
        AddSlotUses(record, 1);
}

void EngineSlotTable::DropUse(int index) {
    if (std::uint8_t* record = Record(index))
        AddSlotUses(record, -1);
}

std::uint32_t EngineSlotTable::Uses(int index) {
    std::uint8_t* record = Record(index);
    return record ? SlotUses(record) : 0;
}

std::uint32_t SlotUses(std::uint8_t* record) {
    // The atomic access needs a 4-byte aligned word; the table's 8-byte alignment and the 544-byte
    // record size give every record that.
    return std::atomic_ref<std::uint32_t>(
               *reinterpret_cast<std::uint32_t*>(record + EngineSlot::kInUse))
        .load();
}

void AddSlotUses(std::uint8_t* record, int delta) {
    std::atomic_ref<std::uint32_t> uses(
        *reinterpret_cast<std::uint32_t*>(record + EngineSlot::kInUse));
    std::uint32_t now = uses.load();
    while (true) {
        const std::uint32_t next = delta < 0 ? (now == 0 ? 0 : now - 1) : now + 1;
        // A failed exchange reloads now, so next is worked out afresh from the other side's
        // change.
        if (uses.compare_exchange_weak(now, next))
            return;
    }
}
