/*
 * Puts a Direct3D-style device interface on OpenGL 3.3 core with a windowless EGL display.
 * OpenEglSystem loads the library and lets Probe make the first context, which becomes the share
 * root of the device contexts created later. State setters fill maps and fields; a draw translates
 * them into OpenGL state and uniforms, uploads its vertices and draws into a framebuffer object,
 * and Present copies the back buffer into memory for ReadPresented. Textures, effects and devices
 * hold the same EglLibrary by shared pointer, so the display outlives them.
 */
#include "platform/gl/egldevice.h"

#include "platform/gl/bumptexels.h"
#include "platform/gl/shadersources.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace plat::gl {

namespace {

// Shared by the systems of the whole process: it is the answer of GetAdapterDisplayMode and the
// last entry offered by ModesOf.
DisplayMode desktopMode{1024, 768, 60, kX8R8G8B8};

// The functions of EGL and OpenGL, looked up once per library.
struct Functions {
    // Comes from dlsym in Open, which then uses it to look up the listed functions, so it stands
    // outside the list.
    PFNEGLGETPROCADDRESSPROC eglGetProcAddress = nullptr;
// The list is expanded twice, into the pointer members here and into the lookups in Open, so a new
// row is declared and resolved together. The third column says whether a missing function makes
// Open fail. eglGetPlatformDisplayEXT alone may be absent, and OpenDisplay checks it for null
// before use.
#define ARDENIX_GL_FUNCTIONS(X)                                                                    \
    X(PFNEGLGETPLATFORMDISPLAYEXTPROC, eglGetPlatformDisplayEXT, false)                            \
    X(PFNEGLGETDISPLAYPROC, eglGetDisplay, true)                                                   \
    X(PFNEGLINITIALIZEPROC, eglInitialize, true)                                                   \
    X(PFNEGLBINDAPIPROC, eglBindAPI, true)                                                         \
    X(PFNEGLCHOOSECONFIGPROC, eglChooseConfig, true)                                               \
    X(PFNEGLCREATECONTEXTPROC, eglCreateContext, true)                                             \
    X(PFNEGLDESTROYCONTEXTPROC, eglDestroyContext, true)                                           \
    X(PFNEGLMAKECURRENTPROC, eglMakeCurrent, true)                                                 \
    X(PFNEGLTERMINATEPROC, eglTerminate, true)                                                     \
    X(PFNGLGETSTRINGPROC, glGetString, true)                                                       \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv, true)                                                   \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers, true)                                           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer, true)                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers, true)                                     \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers, true)                                         \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer, true)                                         \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers, true)                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage, true)                                   \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer, true)                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus, true)                             \
    X(PFNGLVIEWPORTPROC, glViewport, true)                                                         \
    X(PFNGLCLEARCOLORPROC, glClearColor, true)                                                     \
    X(PFNGLCLEARDEPTHPROC, glClearDepth, true)                                                     \
    X(PFNGLCLEARSTENCILPROC, glClearStencil, true)                                                 \
    X(PFNGLCLEARPROC, glClear, true)                                                               \
    X(PFNGLREADPIXELSPROC, glReadPixels, true)                                                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei, true)                                                   \
    X(PFNGLFINISHPROC, glFinish, true)                                                             \
    X(PFNGLENABLEPROC, glEnable, true)                                                             \
    X(PFNGLDISABLEPROC, glDisable, true)                                                           \
    X(PFNGLBLENDFUNCPROC, glBlendFunc, true)                                                       \
    X(PFNGLDEPTHMASKPROC, glDepthMask, true)                                                       \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc, true)                                                       \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc, true)                                                   \
    X(PFNGLSTENCILOPPROC, glStencilOp, true)                                                       \
    X(PFNGLSTENCILFUNCSEPARATEPROC, glStencilFuncSeparate, true)                                   \
    X(PFNGLSTENCILOPSEPARATEPROC, glStencilOpSeparate, true)                                       \
    X(PFNGLSTENCILMASKPROC, glStencilMask, true)                                                   \
    X(PFNGLCOLORMASKPROC, glColorMask, true)                                                       \
    X(PFNGLCREATESHADERPROC, glCreateShader, true)                                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource, true)                                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader, true)                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv, true)                                                   \
    X(PFNGLDELETESHADERPROC, glDeleteShader, true)                                                 \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram, true)                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader, true)                                                 \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram, true)                                                   \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv, true)                                                 \
    X(PFNGLUSEPROGRAMPROC, glUseProgram, true)                                                     \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram, true)                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation, true)                                     \
    X(PFNGLUNIFORM1IPROC, glUniform1i, true)                                                       \
    X(PFNGLUNIFORM1FPROC, glUniform1f, true)                                                       \
    X(PFNGLUNIFORM2FPROC, glUniform2f, true)                                                       \
    X(PFNGLUNIFORM3FPROC, glUniform3f, true)                                                       \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv, true)                                                     \
    X(PFNGLGETACTIVEUNIFORMPROC, glGetActiveUniform, true)                                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D, true)                                 \
    X(PFNGLUNIFORMMATRIX2FVPROC, glUniformMatrix2fv, true)                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv, true)                                         \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays, true)                                           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray, true)                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays, true)                                     \
    X(PFNGLGENBUFFERSPROC, glGenBuffers, true)                                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer, true)                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData, true)                                                     \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers, true)                                               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer, true)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray, true)                           \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays, true)                                                     \
    X(PFNGLGENTEXTURESPROC, glGenTextures, true)                                                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture, true)                                                   \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures, true)                                             \
    X(PFNGLISTEXTUREPROC, glIsTexture, true)                                                       \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D, true)                                                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri, true)                                               \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture, true)
#define ARDENIX_DECLARE(type, name, required) type name = nullptr;
    ARDENIX_GL_FUNCTIONS(ARDENIX_DECLARE)
#undef ARDENIX_DECLARE
};

// One opened EGL library with its display; shared by the system and its devices.
struct EglLibrary {
    void* handle = nullptr;
    // Filled by Open before the display is touched. EglDevice keeps a reference to this member, so
    // the object must stay where it is.
    Functions gl;
    // Stays EGL_NO_DISPLAY unless a display was initialized, which tells the destructor whether
    // there is anything to terminate.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    // The context this object last made current. MakeCurrent and DestroyContext keep it in step
    // with EGL; a direct eglMakeCurrent elsewhere would leave it stale, and a needed switch could
    // then be skipped.
    EGLContext current = EGL_NO_CONTEXT;
    // The context every device's context shares its textures with, so that a texture made
    // on one device (the run-time object's texture cache) draws on every other; it also
    // deletes textures whose device is gone.
    EGLContext shareRoot = EGL_NO_CONTEXT;

    ~EglLibrary() {
        // A display is set only after the required functions were resolved, so the calls below
        // have their pointers even when Open failed early.
        if (display != EGL_NO_DISPLAY) {
            if (shareRoot != EGL_NO_CONTEXT)
                gl.eglDestroyContext(display, shareRoot);
            // EGL keeps a destroyed context alive while it is current; releasing it here lets the
            // share root go.
            gl.eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            gl.eglTerminate(display);
        }
        // The library stays loaded: Mesa's drivers keep threads and handlers that outlive
        // the display.
    }

    // Each step needs the one before: the library handle, then eglGetProcAddress, then the
    // function table, then the display. The first failure puts its reason in failure and ends the
    // call, and OpenEglSystem then drops the object.
    bool Open(const std::string& name, std::string& failure) {
        // RTLD_NOW makes unresolved symbols fail here rather than at some later call, and
        // RTLD_LOCAL keeps the library's symbols out of the global scope.
        handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure = "Couldn't load " + name;
            return false;
        }
        gl.eglGetProcAddress =
            reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(handle, "eglGetProcAddress"));
        if (!gl.eglGetProcAddress) {
            failure = name + " lacks eglGetProcAddress";
            return false;
        }
