// Qt's French texts: the real file dialogs, a text area's context menu, and
// the English start when the translations are missing.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "desktop.h"
#include "french_translation.h"
#include "support/qt_test_files.h"

using namespace normaprofil;

namespace {

// What a file dialog shows, read while it is open.
struct DialogTexts {
    // Holds the window title, unless the dialog returned a choice; then it holds "dialog returned
    // " and the chosen path, so a comparison shows that path.
    QString title;
    // Only labels that are visible and have text are kept, so hidden labels cannot satisfy a
    // check.
    QStringList labels;
    // Button texts in the order the dialog's button box lists them.
    QStringList buttons;
    // Text of the line edit Qt names fileNameEdit, which is the file shown as offered.
    QString fileName;
};

// Runs the program's own file dialog and reads it once it is open; then
// cancels it.
DialogTexts runAndRead(FileDialogSettings::Kind kind, const QString& offered) {
    DialogTexts texts;
    // A zero-delay timer fires only when an event loop runs. The first loop to run is the modal
    // dialog's own loop, so the lambda sees the dialog already open. Capturing texts by reference
    // works because runFileDialog does not return until the dialog closes.
    QTimer::singleShot(0, [&texts] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // If no modal QFileDialog is found, every field stays empty and the caller's comparisons
        // fail.
        if (dialog == nullptr) return;
        texts.title = dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) texts.labels << label->text();
        }
        for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            texts.buttons << button->text();
        texts.fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // Rejecting closes the dialog, so runFileDialog returns without a choice.
        dialog->reject();
    });
    QtDesktop desktop;
    const std::optional<QString> chosen =
        desktop.runFileDialog(nullptr, {kind, "Fichier dat", "*.dat", "dat"}, offered);
    // Only a dialog that was not rejected lands here.
    if (chosen) texts.title = QStringLiteral("dialog returned ") + *chosen;
    return texts;
}

// Counts every Qt message logged while countMessages is installed. It shows whether a failed
// install logged anything.
int loggedMessages = 0;
void countMessages(QtMsgType, const QMessageLogContext&, const QString&) { ++loggedMessages; }

}  // namespace

// Qt Test runs private slots in declaration order. The missing-translation test therefore runs
// before any slot installs a translator.
class FrenchTranslationTest : public QObject {
    Q_OBJECT

private slots:
    // First, while no translation is installed.
    void missingTranslationsStartInEnglish_data();
    void missingTranslationsStartInEnglish();

    void fileDialogsInFrench_data();
    void fileDialogsInFrench();
    void contextMenuInFrench();
};

void FrenchTranslationTest::missingTranslationsStartInEnglish_data() {
    QTest::addColumn<QString>("content");  // of qtbase_fr.qm; "(none)" for no file, "(folder)" for a folder
    QTest::newRow("no file") << "(none)";
    // A folder named qtbase_fr.qm stands where the file should be.
    QTest::newRow("a folder of that name") << "(folder)";
    QTest::newRow("empty file") << "";
    QTest::newRow("not a catalogue") << "qtbase_fr: not a translation catalogue\n";
}

void FrenchTranslationTest::missingTranslationsStartInEnglish() {
    QFETCH(QString, content);
    const test::ScratchFolder dir("app-french-translation");
    const QString file = dir.filePath(QStringLiteral("qtbase_fr.qm"));
    if (content == QLatin1String("(folder)")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("qtbase_fr.qm")));
    } else if (content != QLatin1String("(none)")) {
        test::writeFile(file, content.toStdString());
    }
    loggedMessages = 0;
    // The previous handler is kept and restored before any QCOMPARE, so only messages from the two
    // install calls are counted.
    const QtMessageHandler previous = qInstallMessageHandler(countMessages);
    const bool installed = installFrenchTranslation(*qApp, dir.path());
    // The second call points to a folder that does not exist.
    const bool fromMissingFolder = installFrenchTranslation(*qApp, dir.filePath(QStringLiteral("absent")));
    qInstallMessageHandler(previous);
    QVERIFY(!installed);
    QVERIFY(!fromMissingFolder);
    QCOMPARE(loggedMessages, 0);
    // Failed installs leave no QTranslator child on the application.
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());

    // With no translation installed, the dialog shows Qt's English texts.
    const DialogTexts texts = runAndRead(FileDialogSettings::Kind::Open, QString());
    QCOMPARE(texts.title, QStringLiteral("Open"));
    QVERIFY2(texts.buttons.contains(QStringLiteral("Cancel")), qPrintable(texts.buttons.join(u'|')));
}

void FrenchTranslationTest::fileDialogsInFrench_data() {
    // The kind is stored as an int and cast back to FileDialogSettings::Kind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("acceptButton");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("open, first time") << int(FileDialogSettings::Kind::Open) << QString() << "Ouvrir"
                                      << "&Ouvrir"
                                      << "";
    // "(dir)" is replaced by the scratch folder. The file is created, and only its name, not the
    // full path, is expected in the name field.
    QTest::newRow("open, offering a file") << int(FileDialogSettings::Kind::Open) << "(dir)/NACA 0012.dat"
                                           << "Ouvrir"
                                           << "&Ouvrir"
                                           << "NACA 0012.dat";
    QTest::newRow("save") << int(FileDialogSettings::Kind::Save) << QString() << "Enregistrer sous"
                          << "&Enregistrer"
                          << "";
}

void FrenchTranslationTest::fileDialogsInFrench() {
    QFETCH(int, kind);
    QFETCH(QString, offered);
    QFETCH(QString, title);
    QFETCH(QString, acceptButton);
    QFETCH(QString, fileName);
    // The translation is installed only if no translator exists yet, so each row after the first
    // reuses the same translator.
    if (qApp->findChildren<QTranslator*>().isEmpty()) QVERIFY(installFrenchTranslation(*qApp));

    const test::ScratchFolder dir("app-french-translation");
    offered.replace(QStringLiteral("(dir)"), dir.path());
    if (!offered.isEmpty()) test::writeFile(offered, "x\n");
    const DialogTexts texts = runAndRead(FileDialogSettings::Kind(kind), offered);
    QCOMPARE(texts.title, title);
    // The list must match exactly: the accept button first, then "Annuler".
    QCOMPARE(texts.buttons, (QStringList{acceptButton, QStringLiteral("Annuler")}));
    // French punctuation puts a space before each colon, so the labels must match it exactly.
    for (const char* label : {"Voir dans :", "&Nom de fichier :", "Fichiers de type :"}) {
        QVERIFY2(texts.labels.contains(QString::fromUtf8(label)), qPrintable(texts.labels.join(u'|')));
    }
    QCOMPARE(texts.fileName, fileName);
}

void FrenchTranslationTest::contextMenuInFrench() {
    if (qApp->findChildren<QTranslator*>().isEmpty()) QVERIFY(installFrenchTranslation(*qApp));
    QPlainTextEdit area;
    area.setPlainText(QStringLiteral("1.0 0.0"));
    // createStandardContextMenu hands ownership of the menu to the caller; unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(area.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        // Keeps the text before the tab, so "Co&uper\tCtrl+X" becomes "Co&uper".
        if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
    }
    // Separators are skipped. Here "&Annuler" is the menu's undo entry, not the dialog's cancel
    // button.
    QCOMPARE(entries, (QStringList{"&Annuler", "&R\u00E9tablir", "Co&uper", "Cop&ier", "Co&ller", "Supprimer",
                                   "Tout s\u00E9lectionner"}));
}

QTEST_MAIN(FrenchTranslationTest)
#include "app_french_translation_test.moc"
