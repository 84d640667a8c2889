// The HTML view's script links and navigation: the program's link calls followed as links of
// the text editor, web pages taken as items, the steps through a page's game links, and the
// text rules for URLs, extensions and escapes.
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/textlinkdatabase.h"
#include "app/html/view/pagescript.h"
#include "app/html/view/rzhtmlview.h"

#include <array>
#include <atomic>
#include <string>

namespace {

// The known extensions by their row (row 0 stands for "no extension").
constexpr std::array<const char*, 18> kExtensions = {"",    "jpg", "avi", "wav", "pgn",  "rzf",
                                                     "rzh", "rzv", "gif", "js",  "css",  "zip",
                                                     "png", "txt", "wmv", "wma", "html", "htm"};

constexpr const char* kMediaExtensions[] = {"avi", "wav", "wma", "wmv"};

std::atomic<int> queryCounter{0};
// Set while a followed web page is being opened as an item.
bool storingWebPage = false;

std::function<bool(const SString&, const DirEntry&)>& WebPageOpener() {
    static std::function<bool(const SString&, const DirEntry&)> opener;
    return opener;
}

std::string LowerText(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool BeginsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The end of a script link's tag: the first "," from the tag on, else the first ")".
std::size_t TagEnd(const std::string& text) {
    const std::size_t comma = text.find(',', RZHtmlView::kScriptLinkPrefixLength);
    return comma != std::string::npos ? comma : text.find(')', RZHtmlView::kScriptLinkPrefixLength);
}

} // namespace

RZHtmlView::UrlKind RZHtmlView::ClassifyUrl(const SString& url) {
    const std::string text = url.GetStr();
    if (BeginsWith(text, "file://"))
        return UrlFile;
    if (BeginsWith(text, "http://"))
        return UrlHttp;
    if (BeginsWith(text, "ftp://"))
        return UrlFtp;
    if (BeginsWith(text, kScriptLinkPrefix))
        return UrlScriptLink;
    if (BeginsWith(text, "javascript:"))
        return UrlScript;
    if (BeginsWith(text, "mailto:"))
        return UrlMail;
    if (text.find(':') != std::string::npos)
        return UrlOther;
    return UrlRelative;
}

int RZHtmlView::ClassifyExtension(const SString& path) {
    const std::string text = path.GetStr();
    const std::size_t slash = text.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size())
        return kNoExtension;
    const std::string extension = LowerText(name.substr(dot + 1));
    for (std::size_t row = 1; row < kExtensions.size(); ++row)
        if (extension == kExtensions[row])
            return static_cast<int>(row);
    return kUnknownExtension;
}

bool RZHtmlView::IsMediaFile(const SString& extension) {
    const std::string text = LowerText(extension.GetStr());
    for (const char* media : kMediaExtensions)
        if (text == media)
            return true;
    return false;
}

SString RZHtmlView::DecodePercent(SString& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string value = text.GetStr();
    auto decode = [&value](int code) {
        const char escape[] = {'%', kDigits[code >> 4], kDigits[code & 15], 0};
        for (std::size_t at = value.find(escape); at != std::string::npos;
             at = value.find(escape, at + 1))
            value.replace(at, 3, 1, static_cast<char>(code));
    };
    for (int code = 1; code <= 0x30; ++code)
        decode(code);
    for (int code = 0x80; code <= 0xFF; ++code)
        decode(code);
    text = SString(value.c_str());
    return text;
}

int RZHtmlView::NextQueryNumber() {
    return queryCounter++;
}

SString RZHtmlView::MakeQueryName(const SString& url) {
    SString text = url;
    DecodePercent(text);
    const unsigned query = text.Search("?");
    if (query == StringNotFound)
        return text;
    SString name(text.GetStr(), 0, query);
    name += static_cast<long>(NextQueryNumber());
    return name;
}

SString RZHtmlView::GetScriptLinkTag(const SString& text) {
    const std::string value = text.GetStr();
    if (value.size() < kScriptLinkPrefixLength)
        return SString();
    const std::size_t end = TagEnd(value);
    return SString(value.substr(kScriptLinkPrefixLength, end - kScriptLinkPrefixLength).c_str());
}

