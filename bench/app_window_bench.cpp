// "Lecture" then "Transformer" on a 100,000-point listing, in the real window
// under the offscreen platform, painting included.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <string>

#include "desktop.h"
#include "form1.h"
#include "memo_text.h"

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
    QString decimalPoint() override { return QStringLiteral("."); }

private:
    QString file_;
};

// A listing from the trailing edge over the upper surface and back, with
// LF breaks and the loose spacing of downloaded files.
std::string listing(int points) {
    std::string text = "Bench 100000\n";
    char line[64];
    for (int i = 0; i < points; ++i) {
        const double t = 2.0 * 3.14159265358979 * i / (points - 1);
        const double x = 0.5 + 0.5 * std::cos(t);
        const double y = 0.06 * std::sin(t);
        std::snprintf(line, sizeof line, "  %.6f   %.6f\n", x, y);
        text += line;
    }
    return text;
}

void lectureAndTransform(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.dat"));
    {
        const std::string text = listing(points);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the listing");
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    OneFileDesktop desktop(path);
    TForm1 form(desktop);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window is not shown");

    double lectureSeconds = 0, transformSeconds = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        QTest::mouseClick(form.Btlec, Qt::LeftButton);
        QCoreApplication::processEvents();
        form.repaint();
        lectureSeconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;

        clock.start();
        QTest::mouseClick(form.Btverif, Qt::LeftButton);
        QCoreApplication::processEvents();
        form.repaint();
        transformSeconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    }
    if (!form.Btenr->isEnabled()) state.SkipWithError("the run did not succeed");
    state.counters["lecture_s"] = benchmark::Counter(lectureSeconds, benchmark::Counter::kAvgIterations);
    state.counters["transformer_s"] = benchmark::Counter(transformSeconds, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = static_cast<double>(memoLines(*form.Memo1).Count());
}
BENCHMARK(lectureAndTransform)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The worst a file under the capacity can do: one line of 30 MB, loaded and
// shown. It loads; this says how long the window is busy with it.
void lectureOfLongLine(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.txt"));
    {
        const std::string line(static_cast<std::size_t>(state.range(0)), '5');
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the file");
        file.write(line.data(), static_cast<qint64>(line.size()));
    }
    OneFileDesktop desktop(path);
    TForm1 form(desktop);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window is not shown");
    for (auto _ : state) {
        QTest::mouseClick(form.Btlec, Qt::LeftButton);
        QCoreApplication::processEvents();
        form.repaint();
    }
}
BENCHMARK(lectureOfLongLine)->Arg(30'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
