#pragma once
// The engine slot records: 32 records of 544 bytes in the program's memory, from which the
// runner starts engines. The in-use word is shared with the runner; a record is handed out
// again only once its count is back at 0. Layout (little-endian):
//   0 u32 size 544; 4 u32 0; 8 u32 engine number; 12 u32 owner window; 16 u32 the
//   user-interface thread (replies go there); 20 u32 hash KB; 24 u32 0; 28 u32 start flags
//   (0x20000 below normal priority); 32 u32 in-use count; 36 u32 0; 40 500 bytes the engine
//   path, zero-terminated, optionally followed by "Parameter=" and the parameter text,
//   zero-terminated; 540 u32 handle id of the program's engine callback.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace EngineSlot {
constexpr std::size_t kRecordBytes = 544;
constexpr std::size_t kSize = 0;
constexpr std::size_t kEngineId = 8;
constexpr std::size_t kOwnerWindow = 12;
constexpr std::size_t kUiThread = 16;
constexpr std::size_t kHashKB = 20;
constexpr std::size_t kStartFlags = 28;
constexpr std::size_t kInUse = 32;
constexpr std::size_t kPath = 40;
constexpr std::size_t kPathBytes = 500;
constexpr std::size_t kCallback = 540;
// The longest path a slot takes (with its zero in the 499 characters a slot copies).
constexpr std::size_t kMaxPathChars = 498;
constexpr std::uint32_t kBelowNormalPriority = 0x20000;
constexpr const char* kParameterPrefix = "Parameter=";

// What a slot carries.
struct Fields {
    std::uint32_t engineId = 0;
    std::uint32_t ownerWindow = 0;
    std::uint32_t uiThread = 0;
    std::uint32_t hashKB = 0;
    std::uint32_t startFlags = 0;
    std::uint32_t callbackId = 0;
    std::string path;
    std::string parameter; // the parameter text without its prefix; empty for none
};

// Writes the record with in-use count 1; the parameter only when it fits behind the path.
// False, writing nothing, for a path longer than kMaxPathChars.
bool Write(std::uint8_t* record, const Fields& fields);
// Reads a record back (the runner's side); false when the size word is wrong or the path
// field holds no terminated path.
bool Read(const std::uint8_t* record, Fields& fields);
} // namespace EngineSlot

class EngineSlotTable {
public:
    static constexpr int kSlots = 32;

    // The program's table.
    static EngineSlotTable& Get();
    // The first handed-out record whose count is 0, else the next new one while fewer than
    // 32 are handed out; its count becomes 1. -1 when none is left.
    int Acquire();
    // The record of the index, or null.
    std::uint8_t* Record(int index);
    void AddUse(int index);
    void DropUse(int index);
    std::uint32_t Uses(int index);
    int HandedOut() const { return handedOut; }

private:
    alignas(8) std::array<std::array<std::uint8_t, EngineSlot::kRecordBytes>, kSlots> records{};
    int handedOut = 0;
};

// The in-use word of a slot record, shared with the runner.
std::uint32_t SlotUses(std::uint8_t* record);
// Adds delta (1 or -1) to the record's in-use count, never below 0.
void AddSlotUses(std::uint8_t* record, int delta);
