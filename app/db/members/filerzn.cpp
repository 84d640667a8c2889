#include "app/db/members/filerzn.h"

#include "app/chess/gameheader.h"
#include "app/chess/gameheaderext.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>

namespace {

// The file's first bytes; a file that begins otherwise holds no texts.
constexpr char kMagic[4] = {'R', 'Z', 'N', '1'};
// Bytes of a record before its cut text: the tag and the cut text's length.
constexpr std::size_t kRecordHead = 3;
// The longest text a record holds (a tag value is far shorter).
constexpr std::size_t kLongestText = 0xFFFF;
// Bits of each tag's index in the extension's second extra word, and where they begin.
constexpr int kIndexBits[HeaderWholeTexts::kTagCount] = {3, 3, 3, 5};
constexpr int kIndexShift[HeaderWholeTexts::kTagCount] = {0, 3, 6, 9};
// Separates the last from the first name in a player's cut text.
constexpr char kNameSeparator = '\x1F';

} // namespace

FileRzn::FileRzn(const SString& databasePath) : path(databasePath) {}

FileRzn::~FileRzn() {
    Flush();
}

// File layout (little-endian): "RZN1", then one record per whole text in the order kept:
//   0 tag (1: 0 White, 1 Black, 2 Event, 3 Site) | 1 cut text length c (2) | 3 cut text (c)
//   | 3 + c whole text length w (2) | 5 + c whole text (w)
// The n-th record of a tag and cut text is that key's whole text n.
void FileRzn::Load() {
    if (loaded)
        return;
    loaded = true;
    file = std::make_unique<FileIO>(path, SString("rzn"), false, 0, 0, 0);
    if (file->GetStatus() == EC_MISSING) {
        file.reset();
        return;
    }
    fileSize = file->GetSize64();
    std::string bytes(static_cast<std::size_t>(fileSize), '\0');
    if (fileSize < sizeof(kMagic) ||
        file->Read64(bytes.data(), 0, static_cast<std::int32_t>(bytes.size())) != 0 ||
        !std::equal(kMagic, kMagic + sizeof(kMagic), bytes.begin())) {
        // Not a file of whole texts: it is left as it is, and nothing is added to it.
        writeFailed = true;
        return;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t at = sizeof(kMagic);
    while (at + kRecordHead <= bytes.size()) {
        const int tag = data[at];
        const std::size_t cutLength = byteorder::GetLE16(data + at + 1);
        const std::size_t wholeAt = at + kRecordHead + cutLength;
        if (tag >= HeaderWholeTexts::kTagCount || wholeAt + 2 > bytes.size())
            break;
        const std::size_t wholeLength = byteorder::GetLE16(data + wholeAt);
        if (wholeAt + 2 + wholeLength > bytes.size())
            break;
        texts[{tag, bytes.substr(at + kRecordHead, cutLength)}].push_back(
            bytes.substr(wholeAt + 2, wholeLength));
        at = wholeAt + 2 + wholeLength;
    }
    // Records are appended after the last whole one; a cut record after it goes first.
    damagedTail = at < bytes.size();
    fileSize = at;
}

int FileRzn::Keep(const Key& key, const std::string& whole) {
    Load();
    std::vector<std::string>& kept = texts[key];
    const auto found = std::find(kept.begin(), kept.end(), whole);
    if (found != kept.end())
        return static_cast<int>(found - kept.begin()) + 1;
    if (writeFailed ||
        static_cast<int>(kept.size()) >= MostTextsPerCut(HeaderWholeTexts::Tag(key.first)) ||
        key.second.size() > kLongestText || whole.size() > kLongestText)
        return 0;
    kept.push_back(whole);
    std::uint8_t length[2];
    unwritten += static_cast<char>(key.first);
    byteorder::PutLE16(length, static_cast<std::uint16_t>(key.second.size()));
    unwritten.append(reinterpret_cast<const char*>(length), 2);
    unwritten += key.second;
    byteorder::PutLE16(length, static_cast<std::uint16_t>(whole.size()));
    unwritten.append(reinterpret_cast<const char*>(length), 2);
    unwritten += whole;
    return static_cast<int>(kept.size());
}

std::int32_t FileRzn::Flush() {
    if (unwritten.empty())
        return writeFailed ? EC_WRITE_FAILED : EC_OK;
    if (!file) {
        file = std::make_unique<FileIO>(path, SString("rzn"), true, 0, 0, 0);
        fileSize = 0;
    }
    if (fileSize == 0) {
        unwritten.insert(0, kMagic, sizeof(kMagic));
        file->SetSize(0);
    } else if (damagedTail) {
        file->SetSize(fileSize);
    }
    damagedTail = false;
    const bool written =
        file->Open(2) == EC_OK &&
        file->Write64(unwritten.data(), fileSize, static_cast<std::int32_t>(unwritten.size())) == 0;
    file->Close();
    if (!written) {
        // The texts kept in memory stay, for the games of this run; later ones are not kept.
        writeFailed = true;
        unwritten.clear();
        return EC_WRITE_FAILED;
    }
    fileSize += unwritten.size();
    unwritten.clear();
    return EC_OK;
}

int FileRzn::StoreWholeTexts(GameHeader& header) {
    // A header without whole texts leaves the word as it was read: other programs' files may
    // use it.
    if (header.wholeTexts.Count() == 0)
        return 0;
    int kept = 0;
    for (int t = 0; t < HeaderWholeTexts::kTagCount; ++t) {
        const auto tag = static_cast<HeaderWholeTexts::Tag>(t);
        const std::string& whole = header.wholeTexts.texts[std::size_t(t)];
        const int index = whole.empty() ? 0 : Keep({t, CutText(header, tag)}, whole);
        SetIndex(header.extension, tag, index);
        kept += index != 0 ? 1 : 0;
    }
    return kept;
}

void FileRzn::LoadWholeTexts(GameHeader& header) {
    for (int t = 0; t < HeaderWholeTexts::kTagCount; ++t) {
        const auto tag = static_cast<HeaderWholeTexts::Tag>(t);
        std::string& whole = header.wholeTexts.texts[std::size_t(t)];
        whole.clear();
        const int index = IndexOf(header.extension, tag);
        if (index == 0)
            continue;
        Load();
        const auto found = texts.find({t, CutText(header, tag)});
        if (found != texts.end() && index <= static_cast<int>(found->second.size()))
            whole = found->second[std::size_t(index - 1)];
    }
}

std::string FileRzn::CutText(const GameHeader& header, HeaderWholeTexts::Tag tag) {
    switch (tag) {
    case HeaderWholeTexts::kWhite:
    case HeaderWholeTexts::kBlack: {
        const RZPlayer player =
            StoredForm(tag == HeaderWholeTexts::kWhite ? header.whitePlayer : header.blackPlayer);
        return std::string(player.GetLastName().GetStr()) + kNameSeparator +
               player.GetFirstName().GetStr();
    }
    case HeaderWholeTexts::kEvent:
        return StoredForm(header.tournament).Title.GetStr();
    case HeaderWholeTexts::kSite:
    default:
        return StoredForm(header.tournament).Place.GetStr();
    }
}

int FileRzn::MostTextsPerCut(HeaderWholeTexts::Tag tag) {
    return (1 << kIndexBits[tag]) - 1;
}

int FileRzn::IndexOf(const GameHeaderExt& extension, HeaderWholeTexts::Tag tag) {
    return (extension.extraWord2 >> kIndexShift[tag]) & MostTextsPerCut(tag);
}

void FileRzn::SetIndex(GameHeaderExt& extension, HeaderWholeTexts::Tag tag, int index) {
    const int most = MostTextsPerCut(tag);
    const auto mask = static_cast<std::uint16_t>(most << kIndexShift[tag]);
    extension.extraWord2 = static_cast<std::uint16_t>((extension.extraWord2 & ~mask) |
                                                      ((index & most) << kIndexShift[tag]));
}
