#pragma once
// The notation of a game as text for the clipboard: plain text, RTF and HTML. Each writes the
// game's title line and then its moves with variations and comments.
#include "framework/base/sstring.h"

#include <string>

class RZGame;

// The plain-text notation: the title line, a blank line, the moves and the result.
class FileTxt {
public:
    FileTxt() = default;
    FileTxt(const FileTxt&) = delete;
    FileTxt& operator=(const FileTxt&) = delete;
    virtual ~FileTxt() = default;

    // The whole text of the game.
    SString Write(RZGame& game);

protected:
    // The text around and between the parts, and a part's own text made safe for the form.
    virtual std::string Begin() { return {}; }
    virtual std::string LineBreak() { return "\r\n"; }
    virtual std::string End() { return "\r\n"; }
    virtual std::string Escape(const std::string& text) { return text; }
};

// The notation as a Rich Text Format document in one plain font.
class RtfFileTxt : public FileTxt {
protected:
    std::string Begin() override;
    std::string LineBreak() override { return "\\par\r\n"; }
    std::string End() override { return "}"; }
    // Backslashes and braces escaped, characters above 127 as \'hh.
    std::string Escape(const std::string& text) override;
};

// The notation as an HTML page.
class HTMLFileTxt : public FileTxt {
protected:
    std::string Begin() override { return "<html><body><p>"; }
    std::string LineBreak() override { return "</p>\r\n<p>"; }
    std::string End() override { return "</p></body></html>"; }
    std::string Escape(const std::string& text) override;
};
