#pragma once
// The entry points a device driver library exports for the device host, looked up by name;
// all nine must be there. Every call comes on the device's own thread. A driver posts to the
// program's window with Ser23 (comwire32.h).
#include <cstdint>

extern "C" {

// Opens the device with the driver info block (120 bytes) and the two driver arguments of
// the parameter block; 0 when it opened.
std::int32_t Ser1(void* infoBlock, std::int32_t first, std::int32_t second);
// Closes the device (called only when it opened).
void Ser2();
// Required, never called.
void Ser3();
void Ser4();
// Asked before opening: non-zero refuses the device.
std::int32_t Ser5();
// The driver's second text and its description, zero-terminated.
const char* Ser6();
const char* Ser7();
// The program's 32-byte data record.
void Ser8(void* data);
// The driver's status word; bit 0 is the device's ready bit.
std::int32_t Ser9();
}
