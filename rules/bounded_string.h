// Texts with a declared maximum length: assigning a longer text keeps its first characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t Max>
class BoundedString {
public:
    static constexpr std::size_t maxLength = Max;

    BoundedString() = default;
    BoundedString(std::string_view text) : text_(text.substr(0, Max)) {}
    BoundedString(const char* text) : BoundedString(std::string_view(text)) {}

    BoundedString& operator=(std::string_view text) {
        text_ = std::string(text.substr(0, Max));
        return *this;
    }
    BoundedString& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    bool full() const { return text_.size() >= Max; }
    char operator[](std::size_t i) const { return text_[i]; }
    char& operator[](std::size_t i) { return text_[i]; }

    // Appending to a full text leaves it unchanged; the answer says whether the character was taken.
    bool append(char c) {
        if (full()) return false;
        text_.push_back(c);
        return true;
    }
    void dropLast() {
        if (!text_.empty()) text_.pop_back();
    }
    void clear() { text_.clear(); }

    friend bool operator==(const BoundedString&, const BoundedString&) = default;
    friend bool operator==(const BoundedString& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const BoundedString& a, const char* b) { return a.text_ == b; }

private:
    std::string text_;
};
