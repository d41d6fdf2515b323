// Opening a listing from outside the window: the file named on the command
// line and a file dropped on the window, each loaded as "Lecture" loads it.

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <memory>
#include <sstream>

#include "file_drop.h"
#include "form1.h"
#include "memo_text.h"
#include "start_file.h"
#include "support/fake_desktop.h"
#include "support/qt_test_files.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;

// Registers std::string so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::string)

namespace {

using test::writeFile;

// desktop is declared first, so it is built before form, which is built from it, and destroyed
// after form.
struct Window {
    FakeDesktop desktop;
    TForm1 form{desktop};
};

// The data area read back as code page 1252 bytes, with CRLF breaks.
std::string dataOf(Window& w) { return memoText(*w.form.Memo1); }

// The data area after "Lecture" of `path` in a window of its own, with the
// messages it showed.
std::pair<std::string, std::size_t> lectureOf(const QString& path) {
    // A fresh window keeps this lecture's messages and dialog runs apart from the caller's window.
    Window w;
    // Queues the answer the fake file dialog will give, as if the user chose path.
    w.desktop.dialogAnswers.push_back(path);
    QTest::mouseClick(w.form.Btlec, Qt::LeftButton);
    // The result is the reference each other opening route must reproduce byte for byte.
    return {dataOf(w), w.desktop.messages.size()};
}

// What the window made of a drag: whether it took it, with which action,
// and whether it took the drop.
struct DragOutcome {
    // entered is whether drag-enter was accepted. action and dropped report the drop event.
    bool entered = false;
    Qt::DropAction action = Qt::IgnoreAction;
    bool dropped = false;
};

DragOutcome dragAndDrop(QWidget* target, const QMimeData& data,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
    const QPoint at = target->rect().center();
    DragOutcome outcome;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    outcome.entered = enter.isAccepted();
    // A target that refuses the enter event gets no move or drop, as in a real drag.
    if (!outcome.entered) return outcome;
    // A move is sent before the drop, as a real drag does.
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    outcome.action = drop.dropAction();
    outcome.dropped = drop.isAccepted();
    return outcome;
}

// Dragged data as a file manager gives it: the addresses, and the same as text.
std::unique_ptr<QMimeData> filesData(const QList<QUrl>& urls) {
    // Both addresses and text are set. A widget that reads only the text would paste it rather
    // than open the file, and the tests tell these apart.
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    QStringList lines;
    for (const QUrl& url : urls) lines << url.toString();
    data->setText(lines.join(u'\n'));
    return data;
}

// Mixes LF, a blank line, a double CR, lone CRs and a CRLF, so every opening route must treat line
// breaks the same way.
const std::string listing = "Profil A\n4 4\n\n0.0 0.0\n0.5 0.05\n1.0 0.0\r\r0.0 0.0\r0.5 -0.05\r\n1.0 0.0\n";

}  // namespace

class OpenFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startArguments_data();
    void startArguments();
    void ignoredArgumentsMessage_data();
    void ignoredArgumentsMessage();
    void startFileLoadsAsLecture_data();
    void startFileLoadsAsLecture();
    void startFileThatCannotBeRead();
    void startWithoutFileOrWithSeveral();

    void fileDropLoadsAsLecture_data();
    void fileDropLoadsAsLecture();
    void droppedFileThatCannotBeRead();
    void otherDragsKeepTheAreasBehaviour_data();
    void otherDragsKeepTheAreasBehaviour();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Queues a cancel answer, clicks Btlec, and checks the path the dialog offered, which is the
    // file opened last.
    void expectOffered(Window& w, const QString& file) {
        w.desktop.dialogAnswers.push_back(std::nullopt);
        QTest::mouseClick(w.form.Btlec, Qt::LeftButton);
        QCOMPARE(w.desktop.dialogRuns.back().offered, file);
    }

    // Qt Test calls init before each test function and cleanup after, so each function gets a
    // fresh scratch folder.
    std::unique_ptr<test::ScratchFolder> dir_;
};

void OpenFileTest::init() { dir_ = std::make_unique<test::ScratchFolder>("app-open-file"); }

void OpenFileTest::cleanup() { dir_.reset(); }

