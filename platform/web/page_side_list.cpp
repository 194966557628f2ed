// The side list on the page: a list of its own beside or below the picture, in the page's strip,
// never over it; a tap on a line chooses it, as a click does on the desktop's panel.
#include <emscripten.h>

#include <string>

#include "platform/side_list.h"
#include "platform/web/page.h"

namespace {

// `lines` are lines of UTF-8; `marked` is -1 when none is marked. The list goes into the page's
// strip, and away with the last line the program hides.
EM_JS(void, web_show_side_list, (int shown, const char* lines, int marked), {
    let list = document.getElementById("coups");
    if (!shown) {
        if (list) list.remove();
        return;
    }
    if (!list) {
        list = document.createElement("ol");
        list.id = "coups";
        list.setAttribute("aria-label", (window.trizellePageTexts && trizellePageTexts.text("coups")) || "Coups");
        const strip = document.getElementById("commandes");
        (strip || document.body).appendChild(list);
        list.addEventListener("click", (event) => {
            const item = event.target.closest("li");
            if (!item || !list.contains(item)) return;
            Module._web_choose_side_line(Number(item.dataset.line));
        });
    }
    const texts = UTF8ToString(lines);
    list.replaceChildren();
    (texts === "" ? [] : texts.split("\n")).forEach((text, i) => {
        const item = document.createElement("li");
        item.textContent = text;
        item.dataset.line = String(i);
        if (i === marked) {
            item.className = "courant";
            item.setAttribute("aria-current", "step");
        }
        list.appendChild(item);
    });
    const current = list.querySelector(".courant");
    if (current) current.scrollIntoView({ block: "nearest" });
    document.dispatchEvent(new CustomEvent("trizelle-coups"));
});

std::uint64_t shownGeneration = 0;

}  // namespace

namespace web {

void showSideListIfChanged() {
    if (platform::sideListGeneration() == shownGeneration) return;
    shownGeneration = platform::sideListGeneration();
    const platform::SideList& list = platform::sideList();
    std::string lines;
    for (const std::string& line : list.lines) {
        if (!lines.empty()) lines += '\n';
        lines += line;
    }
    web_show_side_list(list.shown ? 1 : 0, lines.c_str(), list.marked ? static_cast<int>(*list.marked) : -1);
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void web_choose_side_line(int line) {
    if (line < 0) return;
    platform::chooseSideListLine(static_cast<std::size_t>(line));
    web::wakeProgram();
}
