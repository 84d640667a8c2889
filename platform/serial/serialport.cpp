#include "platform/serial/serialport.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace plat {

namespace {

bool SpeedOf(int baud, speed_t& speed) {
    switch (baud) {
    case 9600:
        speed = B9600;
        return true;
    case 19200:
        speed = B19200;
        return true;
    case 38400:
        speed = B38400;
        return true;
    case 57600:
        speed = B57600;
        return true;
    case 115200:
        speed = B115200;
        return true;
    default:
        return false;
    }
}

// Waits for input on the descriptor; answers 1 when it is readable, 0 after the time, -1 on a
// failure or a hang-up without data.
int WaitReadable(int descriptor, int timeoutMs) {
    pollfd entry{descriptor, POLLIN, 0};
    for (;;) {
        const int ready = poll(&entry, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return ready;
        if (entry.revents & POLLIN)
            return 1;
        return -1;
    }
}

long ReadSome(int descriptor, std::uint8_t* buffer, std::size_t size, int timeoutMs) {
    if (descriptor < 0)
        return -1;
    const int ready = WaitReadable(descriptor, timeoutMs);
    if (ready <= 0)
        return ready;
    for (;;) {
        const ssize_t count = read(descriptor, buffer, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return 0;
        return count > 0 ? static_cast<long>(count) : -1;
    }
}

bool WriteAll(int descriptor, const std::uint8_t* bytes, std::size_t size) {
    if (descriptor < 0)
        return false;
    while (size > 0) {
        const ssize_t count = write(descriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

void MakeRaw(termios& settings) {
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
}

} // namespace

bool SerialPort::SetExclusive(bool on) {
    return descriptor >= 0 && ioctl(descriptor, on ? TIOCEXCL : TIOCNXCL) == 0;
}

int ProbeSerialDevice(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath.front() != '/')
        return ENOENT;
    const int opened = open(absolutePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0)
        return errno;
    // A holder with the privilege to open an exclusive line anyway still finds it taken.
    int exclusive = 0;
    const bool taken = ioctl(opened, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    close(opened);
    return taken ? EBUSY : 0;
}

bool SerialPort::Open(const std::string& absolutePath, int baud) {
    speed_t speed = B0;
    if (descriptor >= 0 || absolutePath.empty() || absolutePath.front() != '/' ||
        !SpeedOf(baud, speed))
        return false;
    const int opened = open(absolutePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0)
        return false;
    termios settings{};
    if (!isatty(opened) || tcgetattr(opened, &settings) != 0) {
        close(opened);
        return false;
    }
    MakeRaw(settings);
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    if (tcsetattr(opened, TCSANOW, &settings) != 0) {
        close(opened);
        return false;
    }
    tcflush(opened, TCIOFLUSH);
    descriptor = opened;
    return true;
}

void SerialPort::Close() {
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

long SerialPort::Read(std::uint8_t* buffer, std::size_t size, int timeoutMs) {
    return ReadSome(descriptor, buffer, size, timeoutMs);
}

bool SerialPort::Write(const std::uint8_t* bytes, std::size_t size) {
    return WriteAll(descriptor, bytes, size);
}

std::vector<std::string> ListSerialDevices(const std::string& folder) {
    std::vector<std::string> devices;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        devices.push_back(entry->path().string());
    std::sort(devices.begin(), devices.end());
    return devices;
}

bool PseudoTerminal::Open() {
    if (controller >= 0)
        return false;
    char name[256] = {};
    if (openpty(&controller, &device, name, nullptr, nullptr) != 0) {
        controller = device = -1;
        return false;
    }
    termios settings{};
    if (tcgetattr(controller, &settings) == 0) {
        MakeRaw(settings);
        tcsetattr(controller, TCSANOW, &settings);
    }
    fcntl(controller, F_SETFD, FD_CLOEXEC);
    fcntl(device, F_SETFD, FD_CLOEXEC);
    devicePath = name;
    return true;
}

void PseudoTerminal::Close() {
    if (controller >= 0)
        close(controller);
    if (device >= 0)
        close(device);
    controller = device = -1;
    devicePath.clear();
}

bool PseudoTerminal::Write(const std::uint8_t* bytes, std::size_t size) {
    return WriteAll(controller, bytes, size);
}

long PseudoTerminal::Read(std::uint8_t* buffer, std::size_t size, int timeoutMs) {
    return ReadSome(controller, buffer, size, timeoutMs);
}

} // namespace plat