#define ARDENIX_RESOLVE(type, function, required)                                                  \
    gl.function = reinterpret_cast<type>(gl.eglGetProcAddress(#function));                         \
    if (!gl.function && required) {                                                                \
        failure = "Missing " #function;                                                            \
        return false;                                                                              \
    }
        // The macro contains return statements, so its expansion has to stand in this body. A
        // missing glClear, for example, ends Open with the reason "Missing glClear".
        ARDENIX_GL_FUNCTIONS(ARDENIX_RESOLVE)
#undef ARDENIX_RESOLVE
        return OpenDisplay(failure);
    }

    // Tries Mesa's surfaceless platform first, which needs no window system. The default display
    // is the second choice, taken when the extension is missing or its display does not
    // initialize.
    bool OpenDisplay(std::string& failure) {
        if (gl.eglGetPlatformDisplayEXT)
            display = gl.eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA,
                                                  EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display == EGL_NO_DISPLAY || !gl.eglInitialize(display, &major, &minor)) {
            display = gl.eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (display == EGL_NO_DISPLAY || !gl.eglInitialize(display, &major, &minor)) {
                // Cleared so that the destructor does not terminate a display that was never
                // initialized.
                display = EGL_NO_DISPLAY;
                failure = "No EGL display";
                return false;
            }
        }
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        // eglBindAPI selects desktop OpenGL for the eglCreateContext calls that follow, since EGL
        // starts out with OpenGL ES. eglChooseConfig can succeed and still match nothing, hence
        // the test of count.
        if (!gl.eglBindAPI(EGL_OPENGL_API) ||
            !gl.eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
            failure = "No OpenGL configuration";
            return false;
        }
        return true;
    }

    // Makes a context that shares its objects with shareRoot. During Probe shareRoot is still
    // EGL_NO_CONTEXT, so the first context shares with nothing and the later ones share with it.
    // The result is EGL_NO_CONTEXT on failure; otherwise the caller has to see to its destruction.
    EGLContext CreateContext() {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
        return gl.eglCreateContext(display, config, shareRoot, attributes);
    }

    // Skips the EGL call when the context is already bound, which makes it cheap enough to stand
    // at the start of device calls. The member changes only after EGL has accepted the switch.
    bool MakeCurrent(EGLContext context) {
        if (current == context)
            return true;
        if (!gl.eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            return false;
        current = context;
        return true;
    }

    void DestroyContext(EGLContext context) {
        // Unbinding first matters twice: EGL frees a current context only once it is released, and
        // a new context that got the same handle value would otherwise pass for the one already
        // bound.
        if (current == context) {
            gl.eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            current = EGL_NO_CONTEXT;
        }
        gl.eglDestroyContext(display, context);
    }
};

// Owns one texture name of the share group, whichever device made it. Render targets are objects
// of this type too, so what was drawn into can be set as a texture afterwards.
class EglTexture : public Texture {
public:
    EglTexture(std::shared_ptr<EglLibrary> library, GLuint name, std::uint32_t width,
               std::uint32_t height)
        : library(std::move(library)), name(name), width(width), height(height) {}
    ~EglTexture() override {
        // A context of the share group can delete the name, and the share root still exists when
        // the device that made the texture is gone. The share root stays current afterwards, which
        // is why device methods switch back through Current.
        if (library->MakeCurrent(library->shareRoot))
            library->gl.glDeleteTextures(1, &name);
    }
    std::uint32_t GetWidth() const override { return width; }
    std::uint32_t GetHeight() const override { return height; }
    GLuint GetName() const { return name; }

private:
    std::shared_ptr<EglLibrary> library;
    GLuint name;
    std::uint32_t width;
    std::uint32_t height;
};

// A depth and stencil surface of a render target: a renderbuffer.
class EglDepthSurface : public Texture {
public:
    EglDepthSurface(std::shared_ptr<EglLibrary> library, GLuint name, std::uint32_t width,
                    std::uint32_t height)
        : library(std::move(library)), name(name), width(width), height(height) {}
    ~EglDepthSurface() override {
        // Renderbuffers belong to the share group just as textures do, so the share root can
        // delete them.
        if (library->MakeCurrent(library->shareRoot))
            library->gl.glDeleteRenderbuffers(1, &name);
    }
    std::uint32_t GetWidth() const override { return width; }
    std::uint32_t GetHeight() const override { return height; }
    GLuint GetName() const { return name; }

private:
    std::shared_ptr<EglLibrary> library;
    GLuint name;
    std::uint32_t width;
    std::uint32_t height;
};

class EglEffect;

// What a device shares with its effects: the effect whose pass runs.
struct EffectPassSlot {
    // Not owned, and null while no pass runs. DrawSceneTriangles chooses its path by it. The slot
    // itself is held by shared pointer, so an effect that outlives its device can still test it in
    // its destructor.
    EglEffect* running = nullptr;
};

// What the device hands the running effect's program with each draw.
struct DeviceInputs {
    std::array<float, 4> materialDiffuse{1, 1, 1, 1};
    // 0 means that no stage-0 texture is set; Apply then also sends MaterialTextured as false.
    GLuint materialTexture = 0;
};

// An effect: one linked GLSL program whose uniforms are its parameters. Values are kept and
// sent to the program with each draw of a pass, so a program shared by several effects or
// changed between draws always draws with this effect's values.
class EglEffect : public Effect {
public:
    // Takes ownership of a linked program. Its uniforms are read at once, so a context that knows
    // the program must be current here; CreateEffectFromSource sees to that.
    EglEffect(std::shared_ptr<EglLibrary> library, GLuint program,
              std::vector<std::string> techniques, std::shared_ptr<EffectPassSlot> slot)
        : library(std::move(library)), program(program), techniques(std::move(techniques)),
          slot(std::move(slot)) {
        ReadUniforms();
    }
    ~EglEffect() override {
        // Removes this effect's own mark and no other, because another effect of the device may be
        // the one running.
        if (slot->running == this)
            slot->running = nullptr;
        if (library->MakeCurrent(library->shareRoot))
            library->gl.glDeleteProgram(program);
    }

    // The position found is what the program receives as techniqueIndex at the next draw. An
    // unknown name leaves the earlier choice in place.
    Result SetTechnique(const std::string& name) override {
        const auto found = std::find(techniques.begin(), techniques.end(), name);
        if (found == techniques.end())
            return kInvalidCall;
        technique = int(found - techniques.begin());
        return kOk;
    }
    Result SetTexture(const std::string& name, Texture* texture) override {
        Parameter* parameter = Find(name);
        if (!parameter || !parameter->sampler)
            return kInvalidCall;
        // A null pointer or a depth surface casts to null here and stores 0, so the sampler's unit
        // is drawn with no texture bound.
        const auto* colour = dynamic_cast<EglTexture*>(texture);
        parameter->texture = colour ? colour->GetName() : 0;
        return kOk;
    }
    // Accepts a uniform of any type but sampler2D and stores four floats. SendValue later passes
    // on as many as the type takes, so a vec2 uses value[0] and value[1].
    Result SetVector(const std::string& name, const float value[4]) override {
        Parameter* parameter = Find(name);
        if (!parameter || parameter->sampler)
            return kInvalidCall;
        std::copy(value, value + 4, parameter->value.begin());
        // Until this flag is set, Apply leaves the uniform alone and the program keeps the value
        // it has.
        parameter->set = true;
        return kOk;
    }
    Result SetMatrix(const std::string& name, const Matrix& value) override {
        Parameter* parameter = Find(name);
        if (!parameter || parameter->type != GL_FLOAT_MAT4)
            return kInvalidCall;
        // The floats are copied in memory order, row after row; the transposition happens in
        // SendValue.
        std::memcpy(parameter->value.data(), &value.m[0][0], sizeof value.m);
        parameter->set = true;
        return kOk;
    }
    Result CommitChanges() override { return kOk; }
    // An effect here has exactly one pass, so BeginPass accepts the index 0 alone.
    Result Begin(std::uint32_t& passes) override {
        passes = 1;
        return kOk;
    }
    Result BeginPass(std::uint32_t pass) override {
        if (pass != 0)
            return kInvalidCall;
        // From here until EndPass or End, DrawSceneTriangles draws with this effect. Nothing goes
        // to OpenGL yet, so values set after BeginPass still reach the next draw.
        slot->running = this;
        return kOk;
    }
    Result EndPass() override {
        if (slot->running == this)
            slot->running = nullptr;
        return kOk;
    }
    // Also closes a pass left open, so that later scene triangles return to the device's own
    // program.
    Result End() override { return EndPass(); }

    // Makes the program current with every value set, the samplers on units 1 and up.
    void Apply(const DeviceInputs& inputs) {
        const Functions& gl = library->gl;
        gl.glUseProgram(program);
        // Units are handed out in the map's order of names: samplers called Base and Glow would
        // get 1 and 2.
        GLint unit = 1;
        for (auto& [name, parameter] : parameters) {
            // Four names are reserved. techniqueIndex, MaterialDiffuse, MaterialTextured and
            // MaterialTexture take the effect's technique or the device's inputs, whatever the
            // setters stored under them.
            if (name == "techniqueIndex") {
                gl.glUniform1i(parameter.location, technique);
            } else if (name == "MaterialDiffuse") {
                gl.glUniform4fv(parameter.location, 1, inputs.materialDiffuse.data());
            } else if (name == "MaterialTextured") {
                gl.glUniform1i(parameter.location, inputs.materialTexture != 0);
            } else if (parameter.sampler) {
                gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                gl.glBindTexture(GL_TEXTURE_2D, name == "MaterialTexture" ? inputs.materialTexture
                                                                          : parameter.texture);
                gl.glUniform1i(parameter.location, unit++);
            } else if (parameter.set) {
                SendValue(parameter);
            }
        }
        // Device code such as CreateTexture binds to the active unit without selecting one, so
        // unit 0 has to be active again on return.
        gl.glActiveTexture(GL_TEXTURE0);
    }

private:
    struct Parameter {
        // glUniform calls silently ignore location -1, so a uniform without a location does no
        // harm in Apply.
        GLint location = -1;
        GLenum type = 0;
        bool sampler = false;
        bool set = false;
        // An OpenGL name only: the effect does not keep the texture object alive.
        GLuint texture = 0;
        // Room for a mat4; smaller types use the leading floats.
        std::array<float, 16> value{};
    };

