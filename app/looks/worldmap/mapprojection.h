#pragma once
// Map projections: a geographic position to a point of the map view and a view point back to
// a position. The flat map is equirectangular, every position visible; the globe is an
// orthographic view of a sphere seen from far above its centre, the far hemisphere hidden.
// The map model owns one projection at a time and swaps it when the user changes the view.
#include "app/core/nations/geoposition.h"

// A point of the map view in fractional pixels.
struct MapPoint {
    double x = 0;
    double y = 0;
};

// An angle in radians reduced into -pi..pi in at most five passes; the full turn of the
// reduction steps is the single-precision one the globe's longitudes were measured with.
double AdjustLongitude(double x);

class MapProjection {
public:
    virtual ~MapProjection() = default;

    // The position under a view pixel (nation 0).
    virtual GeoPosition ScreenToGeo(int x, int y) const = 0;
    // The view point of a position; visible is false for a hidden one, whose point is (0, 0).
    virtual MapPoint GeoToScreen(const GeoPosition& position, bool& visible) const = 0;

    virtual void SetCenter(GeoPosition position);
    void SetZoom(double zoom) { zoomFactor = zoom; }
    void SetRadius(int radius) { globeRadius = radius; }
    void SetViewSize(int width, int height);

    GeoPosition GetCenter() const { return center; }
    void GetViewSize(int& width, int& height) const;
    int GetRadius() const { return globeRadius; }
    double GetZoom() const { return zoomFactor; }

protected:
    MapProjection() = default;

    int HalfWidth() const { return viewWidth / 2; }
    int HalfHeight() const { return viewHeight / 2; }

    GeoPosition center;
    double zoomFactor = 2.0;
    int globeRadius = 100;
    int viewWidth = 100;
    int viewHeight = 100;
};

// Plate carree: at zoom 2 the 360 degrees of longitude span the view width and the 180 of
// latitude its height.
class FlatMapProjection : public MapProjection {
public:
    FlatMapProjection();

    // Clamped to -90..90 and -180..180.
    GeoPosition ScreenToGeo(int x, int y) const override;
    MapPoint GeoToScreen(const GeoPosition& position, bool& visible) const override;
};

// The globe of radius times zoom pixels; keeps the sine and cosine of the centre latitude.
class GlobeMapProjection : public MapProjection {
public:
    GlobeMapProjection();

    // A pixel outside the disk lands on its rim.
    GeoPosition ScreenToGeo(int x, int y) const override;
    MapPoint GeoToScreen(const GeoPosition& position, bool& visible) const override;
    void SetCenter(GeoPosition position) override;

private:
    double sinCenterLatitude = 0;
    double cosCenterLatitude = 1;
};