void OpenFileTest::startArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");  // "(none)" for no file
    QTest::addColumn<QStringList>("ignored");
    const QString cwd = QDir::currentPath();
    QTest::newRow("none") << QStringList{"normaprofil"} << "(none)" << QStringList{};
    QTest::newRow("absolute") << QStringList{"normaprofil", "/tmp/a.dat"} << "/tmp/a.dat" << QStringList{};
    // A relative argument is resolved against the current folder, and the space is kept.
    QTest::newRow("relative") << QStringList{"normaprofil", "sub/a b.txt"} << cwd + "/sub/a b.txt" << QStringList{};
    // ".." is collapsed: "/tmp/x/../a.dat" becomes "/tmp/a.dat".
    QTest::newRow("dots") << QStringList{"normaprofil", "/tmp/x/../a.dat"} << "/tmp/a.dat" << QStringList{};
    // An argument starting with a dash is still taken as a file name.
    QTest::newRow("looks like an option") << QStringList{"normaprofil", "-x"} << cwd + "/-x" << QStringList{};
    // An empty argument yields an empty file name, not "(none)".
    QTest::newRow("empty") << QStringList{"normaprofil", ""} << "" << QStringList{};
    // The first argument is the file. The rest are ignored in order and kept as given; "b" is not
    // resolved.
    QTest::newRow("several") << QStringList{"normaprofil", "/a", "b", "/c d"} << "/a" << QStringList{"b", "/c d"};
}

void OpenFileTest::startArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QStringList, ignored);
    // Qualified because the slot has the same name.
    const StartArguments start = normaprofil::startArguments(arguments);
    QCOMPARE(start.file.value_or(QStringLiteral("(none)")), file);
    QCOMPARE(start.ignored, ignored);
}

void OpenFileTest::ignoredArgumentsMessage_data() {
    QTest::addColumn<QStringList>("ignored");
    QTest::addColumn<QString>("message");
    QTest::newRow("one")
        << QStringList{"b.dat"}
        << "normaprofil : un seul fichier s'ouvre au d\u00E9marrage ; argument ignor\u00E9 : \u00AB b.dat \u00BB";
    QTest::newRow("two") << QStringList{"b.dat", "c d.dat"}
                         << "normaprofil : un seul fichier s'ouvre au d\u00E9marrage ; arguments ignor\u00E9s : "
                            "\u00AB b.dat \u00BB, \u00AB c d.dat \u00BB";
}

void OpenFileTest::ignoredArgumentsMessage() {
    QFETCH(QStringList, ignored);
    QFETCH(QString, message);
    QCOMPARE(normaprofil::ignoredArgumentsMessage(ignored), message);
}

void OpenFileTest::startFileLoadsAsLecture_data() {
    QTest::addColumn<std::string>("file");
    QTest::newRow("mixed line breaks") << listing;
    QTest::newRow("empty") << std::string();
    // The explicit length keeps the embedded NUL and the bytes after it, which a C-string
    // constructor would drop.
    QTest::newRow("cut at NUL") << std::string("Profil\n1 0\0hidden\n", 19);
    QTest::newRow("code page 1252") << std::string("NACA 0012 \xB0 \xE9t\xE9\r\n");
}

void OpenFileTest::startFileLoadsAsLecture() {
    QFETCH(std::string, file);
    writeFile(path("in put.dat"), file);
    // The reference comes from Btlec on the same file and must show no message.
    const auto [expected, lectureMessages] = lectureOf(path("in put.dat"));
    QCOMPARE(lectureMessages, std::size_t{0});

    // Named relative to the folder the program starts in.
    const QString before = QDir::currentPath();
    // The current folder is restored right after openStartFile, before any loading runs. So the
    // relative name must be resolved during the call.
    QVERIFY(QDir::setCurrent(dir_->path()));
    Window w;
    w.form.show();
    std::ostringstream errors;
    openStartFile(w.form, {QStringLiteral("normaprofil"), QStringLiteral("in put.dat")}, errors);
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(dataOf(w), std::string("\r\n"));  // not before the event loop runs
    QTRY_COMPARE(dataOf(w), expected);
    // The diagnostics area keeps its initial text and Btenr stays disabled after a start-file
    // load.
    QCOMPARE(memoText(*w.form.Memo2), std::string("Diagnostics\r\n"));
    QVERIFY(!w.form.Btenr->isEnabled());
    QVERIFY(w.desktop.messages.empty());
    // The file opens without any file dialog.
    QVERIFY(w.desktop.dialogRuns.empty());
    QCOMPARE(errors.str(), std::string());
    // The next Lecture dialog offers the start file.
    expectOffered(w, path("in put.dat"));
}

