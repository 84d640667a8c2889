/*
 * Turns an open code into a fixed sentence for the user; the strings are literals, so callers
 * never free them.
 */
#include "app/books/treestatus.h"

namespace TreeStatus {

const char* DescribeOpenError(int code) {
    switch (code) {
    case kOk:
    case kCreated:
        return "The book is ready.";
    case kNoMemory:
        return "There is not enough memory to open the book.";
    case kReadFailed:
        return "The book's files cannot be read.";
    case kWriteFailed:
        return "The book's files cannot be written.";
    case kDamaged:
        return "The book's files are damaged or are not book files.";
    // Takes kMissing, kCannotOpen and every code without a case above.
    default:
        return "The book's files are missing or cannot be opened.";
    }
}

} // namespace TreeStatus
