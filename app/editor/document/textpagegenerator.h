#pragma once
// The page generator of a text saved as HTML on its own: it writes the text's pages into one
// folder, the pages of its pinned notes beside the text's page, and publishes no games.
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmlgenerator.h"

#include <string>

class RZText;

class TextPageGenerator : public HtmlGenerator {
public:
    // A generator for the page file; its folder takes the pictures and note pages, its base
    // name names them.
    explicit TextPageGenerator(const std::string& pageFile);

    // Prepares the text and writes it as the page file; false when the file cannot be written.
    bool SaveText(RZText& text, const SString& title);
    // Lets the note collect in a document of its own.
    void CollectNote(const TextFragment& note) override;
    // Writes the note as a page of the output folder.
    bool WriteNotePage(const TextFragment& note, const std::string& pageName) override;
    // Writes the page text into the file; false when it cannot be written.
    static bool WritePageFile(const std::string& path, const std::string& text);
    // The page file.
    const std::string& GetPageFile() const { return pageFile; }

private:
    std::string pageFile;
    EditorLinkManager noteLinks;
};
