// The Auto232 link's driver, loaded by the device host: it opens the serial line named in the
// device's parameter text (or the serial port of its number), writes the program's data records to
// it as lines and, on a reader thread of its own, posts the outside computer's events to the
// program's window (index 278).
#include "auto232driver/auto232serialline.h"
#include "devicehost/comwire32.h"
#include "devicehost/devicedriver.h"

#include <cstring>
#include <memory>
#include <string>

#define DRIVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The line of the device whose thread calls: the host calls every entry point on the thread of
// its device, and two devices of this driver share the one loaded library.
thread_local std::unique_ptr<Auto232SerialLine> line;

std::uint32_t InfoWord(const void* block, int offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(block) + offset, 4);
    return value;
}

// The serial line's path, from the parameter text of the info block and the port's number.
std::string SerialPath(const void* info, std::int32_t port) {
    const char* text = static_cast<const char*>(info) + Comwire32::DriverInfoBlock::kText;
    return auto232::LinePath(
        std::string(text, strnlen(text, Comwire32::DriverInfoBlock::kTextLength)), port);
}

} // namespace

DRIVER_EXPORT std::int32_t Ser1(void* info, std::int32_t port, std::int32_t) {
    if (info == nullptr)
        return Auto232SerialLine::kOpenFailed;
    const std::uint32_t window = InfoWord(info, Comwire32::DriverInfoBlock::kWindow);
    const std::uint32_t device = InfoWord(info, Comwire32::DriverInfoBlock::kDeviceId);
    line = std::make_unique<Auto232SerialLine>([window, device](const std::uint8_t* block) {
        Ser23(Comwire32::kMsgDriverEvent, window, device, reinterpret_cast<std::intptr_t>(block));
    });
    const std::int32_t status = line->Open(SerialPath(info, port));
    if (status != 0)
        line.reset();
    return status;
}

DRIVER_EXPORT void Ser2() {
    line.reset();
}

DRIVER_EXPORT void Ser3() {}
DRIVER_EXPORT void Ser4() {}

DRIVER_EXPORT std::int32_t Ser5() {
    return 0;
}

DRIVER_EXPORT const char* Ser6() {
    return "Auto232";
}

DRIVER_EXPORT const char* Ser7() {
    return "Auto232 link to an outside chess computer";
}

DRIVER_EXPORT void Ser8(void* data) {
    if (line && data != nullptr)
        line->Write(static_cast<const std::uint8_t*>(data));
}

// Asked before a line is open (the program's list of drivers), the driver's capabilities: it can
// be unloaded after automatic play (0x01), and it takes the path of its line as the server name
// (0x02), for lines that are no numbered serial port. Once the line is open, the status word
// with its ready bit.
DRIVER_EXPORT std::int32_t Ser9() {
    constexpr std::int32_t kUnloadable = 0x01;
    constexpr std::int32_t kLineByName = 0x02;
    return line ? 1 : kUnloadable | kLineByName;
}
