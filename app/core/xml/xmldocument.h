#pragma once
// XmlDocument and XmlElement: a small reader that turns an XML text held in memory into a tree
// of elements with names, texts and attributes, and finds elements by name. It reads the
// subset the program's own data files use (nested elements, element texts, attributes without
// blanks in their values, an optional XML declaration) and writes nothing.
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/base/sstring.h"

class XmlMarkupReader;

// One element: its tag text, its text, its attributes and its place in the tree. An element
// owns its first child and its next sibling, so it deletes its subtree and every later sibling.
class XmlElement {
public:
    // One attribute: key and value, quotation marks removed from the value.
    using Attribute = std::pair<SString, SString>;

    // The deepest nesting level the reader follows (the root is level 0); where children would
    // go deeper, reading ends, so that a crafted text cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // Reads one element (with its children) at the reader's position, below `parent` (none for
    // the root) at nesting level `depth`. An element that does not begin with an opening tag
    // stays empty.
    XmlElement(XmlElement* parent, XmlMarkupReader& reader, int depth = 0);
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // The whole opening tag between "<" and ">": the name, then the attribute text if any.
    const SString& GetName() const { return name; }
    // The element's text when it has no child elements; empty otherwise.
    const SString& GetText() const { return text; }
    // The attributes parsed from the tag, in order.
    const std::vector<Attribute>& GetAttributes() const { return attributes; }
    // The enclosing element; null for the root.
    XmlElement* GetParent() const { return parent; }
    // The first child element, or null.
    XmlElement* GetFirstChild() const { return firstChild.get(); }
    // The next element with the same parent, or null.
    XmlElement* GetNextSibling() const { return nextSibling.get(); }

    // The attributes of a tag text: key=value pairs after the first blank, each value ending at
    // a blank; the last pair is kept even when empty. Nothing when the tag has no blank.
    static std::vector<Attribute> ParseAttributes(const SString& tag);

    // The first element of this element's subtree (children in document order, depth first)
    // whose name equals `wanted` exactly; null when there is none. The element itself and its
    // siblings are not searched.
    XmlElement* FindInChildren(const SString& wanted) const;

private:
    // Reads the children that follow the opening tag, each linked as the next sibling of the
    // one before.
    void ReadChildren(XmlMarkupReader& reader, int depth);

    SString name;
    SString text;
    std::vector<Attribute> attributes;
    XmlElement* parent;
    std::unique_ptr<XmlElement> firstChild;
    std::unique_ptr<XmlElement> nextSibling;
};

// A parsed XML text: owns the root element.
class XmlDocument {
public:
    // An empty document: no root.
    XmlDocument() = default;
    // Parses the text at once.
    explicit XmlDocument(std::string_view text) { Parse(text); }

    // Reads the text into a new tree, replacing the old one. A leading "<?xml ... ?>"
    // declaration is skipped. Reading stops at the first piece that does not fit; what was read
    // until then stays. There is always a root afterwards (empty when nothing could be read).
    void Parse(std::string_view text);

    // The root element; null before Parse.
    XmlElement* GetRoot() const { return root.get(); }

    // The root when its name equals `wanted` exactly, else the first element in document order
    // (depth first) named so; null when there is none. An element with attributes is found only
    // by its whole tag text.
    XmlElement* FindElement(const SString& wanted) const;
    // Appends to `list` (which does not own them) the child elements, in order, of the element
    // FindElement answers for `wanted`; nothing when it is not found.
    void CollectChildren(const SString& wanted, std::vector<XmlElement*>& list) const;

private:
    std::unique_ptr<XmlElement> root;
};
