// The headless game reads its script from standard input and writes its shots where the script says.
#include "headless_reference.h"

#include "process.h"
#include "scratch_folder.h"

namespace desktop_test {

// Overwriting lets a folder that already holds a template be prepared again without an error.
void copyTemplate(const std::filesystem::path& folder) {
    std::filesystem::copy_file(TRIZELLE_TEMPLATE, folder / "trizel2.ind",
                               std::filesystem::copy_options::overwrite_existing);
}

// The program runs with `folder` as its current folder, so plain names in the script, such as
// "shot menu.png", land there. The script and the output stay beside the shots.
int runHeadless(const std::filesystem::path& folder, const std::string& script) {
    copyTemplate(folder);
    writeFile(folder / "actions.script", script);
    Launch launch;
    launch.command = {TRIZELLE_HEADLESS};
    launch.folder = folder.string();
    launch.input = (folder / "actions.script").string();
    launch.output = (folder / "headless.out").string();
    launch.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    return runToEnd(launch);
}

// The shots are read only after the program has ended, when their files are complete. The status
// is handed on unchecked: callers compare it with 1, the status they expect after "menu 6".
AboutBoxShots aboutBoxShots(const std::filesystem::path& folder) {
    AboutBoxShots shots;
    shots.status = runHeadless(folder, "wait 500\nshot menu.png\n"
                                       "menu 5\nshot about.png\n"
                                       "click 315 347\nshot closed.png\n"
                                       "menu 6\n");
    shots.menu = readShot((folder / "menu.png").string());
    shots.about = readShot((folder / "about.png").string());
    shots.closed = readShot((folder / "closed.png").string());
    return shots;
}

}  // namespace desktop_test
