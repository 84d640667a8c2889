/*
 * Collects what HTML pages need while a text is examined and written, and supplies the text pieces
 * of those pages. Links, anchors, pictures and font runs are registered first and looked up or
 * listed later. The nesting level is the key of the game-link counts, so OpenLevel and CloseLevel
 * must enclose a nested page for its links to be counted apart from the outer page.
 */
#include "app/editor/htmlgenerator.h"

#include "app/editor/htmloutput.h"

#include <filesystem>
#include <system_error>

bool FontSizeManager::Contains(std::int16_t size) const {
    for (const Entry& entry : entries)
        if (entry.size == size)
            return true;
    return false;
}

void FontSizeManager::Add(std::int16_t size, std::size_t count) {
    for (Entry& entry : entries)
        if (entry.size == size) {
            entry.count += count;
            return;
        }
}

void FontSizeManager::Push(std::int16_t size, std::size_t count) {
    entries.push_back({size, count});
}

HtmlGenerator::HtmlGenerator(const std::string& folder, const std::string& baseName)
    : outputFolder(folder), pageBaseName(baseName) {
    // File names are appended directly to this folder later, and GetFolderName relies on the
    // closing slash. An empty folder becomes "/".
    if (outputFolder.empty() || outputFolder.back() != '/')
        outputFolder += '/';
}

std::string HtmlGenerator::GetFolderName() const {
    // Because of the closing slash, parent_path removes only that slash: "/out/web/" gives
    // "/out/web", whose last part is "web".
    return std::filesystem::path(outputFolder).parent_path().filename().string();
}

std::string HtmlGenerator::SquareImageFolder() const {
    std::string folder;
    if (options.picturePathMode == PathsParent)
        folder = "../";
    else if (options.picturePathMode == PathsFolder)
        folder = GetFolderName() + "/";
    // For "/out/web/" the folder mode gives "web/gif/", the parent mode "../gif/"; the flat mode
    // returns an empty string.
    if (options.picturePathMode != PathsFlat)
        folder += "gif/";
    return folder;
}

void HtmlGenerator::OpenLevel() {
    ++level;
}

void HtmlGenerator::CloseLevel() {
    if (level > 0)
        --level;
}

void HtmlGenerator::RegisterLinkedGame(int gameNumber) {
    // The first link of a level creates its count at 0. A game linked twice is counted and listed
    // twice.
    ++gameLinksByLevel[level];
    games.push_back(gameNumber);
}

int HtmlGenerator::GetGameLinkCount() const {
    const auto found = gameLinksByLevel.find(level);
    return found == gameLinksByLevel.end() ? 0 : found->second;
}

void HtmlGenerator::AddAnchor(std::int64_t index, const SString& text) {
    // The number is the text's position in the list, so a text with index -1 still uses one up. If
    // two texts share an index, emplace keeps the first.
    const int number = static_cast<int>(anchorTexts.size());
    anchorTexts.push_back(text);
    if (index >= 0)
        anchors.emplace(static_cast<std::size_t>(index), number);
}

int HtmlGenerator::FindAnchor(std::size_t index) const {
    const auto found = anchors.find(index);
    return found == anchors.end() ? -1 : found->second;
}

void HtmlGenerator::RegisterPicture(const std::string& name) {
    pictureNames.push_back(name);
}

std::string HtmlGenerator::NextPictureBaseName() const {
    return pageBaseName + "p" + std::to_string(pictureCounter);
}

std::string HtmlGenerator::TakeNotePageName() {
    return pageBaseName + "t" + std::to_string(pageCounter++) + ".htm";
}

void HtmlGenerator::CountFontSize(std::int16_t height, std::size_t length) {
    // Add ignores an unknown size and Push does not look for duplicates, so this test is what
    // keeps one entry per size.
    if (fontSizes.Contains(height))
        fontSizes.Add(height, length);
    else
        fontSizes.Push(height, length);
}

std::string HtmlGenerator::EscapeChar(std::uint8_t c) const {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        break;
    }
    if (c >= 128)
        return "&#" + std::to_string(c) + ";";
    // A tab still separates words, so it becomes a space instead of vanishing like the other
    // control bytes.
    if (c < 32)
        return c == '\t' ? std::string(" ") : std::string();
    return std::string(1, static_cast<char>(c));
}

// Goes through the virtual EscapeChar, so an override in a derived generator also changes this
// result and the title in WriteHead.
std::string HtmlGenerator::Escape(const SString& text) const {
    std::string out;
    for (unsigned k = 0; k < text.Len(); ++k)
        out += EscapeChar(static_cast<std::uint8_t>(text[k]));
    return out;
}

void HtmlGenerator::WriteHead(HtmlOutput& out, const std::string& styleSheet,
                              const SString& title) {
    out.Write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");
    out.Write("<html>\n<head>\n");
    out.Write("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\n");
    out.Write("<title>" + Escape(title) + "</title>\n");
    out.Write("<meta name=\"generator\" content=\"Ardenix\">\n");
    out.Write("<style type=\"text/css\">\n" + styleSheet + "</style>\n");
    out.Write("</head>\n<body>\n");
}

void HtmlGenerator::WriteFoot(HtmlOutput& out) {
    out.Write("</body>\n</html>\n");
}

bool HtmlGenerator::ConvertPicture(const std::string& source, const std::string& name) {
    // With an error code, a failed copy comes back as false instead of as a filesystem exception.
    std::error_code error;
    std::filesystem::copy_file(source, outputFolder + name,
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}
