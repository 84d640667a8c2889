/*
 * Builds the element tree by recursive descent over one shared reader. Parse skips a declaration
 * and creates the root; each element's constructor consumes its opening tag, then its children or
 * its text, then its closing tag, which leaves the reader at the next sibling. Stopping the reader
 * ends the loops on all levels, and what was read so far stays. Searches walk the same child and
 * sibling links depth first.
 */
#include "app/core/xml/xmldocument.h"

#include "app/core/xml/xmlmarkupreader.h"

XmlElement::XmlElement(XmlElement* parent, XmlMarkupReader& reader, int depth) : parent(parent) {
    SString token;
    if (reader.ReadMarkup(token) != XmlMarkupOpeningTag || reader.AtEnd()) {
        // A piece that does not fit ends the reading: the parent would otherwise see the same
        // opening "<" again and again and add empty children without end.
        reader.Stop();
        return;
    }
    name = token;
    // Peeking leaves the tag unread, so the first child's constructor can still consume it. For an
    // element without content, such as <a></a>, the read in the else branch already takes the
    // closing tag, and no further read follows.
    if (reader.PeekKind() == XmlMarkupOpeningTag) {
        ReadChildren(reader, depth);
        reader.ReadMarkup(token);
    } else if (reader.ReadMarkup(token) == XmlMarkupText) {
        text = token;
        reader.ReadMarkup(token);
    }
    // A closing tag repeats the name alone, so a difference means the tag holds attributes.
    if (name.Compare(token) != CompareEqual)
        attributes = ParseAttributes(name);
}

XmlElement::~XmlElement() {
    // Later siblings go one by one here rather than each from its predecessor's destructor, so
    // a long sibling chain does not nest a destructor call per element.
    std::unique_ptr<XmlElement> next = std::move(nextSibling);
    while (next) {
        // The successor is detached first, so the element freed by the next line has no sibling
        // left to destroy.
        std::unique_ptr<XmlElement> after = std::move(next->nextSibling);
        next = std::move(after);
    }
}

void XmlElement::ReadChildren(XmlMarkupReader& reader, int depth) {
    if (depth >= kMaxDepth) {
        reader.Stop();
        return;
    }
    // The caller has already seen an opening tag, so there is at least one child.
    firstChild = std::make_unique<XmlElement>(this, reader, depth + 1);
    XmlElement* last = firstChild.get();
    while (reader.PeekKind() == XmlMarkupOpeningTag) {
        last->nextSibling = std::make_unique<XmlElement>(this, reader, depth + 1);
        last = last->nextSibling.get();
    }
}

// For the tag a k="1" m=2 the scan starts after the first blank and gives (k, 1) and (m, 2).
// Further equals signs belong to the value: k=a=b gives a=b.
std::vector<XmlElement::Attribute> XmlElement::ParseAttributes(const SString& tag) {
    std::vector<Attribute> found;
    const std::string_view all(tag.GetStr(), tag.Len());
    std::size_t at = 0;
    while (at < all.size() && !XmlMarkupReader::IsBlank(all[at]))
        ++at;
    if (at == all.size())
        return found;
    std::string key;
    std::string value;
    bool inValue = false;
    const auto append = [&found, &key, &value] {
        std::erase(value, '"');
        found.emplace_back(SString(key.c_str()), SString(value.c_str()));
        key.clear();
        value.clear();
    };
    for (++at; at < all.size(); ++at) {
        const char c = all[at];
        if (!inValue) {
            if (c == '=')
                inValue = true;
            else
                key += c;
        } else if (XmlMarkupReader::IsBlank(c)) {
            append();
            inValue = false;
        } else {
            value += c;
        }
    }
    // The last pair has no blank after it to end it.
    append();
    return found;
}

// Recursion goes down levels only and siblings are looped over, so kMaxDepth bounds the stack
// used.
XmlElement* XmlElement::FindInChildren(const SString& wanted) const {
    for (XmlElement* child = firstChild.get(); child; child = child->nextSibling.get()) {
        if (child->name.Compare(wanted) == CompareEqual)
            return child;
        if (XmlElement* below = child->FindInChildren(wanted))
            return below;
    }
    return nullptr;
}

void XmlDocument::Parse(std::string_view text) {
    root.reset();
    std::size_t start = 0;
    if (text.size() >= 5 &&
        SString(text.data(), 0, 5, true).Lower().Compare("<?xml") == CompareEqual) {
        const std::size_t end = text.find("?>", 5);
        start = end == std::string_view::npos ? 1 : end + 2;
        // With at most one character after the declaration there is no element to read, so reading
        // starts at the beginning: for <?xml?> start would be 7, the text's whole length.
        if (start + 1 >= text.size())
            start = 0;
    }
    XmlMarkupReader reader(text, start);
    root = std::make_unique<XmlElement>(nullptr, reader);
}

XmlElement* XmlDocument::FindElement(const SString& wanted) const {
    if (!root)
        return nullptr;
    if (root->GetName().Compare(wanted) == CompareEqual)
        return root.get();
    return root->FindInChildren(wanted);
}

// The list is not cleared first. Its pointers are valid until the next Parse or the end of the
// document.
void XmlDocument::CollectChildren(const SString& wanted, std::vector<XmlElement*>& list) const {
    const XmlElement* element = FindElement(wanted);
    if (!element)
        return;
    for (XmlElement* child = element->GetFirstChild(); child; child = child->GetNextSibling())
        list.push_back(child);
}
