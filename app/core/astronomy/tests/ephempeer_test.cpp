// The places of the Sun, the Moon and the planets compared with python3-ephem over 1900-2100.
#include "app/core/astronomy/planetposition.h"

#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr double kArcminutes = 180 * 60 / M_PI;

// Modified Julian dates (universal time) from 1900 to 2100.
constexpr double kInstants[] = {15020.0,  // 1900-01-01 0h
                                25000.25, // 1927-04-02 6h
                                36934.5,  // 1960-01-01 12h
                                48000.8,  // 1990-03-03 19h
                                51544.5,  // J2000
                                55000.1,  // 2009-06-18
                                61000.65, // 2025-10-13
                                69807.3,  // 2049-12-31
                                80000.0,  // 2077-11-28
                                88068.0}; // 2099-12-31

struct PeerPlace {
    double rightAscension;
    double declination;
};

std::map<std::pair<double, std::string>, PeerPlace> PeerPlaces() {
    std::vector<std::string> arguments = {std::string(ARDENIX_TEST_DATA) + "/ephemplaces.py"};
    for (const double mjd : kInstants)
        arguments.push_back(std::to_string(mjd));
    plat::ChildProcess python;
    std::map<std::pair<double, std::string>, PeerPlace> places;
    if (!python.Start(kPython, arguments))
        return places;
    std::string line;
    while (python.ReadLine(line, ardenix_testing::kGenerousWaitMs)) {
        std::istringstream words(line);
        double mjd = 0;
        std::string body;
        PeerPlace place{};
        words >> mjd >> body >> place.rightAscension >> place.declination;
        places[{mjd, body}] = place;
    }
    python.End();
    return places;
}

struct Body {
    BodyNumber number;
    const char* name;
    double toleranceArcminutes;
};

// Nutation, aberration and light time, which the program's places leave out, make up to about
// 0.8 arcminutes. The Moon moves half an arcsecond a second, so ephem's dynamical time (up to
// about three minutes ahead of universal time by 2100) shows as up to two arcminutes there.
constexpr Body kBodies[] = {
    {0, "sun", 1},     {10, "moon", 2.5}, {1, "mercury", 1}, {2, "venus", 1},   {4, "mars", 1},
    {5, "jupiter", 1}, {6, "saturn", 1},  {7, "uranus", 1},  {8, "neptune", 1}, {9, "pluto", 1}};

TEST(EphemPeerTest, RightAscensionAndDeclinationAgree) {
    const auto peer = PeerPlaces();
    ASSERT_EQ(peer.size(), std::size(kInstants) * std::size(kBodies))
        << "python3-ephem answered too little: install the package python3-ephem";
    double worst = 0;
    for (const double mjd : kInstants) {
        const double t = (mjd - 51544.5) / 36525;
        for (const Body& body : kBodies) {
            SpaceVector ours = GeocentricEquatorial(body.number, t);
            const PeerPlace& theirs = peer.at({mjd, body.name});
            const double dra = std::remainder(ours.Polar(0) - theirs.rightAscension, 2 * M_PI) *
                               std::cos(theirs.declination);
            const double separation =
                std::hypot(dra, ours.Polar(1) - theirs.declination) * kArcminutes;
            EXPECT_LT(separation, body.toleranceArcminutes) << body.name << " at MJD " << mjd;
            if (body.number != 10)
                worst = std::max(worst, separation);
        }
    }
    RecordProperty("worst_planet_arcminutes", std::to_string(worst));
}

} // namespace
