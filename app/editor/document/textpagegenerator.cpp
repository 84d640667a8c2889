/*
 * Turns one text into an HTML page file, with its notes written as separate pages in the same
 * folder. A save runs in two passes over the same generator: PrepareHtml first, then WriteHtmlPage
 * into a string that reaches the disk in one write. Notes follow the same split, each time through
 * a temporary document filled from the fragment with the shared noteLinks manager.
 */
#include "app/editor/document/textpagegenerator.h"

#include "app/editor/document/rztext.h"
#include "app/editor/htmloutput.h"
#include "app/editor/textfragment.h"

#include <filesystem>
#include <fstream>

namespace {
// A bare name such as "page.htm" has no parent path, so it gives "." instead of an empty folder.
std::string FolderOf(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Only the last extension goes: "a.b.htm" gives "a.b".
std::string BaseNameOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}
} // namespace

TextPageGenerator::TextPageGenerator(const std::string& file)
    : HtmlGenerator(FolderOf(file), BaseNameOf(file)), pageFile(file) {}

bool TextPageGenerator::SaveText(RZText& text, const SString& title) {
    text.PrepareHtml(*this);
    HtmlStringOutput out;
    text.WriteHtmlPage(*this, out, title);
    return WritePageFile(pageFile, out.GetText());
}

void TextPageGenerator::CollectNote(const TextFragment& note) {
    RZText document;
    if (document.InsertFragment(note, 0, note.GetLength(), 0, noteLinks, false))
        document.PrepareHtml(*this);
}

bool TextPageGenerator::WriteNotePage(const TextFragment& note, const std::string& pageName) {
    RZText document;
    if (!document.InsertFragment(note, 0, note.GetLength(), 0, noteLinks, false))
        return false;
    HtmlStringOutput out;
    document.WriteHtmlPage(*this, out, SString(pageName.c_str()));
    return WritePageFile(GetOutputFolder() + pageName, out.GetText());
}

bool TextPageGenerator::WritePageFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(file);
}
