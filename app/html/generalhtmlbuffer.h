#pragma once
// CGeneralHTMLBuffer: an HTML page built as text. Short texts gather in a 16 KB block that is
// flushed into the page when it would overflow; longer texts go to the page directly. The
// whole page stays below 0x40000 bytes: a text that would reach that size is dropped and the
// buffer's error code becomes 15.
#include "framework/base/sstring.h"

#include <array>
#include <string>

class CGeneralHTMLBuffer {
public:
    // The bytes the block holds before it is flushed.
    static constexpr int kBlockSize = 0x4000;
    // The size the page never reaches.
    static constexpr unsigned kPageLimit = 0x40000;
    // The error code of a refused text.
    static constexpr int kErrorPageFull = 15;

    CGeneralHTMLBuffer() = default;

    // Adds the text; dropped whole (error code 15) when the page would reach its limit.
    void Append(const SString& text);
    // Flushes the block, then adds the character unless the page is at its limit.
    void AppendChar(char c);
    // The page head: doctype, HTML and HEAD tags, the title line when the title is not empty,
    // the generator, keyword and robot lines, the "expires" line on request, and the end of
    // the head. The caller writes the body tag.
    void WriteHead(const SString& title, bool expires);
    // The page end: "</BODY>" and "</HTML>", one line each.
    void WriteTail();
    // The page text: the flushed page followed by the text still in the block. A plain byte
    // string: a page may be longer than an SString holds.
    std::string GetText() const;
    // 0, or 15 once a text was refused.
    int GetError() const { return errorCode; }

private:
    // Moves the block's text to the page.
    void Flush();

    std::array<char, kBlockSize> block{};
    int blockLength = 0;
    std::string page;
    int errorCode = 0;
};
