// Names checked both ways: the game's bytes to the page's text and back, a chosen file's name to
// the game's bytes and back.
#include "fuzzed_file_name.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "files/game_file_import.h"
#include "platform/code_page_437.h"
#include "platform/utf8.h"
#include "rules/game_state.h"

namespace reliability {

namespace {

std::string shown(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        static constexpr char Digits[] = "0123456789abcdef";
        text += Digits[static_cast<std::uint8_t>(c) >> 4];
        text += Digits[static_cast<std::uint8_t>(c) & 15];
    }
    return text;
}

// The bytes the text's characters stand for, or nothing when it is no text of characters.
std::optional<std::string> bytesRead(std::string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        const auto character = platform::decodeUtf8(text, at);
        if (!character) return std::nullopt;
        const auto byte = *character == 0 ? std::optional<std::uint8_t>(0) : platform::codePage437Byte(*character);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

// A name the dialog can type and the import can take: no zero (the end of a name), no folder, no
// small letter (the dialog capitalises them), not too long.
bool importable(std::string_view bytes) {
    return !bytes.empty() && bytes.size() <= FileName::maxLength && bytes.find('\0') == std::string_view::npos &&
           bytes.find('/') == std::string_view::npos &&
           std::none_of(bytes.begin(), bytes.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string typedNameFault(std::string_view bytes) {
    const std::string text = platform::codePage437Text(bytes);
    if (bytesRead(text) != std::string(bytes)) return "the stored name " + shown(text) + " reads back otherwise";
    if (!importable(bytes)) return "";
    const auto back = importedFileName(text);
    if (back != std::string(bytes))
        return "the exported name " + shown(text) + " imports as " + (back ? shown(*back) : "nothing");
    return "";
}

std::string chosenNameFault(std::string_view chosen) {
    const auto bytes = importedFileName(chosen);
    if (!bytes) return "";
    if (!importable(*bytes)) return "the chosen name " + shown(chosen) + " is kept as " + shown(*bytes);
    const auto again = importedFileName(platform::codePage437Text(*bytes));
    if (again != bytes) return "the chosen name " + shown(chosen) + " does not come back as " + shown(*bytes);
    return "";
}

}  // namespace

std::string checkFuzzedFileName(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string fault = typedNameFault(bytes);
    if (fault.empty()) fault = chosenNameFault(bytes);
    return fault;
}

}  // namespace reliability
