#pragma once
// The device host library (Comwire32) as the program uses it: loaded once by absolute path,
// its exports Ser21, Ser22 and Ser24 found by name. Until it is loaded, no message maps and no
// device thread starts.
#include <cstdint>
#include <string>

namespace ChessEngine64 {

class DeviceHostLibrary {
public:
    // Loads the library; false when it cannot be loaded or lacks an export (nothing changes
    // when one is loaded already).
    static bool Load(const std::string& absolutePath);
    static bool IsLoaded();
    // Ser21: the host index of a message number, 0 when none or not loaded.
    static std::int32_t Index(std::uint32_t message);
    // Ser22: the message number of a host index, 0 when none or not loaded.
    static std::uint32_t Message(std::int32_t index);
    // Ser24: starts the device thread; all bits set when it cannot.
    static std::uintptr_t StartDevice(void* parameterBlock);
};

} // namespace ChessEngine64
