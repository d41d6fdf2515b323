// "Lecture" then "Transformer" in the real window under the offscreen
// platform, painting included, against the floor that the text areas set:
// the same texts put into them with nothing else done. Two files: a listing
// of 100,000 points, and 8 MiB of non-numeric pairs, whose every line gets
// two complaints.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench_desktop.h"
#include "desktop.h"
#include "form1.h"
#include "memo_text.h"

namespace {

using namespace normaprofil;

using bench::OneFileDesktop;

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

// A name, then "a b" CR LF up to `bytes`.
std::string junk(std::size_t bytes) {
    std::string text = "N\r\n";
    while (text.size() + 5 <= bytes) text += "a b\r\n";
    return text;
}

enum Input : std::int64_t { points100000, junk8MiB };
constexpr const char* inputNames[] = {"100,000 points", "8 MiB of junk"};
constexpr double targetRatios[] = {1.5, 2.0};

// What an iteration or a part of it cost: wall-clock seconds, and the
// seconds of processor time that the program used, which other programs on
// a busy machine do not inflate.
struct Cost {
    double wall = 0, cpu = 0;
    Cost operator+(const Cost& other) const { return {wall + other.wall, cpu + other.cpu}; }
};

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The cost of each iteration, by input and by benchmark, for the summary.
std::map<std::pair<std::int64_t, std::string>, std::vector<Cost>> iterationCosts;

std::string inputText(std::int64_t input) {
    return input == points100000 ? listing(100000) : junk(std::size_t{8} * 1024 * 1024);
}

// The window with the input written to a file that every dialog chooses.
class Bench {
public:
    explicit Bench(benchmark::State& state) : desktop_(dir_.filePath(QStringLiteral("input.dat"))) {
        const std::string text = inputText(state.range(0));
        QFile file(dir_.filePath(QStringLiteral("input.dat")));
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the input");
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        form_.emplace(desktop_);
        form_->show();
        if (!QTest::qWaitForWindowExposed(&*form_)) state.SkipWithError("the window is not shown");
        // The form's areas: Memo1 the data, Memo2 the diagnostics.
        initialDiagnostics_ = form_->Memo2->toPlainText();
    }
    TForm1& form() { return *form_; }

    // Back to the text areas of a fresh window, untimed, so that every
    // iteration starts alike and no iteration pays for the last one's texts.
    void reset() {
        form_->Memo1->clear();
        form_->Memo2->setPlainText(initialDiagnostics_);
        QCoreApplication::processEvents();
    }

    // Clicks, lets the window handle what follows and paints it.
    Cost click(QPushButton* button) {
        return timed([&] { QTest::mouseClick(button, Qt::LeftButton); });
    }
    template <class Work>
    Cost timed(Work&& work) {
        QElapsedTimer clock;
        const double cpu = processorSeconds();
        clock.start();
        work();
        QCoreApplication::processEvents();
        form_->repaint();
        return {static_cast<double>(clock.nsecsElapsed()) * 1e-9, processorSeconds() - cpu};
    }

private:
    QTemporaryDir dir_;
    OneFileDesktop desktop_;
    std::optional<TForm1> form_;
    QString initialDiagnostics_;
};

// What the text areas show after "Lecture" and after "Transformer".
struct ShownTexts {
    QString loaded, result, diagnostics;
};
std::map<std::int64_t, ShownTexts> shownTexts;  // by input, from the first window run

void lectureAndTransform(benchmark::State& state) {
    Bench bench(state);
    TForm1& form = bench.form();
    double lectureSeconds = 0, transformSeconds = 0;
    for (auto _ : state) {
        bench.reset();
        // The form's buttons: Btlec "Lecture", Btverif "Transformer".
        const Cost lecture = bench.click(form.Btlec);
        const QString loaded = form.Memo1->toPlainText();
        const Cost transform = bench.click(form.Btverif);
        shownTexts.try_emplace(state.range(0),
                               ShownTexts{loaded, form.Memo1->toPlainText(), form.Memo2->toPlainText()});
        state.SetIterationTime((lecture + transform).wall);
        iterationCosts[{state.range(0), "lectureAndTransform"}].push_back(lecture + transform);
        lectureSeconds += lecture.wall;
        transformSeconds += transform.wall;
    }
    if (state.range(0) == points100000 && !form.Btenr->isEnabled()) state.SkipWithError("the run did not succeed");
    state.counters["lecture_s"] = benchmark::Counter(lectureSeconds, benchmark::Counter::kAvgIterations);
    state.counters["transformer_s"] = benchmark::Counter(transformSeconds, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = static_cast<double>(memoLines(*form.Memo1).Count());
}

// The same texts put straight into the text areas: the text that "Lecture"
// shows, then the result and the diagnostics, as a run of the window leaves
// them, prepared beforehand.
void widgetFloor(benchmark::State& state) {
    Bench bench(state);
    TForm1& form = bench.form();
    if (!shownTexts.contains(state.range(0))) {
        bench.click(form.Btlec);
        const QString loaded = form.Memo1->toPlainText();
        bench.click(form.Btverif);
        shownTexts.emplace(state.range(0), ShownTexts{loaded, form.Memo1->toPlainText(), form.Memo2->toPlainText()});
    }
    const ShownTexts& texts = shownTexts.at(state.range(0));
    for (auto _ : state) {
        bench.reset();
        const Cost lecture = bench.timed([&] { form.Memo1->setPlainText(texts.loaded); });
        const Cost transform = bench.timed([&] {
            form.Memo1->setPlainText(texts.result);
            form.Memo2->setPlainText(texts.diagnostics);
        });
        state.SetIterationTime((lecture + transform).wall);
        iterationCosts[{state.range(0), "widgetFloor"}].push_back(lecture + transform);
    }
}

// Both in one run, each alternating with the other.
void registerWindowBenchmarks() {
    for (const auto& [input, iterations, repetitions] : {std::tuple{points100000, 5, 3}, std::tuple{junk8MiB, 1, 2}}) {
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            for (const auto& [name, function] :
                 {std::pair{"lectureAndTransform", &lectureAndTransform}, std::pair{"widgetFloor", &widgetFloor}}) {
                benchmark::RegisterBenchmark(name, function)
                    ->Arg(input)
                    ->Iterations(iterations)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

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

double median(const std::vector<Cost>& costs, double Cost::*part) {
    std::vector<double> v;
    for (const Cost& c : costs) v.push_back(c.*part);
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "Lecture" plus "Transformer" against the floor, medians of all iterations,
// in processor time and in wall-clock time.
void printSummary() {
    for (const Input input : {points100000, junk8MiB}) {
        const auto real = iterationCosts.find({input, "lectureAndTransform"});
        const auto floor = iterationCosts.find({input, "widgetFloor"});
        if (real == iterationCosts.end() || floor == iterationCosts.end()) continue;
        for (const auto& [what, part] : {std::pair{"processor", &Cost::cpu}, std::pair{"wall-clock", &Cost::wall}}) {
            const double ratio = median(real->second, part) / median(floor->second, part);
            std::printf(
                "%s, %s time: Lecture + Transformer %.0f ms, widget floor %.0f ms, ratio %.2f (target at most %.1f)%s\n",
                inputNames[input], what, median(real->second, part) * 1e3, median(floor->second, part) * 1e3, ratio,
                targetRatios[input], ratio <= targetRatios[input] ? "" : "  TARGET MISSED");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerWindowBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
