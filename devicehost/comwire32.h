#pragma once
// Comwire32, the device host library: drives external devices (electronic boards and other
// serial-line devices) through driver libraries. For each device the program hands it a
// parameter block; the library starts a thread for the device that loads the driver named in
// the block, binds its entry points Ser1 to Ser9, opens it, and from then on relays between
// the program and the driver through registered messages ("SrMess" followed by n, host
// message index 256 + n): the program posts to the device thread, the device thread posts to
// the program's window.
//
// The library uses the platform layer's message queue of the program that loads it (the
// program exports those functions), so both sides share one set of queues.
#include <cstddef>
#include <cstdint>

extern "C" {

// The host message index (256-287) of a registered message number; 0 for any other number.
std::int32_t Ser21(std::uint32_t message);
// The message number of a host message index; 0 outside 256-287 or for an index that has no
// registered message.
std::uint32_t Ser22(std::int32_t index);
// For drivers, on their device thread: posts the message of the index to the window, unless
// the device is stopping or the index has no message.
void Ser23(std::int32_t index, std::uint32_t window, std::uintptr_t wParam, std::intptr_t lParam);
// Starts the device thread on the parameter block (whose use count the program has raised);
// answers the thread's handle, all bits set when it could not be started.
std::uintptr_t Ser24(void* parameterBlock);
}

namespace Comwire32 {

// Host message indices.
enum HostMessage : std::int32_t {
    kMsgStop = 257,
    kMsgData = 259,
    kMsgFirstText = 260,
    kMsgSecondText = 261,
    kMsgStarted = 272,
    kMsgEnded = 273,
    kMsgFirstTextReply = 276,
    kMsgSecondTextReply = 277,
    kMsgDriverEvent = 278,
    kMsgStatus = 287,
};

// Layout of the device parameter block (804 bytes, the program's).
namespace DeviceParameterBlock {
constexpr std::uint32_t kSize = 804;
constexpr int kSizeField = 0;
// The number of data blocks (message 259) the device thread has copied so far, counted by the
// thread (an atomic word): the program keeps each block it posted until it has been copied.
constexpr int kDataBlocksRead = 4;
constexpr int kDeviceId = 8;
constexpr int kWindow = 12;
constexpr int kAppThread = 16;
constexpr int kDriverArgument1 = 20;
constexpr int kDriverArgument2 = 24;
constexpr int kUseCount = 28;
constexpr int kDeviceThread = 32;
constexpr int kDriverPath = 36;
constexpr int kDriverPathLength = 512;
constexpr int kParameterText = 548;
constexpr int kParameterTextLength = 256;
} // namespace DeviceParameterBlock

// Layout of the driver info block (120 bytes) handed to Ser1.
namespace DriverInfoBlock {
constexpr std::uint32_t kSize = 120;
constexpr int kDeviceId = 8;
constexpr int kWindow = 12;
constexpr int kWindow2 = 16;
constexpr int kText = 28;
constexpr int kTextLength = 92;
} // namespace DriverInfoBlock

// Layout of a reply block (224 bytes) posted with 276, 277 and 287.
namespace DeviceReplyBlock {
constexpr std::uint32_t kSize = 224;
constexpr int kDeviceId = 8;
constexpr int kWindow = 12;
constexpr int kKind = 20;
constexpr int kText = 24;
constexpr int kTextLength = 200;
constexpr int kOpenStatus = 24;
constexpr int kStatusWord = 28;
constexpr std::int32_t kKindFirstText = 1;
constexpr std::int32_t kKindSecondText = 2;
constexpr std::int32_t kKindStatus = 4;
} // namespace DeviceReplyBlock

// The device data record of message 259: 32 bytes copied for the driver, not interpreted.
namespace DeviceDataRecord {
constexpr int kSize = 32;
} // namespace DeviceDataRecord

// Open status of the kind-4 reply block.
enum OpenStatus : std::int32_t {
    kOpened = 0,
    kDriverRefused = 1,    // Ser5 answered non-zero
    kDriverIncomplete = 8, // an entry point Ser1-Ser9 is missing
    kDriverNotLoaded = 9,  // the driver library could not be loaded
};

// Stack size of every device thread.
constexpr std::size_t kDeviceThreadStack = 64 * 1024;
// The stack a device thread gets: 64 KB, more under the sanitizers, whose checks use stack.
constexpr std::size_t DeviceThreadStackSize() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return 8 * kDeviceThreadStack;
#else
    return kDeviceThreadStack;
#endif
}

} // namespace Comwire32
