// The language chosen for this run and the codes it is asked for by.
#include "texts/language.h"

namespace {

constexpr std::string_view Codes[LanguageCount] = {"fr", "en", "de", "es"};

Language chosen = Language::French;

}  // namespace

std::optional<Language> languageNamed(std::string_view code) {
    for (const Language language : Languages)
        if (Codes[static_cast<int>(language)] == code) return language;
    return std::nullopt;
}

std::string_view languageCode(Language language) { return Codes[static_cast<int>(language)]; }

void setLanguage(Language language) { chosen = language; }

Language currentLanguage() { return chosen; }
