// SDL2 and SDL2_ttf, opened the first time the client calls them rather than linked: a headless
// run never loads them nor the dozens of X, Wayland, sound and GL libraries behind SDL. Each call
// the client makes is defined here under SDL's own name and goes to the library's function. Where
// SDL is linked besides (the tests), these still reach the one library loaded.
//
// Every call of a library is looked up when it opens, not at its first use: a lookup takes the
// dynamic loader's lock, which libcurl's loading on a thread of its own holds throughout, and the
// first frame, drawn meanwhile, would wait for it at each call it makes for the first time.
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

// The entry calls, which answer as the library does when it cannot start: library, name.
#define VELMORA_ENTRY_CALLS(X) \
    X(sdl, SDL_GetError) \
    X(sdl, SDL_SetHint) \
    X(sdl, SDL_WasInit) \
    X(sdl, SDL_InitSubSystem) \
    X(ttf, TTF_Init)

// The rest, only ever reached once the library is there: library, name, parameters, arguments.
#define VELMORA_CALLS(X) \
    X(sdl, SDL_QuitSubSystem, (Uint32 flags), (flags)) \
    X(sdl, SDL_ComposeCustomBlendMode, \
      (SDL_BlendFactor sc, SDL_BlendFactor dc, SDL_BlendOperation co, SDL_BlendFactor sa, SDL_BlendFactor da, \
       SDL_BlendOperation ao), \
      (sc, dc, co, sa, da, ao)) \
    X(sdl, SDL_ConvertSurfaceFormat, (SDL_Surface * s, Uint32 format, Uint32 flags), (s, format, flags)) \
    X(sdl, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int w, int h, int depth, Uint32 format), \
      (flags, w, h, depth, format)) \
    X(sdl, SDL_CreateRGBSurfaceWithFormatFrom, (void* pixels, int w, int h, int depth, int pitch, Uint32 format), \
      (pixels, w, h, depth, pitch, format)) \
    X(sdl, SDL_FreeSurface, (SDL_Surface * s), (s)) \
    X(sdl, SDL_RWFromConstMem, (const void* mem, int size), (mem, size)) \
    X(sdl, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), \
      (title, x, y, w, h, flags)) \
    X(sdl, SDL_DestroyWindow, (SDL_Window * w), (w)) \
    X(sdl, SDL_ShowWindow, (SDL_Window * w), (w)) \
    X(sdl, SDL_GetWindowID, (SDL_Window * w), (w)) \
    X(sdl, SDL_GetWindowSize, (SDL_Window * win, int* w, int* h), (win, w, h)) \
    X(sdl, SDL_GetWindowPixelFormat, (SDL_Window * w), (w)) \
    X(sdl, SDL_RenderGetWindow, (SDL_Renderer * r), (r)) \
    X(sdl, SDL_SetWindowMinimumSize, (SDL_Window * win, int w, int h), (win, w, h)) \
    X(sdl, SDL_GL_GetCurrentContext, (void), ()) \
    X(sdl, SDL_GetCurrentVideoDriver, (void), ()) \
    X(sdl, SDL_GL_GetProcAddress, (const char* proc), (proc)) \
    X(sdl, SDL_CreateRenderer, (SDL_Window * w, int index, Uint32 flags), (w, index, flags)) \
    X(sdl, SDL_DestroyRenderer, (SDL_Renderer * r), (r)) \
    X(sdl, SDL_GetRendererInfo, (SDL_Renderer * r, SDL_RendererInfo* info), (r, info)) \
    X(sdl, SDL_GetRendererOutputSize, (SDL_Renderer * r, int* w, int* h), (r, w, h)) \
    X(sdl, SDL_CreateTexture, (SDL_Renderer * r, Uint32 format, int access, int w, int h), \
      (r, format, access, w, h)) \
    X(sdl, SDL_CreateTextureFromSurface, (SDL_Renderer * r, SDL_Surface* s), (r, s)) \
    X(sdl, SDL_DestroyTexture, (SDL_Texture * t), (t)) \
    X(sdl, SDL_QueryTexture, (SDL_Texture * t, Uint32* format, int* access, int* w, int* h), \
      (t, format, access, w, h)) \
    X(sdl, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* rect, const void* pixels, int pitch), \
      (t, rect, pixels, pitch)) \
    X(sdl, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode mode), (t, mode)) \
    X(sdl, SDL_SetTextureAlphaMod, (SDL_Texture * t, Uint8 alpha), (t, alpha)) \
    X(sdl, SDL_SetTextureScaleMode, (SDL_Texture * t, SDL_ScaleMode mode), (t, mode)) \
    X(sdl, SDL_GetRenderTarget, (SDL_Renderer * r), (r)) \
    X(sdl, SDL_SetRenderTarget, (SDL_Renderer * r, SDL_Texture* t), (r, t)) \
    X(sdl, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode mode), (r, mode)) \
    X(sdl, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca), (r, cr, cg, cb, ca)) \
    X(sdl, SDL_RenderClear, (SDL_Renderer * r), (r)) \
    X(sdl, SDL_RenderCopy, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst), \
      (r, t, src, dst)) \
    X(sdl, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect)) \
    X(sdl, SDL_RenderGeometry, \
      (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* indices, int ni), \
      (r, t, v, nv, indices, ni)) \
    X(sdl, SDL_RenderPresent, (SDL_Renderer * r), (r)) \
    X(sdl, SDL_RenderReadPixels, (SDL_Renderer * r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), \
      (r, rect, format, pixels, pitch)) \
    X(sdl, SDL_RenderSetClipRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect)) \
    X(sdl, SDL_PollEvent, (SDL_Event * e), (e)) \
    X(sdl, SDL_IsTextInputActive, (void), ()) \
    X(sdl, SDL_StartTextInput, (void), ()) \
    X(sdl, SDL_StopTextInput, (void), ()) \
    X(sdl, SDL_SetTextInputRect, (const SDL_Rect* rect), (rect)) \
    X(ttf, TTF_OpenFontDPIRW, (SDL_RWops * src, int freesrc, int ptsize, unsigned hdpi, unsigned vdpi), \
      (src, freesrc, ptsize, hdpi, vdpi)) \
    X(ttf, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting)) \
    X(ttf, TTF_CloseFont, (TTF_Font * font), (font)) \
    X(ttf, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg))

