// The game's own words for what the page's online script finds wrong, in the language of the run,
// so that the page says them as the desktop does. Web version only.
#include <emscripten/emscripten.h>

#include "texts/texts.h"

namespace {

// clang-format off
EM_JS(void, page_online_text_answer, (const char* text), { Module.trizelleRoomAnswer = UTF8ToString(text); });
// clang-format on

}  // namespace

// The room's log cannot be read on `server`: no reader service answered, or it refused; `detail` is
// what the connection said. The text is the answer of the call.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_unreadable(const char* server, const char* detail) {
    page_online_text_answer(filled(Text::OnlineRoomUnreadable, {server, detail}).c_str());
}
