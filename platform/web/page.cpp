// The JavaScript side of the page, reached through Emscripten; nothing else in the game knows it.
#include "platform/web/page.h"

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/surface.h"
#include "platform/web/palette_words.h"
#include "platform/web/picture_fit.h"

// clang-format off
EM_JS(int, web_set_up_canvas, (), {
    const canvas = document.getElementById("canvas");
    if (!canvas) return 0;
    canvas.width = 640;
    canvas.height = 480;
    canvas.style.imageRendering = "pixelated";
    canvas.style.cursor = "none";
    const context = canvas.getContext("2d", { alpha: false });
    if (!context) return 0;
    let pictured = null;
    Module.trizellePage = {
        canvas: canvas,
        context: context,
        // Settles once the first picture is out, or after a while where no frame comes (a page
        // opened in the background).
        pictured: new Promise((resolve) => {
            pictured = resolve;
            setTimeout(resolve, 250);
        }),
        framePending: false,
        changed: false,
        firstShown: () => pictured(),
        shown: false,
        wake: null,
        // The page's touch and text entry hand nothing to a program that has ended.
        listening: true,
    };
    return 1;
});

EM_JS(void, web_holder_size, (double* width, double* height, double* ratio), {
    const canvas = document.getElementById("canvas");
    const holder = canvas && canvas.parentElement;
    HEAPF64[width >> 3] = holder ? holder.clientWidth : window.innerWidth;
    HEAPF64[height >> 3] = holder ? holder.clientHeight : window.innerHeight;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
});

// The whole multiple the player chose in the page's settings (web/settings.js); 0 to fit the page.
EM_JS(int, web_chosen_zoom, (), {
    const zoom = Number(Module.trizelleZoom);
    return Number.isInteger(zoom) && zoom >= 1 && zoom <= 8 ? zoom : 0;
});

EM_JS(void, web_place_canvas, (double left, double top, double width, double height), {
    const page = Module.trizellePage;
    if (!page) return;
    const style = page.canvas.style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
});

// The colours are worked out by the program at the frame itself, far faster than a loop of script.
// The first picture goes onto the canvas at once, and is on the screen at the next frame, as any
// page's first drawing; later ones are drawn at the frame, once however often they changed.
EM_JS(void, web_present, (), {
    const page = Module.trizellePage;
    if (!page) return;
    page.changed = true;
    if (page.framePending) return;
    page.framePending = true;
    const paint = () => {
        page.changed = false;
        const words = Module._web_frame_colours();
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, words, 640 * 480 * 4);
        page.context.putImageData(new ImageData(bytes, 640, 480), 0, 0);
    };
    if (!page.shown) paint();
    requestAnimationFrame(() => {
        page.framePending = false;
        if (page.changed) paint();
        if (page.shown) return;
        page.shown = true;
        page.firstShown();
        // For measurements: when the program's first picture was handed to the screen, and the
        // first picture at all where the page had none of its own before; and for the page, once
        // that frame is out, to bring in what can wait for it.
        performance.mark("program-picture");
        if (performance.getEntriesByName("first-picture").length === 0) performance.mark("first-picture");
        setTimeout(() => document.dispatchEvent(new Event("trizelle-picture")), 0);
    });
});

EM_JS(void, web_show_cursor, (int shown), {
    const page = Module.trizellePage;
    if (page) page.canvas.style.cursor = shown ? "default" : "none";
});

EM_ASYNC_JS(void, web_wait_for_input, (int milliseconds), {
    await new Promise((resolve) => {
        const page = Module.trizellePage || {};
        let timer = 0;
        const finish = () => {
            clearTimeout(timer);
            page.wake = null;
            resolve();
        };
        // A negative time is no limit: only an input event ends the wait.
        if (milliseconds >= 0) timer = setTimeout(finish, milliseconds);
        page.wake = finish;
    });
});

EM_JS(void, web_wake, (), {
    const page = Module.trizellePage;
    if (page && page.wake) page.wake();
});

EM_ASYNC_JS(void, web_yield, (), {
    await new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
    });
});

