#pragma once
// The records a solid of the perspective board is made of: its vertices, with the screen point
// each one projects to, and its faces of three or four vertices.
#include "app/game/scene/d3vector.h"

#include <array>
#include <cstdint>

// One corner of a solid: scene coordinates and the screen point the camera last gave it.
struct D3Vertex {
    double x = 0;
    double y = 0;
    double z = 0;
    std::int32_t sx = 0;
    std::int32_t sy = 0;

    // The scene coordinates as a vector.
    D3Vector Position() const { return {x, y, z}; }
    // Sets the scene coordinates from a vector.
    void SetPosition(const D3Vector& v) { x = v.x, y = v.y, z = v.z; }
};

// A face colour: red, green and blue, of which the low byte counts.
struct D3Color {
    std::uint16_t red = 255;
    std::uint16_t green = 255;
    std::uint16_t blue = 255;
    bool operator==(const D3Color&) const = default;
};

// A triangle or quadrilateral of a solid, with what the back-face test and the shading found.
struct D3Face {
    std::array<std::int32_t, 4> index{}; // vertex numbers, from 0
    std::int32_t count = 0;              // 3 or 4 in use
    D3Vector normal;                     // unit normal, pointing out of the solid
    D3Vector centroid;                   // mean of the face's vertices
    bool hidden = false;                 // turned away from the observer
    double shade = 0;                    // brightness 0 ... 1
    D3Color color;                       // white for a new face
};
