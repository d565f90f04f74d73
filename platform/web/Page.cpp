// What the page's script asks of the game (the report, the page going away)
// and the window following the canvas.
#include "platform/web/Page.h"

#include "engine/Report.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

namespace {
SDL_Window* followed = nullptr;

// SDL's own handler would size the window in CSS pixels: the page's is in device pixels.
EM_BOOL Resize(int, const EmscriptenUiEvent*, void*)
{
    int width = EM_ASM_INT({ return Module.fitCanvas().width; });
    int height = EM_ASM_INT({ return Module.fitCanvas().height; });
    if (followed && width > 0 && height > 0)
        SDL_SetWindowSize(followed, width, height);
    return EM_FALSE;
}
} // namespace

void FollowPageSize(SDL_Window* window)
{
    followed = window;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, Resize);
    Resize(0, nullptr, nullptr);
}

extern "C" {

// The same fields as --report writes, as JSON text that stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* rimshot_report()
{
    static std::string text;
    text = Report::Collect().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// A page being left ("pagehide") goes to the background as a hidden page
// does; a page that shows again from the browser's cache comes back.
EMSCRIPTEN_KEEPALIVE void rimshot_page_shown(int shown)
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window)
        return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = shown ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&event);
}
}
