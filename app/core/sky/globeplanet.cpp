/*
 * Builds a textured sphere for one planet, works out where the planet stands as seen from the
 * Earth, and draws it or tests a ray against it there. Render needs a successful CreateSphere and
 * a loaded texture. PlacementAt with atDistance set supplies the placement that Render uses and
 * the position that HitTest uses; without it, only the point below the planet is stored. No
 * destructor frees the device's resources, so the owner calls Release with the same device.
 */
#include "app/core/sky/globeplanet.h"

#include "app/core/astronomy/keplerorbit.h"
#include "app/core/astronomy/planetposition.h"
#include "app/core/astronomy/precession.h"
#include "app/core/astronomy/sunposition.h"
#include "app/core/sky/skytime.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

struct PlanetLook {
    const char* name;
    const char* texture;
    double radius;
};

// By body number 0..10: name, texture file and radius in scene units.
constexpr PlanetLook kLooks[11] = {
    {"", "", 10},
    {"Mercurius", "mercurius.jpg", 3.8239988460585685},
    {"Venus", "venus.jpg", 9.487091848093645},
    {"", "", 10},
    {"Mars", "mars.jpg", 5.319732712044577},
    {"Jupiter", "jupiter.jpg", 111.94172595772434},
    {"Saturn", "saturn.jpg", 94.07131232616405},
    {"Uranus", "uranus.jpg", 398.2352221807611},
    {"Neptune", "neptune.jpg", 380.9888149209644},
    {"Pluto", "pluto.jpg", 23.517828081541012},
    {"", "", 10},
};
// Light covers 173.14 AU in a day, so one AU takes about 0.00578 days, or 8.3 minutes.
constexpr double kLightDaysPerAu = 1 / 173.14;

// Numbers outside 0..10 share entry 0, so the table is not read beyond its ends.
const PlanetLook& Look(int body) {
    return kLooks[body >= 0 && body <= 10 ? body : 0];
}

// Writes one vertex: position and normal r (sin t sin p, cos p, cos t sin p), then (u, v).
void PutVertex(std::vector<float>& out, double r, double polar, double azimuth, float u, float v) {
    const float x = static_cast<float>(r * std::sin(azimuth) * std::sin(polar));
    const float y = static_cast<float>(r * std::cos(polar));
    const float z = static_cast<float>(r * std::cos(azimuth) * std::sin(polar));
    // Eight floats make the 32 bytes of kVertexBytes, in the order kVertexFormat announces; the
    // three must change together.
    out.insert(out.end(), {x, y, z, x, y, z, u, v});
}

} // namespace

GlobeMatrix GlobeMatrix::Translation(float x, float y, float z) {
    GlobeMatrix t;
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    return t;
}

// With row vectors the left factor acts first, so element (i, k) is row i of this transform times
// column k of the other.
GlobeMatrix GlobeMatrix::operator*(const GlobeMatrix& other) const {
    GlobeMatrix p;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            float sum = 0;
            for (int j = 0; j < 4; ++j)
                sum += m[i][j] * other.m[j][k];
            p.m[i][k] = sum;
        }
    return p;
}

GlobePlanet::GlobePlanet(int body) : body(body) {}

SString GlobePlanet::Name() const {
    return SString(Look(body).name);
}

double GlobePlanet::Radius() const {
    return Look(body).radius;
}

std::string GlobePlanet::TextureFile() const {
    return Look(body).texture;
}

bool GlobePlanet::CreateSphere(GlobeDevice& device) {
    // The new id replaces the old one, so an earlier buffer has to be released before a second
    // call.
    vertexBuffer = device.CreateVertexBuffer(kVertexCount * kVertexBytes, kVertexFormat);
    if (vertexBuffer == 0)
        return false;
    // Steps of 12 degrees: 15 bands reach from pole to pole (180) and 30 columns go once around
    // (360). Column 30 repeats the place of column 0 with its own u, which gives 15 * 31 * 2 = 930
    // vertices.
    const double step = 12 * M_PI / 180;
    const double r = Radius();
    std::vector<float> vertices;
    vertices.reserve(kVertexCount * 8);
    // The bands form one strip. A band ends at the point where the next one begins, up to
    // rounding, so the two triangles joining them have no area and do not show.
    for (int band = 0; band < 15; ++band)
        for (int column = 0; column <= 30; ++column) {
            // u falls from 0 to -1 as the azimuth grows, so the picture runs against the azimuth;
            // column 15 has -0.5.
            const float u = -static_cast<float>(column) / 30;
            PutVertex(vertices, r, step * band, step * column, u, static_cast<float>(band) / 15);
            PutVertex(vertices, r, step * (band + 1), step * column, u,
                      static_cast<float>(band + 1) / 15);
        }
    device.FillVertexBuffer(vertexBuffer, vertices.data(), vertices.size() * sizeof(float));
    vertexCount = kVertexCount;
    return true;
}

bool GlobePlanet::LoadTexture(GlobeDevice& device, const std::string& programFolder) {
    const std::string file = TextureFile();
    if (file.empty())
        return false;
    const std::filesystem::path path =
        std::filesystem::path(programFolder) / "3d" / "Textures" / file;
    // With the error code, a path that cannot be examined counts as a missing file instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    return LoadTextureFile(device, path.string());
}

