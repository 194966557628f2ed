// Another position of the game put on the screen in place of the one shown.
#pragma once

#include <functional>

// The selection ring and the name line of the position shown go, `replace` changes the game's
// fields, then the new position's name line and pieces are drawn.
void replaceShownPosition(const std::function<void()>& replace);
