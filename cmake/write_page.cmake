# Writes the page PAGE into OUTPUT with the game's first picture, the object literal in PICTURE
# (tools/make_poster.cpp), in the place the page keeps for it.
file(READ "${PAGE}" text)
file(READ "${PICTURE}" picture)
set(place "/* the first picture */ null")
string(FIND "${text}" "${place}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${PAGE} keeps no place for the first picture (${place})")
endif()
string(REPLACE "${place}" "${picture}" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
