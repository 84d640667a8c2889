/*
 * Splits a page into a sequence of text pieces and tag elements and joins it again. Parse copies
 * each part of the page into a text piece or into an element's source, so ToHtml returns an
 * untouched page byte for byte; an element marked by Set is rebuilt from its attributes instead.
 * Values are decoded on reading and encoded on writing, so users of Get and Set work with plain
 * text. The pointers from Elements belong to the document and must not outlive it.
 */
#include "app/html/htmldocument.h"

#include "app/html/urlclassifier.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Matched exactly, with letter case and semicolon: "&AMP;" or "&nbsp;" stays as written.
constexpr std::array<std::pair<const char*, char>, 6> kReferences{{
    {"&amp;", '&'},
    {"&quot;", '"'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&#39;", '\''},
    {"&apos;", '\''},
}};

// Decodes in one pass and never looks at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". EncodeValue relies on this to have its text read back unchanged.
std::string DecodeReferences(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        bool decoded = false;
        if (text[k] == '&')
            for (const auto& [reference, c] : kReferences) {
                const std::string word(reference);
                if (text.compare(k, word.size(), word) == 0) {
                    out += c;
                    k += word.size();
                    decoded = true;
                    break;
                }
            }
        if (!decoded)
            out += text[k++];
    }
    return out;
}

// Encodes '&' even where it already starts a reference: the plain text "&lt;" is written as
// "&amp;lt;" and reads back as "&lt;". Both quote characters are encoded, so the result fits
// between the double quotes that ToHtml writes.
std::string EncodeValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&#39;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The position of "</tag" (the tag in any letter case) from the position on; npos when none.
std::size_t FindEndTag(const std::string& html, const std::string& tag, std::size_t from) {
    // The position at + 2 is at most the page's length, so substr gives a shorter text at the end
    // of the page and does not throw.
    for (std::size_t at = html.find("</", from); at != std::string::npos;
         at = html.find("</", at + 2))
        if (LowerAscii(html.substr(at + 2, tag.size())) == tag)
            return at;
    return std::string::npos;
}

// The '>' that ends the tag opened at open; a '>' inside a quoted value does not. npos when the
// tag does not end.
std::size_t FindTagEnd(const std::string& html, std::size_t open) {
    // The quote character that is open, or 0 outside a quoted value. In <a title="x>y"> the first
    // '>' is passed over and the last one returned; in <a title=it's> the apostrophe follows a
    // letter and opens nothing.
    char quote = 0;
    for (std::size_t k = open + 1; k < html.size(); ++k) {
        const char c = html[k];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only a quote that starts a value opens one.
            if (k > 0 && (html[k - 1] == '=' || IsSpace(html[k - 1])))
                quote = c;
        } else if (c == '>') {
            return k;
        }
    }
    return std::string::npos;
}

// Reads the attributes of a tag's inner text (after the name, before '>').
void ReadAttributes(const std::string& inner, std::size_t at,
                    std::vector<std::pair<std::string, std::string>>& out) {
    while (at < inner.size()) {
        while (at < inner.size() && (IsSpace(inner[at]) || inner[at] == '/'))
            ++at;
        const std::size_t nameStart = at;
        while (at < inner.size() && !IsSpace(inner[at]) && inner[at] != '=' && inner[at] != '/')
            ++at;
        // No name is left when the text ends after blanks or slashes, or when a stray '=' stands
        // first. Reading stops there and keeps the attributes found so far.
        if (at == nameStart)
            break;
        std::string name = LowerAscii(inner.substr(nameStart, at - nameStart));
        while (at < inner.size() && IsSpace(inner[at]))
            ++at;
        // Stays empty for an attribute without '=', such as "checked". Get then returns an empty
        // text, not nullopt, and a rewritten tag shows checked="".
        std::string value;
        if (at < inner.size() && inner[at] == '=') {
            ++at;
            while (at < inner.size() && IsSpace(inner[at]))
                ++at;
            if (at < inner.size() && (inner[at] == '"' || inner[at] == '\'')) {
                const char quote = inner[at++];
                // Without a closing quote the value runs to the end of the tag; at then lies one
                // past the size, which ends the loop.
                const std::size_t end = std::min(inner.find(quote, at), inner.size());
                value = inner.substr(at, end - at);
                at = end + 1;
            } else {
                const std::size_t start = at;
                // A slash does not end an unquoted value, so href=a/b.htm is read whole.
                while (at < inner.size() && !IsSpace(inner[at]))
                    ++at;
                value = inner.substr(start, at - start);
            }
        }
        // A repeated name is stored again; Get and Set both use the first one.
        out.emplace_back(std::move(name), DecodeReferences(value));
    }
}
} // namespace

