// Reading and writing the files of "Lecture" and "Enregistrer".

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "data_area.h"
#include "error_report.h"
#include "text_file.h"
#include "support/qt_test_files.h"

using namespace normaprofil;

// Lets the data table columns and QFETCH below carry std::string values, which Qt Test can only
// store as a registered metatype.
Q_DECLARE_METATYPE(std::string)

namespace {

using test::readFile;
using test::writeFile;

// Returns the message of a CommandError thrown by the action. It returns an empty string when
// nothing is thrown, so comparing against an expected message fails if the call succeeds. Any
// other exception type passes through to the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CommandError& error) {
        return error.message();
    }
    return QString();
}

// The message each over-capacity load below must raise; it is compared whole, accents included.
const QString tooLarge = QStringLiteral("Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo");

}  // namespace

class TextFileTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each test gets a fresh empty directory.
    // Replacing the unique_ptr destroys the previous QTemporaryDir, which by default removes its
    // contents.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void loadsWithUniformBreaks_data();
    void loadsWithUniformBreaks();
    void capacityIsTheTextAfterLoading();
    void endlessFilesEnd();
    void loadFailures();
    void savesExactlyTheBytes();
    void saveReplacesWholeFileAndKeepsItsMode();
    void saveIntoMissingFolderFails();

private:
    // Names a file inside the current test's directory; the file need not exist yet.
    QString path(const char* name) const { return dir_->filePath(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> dir_;
};

// Each row pairs raw file bytes with the text loadTextFile must return. CR, LF and CR LF each
// become one CR LF, loading stops at the first NUL, and a byte-order mark is kept as ordinary
// bytes.
void TextFileTest::loadsWithUniformBreaks_data() {
    QTest::addColumn<std::string>("file");
    QTest::addColumn<std::string>("text");
    QTest::newRow("empty file") << std::string() << std::string();
    QTest::newRow("NUL bytes only") << std::string(4096, '\0') << std::string();
    // The explicit length 9 is needed because the literal holds a NUL; without it the string would
    // end after "c" and the bytes "\0d\ne" would never reach the file.
    QTest::newRow("cut at the first NUL") << std::string("ab\r\nc\0d\ne", 9) << std::string("ab\r\nc");
    QTest::newRow("LF") << std::string("a\nb\n") << std::string("a\r\nb\r\n");
    QTest::newRow("CR") << std::string("a\rb") << std::string("a\r\nb");
    // Only CR followed by LF is a pair, so LF then CR counts as two separate breaks.
    QTest::newRow("LF CR gives two") << std::string("a\n\rb") << std::string("a\r\n\r\nb");
    // The first CR stands alone and gives one break, then CR LF gives a second.
    QTest::newRow("CR CR LF gives two") << std::string("a\r\r\nb") << std::string("a\r\n\r\nb");
    QTest::newRow("no byte-order mark handling") << std::string("\xEF\xBB\xBFx") << std::string("\xEF\xBB\xBFx");
    std::string every, expected;
    // Starting at 1 leaves out NUL, which would end the text. Bytes 10 and 13 are not adjacent
    // here, so each becomes its own CR LF.
    for (int b = 1; b < 256; ++b) {
        every += static_cast<char>(b);
        expected += b == '\n' || b == '\r' ? std::string("\r\n") : std::string(1, static_cast<char>(b));
    }
    QTest::newRow("every byte") << every << expected;
    // A read crosses a chunk boundary between CR and LF.
    std::string crossing(std::size_t{1} << 20, 'x');
    crossing.back() = '\r';
    QTest::newRow("CR LF across chunks") << crossing + "\n" << crossing + "\n";
}

void TextFileTest::loadsWithUniformBreaks() {
    QFETCH(std::string, file);
    QFETCH(std::string, text);
    writeFile(path("in.dat"), file);
    QCOMPARE(loadTextFile(path("in.dat")), text);
}

void TextFileTest::capacityIsTheTextAfterLoading() {
    // A file of exactly dataAreaCapacity bytes loads whole; one byte more must be refused.
    const std::string full(dataAreaCapacity, 'x');
    writeFile(path("full.txt"), full);
    QCOMPARE(loadTextFile(path("full.txt")).size(), dataAreaCapacity);

    writeFile(path("over.txt"), full + "x");
    QCOMPARE(errorOf([&] { loadTextFile(path("over.txt")); }), tooLarge);
    // Half the capacity of lone LFs doubles on loading.
    writeFile(path("breaks.txt"), std::string(dataAreaCapacity / 2 + 1, '\n'));
    QCOMPARE(errorOf([&] { loadTextFile(path("breaks.txt")); }), tooLarge);
    // What follows a NUL does not count.
    writeFile(path("nul.txt"), "ab" + std::string(1, '\0') + full + full);
    QCOMPARE(loadTextFile(path("nul.txt")), std::string("ab"));
}

void TextFileTest::endlessFilesEnd() {
    // /dev/zero never reaches end of file, but its first byte is NUL, so loading returns empty
    // text instead of reading forever. The same holds when it is reached through a symbolic link.
    QCOMPARE(loadTextFile(QStringLiteral("/dev/zero")), std::string());
    QFile::link(QStringLiteral("/dev/zero"), path("zero.dat"));
    QCOMPARE(loadTextFile(path("zero.dat")), std::string());
}

void TextFileTest::loadFailures() {
    const QString missing = path("missing.dat");
    QCOMPARE(errorOf([&] { loadTextFile(missing); }), QStringLiteral("Ne peut ouvrir le fichier ") + missing);
    // A directory path fails at opening with the same message as a missing file.
    QCOMPARE(errorOf([&] { loadTextFile(dir_->path()); }), QStringLiteral("Ne peut ouvrir le fichier ") + dir_->path());
    // Opens, then fails on its first read.
    QCOMPARE(errorOf([] { loadTextFile(QStringLiteral("/proc/self/mem")); }),
             QStringLiteral("Erreur de lecture dans le flux"));
}

void TextFileTest::savesExactlyTheBytes() {
    std::string every;
    // Starting at 0 includes NUL, so saving is checked to write every byte as given, with no break
    // conversion and no cut at NUL.
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    // "a\r\n" follows the longer "a\r\nb", so its comparison also proves that the earlier contents
    // were cut off.
    for (const std::string& text : {std::string(), std::string("a\r\nb"), std::string("a\r\n"), every}) {
        saveTextFile(path("out.dat"), text);
        QCOMPARE(readFile(path("out.dat")), text);
    }
}

void TextFileTest::saveReplacesWholeFileAndKeepsItsMode() {
    // A file of 100000 bytes is written first, so a short save that left a tail behind would fail
    // the next comparison.
    writeFile(path("out.dat"), std::string(100000, 'o'));
    // The file gets owner read and write plus group read only. After saving, group read must still
    // be set and other read still clear.
    QVERIFY(QFile::setPermissions(path("out.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    saveTextFile(path("out.dat"), "new\r\n");
    QCOMPARE(readFile(path("out.dat")), std::string("new\r\n"));
    QCOMPARE(QFile::permissions(path("out.dat")) & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions(QFile::ReadGroup));
    // After the save the directory holds only out.dat, so no temporary or backup file may be left
    // beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("out.dat")});
}

void TextFileTest::saveIntoMissingFolderFails() {
    // None of the intermediate folders exist, and saving must not create them.
    const QString target = path("no/such/folder/out.dat");
    QCOMPARE(errorOf([&] { saveTextFile(target, "x"); }), QStringLiteral("Ne peut cr\u00E9er le fichier ") + target);
    QVERIFY(!QFile::exists(target));
    // A folder where the file should be cannot be replaced either.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("taken.dat")));
    QCOMPARE(errorOf([&] { saveTextFile(path("taken.dat"), "x"); }),
             QStringLiteral("Ne peut cr\u00E9er le fichier ") + path("taken.dat"));
}

// Builds main on QCoreApplication, with no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TextFileTest)
#include "app_text_file_test.moc"
#include "support/qt_test_strings.h"
