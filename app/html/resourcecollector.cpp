/*
 * Copies the resources an HTML page refers to into one folder and points the page at the copies.
 * CollectPage prepares a collector and a parsed document, and CollectFiles runs the collection
 * steps over them. Most steps go through CollectAttribute, while anchors call FetchResource
 * directly because a link call has to be rewritten as a whole. FetchResource picks a download, a
 * local copy or nothing by the kind of address, and an empty answer leaves the page's reference
 * unchanged. The location must be set before collecting, since relative references resolve against
 * it. RebaseDocument is a separate path that fetches nothing and only rewrites addresses.
 */
#include "app/html/resourcecollector.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/direntrylist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/htmllink.h"
#include "app/html/urlclassifier.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr std::uint16_t kCollectedTag = 1;

std::string WithSlash(std::string folder) {
    // An empty folder stays empty: adding a slash would turn an empty filesFolder into "/" and
    // make the references written into the page absolute.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The text up to and including its last '/'.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that a name can be appended directly: "/home/u/page.htm" gives
    // "/home/u/", and a bare "page.htm" gives an empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsLocalPath(const std::string& text) {
    return !text.empty() && text[0] == '/';
}

// A local path of a "file://" address or a plain local path; empty for anything else.
std::string LocalPathOf(const std::string& address) {
    if (address.rfind("file://", 0) == 0) {
        std::string path = address.substr(7);
        return DecodePercent(path);
    }
    return IsLocalPath(address) ? address : std::string();
}

// True when the path lies inside the folder (after "." and "..", and links, are resolved).
bool IsInsideFolder(const std::string& path, const std::string& folder) {
    // Two absolute paths are required; a relative one would be resolved against the program's
    // working directory, which has nothing to do with the page.
    if (!IsLocalPath(path) || !IsLocalPath(folder))
        return false;
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist, so a missing file does
    // not end in an error here. It resolves links in the part that does exist, which a plain
    // comparison of the texts would miss.
    const fs::path file = fs::weakly_canonical(fs::path(path).lexically_normal(), error);
    if (error)
        return false;
    const fs::path root = fs::weakly_canonical(fs::path(folder).lexically_normal(), error);
    if (error)
        return false;
    const fs::path relative = file.lexically_relative(root);
    // For the folder /home/u/page, the path /home/u/page/../x.txt becomes /home/u/x.txt, whose
    // relative form "../x.txt" starts with ".." and is refused. A relative form of "." is the
    // folder itself, not a file in it.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The name a resource's copy takes: the address's last component, with a query replaced by
// the query counter's value; empty when the address names no file.
std::string ResourceName(const std::string& url) {
    std::string text = url;
    const std::size_t query = text.find('?');
    if (query != std::string::npos)
        text = text.substr(0, query) + std::to_string(NextQueryNumber());
    const std::size_t slash = text.find_last_of("/\\");
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    // These two would name a folder rather than a file once joined to the collection folder.
    // Callers treat the empty name as nothing to fetch.
    if (name == "." || name == "..")
        name.clear();
    return name;
}

// Reads the whole file in binary mode, so line ends are kept as they are. A file that cannot be
// opened gives an empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// Sets the flag for the lifetime of the guard.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag(flag) { flag = true; }
    // The flag is cleared, not put back to its earlier value, so a guard belongs only where the
    // flag was false before. CollectFrames checks that first.
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
};
} // namespace

// Both folders pass through WithSlash, so the other methods can build paths by plain
// concatenation: baseFolder + filesFolder + name.
ResourceCollector::ResourceCollector(std::string baseFolder, std::string filesFolder)
    : baseFolder(WithSlash(std::move(baseFolder))), filesFolder(WithSlash(std::move(filesFolder))) {
    // Every fetch asks for any text kind and names the program.
    fetcher.AddRequestHeaders(std::string("Accept: text/*\r\nUser-Agent: ") + plat::kInternetAgent +
                                  "\r\n",
                              plat::HTTP_ADDREQ_FLAG_ADD_IF_NEW);
}

// Defined here because the header only forward-declares FeedBackObject, and the unique_ptr needs
// the complete type to delete it.
ResourceCollector::~ResourceCollector() = default;

