#pragma once
// A database text published with the games: the text's own HTML writer writes its page (and
// its notes' pages) while this generator gives it the publication's page head, footer and
// escaping, and writes the games its game links name as the publication's replay games.
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmlgenerator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HTMLManager;
class RZGame;
class RZText;

class PublishedTextPage : public HtmlGenerator {
public:
    // Loads game n of the text's database; null when it cannot be loaded.
    using GameLoader = std::function<std::unique_ptr<RZGame>(int)>;

    // A page named by the base name in the manager's output folder; with a loader the text's
    // game links become replay games, without one they stay link calls.
    PublishedTextPage(HTMLManager& manager, const std::string& pageBaseName, GameLoader loader);

    // The page head of the publication, the text's style sheet added to it.
    void WriteHead(HtmlOutput& out, const std::string& styleSheet, const SString& title) override;
    // The publication's footer (download line and the script file of the page's games).
    void WriteFoot(HtmlOutput& out) override;
    // Characters escaped as on the publication's other pages.
    std::string EscapeChar(std::uint8_t c) const override;
    // The linked game as a replay game of the page (or a link to its own page).
    void WriteFramePage(HtmlOutput& out, int gameNumber) override;
    // Lets the note collect in a document of its own.
    void CollectNote(const TextFragment& note) override;
    // Writes the note as a page of the output folder.
    bool WriteNotePage(const TextFragment& note, const std::string& pageName) override;

    // The games the text's links name that the page publishes (found in the database).
    int CountPublishedGames() const;
    // The note pages written (file names of the output folder).
    const std::vector<std::string>& GetNotePages() const { return notePages; }

private:
    HTMLManager& manager;
    GameLoader loadGame;
    EditorLinkManager noteLinks;
    std::vector<std::string> notePages;
};
