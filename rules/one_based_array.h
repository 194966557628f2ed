// Fixed-size tables numbered from 1, as the game numbers holes, branches and players.
#pragma once

#include <array>
#include <cstddef>

// Keeps N items in a zero-based array and shifts only the subscript, so numbers 1 to N reach items
// 0 to N - 1 while loops run over the storage directly.
template <typename T, std::size_t N>
struct OneBasedArray {
    std::array<T, N> items{};

    static constexpr int size() { return static_cast<int>(N); }
    static constexpr bool holds(int number) { return number >= 1 && number <= static_cast<int>(N); }

    // The number must satisfy holds(): 0 would become the largest std::size_t, an index far past
    // the end.
    constexpr T& operator[](int number) { return items[static_cast<std::size_t>(number - 1)]; }
    constexpr const T& operator[](int number) const { return items[static_cast<std::size_t>(number - 1)]; }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;
};
