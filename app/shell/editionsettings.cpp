/*
 * Holds the edition's settings as a map of text keys to text values. The constructor fills the map
 * with defaults, and each descriptor loaded afterwards overwrites the values of keys already
 * there, so the order of loading decides which value stands. File loading reduces to text loading,
 * which finds the "production" element and takes its direct children. Readers get copies of the
 * values, whole or cut to a fixed length.
 */
#include "app/shell/editionsettings.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/xml/xmldocument.h"
#include "platform/system/filesystem.h"
#include "platform/system/resources.h"

#include <fstream>

namespace {

// The default entries: the project's own values, which the descriptor files may replace.
const std::pair<const char*, const char*> kEditionDefaults[] = {
    {"name", "Ardenix"},
    {"trainingdb", "Training\\Training.rzh"},
    {"trainingdb2", "Training\\Beginners.rzh"},
    {"database", "Database\\Database.rzh"},
    {"engine", "Stockfish.eng"},
    {"engine64", ""},
    {"benchengine", "Stockfish.eng"},
    {"benchengine64", ""},
    {"defaultengine", "Stockfish"},
    {"book", "Book.rtg"},
    {"bookauthor", "Ardenix"},
    {"abbreviation", "Ardenix"},
    {"material3D", "wood"},
    {"portalbmp", "Portal"},
};

bool IsLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The tag name of an opening tag text (up to the first blank).
std::string TagName(const SString& tag) {
    // A tag text such as "book lang=en" yields "book"; one without a blank is returned whole.
    const std::string text = tag.GetStr();
    const std::size_t end = text.find_first_of(" \t\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

std::string SettingText(const SString& text) {
    std::string value = text.GetStr();
    std::size_t start = 0;
    // A text of nothing but blanks leaves start at the end of the string, and the result is empty.
    // The second loop stops at start, so the two cannot cross.
    while (start < value.size() && IsLeadingSpace(value[start]))
        ++start;
    std::size_t end = value.size();
    while (end > start && value[end - 1] == ' ')
        --end;
    return value.substr(start, end - start);
}

// The first element named "production": the element itself, else depth first below it.
const XmlElement* FindProduction(const XmlElement* element) {
    // Each element's subtree is searched before its next sibling, so a match nested in the first
    // sibling wins over a second sibling that matches itself. A null element gives null.
    for (; element; element = element->GetNextSibling()) {
        if (TagName(element->GetName()) == "production")
            return element;
        if (const XmlElement* inside = FindProduction(element->GetFirstChild()))
            return inside;
    }
    return nullptr;
}

} // namespace

EditionSettings::EditionSettings() {
    for (const auto& [key, value] : kEditionDefaults)
        values_[key] = value;
}

void EditionSettings::LoadFile(const DirEntry& path) {
    std::ifstream file(plat::ToLinuxPath(path.GetFull().GetStr()), std::ios::binary);
    if (!file)
        return;
    std::string text, line;
    // A value broken over two lines, "Trai" and "ning", becomes "Training"; blanks that indent the
    // second line stay in the value.
    while (std::getline(file, line)) {
        for (char c : line)
            if (c != '\r' && c != '\n')
                text += c;
    }
    LoadText(text);
}

void EditionSettings::LoadText(const std::string& whole) {
    std::string text = whole;
    // The declaration is recognised in either letter case. When its closing "?>" is absent the
    // text becomes empty, no "production" is found and the map keeps its values.
    if (text.size() >= 5 && SString(text.substr(0, 5).c_str()).ToLower() == SString("<?xml")) {
        const std::size_t end = text.find("?>");
        text = end == std::string::npos ? std::string() : text.substr(end + 2);
    }
    const XmlDocument document(text);
    const XmlElement* production = FindProduction(document.GetRoot());
    if (!production)
        return;
    for (const XmlElement* child = production->GetFirstChild(); child;
         child = child->GetNextSibling()) {
        // Looking the key up instead of indexing the map keeps an unknown tag from creating an
        // entry. Keys match exactly, letter case included.
        const auto entry = values_.find(TagName(child->GetName()));
        if (entry != values_.end())
            entry->second = SettingText(child->GetText());
    }
}

void EditionSettings::LoadProgramFile(const SString& name) {
    // The program's data files lie in its resource folder.
    LoadFile(DirEntry(SString((plat::GetResourceFolder() + "/").c_str()) + name));
}

// An entry whose value is empty is returned without a report; the error concerns a key that has no
// entry.
SString EditionSettings::GetValue(const SString& key) const {
    const auto found = values_.find(key.GetStr());
    if (found == values_.end()) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(key + SString(" not found"));
        return SString();
    }
    return SString(found->second.c_str());
}

// A value of 250 characters is cut to 199, while one of exactly 199 passes unchanged.
SString EditionSettings::GetValueText(const SString& key) const {
    SString value = GetValue(key);
    if (value.Len() > kMaxValueText)
        value.Erase(kMaxValueText);
    return value;
}

// The order is the map's own, by character code, so "book" comes before "bookauthor".
std::vector<SString> EditionSettings::GetKeys() const {
    std::vector<SString> keys;
    for (const auto& [key, value] : values_)
        keys.emplace_back(key.c_str());
    return keys;
}
