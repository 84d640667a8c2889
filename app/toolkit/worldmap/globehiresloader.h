#pragma once
// GlobeHiResLoader: reads the globe's high-resolution Earth picture ("DXGlobeHiResImage") on a
// worker thread of its own, so that a large picture does not hold up the globe, which shows
// its small Earth meanwhile. The worker only decodes the file into pixels; the drawing thread
// makes the texture from them once the worker reports it read, since a device's textures
// belong to the thread that draws with it.
#include "app/core/threads/rzthread.h"
#include "framework/base/link.h"
#include "platform/gl/textureimage.h"

#include <atomic>
#include <memory>
#include <string>

class GlobeHiResLoader : public LinkHdl {
public:
    GlobeHiResLoader() = default;
    // Waits for a worker still reading: it reads into this object.
    ~GlobeHiResLoader();
    GlobeHiResLoader(const GlobeHiResLoader&) = delete;
    GlobeHiResLoader& operator=(const GlobeHiResLoader&) = delete;

    // Starts reading the file on a worker when inThread; without, nothing is read and the
    // loader is ready at once. A load still running is waited for first.
    void Start(const std::string& path, bool inThread);
    // No picture is being read.
    bool IsReady() const { return ready; }
    // The worker read the picture; its pixels are then the drawing thread's.
    bool IsLoaded() const { return loaded.load(); }
    const plat::gl::TextureImage& Image() const { return image; }
    // The path and the thread choice of the last Start.
    const std::string& Path() const { return path; }
    bool InThread() const { return inThread; }

    // The worker's work: the file, when it exists, decoded into the image; loaded on success.
    long LoadHiResImage(void*);
    // The worker's completion, on the thread that started it: the loader is ready.
    long OnHiResLoaded(void*);

private:
    void WaitForWorker();

    std::string path;
    bool inThread = false;
    bool ready = true;
    std::atomic<bool> loaded{false};
    plat::gl::TextureImage image;
    std::unique_ptr<RZThread> worker;
};
