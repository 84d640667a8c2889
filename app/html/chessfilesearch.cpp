/*
 * Follows links from a loaded page and reports the addresses of chess files. SearchFiles sorts a
 * page's links into reports and two queues, one for the site being searched and one for other
 * sites; VisitQueue loads queued pages and calls SearchFiles again one level deeper. The queues
 * and the visited list lie outside the object, in ChessFileSearchLists, so searches given the same
 * lists share them. Each load replaces the one current document.
 */
#include "app/html/chessfilesearch.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/html/urlclassifier.h"
#include "platform/http/httpget.h"

#include <algorithm>

namespace {
// The most a page load may take.
constexpr int kPageTimeoutMs = 30000;
// The lists' initial room.
constexpr std::size_t kListCapacity = 20000;

void AddIfMissing(std::vector<std::string>& list, const std::string& address) {
    // A linear search keeps the order in which addresses were found, and the queues are walked in
    // that order.
    if (std::find(list.begin(), list.end(), address) == list.end())
        list.push_back(address);
}

bool IsChessFile(const std::string& extension) {
    return extension == "pgn" || extension == "rzv" || extension == "rzh" || extension == "rzf" ||
           extension == "zip";
}

bool IsPage(const std::string& extension) {
    return extension.empty() || extension == "htm" || extension == "html";
}

// The address up to and including its last '/'.
std::string FolderText(const std::string& address) {
    const std::string plain = address.substr(0, address.find_first_of("?#"));
    return plain.substr(0, plain.rfind('/') + 1);
}
} // namespace

ChessFileSearchLists& ChessFileSearchLists::Shared() {
    // Made once, at the first call, and kept until the program ends.
    static ChessFileSearchLists lists = [] {
        ChessFileSearchLists made;
        made.visited.reserve(kListCapacity);
        made.thisDomain.reserve(kListCapacity);
        made.newDomains.reserve(kListCapacity);
        return made;
    }();
    return lists;
}

ChessFileSearch::ChessFileSearch(ChessFileSearchLists& lists)
    : lists(lists), load([](const std::string& address, std::string& html) {
          std::string error;
          return plat::HttpGet(address, html, error, kPageTimeoutMs);
      }),
      report([](const std::string& line) {
          if (FeedBackManager* feedback = GetFeedBackManager())
              feedback->GetMessageList().Add(SString(line.c_str()));
      }) {}

bool ChessFileSearch::Navigate(const std::string& address) {
    std::string html;
    const bool loaded = load(address, html);
    // A failed load leaves an empty document, so no links of the page before are taken for this
    // one's.
    document = HtmlDocument(loaded ? html : std::string());
    document.SetLocation(address);
    return loaded;
}

bool ChessFileSearch::CollectLinkTargets(HtmlDocument& document,
                                         std::vector<std::string>& targets) {
    const std::vector<HtmlElement*> anchors = document.Elements("a");
    // False means no anchors at all; a page with only mail links returns true with no targets.
    if (anchors.empty())
        return false;
    for (const HtmlElement* anchor : anchors) {
        const std::optional<std::string> href = anchor->Get("href");
        if (href && href->compare(0, 6, "mailto") != 0)
            AddIfMissing(targets, *href);
    }
    return true;
}

std::string ChessFileSearch::Absolute(const std::string& link, const std::string& base) {
    return base.empty() ? link : ResolveHttpReference(base, link);
}

bool ChessFileSearch::IsVisited(const std::string& address) const {
    return std::find(lists.visited.begin(), lists.visited.end(), address) != lists.visited.end();
}

void ChessFileSearch::SearchFilesFromView(int depth, const std::string& domain) {
    SearchFiles(depth, domain, document.GetLocation());
}

void ChessFileSearch::SearchFiles(int depth, const std::string& domain, const std::string& base) {
    // The targets are copied out as strings because the visits below replace the document they
    // came from.
    std::vector<std::string> targets;
    if (!CollectLinkTargets(document, targets))
        return;
    report("Enter SearchFile (domain=" + domain + ")");
    report("nThisDomain = " + std::to_string(lists.thisDomain.size()) +
           " nNewDomains = " + std::to_string(lists.newDomains.size()));
    for (const std::string& link : targets) {
        const UrlKind kind = ClassifyUrl(link);
        if (kind != UrlHttp && kind != UrlRelative)
            continue;
        const std::string address = kind == UrlRelative ? Absolute(link, base) : link;
        const std::string extension = UrlExtension(link);
        if (IsChessFile(extension)) {
            report("Gefunden: " + address);
            continue;
        }
        if (!IsPage(extension) || IsVisited(address))
            continue;
        // A relative link stays on the site whatever the domain says. An empty domain matches
        // every address.
        if (address.compare(0, domain.size(), domain) == 0 || kind == UrlRelative)
            AddIfMissing(lists.thisDomain, address);
        else
            AddIfMissing(lists.newDomains, address);
    }
    // Depth 0 walks both queues and depth 1 only the site's own; from depth 2 on links are just
    // reported and queued.
    if (depth <= 1)
        VisitQueue(lists.thisDomain, depth, domain, false);
    if (depth <= 0)
        VisitQueue(lists.newDomains, depth, domain, true);
}

void ChessFileSearch::VisitQueue(std::vector<std::string>& queue, int depth,
                                 const std::string& domain, bool otherSites) {
    // Entries queued during the walk are visited too.
    for (std::size_t k = 0; k < queue.size(); ++k) {
        // A copy, since the calls below add to the queue and may move its strings.
        const std::string entry = queue[k];
        if (IsVisited(entry))
            continue;
        if (!otherSites) {
            lists.visited.push_back(entry);
            Navigate(entry);
            SearchFiles(depth + 1, domain, entry);
            continue;
        }
        // What is left from the site before must not be visited as part of this one.
        lists.thisDomain.clear();
        // The shortest later address that the entry begins with: the other site's start.
        std::string chosen = entry;
        for (std::size_t later = k + 1; later < queue.size(); ++later) {
            const std::string& other = queue[later];
            if (other.size() < chosen.size() && entry.compare(0, other.size(), other) == 0)
                chosen = other;
        }
        lists.visited.push_back(chosen);
        // Other sites are loaded only if the address itself names chess; the rest are just marked
        // as visited.
        if (chosen.find("schach") != std::string::npos ||
            chosen.find("chess") != std::string::npos) {
            Navigate(chosen);
            SearchFiles(depth + 1, FolderText(chosen), chosen);
        }
    }
}
