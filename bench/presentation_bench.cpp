// Compares the ways of putting the picture on the screen: the window's own pixel buffer (what the
// game uses) against SDL renderers, at one and two times, on a private Xvfb.
// Prints, for each: frames per second flat out, processor use of the program and of the X server
// at 50 frames per second, and the program's peak memory.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "platform/machine.h"
#include "platform/sdl/desktop_window.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "tests/support/x_server.h"

namespace {

constexpr int FlatOutFrames = 300;
// Together with the pace below this gives 5.0 * 50 = 250 paced frames, one due every 20 ms.
constexpr double PacedSeconds = 5.0;
constexpr int PacedFps = 50;

// One way of showing the picture.
class Presenter {
public:
    virtual ~Presenter() = default;
    // Must return true before present() is called; measure() gives up on false and prints SDL's
    // error text.
    virtual bool open(int scale) = 0;
    virtual void present() = 0;
};

class WindowSurfacePresenter : public Presenter {
public:
    // The scale goes unused here: openWindow() takes no size, so main() sizes the desktop to suit
    // instead. The hint is set before the window exists, so that SDL sees it when the window's
    // surface is made.
    bool open(int) override {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return sdl::openWindow();
    }
    void present() override { sdl::presentPicture(platform::surfacePixels()); }
};

class RendererPresenter : public Presenter {
public:
    // Keeps only the pointer, so the name must outlive the presenter; the callers pass string
    // literals.
    explicit RendererPresenter(const char* driver) : driver_(driver) {}
    // Releases in reverse order of creation, since destroying a renderer also frees its textures
    // and would leave texture_ dangling. The null tests cover a presenter that was never opened
    // and an open() that stopped part way.
    ~RendererPresenter() override {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
    }
    bool open(int scale) override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // The software renderer draws into the window surface, which must not be a GL texture in turn.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        window_ = SDL_CreateWindow("Trizelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                                   480 * scale, SDL_WINDOW_RESIZABLE);
        renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
        if (renderer_ == nullptr) {
            return false;
        }
        // Drawing stays in 640x480 coordinates and SDL stretches it to the window, so present() is
        // the same at both scales.
        SDL_RenderSetLogicalSize(renderer_, 640, 480);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
        for (std::size_t i = 0; i < colours_.size(); ++i) {
            const platform::Rgb c = platform::Palette[i];
            // Packs a colour as 0x00RRGGBB to match the texture's format: red 255, green 128, blue
            // 0 becomes 0xFF8000. Done once here, so each frame needs only a table lookup per
            // pixel.
            colours_[i] = (static_cast<std::uint32_t>(c.red) << 16) | (c.green << 8) | c.blue;
        }
        return texture_ != nullptr;
    }
    void present() override {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
            return;
        }
        const std::uint8_t* picture = platform::surfacePixels();
        for (int y = 0; y < 480; ++y) {
            // The pitch is in bytes and may exceed 640 * 4 = 2560, so the row is found in bytes
            // before the cast to pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < 640; ++x) {
                // One byte per pixel, rows 640 apart: x 3, y 2 is byte 1283. The mask keeps the
                // index inside the 16 colours.
                row[x] = colours_[picture[y * 640 + x] & 15];
            }
        }
        SDL_UnlockTexture(texture_);
        // The old frame's contents are not dependable after a present, and the copy may leave bars
        // at the edges of a resized window.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    const char* driver_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::array<std::uint32_t, 16> colours_{};
};

void drawSomething() {
    platform::setDrawColour(platform::randomBelow(16));
    platform::drawLine(platform::randomBelow(640), platform::randomBelow(480), platform::randomBelow(640),
                       platform::randomBelow(480));
}

// Empties the event queue and discards what it held.
void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
}

// Runs in a child process of its own, so that each way's peak memory is its own.
int measure(const std::string& way, int scale, pid_t server) {
    // All three are constructed, but only the chosen one is opened; the others hold no SDL
    // objects.
    Presenter* presenter = nullptr;
    WindowSurfacePresenter surface;
    RendererPresenter software("software");
    RendererPresenter opengl("opengl");
    if (way == "window surface") {
        presenter = &surface;
    } else if (way == "software renderer") {
        presenter = &software;
    } else {
        presenter = &opengl;
    }
    if (!presenter->open(scale)) {
        std::printf("%-18s %dx  could not open: %s\n", way.c_str(), scale, SDL_GetError());
        return 1;
    }
    for (int i = 0; i < 20; ++i) {  // the window settles on the screen
        pump();
        presenter->present();
    }

    double start = bench::now();
    // The time covers drawing and event handling as well as presenting: 300 frames in 1.5 s would
    // print 200.
    for (int i = 0; i < FlatOutFrames; ++i) {
        drawSomething();
        presenter->present();
        pump();
    }
    const double flatOutFps = FlatOutFrames / (bench::now() - start);

    const double ownBefore = bench::processorSeconds(getpid());
    const double serverBefore = bench::processorSeconds(server);
    start = bench::now();
    const int frames = static_cast<int>(PacedSeconds * PacedFps);
    for (int i = 0; i < frames; ++i) {
        drawSomething();
        presenter->present();
        pump();
        // Due times count from the start, not from the previous frame, so a late frame does not
        // push back the rest: the first is due at 0.02 s, the last at 5 s.
        const double due = start + (i + 1) / static_cast<double>(PacedFps);
        const double left = due - bench::now();
        // A late frame goes straight on; a negative wait must not reach the unsigned conversion.
        if (left > 0) {
            SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    // The measured time, not the planned 5 s, because a slow way overruns. Half a second of
    // processor time over 5 s is 10%.
    const double elapsed = bench::now() - start;
    const double ownPercent = 100 * (bench::processorSeconds(getpid()) - ownBefore) / elapsed;
    const double serverPercent = 100 * (bench::processorSeconds(server) - serverBefore) / elapsed;
    std::printf("%-18s %dx  %8.0f fps flat out   at 50 fps: program %5.1f%%  X server %5.1f%% of a core   peak %6.1f MB\n",
                way.c_str(), scale, flatOutFps, ownPercent, serverPercent, bench::peakMegabytes());
    // The child leaves through _Exit, which need not flush buffered output.
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main() {
    std::printf("Presenting the 640x480 picture, one line drawn per frame (%d frames flat out, %.0f s at %d fps)\n",
                FlatOutFrames, PacedSeconds, PacedFps);
    // Flushed before the first fork; otherwise each child would inherit the buffered heading and
    // print it again.
    std::fflush(stdout);
    for (const int scale : {1, 2}) {
        // The window surface takes the largest whole scale that fits the desktop.
        xtest::XServer display(scale == 1 ? 1024 : 1600, scale == 1 ? 768 : 1200);
        for (const std::string way : {"window surface", "software renderer", "opengl renderer"}) {
            const pid_t child = fork();
            if (child == 0) {
                // Set before SDL starts in the child, so that its video opens on the private
                // server.
                setenv("DISPLAY", display.display().c_str(), 1);
                const int status = measure(way, scale, display.serverPid());
                // By now measure() has returned and its presenters have released their windows and
                // textures.
                SDL_Quit();
                // Skips destructors, so the child does not tear down its copy of the display
                // object while the parent still uses the server.
                std::_Exit(status);
            }
            // One child at a time, so that the server's processor time belongs to the way being
            // measured.
            waitpid(child, nullptr, 0);
        }
    }
    return 0;
}
