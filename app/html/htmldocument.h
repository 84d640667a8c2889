#pragma once
// An HTML page as a sequence of text and tags whose attributes can be read and rewritten: the
// document the resource collection and the chess-file search walk. Text between tags, comments
// and the contents of scripts and style blocks pass through unchanged; a tag is written anew
// only when one of its attributes was changed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HtmlElement {
public:
    // The tag name in lower case.
    const std::string& GetTag() const { return tag; }
    // The attribute's value with the character references of '&', '"', '<', '>' and '\''
    // decoded; none when the tag has no such attribute (names compared case-blind).
    std::optional<std::string> Get(const std::string& name) const;
    // Sets the attribute (adding it when missing).
    void Set(const std::string& name, const std::string& value);

private:
    friend class HtmlDocument;
    struct Attribute {
        std::string name; // lower case
        std::string value;
    };
    std::string tag;
    std::vector<Attribute> attributes;
    std::string source; // the tag as the page wrote it
    bool selfClosing = false;
    bool changed = false;
};

class HtmlDocument {
public:
    explicit HtmlDocument(const std::string& html = std::string());

    // The page's address (an http(s) address or a local file path), against which its relative
    // references are resolved.
    const std::string& GetLocation() const { return location; }
    void SetLocation(const std::string& value) { location = value; }

    // The elements of the tag (lower case), in document order.
    std::vector<HtmlElement*> Elements(const std::string& tag);
    // The page with every changed tag written anew.
    std::string ToHtml() const;

private:
    struct Piece {
        std::string text;                     // text, comment or raw block
        std::unique_ptr<HtmlElement> element; // or a tag
    };
    void Parse(const std::string& html);

    std::vector<Piece> pieces;
    std::string location;
};
