// The about box opened by the "?" button.
#pragma once

void aboutBox();
