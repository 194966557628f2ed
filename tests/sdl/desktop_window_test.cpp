// The desktop machine on a real X server: the window, real clicks and keys through xdotool, the
// close button, interrupts, full screen, and the picture on the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "fixture_picture.h"
#include "fixture.h"

namespace {

using xtest::Fixture;
using xtest::Rect;
using xtest::Rgb;
using xtest::XServer;

// The colours as the game's pictures define them.
const Rgb Colours[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
                         {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                         {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// The server is declared before the fixture, so it is up before the fixture starts on its display.
// Destruction runs the other way round, so the fixture is killed while its server still exists.
struct Session {
    XServer server;
    Fixture fixture;
    Window window = 0;

    // The mode is the fixture's single argument. Without a window manager, nothing but the tests
    // and the program itself moves or resizes the window.
    Session(int width, int height, const std::string& mode, bool windowManager = false)
        : server(width, height, windowManager), fixture(server, {mode}) {}

    // Waits for the fixture's window and for it to have the given inside size.
    bool open(int width, int height) {
        // The ready line is waited for first, because findWindow is asked just once. The window is
        // stored before its size is checked, so a test can still report the size of a window that
        // came out wrong.
        if (!fixture.expectLine("ready")) {
            return false;
        }
        const auto found = server.findWindow("Trizelle");
        if (!found) {
            return false;
        }
        window = *found;
        // The size is polled, so a window that reaches its size a moment after it appears still
        // passes.
        return xtest::eventually([&] {
            const Rect r = server.geometry(window);
            return r.width == width && r.height == height;
        });
    }

    // Keys typed by xdotool go to the window that has the focus, so this comes before any typing.
    // With --sync the command returns once the focus has really moved.
    void focus() {
        server.run("xdotool windowfocus --sync " + std::to_string(window));
    }

    // Moves the real pointer to a point of the window's inside.
    void pointAt(int x, int y) {
        // The geometry is read anew at each call, so the point is still right after a resize.
        // Adding the window's corner turns an inside point into a screen point: inside (10, 20) of
        // a window at (192, 144) is screen (202, 164).
        const Rect r = server.geometry(window);
        server.run("xdotool mousemove " + std::to_string(r.x + x) + " " + std::to_string(r.y + y));
    }
};

// The text must equal the fixture's output exactly, because expectLine compares whole lines. In
// the button mask 1 is left, 2 is right and 4 is middle, and held buttons add up.
std::string mouseLine(int x, int y, int buttons) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons);
}

// Screen pixels that differ from the picture shown at `view` inside the window, with black bars.
int wrongPixels(XServer& server, Window window, const Rect& view) {
    const Rect inside = server.geometry(window);
    const std::vector<Rgb> shot = server.capture(inside);
    // A capture of another size cannot be indexed by the geometry just read. The result -1 differs
    // from 0, so a caller that polls for 0 simply tries again.
    if (shot.size() != static_cast<std::size_t>(inside.width * inside.height)) {
        return -1;
    }
    auto at = [&](int x, int y) { return shot[static_cast<std::size_t>(y * inside.width + x)]; };
    int wrong = 0;
    for (int py = 0; py < 480; ++py) {
        for (int px = 0; px < 640; ++px) {
            // The middle of the block that shows picture pixel (px, py).
            const int x = view.x + (2 * px + 1) * view.width / 1280;
            // Doubling the coordinates gives the middle without fractions: 1280 and 960 are twice
            // the picture's size. With a view 800 wide starting at x 100, picture column 200 is
            // sampled at 100 + 401 * 800 / 1280 = 350. Sampling the middle keeps clear of block
            // edges, where rounding decides which picture pixel wins.
            const int y = view.y + (2 * py + 1) * view.height / 960;
            if (!(at(x, y) == Colours[fixture::pictureColour(px, py)])) {
                ++wrong;
            }
        }
    }
    // The first pass samples one point for each picture pixel; this one visits every window pixel
    // but judges just those outside the view. Where the view fills the window there are no bars
    // and it adds nothing.
    for (int y = 0; y < inside.height; ++y) {
        for (int x = 0; x < inside.width; ++x) {
            const bool bar = x < view.x || x >= view.x + view.width || y < view.y || y >= view.y + view.height;
            if (bar && !(at(x, y) == Colours[0])) {
                ++wrong;
            }
        }
    }
    return wrong;
}

// The drawing may lag behind a resize, so the comparison repeats until it finds no difference or
// time runs out. The last count is kept outside the lambda so that a failure reports it; -1 there
// means the capture did not have the window's size.
void expectPictureShown(XServer& server, Window window, const Rect& view) {
    int wrong = -1;
    xtest::eventually([&] { return (wrong = wrongPixels(server, window, view)) == 0; });
    EXPECT_EQ(wrong, 0) << "screen pixels differing from the picture";
}

// --- The window -------------------------------------------------------------------------------

struct DesktopCase {
    int screenWidth, screenHeight, scale;
};

class WindowSize : public testing::TestWithParam<DesktopCase> {};

TEST_P(WindowSize, IsTheLargestWholeMultipleThatFits) {
    // The smaller of the two ratios decides, rounded down but not below one. A 1920x1080 desktop
    // has room for 3 pictures across but 2.25 down, so the scale is 2. A 600x400 desktop is
    // smaller than the picture and still gets scale 1.
    const DesktopCase c = GetParam();
    Session session(c.screenWidth, c.screenHeight, "events");
    EXPECT_TRUE(session.open(640 * c.scale, 480 * c.scale))
        << "window " << session.server.geometry(session.window).width << "x"
        << session.server.geometry(session.window).height;
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowSize,
                         testing::Values(DesktopCase{1024, 768, 1}, DesktopCase{1600, 1200, 2},
                                         DesktopCase{1920, 1080, 2}, DesktopCase{2000, 1500, 3},
                                         DesktopCase{600, 400, 1}));

TEST(Window, ThePictureOnTheScreenIsTheDrawnPictureAtOneAndTwoTimes) {
    for (const DesktopCase c : {DesktopCase{1024, 768, 1}, DesktopCase{1600, 1200, 2}}) {
        SCOPED_TRACE(c.scale);
        Session session(c.screenWidth, c.screenHeight, "events");
        ASSERT_TRUE(session.open(640 * c.scale, 480 * c.scale));
        expectPictureShown(session.server, session.window, {0, 0, 640 * c.scale, 480 * c.scale});
    }
}

TEST(Window, AResizedWindowShowsThePictureScaledAndLetterboxed) {
    Session session(1600, 1200, "events");
    ASSERT_TRUE(session.open(1280, 960));
    // The smaller ratio sets the scale. In 1000x600 the ratios are 1.5625 and 1.25, so the picture
    // is 800x600 and the 200 spare columns leave 100 on each side. In 640x800 it stays 640x480,
    // and the 320 spare rows leave 160 above and below.
    session.server.run("xdotool windowsize " + std::to_string(session.window) + " 1000 600");
    ASSERT_TRUE(xtest::eventually([&] { return session.server.geometry(session.window).width == 1000; }));
    expectPictureShown(session.server, session.window, {100, 0, 800, 600});
    session.server.run("xdotool windowsize " + std::to_string(session.window) + " 640 800");
    ASSERT_TRUE(xtest::eventually([&] { return session.server.geometry(session.window).height == 800; }));
    expectPictureShown(session.server, session.window, {0, 160, 640, 480});
}

TEST(Window, NoDisplayMeansTheSurfaceCannotOpen) {
    // This uses the constructor that takes a display name, so no server is started for it. The
    // fixture must say that it has no surface and end by itself with status 1, not hang.
    Fixture fixture(":65123", {"events"});
    EXPECT_TRUE(fixture.expectLine("no surface"));
    EXPECT_EQ(fixture.exitStatus(), 1);
}

// --- The mouse --------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    int scale;                   // 1 or 2, on a desktop where that is the window's size
    int pictureX, pictureY;      // where to click
    std::string clicks;          // xdotool commands once the pointer is there
    std::vector<int> buttons;    // the button masks the reads show, in order
};

class Clicks : public testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, AreSeenAtThePictureCoordinates) {
    const ClickCase c = GetParam();
    Session session(c.scale == 1 ? 1024 : 1600, c.scale == 1 ? 768 : 1200, "events");
    ASSERT_TRUE(session.open(640 * c.scale, 480 * c.scale));
    // Half the scale is added to aim inside the block of the picture pixel: at scale 2, picture
    // (100, 50) becomes window (201, 101). At scale 1 the addition is 0.
    session.pointAt(c.pictureX * c.scale + c.scale / 2, c.pictureY * c.scale + c.scale / 2);
    // Seeing the pointer arrive with no button down comes before the clicks. It also moves the
    // matching position forward, so the final mask 0 has to come from a new line and not from this
    // one.
    ASSERT_TRUE(session.fixture.expectLine(mouseLine(c.pictureX, c.pictureY, 0)));
    session.server.run("xdotool " + c.clicks);
    // Each search starts after the line matched before, so the masks have to appear in the order
    // given.
    for (const int mask : c.buttons) {
        EXPECT_TRUE(session.fixture.expectLine(mouseLine(c.pictureX, c.pictureY, mask))) << "buttons " << mask;
    }
}

