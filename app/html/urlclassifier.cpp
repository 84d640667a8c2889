#include "app/html/urlclassifier.h"

#include "app/editor/htmllink.h"
#include "app/editor/htmllinkparser.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <vector>

namespace {
std::atomic<int> queryCounter{0};

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The path without a query or fragment.
std::string WithoutQuery(const std::string& path) {
    return path.substr(0, path.find_first_of("?#"));
}

// The path part of an absolute address "scheme://server/path" and the part before it.
void SplitServer(const std::string& url, std::string& server, std::string& path) {
    const std::size_t scheme = url.find("://");
    const std::size_t slash =
        scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    server = slash == std::string::npos ? url : url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
}

// "/a/./b/../c" becomes "/a/c"; ".." at the root stays at the root.
std::string NormalisePath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        const bool last = end == path.size();
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            if (last)
                parts.emplace_back();
        } else if (part == ".") {
            if (last)
                parts.emplace_back();
        } else {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}
// The end of a link call's tag: the first ',' after the prefix, else the first ')'.
std::size_t TagEnd(const std::string& text) {
    const std::size_t comma = text.find(',', kScriptLinkPrefixLength);
    return comma != std::string::npos ? comma : text.find(')', kScriptLinkPrefixLength);
}
} // namespace

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

UrlKind ClassifyUrl(const std::string& text) {
    if (StartsWith(text, "file://"))
        return UrlFile;
    if (StartsWith(text, "http://") || StartsWith(text, "https://"))
        return UrlHttp;
    if (StartsWith(text, "ftp://"))
        return UrlFtp;
    if (StartsWith(text, AHtmlLink::kCallPrefix))
        return UrlScriptLink;
    if (StartsWith(text, "javascript:"))
        return UrlScript;
    if (StartsWith(text, "mailto:"))
        return UrlMail;
    if (text.find(':') != std::string::npos)
        return UrlOther;
    return UrlRelative;
}

std::string UrlExtension(const std::string& path) {
    const std::string plain = WithoutQuery(path);
    const std::size_t slash = plain.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? plain : plain.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

int ClassifyExtension(const std::string& path) {
    static const std::array<const char*, 18> kExtensions{"",    "jpg", "avi", "wav", "pgn",  "rzf",
                                                         "rzh", "rzv", "gif", "js",  "css",  "zip",
                                                         "png", "txt", "wmv", "wma", "html", "htm"};
    const std::string extension = LowerAscii(UrlExtension(path));
    for (std::size_t k = 0; k < kExtensions.size(); ++k)
        if (extension == kExtensions[k])
            return static_cast<int>(k);
    return FileUnknown;
}

bool IsMediaFile(const std::string& extension) {
    const std::string lower = LowerAscii(extension);
    return lower == "avi" || lower == "wav" || lower == "wma" || lower == "wmv";
}

bool IsNotScriptUrl(const std::string& text) {
    return ClassifyUrl(text) != UrlScript;
}

std::string DecodePercent(std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto decode = [&text](int code) {
        const std::string escape{'%', kHex[code >> 4], kHex[code & 15]};
        // Each escape of the code is replaced once; the scan goes on after the character it
        // produced, so a "%" made by this code is not read again as the start of an escape.
        for (std::size_t at = text.find(escape); at != std::string::npos;
             at = text.find(escape, at + 1))
            text.replace(at, 3, 1, static_cast<char>(code));
    };
    for (int code = 0x01; code <= 0x30; ++code)
        decode(code);
    for (int code = 0x80; code <= 0xFF; ++code)
        decode(code);
    return text;
}

int NextQueryNumber() {
    return queryCounter.fetch_add(1);
}

std::string MakeQueryName(const std::string& url) {
    std::string text = url;
    DecodePercent(text);
    const std::size_t query = text.find('?');
    if (query == std::string::npos)
        return text;
    return text.substr(0, query) + std::to_string(NextQueryNumber());
}

std::string ResolveHttpReference(const std::string& base, const std::string& reference) {
    if (ClassifyUrl(reference) != UrlRelative)
        return reference;
    std::string server;
    std::string basePath;
    SplitServer(base, server, basePath);
    // "//server/path" keeps the base's scheme.
    if (reference.rfind("//", 0) == 0)
        return base.substr(0, base.find("//")) + reference;
    const std::size_t suffix = reference.find_first_of("?#");
    const std::string path = reference.substr(0, suffix);
    const std::string tail = suffix == std::string::npos ? "" : reference.substr(suffix);
    if (path.empty())
        return server + WithoutQuery(basePath) + tail;
    if (path[0] == '/')
        return server + NormalisePath(path) + tail;
    const std::string plainBase = WithoutQuery(basePath);
    const std::string folder = plainBase.substr(0, plainBase.rfind('/') + 1);
    return server + NormalisePath(folder + path) + tail;
}

std::string GetScriptLinkTag(const std::string& text) {
    if (!StartsWith(text, AHtmlLink::kCallPrefix))
        return std::string();
    const std::size_t end = TagEnd(text);
    return text.substr(kScriptLinkPrefixLength, end - kScriptLinkPrefixLength);
}

std::unique_ptr<AHtmlLink> ParseScriptLink(const std::string& text) {
    // The call is split as it stands: each argument's escapes, the writer's and any the browser
    // added, are decoded once by the link's parser, so an escaped comma stays in its argument.
    SString tag;
    SString arguments;
    if (!HtmlLinkParser::SplitCall(SString(text.c_str()), tag, arguments))
        return nullptr;
    return CreateHtmlLink(tag, arguments);
}
