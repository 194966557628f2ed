// The languages the game speaks, French first: the game's own, and the one it speaks unless asked.
#pragma once

#include <optional>
#include <string_view>

enum class Language : int { French, English, German, Spanish };
inline constexpr Language Languages[] = {Language::French, Language::English, Language::German, Language::Spanish};
inline constexpr int LanguageCount = 4;

// "fr", "en", "de" or "es", as --langue takes it.
std::optional<Language> languageNamed(std::string_view code);
std::string_view languageCode(Language language);

// The language of this run: every text the game shows or prints is in it. French until set.
void setLanguage(Language language);
Language currentLanguage();
