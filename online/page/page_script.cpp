// What the page's online script does for the game: the calls into it that bring it in, connect
// the page and publish. Web version only.
#include "online/page/page_script.h"

#include <emscripten/emscripten.h>


namespace {

// clang-format off
// The online script comes only when a room is asked for; once in, it stays.
EM_JS(void, page_online_define_loader, (), {
    Module.trizelleLoadOnline = () => {
        if (!Module.trizelleOnlineLoading) {
            Module.trizelleOnlineLoading = new Promise((resolve, reject) => {
                const script = document.createElement("script");
                script.src = "trizelle_online.js";
                script.onload = resolve;
                script.onerror = () => reject(new Error(trizellePageTexts.text("en-ligne.script-manque")));
                document.body.appendChild(script);
            });
        }
        return Module.trizelleOnlineLoading;
    };
});

EM_ASYNC_JS(int, page_online_load, (), {
    try {
        await Module.trizelleLoadOnline();
        return 1;
    } catch (error) {
        Module.trizelleRoomAnswer = String(error.message || error);
        return 0;
    }
});

// Connects the page to the room of `link` (a page link) or, for a host, to the server of `server`
// with the room `secret`; answers 1 once the log is being read, or 0 with the reason.
EM_ASYNC_JS(int, page_online_connect, (const char* link, const char* server, const char* secret), {
    try {
        await window.TrizelleOnline.connectForGame(Module, { link: UTF8ToString(link), server: UTF8ToString(server),
                                                             secret: UTF8ToString(secret) });
        return 1;
    } catch (error) {
        Module.trizelleRoomAnswer = String(error.message || error);
        return 0;
    }
});

// Publishes `text` after the log's event `base`: answers its sequence once stored, minus the log's
// last sequence when someone wrote first, 0 when the server did not take it.
EM_ASYNC_JS(double, page_online_publish, (const char* text, double base), {
    const client = Module.trizelleOnline && Module.trizelleOnline.client;
    if (!client) return 0;
    const answer = await client.publish(UTF8ToString(text), base);
    if (answer.status === "stored") return answer.seq;
    if (answer.status === "raced") return -answer.seq;
    return 0;
});

EM_JS(void, page_online_leave, (), {
    const online = Module.trizelleOnline;
    if (online && online.client) online.client.stop();
    if (online) online.client = null;
});

// The page's reader has brought in every message the log held when it last said.
EM_JS(int, page_online_caught_up, (), {
    const client = Module.trizelleOnline && Module.trizelleOnline.client;
    return client && client.caughtUp() ? 1 : 0;
});

EM_JS(int, page_online_connected, (), {
    const client = Module.trizelleOnline && Module.trizelleOnline.client;
    return client && client.connection && !client.connection.isClosed() ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(int, page_answer_size, (), { return lengthBytesUTF8(Module.trizelleRoomAnswer || "") + 1; });
EM_JS(void, page_answer_copy, (char* out, int size), { stringToUTF8(Module.trizelleRoomAnswer || "", out, size); });
// clang-format on

// The reason the page's script gave for its last failure.
std::string answered() {
    std::string text(static_cast<std::size_t>(page_answer_size()), '\0');
    page_answer_copy(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// What the script answers a wait for, as a reason for the game.
bool answeredTrue(int result, std::string& error) {
    if (!result) error = answered();
    return result != 0;
}

}  // namespace

namespace pagescript {

void defineLoader() { page_online_define_loader(); }

bool load(std::string& error) { return answeredTrue(page_online_load(), error); }

bool connect(const std::string& link, const std::string& server, const std::string& secret, std::string& error) {
    return answeredTrue(page_online_connect(link.c_str(), server.c_str(), secret.c_str()), error);
}

void leave() { page_online_leave(); }

bool caughtUp() { return page_online_caught_up() != 0; }

bool connected() { return page_online_connected() != 0; }

PublishAnswer publish(const std::string& text, std::uint64_t expectedLast) {
    const double answer = page_online_publish(text.c_str(), static_cast<double>(expectedLast));
    if (answer > 0) return {PublishStatus::Stored, static_cast<std::uint64_t>(answer), {}};
    if (answer < 0) return {PublishStatus::Raced, static_cast<std::uint64_t>(-answer), {}};
    return {PublishStatus::Failed, 0, "the server did not take it"};
}

}  // namespace pagescript
