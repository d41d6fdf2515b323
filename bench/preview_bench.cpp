// The "Aperçu" window on a 100,000-point listing: reading the data area and
// painting the picture, the work that waits until typing pauses; and one
// key typed in the data area while the window is open.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <string>

#include "desktop.h"
#include "form1.h"
#include "memo_text.h"
#include "preview.h"

namespace {

using namespace normaprofil;

class QuietDesktop final : public Desktop {
public:
    std::optional<QString> runFileDialog(QWidget*, const FileDialogSettings&, const QString&) override {
        return std::nullopt;
    }
    void showMessage(QWidget*, const QString&, const QString&, Icon) override {}
    window::Answer askQuestion(QWidget*, const QString&, const QString&) override { return window::Answer::no; }
    std::optional<QString> clipboardText() override { return std::nullopt; }
};

// A transformed listing: trailing edge, upper surface, leading edge, lower.
std::string listing(int points) {
    std::string text = "Bench\r\n";
    char line[64];
    for (int i = 0; i < points; ++i) {
        const double t = 2.0 * 3.14159265358979 * i / (points - 1);
        std::snprintf(line, sizeof line, "%.5f %.5f\r\n", 0.5 + 0.5 * std::cos(t), 0.06 * std::sin(t));
        text += line;
    }
    return text;
}

// The main window, TForm1, whose data area Memo1 the preview follows.
struct Window {
    QuietDesktop desktop;
    TForm1 form{desktop};
    explicit Window(int points) {
        setMemoText(*form.Memo1, listing(points));
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
};

void previewRefreshAndPaint(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    ProfilePreview& preview = openPreview(*window.form.Memo1, window.form);
    if (!QTest::qWaitForWindowExposed(&preview)) state.SkipWithError("the preview is not shown");
    for (auto _ : state) {
        preview.refresh();
        preview.repaint();
    }
    state.counters["points"] = static_cast<double>(preview.shape().points.size());
}
BENCHMARK(previewRefreshAndPaint)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A key in the data area only restarts the preview's timer.
void keyWithPreviewOpen(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    QPlainTextEdit& memo = *window.form.Memo1;
    const bool open = state.range(1) != 0;
    if (open && !QTest::qWaitForWindowExposed(&openPreview(memo, window.form))) {
        state.SkipWithError("the preview is not shown");
    }
    QCoreApplication::processEvents();  // the first picture is painted before the keys
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QTest::keyClick(&memo, Qt::Key_5);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(keyWithPreviewOpen)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
