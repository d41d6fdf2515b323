#pragma once
// The shared whole-file reads and writes of bytes and the scratch folder,
// for paths that Qt names.

#include <QString>
#include <QTest>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "scratch_folder.h"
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

// A scratch folder (scratch_folder.h) that names its paths as Qt does.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view label) : folder_(label) {}
    QString path() const { return QString::fromStdU16String(folder_.path().u16string()); }
    QString filePath(const QString& name) const { return path() + u'/' + name; }

private:
    testing::ScratchFolder folder_;
};

}  // namespace normaprofil::test