void OpenFileTest::startFileThatCannotBeRead() {
    Window w;
    w.form.show();
    std::ostringstream errors;
    const QString missing = path("missing.dat");
    openStartFile(w.form, {QStringLiteral("normaprofil"), missing}, errors);
    // The message appears only once the event loop runs, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(w.desktop.messages.size(), std::size_t{1});
    QCOMPARE(w.desktop.messages[0].text, QStringLiteral("Ne peut ouvrir le fichier %1.").arg(missing));
    // The caption matches the running program's name.
    QCOMPARE(w.desktop.messages[0].caption, QStringLiteral("app_open_file_test"));
    QCOMPARE(w.desktop.messages[0].icon, Desktop::Icon::Stop);
    QCOMPARE(dataOf(w), std::string());
    QCOMPARE(errors.str(), std::string());
    // Offered next time, as after a "Lecture" of it.
    expectOffered(w, missing);
}

void OpenFileTest::startWithoutFileOrWithSeveral() {
    writeFile(path("a.dat"), "A\n");
    writeFile(path("b.dat"), "B\n");
    {
        Window w;
        std::ostringstream errors;
        openStartFile(w.form, {QStringLiteral("normaprofil")}, errors);
        // Gives the event loop time to run any queued load; none must arrive.
        QTest::qWait(20);
        QCOMPARE(dataOf(w), std::string("\r\n"));
        QVERIFY(w.desktop.messages.empty());
        QCOMPARE(errors.str(), std::string());
        expectOffered(w, QString());
    }
    Window w;
    std::ostringstream errors;
    // b.dat and "-x" are ignored and reported on the errors stream, not in a message box.
    openStartFile(w.form, {QStringLiteral("normaprofil"), path("a.dat"), path("b.dat"), QStringLiteral("-x")}, errors);
    QTRY_COMPARE(dataOf(w), std::string("A\r\n"));
    QCOMPARE(QString::fromStdString(errors.str()),
             normaprofil::ignoredArgumentsMessage({path("b.dat"), QStringLiteral("-x")}) + u'\n');
    QVERIFY(w.desktop.messages.empty());
}

void OpenFileTest::fileDropLoadsAsLecture_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("data area") << "Memo1";
    QTest::newRow("diagnostics area") << "Memo2";
    // Targets are found by object name; "Form1" stands for the window itself.
    QTest::newRow("button row") << "Panel1";
    QTest::newRow("window") << "Form1";
}

void OpenFileTest::fileDropLoadsAsLecture() {
    QFETCH(QString, target);
    writeFile(path("dropped.dat"), listing);
    writeFile(path("second.dat"), "second\n");
    const auto [expected, lectureMessages] = lectureOf(path("dropped.dat"));
    QCOMPARE(lectureMessages, std::size_t{0});

    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    setMemoText(*w.form.Memo1, "old text\r\n");
    setMemoText(*w.form.Memo2, "Diagnostics\r\nearlier\r\n");
    // Btenr is enabled first, and a drop leaves it enabled, unlike a start-file load.
    w.form.Btenr->setEnabled(true);
    QWidget* widget = target == QLatin1String("Form1") ? &w.form : w.form.findChild<QWidget*>(target);
    QVERIFY(widget != nullptr);
    // A text area receives drag events on its viewport, so they are sent there.
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) widget = area->viewport();

    // A remote address and two files: the first file opens.
    const auto data = filesData({QUrl(QStringLiteral("https://example.org/x.dat")),
                                 QUrl::fromLocalFile(path("dropped.dat")), QUrl::fromLocalFile(path("second.dat"))});
    // Only the local files count; the web address is skipped and "second.dat" is not opened.
    const DragOutcome outcome = dragAndDrop(widget, *data);
    QVERIFY(outcome.entered);
    QVERIFY(outcome.dropped);
    QCOMPARE(outcome.action, Qt::CopyAction);  // never a move, which would delete the file
    QTRY_COMPARE(dataOf(w), expected);
    QCOMPARE(memoText(*w.form.Memo2), std::string("Diagnostics\r\nearlier\r\n"));
    QVERIFY(w.form.Btenr->isEnabled());
    QVERIFY(w.desktop.messages.empty());
    expectOffered(w, path("dropped.dat"));
}

