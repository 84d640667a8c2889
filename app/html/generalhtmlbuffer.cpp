/*
 * Builds a page in two stages: short texts collect in the block, and Flush moves them to the page
 * string in order. The limit is checked against both parts together, so a text refused by Append
 * leaves both as they were. GetText joins the two parts without flushing.
 */
#include "app/html/generalhtmlbuffer.h"

#include <cstring>

void CGeneralHTMLBuffer::Flush() {
    if (blockLength == 0)
        return;
    page.append(block.data(), static_cast<std::size_t>(blockLength));
    blockLength = 0;
}

void CGeneralHTMLBuffer::Append(const SString& text) {
    const unsigned length = text.Len();
    if (page.size() + static_cast<std::size_t>(blockLength) + length >= kPageLimit) {
        errorCode = kErrorPageFull;
        return;
    }
    // One byte of the block stays free: with 16380 bytes held, a text of 3 still fits, while one
    // of 4 flushes the block first.
    if (static_cast<unsigned>(blockLength) + length > kBlockSize - 1)
        Flush();
    if (length <= kBlockSize - 1) {
        std::memcpy(block.data() + blockLength, text.GetStr(), length);
        blockLength += static_cast<int>(length);
    } else {
        // A text this long has made the test above flush, so the block is empty and the order is
        // kept.
        page.append(text.GetStr(), length);
    }
}

void CGeneralHTMLBuffer::AppendChar(char c) {
    Flush();
    if (page.size() + 1 >= kPageLimit) {
        errorCode = kErrorPageFull;
        return;
    }
    page.push_back(c);
}

void CGeneralHTMLBuffer::WriteHead(const SString& title, bool expires) {
    Append("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n");
    Append("<HTML>\n");
    Append("<HEAD>\n");
    if (title.Len() != 0) {
        Append("<TITLE>");
        Append(title);
        Append("</TITLE>\n");
    }
    Append("<META name=\"GENERATOR\" content=\"Ardenix HTML Publisher 2.0\">\n");
    Append("<META name=\"KEYWORDS\" content=\"chess, ardenix, game\">\n");
    Append("<META name=\"ROBOTS\" content=\"noindex\">\n");
    if (expires)
        Append("<META http-equiv=\"expires\" content=\"0\">\n");
    Append("</HEAD>\n");
}

void CGeneralHTMLBuffer::WriteTail() {
    Append("</BODY>\n");
    Append("</HTML>\n");
}

std::string CGeneralHTMLBuffer::GetText() const {
    return page + std::string(block.data(), static_cast<std::size_t>(blockLength));
}
