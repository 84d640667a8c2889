#pragma once
// Code-page conversions between 8-bit text and wide text.
//
// Wide text is UTF-16 in `char16_t` units. The `wchar_t` forms serve callers that hold
// wide text in the platform's own `wchar_t`, which is 32 bits here: each element is one
// Unicode code point. Supported code pages: UTF-8 and the single-byte code pages (1250 to
// 1258, the DOS pages, Macintosh Roman 10000...).

namespace plat {

// The system's ANSI code page (1252).
inline constexpr unsigned CP_ACP = 0;
// The system's OEM code page (437).
inline constexpr unsigned CP_OEMCP = 1;
// The system's Macintosh code page (10000).
inline constexpr unsigned CP_MACCP = 2;
// The calling thread's ANSI code page (the same as CP_ACP).
inline constexpr unsigned CP_THREAD_ACP = 3;
// UTF-8.
inline constexpr unsigned CP_UTF8 = 65001;

// The number of the system's ANSI code page: 1252.
unsigned GetACP();

// Converts `length` bytes of `text` (-1: up to and including its terminating zero) in
// `codePage` into `wideCount` UTF-16 units at `wide`. Returns the number of units written,
// or with `wideCount` 0 the number needed; 0 when the code page is unknown or the room is
// too small. Unassigned bytes 0x80-0x9F of a single-byte code page become the C1 controls
// U+0080-U+009F; other undecodable bytes become U+FFFD.
int MultiByteToWideChar(unsigned codePage, const char* text, int length, char16_t* wide,
                        int wideCount);
// As above, writing one code point per `wchar_t`.
int MultiByteToWideChar(unsigned codePage, const char* text, int length, wchar_t* wide,
                        int wideCount);

// Converts `length` UTF-16 units (-1: up to and including the terminating zero) into
// `textCount` bytes of `codePage` at `text`. Returns the number of bytes written, or with
// `textCount` 0 the number needed; 0 when the code page is unknown or the room is too small.
// A character the code page lacks becomes "?" (U+FFFD in UTF-8 for a lone surrogate).
int WideCharToMultiByte(unsigned codePage, const char16_t* wide, int length, char* text,
                        int textCount);
// As above, reading one code point per `wchar_t`.
int WideCharToMultiByte(unsigned codePage, const wchar_t* wide, int length, char* text,
                        int textCount);

} // namespace plat