std::string ResourceCollector::CollectPage(const std::string& html, const std::string& address,
                                           const std::string& baseFolder,
                                           const std::string& filesFolder,
                                           DirEntryList& collected) {
    ResourceCollector collector(baseFolder, filesFolder);
    std::error_code ignored;
    // The folder has to exist before the first resource arrives, since copy_file does not create
    // missing folders. The collector's own members are used because they carry the closing slash.
    // An error is not reported here.
    fs::create_directories(collector.baseFolder + collector.filesFolder, ignored);
    collector.SetLocation(address);
    HtmlDocument document(html);
    document.SetLocation(address);
    // The address serves both as the page's path and as the page text. The steps change the
    // document in place, so ToHtml must come after them.
    collector.CollectFiles(document, address, address, collected);
    return document.ToHtml();
}

std::string ResourceCollector::LocalPageFolder() const {
    // LocalPathOf answers an empty text for a web address, and FolderOf keeps it empty, so a page
    // from the web has no local folder to read from.
    return FolderOf(LocalPathOf(location));
}

// Maps one address to a file in the collection folder and answers the reference to it. The kind of
// address decides the route; for local files the allowed folder is worked out first and handed to
// CopyLocalFile, which refuses paths outside it.
std::string ResourceCollector::FetchResource(const std::string& url, std::string& scriptCallOut,
                                             const std::string& pageFolder) {
    if (url.empty())
        return std::string();
    // Called before the address is classified, so the display can open even for an address that
    // then brings nothing.
    ShowProgress();
    // Local files are read only from inside the page's own folder.
    const std::string allowed = IsLocalPath(pageFolder) ? pageFolder : LocalPageFolder();
    switch (ClassifyUrl(url)) {
    case UrlRelative: {
        // On a web page a relative reference becomes a full address and goes through the switch
        // again, where the rules for that kind of address apply.
        if (ClassifyUrl(location) == UrlHttp)
            return FetchResource(ResolveHttpReference(location, url), scriptCallOut, pageFolder);
        // Without a local folder there is nothing to read from, and a reference starting with '#'
        // is a place in the page, not a file.
        if (allowed.empty() || url[0] == '#')
            return std::string();
        // A query or fragment is not part of a file's name on disk: "pic.gif?x=1#top" is read from
        // "pic.gif". The copy's name is still taken from the full reference.
        std::string path = url.substr(0, url.find_first_of("?#"));
        DecodePercent(path);
        const std::string name = ResourceName(url);
        return name.empty()
                   ? std::string()
                   : CopyLocalFile(IsLocalPath(path) ? path : allowed + path,
                                   baseFolder + filesFolder + name, filesFolder + name, allowed);
    }
    case UrlFile: {
        std::string path = LocalPathOf(url);
        // A path below the collection's base folder is read from the same place below the page's
        // folder. With the base /data/ and the page folder /home/u/, "/data/img/a.gif" is read
        // from "/home/u/img/a.gif".
        if (baseFolder.size() < path.size() && path.compare(0, baseFolder.size(), baseFolder) == 0)
            path = allowed + path.substr(baseFolder.size());
        const std::string name = ResourceName(url);
        return name.empty() ? std::string()
                            : CopyLocalFile(path, baseFolder + filesFolder + name,
                                            filesFolder + name, allowed);
    }
    case UrlHttp: {
        // An address whose extension is not recognised is left on the web, and the page keeps its
        // original reference.
        if (ClassifyExtension(url) == FileUnknown)
            return std::string();
        const std::string name = ResourceName(url);
        return name.empty() ? std::string()
                            : FetchHttp(url, baseFolder + filesFolder + name, filesFolder + name);
    }
    case UrlScriptLink:
        return FetchScriptLink(url, scriptCallOut, allowed);
    case UrlScript:
    case UrlMail:
    case UrlFtp:
    case UrlOther:
        return std::string();
    }
    return std::string();
}

std::string ResourceCollector::FetchRelativeTo(const std::string& url,
                                               const std::string& pageFolder) {
    std::string ignored;
    return FetchResource(url, ignored, pageFolder);
}

