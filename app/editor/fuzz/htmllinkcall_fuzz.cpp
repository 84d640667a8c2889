// Fuzz target of the link-call parsers: the input is a clicked link call. Every call that
// names a link is written again, and the link's own call must parse back to a link of the
// same kind; the argument escaping must read back what it wrote.
#include "app/editor/htmllink.h"
#include "app/editor/htmllinkparser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const SString call(input.c_str(), 0, static_cast<unsigned>(input.size()), true);
    const SString escaped = AHtmlLink::EscapeArgument(call);
    if (!(AHtmlLink::UnescapeArgument(escaped) == call))
        std::abort();
    SString tag;
    SString arguments;
    if (!HtmlLinkParser::SplitCall(call, tag, arguments))
        return 0;
    const std::unique_ptr<AHtmlLink> link = CreateHtmlLink(tag, arguments);
    if (!link)
        return 0;
    link->WriteAnchor();
    link->GetDescription();
    const SString again = link->GetScriptCall();
    if (again.Len() == 0)
        return 0;
    SString tagAgain;
    SString argumentsAgain;
    if (!HtmlLinkParser::SplitCall(again, tagAgain, argumentsAgain))
        std::abort();
    const std::unique_ptr<AHtmlLink> reread = CreateHtmlLink(tagAgain, argumentsAgain);
    if (!reread || reread->GetKindCode() != link->GetKindCode())
        std::abort();
    return 0;
}
