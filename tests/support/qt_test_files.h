#pragma once
// The shared whole-file reads and writes of bytes, for paths that Qt names.

#include <QString>
#include <QTest>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "test_files.h"

namespace normaprofil::test {

inline void writeFile(const QString& path, std::string_view bytes) {
    try {
        testing::writeFile(std::filesystem::path(path.toStdU16String()), bytes);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

inline std::string readFile(const QString& path) {
    return testing::readFile(std::filesystem::path(path.toStdU16String()));
}

}  // namespace normaprofil::test