std::string ResourceCollector::FetchHttp(const std::string& url, const std::string& localPath,
                                         const std::string& reference) {
    const long status = fetcher.Fetch(url, localPath, plat::INTERNET_FLAG_EXISTING_CONNECT);
    if (status == 200)
        return reference;
    // With a status of 0 no message appears, and the empty answer makes the caller leave the
    // attribute as it was.
    if (status == 0)
        return std::string();
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetPlainMessageText(kDownloadFailedMessage) + ": " +
                            SString(url.c_str()));
    return reference;
}

// Copies a file into the collection if it lies inside the page's folder. The check sits here, so
// relative references, file addresses and link calls all pass through it before anything is
// copied.
std::string ResourceCollector::CopyLocalFile(const std::string& path, const std::string& localPath,
                                             const std::string& reference,
                                             const std::string& pageFolder) {
    if (!IsInsideFolder(path, pageFolder))
        return std::string();
    std::error_code ignored;
    // Source and target can be one file when the collection folder is the page's own. A target
    // that does not exist yet makes equivalent answer false, so a first copy goes ahead.
    if (!fs::equivalent(path, localPath, ignored))
        fs::copy_file(path, localPath, fs::copy_options::overwrite_existing, ignored);
    return reference;
}

std::string ResourceCollector::FetchScriptLink(const std::string& url, std::string& scriptCall,
                                               const std::string& pageFolder) {
    const std::unique_ptr<AHtmlLink> link = ParseScriptLink(url);
    // Only link calls to stream files name something to copy. A call that cannot be parsed,
    // another kind of link or a page without a local folder yields nothing.
    if (!link || link->GetKindCode() != AHtmlLink::KindStream || pageFolder.empty())
        return std::string();
    std::string file = Text(link->GetFile());
    if (!IsLocalPath(file))
        file = pageFolder + file;
    const std::string name = ResourceName(file);
    if (name.empty() ||
        CopyLocalFile(file, baseFolder + filesFolder + name, filesFolder + name, pageFolder)
            .empty())
        return std::string();
    const std::string reference = filesFolder + name;
    // The link is pointed at the copy before the call text is built, so the call names the new
    // place. The caller gets both: the reference for the list of copies and the call for the href.
    link->SetFile(SString(reference.c_str()));
    scriptCall = Text(link->GetScriptCall());
    return reference;
}

// Works on the text of the link alone and fetches nothing. An empty answer tells RewriteLinks to
// leave the href unchanged.
std::string ResourceCollector::LocalizeHref(const std::string& href, const std::string& pagePath) {
    // A link to a place in the page itself stays.
    if (!href.empty() && href[0] == '#')
        return href;
    const std::string text = MakeQueryName(href);
    switch (ClassifyUrl(href)) {
    case UrlRelative:
        return FolderOf(pagePath) + text;
    case UrlScriptLink: {
        const std::unique_ptr<AHtmlLink> link = ParseScriptLink(text);
        if (!link)
            return href;
        if (link->GetKindCode() != AHtmlLink::KindStream)
            return std::string();
        const std::string file = Text(link->GetFile());
        // A file with a colon or a leading slash already names its full place, so only a plain
        // relative name is joined to the page's folder.
        if (file.find(':') == std::string::npos && !IsLocalPath(file))
            link->SetFile(SString((FolderOf(pagePath) + file).c_str()));
        return Text(link->GetScriptCall());
    }
    default:
        return href;
    }
}

void ResourceCollector::List(const std::string& reference, DirEntryList& collected) const {
    // The reference is relative to baseFolder, so joining the two gives the full path. A resource
    // used twice in a page is listed once.
    collected.AddIfMissing(DirEntry(SString((baseFolder + reference).c_str())), kCollectedTag);
}

void ResourceCollector::CollectAttribute(HtmlElement& element, const char* attribute,
                                         const std::string& pageFolder, DirEntryList& collected) {
    const std::optional<std::string> reference = element.Get(attribute);
    if (!reference || reference->empty())
        return;
    // The copy is listed even when its reference equals the one already in the page; in that case
    // only the rewriting is left out.
    const std::string copy = FetchRelativeTo(*reference, pageFolder);
    if (copy.empty())
        return;
    List(copy, collected);
    if (copy != *reference)
        element.Set(attribute, copy);
}

