#include "platform/sdl/gl_probe.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#ifdef VELKORAN_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace velkoran {
namespace {

bool env_is(const char* name, std::initializer_list<std::string_view> values) {
    const char* v = std::getenv(name);
    if (!v) return false;
    for (std::string_view x : values)
        if (x == v) return true;
    return false;
}

}  // namespace

bool is_software_rasterizer(std::string_view gl_renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl_renderer.find(name) != std::string_view::npos) return true;
    return false;
}

std::string current_gl_renderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

namespace {

bool any_gpu_device() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if ((name.starts_with("renderD") || name.starts_with("card")) &&
            ::access(e.path().c_str(), R_OK | W_OK) == 0)
            return true;
    }
    return ::access("/dev/nvidiactl", R_OK | W_OK) == 0;
}

#ifdef VELKORAN_HAVE_X11
// An X server without direct rendering (Xvfb, most VNC servers) only ever gets Mesa's
// software rasterizer.
bool x_server_renders_direct() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return true;  // let SDL find out
    int op = 0, ev = 0, err = 0;
    bool direct = false;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"})
        direct = direct || XQueryExtension(d, ext, &op, &ev, &err);
    XCloseDisplay(d);
    return direct;
}
#endif

}  // namespace

// Whether the only OpenGL here is a software rasterizer, found out without loading OpenGL
// (that alone would cost as much as drawing in software): Mesa told to render in software, no
// GPU device to render with, or an X server that cannot hand one over.
bool only_software_gl() {
    if (env_is("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"}) ||
        env_is("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swr"}))
        return true;
    const std::string_view video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (video == "dummy" || video == "offscreen") return true;
    if (!any_gpu_device()) return true;
#ifdef VELKORAN_HAVE_X11
    if (video == "x11" && !x_server_renders_direct()) return true;
#endif
    return false;
}

}  // namespace velkoran
