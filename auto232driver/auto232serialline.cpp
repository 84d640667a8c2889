/*
 * Carries records and events between the program and a terminal device. Open prepares the
 * descriptor and starts ReadLoop on its own thread, while Write runs on the caller's thread. Bytes
 * read become events, then ring blocks, whose addresses go to the poster on the reader thread.
 */
#include "auto232driver/auto232serialline.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

Auto232SerialLine::Auto232SerialLine(Poster eventPoster) : poster(std::move(eventPoster)) {}

// The join comes before the close, so the reader never polls a closed descriptor.
Auto232SerialLine::~Auto232SerialLine() {
    stopping = true;
    if (reader.joinable())
        reader.join();
    if (fd >= 0)
        close(fd);
}

// Call once per object: assigning to a thread that is still running ends the program.
std::int32_t Auto232SerialLine::Open(const std::string& path) {
    if (path.empty())
        return kOpenFailed;
    fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || !isatty(fd)) {
        if (fd >= 0)
            close(fd);
        fd = -1;
        return kOpenFailed;
    }
    termios raw{};
    if (tcgetattr(fd, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(fd, TCSANOW, &raw);
    }
    reader = std::thread(&Auto232SerialLine::ReadLoop, this);
    return 0;
}

void Auto232SerialLine::Write(const std::uint8_t* record) {
    const std::string text = auto232::FormatDataRecord(record);
    std::lock_guard<std::mutex> hold(writing);
    std::size_t sent = 0;
    // A short write continues from sent; an error other than EINTR drops the rest of the record.
    while (fd >= 0 && sent < text.size()) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

void Auto232SerialLine::ReadLoop() {
    auto232::LineReader lines;
    std::vector<auto232::Event> events;
    std::uint8_t buffer[256];
    while (!stopping) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, kPollMs);
        if (ready <= 0)
            continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // After a hangup poll returns at once, so without the sleep this loop would spin.
        if (n <= 0) {
            // The outside computer went away: the line stays quiet until the driver closes.
            if (wait.revents & (POLLHUP | POLLERR))
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        events.clear();
        lines.Feed(buffer, static_cast<std::size_t>(n), events);
        for (const auto232::Event& event : events) {
            // A posted address keeps its event until 256 later ones have wrapped round to the same
            // slot.
            auto232::EventBlock& block = ring[nextBlock];
            nextBlock = (nextBlock + 1) % kRingSize;
            block = auto232::MakeEventBlock(event);
            poster(block.data());
        }
    }
}