bool ResourceCollector::CollectFiles(HtmlDocument& document, const std::string& pagePath,
                                     const std::string& pageText, DirEntryList& collected) {
    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {"Images", [&] { return CollectImages(document, pagePath, collected); }},
        {"Links", [&] { return CollectLinks(document, collected); }},
        {"Scripts", [&] { return CollectScripts(document, pagePath, collected); }},
        {"Embeds", [&] { return CollectEmbeds(document, collected); }},
        {"Frames", [&] { return CollectFrames(document, pagePath, pageText, collected); }},
        {"Stylesheets", [&] { return CollectStyleSheets(document, pagePath, collected); }},
    };
    // Set before the first step, because ShowProgress needs the count when a fetch opens the
    // display.
    stepCount = static_cast<std::int32_t>(std::size(steps));
    bool result = true;
    for (const Step& step : steps) {
        stepName = step.name;
        // Until a resource has been fetched there is no display, and ShowProgress sets the name of
        // the current step when it opens one.
        if (display)
            display->SetMainText(SString(stepName), true);
        if (!step.run()) {
            result = false;
            break;
        }
    }
    // Clearing both ends the run: without a step name, a later FetchResource outside a collection
    // opens no display.
    display.reset();
    stepName = nullptr;
    return result;
}

void ResourceCollector::ShowProgress() {
    if (display || stepName == nullptr)
        return;
    // The display opens with the first resource fetched: a page with nothing to bring
    // shows none.
    display = std::make_unique<FeedBackObject>(stepCount, SString("Collect files"));
    display->SetMainText(SString(stepName), true);
}

bool ResourceCollector::CollectImages(HtmlDocument& document, const std::string& pagePath,
                                      DirEntryList& collected) {
    for (HtmlElement* image : document.Elements("img")) {
        CollectAttribute(*image, "src", FolderOf(pagePath), collected);
        CollectAttribute(*image, "dynsrc", FolderOf(pagePath), collected);
    }
    return true;
}

bool ResourceCollector::CollectLinks(HtmlDocument& document, DirEntryList& collected) {
    for (HtmlElement* anchor : document.Elements("a")) {
        const std::string href = anchor->Get("href").value_or(std::string());
        const std::string extension = LowerAscii(UrlExtension(href));
        // Skipped here are empty and script addresses, pages, web addresses and links to a place
        // in a page. An href with exactly one '#', such as "doc.pdf#part", counts as such a link
        // whatever its extension. The extension is lowercased first, so "HTML" matches too.
        if (href.empty() || !IsNotScriptUrl(href) || extension == "htm" || extension == "html" ||
            ClassifyUrl(href) == UrlHttp || href.find("#Anker") != std::string::npos ||
            std::count(href.begin(), href.end(), '#') == 1)
            continue;
        // Declared inside the loop on purpose: FetchResource sets it only for link calls, so a
        // call kept from an earlier anchor would end up in the next plain link.
        std::string scriptCall;
        // The empty page folder makes FetchResource use the folder of the page's own location.
        const std::string copy = FetchResource(href, scriptCall, std::string());
        if (copy.empty())
            continue;
        List(copy, collected);
        if (copy != href)
            anchor->Set("href", scriptCall.empty() ? copy : scriptCall);
    }
    return true;
}

bool ResourceCollector::CollectScripts(HtmlDocument& document, const std::string& pagePath,
                                       DirEntryList& collected) {
    for (HtmlElement* script : document.Elements("script"))
        CollectAttribute(*script, "src", FolderOf(pagePath), collected);
    return true;
}

bool ResourceCollector::CollectEmbeds(HtmlDocument& document, DirEntryList& collected) {
    for (HtmlElement* embed : document.Elements("embed"))
        if (IsMediaFile(UrlExtension(embed->Get("src").value_or(std::string()))))
            CollectAttribute(*embed, "src", std::string(), collected);
    return true;
}