    // Builds the table from the linked program, so it lists what the linker kept. A uniform that
    // was dropped as unused is absent, and setting it returns kInvalidCall.
    void ReadUniforms() {
        const Functions& gl = library->gl;
        GLint count = 0;
        gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint index = 0; index < count; ++index) {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.glGetActiveUniform(program, GLuint(index), sizeof name, &length, &size, &type, name);
            std::string key(name, std::size_t(std::max<GLsizei>(length, 0)));
            // OpenGL reports an array with its first index, so the suffix is cut to let callers
            // use the plain name: "weights[0]" is stored as "weights". The location is still asked
            // for with the reported name.
            if (const auto bracket = key.find('['); bracket != std::string::npos)
                key.resize(bracket);
            Parameter& parameter = parameters[key];
            parameter.location = gl.glGetUniformLocation(program, name);
            parameter.type = type;
            // sampler2D is the one sampler type handled. A uniform of another sampler type counts
            // as a plain value, and SendValue has no case for it.
            parameter.sampler = type == GL_SAMPLER_2D;
        }
    }

    Parameter* Find(const std::string& name) {
        const auto found = parameters.find(name);
        return found == parameters.end() ? nullptr : &found->second;
    }

    // Matrices are rows for row vectors, as the programs multiply them (v * M).
    void SendValue(const Parameter& parameter) {
        const Functions& gl = library->gl;
        const float* v = parameter.value.data();
        switch (parameter.type) {
        case GL_FLOAT:
            gl.glUniform1f(parameter.location, v[0]);
            break;
        case GL_FLOAT_VEC2:
            gl.glUniform2f(parameter.location, v[0], v[1]);
            break;
        case GL_FLOAT_VEC3:
            gl.glUniform3f(parameter.location, v[0], v[1], v[2]);
            break;
        case GL_FLOAT_VEC4:
            gl.glUniform4fv(parameter.location, 1, v);
            break;
        case GL_FLOAT_MAT4:
            // GL_TRUE transposes during the upload, so that stored rows are rows in GLSL as well.
            // The device's own program gets its matrices with GL_FALSE instead, so the two paths
            // must not be mixed.
            gl.glUniformMatrix4fv(parameter.location, 1, GL_TRUE, v);
            break;
        case GL_INT:
        case GL_BOOL:
            // The first float is truncated: 2.9 is sent as 2, and 0.5 as 0, which a bool reads as
            // false.
            gl.glUniform1i(parameter.location, GLint(v[0]));
            break;
        // A type without a case is skipped, and the program keeps the value it had.
        default:
            break;
        }
    }

    std::shared_ptr<EglLibrary> library;
    GLuint program;
    std::vector<std::string> techniques;
    std::shared_ptr<EffectPassSlot> slot;
    std::map<std::string, Parameter> parameters;
    // An index into techniques; 0, the first one declared, until SetTechnique succeeds.
    int technique = 0;
};

// The technique names of a program text: its "// technique <name>" lines in order.
void ReadTechniques(const std::string& text, std::vector<std::string>& techniques) {
    static const std::string marker = "// technique ";
    std::size_t at = 0;
    while ((at = text.find(marker, at)) != std::string::npos) {
        at += marker.size();
        // The name ends at the first character that is no letter, digit or underscore: "//
        // technique Glow (fast)" gives Glow.
        std::size_t end = at;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        const std::string name = text.substr(at, end - at);
        // A repeated name keeps its first position, because the position is the number sent as
        // techniqueIndex. A marker with no name after it adds nothing.
        if (!name.empty() &&
            std::find(techniques.begin(), techniques.end(), name) == techniques.end())
            techniques.push_back(name);
        at = end;
    }
}

// Holds a size and no storage: SetStreamSource ignores the buffer, and the draw calls take their
// vertices from the caller's pointer.
class EglVertexBuffer : public VertexBuffer {
public:
    explicit EglVertexBuffer(std::uint32_t bytes) : bytes(bytes) {}
    std::uint32_t GetSize() const override { return bytes; }

private:
    std::uint32_t bytes;
};

// Owns one context with its back buffer, vertex buffers and default program. States are set one at
// a time, as in Direct3D, and are resolved together when something is drawn. The stage-0 texture,
// render target and depth surface are borrowed pointers, so the caller has to keep those objects
// alive while they are set.
class EglDevice : public Device {
public:
    // The last initializer reads this->library because the parameter of the same name has been
    // moved from. It relies on the member library being declared before gl.
    EglDevice(std::shared_ptr<EglLibrary> library, EGLContext context)
        : library(std::move(library)), context(context), gl(this->library->gl) {}
    ~EglDevice() override {
        // Programs, buffers and renderbuffers belong to the share group and would survive the
        // context, so they are deleted by hand. Vertex arrays and framebuffers are not shared, so
        // this device's own context must be the current one.
        if (Current()) {
            ReleaseTargets();
            gl.glDeleteProgram(program);
            gl.glDeleteBuffers(1, &vertexBuffer);
            gl.glDeleteVertexArrays(1, &vertexArray);
            gl.glDeleteBuffers(1, &effectBuffer);
            gl.glDeleteVertexArrays(1, &effectArray);
        }
        effectSlot->running = nullptr;
        library->DestroyContext(context);
    }

