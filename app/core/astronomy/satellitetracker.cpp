/*
 * Finds a satellite's two-line element set in a text, checks and decodes it, and turns it into
 * latitude, longitude and altitude. Setup runs the whole chain: checksum table, element file, then
 * TrackNow, which prepares the model, reads the clock and calls Compute. The table must be built
 * before a set is checked, since its entries start at zero. PositionAt takes the same propagation
 * path for a given time but leaves the clock and the stored place alone.
 */
#include "app/core/astronomy/satellitetracker.h"

#include "app/core/astronomy/satellitetime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// 68 columns of data and the checksum digit; longer lines are accepted and cut to this length.
constexpr std::size_t kElementLineLength = 69;
constexpr std::size_t kNameLength = 24;
constexpr double kRadiansToDegrees = 1 / 0.0174532925199433;

// The name-line prefixes by SatelliteKind.
const char* KindPrefix(int kind) {
    switch (kind) {
    case SatelliteStation:
        return "ISS";
    case SatelliteShuttle:
        return "STS";
    case SatelliteSoyuz:
        return "SOYUZ";
    default:
        // An unknown kind has no prefix, which makes ReadElementText give up before it searches.
        return nullptr;
    }
}

// Reads one line that ends with a line feed; carriage returns and the line feed are not
// part of it. False at the end of the text or for a last line without a line feed.
bool ReadElementLine(std::istream& in, std::string& line) {
    line.clear();
    char ch = 0;
    while (in.get(ch)) {
        if (ch == '\n')
            return true;
        if (ch != '\r')
            line.push_back(ch);
    }
    return false;
}

bool IsDecimalDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

double SystemSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

} // namespace

void SatelliteTracker::Setup(int kind) {
    BuildChecksumTable();
    // Lowered before the read, so a failed second Setup doesn't pass off the earlier place as
    // current.
    found = false;
    if (ReadElementFile(kind)) {
        TrackNow(0);
        found = true;
    }
}

void SatelliteTracker::BuildChecksumTable() {
    for (int code = 0; code < 256; ++code)
        checksumValues[code] = code >= '0' && code <= '9' ? code - '0' : code == '-' ? 1 : 0;
}

