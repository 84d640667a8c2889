/*
 * Answers the calls that a text's HTML writer makes for its page parts, using the publication
 * manager's head, footer, escaping and game output. The manager writes to standard streams, so the
 * hooks fill a string stream first and pass its text on. Notes take the opposite path: each is put
 * in a temporary document that is handed this same object as its generator.
 */
#include "app/publishing/publishedtextpage.h"

#include "app/chess/rzgame.h"
#include "app/editor/document/rztext.h"
#include "app/editor/htmloutput.h"
#include "app/editor/textfragment.h"
#include "app/publishing/htmlmanager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

PublishedTextPage::PublishedTextPage(HTMLManager& owner, const std::string& pageBaseName,
                                     GameLoader loader)
    : HtmlGenerator(owner.GetOutputFolder().GetStr(), pageBaseName), manager(owner),
      loadGame(std::move(loader)) {
    // Tests the member because the parameter has been moved from by now; an empty loader gives
    // false.
    GetOptions().publishGames = static_cast<bool>(loadGame);
}

void PublishedTextPage::WriteHead(HtmlOutput& out, const std::string& styleSheet,
                                  const SString& title) {
    std::ostringstream head;
    manager.WritePageHead(head, title, styleSheet);
    out.Write(head.str());
}

void PublishedTextPage::WriteFoot(HtmlOutput& out) {
    std::ostringstream foot;
    manager.WritePageFooter(foot);
    out.Write(foot.str());
}

std::string PublishedTextPage::EscapeChar(std::uint8_t c) const {
    // Control bytes are no page text; a tab separates like a space.
    if (c < 32)
        return c == '\t' ? std::string(" ") : std::string();
    return HTMLManager::EscapeChar(c);
}

void PublishedTextPage::WriteFramePage(HtmlOutput& out, int gameNumber) {
    // Calling an empty std::function throws, hence the test; without a loader or a loaded game
    // nothing is written.
    const std::unique_ptr<RZGame> game = loadGame ? loadGame(gameNumber) : nullptr;
    if (!game)
        return;
    std::ostringstream page;
    manager.WriteListedGame(page, gameNumber, *game, nullptr, nullptr);
    out.Write(page.str());
}

void PublishedTextPage::CollectNote(const TextFragment& note) {
    // The document lives for this call only, while noteLinks is shared by all notes handled here
    // and in WriteNotePage.
    RZText document;
    if (document.InsertFragment(note, 0, note.GetLength(), 0, noteLinks, false))
        document.PrepareHtml(*this);
}

bool PublishedTextPage::WriteNotePage(const TextFragment& note, const std::string& pageName) {
    RZText document;
    if (!document.InsertFragment(note, 0, note.GetLength(), 0, noteLinks, false))
        return false;
    HtmlStringOutput out;
    document.WriteHtmlPage(*this, out, SString(pageName.c_str()));
    std::ofstream file(GetOutputFolder() + pageName, std::ios::binary | std::ios::trunc);
    file.write(out.GetText().data(), static_cast<std::streamsize>(out.GetText().size()));
    // A failed open shows here too, since writing to an unopened stream sets its error state; the
    // name is then not recorded.
    if (!file)
        return false;
    notePages.push_back(pageName);
    return true;
}

int PublishedTextPage::CountPublishedGames() const {
    if (!loadGame)
        return 0;
    const std::vector<int>& games = GetGamesToPublish();
    // Only positive numbers count: 3, 0, -1, 7 gives 2.
    return static_cast<int>(std::count_if(games.begin(), games.end(), [](int n) { return n > 0; }));
}
