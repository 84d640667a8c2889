#include "app/chess/openingnametable.h"

#include <string>
#include <string_view>

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/catalogfile.h"
#include "app/core/texts/messagecatalog.h"

namespace {

OpeningNameTable* globalTable = nullptr;

void ShowError(const SString& text) {
    if (GetFeedBackManager() != nullptr)
        GetFeedBackManager()->ShowError(text);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Cuts the next token from text: a quoted text (quoted true, without its quotes), the
// keyword ";", or a run of other characters. An unterminated quote is not a quoted text.
std::string_view NextToken(std::string_view& text, bool& quoted) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    text.remove_prefix(start);
    quoted = false;
    if (text.empty())
        return text;
    std::size_t end = 1;
    if (text[0] == '"') {
        const std::size_t close = text.find('"', 1);
        if (close != std::string_view::npos) {
            quoted = true;
            const std::string_view token = text.substr(1, close - 1);
            text.remove_prefix(close + 1);
            return token;
        }
        end = text.size();
    } else if (text[0] != ';') {
        while (end < text.size() && !IsBlank(text[end]) && text[end] != '"' && text[end] != ';')
            ++end;
    }
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end);
    return token;
}

} // namespace

OpeningNameTable::OpeningNameTable(int language)
    : OpeningNameTable(
          FileInFolder(GetLanguageFolder(GetMessageFolder(), language), "Openings.strings")) {}

OpeningNameTable::OpeningNameTable(const DirEntry& file) : file(file) {
    if (globalTable == nullptr)
        globalTable = this;
    // A missing file is told at once, as when the names were read here.
    if (!file.IsExistingFile()) {
        std::call_once(read, [this] { status = 13; });
        ShowError(NotFoundText());
    }
}

OpeningNameTable::~OpeningNameTable() {
    if (globalTable == this)
        globalTable = nullptr;
}

SString OpeningNameTable::NotFoundText() const {
    return SString("Fatal: ") + file.GetFull() + " not found";
}

void OpeningNameTable::EnsureRead() const {
    // The error is told after the reading has ended: its message box takes messages, and a
    // window that asks for a name meanwhile then finds the table read.
    SString error;
    std::call_once(read, [this, &error] { error = Read(); });
    if (error.Len() > 0)
        ShowError(error);
}

std::int32_t OpeningNameTable::GetStatus() const {
    EnsureRead();
    return status;
}

SString OpeningNameTable::Read() const {
    const std::unique_ptr<SString> content = ReadTextFile(file, false);
    if (!content) {
        status = 13;
        return NotFoundText();
    }
    std::string_view text(static_cast<const char*>(*content), content->Len());
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool utf8 = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (utf8)
        text.remove_prefix(kByteOrderMark.size());

    catalog = std::make_unique<TextCatalog>();
    for (int index = 0; index < kNameCount; ++index) {
        bool quoted = false;
        const std::string_view token = NextToken(text, quoted);
        if (token.empty() && !quoted)
            break;
        if (!quoted)
            return SString("Text expected:\n") + SString(std::string(token).c_str());
        SString name(std::string(token).c_str());
        catalog->Append(utf8 ? name.UTF8ToRussian() : name, index);
    }
    return SString();
}

SString OpeningNameTable::GetName(std::uint16_t code) const {
    EnsureRead();
    const std::uint32_t index = (code / 128u) % 512u;
    const CatalogEntry* entry = catalog ? catalog->GetEntry(index) : nullptr;
    return entry != nullptr ? entry->text : SString("NOECO");
}

SString GetOpeningName(std::uint16_t code) {
    return globalTable != nullptr ? globalTable->GetName(code) : SString("NOECO");
}