namespace engine::SdlLibraries {

namespace {

enum class Which { sdl, ttf };

// One call: its library, its name and, once the library is open, its address.
struct Call {
    Which library;
    const char* name;
    void* address;
};

#define VELMORA_ENTRY_ROW(lib, name) {Which::lib, #name, nullptr},
#define VELMORA_CALL_ROW(lib, name, params, args) {Which::lib, #name, nullptr},
Call g_calls[] = {VELMORA_ENTRY_CALLS(VELMORA_ENTRY_ROW) VELMORA_CALLS(VELMORA_CALL_ROW)};

#define VELMORA_ENTRY_INDEX(lib, name) k_##name,
#define VELMORA_CALL_INDEX(lib, name, params, args) k_##name,
enum CallIndex { VELMORA_ENTRY_CALLS(VELMORA_ENTRY_INDEX) VELMORA_CALLS(VELMORA_CALL_INDEX) };

struct Library {
    Library(Which w, const char* n) : which(w), name(n) {}
    Which which;
    const char* name;
    void* handle = nullptr;
    std::string error;
    std::once_flag opened;

    void open() {
        std::call_once(opened, [this] {
            // Kept out of the global scope: every library opened later (libcurl's dozens, the
            // image and sound codecs) looks its symbols up there first, past each one in it.
            handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = dlerror();
                error = std::string("cannot use ") + name + ": " + (why ? why : "unknown error");
                platform::Log::writef("SdlLibraries: {}", error);
                return;
            }
            for (Call& c : g_calls)
                if (c.library == which) c.address = dlsym(handle, c.name);
        });
    }
};

// The libraries' run-time names, fixed by the SDL2 ABI.
Library& sdl() {
    static Library l(Which::sdl, "libSDL2-2.0.so.0");
    return l;
}
Library& ttf() {
    static Library l(Which::ttf, "libSDL2_ttf-2.0.so.0");
    return l;
}
Library& library(Which w) { return w == Which::sdl ? sdl() : ttf(); }

// The call's function; null when its library or the call is not there.
template <class F>
F address(CallIndex i) {
    library(g_calls[i].library).open();
    return reinterpret_cast<F>(g_calls[i].address);
}

// A call past the entry calls of a library that is not there is a fault of ours.
template <class F>
F needed(CallIndex i) {
    const auto f = address<F>(i);
    if (!f) {
        const Library& lib = library(g_calls[i].library);
        platform::Log::writef("SdlLibraries: {} called without {}", g_calls[i].name,
                              lib.error.empty() ? lib.name : lib.error);
        platform::Log::flush();
        std::abort();
    }
    return f;
}

template <class F>
struct ReturnOf;
template <class R, class... A>
struct ReturnOf<R (*)(A...)> {
    using type = R;
};

}  // namespace

void openText() { ttf().open(); }

}  // namespace engine::SdlLibraries

using engine::SdlLibraries::address;
using engine::SdlLibraries::needed;
using engine::SdlLibraries::ReturnOf;
using engine::SdlLibraries::sdl;

extern "C" {

const char* SDL_GetError(void) {
    const auto f = address<decltype(&SDL_GetError)>(engine::SdlLibraries::k_SDL_GetError);
    return f ? f() : sdl().error.c_str();
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    const auto f = address<decltype(&SDL_SetHint)>(engine::SdlLibraries::k_SDL_SetHint);
    return f ? f(name, value) : SDL_FALSE;
}
Uint32 SDL_WasInit(Uint32 flags) {
    const auto f = address<decltype(&SDL_WasInit)>(engine::SdlLibraries::k_SDL_WasInit);
    return f ? f(flags) : 0;
}
int SDL_InitSubSystem(Uint32 flags) {
    const auto f = address<decltype(&SDL_InitSubSystem)>(engine::SdlLibraries::k_SDL_InitSubSystem);
    return f ? f(flags) : -1;
}
int TTF_Init(void) {
    const auto f = address<decltype(&TTF_Init)>(engine::SdlLibraries::k_TTF_Init);
    return f ? f() : -1;
}

}  // extern "C"

// The call, with the arguments as given.
#define VELMORA_FORWARD(lib, name, params, args)                                                        \
    extern "C" ReturnOf<decltype(&name)>::type name params {                                            \
        return needed<decltype(&name)>(engine::SdlLibraries::k_##name) args;                            \
    }
VELMORA_CALLS(VELMORA_FORWARD)