// The instant clicks have no delay between press and release, yet both changes must be read.
// BothButtons goes from 1 to 1 + 2 = 3, then to 2 when the left button is let go, then to 0. The
// points (0, 0) and (639, 479) are the picture's outermost pixels.
INSTANTIATE_TEST_SUITE_P(
    Scales, Clicks,
    testing::Values(ClickCase{"HeldThenReleasedAtOneTime", 1, 100, 50, "mousedown 1 sleep 0.2 mouseup 1", {1, 0}},
                    ClickCase{"HeldThenReleasedAtTwoTimes", 2, 100, 50, "mousedown 1 sleep 0.2 mouseup 1", {1, 0}},
                    ClickCase{"InstantClickAtOneTime", 1, 639, 479, "click 1", {1, 0}},
                    ClickCase{"InstantClickAtTwoTimes", 2, 0, 0, "click 1", {1, 0}},
                    ClickCase{"RightButton", 2, 315, 347, "click 3", {2, 0}},
                    ClickCase{"MiddleButton", 2, 70, 11, "click 2", {4, 0}},
                    ClickCase{"BothButtons", 2, 70, 26, "mousedown 1 mousedown 3 mouseup 1 mouseup 3", {1, 3, 2, 0}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST(Mouse, APressAndReleaseWhileTheProgramIsBusyAreBothSeen) {
    // The fixture reads the mouse only every 300 ms, as a game busy drawing would.
    for (const std::string clicks : {"click 1", "mousedown 1 mouseup 1", "click --repeat 2 --delay 1 1"}) {
        SCOPED_TRACE(clicks);
        Session session(1600, 1200, "busy");
        ASSERT_TRUE(session.open(1280, 960));
        session.pointAt(2 * 200, 2 * 100);
        ASSERT_TRUE(session.fixture.expectLine(mouseLine(200, 100, 0)));
        session.server.run("xdotool " + clicks);
        EXPECT_TRUE(session.fixture.expectLine(mouseLine(200, 100, 1)));
        EXPECT_TRUE(session.fixture.expectLine(mouseLine(200, 100, 0)));
        // Two clicks 1 ms apart fit between two reads of the busy fixture. All four changes must
        // still come out one by one as 1, 0, 1, 0; joined together they would look like a single
        // click or none.
        if (clicks.find("repeat") != std::string::npos) {
            EXPECT_TRUE(session.fixture.expectLine(mouseLine(200, 100, 1)));
            EXPECT_TRUE(session.fixture.expectLine(mouseLine(200, 100, 0)));
        }
    }
}

// A window size, a point inside that window, and the picture point at which the click must be
// reported.
struct BarCase {
    int windowWidth, windowHeight;
    int windowX, windowY;
    int pictureX, pictureY;
};

TEST(Mouse, ClicksInAResizedWindowMapToThePictureAndClampInTheBars) {
    Session session(1600, 1200, "events");
    ASSERT_TRUE(session.open(1280, 960));
    // At 1000x600 the picture starts at x 100 with scale 5/4, and the middle of the window pixel
    // is what gets mapped. Row 301 gives (2 * 301 + 1) * 4 / 10 = 241, and column 350 gives (2 *
    // 250 + 1) * 4 / 10 = 200. Points in a bar take the nearest picture edge: column 10 becomes 0,
    // column 995 becomes 639, and row 790 of the tall window becomes 479.
    const BarCase cases[] = {
        {1000, 600, 10, 300, 0, 240},     // left bar
        {1000, 600, 995, 301, 639, 241},  // right bar
        {1000, 600, 350, 125, 200, 100},  // inside, at five fourths
        {1000, 600, 899, 599, 639, 479},
        {640, 800, 300, 50, 300, 0},      // top bar
        {640, 800, 301, 790, 301, 479},   // bottom bar
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowX) + "," + std::to_string(c.windowY));
        session.server.run("xdotool windowsize " + std::to_string(session.window) + " " +
                           std::to_string(c.windowWidth) + " " + std::to_string(c.windowHeight));
        // Both sides are checked, since pointAt and the expected picture point depend on the new
        // size. A case with the same size as the one before passes at once.
        ASSERT_TRUE(xtest::eventually([&] {
            const Rect r = session.server.geometry(session.window);
            return r.width == c.windowWidth && r.height == c.windowHeight;
        }));
        session.pointAt(c.windowX, c.windowY);
        session.server.run("xdotool click 1");
        EXPECT_TRUE(session.fixture.expectLine(mouseLine(c.pictureX, c.pictureY, 1)));
        EXPECT_TRUE(session.fixture.expectLine(mouseLine(c.pictureX, c.pictureY, 0)));
    }
}

TEST(Mouse, AfterAResetTheMouseIsInTheMiddleUntilItMoves) {
    // Session is not used here because the pointer has to be parked before the fixture starts. The
    // first reading, (320, 240), then cannot stem from the real pointer.
    XServer server(1024, 768);
    server.run("xdotool mousemove 5 5");  // away from the window, which lies in the middle
    Fixture fixture(server, {"events"});
    ASSERT_TRUE(fixture.expectLine("ready"));
    EXPECT_TRUE(fixture.expectLine(mouseLine(320, 240, 0)));
    const auto window = server.findWindow("Trizelle");
    ASSERT_TRUE(window);
    const Rect r = server.geometry(*window);
    // The window has scale 1 on this desktop, so an offset of (10, 20) inside it is also the
    // picture point.
    server.run("xdotool mousemove " + std::to_string(r.x + 10) + " " + std::to_string(r.y + 20));
    EXPECT_TRUE(fixture.expectLine(mouseLine(10, 20, 0)));
}

TEST(Mouse, PressesWithinAPauseAreLost) {
    Session session(1600, 1200, "events");
    ASSERT_TRUE(session.open(1280, 960));
    session.pointAt(2 * 50, 2 * 60);
    ASSERT_TRUE(session.fixture.expectLine(mouseLine(50, 60, 0)));
    session.focus();
    session.server.run("xdotool type p");
    // The click must fall inside the pause, so the test waits until the fixture says that the
    // pause has begun.
    ASSERT_TRUE(session.fixture.expectLine("pausing"));
    session.pointAt(2 * 80, 2 * 90);
    session.server.run("xdotool click 1");
    const auto& lines = session.fixture.lines();
    // If the pause is already over, the click may have come after it and would rightly be seen.
    // The run then proves nothing, so it is skipped instead of failed.
    if (std::find(lines.begin(), lines.end(), "paused") != lines.end()) {
        GTEST_SKIP() << "the click came after the pause had ended";
    }
    ASSERT_TRUE(session.fixture.expectLine("paused"));
    // The pointer's move during the pause is kept while its click is lost: the position is new and
    // the mask is 0.
    EXPECT_TRUE(session.fixture.expectLine(mouseLine(80, 90, 0)));
    // The letter k, byte 107, is a marker. Once it has been read, a press left over from the pause
    // would have had its chance to show, so its absence in the lines means something.
    session.server.run("xdotool type k");
    ASSERT_TRUE(session.fixture.expectLine("key 107"));
    for (const std::string& line : session.fixture.lines()) {
        EXPECT_NE(line, mouseLine(80, 90, 1));
    }
}

TEST(Mouse, TheCursorShowsExactlyAtLevelZero) {
    Session session(1600, 1200, "events");
    ASSERT_TRUE(session.open(1280, 960));
    // The pointer is put over the window because the cursor's look there is what the test asks
    // about.
    session.pointAt(400, 300);
    session.focus();
    EXPECT_TRUE(xtest::eventually([&] { return session.server.cursorVisible(); })) << "shown after the reset and a show";
    struct Step {
        char key;
        int level;
    };
    // Hiding counts down without stopping at -1, so two hides need two shows. The last show finds
    // level 0 and leaves it there: the level does not rise above 0.
    for (const Step step : {Step{'h', -1}, Step{'h', -2}, Step{'s', -1}, Step{'s', 0}, Step{'s', 0}}) {
        SCOPED_TRACE(step.level);
        session.server.run(std::string("xdotool type ") + step.key);
        // The level line shows that the key has been handled. Without this wait, the cursor check
        // could pass on the state from before the key.
        ASSERT_TRUE(session.fixture.expectLine("level " + std::to_string(step.level)));
        const bool shown = step.level == 0;
        EXPECT_TRUE(xtest::eventually([&] { return session.server.cursorVisible() == shown; }));
    }
}

// --- The keyboard -----------------------------------------------------------------------------

struct KeyCase {
    // The arguments for xdotool, and the bytes the fixture must then read. A key without a
    // character gives two bytes, 0 and then its code, so Up is 0, 72. An empty list means the key
    // is dropped.
    std::string xdotool;
    std::vector<int> bytes;
};

TEST(Keys, ReachTheGameAsPcKeyBytes) {
    const KeyCase cases[] = {
        {"type \xC3\xA9", {0x82}},  // é, typed as text alone
        {"type \xC3\xA0", {0x85}},  // à
        {"type Az", {65, 122}},
        {"type \xE2\x82\xAC", {}},  // the euro sign, which code page 437 lacks
        {"key space", {32}},
        {"key shift+b", {66}},
        {"key Up", {0, 72}},
        {"key Down", {0, 80}},
        {"key Left", {0, 75}},
        {"key Right", {0, 77}},
        {"key Home", {0, 71}},
        {"key End", {0, 79}},
        {"key Prior", {0, 73}},
        {"key Next", {0, 81}},
        {"key Insert", {0, 82}},
        {"key Delete", {0, 83}},
        {"key F1", {0, 59}},
        {"key F10", {0, 68}},
        {"key BackSpace", {8}},
        {"key Tab", {9}},
        {"key Return", {13}},
        {"key KP_Enter", {13}},
        {"key Escape", {27}},
    };
    Session session(1600, 1200, "keys");
    ASSERT_TRUE(session.open(1280, 960));
    session.pointAt(10, 10);
    session.focus();
    // This index is separate from the position kept by expectLine. It starts at the first line, so
    // earlier output is walked over too, and lines that are not keys are passed by.
    std::size_t seen = 0;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.xdotool);
        // A marker after each key shows where its bytes end.
        session.server.run("xdotool " + c.xdotool + " && DISPLAY=" + session.server.display() + " xdotool type '!'");
        ASSERT_TRUE(session.fixture.expectLine("key 33"));
        std::vector<int> bytes;
        const auto& lines = session.fixture.lines();
        // Lines are taken up to the marker, 33 for the exclamation mark, and the marker itself is
        // stepped over so that the next case starts clean. For Up the lines key 0, key 72, key 33
        // give the bytes 0 and 72.
        for (; seen < lines.size(); ++seen) {
            if (lines[seen] == "key 33") {
                ++seen;
                break;
            }
            // Searching backwards from position 0 can match at the start alone, so this asks
            // whether the line begins with the word. The number follows its four characters.
            if (lines[seen].rfind("key ", 0) == 0) {
                bytes.push_back(std::stoi(lines[seen].substr(4)));
            }
        }
        EXPECT_EQ(bytes, c.bytes);
    }
}