    // CreateDevice calls this once, after filling caps, because CreateTargets checks the back
    // buffer's size against them. On false the caller drops the device, and the destructor
    // releases what was made so far.
    bool Start(const PresentParameters& parameters, std::string& failure) {
        if (!Current() || !CreateProgram(failure) || !CreateTargets(parameters)) {
            // CreateProgram writes a reason of its own. The other two steps write none, so an
            // empty text is filled in for them.
            if (failure.empty())
                failure = "No framebuffer";
            return false;
        }
        // A core context cannot draw without a vertex array object. Each array remembers its
        // layout and its source buffer, so a draw binds one of the two arrays and need not repeat
        // the pointers.
        gl.glGenVertexArrays(1, &vertexArray);
        gl.glBindVertexArray(vertexArray);
        gl.glGenBuffers(1, &vertexBuffer);
        gl.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // Thirteen floats make a stride of 52 bytes, with the attributes at the byte offsets 0,
        // 16, 32 and 40. DrawScreenTriangles and DrawSceneTriangles must write their floats in
        // this order.
        constexpr GLsizei stride = sizeof(float) * kFloatsPerVertex;
        gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<void*>(sizeof(float) * 4));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<void*>(sizeof(float) * 8));
        gl.glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<void*>(sizeof(float) * 10));
        for (GLuint attribute = 0; attribute < 4; ++attribute)
            gl.glEnableVertexAttribArray(attribute);
        // The effects' programs read scene vertices as they are: position, normal and
        // texture coordinate.
        gl.glGenVertexArrays(1, &effectArray);
        gl.glBindVertexArray(effectArray);
        gl.glGenBuffers(1, &effectBuffer);
        gl.glBindBuffer(GL_ARRAY_BUFFER, effectBuffer);
        // Stride and offsets come from SceneVertex itself, since DrawWithEffect uploads the
        // caller's array as it lies in memory. The locations differ from those above: here 1 is
        // the normal, which the default program has at 3.
        constexpr GLsizei sceneStride = sizeof(SceneVertex);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sceneStride, nullptr);
        gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sceneStride,
                                 reinterpret_cast<void*>(offsetof(SceneVertex, nx)));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sceneStride,
                                 reinterpret_cast<void*>(offsetof(SceneVertex, u)));
        for (GLuint attribute = 0; attribute < 3; ++attribute)
            gl.glEnableVertexAttribArray(attribute);
        // The comparison is set once for the life of the context. Draws switch the depth test on
        // and off but do not touch it.
        gl.glDepthFunc(GL_LEQUAL);
        gl.glEnable(GL_DEPTH_TEST);
        return true;
    }

    // Other devices and the destructors of textures, surfaces and effects switch contexts, so a
    // method has to call this before it uses OpenGL, even if the previous call on this device did
    // so.
    bool Current() { return library->MakeCurrent(context); }

    Result TestCooperativeLevel() override { return kOk; }

    // Releases the old back buffer before making the new one, and forgets the render target and
    // depth surface, so drawing goes to the new back buffer. Stored states, transforms and
    // textures stay as they are.
    Result Reset(const PresentParameters& parameters) override {
        if (!Current())
            return kDeviceLost;
        ReleaseTargets();
        renderTarget = nullptr;
        depthSurface = nullptr;
        return CreateTargets(parameters) ? kOk : kOutOfVideoMemory;
    }

    // Nothing is shown on a screen: the picture is copied to memory, flipped and kept for
    // ReadPresented. With 480 rows the flip swaps 0 with 479 first and 239 with 240 last; with an
    // odd height the middle row stays where it is.
    Result Present() override {
        if (!Current())
            return kDeviceLost;
        presented.resize(std::size_t(width) * height);
        // The read must come from the back buffer even while a render target is bound; BindTargets
        // below puts the caller's choice back.
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // BGRA with the reversed packed type gives 0xAARRGGBB words on either byte order, which is
        // the layout GammaRamp and ReadPresented work with.
        gl.glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        presented.data());
        // OpenGL's rows run bottom-up; the picture's run top-down.
        for (std::uint32_t row = 0; row < height / 2; ++row)
            std::swap_ranges(presented.begin() + std::ptrdiff_t(row) * width,
                             presented.begin() + std::ptrdiff_t(row + 1) * width,
                             presented.begin() + std::ptrdiff_t(height - 1 - row) * width);
        // The ramp changes the copy alone; the back buffer keeps its own values, so presenting it
        // again does not apply the ramp twice.
        if (!gammaIdentity)
            for (std::uint32_t& pixel : presented)
                pixel = gammaRamp.Apply(pixel);
        hasPicture = true;
        BindTargets();
        return kOk;
    }

    void SetGammaRamp(const GammaRamp& ramp) override {
        gammaRamp = ramp;
        // The answer is kept so that Present can skip the pass over the pixels without examining
        // the ramp at each frame.
        gammaIdentity = ramp.IsIdentity();
    }
    void GetGammaRamp(GammaRamp& ramp) override { ramp = gammaRamp; }

    Result GetDeviceCaps(DeviceCapsRecord& answer) override {
        answer = caps;
        return kOk;
    }

    Result GetBackBufferDesc(std::uint32_t& w, std::uint32_t& h, std::uint32_t& format) override {
        w = width;
        h = height;
        // The answer is fixed, whatever format the present parameters named.
        format = kA8R8G8B8;
        return kOk;
    }

    Result SetRenderState(std::uint32_t state, std::uint32_t value) override {
        // Stored as given and looked at by the next draw. A state that no draw uses is still kept
        // and handed back by GetRenderState.
        renderStates[state] = value;
        return kOk;
    }
    Result GetRenderState(std::uint32_t state, std::uint32_t& value) override {
        value = RenderStateOf(state);
        return kOk;
    }
    Result SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                std::uint32_t value) override {
        stageStates[{stage, state}] = value;
        return kOk;
    }
    Result GetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                std::uint32_t& value) override {
        const auto found = stageStates.find({stage, state});
        value = found == stageStates.end() ? DefaultStageState(stage, state) : found->second;
        return kOk;
    }
    Result SetSamplerState(std::uint32_t stage, std::uint32_t state, std::uint32_t value) override {
        // One filter serves both directions and also the textures of stages 1 and 2. The last
        // magnify or minify setting for stage 0 decides: 2 is linear, another value nearest.
        // Settings for other stages or states are accepted without effect.
        if (stage == 0 && (state == kMagFilter || state == kMinFilter))
            linearFilter = value == 2;
        return kOk;
    }
    Result SetTexture(std::uint32_t stage, Texture* texture) override {
        // Stage 0 keeps the object, stages 1 and 2 keep the OpenGL name, and higher stages are
        // accepted and ignored.
        if (stage == 0)
            stageTexture = static_cast<EglTexture*>(texture);
        else if (stage < kProgramStages) {
            const auto* made = dynamic_cast<EglTexture*>(texture);
            stageTextureNames[stage] = made ? made->GetName() : 0;
        }
        return kOk;
    }
    Result SetTransform(std::uint32_t state, const Matrix& matrix) override {
        transforms[state] = matrix;
        return kOk;
    }
    Result GetTransform(std::uint32_t state, Matrix& matrix) override {
        const auto found = transforms.find(state);
        matrix = found == transforms.end() ? Matrix::Identity() : found->second;
        return kOk;
    }
    // The vertex layout follows from which draw function is called, so the format code is not
    // needed.
    Result SetFVF(std::uint32_t) override { return kOk; }
    Result SetClipPlane(std::uint32_t index, const std::array<float, 4>& plane) override {
        // Planes are numbered 0 to 5, matching the bits 0 to 5 of kClipPlaneEnable.
        if (index >= kClipPlanes)
            return kInvalidCall;
        clipPlanes[index] = plane;
        return kOk;
    }
    // Unlit: the diffuse colour of the material is the colour of the scene triangles.
    Result SetMaterial(const Material& material) override {
        sceneColour = material.diffuse;
        return kOk;
    }
    Result SetStreamSource(std::uint32_t, VertexBuffer*, std::uint32_t, std::uint32_t) override {
        return kOk;
    }

    // Clears colour, depth and stencil together in whatever framebuffer is bound; there is no
    // argument to choose among them, and the stencil becomes 0.
    Result Clear(std::uint32_t colour, float z) override {
        if (!Current())
            return kDeviceLost;
        // glClear obeys the write masks, and an earlier draw may have closed them, so they are
        // opened first. The next draw sets the masks it needs.
        gl.glDepthMask(GL_TRUE);
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.glStencilMask(0xFF);
        // The packed colour is split into fractions: 0x80FF0000 clears to red 1, green 0, blue 0
        // and alpha 128/255.
        gl.glClearColor(float((colour >> 16) & 0xFF) / 255, float((colour >> 8) & 0xFF) / 255,
                        float(colour & 0xFF) / 255, float(colour >> 24) / 255);
        gl.glClearDepth(z);
        gl.glClearStencil(0);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return kOk;
    }
    Result BeginScene() override { return Current() ? kOk : kDeviceLost; }
    Result EndScene() override { return kOk; }

    // Here count is a number of vertices, three to a triangle. The positions are already in screen
    // space, so rhw travels in the place of w, and the unused normal is filled with zeros. The
    // colour bytes are reordered from ARGB to the red, green, blue, alpha order of the attribute.
    Result DrawScreenTriangles(const ScreenVertex* vertices, std::uint32_t count) override {
        std::vector<float> data;
        data.reserve(std::size_t(count) * kFloatsPerVertex);
        for (std::uint32_t i = 0; i < count; ++i) {
            const ScreenVertex& v = vertices[i];
            const std::uint32_t c = v.colour;
            data.insert(data.end(), {v.x, v.y, v.z, v.rhw, float((c >> 16) & 0xFF) / 255,
                                     float((c >> 8) & 0xFF) / 255, float(c & 0xFF) / 255,
                                     float(c >> 24) / 255, v.u, v.v, 0, 0, 0});
        }
        return Draw(data, count, true);
    }

    Result DrawSceneTriangles(const SceneVertex* vertices, std::uint32_t count) override {
        // A running effect takes over scene triangles alone; screen triangles keep the device's
        // program even during a pass.
        if (effectSlot->running)
            return DrawWithEffect(*effectSlot->running, vertices, count);
        std::vector<float> data;
        data.reserve(std::size_t(count) * kFloatsPerVertex);
        for (std::uint32_t i = 0; i < count; ++i) {
            const SceneVertex& v = vertices[i];
            // The w of 1 marks a point that still has to go through the transforms. The material's
            // colour is repeated in each vertex because the default program's layout carries
            // colour per vertex.
            data.insert(data.end(), {v.x, v.y, v.z, 1, sceneColour[0], sceneColour[1],
                                     sceneColour[2], sceneColour[3], v.u, v.v, v.nx, v.ny, v.nz});
        }
        return Draw(data, count, false);
    }

    // The bump formats' texels are turned into the one layout the fragment program reads.
    Result CreateTexture(std::uint32_t w, std::uint32_t h, std::uint32_t format,
                         const std::uint32_t* argb, std::unique_ptr<Texture>& texture) override {
        if (!Current())
            return kDeviceLost;
        // A zero or oversized texture is refused before a name is generated, so nothing has to be
        // undone.
        if (w == 0 || h == 0 || w > caps.maxTextureWidth || h > caps.maxTextureHeight)
            return kInvalidCall;
        // Declared outside the branch because argb may point into it until glTexImage2D has copied
        // the texels.
        std::vector<std::uint32_t> bumpTexels;
        if (IsBumpFormat(format)) {
            // The decoder returns texels even for a null argb, so a bump texture always has
            // contents. For the other formats a null is passed on, and OpenGL then allocates
            // storage with undefined contents.
            bumpTexels = DecodeBumpTexels(format, argb, std::size_t(w) * h);
            argb = bumpTexels.data();
        }
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        gl.glBindTexture(GL_TEXTURE_2D, name);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        texture = std::make_unique<EglTexture>(library, name, w, h);
        return kOk;
    }

    Result CreateVertexBuffer(std::uint32_t bytes, std::unique_ptr<VertexBuffer>& buffer) override {
        buffer = std::make_unique<EglVertexBuffer>(bytes);
        return kOk;
    }

    // Effects are not loaded by name; they are made from program texts in CreateEffectFromSource.
    Result CreateEffect(const std::string&, std::unique_ptr<Effect>&) override { return kNotFound; }

    Result CreateEffectFromSource(const std::string&, const std::string& vertexSource,
                                  const std::string& fragmentSource,
                                  std::unique_ptr<Effect>& effect) override {
        if (!Current())
            return kDeviceLost;
        // Built in this device's context, the program still belongs to the share group, which lets
        // ~EglEffect delete it from the share root.
        const GLuint linked = Link(vertexSource.c_str(), fragmentSource.c_str());
        if (!linked)
            return kFail;
        std::vector<std::string> techniques;
        // The vertex text is read first, so its techniques take the lower indices, and a name
        // found in both texts counts once.
        ReadTechniques(vertexSource, techniques);
        ReadTechniques(fragmentSource, techniques);
        effect = std::make_unique<EglEffect>(library, linked, std::move(techniques), effectSlot);
        return kOk;
    }

    Result CreateRenderTarget(std::uint32_t w, std::uint32_t h, std::uint32_t format,
                              std::unique_ptr<Texture>& target) override {
        if (!Current())
            return kDeviceLost;
        if (w == 0 || h == 0 || w > caps.maxTextureWidth || h > caps.maxTextureHeight)
            return kInvalidCall;
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        gl.glBindTexture(GL_TEXTURE_2D, name);
        // kR32F gets a single 32-bit float channel, and other formats become 8-bit RGBA. The null
        // pointer reserves storage without contents, so a new target has to be cleared or fully
        // drawn before it is read.
        if (format == kR32F)
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, GLsizei(w), GLsizei(h), 0, GL_RED, GL_FLOAT,
                            nullptr);
        else
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_BGRA,
                            GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        // The texture has one level, so a filter without mipmaps is needed to make it complete for
        // sampling. Clamping keeps reads at the border from wrapping round to the opposite edge.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        target = std::make_unique<EglTexture>(library, name, w, h);
        return kOk;
    }

    Result CreateDepthStencilSurface(std::uint32_t w, std::uint32_t h, std::uint32_t,
                                     std::unique_ptr<Texture>& surface) override {
        if (!Current())
            return kDeviceLost;
        if (w == 0 || h == 0 || w > caps.maxTextureWidth || h > caps.maxTextureHeight)
            return kInvalidCall;
        GLuint name = 0;
        gl.glGenRenderbuffers(1, &name);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, name);
        // The requested format is ignored. The storage has depth and stencil together, like the
        // back buffer's, because BindTargets attaches the surface at the combined depth-stencil
        // point.
        gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(w), GLsizei(h));
        surface = std::make_unique<EglDepthSurface>(library, name, w, h);
        return kOk;
    }

    Result SetRenderTarget(Texture* target) override {
        // The dynamic_cast has to come first, since the static_cast below would take a depth
        // surface without complaint. Null is allowed and selects the back buffer's own colour
        // buffer.
        if (target && !dynamic_cast<EglTexture*>(target))
            return kInvalidCall;
        renderTarget = static_cast<EglTexture*>(target);
        return BindTargets();
    }
    Result GetRenderTarget(Texture*& target) override {
        // Null tells the caller that the back buffer's own colour buffer is in use.
        target = renderTarget;
        return kOk;
    }
    Result SetDepthStencilSurface(Texture* surface) override {
        if (surface && !dynamic_cast<EglDepthSurface*>(surface))
            return kInvalidCall;
        depthSurface = static_cast<EglDepthSurface*>(surface);
        return BindTargets();
    }
    Result GetDepthStencilSurface(Texture*& surface) override {
        surface = depthSurface;
        return kOk;
    }

    Result SetCursorProperties(std::uint32_t, std::uint32_t, const std::uint32_t*, std::uint32_t,
                               std::uint32_t) override {
        // Accepted and ignored; no cursor is drawn into the picture.
        return kOk;
    }

    bool ReadPresented(std::vector<std::uint32_t>& argb, std::uint32_t& w,
                       std::uint32_t& h) override {
        // False until the first Present after creation or a Reset, and the outputs are then left
        // as they were.
        if (!hasPicture)
            return false;
        argb = presented;
        w = width;
        h = height;
        return true;
    }

    // Copied from the system before Start runs. The texture limits in it bound the back buffer,
    // textures, render targets and depth surfaces.
    DeviceCapsRecord caps;

