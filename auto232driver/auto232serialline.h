#pragma once
// The serial line of the Auto232 driver: opens the line raw, writes the program's data records
// as lines, and reads the outside computer's lines on a thread of its own, handing each event
// block to the poster. Blocks are kept in a ring, as the program reads a block after the post.
#include "auto232driver/protocol/auto232wire.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class Auto232SerialLine {
public:
    // Answer of Open when the line cannot be opened.
    static constexpr std::int32_t kOpenFailed = 5;
    using Poster = std::function<void(const std::uint8_t* block)>;

    explicit Auto232SerialLine(Poster poster);
    // Stops the reader and closes the line.
    ~Auto232SerialLine();
    Auto232SerialLine(const Auto232SerialLine&) = delete;
    Auto232SerialLine& operator=(const Auto232SerialLine&) = delete;

    // Opens the line at the path (a terminal device) and starts the reader; 0 when opened.
    std::int32_t Open(const std::string& path);
    // Writes the data record (32 bytes) as its line.
    void Write(const std::uint8_t* record);

private:
    // Blocks in the ring: far more than the program ever has waiting.
    static constexpr std::size_t kRingSize = 256;
    // How often the reader looks at its stop flag, in milliseconds.
    static constexpr int kPollMs = 50;

    void ReadLoop();

    Poster poster;
    int fd = -1;
    std::atomic<bool> stopping{false};
    std::thread reader;
    std::mutex writing;
    std::array<auto232::EventBlock, kRingSize> ring{};
    std::size_t nextBlock = 0;
};
