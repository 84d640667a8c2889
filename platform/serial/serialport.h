#pragma once
// A serial line to an external device: a terminal device opened raw (no echo, no line editing,
// no signals) at a fixed speed with 8 data bits, no parity and one stop bit. Reads wait at most
// a given time, so a thread that reads can notice a request to stop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class SerialPort {
public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    // Closes the line.
    ~SerialPort() { Close(); }

    // Opens the device at the speed (9600, 19200, 38400, 57600 or 115200 baud) with 8N1 and
    // raw input; false when the path is not absolute, cannot be opened, is no terminal or the
    // speed is not one of those, or when a line is open already.
    bool Open(const std::string& absolutePath, int baud);
    void Close();
    bool IsOpen() const { return descriptor >= 0; }
    // Keeps every later opening of the device out while the line is open (on) or lets them in
    // again; false when no line is open or the device refuses.
    bool SetExclusive(bool on);

    // Reads up to size bytes, waiting at most timeoutMs for the first; answers the count read,
    // 0 when the time passed, -1 when the line failed or was hung up.
    long Read(std::uint8_t* buffer, std::size_t size, int timeoutMs);
    // Writes all bytes; false when the line failed.
    bool Write(const std::uint8_t* bytes, std::size_t size);

private:
    int descriptor = -1;
};

// Whether the serial device can be opened for the program's use: 0 when it can, else the
// system's error code (EBUSY when another holder keeps it for itself). The device is closed
// again at once.
int ProbeSerialDevice(const std::string& absolutePath);

// The serial devices named under the folder (normally "/dev/serial/by-id"), sorted by name, as
// absolute paths of the links there; empty when the folder is missing.
std::vector<std::string> ListSerialDevices(const std::string& folder = "/dev/serial/by-id");

// A pseudo-terminal pair: the device side (a path that a SerialPort opens) and the controlling
// side, which plays the device in tests.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() { Close(); }

    // Opens a new pair; false when the system has none to give.
    bool Open();
    void Close();
    // The path of the device side, empty before Open.
    const std::string& DevicePath() const { return devicePath; }
    // Writes to the device side's reader; false on failure.
    bool Write(const std::uint8_t* bytes, std::size_t size);
    // Reads what the device side wrote, waiting at most timeoutMs for the first byte; the
    // count read, 0 after the time, -1 on failure.
    long Read(std::uint8_t* buffer, std::size_t size, int timeoutMs);

private:
    int controller = -1;
    int device = -1; // kept open so that the pair lives while the port is closed and reopened
    std::string devicePath;
};

} // namespace plat