private:
    // The picture is read back through the ramps unless they are the identity.
    GammaRamp gammaRamp = GammaRamp::Identity();
    bool gammaIdentity = true;
    std::array<float, 4> sceneColour{1, 1, 1, 1};
    // The default program's vertex: position with w, colour, texture coordinate, normal.
    static constexpr std::size_t kFloatsPerVertex = 13;
    // Answers for states that were never set. Stage 0 starts with colour operation 4 and the
    // stages above it with 1, so a texture in stage 0 is used without further setup, while stages
    // 1 and 2 add nothing until they are given an operation.
    static std::uint32_t DefaultStageState(std::uint32_t stage, std::uint32_t state) {
        switch (state) {
        case kColorOp:
            return stage == 0 ? 4 : 1;
        case kAlphaOp:
            return stage == 0 ? 2 : 1;
        case kColorArg1:
        case kAlphaArg1:
            return 2;
        case kColorArg2:
        case kAlphaArg2:
            return 1;
        case kTexCoordIndex:
            return stage;
        default:
            return 0;
        }
    }

    // A stored value wins, even when it is 0; the defaults below serve states that were never set.
    // Draws read their states through this method, so the map can start out empty.
    std::uint32_t RenderStateOf(std::uint32_t state) const {
        const auto found = renderStates.find(state);
        if (found != renderStates.end())
            return found->second;
        switch (state) {
        case kZEnable:
        case kZWriteEnable:
            return 1;
        // The 2 reaches the default case of BlendFactor and becomes GL_ONE, and the 1 of
        // kDestBlend becomes GL_ZERO. Blending switched on without factors therefore simply
        // replaces the old pixel.
        case kSrcBlend:
            return 2;
        case kDestBlend:
            return 1;
        case kCullMode:
            return 3;
        case kAlphaFunc:
        // In ApplyStencil 8 becomes GL_ALWAYS, and the 1 of the operations below becomes GL_KEEP,
        // so a stencil test that has just been enabled passes and changes nothing.
        case kStencilFunc:
            return 8;
        case kStencilFail:
        case kStencilZFail:
        case kStencilPass:
        case kCcwStencilFail:
        case kCcwStencilZFail:
        case kCcwStencilPass:
            return 1;
        case kCcwStencilFunc:
            return 8;
        case kStencilMask:
        case kStencilWriteMask:
            return 0xFFFFFFFF;
        case kColorWriteEnable:
            return 0xF;
        default:
            return 0;
        }
    }

    // Maps Direct3D's factor numbers to OpenGL's; 5 and 6 together give ordinary alpha blending.
    // The number 2, which means one, has no case and is served by the default.
    static GLenum BlendFactor(std::uint32_t factor) {
        switch (factor) {
        case 1:
            return GL_ZERO;
        case 3:
            return GL_SRC_COLOR;
        case 4:
            return GL_ONE_MINUS_SRC_COLOR;
        case 5:
            return GL_SRC_ALPHA;
        case 6:
            return GL_ONE_MINUS_SRC_ALPHA;
        case 7:
            return GL_DST_ALPHA;
        case 8:
            return GL_ONE_MINUS_DST_ALPHA;
        case 9:
            return GL_DST_COLOR;
        case 10:
            return GL_ONE_MINUS_DST_COLOR;
        default:
            return GL_ONE;
        }
    }

    // Stage 0 as the fragment program draws it.
    int StageMode() const {
        // Reads a stage-0 state or its default. With a texture and untouched states the operation
        // is 4, which is neither select, so the method returns 2. Operation 2 with the default
        // first argument returns 1.
        const auto state = [this](std::uint32_t s) {
            const auto found = stageStates.find({0, s});
            return found == stageStates.end() ? DefaultStageState(0, s) : found->second;
        };
        if (!stageTexture)
            return 0;
        const std::uint32_t op = state(kColorOp);
        if (op == 2) // select argument 1
            return state(kColorArg1) == 2 ? 1 : 0;
        if (op == 3) // select argument 2
            return state(kColorArg2) == 2 ? 1 : 0;
        return 2;
    }

    std::uint32_t StageStateOf(std::uint32_t stage, std::uint32_t state) const {
        const auto found = stageStates.find({stage, state});
        return found == stageStates.end() ? DefaultStageState(stage, state) : found->second;
    }
    // A float state (the bump matrix and luminance), passed as its 32 bits.
    float StageFloatOf(std::uint32_t stage, std::uint32_t state) const {
        // memcpy reinterprets the bits without breaking the aliasing rules: 0x3F800000 becomes
        // 1.0. A float state that was never set is 0 and reads as 0.0.
        const std::uint32_t bits = StageStateOf(stage, state);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The environment layers after stage 0. The bump stage: stage 1 with a bump-environment
    // operation and its bump texture, over stage 2's environment texture and operation. Else
    // the environment stage: stage 1 with a texture and a colour operation of its own (a
    // sphere map of the pieces or the board, its coordinates mostly from the camera-space
    // normal), combined with stage 0's colour by that operation. Without either, none.
    void ApplyEnvironmentStages(bool screen) {
        constexpr std::uint32_t kDisable = 1, kBumpEnvMap = 22, kBumpEnvMapLuminance = 23;
        const std::uint32_t stageOneOperation = StageStateOf(1, kColorOp);
        // Needs a current context, which Draw has made sure of. Both 0 and the name of a deleted
        // texture are rejected.
        const auto live = [this](GLuint name) { return name && gl.glIsTexture(name); };
        const bool bumpOperation =
            stageOneOperation == kBumpEnvMap || stageOneOperation == kBumpEnvMapLuminance;
        // bumpOperation keeps the two cases apart. With a bump operation but no live texture in
        // stage 1 or stage 2, both flags are false and no environment is drawn.
        const bool bumped =
            !screen && bumpOperation && live(stageTextureNames[1]) && live(stageTextureNames[2]);
        // A disabled stage 0 ends the chain of stages, so stage 1 does not count either.
        const bool layered = !screen && !bumpOperation && stageOneOperation != kDisable &&
                             StageStateOf(0, kColorOp) != kDisable && live(stageTextureNames[1]);
        // Uniforms keep their values from draw to draw, so the mode and the two flags are written
        // even when there is no environment; otherwise this draw would inherit those of the last
        // one.
        gl.glUniform1i(
            Uniform("bumpMode"),
            bumped ? (stageOneOperation == kBumpEnvMapLuminance ? kBumpWithLuminance : kBumpPlain)
            : layered ? kEnvironmentLayer
                      : kNoEnvironment);
        gl.glUniform1i(Uniform("envFromNormal"), 0);
        gl.glUniform1i(Uniform("envTransformed"), 0);
        if (!bumped && !layered)
            return;
        // The stage whose texture, coordinates and operation make the environment.
        const std::uint32_t envStage = bumped ? 2 : 1;
        if (bumped) {
            // GL_FALSE makes the first two values the first column of the matrix in GLSL: 00 and
            // 01, then 10 and 11 as the second.
            const float matrix[4] = {StageFloatOf(1, kBumpEnvMat00), StageFloatOf(1, kBumpEnvMat01),
                                     StageFloatOf(1, kBumpEnvMat10),
                                     StageFloatOf(1, kBumpEnvMat11)};
            gl.glUniformMatrix2fv(Uniform("bumpMatrix"), 1, GL_FALSE, matrix);
            gl.glUniform1f(Uniform("bumpLuminanceScale"), StageFloatOf(1, kBumpEnvLScale));
            gl.glUniform1f(Uniform("bumpLuminanceOffset"), StageFloatOf(1, kBumpEnvLOffset));
        }
        // The program receives the operation's number just as the caller set it.
        gl.glUniform1i(Uniform("envOperation"), GLint(StageStateOf(envStage, kColorOp)));
        // The upper 16 bits of the index name the source of the coordinates: 0x10002 matches
        // kCameraSpaceNormal, while a plain 2 does not.
        gl.glUniform1i(Uniform("envFromNormal"), (StageStateOf(envStage, kTexCoordIndex) &
                                                  0xFFFF0000u) == kCameraSpaceNormal);
        gl.glUniform1i(Uniform("envTransformed"),
                       StageStateOf(envStage, kTextureTransformFlags) == 2);
        // Stage transforms are numbered on from kTexture0, so stage 2 reads kTexture0 + 2. One
        // that was never set is the identity.
        const Matrix envTransform = TransformOf(kTexture0 + envStage);
        gl.glUniformMatrix4fv(Uniform("envTransform"), 1, GL_FALSE, &envTransform.m[0][0]);
        // World and view without the projection, since the normal is wanted in camera space.
        const Matrix worldView = TransformOf(kWorld) * TransformOf(kView);
        gl.glUniformMatrix4fv(Uniform("worldView"), 1, GL_FALSE, &worldView.m[0][0]);
        const GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
        // Unit 1 holds the bump texture, unit 2 the environment (stage 1's own texture for the
        // environment stage).
        const GLuint units[kProgramStages] = {0, stageTextureNames[1], stageTextureNames[envStage]};
        for (std::uint32_t unit = 1; unit < kProgramStages; ++unit) {
            gl.glActiveTexture(GL_TEXTURE0 + unit);
            gl.glBindTexture(GL_TEXTURE_2D, units[unit]);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        gl.glUniform1i(Uniform("bumpTexture"), 1);
        gl.glUniform1i(Uniform("envTexture"), 2);
        gl.glActiveTexture(GL_TEXTURE0);
    }

    // The stencil test of the render states; comparisons and operations keep Direct3D's
    // order, which OpenGL's constants follow from GL_NEVER and the operation table.
    void ApplyStencil() {
        // With the test off OpenGL neither checks nor writes the stencil, so the remaining
        // settings may stay stale until it is enabled again.
        if (!RenderStateOf(kStencilEnable)) {
            gl.glDisable(GL_STENCIL_TEST);
            return;
        }
        static constexpr GLenum kOperations[8] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
        const auto operation = [this](std::uint32_t state) {
            const std::uint32_t value = RenderStateOf(state);
            // The codes start at 1 and the table at 0: code 3 reads entry 2, GL_REPLACE. The range
            // check also keeps the index inside the table.
            return value >= 1 && value <= 8 ? kOperations[value - 1] : GL_KEEP;
        };
        const auto comparison = [this](std::uint32_t state) {
            const std::uint32_t function = RenderStateOf(state);
            // OpenGL numbers its comparisons in the same order: code 5 gives GL_NEVER + 4, which
            // is GL_GREATER. A code outside 1 to 8 lets every pixel pass.
            return function >= 1 && function <= 8 ? GL_NEVER + function - 1 : GL_ALWAYS;
        };
        gl.glEnable(GL_STENCIL_TEST);
        const GLint reference = GLint(RenderStateOf(kStencilRef));
        const GLuint mask = RenderStateOf(kStencilMask);
        // These two calls set both faces, so the two-sided ones have to come after them. They also
        // wipe out back-face settings left by an earlier draw once the two-sided mode is off.
        gl.glStencilFunc(comparison(kStencilFunc), reference, mask);
        gl.glStencilOp(operation(kStencilFail), operation(kStencilZFail), operation(kStencilPass));
        // The two-sided stencil: the faces turned the other way (OpenGL's back faces) take the
        // counter-clockwise operations.
        if (RenderStateOf(kTwoSidedStencilMode)) {
            gl.glStencilFuncSeparate(GL_BACK, comparison(kCcwStencilFunc), reference, mask);
            gl.glStencilOpSeparate(GL_BACK, operation(kCcwStencilFail), operation(kCcwStencilZFail),
                                   operation(kCcwStencilPass));
        }
        gl.glStencilMask(RenderStateOf(kStencilWriteMask));
    }

    // Translates the states that hold for the device's program and for an effect's alike. It runs
    // at each draw rather than when a state is set, so the outcome does not depend on what Clear
    // or the other kind of draw left behind.
    void ApplyRasterStates() {
        for (std::uint32_t i = 0; i < kClipPlanes; ++i)
            gl.glDisable(GL_CLIP_DISTANCE0 + i);
        if (RenderStateOf(kAlphaBlendEnable)) {
            gl.glEnable(GL_BLEND);
            gl.glBlendFunc(BlendFactor(RenderStateOf(kSrcBlend)),
                           BlendFactor(RenderStateOf(kDestBlend)));
        } else {
            gl.glDisable(GL_BLEND);
        }
        if (RenderStateOf(kZEnable))
            gl.glEnable(GL_DEPTH_TEST);
        else
            gl.glDisable(GL_DEPTH_TEST);
        // OpenGL writes no depth while the depth test is disabled, so this mask counts only when
        // kZEnable is on.
        gl.glDepthMask(RenderStateOf(kZWriteEnable) ? GL_TRUE : GL_FALSE);
        ApplyStencil();
        const std::uint32_t colourMask = RenderStateOf(kColorWriteEnable);
        // The bits 1, 2, 4 and 8 stand for red, green, blue and alpha: a mask of 7 draws the
        // colour and leaves the target's alpha as it was.
        gl.glColorMask((colourMask & 1) != 0, (colourMask & 2) != 0, (colourMask & 4) != 0,
                       (colourMask & 8) != 0);
    }

    // The user clip planes of kClipPlaneEnable, in world space: only the device's own
    // program writes their distances, so an effect's program draws with none of them.
    void ApplyClipPlanes(bool screen) {
        // Bit i switches plane i: a mask of 5 enables planes 0 and 2. Screen triangles take a mask
        // of 0, because their positions are not in world space.
        const std::uint32_t mask = screen ? 0 : RenderStateOf(kClipPlaneEnable);
        for (std::uint32_t i = 0; i < kClipPlanes; ++i) {
            if (mask & (1u << i))
                gl.glEnable(GL_CLIP_DISTANCE0 + i);
            else
                gl.glDisable(GL_CLIP_DISTANCE0 + i);
        }
        if (mask == 0)
            return;
        const Matrix world = TransformOf(kWorld);
        gl.glUniformMatrix4fv(Uniform("world"), 1, GL_FALSE, &world.m[0][0]);
        // The nested arrays are contiguous, so one call sends all six planes as 24 floats. Those
        // of disabled planes have no effect.
        gl.glUniform4fv(Uniform("clipPlanes"), GLsizei(kClipPlanes), &clipPlanes[0][0]);
    }

    void ApplyStates(bool screen) {
        ApplyRasterStates();
        // glUniform calls write to the program in use, and an effect's draw may have left its own
        // there, so this has to come before the first of them.
        gl.glUseProgram(program);
        gl.glUniform1i(Uniform("screenSpace"), screen ? 1 : 0);
        gl.glUniform2f(Uniform("viewportSize"), float(width), float(height));
        // Vectors are rows multiplied from the left, so the world matrix comes first and the
        // projection last. Uploaded with GL_FALSE, the rows in memory become columns in GLSL.
        const Matrix product = TransformOf(kWorld) * TransformOf(kView) * TransformOf(kProjection);
        gl.glUniformMatrix4fv(Uniform("worldViewProjection"), 1, GL_FALSE, &product.m[0][0]);
        ApplyClipPlanes(screen);
        gl.glUniform1i(Uniform("stageMode"), StageMode());
        gl.glUniform1i(Uniform("alphaTest"), RenderStateOf(kAlphaTestEnable) ? 1 : 0);
        // The low byte is scaled to the range 0 to 1: a reference of 128 becomes about 0.502.
        gl.glUniform1f(Uniform("alphaReference"), float(RenderStateOf(kAlphaRef) & 0xFF) / 255);
        const float white[4] = {1, 1, 1, 1};
        gl.glUniform4fv(Uniform("tintColour"), 1, white);
        gl.glUniform1i(Uniform("baseTexture"), 0);
        gl.glActiveTexture(GL_TEXTURE0);
        // Done even without a texture, so that one left on unit 0 by an earlier draw or by
        // CreateTexture does not stay bound.
        gl.glBindTexture(GL_TEXTURE_2D, stageTexture ? stageTexture->GetName() : 0);
        if (stageTexture) {
            // Filters are stored in the texture object, so the device's present choice is written
            // again at each draw. This also replaces OpenGL's initial minification filter, which
            // needs mipmaps that CreateTexture does not make.
            const GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        ApplyEnvironmentStages(screen);
    }

    Result Draw(const std::vector<float>& data, std::uint32_t count, bool screen) {
        if (!Current())
            return kDeviceLost;
        // An empty draw succeeds and ends before any state is touched.
        if (count == 0)
            return kOk;
        ApplyStates(screen);
        gl.glBindVertexArray(vertexArray);
        // The array buffer binding is not part of the vertex array, so it is made explicitly for
        // the upload. New storage under the same name leaves the attribute pointers from Start
        // valid, and the driver need not wait for a draw that still reads the old data.
        gl.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                        GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
        return kOk;
    }

    // Scene triangles through the running effect's program, with the render states and the
    // device's material and stage-0 texture as its inputs.
    Result DrawWithEffect(EglEffect& effect, const SceneVertex* vertices, std::uint32_t count) {
        if (!Current())
            return kDeviceLost;
        if (count == 0)
            return kOk;
        // The device's transforms, stage operations and alpha test do not reach an effect's
        // program; an effect is given its matrices through SetMatrix.
        ApplyRasterStates();
        if (stageTexture) {
            const GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
            // Unit 0 serves here just to reach the texture's parameters. They are stored in the
            // texture, so they still hold when Apply binds it to another unit.
            gl.glBindTexture(GL_TEXTURE_2D, stageTexture->GetName());
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        DeviceInputs inputs;
        inputs.materialDiffuse = sceneColour;
        inputs.materialTexture = stageTexture ? stageTexture->GetName() : 0;
        effect.Apply(inputs);
        gl.glBindVertexArray(effectArray);
        gl.glBindBuffer(GL_ARRAY_BUFFER, effectBuffer);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(count) * sizeof(SceneVertex)),
                        vertices, GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
        return kOk;
    }

    // Draws into the render target and depth surface set, the back buffer's own standing in
    // for the one not set; the viewport covers the target.
    Result BindTargets() {
        if (!Current())
            return kDeviceLost;
        // With neither set, the framebuffer of CreateTargets is used as it stands, and the second
        // framebuffer is not needed.
        if (!renderTarget && !depthSurface) {
            gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            gl.glViewport(0, 0, GLsizei(width), GLsizei(height));
            return kOk;
        }
        // Made on first use, and again after ReleaseTargets has zeroed the name. Both attachments
        // are written at each call, so nothing of an earlier pairing remains.
        if (!targetFramebuffer)
            gl.glGenFramebuffers(1, &targetFramebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
        if (renderTarget)
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                      renderTarget->GetName(), 0);
        else
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                         renderbuffers[0]);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                     depthSurface ? depthSurface->GetName() : renderbuffers[1]);
        // The colour target decides the size. A 256 x 256 target over a 640 x 480 back buffer gets
        // a 256 x 256 viewport, although the back buffer's larger depth buffer may still be
        // attached.
        const Texture* sized = renderTarget ? static_cast<const Texture*>(renderTarget)
                                            : static_cast<const Texture*>(depthSurface);
        gl.glViewport(0, 0, GLsizei(sized->GetWidth()), GLsizei(sized->GetHeight()));
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            return kOk;
        // Going back to the back buffer keeps the device able to draw after a refused combination.
        // With both pointers null the nested call takes the first branch, so it goes one level
        // deep. The caller gets kInvalidCall, and both earlier settings are gone.
        renderTarget = nullptr;
        depthSurface = nullptr;
        BindTargets();
        return kInvalidCall;
    }

    Matrix TransformOf(std::uint32_t state) const {
        const auto found = transforms.find(state);
        return found == transforms.end() ? Matrix::Identity() : found->second;
    }

    GLint Uniform(const char* name) {
        // Remembers each lookup in the device's own program, including the -1 for a name it lacks,
        // which glUniform calls ignore. The answers stay right because the program is linked once
        // in Start; relinking it would call for clearing this map.
        const auto found = uniforms.find(name);
        if (found != uniforms.end())
            return found->second;
        const GLint location = gl.glGetUniformLocation(program, name);
        uniforms[name] = location;
        return location;
    }

    GLuint Compile(GLenum kind, const char* source) {
        const GLuint shader = gl.glCreateShader(kind);
        gl.glShaderSource(shader, 1, &source, nullptr);
        gl.glCompileShader(shader);
        GLint compiled = 0;
        gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        // OpenGL gives no shader the name 0, so 0 can report the failure to Link.
        if (!compiled) {
            gl.glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // The linked program of the two texts; 0 when either does not compile or they do not
    // link.
    GLuint Link(const char* vertexSource, const char* fragmentSource) {
        const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        GLuint made = gl.glCreateProgram();
        if (vertex)
            gl.glAttachShader(made, vertex);
        if (fragment)
            gl.glAttachShader(made, fragment);
        gl.glLinkProgram(made);
        // An attached shader is only marked here and goes when the program is deleted. The 0 of a
        // failed Compile is ignored.
        gl.glDeleteShader(vertex);
        gl.glDeleteShader(fragment);
        GLint linked = 0;
        gl.glGetProgramiv(made, GL_LINK_STATUS, &linked);
        // The shaders are tested along with the link status, because a program that lacks one of
        // its two stages may still link.
        if (!vertex || !fragment || !linked) {
            gl.glDeleteProgram(made);
            made = 0;
        }
        return made;
    }

    bool CreateProgram(std::string& failure) {
        program = Link(kSceneVertexShader, kSceneFragmentShader);
        if (!program) {
            failure = "The scene program does not build";
            return false;
        }
        return true;
    }

    bool CreateTargets(const PresentParameters& parameters) {
        // A size of 0 becomes 1, since a framebuffer with an empty attachment is not complete.
        width = std::max<std::uint32_t>(1, parameters.backBufferWidth);
        height = std::max<std::uint32_t>(1, parameters.backBufferHeight);
        if (width > caps.maxTextureWidth || height > caps.maxTextureHeight)
            return false;
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glGenRenderbuffers(2, renderbuffers);
        // Entry 0 is the colour buffer and entry 1 the depth and stencil buffer; BindTargets
        // relies on this order when it lends them to a texture target.
        gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(width), GLsizei(height));
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                     renderbuffers[0]);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(width),
                                 GLsizei(height));
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                     renderbuffers[1]);
        gl.glViewport(0, 0, GLsizei(width), GLsizei(height));
        // A picture presented before a Reset has the old size, so ReadPresented must not hand it
        // out with the new width and height.
        hasPicture = false;
        return gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void ReleaseTargets() {
        // Deleting the name 0 does nothing, so this also works when targetFramebuffer was never
        // made. The names are zeroed so that BindTargets sees that it has to generate a new one
        // and a second release has no effect.
        gl.glDeleteRenderbuffers(2, renderbuffers);
        gl.glDeleteFramebuffers(1, &framebuffer);
        gl.glDeleteFramebuffers(1, &targetFramebuffer);
        targetFramebuffer = 0;
        framebuffer = 0;
        renderbuffers[0] = renderbuffers[1] = 0;
    }

    std::shared_ptr<EglLibrary> library;
    EGLContext context;
    // Refers into the library object, which the shared pointer above keeps alive.
    const Functions& gl;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint effectArray = 0;
    GLuint effectBuffer = 0;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
    // The framebuffer for drawing into textures or separate depth surfaces; 0 until BindTargets
    // first needs it.
    GLuint targetFramebuffer = 0;
    EglTexture* renderTarget = nullptr;
    EglDepthSurface* depthSurface = nullptr;
    std::shared_ptr<EffectPassSlot> effectSlot = std::make_shared<EffectPassSlot>();
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::map<std::uint32_t, std::uint32_t> renderStates;
    static constexpr std::uint32_t kClipPlanes = 6;
    std::array<std::array<float, 4>, kClipPlanes> clipPlanes{};
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> stageStates;
    std::map<std::uint32_t, Matrix> transforms;
    std::map<std::string, GLint> uniforms;
    EglTexture* stageTexture = nullptr;
    // The textures of stages 1 and 2 the fragment program reads, the bump map and the
    // environment behind it, by their OpenGL names: a texture deleted while it is still set
    // leaves a name that is no texture, and the stage draws nothing.
    static constexpr std::uint32_t kProgramStages = 3;
    // The texture-coordinate source of the camera-space normal (in a stage's coordinate index).
    static constexpr std::uint32_t kCameraSpaceNormal = 0x10000;
    // The program's environment modes: none, the bump stage without and with luminance, and
    // the environment stage.
    static constexpr GLint kNoEnvironment = 0;
    static constexpr GLint kBumpPlain = 1;
    static constexpr GLint kBumpWithLuminance = 2;
    static constexpr GLint kEnvironmentLayer = 3;
    // Entry 0 stays 0, since stage 0 is kept in stageTexture.
    std::array<GLuint, kProgramStages> stageTextureNames{};
    bool linearFilter = false;
    // The picture of the last Present: ARGB words, top row first, with the gamma ramp applied. It
    // counts only while hasPicture is true.
    std::vector<std::uint32_t> presented;
    bool hasPicture = false;
};