// --- Ending -----------------------------------------------------------------------------------

class CloseButton : public testing::TestWithParam<const char*> {};

TEST_P(CloseButton, EndsTheProgramWithStatusOne) {
    // The parameter is the fixture's mode, so the close request has to end the program in both of
    // the modes listed below.
    Session session(1024, 768, GetParam());
    ASSERT_TRUE(session.open(640, 480));
    session.server.requestClose(session.window);
    EXPECT_EQ(session.fixture.exitStatus(), 1);
}

INSTANTIATE_TEST_SUITE_P(WhileReading, CloseButton, testing::Values("events", "keys"));

struct BreakCase {
    const char* mode;
    bool fromTerminal;  // SIGINT, else Ctrl+Break in the window
};

class BreakRequest : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakRequest, AtAKeyReadEndsWith255) {
    Session session(1024, 768, GetParam().mode);
    ASSERT_TRUE(session.open(640, 480));
    session.pointAt(10, 10);
    session.focus();
    if (GetParam().fromTerminal) {
        // The signal goes straight to the fixture's process, as Ctrl+C in a terminal would send
        // it, and needs no key event in the window.
        kill(session.fixture.pid(), SIGINT);
    } else {
        session.server.run("xdotool key ctrl+Pause");
    }
    EXPECT_EQ(session.fixture.exitStatus(), 255);
    // exitStatus has collected the last output by now, so the lines are complete. A break that
    // also arrived as a key would show up here.
    for (const std::string& line : session.fixture.lines()) {
        EXPECT_EQ(line.rfind("key", 0), std::string::npos) << "the break is no key: " << line;
    }
}

