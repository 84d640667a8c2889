// Fuzz target of the HTML view's link-call parser: the input is the address of a clicked link.
// The tag read is a piece of the address; a call that names a link is written again, and the
// link's own call must read back through the view to a link of the same kind.
#include "app/html/urlclassifier.h"

#include "app/editor/htmllink.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    const std::string tag = GetScriptLinkTag(address);
    if (!tag.empty() && address.find(tag) == std::string::npos)
        std::abort();
    const std::unique_ptr<AHtmlLink> link = ParseScriptLink(address);
    if (!link)
        return 0;
    link->WriteAnchor();
    link->GetDescription();
    const std::string again = link->GetScriptCall().GetStr();
    if (again.empty())
        return 0;
    const std::unique_ptr<AHtmlLink> reread = ParseScriptLink(again);
    if (!reread || reread->GetKindCode() != link->GetKindCode())
        std::abort();
    return 0;
}
