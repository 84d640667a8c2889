#pragma once
// SatelliteTracker: the place below a crewed spacecraft now. It finds the craft's NORAD
// two-line element set in the element file ("sats.tle"), checks and parses it, propagates the
// orbit with SGP4 (near-earth) or SDP4 (deep-space, periods of 225 minutes or more) of
// Spacetrack Report No. 3, and hands out the geodetic latitude and the longitude.
// The models' initialised constants live in the tracker, so trackers on several threads give
// the answers each would give alone.
#include <functional>
#include <memory>
#include <string>

// The craft whose set is wanted, by the start of its name line.
enum SatelliteKind : int {
    SatelliteStation = 0, // "ISS"
    SatelliteShuttle = 1, // "STS"
    SatelliteSoyuz = 2    // "SOYUZ"
};

// The one element set a tracker holds. The lines keep their first 69 characters, the name at
// most 24 without trailing blanks.
struct ElementSet {
    std::string line1;
    std::string line2;
    std::string name;
    int epochYear = 0;
    double epochDay = 0;
    double inclination = 0;
    double ascendingNode = 0;
    double eccentricity = 0;
    double perigeeArgument = 0;
    double meanAnomaly = 0;
    double meanMotion = 0;
    double drag = 0;
};

// The element set in the models' units: angles in radians, mean motion in radians per minute
// (degrees and revolutions per day until SatelliteTracker::SelectModel converts them).
struct ModelElements {
    double epoch = 0; // year * 1000 + day of year, two-digit year
    double drag = 0;
    double inclination = 0;
    double ascendingNode = 0;
    double eccentricity = 0;
    double perigeeArgument = 0;
    double meanAnomaly = 0;
    double meanMotion = 0;
};

// A position or velocity and its length: Earth radii (per minute) from the models, km (per
// second) after SatelliteTracker::ScaleToKilometres.
struct OrbitVector {
    double x = 0;
    double y = 0;
    double z = 0;
    double length = 0;
};

// Latitude (radians, -pi/2..pi/2), east longitude (radians, [0, 2 pi)), altitude (km) and
// the right ascension of the position (radians).
struct GeodeticPlace {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    double rightAscension = 0;
};

class SatelliteTracker {
public:
    // Model state bits.
    static constexpr int kSgp4Ready = 2;
    static constexpr int kSdp4Ready = 4;
    static constexpr int kSimpleDrag = 32;
    static constexpr int kDeepSpace = 64;
    static constexpr int kResonance = 128;
    static constexpr int kSynchronous = 256;

    // A tracker that reads the element file at that path; touches no file yet.
    explicit SatelliteTracker(std::string elementFile = {});
    ~SatelliteTracker();
    SatelliteTracker(const SatelliteTracker&) = delete;
    SatelliteTracker& operator=(const SatelliteTracker&) = delete;

    // The checksum value of every character code: digits their value, "-" 1, others 0.
    void BuildChecksumTable();
    // Builds the checksum table, reads the kind's set and, when found, computes the place now.
    void Setup(int kind);
    // Whether Setup found a set and computed a place; the getters are meaningful only then.
    bool HasPosition() const { return found; }
    double GetLatitude() const { return latitude; }
    double GetLongitude() const { return longitude; }
    double GetAltitude() const { return altitude; }
    // Replaces the system clock (seconds since 1970 UTC) for "now".
    void SetClock(std::function<double()> secondsSince1970) { clock = std::move(secondsSince1970); }

    // Reads the element file up to the first name line of the kind; true when its set passed
    // the check and was parsed.
    bool ReadElementFile(int kind);
    // The element file's text read as ReadElementFile reads the file.
    bool ReadElementText(const std::string& text, int kind);
    // The checksum and column rules of a two-line set.
    bool CheckElementLines(const std::string& line1, const std::string& line2) const;
    // The characters of the 0-based columns first..last without blanks; empty when last <
    // first or the text ends before first.
    std::string Columns(const std::string& text, int first, int last) const;
    // Fills the element set's fields from its two lines.
    void ParseElementSet(int index);
    // Prepares the elements, takes the time now and computes.
    void TrackNow(int index);
    // Propagates to the stored day number and fills the results.
    void Compute();
    // The propagation of the held set `minutes` after its epoch in km, without the clock.
    void PositionAt(double minutes, OrbitVector& position, OrbitVector& velocity);

    // Copies the element set into the model elements, clears the state and selects a model.
    void PrepareElements(int index);
    // Converts the units and chooses SGP4 or SDP4 by the period.
    void SelectModel(ModelElements& model);
    void Sgp4(double minutes, const ModelElements& model, OrbitVector& position,
              OrbitVector& velocity);
    void Sdp4(double minutes, const ModelElements& model, OrbitVector& position,
              OrbitVector& velocity);
    // The elements the deep-space terms work on: radians, radians per minute.
    struct DeepSpaceState {
        double meanAnomaly = 0;
        double perigee = 0;
        double node = 0;
        double eccentricity = 0;
        double inclination = 0;
        double meanMotion = 0;
    };
    // SDP4's deep-space terms: entry 1 initialises them for the elements, 2 adds the secular
    // lunar-solar and resonance terms at the minutes, 3 the periodic lunar-solar terms.
    void DeepSpace(int entry, double minutes, const ModelElements& model, DeepSpaceState& state);
    static void ScaleToKilometres(OrbitVector& position, OrbitVector& velocity);
    static GeodeticPlace GeodeticPosition(double julianDate, const OrbitVector& position);

    void SetFlag(int mask) { state |= mask; }
    void ClearFlag(int mask) { state &= ~mask; }
    bool IsFlagSet(int mask) const { return (state & mask) != 0; }
    bool IsFlagClear(int mask) const { return (state & mask) == 0; }

    const ElementSet& Elements() const { return elements; }
    const ModelElements& Model() const { return model; }

private:
    // The constants derived from a set at the models' initialisation (satellitemodels.cpp).
    struct Constants;

    // The integrated secular deep-space terms at `minutes`.
    void DeepSecular(double minutes, double& meanAnomaly, double& perigee, double& node,
                     double& eccentricity, double& inclination, double& meanMotion);
    // The periodic lunar-solar terms.
    void DeepPeriodic(double minutes, double& eccentricity, double& inclination, double& perigee,
                      double& node, double& meanAnomaly);
    void InitNearEarth(const ModelElements& model);
    void InitDeepSpace(const ModelElements& model);
    // Both models' short-period corrections and orientation after the Kepler solution.
    void FinishPosition(double a, double e, double omega, double xl, double xnode,
                        double inclination, OrbitVector& position, OrbitVector& velocity) const;

    std::string elementFile;
    std::function<double()> clock;
    ElementSet elements;
    double minutesSinceEpoch = 0;
    double epochJulianDate = 0;
    double julianDateNow = 0;
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    double dayNumber = 0;
    int state = 0;
    bool found = false;
    int checksumValues[256] = {};
    ModelElements model;
    std::unique_ptr<Constants> constants;
};