EM_JS(void, web_open_storage, (const char* folder), { Module.trizelleStorage.open(UTF8ToString(folder)); });

// The stored files are in; what the machine does with them next waits for the first picture too.
EM_ASYNC_JS(int, web_storage_loaded, (), {
    const loaded = await Module.trizelleStorage.ready;
    if (Module.trizellePage) await Module.trizellePage.pictured;
    return loaded ? 1 : 0;
});

EM_ASYNC_JS(int, web_flush_storage, (), { return (await Module.trizelleStorage.flush()) ? 1 : 0; });

EM_JS(void, web_tell_reading, (int keys, int mouse), {
    const page = Module.trizellePage;
    if (page) {
        page.readsKeys = keys !== 0;
        page.readsMouse = mouse !== 0;
    }
    document.dispatchEvent(new CustomEvent("trizelle-reading", { detail: { keys: keys !== 0, mouse: mouse !== 0 } }));
});

EM_JS(void, web_show_end, (int status), {
    const page = Module.trizellePage;
    if (page) page.canvas.style.display = "none";
    const poster = document.getElementById("affiche");
    if (poster) poster.remove();
    const line = document.createElement("p");
    line.id = "fin";
    // In the page's language (web/page_texts.js), as the rest of the page around the picture.
    const text = trizellePageTexts.text;
    line.textContent = text("fin.statut", { status }) + " ";
    const printed = Module.trizelleOutput || [];
    if (printed.length) line.textContent += printed[printed.length - 1] + " ";
    const again = document.createElement("a");
    again.href = location.href;
    again.textContent = text("fin.recommencer");
    line.appendChild(again);
    const canvas = document.getElementById("canvas");
    const holder = (canvas && canvas.parentElement) || document.body;
    holder.appendChild(line);
    document.title = text("fin.titre");
    document.dispatchEvent(new CustomEvent("trizelle-end", { detail: { status } }));
});
// clang-format on

namespace web {

namespace {

const std::uint8_t* presented = nullptr;
std::array<std::uint32_t, platform::SurfaceWidth * platform::SurfaceHeight> frame;

}  // namespace

// The presented picture in the canvas's own pixels, made when the page paints a frame.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* web_frame_colours() {
    static constexpr auto pairs = palettePairWords();
    static_assert(platform::SurfaceWidth * platform::SurfaceHeight % 2 == 0);
    if (presented != nullptr) {
        for (std::size_t i = 0; i < frame.size(); i += 2) {
            const std::uint64_t two = pairs[(presented[i] & 15) | ((presented[i + 1] & 15) << 4)];
            std::memcpy(&frame[i], &two, sizeof two);
        }
    }
    return frame.data();
}

bool setUpCanvas() { return web_set_up_canvas() != 0; }

void fitCanvasToPage() {
    double width = 0;
    double height = 0;
    double ratio = 1;
    web_holder_size(&width, &height, &ratio);
    const int zoom = web_chosen_zoom();
    const CssBox box = zoom > 0 ? zoomedPicture(width, height, ratio, zoom) : fitWholePixelsOrLargest(width, height, ratio);
    web_place_canvas(box.left, box.top, box.width, box.height);
}

void presentPicture(const std::uint8_t* pixels) {
    presented = pixels;
    web_present();
}

void showPageCursor(bool shown) { web_show_cursor(shown ? 1 : 0); }

double nowMs() { return emscripten_get_now(); }

void waitForInput(int milliseconds) { web_wait_for_input(milliseconds); }

void wakeProgram() { web_wake(); }

void yieldToPage() { web_yield(); }

void openStorage(const char* folder) { web_open_storage(folder); }

bool storageLoaded() { return web_storage_loaded() != 0; }

bool flushStorage() { return web_flush_storage() != 0; }

void tellPageReading(bool keys, bool mouse) { web_tell_reading(keys ? 1 : 0, mouse ? 1 : 0); }

void showProgramEnd(int status) { web_show_end(status); }

}  // namespace web