std::optional<std::string> HtmlElement::Get(const std::string& name) const {
    const std::string wanted = LowerAscii(name);
    for (const Attribute& attribute : attributes)
        if (attribute.name == wanted)
            return attribute.value;
    return std::nullopt;
}

void HtmlElement::Set(const std::string& name, const std::string& value) {
    const std::string wanted = LowerAscii(name);
    // Marked even when the value stays the same. From then on ToHtml writes the whole tag anew,
    // with lower-case names, double quotes and single blanks, in place of its source.
    changed = true;
    for (Attribute& attribute : attributes)
        if (attribute.name == wanted) {
            attribute.value = value;
            return;
        }
    attributes.push_back({wanted, value});
}

HtmlDocument::HtmlDocument(const std::string& html) {
    Parse(html);
}

// Looks at one '<' after the other and decides whether it opens a comment, plain text or an
// element. Text gathers across comments and end tags until an element begins, so neighbouring
// texts form one piece.
void HtmlDocument::Parse(const std::string& html) {
    std::size_t at = 0;
    std::string text;
    const auto flushText = [&] {
        if (!text.empty())
            pieces.push_back({std::move(text), nullptr});
        // Needed after the move, which leaves the string valid but with unspecified contents.
        text.clear();
    };
    while (at < html.size()) {
        const std::size_t open = html.find('<', at);
        if (open == std::string::npos) {
            text += html.substr(at);
            break;
        }
        text += html.substr(at, open - at);
        if (html.compare(open, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", open + 4);
            // A comment that is never closed takes the rest of the page as text, including the
            // tags in it.
            const std::size_t stop = end == std::string::npos ? html.size() : end + 3;
            text += html.substr(open, stop - open);
            at = stop;
            continue;
        }
        // An element needs a letter right after '<'. The cast keeps bytes above 127 from reaching
        // isalpha as negative numbers, which it does not allow.
        const bool isTag =
            open + 1 < html.size() && std::isalpha(static_cast<unsigned char>(html[open + 1])) != 0;
        const std::size_t close = FindTagEnd(html, open);
        if (!isTag || close == std::string::npos) {
            // An end tag or a declaration is text up to its '>'; a stray '<' is text by itself,
            // so that a tag after it ("1 < 2 <b>") still opens its element.
            const bool markup =
                open + 1 < html.size() &&
                (html[open + 1] == '/' || html[open + 1] == '!' || html[open + 1] == '?');
            const std::size_t stop = markup && close != std::string::npos ? close + 1 : open + 1;
            text += html.substr(open, stop - open);
            at = stop;
            continue;
        }
        flushText();
        auto element = std::make_unique<HtmlElement>();
        element->source = html.substr(open, close + 1 - open);
        const std::string inner = html.substr(open + 1, close - open - 1);
        std::size_t nameEnd = 0;
        while (nameEnd < inner.size() && !IsSpace(inner[nameEnd]) && inner[nameEnd] != '/')
            ++nameEnd;
        element->tag = LowerAscii(inner.substr(0, nameEnd));
        // For <br/> the name ends at the slash and the inner text ends with it, so a rewritten tag
        // closes with " />" again.
        element->selfClosing = !inner.empty() && inner.back() == '/';
        std::vector<std::pair<std::string, std::string>> attributes;
        ReadAttributes(inner, nameEnd, attributes);
        for (auto& [name, value] : attributes)
            element->attributes.push_back({std::move(name), std::move(value)});
        // Copied because the next line moves the element into pieces and leaves the pointer null.
        const std::string tag = element->tag;
        pieces.push_back({std::string(), std::move(element)});
        at = close + 1;
        // Scripts and style blocks hold no tags.
        if (tag == "script" || tag == "style") {
            // Everything up to the end tag becomes text, so "a<b" in a script opens no element.
            // The end tag itself is left for the next round, which takes it as text too; without
            // one, the rest of the page is text.
            const std::size_t end = FindEndTag(html, tag, at);
            const std::size_t stop = end == std::string::npos ? html.size() : end;
            text += html.substr(at, stop - at);
            at = stop;
        }
    }
    flushText();
}

std::vector<HtmlElement*> HtmlDocument::Elements(const std::string& tag) {
    std::vector<HtmlElement*> out;
    for (Piece& piece : pieces)
        if (piece.element && piece.element->tag == tag)
            out.push_back(piece.element.get());
    return out;
}

std::string HtmlDocument::ToHtml() const {
    std::string out;
    for (const Piece& piece : pieces) {
        if (!piece.element) {
            out += piece.text;
            continue;
        }
        const HtmlElement& element = *piece.element;
        if (!element.changed) {
            out += element.source;
            continue;
        }
        out += "<" + element.tag;
        for (const auto& attribute : element.attributes)
            out += " " + attribute.name + "=\"" + EncodeValue(attribute.value) + "\"";
        out += element.selfClosing ? " />" : ">";
    }
    return out;
}
