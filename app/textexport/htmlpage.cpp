/*
 * Sets the default background colour of a page and wraps its body text in a minimal HTML skeleton.
 */
#include "app/textexport/htmlpage.h"

namespace {

constexpr const char* kHtmlPageLineEnd = "\r\n";
constexpr const char* kHtmlDefaultBackground = "#FEFDE8";

} // namespace

void SetHtmlDefaultBgColor(StringPair& page) {
    page.second = kHtmlDefaultBackground;
}

std::string BuildHtmlPageStart(const StringPair& page) {
    std::string text = std::string("<html>") + kHtmlPageLineEnd + "<body";
    if (!page.second.empty())
        text += " bgcolor=\"" + page.second + "\"";
    // The body goes in as it stands, so it must already be finished HTML.
    text += std::string(">") + kHtmlPageLineEnd + page.first + kHtmlPageLineEnd + "</body>" +
            kHtmlPageLineEnd + "</html>" + kHtmlPageLineEnd;
    return text;
}
