// SDL2 and SDL2_ttf, opened the first time the client calls them rather than linked: a headless
// run never loads them nor the dozens of X, Wayland, sound and GL libraries behind SDL. Each call
// the client makes is defined here under SDL's own name and goes to the library's function, looked
// up once. Where SDL is linked besides (the tests), these still reach the one library loaded.
//
// A library that cannot be opened makes its entry calls fail as SDL's own do (SDL_InitSubSystem,
// TTF_Init), with the loader's reason as SDL_GetError's text; no other call is reached then.

#include "engine/SdlLibraries.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace engine::SdlLibraries {

namespace {

struct Library {
    explicit Library(const char* n) : name(n) {}
    const char* name;
    void* handle = nullptr;
    std::string error;
    std::once_flag opened;

    void* open() {
        std::call_once(opened, [this] {
            handle = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
            if (!handle) {
                const char* why = dlerror();
                error = std::string("cannot use ") + name + ": " + (why ? why : "unknown error");
                platform::Log::writef("SdlLibraries: {}", error);
            }
        });
        return handle;
    }
};

// The libraries' run-time names, fixed by the SDL2 ABI.
Library& sdl() {
    static Library l("libSDL2-2.0.so.0");
    return l;
}
Library& ttf() {
    static Library l("libSDL2_ttf-2.0.so.0");
    return l;
}

void* symbol(Library& lib, const char* name) {
    void* h = lib.open();
    return h ? dlsym(h, name) : nullptr;
}

// A call past the entry calls of a library that is not there is a fault of ours.
template <class F>
F needed(Library& lib, const char* name) {
    auto f = reinterpret_cast<F>(symbol(lib, name));
    if (!f) {
        platform::Log::writef("SdlLibraries: {} called without {}", name, lib.error.empty() ? lib.name : lib.error);
        platform::Log::flush();
        std::abort();
    }
    return f;
}

}  // namespace

}  // namespace engine::SdlLibraries

using engine::SdlLibraries::needed;
using engine::SdlLibraries::sdl;
using engine::SdlLibraries::symbol;
using engine::SdlLibraries::ttf;

namespace {

template <class F>
struct ReturnOf;
template <class R, class... A>
struct ReturnOf<R (*)(A...)> {
    using type = R;
};

}  // namespace

// The call, looked up once, with the arguments as given.
#define VELMORA_FORWARD(lib, name, params, args)                                  \
    extern "C" ReturnOf<decltype(&name)>::type name params {                      \
        static const auto f = needed<decltype(&name)>(lib(), #name);              \
        return f args;                                                            \
    }

extern "C" {

// The entry calls: they answer as SDL does when it cannot start.
const char* SDL_GetError(void) {
    static const auto f = reinterpret_cast<decltype(&SDL_GetError)>(symbol(sdl(), "SDL_GetError"));
    return f ? f() : sdl().error.c_str();
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    static const auto f = reinterpret_cast<decltype(&SDL_SetHint)>(symbol(sdl(), "SDL_SetHint"));
    return f ? f(name, value) : SDL_FALSE;
}
Uint32 SDL_WasInit(Uint32 flags) {
    static const auto f = reinterpret_cast<decltype(&SDL_WasInit)>(symbol(sdl(), "SDL_WasInit"));
    return f ? f(flags) : 0;
}
int SDL_InitSubSystem(Uint32 flags) {
    static const auto f = reinterpret_cast<decltype(&SDL_InitSubSystem)>(symbol(sdl(), "SDL_InitSubSystem"));
    return f ? f(flags) : -1;
}
int TTF_Init(void) {
    static const auto f = reinterpret_cast<decltype(&TTF_Init)>(symbol(ttf(), "TTF_Init"));
    return f ? f() : -1;
}

}  // extern "C"

// The rest, only ever reached once the library is there.
VELMORA_FORWARD(sdl, SDL_QuitSubSystem, (Uint32 flags), (flags))
VELMORA_FORWARD(sdl, SDL_ComposeCustomBlendMode,
                (SDL_BlendFactor sc, SDL_BlendFactor dc, SDL_BlendOperation co, SDL_BlendFactor sa, SDL_BlendFactor da,
                 SDL_BlendOperation ao),
                (sc, dc, co, sa, da, ao))
VELMORA_FORWARD(sdl, SDL_ConvertSurfaceFormat, (SDL_Surface * s, Uint32 format, Uint32 flags), (s, format, flags))
VELMORA_FORWARD(sdl, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int w, int h, int depth, Uint32 format),
                (flags, w, h, depth, format))
VELMORA_FORWARD(sdl, SDL_CreateRGBSurfaceWithFormatFrom,
                (void* pixels, int w, int h, int depth, int pitch, Uint32 format), (pixels, w, h, depth, pitch, format))
