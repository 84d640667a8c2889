/*
 * Writes, reads and words the machine report as one flat record whose field order Write and Read
 * must share. Read fills a local record and copies it over only at the end, so a failure leaves
 * the object as it was. GetText builds the display line from the fields that are set, with
 * GetDepthText for the average depth.
 */
#include "app/online/robot/machineinfo.h"

#include "app/core/data/databuffer.h"

#include <string>

void MachineInfo::Write(DataBuffer& buffer) const {
    stats.Write(buffer);
    buffer.WriteString(engineName);
    buffer.WriteInt(processorCount);
    buffer.WriteInt(cpuMHz);
    buffer.WriteString(cpuName);
    buffer.WriteInt(physical);
    buffer.WriteInt(logical);
    buffer.WriteInt(threads);
}

bool MachineInfo::Read(DataBuffer& buffer) {
    MachineInfo read;
    if (!read.stats.Read(buffer) || !buffer.ReadString(read.engineName, kMaxEngineName))
        return false;
    // Eight bytes are the two int32 values read next; a shorter remainder keeps the defaults of
    // one processor and 0 MHz.
    if (buffer.Available() >= 8) {
        read.processorCount = buffer.ReadInt();
        read.cpuMHz = buffer.ReadInt();
        if (buffer.Available() >= 4 && buffer.ReadString(read.cpuName, kMaxCpuName) &&
            buffer.Available() >= 12) {
            read.physical = buffer.ReadInt();
            read.logical = buffer.ReadInt();
            read.threads = buffer.ReadInt();
        }
    }
    stats.Assign(read.stats);
    engineName = read.engineName;
    processorCount = read.processorCount;
    cpuMHz = read.cpuMHz;
    cpuName = read.cpuName;
    physical = read.physical;
    logical = read.logical;
    threads = read.threads;
    return true;
}

SString MachineInfo::GetDepthText(const EngineStats& stats) {
    if (stats.Count == 0)
        return "0.0";
    // Adding half the count rounds to the nearest tenth: 4 searches with a depth sum of 73 give (2
    // + 730) / 4 = 183, so "18.3". The 64-bit operands keep the product from overflowing.
    const std::uint64_t tenths =
        (std::uint64_t{stats.Count} / 2 + std::uint64_t{stats.DepthSum} * 10) / stats.Count;
    return SString((std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)).c_str());
}

SString MachineInfo::GetText() const {
    SString text = engineName;
    if (threads == 1)
        text += " (single)";
    else if (threads > 1)
        text += SString(" (") + SString(threads) + " CPUs)";
    text += SString(": ") + GetDepthText(stats) + "; " + stats.GetSpeedText();
    if (cpuName.Len() > 0)
        text += SString(" ") + cpuName;
    if (cpuMHz > 0)
        text += SString(" ") + SString(cpuMHz) + "MHz";
    // Processors are named only when they add to the thread count: 8 with 8 threads and equal
    // physical and logical values add nothing, 8 with 4 threads add ", (8 CPUs)".
    if (processorCount > 0 && (processorCount != threads || physical != logical)) {
        if (physical > 0 && logical > 0 && physical != logical)
            text += SString(", (") + SString(logical) + " CPUs, " + SString(physical) + " threads)";
        else
            text += SString(", (") + SString(processorCount) + " CPUs)";
    }
    return text;
}
