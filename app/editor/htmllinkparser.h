#pragma once
// Rebuilding a link from a link call that the user clicked in an HTML page: the tag word picks
// the kind and the kind's parser reads the argument text (everything after the comma that ends
// the tag word, the closing parenthesis included). The call is outside input: every text is
// unescaped symmetrically to the writers, numbers are read from the leading digits of their
// argument, and nothing the call says is run or opened beyond what following the link does.
#include "app/editor/htmllink.h"

#include <memory>

class HtmlLinkParser {
public:
    // The product's builder of its own links by tag word; null leaves the tag to the parsers
    // below.
    using ProductHook = std::unique_ptr<AHtmlLink> (*)(const SString& tag,
                                                       const SString& arguments);

    // Installs the product's builder (null: none, every unknown tag gives no link).
    static void SetProductHook(ProductHook hook);
    static ProductHook GetProductHook();

    // Cuts a whole call "javascript:RZLink(" tag "," arguments ")" into tag word and argument
    // text; false when the text is no link call.
    static bool SplitCall(const SString& call, SString& tag, SString& arguments);

    // The argument parsers.
    static std::unique_ptr<AHtmlLink> ParsePlayer(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseText(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseTable(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseGame(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseSearchMask(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseOpeningReport(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseKey(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseGameList(const SString& arguments);
    static std::unique_ptr<AHtmlLink> ParseStream(const SString& arguments);
};

// The link of the tag word and its arguments, or null for a tag word the program does not know.
std::unique_ptr<AHtmlLink> CreateHtmlLink(const SString& tag, const SString& arguments);

// Follows a clicked link call in the database of the link manager, the way the HTML view does:
// builds the link, opens stream files of the page's folder, follows the other kinds in the
// database (those that need none also without it), then lets the link finish. False when the
// call names no link or following it opened nothing.
bool FollowHtmlLinkCall(const SString& call, EditorLinkManager& owner, const SString& pageFolder,
                        void* window);
