/*
 * Loads a comma-separated city file into memory and answers lookups by index, by nation and by
 * distance. Load empties both lists, reads the file in one go, cuts it into lines and hands each
 * to AddLine, which drops short or incomplete lines and stores the rest. A capital is stored
 * twice, as separate records in the two lists, so the capital lookups never touch the full list.
 * The pointers handed out refer to records in the lists and must not be kept across another Load.
 */
#include "app/core/nations/citylist.h"

#include "app/core/data/rzstream.h"
#include "app/core/nations/nationtable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Cities at this distance or farther do not count as near.
constexpr double kNearLimitKm = 25000.0;
// The size of the pieces in which the file is read.
constexpr std::int32_t kReadPiece = 100000;
// Importance of a capital and of another city when the line gives none.
constexpr std::int32_t kCapitalImportance = 2;
constexpr std::int32_t kCityImportance = 4;

// The field without tab characters and without leading and trailing blanks.
SString CleanField(SString field) {
    // Tabs go first and from anywhere in the field, so blanks that stood behind a tab at either
    // end are then trimmed too.
    field.EraseAllChars('\t');
    field.EraseLeadingChars(' ');
    field.EraseTrailingChars(' ');
    return field;
}

// Reads the whole file; false when it is missing or a read fails.
bool ReadWholeFile(const DirEntry& file, std::vector<char>& bytes) {
    RZFileStream stream;
    if (!file.IsExistingFile() || stream.Open(file.GetFull(), RZFileStream::ModeRead) != 0)
        return false;
    const std::int64_t size = stream.GetSize();
    bytes.resize(static_cast<std::size_t>(size));
    for (std::int64_t done = 0; done < size;) {
        const auto piece =
            static_cast<std::int32_t>(std::min<std::int64_t>(kReadPiece, size - done));
        // A short read counts as failure and leaves the buffer at full size but partly filled, so
        // a caller must ignore it on false. A file of 250,000 bytes takes pieces of 100,000,
        // 100,000 and 50,000.
        if (stream.ReadRaw(bytes.data() + done, piece) != piece)
            return false;
        done += piece;
    }
    return true;
}

} // namespace

GeoPosition RZCitiesData::CopyGeoPosition() const {
    GeoPosition place;
    place.latitude = latitude;
    place.longitude = longitude;
    place.nation = nation;
    return place;
}

SString RZCitiesData::GetCountryText() const {
    return GetNationText(nation);
}

void RZCitiesData::GetScatteredPosition(GeoPosition& out) const {
    const int r1 = std::rand();
    const int r2 = std::rand();
    out.latitude = latitude + ((r1 % 10) * 0.01 - 0.05) * 2;
    out.longitude = longitude + ((r2 % 10) * 0.01 - 0.05) * 0.5 * 2;
    out.nation = 0;
}

CitiesList::CitiesList(const DirEntry& file) : cities_(16, true), capitals_(16, true), file_(file) {
    // Load reads file_, so it runs here in the body, after all members have been initialised.
    Load();
}

void CitiesList::Load() {
    cities_.RemoveAll();
    capitals_.RemoveAll();
    std::vector<char> bytes;
    if (!ReadWholeFile(file_, bytes))
        return;
    std::size_t start = 0;
    // The three-byte UTF-8 mark decides for the whole file: with it each line is converted,
    // without it the bytes are taken as they are.
    const bool utf8 = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
                      static_cast<unsigned char>(bytes[1]) == 0xBB &&
                      static_cast<unsigned char>(bytes[2]) == 0xBF;
    if (utf8)
        start = 3;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        std::size_t lineEnd = end;
        if (lineEnd > start && bytes[lineEnd - 1] == '\r')
            --lineEnd;
        const SString line(bytes.data(), static_cast<unsigned>(start),
                           static_cast<unsigned>(lineEnd - start), true);
        AddLine(utf8 ? line.UTF8ToRussian() : line);
        // Steps over the newline; after a last line without one, start lands past the size and the
        // loop ends.
        start = end + 1;
    }
}

bool CitiesList::AddLine(const SString& line) {
    const unsigned fieldCount = line.GetTokenCount(',');
    if (line.Len() == 0 || fieldCount < 7)
        return false;
    SString fields[8];
    for (unsigned i = 0; i < 8 && i < fieldCount; ++i)
        fields[i] = CleanField(line.GetToken(i, ','));
    for (unsigned required : {0u, 1u, 3u, 5u, 6u})
        if (fields[required].Len() == 0)
            return false;
    auto city = std::make_unique<RZCitiesData>();
    city->name = fields[0];
    // An unknown symbol gives nation 0 and the city is still kept. "M_NAT_FRANCE" gives 49.
    city->nation = NationFromSymbol(fields[1]);
    city->nation2 = city->nation;
    city->latitude = static_cast<double>(fields[2]);
    // Field 2 is the number and field 3 its hemisphere; a first letter other than a capital S
    // leaves the sign as read.
    if (fields[3][0] == 'S')
        city->latitude = -city->latitude;
    city->longitude = static_cast<double>(fields[4]);
    if (fields[5][0] == 'W')
        city->longitude = -city->longitude;
    city->capital = fields[6][0] == '1' ? 1 : 0;
    city->importance = fields[7].Len() > 0  ? static_cast<int>(fields[7])
                       : city->capital != 0 ? kCapitalImportance
                                            : kCityImportance;
    // The copy must be made before the release below, which leaves city null. Each list gets its
    // own record, so emptying one does not affect the other.
    if (city->capital != 0)
        capitals_.Append(new RZCitiesData(*city));
    cities_.Append(city.release());
    return true;
}

const RZCitiesData* CitiesList::GetCity(std::int32_t index) const {
    return index >= 0 && index < cities_.GetCount() ? cities_[index] : nullptr;
}

const RZCitiesData* CitiesList::GetCapitalAt(std::int32_t index) const {
    return index >= 0 && index < capitals_.GetCount() ? capitals_[index] : nullptr;
}

const RZCitiesData* CitiesList::FindCapital(std::int32_t nation) const {
    for (std::int32_t i = 0; i < capitals_.GetCount(); ++i)
        if (capitals_[i]->nation == nation)
            return capitals_[i];
    return nullptr;
}

const RZCitiesData* CitiesList::FindNearest(const GeoPosition& position) const {
    if (position.latitude == 0.0 || position.longitude == 0.0)
        return nullptr;
    const RZCitiesData* nearest = nullptr;
    // Half the circumference of the 6378 km sphere is about 20,037 km, so the first city with a
    // valid distance passes this starting value. A distance that is not a number fails the
    // comparison and is passed over.
    double best = kNearLimitKm;
    for (std::int32_t i = 0; i < cities_.GetCount(); ++i) {
        const RZCitiesData* city = cities_[i];
        const double distance = position.DistanceKm(GeoPosition{city->latitude, city->longitude});
        if (distance < best) {
            best = distance;
            nearest = city;
        }
    }
    return nearest;
}
