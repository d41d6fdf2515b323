#pragma once
// Eight bytes at a time: the text passes over every byte of a listing, and
// its lines are short, so a call of memchr for each line or each hit costs
// more than the bytes themselves.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace normaprofil::bytewords {

inline constexpr std::size_t wordSize = 8;
inline constexpr std::uint64_t highBits = 0x8080808080808080u;

// The eight bytes at p, in memory order whatever the machine's order.
inline std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, wordSize);
    return word;
}

// The high bit of each byte of `word` that equals c, and no other bit. No
// carry crosses from one byte to the next, so every byte is judged alone.
inline std::uint64_t matching(std::uint64_t word, char c) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(c));  // zero where c is
    const std::uint64_t nonZero = ((x & low7) + low7) | x;
    return ~nonZero & highBits;
}

// Whether some byte of `word` is below c, for c up to 0x80: a quick test,
// exact as a yes or no, before the exact one of each byte.
inline bool anyBelow(std::uint64_t word, unsigned char c) {
    return ((word - 0x0101010101010101u * c) & ~word & highBits) != 0;
}

// Of a word of high bits: which byte, in memory order, is the first set (not zero).
inline int firstSet(std::uint64_t bits) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(bits) / 8;
    else return std::countl_zero(bits) / 8;
}

// The high bits of the bytes from the k-th on, in memory order, for k below 8.
inline std::uint64_t fromByte(std::size_t k) {
    if constexpr (std::endian::native == std::endian::little) return highBits << (8 * k);
    else return highBits >> (8 * k);
}

// Of a word of high bits: each moved to the byte after it in memory order
// (the last byte's is lost).
inline std::uint64_t toNextByte(std::uint64_t bits) {
    if constexpr (std::endian::native == std::endian::little) return bits << 8;
    else return bits >> 8;
}

// Of a word of high bits: the last byte's, in memory order, moved to the first.
inline std::uint64_t fromLastToFirst(std::uint64_t bits) {
    if constexpr (std::endian::native == std::endian::little) return bits >> 56;
    else return bits << 56;
}

// Of a word of high bits: how many are set, summed by the multiplication into the top byte.
inline int countSet(std::uint64_t bits) { return static_cast<int>((((bits >> 7) * 0x0101010101010101u) >> 56)); }

// The first c in [first, last), or last.
inline const char* find(const char* first, const char* last, char c) {
    for (; static_cast<std::size_t>(last - first) >= wordSize; first += wordSize) {
        if (const std::uint64_t hits = matching(load(first), c)) return first + firstSet(hits);
    }
    while (first != last && *first != c) ++first;
    return first;
}

// How many times c occurs in [first, last).
inline std::size_t count(const char* first, const char* last, char c) {
    std::size_t n = 0;
    for (; static_cast<std::size_t>(last - first) >= wordSize; first += wordSize) {
        n += static_cast<std::size_t>(countSet(matching(load(first), c)));
    }
    for (; first != last; ++first) n += *first == c ? 1 : 0;
    return n;
}

}  // namespace normaprofil::bytewords
