// A twin's script: each command placed on the timeline where the twin's clock will be ready for it.
#include "tests/online_game/twin_script.h"

#include <algorithm>

#include "tests/support/script_clicks.h"

namespace onlinegame {

namespace {

constexpr std::uint64_t Pace = 500;
constexpr std::uint64_t PacingPause = 300;
// A turn's first read comes after the pacing pause; a click is placed a little after that.
constexpr std::uint64_t ReadyAfter = PacingPause + 100;
constexpr std::uint64_t Hold = 30;
constexpr std::uint64_t BetweenClicks = 1000;
// Into the show's opening pause, which the menu answers.
constexpr std::uint64_t IntoTheShow = 100;

std::uint64_t showTime(const std::vector<std::int16_t>& path) { return PacingPause + (path.size() - 1) * Pace; }

}  // namespace

void TwinScript::waitUntil(std::uint64_t time) {
    if (time > script_) text_ += "wait " + std::to_string(time - script_) + "\n";
    script_ = std::max(script_, time);
}

void TwinScript::press(platform::Point at, int buttons) {
    text_ += testsupport::pressLines(at, buttons, static_cast<int>(Hold));
    script_ += Hold;
}

void TwinScript::typeName(const std::string& name) {
    text_ += "type " + name + "\n";
    script_ += 10 * name.size();
}

std::uint64_t TwinScript::turnStart() const { return std::max(script_, clock_ + ReadyAfter); }

void TwinScript::setUp(const std::vector<std::string>& names, const std::string& summaryShot) {
    text_ += "menu 1\n";
    script_ += 1030;
    const int countButton = names.size() == 3 ? 1 : names.size() == 4 ? 2 : names.size() == 6 ? 3 : 0;
    if (countButton != 0) {
        text_ += "click " + std::to_string(225 + 60 * countButton) + " 205\n";
        script_ += 1030;
    }
    for (const std::string& name : names) {
        typeName(name);
        text_ += "key down\n";
        script_ += 10;
    }
    text_ += "click 315 347\n";
    if (!summaryShot.empty()) text_ += "shot " + summaryShot + "\n";
    text_ += "click 315 347\n";
    script_ += 2060;
    clock_ = script_;
}

void TwinScript::rulesSummary(const std::string& shot) {
    // Joining takes none of the guest's time: the summary is up as soon as the script begins.
    waitUntil(script_ + ReadyAfter);
    text_ += "shot " + shot + "\n";
    press({315, 347}, 1);
    // The OK is read as it goes down; the game goes on from there.
    clock_ = script_ - Hold + 1;
}

void TwinScript::ownMove(const std::vector<std::int16_t>& path) {
    waitUntil(turnStart());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) waitUntil(script_ - Hold + BetweenClicks);
        const bool middle = i > 0 && i + 1 < path.size();
        press(testsupport::holePoint(board_, path[i]), middle ? 2 : 1);
    }
    // The last press is read as it goes down; the turn is over a read later.
    clock_ = script_ - Hold + 2;
}

void TwinScript::saveDialog(const std::string& name) {
    script_ += 200;
    text_ += "wait 200\n";
    typeName(name);
    waitUntil(script_ + 200);
    press({265, 347}, 1);
    // The save ends with a pause of the pace.
    clock_ = script_ - Hold + 1 + Pace;
}

void TwinScript::saveAtOwnTurn(const std::string& name) {
    waitUntil(turnStart());
    press(testsupport::menuButtonPoint(2), 1);
    saveDialog(name);
}

void TwinScript::saveDuringNextShow(const std::string& name) {
    saveInShow_ = true;
    showSaveName_ = name;
}

void TwinScript::clickDuringNextShow(std::int16_t hole) { showClick_ = hole; }

void TwinScript::remoteMove(const std::vector<std::int16_t>& path) {
    if (saveInShow_) {
        waitUntil(clock_ + IntoTheShow);
        press(testsupport::menuButtonPoint(2), 1);
        saveDialog(showSaveName_);
        saveInShow_ = false;
        // The show begins again once the game is saved.
    } else if (showClick_ != 0) {
        waitUntil(clock_ + IntoTheShow);
        press(testsupport::holePoint(board_, showClick_), 1);
        showClick_ = 0;
    }
    clock_ += showTime(path);
}

void TwinScript::ownPass() { clock_ += PacingPause; }

void TwinScript::menuAtOwnTurn(int button) {
    waitUntil(turnStart());
    press(testsupport::menuButtonPoint(button), 1);
    clock_ = script_ - Hold + 1;
}

void TwinScript::answer(bool agree) {
    waitUntil(std::max(script_, clock_) + 500);
    press({agree ? 265 : 365, 347}, 1);
    // The question waits for the button to be let go.
    clock_ = script_ + 1;
}

}  // namespace onlinegame
