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
#include <cmath>
#include <cstdio>
#include <string>

#include "desktop.h"
#include "form1.h"
#include "preview.h"
#include "rib_dialog.h"

namespace {

using namespace normaprofil;

// Every file dialog chooses the same file; nothing else is asked.
class OneFileDesktop final : public Desktop {
public:
    explicit OneFileDesktop(QString file) : file_(std::move(file)) {}
    std::optional<QString> runFileDialog(QWidget*, const FileDialogSettings&, const QString&) override { return file_; }
    void showMessage(QWidget*, const QString&, const QString& text, Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
    std::optional<QString> clipboardText() override { return std::nullopt; }

private:
    QString file_;
};

// A NACA four-digit listing as the transformation leaves it, 61 points a surface.
std::string naca(double camber, double thickness) {
    std::string text = "NACA\r\n";
    char line[64];
    const auto point = [&](double x, int sign) {
        const double t =
            5 * thickness *
            (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
        const double c = x < 0.4 ? camber / 0.16 * (0.8 * x - x * x) : camber / 0.36 * (0.2 + 0.8 * x - x * x);
        std::snprintf(line, sizeof line, "%.5f %.5f\r\n", x, c + sign * t);
        text += line;
    };
    constexpr int n = 60;
    for (int i = n; i >= 0; --i) point((1 - std::cos(3.14159265358979 * i / n)) / 2, 1);
    for (int i = 1; i <= n; ++i) point((1 - std::cos(3.14159265358979 * i / n)) / 2, -1);
    return text;
}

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
        if (!write(dir.filePath(QStringLiteral("naca2409.dat")), naca(0.02, 0.09))) return;
        form.Memo1->setPlainText(QString::fromStdString(naca(0.04, 0.12)));
        form.show();
        window::RibCommands& ribs = form.ribCommands();
        WingSpec wing;
        wing.rootChord = 220;
        wing.tipChord = 140;
        wing.span = 800;
        for (int i = 0; i < 20; ++i) wing.stations.push_back(i + 1 == 20 ? wing.span : wing.span * i / 19);
        wing.sweep = 40;
        wing.twist = -2;
        wing.upperSheeting = SheetingRange{1.5, 0, 30};
        wing.lowerSheeting = SheetingRange{1.5, 0, 25};
        wing.capStrips = 1.5;
        wing.spars = {Spar{30, SparFace::upper, 5, 5, 0}, Spar{30, SparFace::lower, 5, 3, 0}};
        ribs.settings = window::settingsOf(wing);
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
