// The text areas' text as code page 1252 bytes, through a real QPlainTextEdit.

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "memo_text.h"

using namespace normaprofil;

// Registers std::string so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::string)

class MemoTextTest : public QObject {
    Q_OBJECT

private slots:
    void everyByteComesBackUnchanged();
    void lineBreaks_data();
    void lineBreaks();
    void typedCharacters_data();
    void typedCharacters();
    void textAreaShowsTheCodePage();

private:
    // One text area is shared by every test. Each test replaces or clears its content before
    // checking.
    QPlainTextEdit memo_;
};

// Builds a byte string from ints, so bytes above 127 can be written without escapes.
static std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (const int b : list) s += static_cast<char>(b);
    return s;
}

void MemoTextTest::everyByteComesBackUnchanged() {
    // Each byte alone inside a line, at the start and at the end of one, and
    // all of them in a single line.
    std::string all;
    // CR and LF are skipped because they act as line breaks. That leaves 253 byte values.
    for (int b = 1; b < 256; ++b) {
        if (b == '\r' || b == '\n') continue;
        const char c = static_cast<char>(b);
        // For b = 0x41 the text is "aAz\r\nA\r\nA", placing the byte inside, at the start of, and
        // at the end of a line.
        const std::string text = std::string("a") + c + "z\r\n" + c + "\r\n" + c;
        setMemoText(memo_, text);
        QCOMPARE(memoText(memo_), text);
        all += c;
    }
    setMemoText(memo_, all + "\r\n" + all);
    QCOMPARE(memoText(memo_), all + "\r\n" + all);
    // All 253 bytes stay in one block, so only the single CRLF splits the text.
    QCOMPARE(memo_.document()->blockCount(), 2);
}

void MemoTextTest::lineBreaks_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("readBack");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << std::string() << std::string() << 0;
    QTest::newRow("one line break") << std::string("\r\n") << std::string("\r\n") << 1;
    // The trailing break adds no third line: memoLines counts 2.
    QTest::newRow("final break hidden") << std::string("a\r\nb\r\n") << std::string("a\r\nb\r\n") << 2;
    QTest::newRow("two final breaks") << std::string("a\r\n\r\n") << std::string("a\r\n\r\n") << 2;
    QTest::newRow("no final break") << std::string("a\r\nb") << std::string("a\r\nb") << 2;
    // A block cannot hold a lone CR or LF: each shows as a break.
    QTest::newRow("lone CR and LF") << std::string("a\rb\nc") << std::string("a\r\nb\r\nc") << 3;
    // A lone CR, a CRLF and a lone LF make three breaks, so 4 lines. Each break reads back as
    // CRLF.
    QTest::newRow("lone CR before a break, lone LF after")
        << std::string("a\r\r\n\nb") << std::string("a\r\n\r\n\r\nb") << 4;
}

void MemoTextTest::lineBreaks() {
    QFETCH(std::string, text);
    QFETCH(std::string, readBack);
    QFETCH(int, count);
    setMemoText(memo_, text);
    QCOMPARE(memoText(memo_), readBack);
    QCOMPARE(memoLines(memo_).Count(), count);
    // From the line list over the text, line by line, the text area shows the same.
    QCOMPARE(memoString(LineList(text)), memoString(text));
    // Setting the text from a LineList must read back the same as setting it from the raw text.
    setMemoText(memo_, LineList(text));
    QCOMPARE(memoText(memo_), readBack);
}

void MemoTextTest::typedCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("saved");
    QTest::newRow("no-break space") << QStringLiteral("1\u00A02") << bytes({'1', 0xA0, '2'});
    QTest::newRow("euro sign") << QStringLiteral("\u20AC") << bytes({0x80});
    // U+0081 maps back to byte 0x81, a byte code page 1252 leaves undefined.
    QTest::newRow("undefined 0x81") << QStringLiteral("\u0081") << bytes({0x81});
    // A character outside the code page is saved as '?'.
    QTest::newRow("o double acute") << QStringLiteral("\u0151x") << std::string("?x");
    QTest::newRow("outside the BMP") << QStringLiteral("a\U0001F600b") << std::string("a?b");
    QTest::newRow("NUL") << QString(QChar(0)) << std::string("?");
    QTest::newRow("tab") << QStringLiteral("0.5\t0.1") << std::string("0.5\t0.1");
    // Both Unicode separators that Enter and Shift+Enter insert are saved as CRLF.
    QTest::newRow("Shift+Enter break") << QStringLiteral("a\u2028b") << std::string("a\r\nb");
    QTest::newRow("Enter break") << QStringLiteral("a\u2029b") << std::string("a\r\nb");
}

void MemoTextTest::typedCharacters() {
    QFETCH(QString, typed);
    QFETCH(std::string, saved);
    memo_.clear();
    // Inserted through the cursor as typing would be, not through setMemoText.
    memo_.textCursor().insertText(typed);
    QCOMPARE(memoText(memo_), saved);
}

void MemoTextTest::textAreaShowsTheCodePage() {
    setMemoText(memo_, bytes({'x', 0xB0, 0xE9, 0x80, 0x9C, 0xA0}));
    // The raw document shows the decoding: 0x80 becomes the euro sign and 0x9C becomes œ.
    QCOMPARE(memo_.document()->toRawText(), QStringLiteral("x\u00B0\u00E9\u20AC\u0153\u00A0"));
    // The undefined byte 0x8D decodes to U+008D, so it can map back.
    QCOMPARE(fromCp1252(bytes({0xE9, 0x8D})), QStringLiteral("\u00E9\u008D"));
    // The en dash maps to 0x96. The CJK character has no byte in the code page and becomes '?'.
    QCOMPARE(cp1252Bytes(QStringLiteral("\u00E9\u2013\u4E2D")), bytes({0xE9, 0x96, '?'}));
}

QTEST_MAIN(MemoTextTest)
#include "app_memo_text_test.moc"
#include "support/qt_test_strings.h"
