// The page's live region: what the game says to a screen reader, put where the browser reads it out;
// and the dialog on the screen, kept outside the picture for as long as it is open.
#include <emscripten.h>

#include <string>

#include "platform/speech.h"

#include "platform/web/page.h"

namespace {

// The same line twice in a row is said again: the region is emptied first.
EM_JS(void, web_say, (const char* text), {
    const region = document.getElementById("annonces");
    if (!region) return;
    region.textContent = "";
    region.textContent = UTF8ToString(text);
    document.dispatchEvent(new CustomEvent("trizelle-said", { detail: region.textContent }));
});

// The dialog as a modal dialog of the page, named by its first line, holding its lines and its
// buttons' names (Enter and Escape stand for them); `lines` and `buttons` are lines of UTF-8.
EM_JS(void, web_show_dialog, (const char* lines, const char* buttons), {
    let box = document.getElementById("dialogue");
    if (!box) {
        box = document.createElement("div");
        box.id = "dialogue";
        box.className = "lecteur";
        box.setAttribute("role", "dialog");
        box.setAttribute("aria-modal", "true");
        box.setAttribute("aria-labelledby", "dialogue-titre");
        const region = document.getElementById("annonces");
        document.body.insertBefore(box, region ? region.nextSibling : null);
    }
    box.replaceChildren();
    const texts = UTF8ToString(lines).split("\n");
    texts.forEach((line, i) => {
        const p = document.createElement(i === 0 ? "h2" : "p");
        if (i === 0) p.id = "dialogue-titre";
        p.textContent = line;
        box.appendChild(p);
    });
    const names = document.createElement("ul");
    for (const name of UTF8ToString(buttons).split("\n")) {
        const item = document.createElement("li");
        item.textContent = name;
        names.appendChild(item);
    }
    box.appendChild(names);
});

EM_JS(void, web_close_dialog, (), {
    const box = document.getElementById("dialogue");
    if (box) box.remove();
});

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace

namespace web {

void showDialogOnPage(const platform::ShownDialog* dialog) {
    if (dialog == nullptr) return web_close_dialog();
    web_show_dialog(joined(dialog->lines).c_str(), joined(dialog->buttons).c_str());
}


void sayOnPage(std::string_view utf8) { web_say(std::string(utf8).c_str()); }

}  // namespace web