// The one adapter of an EGL display: what OpenGL names as its renderer, the desktop's
// modes, and a hardware device with the capabilities of the renderer's limits.
class EglSystem : public GraphicsSystem {
public:
    explicit EglSystem(std::shared_ptr<EglLibrary> library) : library(std::move(library)) {}

    // Has to succeed before the system is used: it shows that a context can be made, reads the
    // adapter's names and texture limit from it, and leaves it behind as the share root.
    bool Probe(std::string& failure) {
        const EGLContext context = library->CreateContext();
        if (context == EGL_NO_CONTEXT || !library->MakeCurrent(context)) {
            failure = "No OpenGL 3.3 core context";
            // A context that was made but could not be bound is destroyed here, because it is not
            // yet the share root that ~EglLibrary looks after.
            if (context != EGL_NO_CONTEXT)
                library->DestroyContext(context);
            return false;
        }
        const Functions& gl = library->gl;
        const auto text = [&gl](GLenum name) {
            const GLubyte* value = gl.glGetString(name);
            // glGetString may return null, from which a std::string must not be built, so an empty
            // text takes its place.
            return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
        };
        identifier.description = text(GL_RENDERER);
        identifier.driver = text(GL_VENDOR);
        identifier.deviceName = text(GL_VERSION);
        GLint maxTexture = 0;
        gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        // From now on CreateContext shares with this context, and the library's destructor
        // destroys it. Devices created before this point would not see each other's textures.
        library->shareRoot = context;
        caps.devCaps = 0x10000 | 0x80000;
        caps.presentationIntervals = 0x80000000 | 1;
        caps.primitiveMiscCaps = 0;
        caps.rasterCaps = 0x1000000;
        caps.srcBlendCaps = 0x1FFF;
        caps.destBlendCaps = 0x1FFF;
        caps.textureCaps = 0x4 | 0x800;
        caps.textureFilterCaps = 0x4000000 | 0x400;
        caps.stencilCaps = 0x1 | 0x40 | 0x80 | 0x100;
        caps.textureOpCaps = 0x400 | 0x200000 | 0x400000;
        caps.vertexProcessingCaps = 0x8 | 0x10;
        // maxTexture stays 0 if the query writes nothing, and the floor of 256 then applies.
        // EglDevice enforces this limit when it creates textures and targets.
        caps.maxTextureWidth = caps.maxTextureHeight = std::uint32_t(std::max(maxTexture, 256));
        caps.maxTextureBlendStages = 8;
        caps.maxSimultaneousTextures = 8;
        caps.maxActiveLights = 8;
        // Has to agree with kClipPlanes in EglDevice, which refuses the index 6 and above.
        caps.maxUserClipPlanes = 6;
        caps.maxPrimitiveCount = 0xFFFFFF;
        caps.maxStreams = 16;
        caps.maxStreamStride = 255;
        caps.vertexShaderVersion = 0xFFFE0300;
        caps.pixelShaderVersion = 0xFFFF0300;
        return true;
    }

