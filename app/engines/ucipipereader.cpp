/*
 * Cuts incoming bytes into cleaned lines; the state between calls lets a line arrive split over
 * several Append calls.
 */
#include "app/engines/ucipipereader.h"

namespace ChessEngineUCI {

void UCIPipeReader::Append(const char* bytes, std::size_t count, const LineHandler& onLine) {
    if (closing)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            EndLine(onLine);
            continue;
        }
        if (skipping)
            continue;
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (kept == 0 || line[kept - 1] == ' '))
            continue;
        if (kept == kMaxKept) {
            // The line is full: it goes on cut, and the rest of it is skipped.
            onLine(line, kept);
            kept = 0;
            skipping = true;
            continue;
        }
        line[kept++] = c;
    }
}

void UCIPipeReader::EndLine(const LineHandler& onLine) {
    if (skipping) {
        skipping = false;
        kept = 0;
        return;
    }
    // A line of exactly 1,023 characters has no room for the line feed and goes on without it. An
    // empty line counts 1 here and is dropped, as is the second end of "\r\n".
    if (kept < kMaxKept)
        line[kept++] = '\n';
    if (kept > 1)
        onLine(line, kept);
    kept = 0;
}

} // namespace ChessEngineUCI
