#pragma once
// What kind of OpenGL the machine has, for choosing the window's renderer.
#include <string>
#include <string_view>

namespace velkoran {

// Whether the only OpenGL here is a software rasterizer, found out without loading OpenGL
// (the video system must be started).
bool only_software_gl();
// Whether a GL_RENDERER string names a software rasterizer (llvmpipe, softpipe, swrast).
bool is_software_rasterizer(std::string_view gl_renderer);
// The GL_RENDERER string of the current OpenGL context, empty when there is none.
std::string current_gl_renderer();

}  // namespace velkoran
