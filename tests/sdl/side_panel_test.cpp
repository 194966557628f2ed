// The side list's panel in the desktop window: beside the picture, never over it; a click on a line
// is that line, and the picture keeps its whole pixels.
#include "platform/sdl/side_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/side_list.h"

namespace {

struct PanelCase {
    int windowWidth, windowHeight;
    sdl::PictureView picture, panel;
};

TEST(SidePanel, StandsRightOfThePictureFittedWithIt) {
    for (const PanelCase& c : {PanelCase{840, 480, {0, 0, 640, 480}, {640, 0, 200, 480}},
                               PanelCase{1680, 960, {0, 0, 1280, 960}, {1280, 0, 400, 960}},
                               PanelCase{1000, 480, {80, 0, 640, 480}, {720, 0, 200, 480}},
                               PanelCase{840, 600, {0, 60, 640, 480}, {640, 60, 200, 480}}}) {
        const sdl::PictureView picture = sdl::fitWithPanel(c.windowWidth, c.windowHeight);
        const sdl::PictureView panel = sdl::panelView(picture);
        EXPECT_EQ(std::vector({picture.left, picture.top, picture.width, picture.height}),
                  std::vector({c.picture.left, c.picture.top, c.picture.width, c.picture.height}))
            << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(std::vector({panel.left, panel.top, panel.width, panel.height}),
                  std::vector({c.panel.left, c.panel.top, c.panel.width, c.panel.height}))
            << c.windowWidth << "x" << c.windowHeight;
    }
    // The window grows by the panel and shrinks back, the picture keeping its size.
    EXPECT_EQ(sdl::windowWidthFor(sdl::fitLargest(1280, 960), 1280, true), 1680);
    EXPECT_EQ(sdl::windowWidthFor(sdl::fitWithPanel(1680, 960), 1680, false), 1280);
}

TEST(SidePanel, AClickIsTheLineShownUnderIt) {
    platform::showSideList({"1. Alice 7–13", "2. Bob 31–30", "3. Alice 4–7"}, 1);
    const sdl::PictureView panel = sdl::panelView(sdl::fitWithPanel(1680, 960));
    EXPECT_EQ(sdl::panelLineAt(panel, 1300, 0), 0u);
    EXPECT_EQ(sdl::panelLineAt(panel, 1679, 19), 0u);
    EXPECT_EQ(sdl::panelLineAt(panel, 1300, 20), 1u);
    EXPECT_EQ(sdl::panelLineAt(panel, 1300, 59), 2u);
    EXPECT_EQ(sdl::panelLineAt(panel, 1300, 60), std::nullopt);
    EXPECT_EQ(sdl::panelLineAt(panel, 1279, 0), std::nullopt);

    // Painted into its place alone: the marked line's bar, the picture's part left as it was.
    std::vector<std::uint32_t> window(1680 * 960, 99);
    std::array<std::uint32_t, 16> colours{};
    for (std::uint32_t i = 0; i < 16; ++i) colours[i] = i;
    sdl::paintPanel(colours, window.data(), 1680, 960, 1680, panel);
    EXPECT_EQ(window[1279], 99u);
    EXPECT_EQ(window[25 * 1680 + 1281], 14u);
    EXPECT_EQ(window[5 * 1680 + 1281], 1u);
    platform::hideSideList();
}

}  // namespace