bool SatelliteTracker::ReadElementFile(int kind) {
    // Binary mode leaves the line ends as stored; ReadElementLine drops the carriage returns
    // itself.
    std::ifstream file(elementFile, std::ios::binary);
    if (elementFile.empty() || !file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    return ReadElementText(text.str(), kind);
}

// The first line that starts with the prefix decides: if its set fails the check, no later match
// is tried. The held elements change only after the check has passed, so a failure keeps the
// previous set.
bool SatelliteTracker::ReadElementText(const std::string& text, int kind) {
    const char* prefix = KindPrefix(kind);
    if (!prefix)
        return false;
    const std::string wanted(prefix);
    std::istringstream in(text);
    std::string name;
    do {
        if (!ReadElementLine(in, name))
            return false;
    } while (name.compare(0, wanted.size(), wanted) != 0 || name.size() < wanted.size());
    std::string line1;
    std::string line2;
    if (!ReadElementLine(in, line1) || !ReadElementLine(in, line2))
        return false;
    if (!CheckElementLines(line1, line2))
        return false;
    const std::size_t end = name.find_last_not_of(" \t");
    name.erase(end == std::string::npos ? 0 : end + 1);
    elements.name = name.substr(0, kNameLength);
    elements.line1 = line1.substr(0, kElementLineLength);
    elements.line2 = line2.substr(0, kElementLineLength);
    ParseElementSet(0);
    return true;
}

bool SatelliteTracker::CheckElementLines(const std::string& line1, const std::string& line2) const {
    // The fixed column indexes here and in ParseElementSet rely on this length test.
    if (line1.size() < kElementLineLength || line2.size() < kElementLineLength)
        return false;
    for (const std::string* line : {&line1, &line2}) {
        int sum = 0;
        // Columns 0 to 67 are summed and the last digit of the sum must equal column 68: a sum of
        // 47 needs a "7" there. The unsigned cast keeps codes above 127 inside the table.
        for (std::size_t column = 0; column < 68; ++column)
            sum += checksumValues[static_cast<unsigned char>((*line)[column])];
        if (!IsDecimalDigit((*line)[68]) ||
            sum % 10 != checksumValues[static_cast<unsigned char>((*line)[68])])
            return false;
    }
    const auto blanks = [](const std::string& line, std::initializer_list<int> columns) {
        for (const int column : columns)
            if (line[column] != ' ')
                return false;
        return true;
    };
    const auto holds = [](const std::string& line, std::initializer_list<int> columns, char ch) {
        for (const int column : columns)
            if (line[column] != ch)
                return false;
        return true;
    };
    // Columns count from 0. The blanks separate the fields and the points sit at fixed places, so
    // a shifted line is refused even when its checksum happens to agree.
    const bool firstLine = line1[0] == '1' && blanks(line1, {1, 8, 17, 32, 43, 52, 61, 63}) &&
                           line1[7] == 'U' && holds(line1, {23, 34}, '.') && line1[62] == '0' &&
                           IsDecimalDigit(line1[18]) && IsDecimalDigit(line1[19]);
    const bool secondLine = line2[0] == '2' && blanks(line2, {1, 7, 16, 25, 33, 42, 51}) &&
                            holds(line2, {11, 20, 37, 46, 54}, '.') && IsDecimalDigit(line2[31]) &&
                            IsDecimalDigit(line2[32]);
    // Both lines must carry the same satellite number, which keeps halves of two different sets
    // from being joined.
    return firstLine && secondLine && line1.compare(2, 5, line2, 2, 5) == 0;
}

std::string SatelliteTracker::Columns(const std::string& text, int first, int last) const {
    std::string result;
    if (last < first || first < 0)
        return result;
    // Blanks inside the field go too, so a padded number such as "- 1.5" reads as "-1.5". A wholly
    // blank field gives an empty string, which the number conversions in ParseElementSet turn into
    // 0.
    for (int column = first; column <= last && column < static_cast<int>(text.size()); ++column)
        if (text[column] != ' ')
            result.push_back(text[column]);
    return result;
}

void SatelliteTracker::ParseElementSet(int) {
    const std::string& l1 = elements.line1;
    const std::string& l2 = elements.line2;
    const auto real = [this](const std::string& line, int first, int last) {
        return std::strtod(Columns(line, first, last).c_str(), nullptr);
    };
    elements.epochYear = std::atoi(Columns(l1, 18, 19).c_str());
    elements.epochDay = real(l1, 20, 31);
    // The exponent's sign in column 59 is not read: the exponent always counts as negative.
    const int exponent = l1[60] - '0';
    // The mantissa has an implied leading decimal point: "12345" with exponent digit 4 gives
    // 0.12345 / 10000 = 0.000012345.
    elements.drag = real(l1, 53, 58) * 0.00001 / std::pow(10.0, exponent);
    elements.inclination = real(l2, 8, 15);
    elements.ascendingNode = real(l2, 17, 24);
    // The seven digits are all decimals: "0006703" means 0.0006703.
    elements.eccentricity = real(l2, 26, 32) * 0.0000001;
    elements.perigeeArgument = real(l2, 34, 41);
    elements.meanAnomaly = real(l2, 43, 50);
    elements.meanMotion = real(l2, 52, 62);
}

void SatelliteTracker::TrackNow(int index) {
    // Must come before Compute, which reads the deep-space flag and the model elements set up
    // here.
    PrepareElements(index);
    dayNumber = DayNumberOfUnixSeconds(clock ? clock() : SystemSeconds());
    Compute();
}

void SatelliteTracker::Compute() {
    // 2444238.5 is the Julian date of day number 0, 1979-12-31 0h.
    julianDateNow = dayNumber + 2444238.5;
    // Year 98 and day 1.5 are packed as 98001.5, the form JulianDateOfEpoch takes apart again.
    epochJulianDate = JulianDateOfEpoch(elements.epochYear * 1000.0 + elements.epochDay);
    // Days to minutes, the models' time unit: half a day after the epoch is 720, and a moment
    // before the epoch is negative.
    minutesSinceEpoch = (julianDateNow - epochJulianDate) * 1440;
    OrbitVector position;
    OrbitVector velocity;
    if (IsFlagSet(kDeepSpace))
        Sdp4(minutesSinceEpoch, model, position, velocity);
    else
        Sgp4(minutesSinceEpoch, model, position, velocity);
    // Scaled first because the geodetic step works on kilometres, not on the models' Earth radii.
    ScaleToKilometres(position, velocity);
    const GeodeticPlace place = GeodeticPosition(julianDateNow, position);
    latitude = place.latitude * kRadiansToDegrees;
    // Longitude counts eastwards from 0 to 360 degrees, so places west of Greenwich come out above
    // 180.
    longitude = place.longitude * kRadiansToDegrees;
    altitude = place.altitude;
}

void SatelliteTracker::PositionAt(double minutes, OrbitVector& position, OrbitVector& velocity) {
    // Prepares the held set afresh, so the model and state flags are replaced even though the
    // stored latitude, longitude and altitude stay as they were.
    PrepareElements(0);
    if (IsFlagSet(kDeepSpace))
        Sdp4(minutes, model, position, velocity);
    else
        Sgp4(minutes, model, position, velocity);
    ScaleToKilometres(position, velocity);
}
