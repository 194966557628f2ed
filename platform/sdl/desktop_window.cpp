// The window drawn through its own pixel buffer, with no renderer: the picture is small and a
// scaled copy costs less than a GPU (or software GL) path with its memory and processor load.
#include "platform/sdl/desktop_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <string>

#include "platform/palette.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/side_panel.h"
#include "platform/side_list.h"
#include "platform/surface.h"

namespace sdl {

namespace {

SDL_Window* window = nullptr;
// For displays whose pixels are not 32 bits wide: painted at 32 bits, then converted by SDL.
SDL_Surface* staging = nullptr;
bool cursorShown = true;

std::array<std::uint32_t, 16> mapColours(const SDL_PixelFormat* format) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = SDL_MapRGB(format, platform::Palette[i].red, platform::Palette[i].green, platform::Palette[i].blue);
    }
    return colours;
}

// Whether the window was last made wide for the side list.
bool widenedForPanel = false;

PictureView viewIn(int width, int height) {
    return platform::sideList().shown ? fitWithPanel(width, height) : fitLargest(width, height);
}

// The window grows by the panel when the side list comes and shrinks back when it goes, so that the
// picture keeps its size; full screen or maximized, the picture makes room for it instead.
void fitWindowToPanel() {
    const bool shown = platform::sideList().shown;
    if (shown == widenedForPanel) return;
    widenedForPanel = shown;
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const PictureView picture = shown ? fitLargest(width, height) : fitWithPanel(width, height);
    SDL_SetWindowSize(window, windowWidthFor(picture, width, shown), height);
}

void paint(SDL_Surface* target, const std::uint8_t* picture) {
    const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    const std::array<std::uint32_t, 16> colours = mapColours(target->format);
    const PictureView view = viewIn(target->w, target->h);
    scalePicture(picture, colours, static_cast<std::uint32_t*>(target->pixels), target->w, target->h,
                 target->pitch / 4, view);
    if (platform::sideList().shown) {
        paintPanel(colours, static_cast<std::uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4,
                   panelView(view));
    }
    if (locked) {
        SDL_UnlockSurface(target);
    }
}

// Only drivers that show a window on a desktop: SDL would otherwise fall back to drawing off screen,
// and the game would run where nobody can see it. A driver the user names is taken as it is.
bool startVideo() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    for (const char* driver : {"x11", "wayland"}) {
        if (SDL_strcmp(driver, "wayland") == 0 && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
    }
    return false;
}

int initialScale() {
    SDL_Rect usable;
    const int display = 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) {
        return 1;
    }
    return wholeScaleFitting(usable.w, usable.h);
}

}  // namespace

bool openWindow() {
    if (window != nullptr) {
        return true;
    }
    if (!startVideo()) {
        return false;
    }
    const int scale = initialScale();
    window = SDL_CreateWindow("Trizelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              platform::SurfaceWidth * scale, platform::SurfaceHeight * scale,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_StartTextInput();
    widenedForPanel = false;
    cursorShown = true;
    SDL_ShowCursor(SDL_ENABLE);
    return true;
}

void closeWindow() {
    if (window == nullptr) {
        return;
    }
    if (staging != nullptr) {
        SDL_FreeSurface(staging);
        staging = nullptr;
    }
    SDL_StopTextInput();
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool windowOpen() { return window != nullptr; }

void setWindowTitle(std::string_view title) {
    if (window != nullptr) SDL_SetWindowTitle(window, std::string(title).c_str());
}

void presentPicture(const std::uint8_t* picture) {
    if (window == nullptr) {
        return;
    }
    fitWindowToPanel();
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr || target->w <= 0 || target->h <= 0) {
        return;
    }
    if (target->format->BytesPerPixel == 4) {
        paint(target, picture);
    } else {
        if (staging == nullptr || staging->w != target->w || staging->h != target->h) {
            SDL_FreeSurface(staging);
            staging = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_XRGB8888);
            if (staging == nullptr) {
                return;
            }
        }
        paint(staging, picture);
        SDL_BlitSurface(staging, nullptr, target, nullptr);
    }
    SDL_UpdateWindowSurface(window);
}

void toggleFullScreen() {
    if (window == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PictureView currentView() {
    int width = platform::SurfaceWidth;
    int height = platform::SurfaceHeight;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return viewIn(width, height);
}

void showSystemCursor(bool shown) {
    if (shown != cursorShown) {
        cursorShown = shown;
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

int displayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    return -1;
}

}  // namespace sdl
