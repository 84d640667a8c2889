#pragma once
// SpaceVector: a position in space as Cartesian components with a cached polar form (azimuth
// or right ascension, elevation or declination, distance), and the vector operations of the
// astronomy code. Values only; nothing allocates.

// The argument of SpaceVector::SetPolar: azimuth and elevation in radians, and the radius.
struct PolarTriple {
    double azimuth = 0;
    double elevation = 0;
    double radius = 0;
};

class SpaceVector {
public:
    // The zero vector.
    SpaceVector() = default;
    // Cartesian components; the polar form is computed when first asked for.
    SpaceVector(double x, double y, double z) : x(x), y(y), z(z) {}

    // Sets the polar form as given (angles not reduced) and the Cartesian components from it.
    void SetPolar(const PolarTriple& polar);
    // x for 0, y for 1, z for 2.
    double operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }
    // Elevation for 1, radius for 2, azimuth for any other index; computes the polar form
    // first when it is not valid.
    double Polar(int index);
    // Computes the polar form from the Cartesian components: azimuth in [0, 2 pi), elevation
    // in [-pi/2, pi/2]; a zero vector has all three 0.
    void ComputePolar();
    // Componentwise subtraction; the polar form becomes invalid.
    SpaceVector& operator-=(const SpaceVector& v);
    // Whether the polar form is valid without recomputation.
    bool PolarValid() const { return polarValid; }

private:
    double x = 0;
    double y = 0;
    double z = 0;
    double azimuth = 0;
    double elevation = 0;
    double radius = 0;
    bool polarValid = false;
};

SpaceVector operator+(const SpaceVector& a, const SpaceVector& b);
SpaceVector operator-(const SpaceVector& a, const SpaceVector& b);
SpaceVector operator-(const SpaceVector& a);
SpaceVector operator*(double s, const SpaceVector& a);
SpaceVector operator/(const SpaceVector& a, double s);
// The scalar product.
double Dot(const SpaceVector& a, const SpaceVector& b);
// The length.
double Norm(const SpaceVector& a);
// The vector product.
SpaceVector Cross(const SpaceVector& a, const SpaceVector& b);
