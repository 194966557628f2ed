// The side list's state, shared by every backend, and its panel drawn in the game's font.
#include "platform/side_list.h"

#include <algorithm>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/font.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// Keeps the one side list, the choice made in it and a change counter, and turns a list into a
// picture of colour numbers. Showing or hiding the list raises the counter, by which a backend can
// tell that its panel is out of date; a choice waits until it is taken or the list is hidden.
// Painting and finding a line work on the list passed in, not on the shared one, and both count
// rows from firstShown.
constexpr int Inset = 4;
// (200 - 8) / 8 gives 24 characters a line; the last one ends at pixel 195, inside the right
// inset.
constexpr int Columns = (SidePanelWidth - 2 * Inset) / 8;
constexpr int Rows = SidePanelHeight / SidePanelLineHeight;
constexpr std::uint8_t Background = 1, Letters = 15, MarkBar = 14, MarkLetters = 0;

SideList list;
std::optional<std::size_t> choice;
std::uint64_t generation = 0;

// The font lacks the dash between holes: the hyphen stands for it, any other missing letter a "?".
std::vector<std::uint8_t> fontBytes(const std::string& utf8) {
    std::vector<std::uint8_t> bytes;
    // The loop has no step of its own: decodeUtf8 moves `at` by at least one byte even on a broken
    // sequence, which then becomes a "?". Each character gives one byte, so a byte's index is its
    // column.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> character = decodeUtf8(utf8, at);
        if (character == U'\u2013') {
            bytes.push_back('-');
            continue;
        }
        const std::optional<std::uint8_t> byte = character ? codePage437Byte(*character) : std::nullopt;
        bytes.push_back(byte.value_or('?'));
    }
    return bytes;
}

std::size_t firstShown(const SideList& shown) {
    const std::size_t rows = Rows;
    if (shown.lines.size() <= rows) return 0;
    // Without a mark the last line stands in: of 100 lines, last is 99, end is cut to 100 and the
    // first shown is 52.
    const std::size_t last = shown.marked.value_or(shown.lines.size() - 1);
    // The marked line stays in sight with the lines just after it, as far as there are any.
    const std::size_t end = std::min(shown.lines.size(), last + 1 + rows / 4);
    return end - rows;
}

}  // namespace

void showSideList(std::vector<std::string> lines, std::optional<std::size_t> marked) {
    list.shown = true;
    list.lines = std::move(lines);
    // Checked against list.lines, as `lines` has been moved from by now. A mark past the end is
    // dropped.
    list.marked = marked && *marked < list.lines.size() ? marked : std::nullopt;
    ++generation;
}

void hideSideList() {
    list = SideList{};
    choice.reset();
    ++generation;
}

const SideList& sideList() { return list; }

// Reads and clears in one step, so a choice is handed out once.
std::optional<std::size_t> takeSideListChoice() { return std::exchange(choice, std::nullopt); }

void chooseSideListLine(std::size_t index) {
    // A later choice replaces one not yet taken.
    if (list.shown && index < list.lines.size()) choice = index;
}

std::uint64_t sideListGeneration() { return generation; }

std::vector<std::uint8_t> sidePanelPicture(const SideList& shown) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SidePanelWidth) * SidePanelHeight, Background);
    const std::size_t first = firstShown(shown);
    for (int row = 0; row < Rows && first + static_cast<std::size_t>(row) < shown.lines.size(); ++row) {
        const std::size_t index = first + static_cast<std::size_t>(row);
        const bool marked = shown.marked == index;
        const int top = row * SidePanelLineHeight;
        // The bar covers the full width and must come before the letters, which set only their own
        // pixels over it.
        if (marked)
            for (int y = top; y < top + SidePanelLineHeight; ++y)
                std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * SidePanelWidth, SidePanelWidth, MarkBar);
        const std::vector<std::uint8_t> bytes = fontBytes(shown.lines[index]);
        // Longer lines are cut at 24 characters. Bit 7 is a glyph's leftmost pixel, and the 8
        // glyph rows start one below `top`, leaving a blank row above and below in the 10.
        for (int column = 0; column < Columns && static_cast<std::size_t>(column) < bytes.size(); ++column)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (FontGlyphs[bytes[static_cast<std::size_t>(column)]][y] & (0x80 >> x))
                        pixels[static_cast<std::size_t>(top + 1 + y) * SidePanelWidth +
                               static_cast<std::size_t>(Inset + 8 * column + x)] = marked ? MarkLetters : Letters;
    }
    return pixels;
}

std::optional<std::size_t> sidePanelLineAt(const SideList& shown, int y) {
    // Negative rows are refused first, since -5 / 10 would round to row 0.
    if (y < 0 || y >= Rows * SidePanelLineHeight) return std::nullopt;
    const std::size_t index = firstShown(shown) + static_cast<std::size_t>(y / SidePanelLineHeight);
    if (index >= shown.lines.size()) return std::nullopt;
    return index;
}

}  // namespace platform
