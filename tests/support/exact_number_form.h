#pragma once
// A second writing of the number form, by exact integer arithmetic: a double
// is the fraction P / 2^k, and every rounding step compares such fractions
// with decimal boundaries exactly, on arbitrarily large integers. Slow and
// plain; it shares nothing with the formatter but the rules:
//   - the magnitude is first rounded to 18 significant digits, ties to even;
//   - from 10^18 on, the exponent form with 15 significant digits (half away
//     from zero, trailing zeros dropped), such as "1.5E20";
//   - below 10^-6, "0.00000" without a sign;
//   - otherwise five decimals, half away from zero, and the minus sign of a
//     negative value even when every digit is 0.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace normaprofil::reference {

// An unsigned integer of any size, in base 2^32, lowest limb first.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t v = 0) {
        for (; v != 0; v >>= 32) limbs_.push_back(static_cast<std::uint32_t>(v));
    }

    BigUnsigned& multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
        return *this;
    }
    BigUnsigned& multiplyByPowerOfTen(int n) {
        for (; n >= 9; n -= 9) multiply(1000000000);
        for (; n > 0; --n) multiply(10);
        return *this;
    }
    BigUnsigned& add(std::uint32_t term) {
        std::uint64_t carry = term;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == limbs_.size()) limbs_.push_back(0);
            const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        return *this;
    }
    BigUnsigned& shiftLeft(int bits) {
        multiplyByPowerOfTwo(bits % 32);
        // Whole limbs of zeros below the value, in a new vector: GCC 12 at -O3
        // sees a false overread in an insert at the front of a short vector.
        std::vector<std::uint32_t> shifted(static_cast<std::size_t>(bits / 32) + limbs_.size(), 0);
        std::copy(limbs_.begin(), limbs_.end(), shifted.end() - static_cast<std::ptrdiff_t>(limbs_.size()));
        limbs_ = std::move(shifted);
        trim();
        return *this;
    }
    // Division by 2^bits, rounded down.
    BigUnsigned& shiftRight(int bits) {
        const auto whole = std::min(limbs_.size(), static_cast<std::size_t>(bits / 32));
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        if (const int rest = bits % 32; rest != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint64_t high = i + 1 < limbs_.size() ? std::uint64_t{limbs_[i + 1]} << 32 : 0;
                limbs_[i] = static_cast<std::uint32_t>((high | limbs_[i]) >> rest);
            }
        }
        trim();
        return *this;
    }
    // Division rounded down; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }
    std::uint64_t toU64() const {
        assert(limbs_.size() <= 2);
        std::uint64_t v = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) v = (v << 32) | limbs_[i];
        return v;
    }
    std::string decimal() const {
        BigUnsigned rest = *this;
        std::string digits;
        do {
            digits += static_cast<char>('0' + rest.divide(10));
        } while (!rest.limbs_.empty());
        std::reverse(digits.begin(), digits.end());
        return digits;
    }
    friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    void multiplyByPowerOfTwo(int bits) {
        if (bits != 0) multiply(std::uint32_t{1} << bits);
    }
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// |v| = numerator / 2^shift exactly.
struct Fraction {
    BigUnsigned numerator;
    int shift = 0;
};

inline Fraction exactMagnitude(double v) {
    int exponent = 0;
    const double f = std::frexp(std::fabs(v), &exponent);  // |v| = f·2^exponent, f in [0.5, 1)
    Fraction r{BigUnsigned(static_cast<std::uint64_t>(std::ldexp(f, 53))), 53 - exponent};
    if (r.shift < 0) {
        r.numerator.shiftLeft(-r.shift);
        r.shift = 0;
    }
    return r;
}

// True when the magnitude is at least 10^e.
inline bool atLeastPowerOfTen(const Fraction& m, int e) {
    BigUnsigned left = m.numerator;
    BigUnsigned right(1);
    right.shiftLeft(m.shift);
    if (e >= 0) {
        right.multiplyByPowerOfTen(e);
    } else {
        left.multiplyByPowerOfTen(-e);
    }
    return compare(left, right) >= 0;
}

inline std::string exactNumberForm(double v, char separator) {
    const std::string zero = std::string("0") + separator + "00000";
    if (v == 0.0) return zero;
    const Fraction m = exactMagnitude(v);

    // E: 10^E <= |v| < 10^(E+1).
    int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    while (!atLeastPowerOfTen(m, e)) --e;
    while (atLeastPowerOfTen(m, e + 1)) ++e;

    // D = |v|·10^(17-E), to the nearest integer, ties to even: 18 digits.
    const int scale = 17 - e;
    BigUnsigned top = m.numerator;
    if (scale > 0) top.multiplyByPowerOfTen(scale);
    BigUnsigned digits = top;
    digits.shiftRight(m.shift);
    for (int i = 0; i < -scale; ++i) digits.divide(10);
    // Compare 2·top with (2D + 1)·2^shift·10^max(-scale, 0).
    BigUnsigned twiceTop = top;
    twiceTop.multiply(2);
    BigUnsigned midpoint = digits;
    midpoint.multiply(2).add(1).shiftLeft(m.shift);
    if (scale < 0) midpoint.multiplyByPowerOfTen(-scale);
    const int side = compare(twiceTop, midpoint);
    std::uint64_t d = digits.toU64();
    if (side > 0 || (side == 0 && d % 2 == 1)) ++d;
    if (d == 1000000000000000000) {
        d = 100000000000000000;
        ++e;
    }
    const std::string sign = v < 0 ? "-" : "";

    if (e >= 18) {
        std::uint64_t d15 = (d + 500) / 1000;  // 15 digits, half away from zero
        if (d15 == 1000000000000000) {
            d15 = 100000000000000;
            ++e;
        }
        std::string text = std::to_string(d15);
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        std::string out = sign + text[0];
        if (text.size() > 1) out += separator + text.substr(1);
        return out + "E" + std::to_string(e);
    }
    if (e < -6) return zero;

    // Units of 10^-5: the 18-digit value times 10^5, half away from zero.
    BigUnsigned units;
    if (e >= 12) {
        units = BigUnsigned(d);
        units.multiplyByPowerOfTen(e - 12);
    } else {
        std::uint64_t unit = 1;  // 10^(12-E), at most 10^18
        for (int i = 0; i < 12 - e; ++i) unit *= 10;
        units = BigUnsigned((d + unit / 2) / unit);
    }
    std::string text = units.decimal();
    if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
    return sign + text.substr(0, text.size() - 5) + separator + text.substr(text.size() - 5);
}

}  // namespace normaprofil::reference