VELMORA_FORWARD(sdl, SDL_FreeSurface, (SDL_Surface * s), (s))
VELMORA_FORWARD(sdl, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
VELMORA_FORWARD(sdl, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                (title, x, y, w, h, flags))
VELMORA_FORWARD(sdl, SDL_DestroyWindow, (SDL_Window * w), (w))
VELMORA_FORWARD(sdl, SDL_ShowWindow, (SDL_Window * w), (w))
VELMORA_FORWARD(sdl, SDL_GetWindowID, (SDL_Window * w), (w))
VELMORA_FORWARD(sdl, SDL_GetWindowSize, (SDL_Window * win, int* w, int* h), (win, w, h))
VELMORA_FORWARD(sdl, SDL_SetWindowMinimumSize, (SDL_Window * win, int w, int h), (win, w, h))
VELMORA_FORWARD(sdl, SDL_GL_GetCurrentContext, (void), ())
VELMORA_FORWARD(sdl, SDL_GetCurrentVideoDriver, (void), ())
VELMORA_FORWARD(sdl, SDL_GL_GetProcAddress, (const char* proc), (proc))
VELMORA_FORWARD(sdl, SDL_CreateRenderer, (SDL_Window * w, int index, Uint32 flags), (w, index, flags))
VELMORA_FORWARD(sdl, SDL_DestroyRenderer, (SDL_Renderer * r), (r))
VELMORA_FORWARD(sdl, SDL_GetRendererInfo, (SDL_Renderer * r, SDL_RendererInfo* info), (r, info))
VELMORA_FORWARD(sdl, SDL_GetRendererOutputSize, (SDL_Renderer * r, int* w, int* h), (r, w, h))
VELMORA_FORWARD(sdl, SDL_CreateTexture, (SDL_Renderer * r, Uint32 format, int access, int w, int h),
                (r, format, access, w, h))
VELMORA_FORWARD(sdl, SDL_CreateTextureFromSurface, (SDL_Renderer * r, SDL_Surface* s), (r, s))
VELMORA_FORWARD(sdl, SDL_DestroyTexture, (SDL_Texture * t), (t))
VELMORA_FORWARD(sdl, SDL_QueryTexture, (SDL_Texture * t, Uint32* format, int* access, int* w, int* h),
                (t, format, access, w, h))
VELMORA_FORWARD(sdl, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* rect, const void* pixels, int pitch),
                (t, rect, pixels, pitch))
VELMORA_FORWARD(sdl, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode mode), (t, mode))
VELMORA_FORWARD(sdl, SDL_SetTextureScaleMode, (SDL_Texture * t, SDL_ScaleMode mode), (t, mode))
VELMORA_FORWARD(sdl, SDL_GetRenderTarget, (SDL_Renderer * r), (r))
VELMORA_FORWARD(sdl, SDL_SetRenderTarget, (SDL_Renderer * r, SDL_Texture* t), (r, t))
VELMORA_FORWARD(sdl, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode mode), (r, mode))
VELMORA_FORWARD(sdl, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca),
                (r, cr, cg, cb, ca))
VELMORA_FORWARD(sdl, SDL_RenderClear, (SDL_Renderer * r), (r))
VELMORA_FORWARD(sdl, SDL_RenderCopy, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst),
                (r, t, src, dst))
VELMORA_FORWARD(sdl, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect))
VELMORA_FORWARD(sdl, SDL_RenderGeometry,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* indices, int ni),
                (r, t, v, nv, indices, ni))
VELMORA_FORWARD(sdl, SDL_RenderPresent, (SDL_Renderer * r), (r))
VELMORA_FORWARD(sdl, SDL_RenderReadPixels,
                (SDL_Renderer * r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
                (r, rect, format, pixels, pitch))
VELMORA_FORWARD(sdl, SDL_RenderSetClipRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect))
VELMORA_FORWARD(sdl, SDL_PollEvent, (SDL_Event * e), (e))
VELMORA_FORWARD(sdl, SDL_IsTextInputActive, (void), ())
VELMORA_FORWARD(sdl, SDL_StartTextInput, (void), ())
VELMORA_FORWARD(sdl, SDL_StopTextInput, (void), ())
VELMORA_FORWARD(sdl, SDL_SetTextInputRect, (const SDL_Rect* rect), (rect))
VELMORA_FORWARD(ttf, TTF_OpenFontDPIRW, (SDL_RWops * src, int freesrc, int ptsize, unsigned hdpi, unsigned vdpi),
                (src, freesrc, ptsize, hdpi, vdpi))
VELMORA_FORWARD(ttf, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting))
VELMORA_FORWARD(ttf, TTF_CloseFont, (TTF_Font * font), (font))
VELMORA_FORWARD(ttf, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg))