// Both sources are tried in both modes, which makes four cases.
INSTANTIATE_TEST_SUITE_P(Sources, BreakRequest,
                         testing::Values(BreakCase{"keys", true}, BreakCase{"events", true}, BreakCase{"keys", false},
                                         BreakCase{"events", false}));

// --- Full screen ------------------------------------------------------------------------------

TEST(FullScreen, AltEnterTogglesDesktopFullScreen) {
    // This test asks for a window manager, since activating a window and switching to full screen
    // go through one.
    Session session(1600, 1200, "events", true);
    ASSERT_TRUE(session.open(1280, 960));
    session.server.run("xdotool windowactivate --sync " + std::to_string(session.window));
    session.server.run("xdotool key alt+Return");
    ASSERT_TRUE(xtest::eventually([&] {
        const Rect r = session.server.geometry(session.window);
        return r.x == 0 && r.y == 0 && r.width == 1600 && r.height == 1200;
    }));
    // The ratio is 2.5 in both directions, so the picture fills the screen without bars.
    expectPictureShown(session.server, session.window, {0, 0, 1600, 1200});
    // The window starts at (0, 0), so screen and window points agree. Column 1001 maps to (2 *
    // 1001 + 1) * 2 / 10 = 400 and row 251 to 100.
    session.server.run("xdotool mousemove 1001 251 click 1");
    EXPECT_TRUE(session.fixture.expectLine(mouseLine(400, 100, 1)));
    session.server.run("xdotool key alt+Return");
    // Just the size is compared on the way back, as the window manager may choose the place.
    EXPECT_TRUE(xtest::eventually([&] {
        const Rect r = session.server.geometry(session.window);
        return r.width == 1280 && r.height == 960;
    }));
    // A plain Enter would be read as byte 13, so this line would mean that the shortcut had also
    // reached the game.
    for (const std::string& line : session.fixture.lines()) {
        EXPECT_NE(line, "key 13") << "Alt+Enter is no key";
    }
}

}  // namespace
