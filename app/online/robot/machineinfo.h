#pragma once
// MachineInfo: the engine account's machine report (routed 401): the engine's search
// statistics, its name, the machine's processors and their speed and name, and the engine's
// threads. The robot sends it to its opponents and shows its text in the main window's title.
#include "app/engines/enginegamestatistics.h"
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// The robot's search statistics: up to 600 searches deeper than one ply.
using EngineStats = ChessEngine64::EngineGameStatistics;

struct MachineInfo {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::RobotNotice);
    static constexpr std::int32_t kMaxEngineName = 100;
    static constexpr std::int32_t kMaxCpuName = 200;

    // The statistics (24 bytes), the engine name, processor count, MHz, CPU name, physical
    // and logical processors and the engine's threads (int32 little-endian, texts with their
    // length word).
    void Write(DataBuffer& buffer) const;
    // Reads what Write wrote; a record that ends after the name, or after the processor count
    // and MHz, keeps the rest at its defaults. False, with the record unchanged, when the
    // statistics or the name are damaged.
    bool Read(DataBuffer& buffer);
    // "Name (4 CPUs): 18.3; 1,234kN/s Intel(R) Xeon(R) 2400MHz, (8 CPUs, 4 threads)".
    SString GetText() const;
    // The average depth in tenths of the counted searches, "18.3"; "0.0" without any.
    static SString GetDepthText(const EngineStats& stats);

    EngineStats stats;
    SString engineName;
    std::int32_t processorCount = 1;
    std::int32_t cpuMHz = 0;
    SString cpuName;
    std::int32_t physical = 0;
    std::int32_t logical = 0;
    std::int32_t threads = 0;
};
