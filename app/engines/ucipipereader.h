#pragma once
// Cuts a UCI engine's output into lines as the parser wants them: tabs become spaces, a
// carriage return or a line feed ends a line (which then ends with one line feed), leading
// spaces and repeated spaces are dropped, and a line keeps at most 1,023 characters.
#include <atomic>
#include <cstddef>
#include <functional>

namespace ChessEngineUCI {

class UCIPipeReader {
public:
    // Most characters a line keeps, its line feed included.
    static constexpr std::size_t kMaxKept = 1023;
    // Receives each line (not terminated; ends with '\n' unless it was cut).
    using LineHandler = std::function<void(const char* line, std::size_t length)>;

    // Feeds bytes as they came from the pipe; complete lines go to the handler. A line longer
    // than kMaxKept is handed on cut, once, and the rest of it up to its line end is skipped,
    // so an endless line neither stalls nor grows the reader.
    void Append(const char* bytes, std::size_t count, const LineHandler& onLine);
    // Marks the reader as closing (from any thread): no further bytes are cut into lines and
    // the reading thread ends at its next read.
    void RequestClose() { closing = true; }
    bool IsClosing() const { return closing; }

private:
    void EndLine(const LineHandler& onLine);

    char line[kMaxKept + 1] = {};
    std::size_t kept = 0;
    bool skipping = false;
    std::atomic<bool> closing{false};
};

} // namespace ChessEngineUCI
