// The template game file built into the program, so that it needs no file to play.
#pragma once

namespace ccp {

extern const char TemplateBytes[];
extern const unsigned long TemplateSize;

}  // namespace ccp
