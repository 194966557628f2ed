// The picture the fixture draws: every pixel differs from its neighbours, so any mistake in
// scaling or placing shows.
#pragma once

namespace fixture {

inline int pictureColour(int x, int y) { return (x * 7 + y * 13 + (x / 16) * (y / 16)) % 16; }

}  // namespace fixture
