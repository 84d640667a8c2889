#pragma once
// An HTML output that appends to a page buffer, so that a page written by a text and its links
// keeps the buffer's size limit.
#include "app/editor/htmloutput.h"
#include "app/html/generalhtmlbuffer.h"

class HtmlBufferOutput : public HtmlOutput {
public:
    // Appends to the buffer (borrowed).
    explicit HtmlBufferOutput(CGeneralHTMLBuffer& target) : buffer(target) {}
    void Write(std::string_view text) override {
        buffer.Append(
            SString(std::string(text).c_str(), 0, static_cast<unsigned>(text.size()), true));
    }
    using HtmlOutput::Write;

private:
    CGeneralHTMLBuffer& buffer;
};
