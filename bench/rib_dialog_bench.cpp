// "Nervures…" on a 20-rib panel with spars and sheeting, under the offscreen
// platform: a key typed in a field until the root rib, the tip rib and the
// plan are repainted (the aim is a frame, 16 ms), and until the checks'
// warnings that follow them are shown too.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "bench_desktop.h"
#include "bench_panels.h"
#include "desktop.h"
#include "form1.h"
#include "preview.h"
#include "rib_dialog.h"

namespace {

using namespace normaprofil;

using bench::OneFileDesktop;

bool write(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The main window with NACA 4412 in its data area, its preview, and
// "Nervures…" open on a 20-rib tapered panel with NACA 2409 at the tip,
// sheeting, cap strips and two spars.
struct Dialog {
    QTemporaryDir dir;
    OneFileDesktop desktop{dir.filePath(QStringLiteral("naca2409.dat"))};
    TForm1 form{desktop};
    RibDialog* dialog = nullptr;

    Dialog() {
        if (!write(dir.filePath(QStringLiteral("naca2409.dat")), bench::nacaListing(0.02, 0.09))) return;
        form.Memo1->setPlainText(QString::fromStdString(bench::nacaListing(0.04, 0.12)));
        form.show();
        window::RibCommands& ribs = form.ribCommands();
        ribs.settings = window::settingsOf(bench::benchPanel(20, false));
        ProfilePreview& preview = openPreview(*form.Memo1, form, form.previewDialogs());
        dialog = &preview.openRibDialog();
        ribs.chooseTipClick();
        dialog->close();
        dialog = &preview.openRibDialog();
        (void)QTest::qWaitForWindowExposed(dialog);
        QCoreApplication::processEvents();
    }
    bool ready() {
        return dialog != nullptr && form.ribCommands().set() && form.ribCommands().set()->ribs.size() == 20 &&
               !form.ribCommands().sameTip();
    }
};

// One key in the root chord: "220" becomes "2205", then back, each a new panel.
void typeKey(QLineEdit& field, int i) { QTest::keyClick(&field, i % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace); }

void ribKeyToPictures(benchmark::State& state) {
    Dialog d;
    if (!d.ready()) state.SkipWithError("the dialog did not open on the panel");
    QLineEdit& field = d.dialog->field(window::RibField::rootChord);
    field.setFocus();
    field.end(false);
    int i = 0;
    for (auto _ : state) {
        // The pictures are painted before the key's handler returns.
        typeKey(field, i++);
        state.PauseTiming();
        QCoreApplication::processEvents();  // the checks, which come after
        state.ResumeTiming();
    }
    state.counters["ribs"] = 20;
}
BENCHMARK(ribKeyToPictures)->Unit(benchmark::kMillisecond)->Iterations(100);

void ribKeyToWarnings(benchmark::State& state) {
    Dialog d;
    if (!d.ready()) state.SkipWithError("the dialog did not open on the panel");
    QLineEdit& field = d.dialog->field(window::RibField::rootChord);
    field.setFocus();
    field.end(false);
    int i = 0;
    for (auto _ : state) {
        typeKey(field, i++);
        while (!d.form.ribCommands().set()) QCoreApplication::processEvents();
    }
}
BENCHMARK(ribKeyToWarnings)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
