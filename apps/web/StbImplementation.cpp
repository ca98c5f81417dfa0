// SPDX-License-Identifier: MIT
// The desktop links Debian's libstb; the browser build compiles the two parts the renderer
// uses from the same headers.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
