#pragma once
// A scoped cap on the size of files the process may write, for tests that need writes to fail
// as on a full disk.
#include <cstdint>

namespace plat {

// While it lives, writes that would carry a file past the byte limit fail (short or with an
// error) instead of stopping the process; the previous limit and signal handling come back on
// destruction.
class FileSizeLimit {
public:
    // Caps file sizes at limit bytes; IsActive tells whether the cap could be set.
    explicit FileSizeLimit(std::uint64_t limit);
    // Restores the previous limit and the previous handling of the size signal.
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the cap is in force.
    bool IsActive() const { return active_; }

private:
    std::uint64_t previousSoft_ = 0;
    void* previousHandler_ = nullptr;
    bool active_ = false;
};

} // namespace plat
