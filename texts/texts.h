// Every text of the game looked up by its name in the language of the run, or in a given one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "texts/language.h"
#include "texts/text_id.h"

std::string_view text(Text id, Language language);
std::string_view text(Text id);
// A dialog's text cut at its line ends.
std::vector<std::string_view> textLines(Text id);
// The text with "%1", "%2"... replaced by the given words in order.
std::string filled(Text id, std::initializer_list<std::string_view> words, Language language = currentLanguage());

// For the table's test: whether a text was looked up in a language since the record was cleared.
bool textLookedUp(Text id, Language language);
void forgetLookedUpTexts();