bool ResourceCollector::CollectFrames(HtmlDocument& document, const std::string& pagePath,
                                      const std::string& pageText, DirEntryList& collected) {
    // Frames are followed one level deep. The inner collector below starts with this flag set, so
    // its own frame step returns at once and frame pages that refer to each other cannot recurse
    // without end.
    if (collectingFrames)
        return true;
    FlagGuard guard(collectingFrames);
    for (HtmlElement* frame : document.Elements("frame")) {
        const std::string source = frame->Get("src").value_or(std::string());
        CollectAttribute(*frame, "src", FolderOf(pagePath), collected);
        const std::string copy = frame->Get("src").value_or(std::string());
        // An unchanged source means the frame's page was not brought under a new reference, so
        // there is no copy to work on.
        if (copy == source || copy.empty())
            continue;
        // The frame's page lies in the files folder: its own copies go beside it.
        ResourceCollector inner(baseFolder + filesFolder, std::string());
        inner.collectingFrames = true;
        // Relative references in the frame's page belong to the address it came from, not to its
        // copy, so the location is built from the old source.
        inner.SetLocation(ClassifyUrl(location) == UrlHttp ? ResolveHttpReference(location, source)
                                                           : LocalPageFolder() + source);
        // With the base /d/ and the files folder P_Files/, the copy is /d/P_Files/menu.htm. The
        // inner collector's base is /d/P_Files/ with no files folder, so an image in that page is
        // stored beside it and referred to as plain "logo.gif".
        const std::string framePath = baseFolder + copy;
        HtmlDocument frameDocument(ReadFile(framePath));
        inner.CollectFiles(frameDocument, inner.location, pageText, collected);
        // The copy is read completely and closed before this line truncates it and writes the
        // rewritten page in its place.
        std::ofstream(framePath, std::ios::binary | std::ios::trunc) << frameDocument.ToHtml();
    }
    return true;
}

bool ResourceCollector::CollectStyleSheets(HtmlDocument& document, const std::string& pagePath,
                                           DirEntryList& collected) {
    for (HtmlElement* link : document.Elements("link"))
        if (LowerAscii(link->Get("rel").value_or(std::string())).find("stylesheet") !=
            std::string::npos)
            CollectAttribute(*link, "href", FolderOf(pagePath), collected);
    return true;
}

bool ResourceCollector::RebaseImages(HtmlDocument& document, const std::string& pagePath,
                                     const std::string& oldPageText) {
    // Folders are compared in lower case. Lowering ASCII letters keeps the length, so old.size()
    // is also the right place to cut the source in its original spelling.
    const std::string old = LowerAscii(FolderOf(oldPageText));
    const std::string newFolder = FolderOf(pagePath);
    for (HtmlElement* image : document.Elements("img")) {
        if (std::optional<std::string> source = image->Get("src")) {
            DecodePercent(*source);
            if (source->rfind("file://", 0) == 0)
                source->erase(0, 7);
            // An empty old folder would match every image, hence the first test. The closing slash
            // in old keeps "/old/page2/" from matching "/old/page/". With the new folder "/new/",
            // "/Old/Page/img/a.gif" becomes "/new/img/a.gif".
            if (!old.empty() && LowerAscii(FolderOf(*source)).compare(0, old.size(), old) == 0)
                image->Set("src", newFolder + source->substr(old.size()));
        }
        if (const std::optional<std::string> dynamic = image->Get("dynsrc"))
            if (!dynamic->empty() &&
                FolderOf(LowerAscii(*dynamic)) == FolderOf(LowerAscii(pagePath)))
                image->Set("dynsrc", newFolder + dynamic->substr(FolderOf(*dynamic).size()));
    }
    return true;
}

bool ResourceCollector::RewriteLinks(HtmlDocument& document, const std::string& pagePath) {
    for (HtmlElement* anchor : document.Elements("a")) {
        const std::optional<std::string> href = anchor->Get("href");
        if (!href)
            continue;
        const std::string local = LocalizeHref(*href, pagePath);
        // An empty answer marks a link call that cannot be kept in localised form; its href stays
        // as it was.
        if (!local.empty() && local != *href)
            anchor->Set("href", local);
    }
    return true;
}

bool ResourceCollector::RebaseDocument(HtmlDocument& document, const std::string& pagePath,
                                       const std::string& oldPageText) {
    return RebaseImages(document, pagePath, oldPageText) && RewriteLinks(document, pagePath);
}
