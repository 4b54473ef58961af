#pragma once

// The one place the GL headers come in: OpenGL ES 3.0 only, so the same calls
// run on Mesa on the desktop and on a phone's driver.
#include <GLES3/gl3.h>
