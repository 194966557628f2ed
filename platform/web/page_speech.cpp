// The page's live region: what the game says to a screen reader, put where the browser reads it out.
#include <emscripten.h>

#include <string>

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

}  // namespace

namespace web {

void sayOnPage(std::string_view utf8) { web_say(std::string(utf8).c_str()); }

}  // namespace web
