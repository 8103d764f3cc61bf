// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program, this makes every X server look as if it had no
// SHAPE extension: a client learns which extensions exist only through
// xcb_get_extension_data, so answering "not present" for SHAPE here is what a
// server without it would answer. The window then cannot be given its rounded
// outline at all.

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <dlfcn.h>

#include <cstring>

extern "C" const xcb_query_extension_reply_t* xcb_get_extension_data(xcb_connection_t* c,
                                                                     xcb_extension_t* ext) {
    using TReal = const xcb_query_extension_reply_t* (*)(xcb_connection_t*, xcb_extension_t*);
    static const auto real = reinterpret_cast<TReal>(dlsym(RTLD_NEXT, "xcb_get_extension_data"));
    if (ext && ext->name && std::strcmp(ext->name, "SHAPE") == 0) {
        static const xcb_query_extension_reply_t absent{}; // present = 0
        return &absent;
    }
    return real(c, ext);
}
