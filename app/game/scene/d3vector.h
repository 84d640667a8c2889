#pragma once
// Three-component vectors of the perspective board's scene and the 3 x 3 matrices that turn
// them; a vector can also hold its spherical form (length, polar angle, azimuth).
#include <array>

// Lengths, squares and sines below this count as 0 throughout the scene.
inline constexpr double kD3Tiny = 1e-6;

// A point or direction in scene units; in spherical form x, y and z hold r, theta and phi.
struct D3Vector {
    double x = 0;
    double y = 0;
    double z = 0;

    // Turns (x, y, z) into (r, theta, phi); tiny results become exactly 0, and x = 0 gives
    // phi = 0 whatever y is.
    void ToSpherical();
    // Turns (r, theta, phi) back into (x, y, z); tiny components become exactly 0.
    void FromSpherical();
    // Scales to length 1; a vector of (almost) no length stays as it is.
    void Normalise();
    // The length.
    double Length() const;
    // The scalar product.
    double Dot(const D3Vector& other) const { return x * other.x + y * other.y + z * other.z; }
    // The cross product this x other.
    D3Vector Cross(const D3Vector& other) const;

    D3Vector operator+(const D3Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    D3Vector operator-(const D3Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    D3Vector operator*(double f) const { return {x * f, y * f, z * f}; }
    D3Vector& operator+=(const D3Vector& o) { return *this = *this + o; }
    bool operator==(const D3Vector& o) const = default;
};

// A 3 x 3 matrix in rows.
using D3Matrix = std::array<double, 9>;

// The unit normal of the triangle a, b, c, from (b - a) x (c - b); false (normal left
// unnormalised) when the triangle has no area to speak of.
bool UnitNormal(const D3Vector& a, const D3Vector& b, const D3Vector& c, D3Vector& normal);
// The rotation by angle radians about axis 0 (x), 1 (y) or 2 (z); sines and cosines below
// 1e-6 in size are taken as 0.
D3Matrix RotationMatrix(double angle, int axis);
// The product a * b.
D3Matrix MatrixProduct(const D3Matrix& a, const D3Matrix& b);
// The transposed matrix.
D3Matrix Transpose(const D3Matrix& m);
// The matrix applied to the column vector v.
D3Vector Apply(const D3Matrix& m, const D3Vector& v);
