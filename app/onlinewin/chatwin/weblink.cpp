#include "app/onlinewin/chatwin/weblink.h"

#include "platform/system/sysinfo.h"

#include <algorithm>
#include <cctype>

namespace {

// Texts up to this length hold no address worth opening.
constexpr unsigned kMinTextLength = 10;
constexpr const char* kSchemes[] = {"http://", "https://"};

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool IsAddressCharacter(unsigned char c) {
    // Printable ASCII without blanks, quotes and angle brackets, which end an address in text.
    return c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>';
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string FindChatWebAddress(const SString& text) {
    if (text.Len() <= kMinTextLength)
        return {};
    const std::string line = text.GetStr();
    const std::string lower = Lower(line);
    std::size_t start = std::string::npos;
    std::size_t schemeLength = 0;
    for (const char* scheme : kSchemes) {
        const std::size_t at = lower.find(scheme);
        if (at != std::string::npos && at < start) {
            start = at;
            schemeLength = std::string(scheme).size();
        }
    }
    if (start == std::string::npos)
        return {};
    std::size_t end = start;
    while (end < line.size() && IsAddressCharacter(static_cast<unsigned char>(line[end])))
        ++end;
    // An address needs a host behind its scheme.
    const std::size_t host = start + schemeLength;
    if (end <= host || line[host] == '/')
        return {};
    return line.substr(start, end - start);
}

bool OpenChatWebLink(const SString& text) {
    const std::string address = FindChatWebAddress(text);
    if (address.empty())
        return false;
    if (Opener())
        return Opener()(address);
    // The address is one argument of its own: no shell sees it.
    return plat::StartDetachedProcess("xdg-open", {address});
}

void SetChatWebOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}
