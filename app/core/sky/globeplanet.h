#pragma once
// GlobePlanet: one planet drawn on the 3D globe as a textured sphere, placed in the direction
// in which it stands seen from the Earth now, at its distance or at a fixed distance for
// picking the point below it.
#include "app/core/sky/globedevice.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class GlobePlanet {
public:
    // Scene units per astronomical unit.
    static constexpr double kSceneUnitsPerAu = 2345.479095227964;
    // The sphere: 15 bands of 31 columns, two vertices each, 32 bytes a vertex.
    static constexpr std::uint32_t kVertexCount = 930;
    static constexpr std::uint32_t kVertexBytes = 32;
    // Position, normal and one texture coordinate pair.
    static constexpr std::uint32_t kVertexFormat = 0x002 | 0x010 | 0x100;

    // The planet of the body number (1..9; others have no name, no texture and radius 10).
    explicit GlobePlanet(int body);

    // The planet's name as the program shows it; empty for bodies without a sphere.
    SString Name() const;
    // The sphere's radius in scene units (the Earth's is 10; Uranus to Pluto ten times larger).
    double Radius() const;
    // The texture file's name; empty for none.
    std::string TextureFile() const;
    // Builds the sphere's vertex buffer; false, with no buffer, when the device refuses it.
    bool CreateSphere(GlobeDevice& device);
    // Loads the texture from folder/3d/Textures/<file> when the file exists.
    bool LoadTexture(GlobeDevice& device, const std::string& programFolder);
    // Loads the texture from the picture file found elsewhere; false when it cannot be read.
    bool LoadTextureFile(GlobeDevice& device, const std::string& path);
    // Draws the sphere placed and then transformed by the matrix; 0 without sphere or texture.
    long Render(GlobeDevice& device, const GlobeMatrix& matrix) const;
    // Frees the buffer and the texture.
    void Release(GlobeDevice& device);
    // Whether the ray meets the planet's box (edge 2 Radius about its position).
    bool HitTest(const float origin[3], const float direction[3]) const;
    // A translation to (d cos phi sin lambda, d sin phi, -d cos phi cos lambda), degrees.
    static GlobeMatrix PlacementMatrix(double latitude, double longitude, double distance);
    // Places the planet in its direction at its distance now; the new placement.
    GlobeMatrix UpdatePlacement();
    // The direction at the fixed distance of one AU in scene units; stores the point below the
    // planet and returns that placement's translation (the placement stays).
    GlobeMatrix UpdateDirection();
    // The same at a given time (Julian centuries since J2000 and modified Julian date).
    GlobeMatrix PlacementAt(double t, double mjd, bool atDistance);

    std::uint32_t VertexCount() const { return vertexCount; }
    const float* Position() const { return position; }
    double SubPointLongitude() const { return subLongitude; }
    double SubPointLatitude() const { return subLatitude; }
    const GlobeMatrix& Placement() const { return placement; }

private:
    int body;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t texture = 0;
    std::uint32_t vertexCount = 0;
    float position[3] = {0, 0, 0};
    GlobeMatrix placement;
    double subLongitude = 0;
    double subLatitude = 0;
};
