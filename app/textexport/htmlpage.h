#pragma once
// The whole HTML page around a body text, on a page record (StringPair: the body, then the
// background colour; no colour gives a page without one).
#include "app/textexport/stringpair.h"

#include <string>

// The page's background becomes the program's pale default, "#FEFDE8".
void SetHtmlDefaultBgColor(StringPair& page);
// "<html>", "<body" with the bgcolor attribute when a colour is set, ">", the body, "</body>",
// "</html>", each followed by a carriage return and a line feed.
std::string BuildHtmlPageStart(const StringPair& page);