    std::uint32_t GetAdapterCount() override { return 1; }
    Result GetAdapterIdentifier(std::uint32_t adapter, AdapterIdentifier& answer) override {
        if (adapter != 0)
            return kInvalidCall;
        answer = identifier;
        return kOk;
    }
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter, std::uint32_t format) override {
        // Formats other than kX8R8G8B8 have no modes, so their count is 0, as it is for an adapter
        // that does not exist.
        return adapter == 0 ? std::uint32_t(ModesOf(format).size()) : 0;
    }
    Result EnumAdapterModes(std::uint32_t adapter, std::uint32_t format, std::uint32_t index,
                            DisplayMode& mode) override {
        // The list is rebuilt at each call, so it follows a change of the desktop mode. Valid
        // indices run from 0 to GetAdapterModeCount minus 1 for the same format.
        const std::vector<DisplayMode> modes = ModesOf(format);
        if (adapter != 0 || index >= modes.size())
            return kInvalidCall;
        mode = modes[index];
        return kOk;
    }
    Result GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) override {
        if (adapter != 0)
            return kInvalidCall;
        mode = desktopMode;
        return kOk;
    }
    Result GetDeviceCaps(std::uint32_t adapter, std::uint32_t type,
                         DeviceCapsRecord& answer) override {
        if (adapter != 0 || type != kHal)
            return kNotAvailable;
        answer = caps;
        return kOk;
    }
    Result CheckDeviceType(std::uint32_t adapter, std::uint32_t type, std::uint32_t,
                           std::uint32_t backBufferFormat, bool) override {
        return adapter == 0 && type == kHal &&
                       (backBufferFormat == kA8R8G8B8 || backBufferFormat == kX8R8G8B8)
                   ? kOk
                   : kNotAvailable;
    }
    Result CheckDeviceFormat(std::uint32_t adapter, std::uint32_t, std::uint32_t,
                             std::uint32_t usage, std::uint32_t, std::uint32_t format) override {
        if (adapter != 0)
            return kInvalidCall;
        // Under usage 2 the format has to be one of the three depth formats; under another usage
        // each format is reported as available.
        if (usage == 2)
            return format == kD24S8 || format == kD16 || format == kD24X8 ? kOk : kNotAvailable;
        return kOk;
    }
    Result CheckDepthStencilMatch(std::uint32_t adapter, std::uint32_t, std::uint32_t,
                                  std::uint32_t, std::uint32_t) override {
        return adapter == 0 ? kOk : kInvalidCall;
    }
    Result CheckDeviceMultiSampleType(std::uint32_t adapter, std::uint32_t, std::uint32_t, bool,
                                      std::uint32_t type, std::uint32_t* qualityLevels) override {
        // Type 0 alone is offered, with one quality level; a caller that does not want the level
        // passes null.
        if (adapter != 0 || type != 0)
            return kNotAvailable;
        if (qualityLevels)
            *qualityLevels = 1;
        return kOk;
    }
    Result CreateDevice(std::uint32_t adapter, std::uint32_t type, std::uintptr_t, std::uint32_t,
                        const PresentParameters& parameters,
                        std::unique_ptr<Device>& device) override {
        if (adapter != 0 || type != kHal)
            return kNotAvailable;
        const EGLContext context = library->CreateContext();
        if (context == EGL_NO_CONTEXT)
            return kNotAvailable;
        // The device owns the context from here on, so its destructor destroys the context if
        // Start fails.
        auto made = std::make_unique<EglDevice>(library, context);
        made->caps = caps;
        std::string failure;
        if (!made->Start(parameters, failure))
            return kNotAvailable;
        // Handed over only after Start has succeeded, so a failed call leaves the caller's pointer
        // as it was.
        device = std::move(made);
        return kOk;
    }

