#pragma once
// Lets QCOMPARE print byte strings when they differ.

#include <QTest>
#include <string>

namespace QTest {
template <>
inline char* toString(const std::string& s) {
    return toPrettyCString(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace QTest
