#pragma once
// Keeping a web page with the user's data: every resource a page refers to (images, linked
// files, scripts, embedded media, frame pages, style sheets) is brought into the page's files
// folder, the reference is rewritten to point at the copy, and the copy's full path is listed.
// Resources come over HTTP(S) or, for a page shown from a local folder, from files inside that
// folder: a page cannot make the program copy a file from anywhere else.
//
// The collection folder is baseFolder + filesFolder; the reference written into the page is
// filesFolder + name, relative to a page stored in baseFolder. A resource's name is the last
// component of its address, an address with a query named after the part before '?' and the
// process-wide query counter.
//
// The HTML view stores a page with CollectPage: the page's HTML text, its address, the folders
// and the list that receives the copies; it answers the rewritten HTML.
#include "app/html/htmldocument.h"
#include "platform/internet/httpfilefetcher.h"

#include <cstdint>
#include <memory>

#include <string>

class DirEntryList;
class FeedBackObject;

class ResourceCollector {
public:
    // Collects into baseFolder + filesFolder (baseFolder ends with '/', filesFolder is a folder
    // name ending with '/', or empty).
    ResourceCollector(std::string baseFolder, std::string filesFolder);
    ~ResourceCollector();

    // Brings every resource of the page at the address into the folders, lists each copy (tag
    // 1, no duplicates; the list is not cleared) and answers the page with its references
    // rewritten.
    static std::string CollectPage(const std::string& html, const std::string& address,
                                   const std::string& baseFolder, const std::string& filesFolder,
                                   DirEntryList& collected);

    // The reference (filesFolder + name) of the resource's local copy, or an empty text when
    // nothing was or could be fetched. A link call to a stream file sets scriptCallOut to the
    // call naming the copy. pageFolder: the folder local file references are read from.
    std::string FetchResource(const std::string& url, std::string& scriptCallOut,
                              const std::string& pageFolder);
    std::string FetchRelativeTo(const std::string& url, const std::string& pageFolder);
    // The text to put into an anchor's href when the page is shown from pagePath: relative
    // links joined to the page's folder, stream link calls naming a file in that folder; an
    // empty text for a link call the page cannot keep.
    std::string LocalizeHref(const std::string& href, const std::string& pagePath);

    // Runs the six steps below in order; false at the first that fails. Once a resource is
    // fetched a progress display "Collect files" shows the step running.
    bool CollectFiles(HtmlDocument& document, const std::string& pagePath,
                      const std::string& pageText, DirEntryList& collected);
    bool CollectImages(HtmlDocument& document, const std::string& pagePath,
                       DirEntryList& collected);
    // Anchors to local files that are not pages, and stream files of link calls; web
    // addresses, pages, anchors inside pages and scripts stay.
    bool CollectLinks(HtmlDocument& document, DirEntryList& collected);
    bool CollectScripts(HtmlDocument& document, const std::string& pagePath,
                        DirEntryList& collected);
    // Embedded media files (avi, wav, wma, wmv).
    bool CollectEmbeds(HtmlDocument& document, DirEntryList& collected);
    // Frame pages, and the resources of each frame's page (their own frames are left alone).
    bool CollectFrames(HtmlDocument& document, const std::string& pagePath,
                       const std::string& pageText, DirEntryList& collected);
    bool CollectStyleSheets(HtmlDocument& document, const std::string& pagePath,
                            DirEntryList& collected);

    // Re-points images under the folder of oldPageText to the folder of pagePath.
    bool RebaseImages(HtmlDocument& document, const std::string& pagePath,
                      const std::string& oldPageText);
    // Localises every anchor's href for a page shown from pagePath.
    bool RewriteLinks(HtmlDocument& document, const std::string& pagePath);
    // RebaseImages, then RewriteLinks.
    bool RebaseDocument(HtmlDocument& document, const std::string& pagePath,
                        const std::string& oldPageText);

    // The address of the page being collected (resolves its relative references).
    void SetLocation(const std::string& address) { location = address; }
    const std::string& GetBaseFolder() const { return baseFolder; }
    const std::string& GetFilesFolder() const { return filesFolder; }

    // The catalog text of a download the server refused.
    static constexpr int kDownloadFailedMessage = 2114;

private:
    // The shared step of the collections: fetches the attribute's resource, lists the copy and
    // rewrites the attribute.
    void CollectAttribute(HtmlElement& element, const char* attribute,
                          const std::string& pageFolder, DirEntryList& collected);
    void List(const std::string& reference, DirEntryList& collected) const;
    std::string FetchHttp(const std::string& url, const std::string& localPath,
                          const std::string& reference);
    std::string CopyLocalFile(const std::string& path, const std::string& localPath,
                              const std::string& reference, const std::string& pageFolder);
    std::string FetchScriptLink(const std::string& url, std::string& scriptCall,
                                const std::string& pageFolder);
    // The folder of the page being collected when it is a local page; empty otherwise.
    std::string LocalPageFolder() const;
    // Opens the progress display of a running collection ("Collect files", the step's name),
    // unless it is open.
    void ShowProgress();

    std::string baseFolder;
    std::string filesFolder;
    std::string location;
    // The collection's fetches, each over the connection of the one before to that server.
    plat::HttpFileFetcher fetcher;
    bool collectingFrames = false;
    // The progress display of the running collection, its steps and the step running.
    std::unique_ptr<FeedBackObject> display;
    std::int32_t stepCount = 0;
    const char* stepName = nullptr;
};
