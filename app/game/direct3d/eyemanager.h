#pragma once
// EyeManager: the manager of the characters' animated eyes, as far as its two arrows go (a
// red and a green arrow marker) and what the scene tells it: the squares it looks at, the
// engine's line and its evaluation. It hands each marker its device before the marker makes its
// objects, releases them with its own device objects and deletes the markers with itself.
#include "app/game/direct3d/arrowmarker.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class EyeManager {
public:
    // The arrows' textures: "arrowred.tga" and "ArrowGreen.tga" of the media folders.
    EyeManager(const DirEntry& redTexture, const DirEntry& greenTexture);

    // Each arrow on the device, then its texture and vertex buffer there; the first failure.
    plat::gl::Result InitDeviceObjects(plat::gl::Device* device);
    // Releases both arrows' objects.
    void DeleteDeviceObjects();

    // The squares the eye looks at.
    void SetLookSquares(std::int32_t a, std::int32_t b) {
        lookSquares[0] = a;
        lookSquares[1] = b;
    }
    const std::int32_t* GetLookSquares() const { return lookSquares; }
    // The square the scene reports after its device operations; the eye does nothing with it.
    void NotifySquare(std::int32_t) {}
    // Whether the eye's idle looks are held back.
    void SetIdleSuppressed(bool on) { idleSuppressed = on; }
    bool IsIdleSuppressed() const { return idleSuppressed; }
    // The engine's evaluation in pawns and its line as from and to squares, under the lock
    // the eye's drawing reads them with.
    void SetEngineLine(float value, const std::vector<std::int32_t>& squares);
    float GetEvaluation() const { return evaluation; }
    std::vector<std::int32_t> GetEngineLine() const;

    const ArrowMarker& GetRedArrow() const { return *redArrow; }
    const ArrowMarker& GetGreenArrow() const { return *greenArrow; }

private:
    std::unique_ptr<ArrowMarker> redArrow;
    std::unique_ptr<ArrowMarker> greenArrow;
    std::int32_t lookSquares[2] = {-1, -1};
    bool idleSuppressed = true;
    float evaluation = 0;
    mutable std::mutex lineLock;
    std::vector<std::int32_t> engineLine;
};