private:
    static std::vector<DisplayMode> ModesOf(std::uint32_t format) {
        std::vector<DisplayMode> modes;
        if (format != kX8R8G8B8)
            return modes;
        const DisplayMode offered[] = {{640, 480, 60, kX8R8G8B8},   {800, 600, 60, kX8R8G8B8},
                                       {1024, 768, 60, kX8R8G8B8},  {1280, 1024, 60, kX8R8G8B8},
                                       {1920, 1080, 60, kX8R8G8B8}, desktopMode};
        // The desktop mode comes last and may repeat a fixed one. With the initial 1024 x 768 at
        // 60 the list has five modes; a desktop of 1600 x 900 would make it six.
        for (const DisplayMode& mode : offered)
            if (std::find(modes.begin(), modes.end(), mode) == modes.end())
                modes.push_back(mode);
        return modes;
    }

    std::shared_ptr<EglLibrary> library;
    AdapterIdentifier identifier;
    DeviceCapsRecord caps;
};

} // namespace

void SetEglDesktopMode(const DisplayMode& mode) {
    // Systems already open follow the change, because they read the variable at each call. The
    // back buffer of an existing device keeps its size.
    desktopMode = mode;
}

std::unique_ptr<GraphicsSystem> OpenEglSystem(const std::string& libraryName,
                                              std::string* failure) {
    std::string reason;
    auto library = std::make_shared<EglLibrary>();
    // Probe runs only on a library that opened. If either step fails, the last shared pointer goes
    // with this scope, which closes the display again.
    if (library->Open(libraryName, reason)) {
        auto system = std::make_unique<EglSystem>(library);
        if (system->Probe(reason))
            return system;
    }
    // The caller may pass null when the reason is not wanted. On success the text is not written
    // at all.
    if (failure)
        *failure = reason;
    return nullptr;
}

} // namespace plat::gl