bool GlobePlanet::LoadTextureFile(GlobeDevice& device, const std::string& path) {
    // This also replaces the old id, so release an earlier texture first; after a failure the id
    // is 0 and Render draws nothing.
    texture = device.CreateTextureFromFile(path);
    return texture != 0;
}

long GlobePlanet::Render(GlobeDevice& device, const GlobeMatrix& matrix) const {
    if (vertexBuffer == 0 || texture == 0 || vertexCount == 0)
        return 0;
    device.SetWorldTransform(placement * matrix);
    device.SetTexture(0, texture);
    device.SetStreamSource(0, vertexBuffer, kVertexBytes);
    device.SetVertexFormat(kVertexFormat);
    // A strip of n vertices has n - 2 triangles, here 928. The test for a zero count above also
    // keeps this unsigned difference from wrapping.
    return device.DrawTriangleStrip(0, vertexCount - 2);
}

void GlobePlanet::Release(GlobeDevice& device) {
    if (vertexBuffer)
        device.Release(vertexBuffer);
    if (texture)
        device.Release(texture);
    // With the ids at 0, a second Release does nothing and Render returns 0.
    vertexBuffer = texture = vertexCount = 0;
}

// The slab test of the ray against the box of edge 2 Radius centred on the position.
bool GlobePlanet::HitTest(const float origin[3], const float direction[3]) const {
    const double half = Radius();
    // Starting at 0 rules out a box that lies wholly behind the origin. For a box from 95 to 105
    // on one axis, a ray from 0 with direction 1 is inside for t from 95 to 105.
    double nearest = 0;
    double farthest = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = position[axis] - half;
        const double high = position[axis] + half;
        // A ray parallel to this pair of faces never crosses them, so only its origin counts;
        // dividing would give infinities or NaN.
        if (direction[axis] == 0) {
            if (origin[axis] < low || origin[axis] > high)
                return false;
            continue;
        }
        double t1 = (low - origin[axis]) / direction[axis];
        double t2 = (high - origin[axis]) / direction[axis];
        // A negative direction meets the high face first.
        if (t1 > t2)
            std::swap(t1, t2);
        nearest = std::fmax(nearest, t1);
        farthest = std::fmin(farthest, t2);
        if (nearest > farthest)
            return false;
    }
    return true;
}

// Latitude 0 and longitude 0 give (0, 0, -distance), longitude 90 gives (distance, 0, 0), and
// latitude 90 gives (0, distance, 0).
GlobeMatrix GlobePlanet::PlacementMatrix(double latitude, double longitude, double distance) {
    const double phi = latitude * M_PI / 180;
    const double lambda = longitude * M_PI / 180;
    return GlobeMatrix::Translation(
        static_cast<float>(distance * std::cos(phi) * std::sin(lambda)),
        static_cast<float>(distance * std::sin(phi)),
        static_cast<float>(-distance * std::cos(phi) * std::cos(lambda)));
}

GlobeMatrix GlobePlanet::PlacementAt(double t, double mjd, bool atDistance) {
    SpaceVector geocentric = PlanetPosition(body, t) + SunPosition(t);
    const double distance = Norm(geocentric);
    const double lightTime = distance * kLightDaysPerAu;
    // Moves the vector back by the planet's motion relative to the Earth (body 3) during the
    // light's travel. At 5 AU that is 0.029 days, about 42 minutes. The distance used below is the
    // one from before this step.
    geocentric -= lightTime * (KeplerVelocity(body, t) - KeplerVelocity(3, t));
    // The matrix next to the vector acts first: from ecliptic to equator, then nutation.
    SpaceVector equatorial = (NutationMatrix(t) * EclipticToEquatorMatrix(t)) * geocentric;
    const double alpha = equatorial.Polar(0) * 180 / M_PI;
    const double delta = equatorial.Polar(1) * 180 / M_PI;
    const double theta = GreenwichSiderealTime(mjd) * 180 / M_PI;
    // Right ascension less Greenwich sidereal time is the longitude over which the planet stands.
    // The difference is not reduced to a range, which sine and cosine do not mind but readers of
    // subLongitude must expect.
    const GlobeMatrix placed =
        PlacementMatrix(delta, alpha - theta, (atDistance ? distance : 1.0) * kSceneUnitsPerAu);
    // Placement and position change together, so that the box tested by HitTest stays where the
    // sphere is drawn.
    if (atDistance) {
        placement = placed;
        for (int axis = 0; axis < 3; ++axis)
            position[axis] = placed.m[3][axis];
    } else {
        // Stored in radians, while PlacementMatrix takes degrees.
        subLatitude = delta * M_PI / 180;
        subLongitude = (alpha - theta) * M_PI / 180;
    }
    return placed;
}

GlobeMatrix GlobePlanet::UpdatePlacement() {
    // One clock reading serves both arguments, so they describe the same instant; a date of 55197
    // gives t = 0.1.
    const double mjd = ModifiedJulianDateNow();
    return PlacementAt((mjd - 51544.5) / 36525, mjd, true);
}

GlobeMatrix GlobePlanet::UpdateDirection() {
    const double mjd = ModifiedJulianDateNow();
    return PlacementAt((mjd - 51544.5) / 36525, mjd, false);
}
