#pragma once
// The class library's 8-bit text object, as far as the framework's strings hand texts to it.
#include <string>

namespace plat {

// An owned, zero-terminated 8-bit text; the framework converts its own strings to and from it.
class CString {
public:
    // The empty text.
    CString() = default;
    // A copy of a zero-terminated text; a null pointer gives the empty text.
    CString(const char* text);
    // A copy of the first `length` bytes of `text` (zero bytes included).
    CString(const char* text, int length);

    // Number of bytes, not counting the terminating zero.
    int GetLength() const { return static_cast<int>(text_.size()); }
    // True when the text is empty.
    bool IsEmpty() const { return text_.empty(); }
    // The zero-terminated characters; valid until the object is changed or destroyed.
    const char* GetString() const { return text_.c_str(); }
    // The same as GetString, for code that hands the object where a text pointer is expected.
    operator const char*() const { return text_.c_str(); }

private:
    std::string text_;
};

} // namespace plat
