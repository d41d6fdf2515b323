#pragma once
// Whole-file reads and writes of bytes for the window tests.

#include <QFile>
#include <QTest>
#include <string>
#include <string_view>

namespace normaprofil::test {

inline void writeFile(const QString& path, std::string_view bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

inline std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(cannot open)";
    const QByteArray all = file.readAll();
    return std::string(all.constData(), static_cast<std::size_t>(all.size()));
}

}  // namespace normaprofil::test
