#pragma once
// Crawling web sites for downloadable chess files: starting from the page shown, the search
// follows the page links of one site, lists every link to a game file (PGN, the program's
// database files and archives, ZIP) in the message list, and at the top level moves on to other
// sites whose addresses mention chess. It lists the files; it downloads none of them.
//
// The visited pages and the two queues (pages of the current site, pages of other sites) are
// kept for the whole run of the program, so a later search does not visit a page again.
#include "app/html/htmldocument.h"

#include <functional>
#include <string>
#include <vector>

// The addresses a search keeps across searches.
struct ChessFileSearchLists {
    std::vector<std::string> visited;
    std::vector<std::string> thisDomain;
    std::vector<std::string> newDomains;

    // The program's lists, made at start-up and kept for its whole run.
    static ChessFileSearchLists& Shared();
};

class ChessFileSearch {
public:
    // Loads the page of an address into html; false when it cannot be loaded.
    using PageLoader = std::function<bool(const std::string& address, std::string& html)>;
    // Receives one line of the search's report.
    using LineSink = std::function<void(const std::string& line)>;

    // Loads pages over HTTP(S) and reports into the feedback manager's message list.
    explicit ChessFileSearch(ChessFileSearchLists& lists = ChessFileSearchLists::Shared());

    void SetPageLoader(PageLoader loader) { load = std::move(loader); }
    void SetLineSink(LineSink sink) { report = std::move(sink); }

    // Shows the page of the address as the current document; false when it cannot be loaded.
    bool Navigate(const std::string& address);
    HtmlDocument& GetDocument() { return document; }

    // Searches from the current document; addresses that begin with the domain text count as
    // inside the domain.
    void SearchFilesFromView(int depth, const std::string& domain);
    // Lists the chess files the current document links to and queues its pages; at depth 1 or
    // less visits the queued pages of the domain, at depth 0 or less also other sites whose
    // address contains "schach" or "chess".
    void SearchFiles(int depth, const std::string& domain, const std::string& base);
    // Adds every anchor's href of the document, in order, to the list (no duplicates), except
    // "mailto" links; false when the document has no links.
    static bool CollectLinkTargets(HtmlDocument& document, std::vector<std::string>& targets);

private:
    // The link as an address: a relative link joined to the page that holds it.
    static std::string Absolute(const std::string& link, const std::string& base);
    bool IsVisited(const std::string& address) const;
    void VisitQueue(std::vector<std::string>& queue, int depth, const std::string& domain,
                    bool otherSites);

    ChessFileSearchLists& lists;
    HtmlDocument document;
    PageLoader load;
    LineSink report;
};