std::unique_ptr<AHtmlLink> RZHtmlView::ParseScriptLink(const SString& text) {
    SString decoded = text;
    DecodePercent(decoded);
    const std::string value = decoded.GetStr();
    if (value.size() < kScriptLinkPrefixLength)
        return nullptr;
    const std::size_t end = TagEnd(value);
    if (end == std::string::npos)
        return nullptr;
    const SString tag(value.substr(kScriptLinkPrefixLength, end - kScriptLinkPrefixLength).c_str());
    const SString arguments(value.substr(end + 1).c_str());
    return CreateHtmlLink(tag, arguments);
}

bool RZHtmlView::ActivateScriptLink(const SString& text) {
    std::unique_ptr<AHtmlLink> link = ParseScriptLink(text);
    if (!link)
        return false;
    EditorLinkManager noDatabase;
    EditorLinkManager& owner = linkManager != nullptr ? *linkManager : noDatabase;
    const bool stream = link->GetKindCode() == AHtmlLink::KindStream;
    if (owner.GetDatabase() == nullptr && link->RequiresDatabase() && !stream)
        return false;
    link->SetOwnerWindow(this);
    if (stream)
        static_cast<HtmlStreamLink&>(*link).OpenStream(baseFolder.GetFull());
    else
        link->OpenInDatabase(owner);
    link->AfterOpen(this);
    return true;
}

void RZHtmlView::SetWebPageOpener(
    std::function<bool(const SString& url, const DirEntry& database)> opener) {
    WebPageOpener() = std::move(opener);
}

void RZHtmlView::OnBeforeNavigate(const SString& url, long, const SString&,
                                  const std::vector<std::uint8_t>&, const SString&, bool& cancel) {
    cancel = false;
    const std::string text = url.GetStr();
    if (text.size() > kScriptLinkPrefixLength && BeginsWith(text, kScriptLinkPrefix)) {
        cancel = ActivateScriptLink(url);
        return;
    }
    if (ClassifyUrl(url) != UrlHttp || ClassifyExtension(url) != kHtmlExtension || storingWebPage ||
        !WebPageOpener() || !databasePath.IsValid() || databasePath.GetFull().Len() == 0)
        return;
    storingWebPage = true;
    cancel = WebPageOpener()(url, databasePath);
    storingWebPage = false;
}

int RZHtmlView::StepIndex(int current, int count, bool forward, int steps) {
    const int moved = forward ? current + steps : current - steps;
    return ((moved % count) + count) % count;
}

std::vector<std::string> RZHtmlView::GetLinkAddresses() {
    std::vector<std::string> addresses;
    bool ok = false;
    const auto items = PageScript::ReadList(
        RunScript(PageScript::ListOf("Array.prototype.map.call(document.links, "
                                     "function (a) { return a.href; })"),
                  &ok));
    for (const auto& item : items) {
        SString address(item ? item->c_str() : "");
        DecodePercent(address);
        addresses.emplace_back(address.GetStr());
    }
    return addresses;
}

int RZHtmlView::StepGameLink(const SString& linkText, bool forward, SString& scriptCall,
                             int& value) {
    if (!GetDocument())
        return 0;
    const std::vector<std::string> links = GetLinkAddresses();
    const int count = static_cast<int>(links.size());
    int current = -1;
    for (int index = 0; index < count && current < 0; ++index)
        if (links[static_cast<std::size_t>(index)] == linkText.GetStr())
            current = index;
    if (current < 0)
        return -1;
    for (int step = 1; step < count; ++step) {
        const SString candidate(
            links[static_cast<std::size_t>(StepIndex(current, count, forward, step))].c_str());
        if (GetScriptLinkTag(candidate) != SString("tag_game"))
            continue;
        std::unique_ptr<AHtmlLink> link = ParseScriptLink(candidate);
        auto* game = dynamic_cast<HtmlGameLink*>(link.get());
        if (game == nullptr)
            continue;
        scriptCall = game->GetScriptCall();
        TextLinkDatabase* database = linkManager != nullptr ? linkManager->GetDatabase() : nullptr;
        if (database == nullptr || game->GetHeader() == nullptr)
            return -1;
        GameHeader header = *game->GetHeader();
        value = game->GetNumber();
        return database->FindByHeader(header, false);
    }
    return -1;
}
