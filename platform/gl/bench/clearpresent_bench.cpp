// Frame time of a 640 x 480 device window's clear and present on the OpenGL device, beside a
// bare EGL loop that does the same clear and read-back in the same run: the device should
// reach 30 frames a second and stay within 1.2 times the bare loop's time.
#include "platform/gl/egldevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void DeviceClearAndPresent(benchmark::State& state) {
    // Mesa reads this variable when it picks a driver, so it has to be set before EGL is opened.
    // The other benchmark sets the same value, which keeps both on the software renderer.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    auto system = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName);
    if (!system) {
        state.SkipWithError("no OpenGL 3.3 core on EGL");
        return;
    }
    plat::gl::PresentParameters parameters;
    parameters.backBufferWidth = kWidth;
    parameters.backBufferHeight = kHeight;
    std::unique_ptr<plat::gl::Device> device;
    // Results below zero are failures; SkipWithError then reports the run as an error instead of
    // timing it.
    if (system->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, device) < 0) {
        state.SkipWithError("no device");
        return;
    }
    // Counting up changes the clear colour at each frame, starting in the blue byte: 0xFF000000,
    // then 0xFF000001.
    std::uint32_t colour = 0xFF000000;
    for (auto _ : state) {
        device->Clear(colour++, 1);
        device->Present();
    }
    // kIsRate divides the iteration count by the elapsed time, which UseRealTime makes wall-clock
    // time, so the counter reads as frames per second.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DeviceClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with nothing between the program and EGL.
void BareEglClearAndReadBack(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The surfaceless platform needs no window system; when the extension function is absent, the
    // default display is tried.
    EGLDisplay display = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                                 EGL_DEFAULT_DISPLAY, nullptr)
                                            : eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (!eglInitialize(display, nullptr, nullptr)) {
        state.SkipWithError("no EGL display");
        return;
    }
    // Contexts are made for the API bound here; without this call EGL would make an OpenGL ES
    // context.
    eglBindAPI(EGL_OPENGL_API);
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    // A context made current without a surface has no framebuffer of its own, so the one built
    // below is needed before anything can be cleared or read.
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    const auto gen =
        reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
    const auto bind =
        reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
    const auto genRender =
        reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
    const auto bindRender =
        reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
    const auto storage =
        reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
    const auto attach = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(
        eglGetProcAddress("glFramebufferRenderbuffer"));
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};
    gen(1, &framebuffer);
    bind(GL_FRAMEBUFFER, framebuffer);
    genRender(2, renderbuffers);
    // Both attachments have the formats of the device's back buffer and the same size, so the two
    // loops clear and copy equal amounts.
    bindRender(GL_RENDERBUFFER, renderbuffers[0]);
    storage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    bindRender(GL_RENDERBUFFER, renderbuffers[1]);
    storage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    attach(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    glViewport(0, 0, kWidth, kHeight);
    std::vector<std::uint32_t> picture(std::size_t(kWidth) * kHeight);
    float red = 0;
    for (auto _ : state) {
        glClearColor(red, 0, 0, 1);
        // Red climbs by 0.004 a frame, about 250 frames from 0 to 1, and then starts again, so
        // successive clears differ.
        red = red > 1 ? 0 : red + 0.004f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Reading the pixels back makes the loop wait for the clear to finish, as the device's
        // Present does. The rows stay bottom-up here, so the flip that Present adds is part of the
        // measured difference.
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, picture.data());
        // Keeps the compiler from treating the picture as unused.
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The context is released first because EGL puts off destroying one that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}
BENCHMARK(BareEglClearAndReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