void OpenFileTest::droppedFileThatCannotBeRead() {
    Window w;
    w.form.show();
    setMemoText(*w.form.Memo1, "old text\r\n");
    // A folder is a local file that cannot be read as a listing.
    for (const QString& file : {path("missing.dat"), dir_->path()}) {
        // One file per round: a missing file, then the scratch folder itself.
        const DragOutcome outcome = dragAndDrop(w.form.Memo1->viewport(), *filesData({QUrl::fromLocalFile(file)}));
        QVERIFY(outcome.dropped);
        QTRY_COMPARE(w.desktop.messages.size(), std::size_t{1});
        // Either failure text is accepted, since a folder may fail to open or fail while being
        // read.
        QVERIFY2(w.desktop.messages[0].text.startsWith(QStringLiteral("Ne peut ouvrir le fichier ")) ||
                     w.desktop.messages[0].text == QStringLiteral("Erreur de lecture dans le flux."),
                 qPrintable(w.desktop.messages[0].text));
        QCOMPARE(w.desktop.messages[0].icon, Desktop::Icon::Stop);
        // The data area is emptied even though the load failed.
        QCOMPARE(dataOf(w), std::string());
        // Clears the messages so the next round again expects exactly one.
        w.desktop.messages.clear();
    }
}

void OpenFileTest::otherDragsKeepTheAreasBehaviour_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<std::string>("data");
    const int copyMove = Qt::CopyAction | Qt::MoveAction;
    // Plain text dropped at the start of the area is inserted before "old".
    QTest::newRow("text on the data area") << "Memo1"
                                           << "0.5 0.1"
                                           << "" << copyMove << true << std::string("0.5 0.1old\r\n");
    QTest::newRow("web address on the data area")
        << "Memo1"
        << "https://example.org/x.dat"
        << "https://example.org/x.dat" << copyMove << true << std::string("https://example.org/x.datold\r\n");
    // A web address alone is refused by the window: the drag is not entered and the data stays
    // unchanged.
    QTest::newRow("web address on the window")
        << "Form1"
        << ""
        << "https://example.org/x.dat" << copyMove << false << std::string("old\r\n");
    // A local file offered only as a move is refused, even on the data area.
    QTest::newRow("file offered only as a move") << "Memo1"
                                                 << "(file)"
                                                 << "(file)" << int(Qt::MoveAction) << false << std::string("old\r\n");
}

void OpenFileTest::otherDragsKeepTheAreasBehaviour() {
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(QString, url);
    QFETCH(int, offered);
    QFETCH(bool, entered);
    QFETCH(std::string, data);
    writeFile(path("dropped.dat"), listing);
    const QString fileUrl = QUrl::fromLocalFile(path("dropped.dat")).toString();
    text.replace(QStringLiteral("(file)"), fileUrl);
    url.replace(QStringLiteral("(file)"), fileUrl);

    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    setMemoText(*w.form.Memo1, "old\r\n");
    // A "Memo1" target gets the events on its viewport; any other target means the window.
    QWidget* widget = target == QLatin1String("Memo1") ? w.form.Memo1->viewport() : &w.form;
    QMimeData mime;
    if (!text.isEmpty()) mime.setText(text);
    if (!url.isEmpty()) mime.setUrls({QUrl(url)});
    // Dropped at the start of the area.
    const QPoint at(2, 2);
    QDragEnterEvent enter(at, Qt::DropActions(offered), &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QCOMPARE(enter.isAccepted(), entered);
    if (entered) {
        QDragMoveEvent move(at, Qt::DropActions(offered), &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QDropEvent drop(QPointF(at), Qt::DropActions(offered), &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        QVERIFY(drop.isAccepted());
    }
    // Waits so a queued load would have time to show before the data is checked.
    QTest::qWait(20);
    QCOMPARE(dataOf(w), data);
    QVERIFY(w.desktop.messages.empty());
    // No route here may open a file dialog.
    QVERIFY(w.desktop.dialogRuns.empty());
}

QTEST_MAIN(OpenFileTest)
#include "app_open_file_test.moc"
