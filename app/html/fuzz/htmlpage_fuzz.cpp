// Fuzz target of the page reader: an untouched page is written back byte for byte; a page with
// its references rewritten (as the collection and the rebasing do) reads again, and any text
// written as a reference reads back as written.
#include "app/html/htmldocument.h"
#include "app/html/resourcecollector.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    HtmlDocument document(page);
    if (document.ToHtml() != page)
        std::abort();
    const std::string value = "a&b\"c'd<e>f";
    for (const char* tag : {"img", "a", "frame", "script", "link", "embed"})
        for (HtmlElement* element : document.Elements(tag))
            element->Set("src", value);
    HtmlDocument again(document.ToHtml());
    HtmlDocument single("<img src=\"x\">");
    single.Elements("img").front()->Set("src", page);
    if (HtmlDocument(single.ToHtml()).Elements("img").front()->Get("src") != page)
        std::abort();
    ResourceCollector collector("/nonexistent/base/", "files");
    collector.RebaseDocument(again, "/nonexistent/page/page.html", "/nonexistent/old/page.html");
    again.ToHtml();
    return 0;
}
