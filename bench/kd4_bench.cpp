// The editor's benchmark. Prints one line per figure: the median of repeated runs, and the ratio
// to a baseline measured in the same run where the figure has one. Figures that depend on a fresh
// process (start-up, first visit of a page, peak memory) are measured in child processes of this
// program, so that every run starts cold. Start-up, in process and as a whole process up to its
// window on an X display, is timed against a plain Qt window with one label and one button: the
// least a program that shows text does (an empty window never reads the font database). The whole
// process runs on the display the benchmark runs on, or else on a virtual one (Xvfb) that it
// starts for itself.
#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "bench/bench_fixture.h"
#include "bench/import_bench.h"
#include "bench/library_bench.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/profile/save_commands.h"
#include "core/state/cell_rules.h"
#include "core/undo/undo_history.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/widgets/caption_font.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A platform that never shows anything: the benchmark fixture is valid, so nothing is asked.
class SilentPlatform : public kd4::Platform {
public:
    std::optional<std::string> askSaveFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> askOpenFileName() override { return std::nullopt; }
    void showError(const std::string& message) override {
        std::fprintf(stderr, "message: %s\n", message.c_str());
    }
    void showInformation(const std::string& message) override { showError(message); }
    bool askOkCancel(const std::string&) override { return false; }
    UnsavedChanges askSaveChanges(const std::string&) override { return UnsavedChanges::Discard; }
    bool fileExists(const std::string&) override { return false; }
    bool isReadOnly(const std::string&) override { return false; }
    bool changedOnDisk(const std::string&) override { return false; }
    ChangedFile askChangedFile(const std::string&) override { return ChangedFile::Cancel; }
    kd4::Result<kd4::Done> writeFile(const std::string&, const std::string&) override {
        return kd4::Refused{"benchmark"};
    }
    kd4::Result<std::string> readFile(const std::string&) override { return kd4::Refused{"benchmark"}; }
};

void waitExposed(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was never exposed\n");
        std::exit(1);
    }
}

long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// ---- child modes: each prints numbers on stdout, one per line ----

// The offscreen platform warns about window hints it cannot honour; only real failures are shown.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Loads the font database, the application's default font and the style before anything is timed,
// for the figures that compare what comes after them. Every Qt program pays for them once, at its
// first text; the start-up figures count them, on both sides, since the baseline shows text too.
void warmUpToolkit() {
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Warm up"));
    QApplication::style();
}

// Loads the faces the editor's pages need: their 11 px text and the captions' bold 13 px. This
// separates loading them from the cost of the pages themselves.
void loadEditorFonts() {
    QFont pageFont = QApplication::font();
    pageFont.setPixelSize(11);
    QFontMetrics(pageFont).horizontalAdvance(QStringLiteral("0"));
    QFontMetrics(kd4::captionFont(pageFont)).horizontalAdvance(QStringLiteral("Fixture name"));
}

// The memory baseline: one top-level window with one empty page of the fixture page's size.
void showEmptyPageWindow(QWidget& window) {
    window.setFixedSize(1000, 564);
    auto* page = new QWidget(&window);
    page->setFixedSize(1000, 564);
    window.show();
    waitExposed(window);
}

// The start-up baseline: a window of the fixture page's size with one label and one button, the
// least a program that shows text puts on screen.
void addLabelAndButton(QWidget& window) {
    window.setFixedSize(1000, 564);
    (new QLabel(QStringLiteral("Fixture name"), &window))->move(8, 8);
    (new QPushButton(QStringLiteral("Save"), &window))->move(8, 40);
}

int childStartupBaseline() {
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    addLabelAndButton(window);
    window.show();
    waitExposed(window);
    std::printf("%f\n", elapsedMs(timer));
    return 0;
}

int childStartupEditor() {
    kd4::EditingState state;
    SilentPlatform platform;
    QElapsedTimer timer;
    timer.start();
    kd4::MainWindow window(state, platform);
    window.show();
    waitExposed(window);
    std::printf("%f\n", elapsedMs(timer));
    return 0;
}

int childMemoryBaseline() {
    QWidget window;
    showEmptyPageWindow(window);
    QApplication::processEvents();
    std::printf("%ld\n", peakResidentKb());
    return 0;
}

int childMemoryEditor() {
    kd4::EditingState state;
    SilentPlatform platform;
    kd4::MainWindow window(state, platform);
    window.show();
    waitExposed(window);
    QApplication::processEvents();
    std::printf("%ld\n", peakResidentKb());
    return 0;
}

// The editor on screen with the full fixture, its pages not yet built.
struct FullFixtureWindow {
    kd4::EditingState state = [] {
        kd4::EditingState full;
        kd4::bench::fillFullFixture(full);
        return full;
    }();
    SilentPlatform platform;
    kd4::MainWindow window{state, platform};

    FullFixtureWindow() {
        window.fixturePage->refresh();
        window.show();
        waitExposed(window);
        QApplication::processEvents();
    }
};

// One round of page visits: fixture -> colour mix -> CMY -> Gobo/Show -> fixture. Each visit is
// timed from the button press until the window has painted the new page.
int childPageVisits(int rounds) {
    FullFixtureWindow shown;
    kd4::MainWindow& window = shown.window;

    const std::vector<std::function<QPushButton*()>> presses = {
        [&] { return window.fixturePage->colourMixButton; },
        [&] { return window.colourMixPage->cmyButton; },
        [&] { return window.cmyPage->goboShowButton; },
        [&] { return window.goboShowPage->fixtureButton; },
    };
    for (int round = 0; round < rounds; ++round) {
        for (const auto& button : presses) {
            QElapsedTimer timer;
            timer.start();
            button()->click();
            window.repaint();
            std::printf("%f ", elapsedMs(timer));
        }
        std::printf("\n");
    }
    return 0;
}

// ---- whole processes under X: each prints the moment its window is on screen ----

// Nanoseconds of the system's steady clock, which every process on the machine reads alike.
long long steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int printWhenShown(QWidget& window) {
    window.show();
    waitExposed(window);
    QApplication::processEvents();
    std::printf("%lld\n", steadyNowNs());
    return 0;
}

// The baseline: a plain Qt program that shows a window with one label and one button.
int processLabelAndButton(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    addLabelAndButton(window);
    return printWhenShown(window);
}

// The editor's start-up as its main() does it, up to the window on screen.
int processEditor(int argc, char** argv) {
    kd4::Application app(argc, argv);
    kd4::QtPlatform platform;
    app.setErrorReport([&platform](const std::string& message) { platform.showError(message); });
    kd4::EditingState state;
    kd4::MainWindow window(state, platform);
    return printWhenShown(window);
}

// ---- in-process figures ----

// Milliseconds of one call of `work`.
double callMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return elapsedMs(timer);
}

// Median milliseconds of one call of `work`, over `runs` calls after one untimed call.
double medianCallMs(int runs, const std::function<void()>& work) {
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(callMs(work));
    return median(times);
}

// The save's baseline: the least that replaces a file durably with the full profile's bytes, so
// that a power cut leaves the old file or the new one: a temporary file beside it, the bytes
// written and synced, the rename over the file, and the folder synced.
void durablyReplace(const QByteArray& folder, const QByteArray& path, const std::string& bytes) {
    const QByteArray temporary = folder + "/.replaced.new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool replaced = fd >= 0 &&
                    ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) replaced = ::close(fd) == 0 && replaced;
    replaced = replaced && ::rename(temporary.constData(), path.constData()) == 0;
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    replaced = replaced && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!replaced) {
        std::fprintf(stderr, "the baseline replace failed: %s\n", std::strerror(errno));
        std::exit(1);
    }
}

struct SaveAndBaseline {
    double saveMs = 0;
    double durableReplaceMs = 0;
};

// Save of the full profile to its current file through the real desktop adapter (validation,
// composing, the write through a temporary file that is synced and read back) beside its
// baseline. The two take turns, so that a disk busy for a while slows both alike.
SaveAndBaseline saveFullProfileMs(const QString& folder) {
    kd4::EditingState state = kd4::bench::fullProfile();
    state.currentFile = (folder + QStringLiteral("/BENCH36.LDF")).toStdString();
    kd4::QtPlatform platform;
    const std::string bytes = kd4::composeProfile(kd4::profileOf(state).value());
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray baselinePath = folderName + "/BASELINE.LDF";
    const auto save = [&] {
        if (const kd4::SaveOutcome outcome = kd4::saveFixture(state, platform); !outcome.saved) {
            std::fprintf(stderr, "save failed: %s\n",
                         outcome.refusal ? outcome.refusal->message.c_str() : "");
            std::exit(1);
        }
    };
    const auto replace = [&] { durablyReplace(folderName, baselinePath, bytes); };
    save();
    replace();
    std::vector<double> saves, replaces;
    for (int i = 0; i < 101; ++i) {
        saves.push_back(callMs(save));
        replaces.push_back(callMs(replace));
    }
    return {median(saves), median(replaces)};
}

double composeFullProfileMs() {
    kd4::EditingState state = kd4::bench::fullProfile();
    std::size_t bytes = 0;
    const double ms =
        medianCallMs(1001, [&] { bytes += kd4::composeProfile(kd4::profileOf(state).value()).size(); });
    return bytes > 0 ? ms : 0.0;
}

// Parsing the full profile's file and applying it to a fresh editing state, builds included.
double openFullProfileMs() {
    kd4::EditingState saved = kd4::bench::fullProfile();
    const std::string bytes = kd4::composeProfile(kd4::profileOf(saved).value());
    bool same = true;
    const double ms = medianCallMs(1001, [&] {
        kd4::EditingState state;
        const auto parsed = kd4::parseProfile(bytes);
        const kd4::Profile* profile = parsed ? &*parsed : nullptr;
        if (!profile) {
            std::fprintf(stderr, "the full profile does not parse\n");
            std::exit(1);
        }
        kd4::applyProfile(state, *profile);
        same = same && state.colourMixCells == saved.colourMixCells;
    });
    if (!same) {
        std::fprintf(stderr, "the opened profile differs from the saved one\n");
        std::exit(1);
    }
    return ms;
}

// ---- undo ----

// The cells of the full profile's colour-mix grid that are in use, for typing into.
std::vector<std::size_t> colourCellsInUse(const kd4::EditingState& state) {
    std::vector<std::size_t> cells;
    for (std::size_t i = 0; i < state.colourMixCells.size(); ++i)
        if (state.colourMixCells[i].inUse) cells.push_back(i);
    return cells;
}

// Types a new three-digit value into a cell of the colour-mix grid, key by key, each keystroke
// through the cell rule; `keystroke` is called around each key.
void typeNewValue(kd4::EditingState& state, std::size_t cell,
                  const std::function<void(const std::function<void()>&)>& keystroke) {
    const std::string& held = state.colourMixCells[cell].text;
    const int current = held.empty() ? 0 : std::stoi(held);
    const std::string value = std::to_string(100 + (current + 1) % 156);  // never the value held
    for (std::size_t digits = 1; digits <= value.size(); ++digits)
        keystroke([&] {
            kd4::editGridCell(state.colourMixCells, kd4::kSteps, cell, value.substr(0, digits), false);
        });
}

// One keystroke with its step recorded, as the page records it.
void recordedKeystroke(kd4::UndoHistory& history, kd4::EditingState& state, std::size_t cell,
                       const std::function<void()>& key) {
    history.begin(state, {kd4::PageKind::ColourMix, {kd4::Field::ColourMixCell, static_cast<int>(cell)}},
                  kd4::StepKind::Typing);
    key();
    history.end(state, kd4::PageKind::ColourMix);
}

// Milliseconds per keystroke over `cells` new values typed into cells of the colour-mix grid.
std::vector<double> keystrokeTimes(kd4::EditingState& state, const std::vector<std::size_t>& cells,
                                   kd4::UndoHistory* history) {
    std::vector<double> times;
    for (std::size_t cell : cells) {
        if (history) history->seal();
        typeNewValue(state, cell, [&](const std::function<void()>& key) {
            QElapsedTimer timer;
            timer.start();
            if (history)
                recordedKeystroke(*history, state, cell, key);
            else
                key();
            times.push_back(elapsedMs(timer));
        });
    }
    return times;
}

// The time a keystroke in a cell of the full profile takes with its step recorded, less the time
// it takes without: three keystrokes to a cell, each cell a step of its own.
double recordingPerKeystrokeMs() {
    kd4::EditingState state = kd4::bench::fullProfile();
    std::vector<std::size_t> cells = colourCellsInUse(state);
    kd4::UndoHistory history(state);
    const double plain = median(keystrokeTimes(state, cells, nullptr));
    const double recorded = median(keystrokeTimes(state, cells, &history));
    return recorded - plain;
}

// Bytes the heap holds for a history of 1,000 steps of cell typing on the full profile, the copy of
// the state that the history keeps included.
double historyOfCellTypingKb() {
    kd4::EditingState state = kd4::bench::fullProfile();
    const std::vector<std::size_t> cells = colourCellsInUse(state);
    const std::size_t before = mallinfo2().uordblks;
    auto history = std::make_unique<kd4::UndoHistory>(state);
    for (std::size_t step = 0; step < 1000; ++step) {
        const std::size_t cell = cells[step % cells.size()];
        history->seal();
        typeNewValue(state, cell, [&](const std::function<void()>& key) {
            recordedKeystroke(*history, state, cell, key);
        });
    }
    const std::size_t after = mallinfo2().uordblks;
    if (history->stepCount() != 1000) {
        std::fprintf(stderr, "the typing made %zu steps, not 1000\n", history->stepCount());
        std::exit(1);
    }
    return static_cast<double>(after - before) / 1024.0;
}

// Undo and redo of each page's build of the full fixture, each until the window has painted the
// page it shows: the undo shows the fixture page again, the redo the built page. A build is no step
// of its own but part of the change before it, so a keystroke in the name box comes first.
int childUndoBuilds(int rounds) {
    FullFixtureWindow shown;
    kd4::MainWindow& window = shown.window;

    for (QPushButton* build : {window.fixturePage->colourMixButton, window.fixturePage->cmyButton,
                               window.fixturePage->goboShowButton}) {
        window.fixturePage->fixtureNameBox->end(false);
        QTest::keyClick(window.fixturePage->fixtureNameBox, Qt::Key_Backspace);
        build->click();
        window.repaint();
        std::vector<double> undos, redos;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            window.undo();
            window.repaint();
            undos.push_back(elapsedMs(timer));
            timer.start();
            window.redo();
            window.repaint();
            redos.push_back(elapsedMs(timer));
        }
        window.undo();
        window.repaint();
        std::printf("%f %f\n", median(undos), median(redos));
    }
    return 0;
}

// One import of a fixture definition into the editor, from Open with the file named until the
// window has painted the page on screen: reading, the conversion, the builds and the refresh.
double importIntoTheEditorMs() {
    class DefinitionPlatform : public SilentPlatform {
    public:
        kd4::Result<std::string> readFile(const std::string&) override {
            QFile file(QStringLiteral(KD4_BENCH_DEFINITION));
            if (!file.open(QIODevice::ReadOnly)) return kd4::Refused{"cannot read " KD4_BENCH_DEFINITION};
            return file.readAll().toStdString();
        }
    };
    kd4::EditingState state;
    DefinitionPlatform platform;
    kd4::MainWindow window(state, platform);
    window.show();
    waitExposed(window);
    const double ms = medianCallMs(51, [&] {
        window.openFile(QStringLiteral("/definitions/bench.qxf"));
        window.repaint();
    });
    if (state.fixtureName.empty()) {
        std::fprintf(stderr, "the definition was not imported\n");
        std::exit(1);
    }
    return ms;
}

// kd4-profile-tool converting the whole QLC+ library into a new folder, in a process of its own;
// the median of a few runs, or a negative number when the library is not installed.
double convertLibraryMs() {
    const QDir library(QStringLiteral("/usr/share/qlcplus/fixtures"));
    if (!library.exists()) return -1;
    QStringList definitions;
    QDirIterator files(library.path(), {QStringLiteral("*.qxf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        definitions << files.next();
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const QTemporaryDir folder;
        QProcess tool;
        QElapsedTimer timer;
        timer.start();
        tool.start(
            QStringLiteral(KD4_TOOL),
            QStringList{QStringLiteral("import"), QStringLiteral("--out-dir"), folder.path()} + definitions);
        tool.waitForFinished(-1);
        times.push_back(elapsedMs(timer));
        // Some definitions of the library are refused (status 1); a crash or a usage error is not.
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() > 1) {
            std::fprintf(stderr, "kd4-profile-tool failed: %s\n", tool.readAllStandardError().constData());
            std::exit(1);
        }
    }
    return median(times);
}

// ---- the parent: runs the children and reports ----

std::vector<std::vector<double>> runChild(const QString& mode, const QStringList& extra = {}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--child"), mode} + extra);
    child.waitForFinished(-1);
    std::vector<std::vector<double>> rows;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        std::vector<double> row;
        for (const QByteArray& field : line.simplified().split(' '))
            if (!field.isEmpty()) row.push_back(field.toDouble());
        if (!row.empty()) rows.push_back(row);
    }
    if (child.exitCode() != 0 || rows.empty()) {
        std::fprintf(stderr, "benchmark child %s failed\n", qPrintable(mode));
        std::exit(1);
    }
    return rows;
}

// The medians of the children's first figures, one per mode. The modes take turns, so that a change
// in the machine's load falls on all of them alike.
std::vector<double> mediansOfChildren(const QStringList& modes, int runs) {
    std::vector<std::vector<double>> values(static_cast<std::size_t>(modes.size()));
    for (int i = 0; i < runs; ++i)
        for (std::size_t m = 0; m < values.size(); ++m)
            values[m].push_back(runChild(modes[static_cast<qsizetype>(m)]).front().front());
    std::vector<double> medians;
    for (const std::vector<double>& modeValues : values)
        medians.push_back(median(modeValues));
    return medians;
}

// A server the benchmark starts for itself ends with the benchmark, even when that is killed.
void endWithThisProcess(QProcess& server) {
    server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// An X display for the whole-process figures: the one the benchmark runs on, or else a virtual
// one of its own. Empty when there is neither.
QString xDisplay(QProcess& server) {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) return display;
    // Xvfb writes the number of the display it chose once it takes connections.
    endWithThisProcess(server);
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x1024x24")});
    if (!server.waitForStarted() || !server.waitForReadyRead(10000)) return {};
    return QLatin1Char(':') + QString::fromLatin1(server.readAllStandardOutput().trimmed());
}

// A session bus for the whole-process figures, as a desktop has one: without it the editor's
// accessibility bridge would spend its start-up trying to launch one. Empty when there is none.
QString sessionBus(QProcess& daemon) {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address;
    endWithThisProcess(daemon);
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000)) return {};
    return QString::fromLatin1(daemon.readLine().trimmed());
}

void stop(QProcess& server) {
    if (server.state() == QProcess::NotRunning) return;
    server.terminate();
    server.waitForFinished();
}

// Milliseconds from starting a process in `mode` until its window is on the X display.
double processToShownMs(const QString& mode, const QProcessEnvironment& environment) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long startNs = steadyNowNs();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--process"), mode});
    child.waitForFinished(-1);
    const long long shownNs = child.readAllStandardOutput().trimmed().toLongLong();
    if (child.exitCode() != 0 || shownNs <= startNs) {
        std::fprintf(stderr, "benchmark process %s failed\n", qPrintable(mode));
        std::exit(1);
    }
    return static_cast<double>(shownNs - startNs) / 1e6;
}

void report(const char* figure, double value, const char* unit, const std::string& against) {
    std::printf("%-52s %10.3f %s%s\n", figure, value, unit, against.c_str());
}

std::string ratio(double value, double baseline, double target) {
    char text[96];
    std::snprintf(text, sizeof text, "  (%.2f x baseline %.3f; target at most %.2f x: %s)", value / baseline,
                  baseline, target, value <= target * baseline ? "met" : "MISSED");
    return text;
}

std::string under(double ms, double targetMs) {
    char text[64];
    std::snprintf(text, sizeof text, "  (target under %.1f ms: %s)", targetMs,
                  ms < targetMs ? "met" : "MISSED");
    return text;
}

std::string atMost(double value, double target, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "  (target at most %.2f %s: %s)", target, unit,
                  value <= target ? "met" : "MISSED");
    return text;
}

std::string frames(double ms, double targetFrames) {
    char text[96];
    std::snprintf(text, sizeof text, "  (%.3f frames; target under %.2f: %s)", ms / kFrameMs, targetFrames,
                  ms < targetFrames * kFrameMs ? "met" : "MISSED");
    return text;
}

// The editor as a whole process, from its start to its window on an X display, against a plain Qt
// program's window with one label and one button; the two take turns, after one untimed start of
// each.
void reportWholeProcess(int runs) {
    QProcess server;
    const QString display = xDisplay(server);
    const char* figure = "process start to window on X, the editor";
    if (display.isEmpty()) {
        report(figure, 0.0, "ms", "  (skipped: no X display, and Xvfb cannot be started)");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess bus;
    const QString busAddress = sessionBus(bus);
    if (!busAddress.isEmpty()) environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    const QString baseline = QStringLiteral("label-and-button");
    const QString editor = QStringLiteral("editor");
    processToShownMs(baseline, environment);
    processToShownMs(editor, environment);
    std::vector<double> baselineMs, editorMs;
    for (int i = 0; i < 2 * runs; ++i) {
        baselineMs.push_back(processToShownMs(baseline, environment));
        editorMs.push_back(processToShownMs(editor, environment));
    }
    report(figure, median(editorMs), "ms", ratio(median(editorMs), median(baselineMs), 1.10));
    stop(bus);
    stop(server);
}

// The `expected` lines that the program of the figures that need olad prints for mode (see
// bench/live_bench_main.cpp), or none and the reason in skipped.
#ifdef KD4_LIVE_BENCH
QList<QByteArray> oladFigures(const QString& mode, qsizetype expected, QString& skipped) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(KD4_LIVE_BENCH), {mode});
    child.waitForFinished(-1);
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    if (child.exitCode() != 0 || lines.isEmpty() || lines.front().isEmpty())
        skipped = QStringLiteral("its benchmark program failed");
    else if (lines.front().startsWith("skipped "))
        skipped = QString::fromUtf8(lines.front().mid(8));
    if (skipped.isEmpty() && lines.size() != expected)
        skipped = QStringLiteral("its benchmark program printed %1 figures, not %2")
                      .arg(lines.size())
                      .arg(expected);
    return skipped.isEmpty() ? lines : QList<QByteArray>();
}
#endif

void reportLiveOutput() {
#ifdef KD4_LIVE_BENCH
    QString skipped;
    const QList<QByteArray> lines = oladFigures(QStringLiteral("live"), 6, skipped);
    if (lines.size() != 6) {
        std::printf("live output: skipped, %s\n", qPrintable(skipped));
        return;
    }
    std::vector<double> figure;
    for (const QByteArray& line : lines)
        figure.push_back(line.toDouble());
    report("live: cell edit to frame held by olad, median", figure[0], "ms", atMost(figure[0], 5.0, "ms"));
    report("live: cell edit to frame held by olad, 99th pct", figure[1], "ms", atMost(figure[1], 20.0, "ms"));
    report("live: the window thread's part of an edit", figure[2], "ms", atMost(figure[2], 0.05, "ms"));
    const bool lastHeld = figure[4] != 0;
    std::printf("%-52s %10s %s\n", "live: 1,000 edits at 100/s, olad ends with the last",
                lastHeld ? "yes" : "NO", lastHeld ? "" : "  (MISSED)");
    report("live: resident memory growth over those edits", figure[5], "kB", "");
    report("live: slowest keystroke while olad is stopped", figure[3], "ms", under(figure[3], 50.0));
#else
    std::printf("live output: skipped, built without OLA's client library or without the tests\n");
#endif
}

void reportRdm() {
#ifdef KD4_LIVE_BENCH
    QString skipped;
    const QList<QByteArray> lines = oladFigures(QStringLiteral("rdm"), 1, skipped);
    if (lines.size() != 1) {
        std::printf("rdm: skipped, %s\n", qPrintable(skipped));
        return;
    }
    const double ms = lines.front().toDouble();
    report("rdm: discovery and one fixture's profile, median", ms, "ms", atMost(ms, 500.0, "ms"));
#else
    std::printf("rdm: skipped, built without OLA's client library or without the tests\n");
#endif
}

void reportFixtureLibrary() {
    const kd4::bench::LibraryFigures library = kd4::bench::measureFixtureLibrary();
    if (!library.skipped.empty()) {
        std::printf("fixture library: skipped, %s\n", library.skipped.c_str());
        return;
    }
    std::printf("fixture library: %d definitions\n", library.definitions);
    report("fixture library: the list from nothing", library.fromNothingMs, "ms",
           atMost(library.fromNothingMs, 1000.0, "ms"));
    report("fixture library: the list from the index", library.fromIndexMs, "ms",
           atMost(library.fromIndexMs, 50.0, "ms"));
    report("fixture library: a keystroke, filtered and painted", library.keystrokeMs, "ms",
           frames(library.keystrokeMs, 1.0));
    report("fixture library: a preview, converted and painted", library.previewMs, "ms",
           frames(library.previewMs, 1.0));
}

int runParent() {
    constexpr int kRuns = 11;
    const std::vector<double> start =
        mediansOfChildren({QStringLiteral("startup-baseline"), QStringLiteral("startup-editor"),
                           QStringLiteral("startup-editor-fonts-loaded")},
                          kRuns);
    report("start-up, window with its four pages, exposed", start[1], "ms", ratio(start[1], start[0], 1.10));
    // What the pages cost beyond the fonts, which Qt loads the first time a text is shown.
    report("the same, the toolkit and its fonts loaded beforehand", start[2], "ms", "");
    reportWholeProcess(kRuns);

    static const char* const kVisits[] = {"fixture -> \"RGBWAU\"", "-> \"CMY-Color_W\"", "-> \"Gobo--Show\"",
                                          "-> \"Fixture Properties \""};
    std::vector<std::vector<double>> first(4), later(4);
    for (int run = 0; run < kRuns; ++run) {
        const auto rounds = runChild(QStringLiteral("visits"), {QStringLiteral("6")});
        for (std::size_t r = 0; r < rounds.size(); ++r)
            for (std::size_t v = 0; v < 4 && v < rounds[r].size(); ++v)
                (r == 0 ? first : later)[v].push_back(rounds[r][v]);
    }
    for (int v = 0; v < 4; ++v) {
        const double firstMs = median(first[v]);
        const double laterMs = median(later[v]);
        report((std::string("first visit ") + kVisits[v]).c_str(), firstMs, "ms", frames(firstMs, 1.0));
        report((std::string("later visit ") + kVisits[v]).c_str(), laterMs, "ms", frames(laterMs, 0.25));
    }

    const QTemporaryDir folder;
    report("compose a full profile (36 channels, every table full)", composeFullProfileMs(), "ms", "");
    const SaveAndBaseline save = saveFullProfileMs(folder.path());
    report("save it: validate, compose, write, sync, read back", save.saveMs, "ms",
           ratio(save.saveMs, save.durableReplaceMs, 1.2));
    const double openMs = openFullProfileMs();
    report("parse that file and apply it, builds included", openMs, "ms", under(openMs, 2.0));

    const double keystrokeMs = recordingPerKeystrokeMs();
    report("undo: recording added to a keystroke in a cell", keystrokeMs, "ms",
           atMost(keystrokeMs, 0.05, "ms"));
    static const char* const kBuilds[] = {"\"RGBWAU\"", "\"CMY-Color_W\"", "\"Gobo--Show\""};
    std::vector<std::vector<double>> undos(3), redos(3);
    for (int run = 0; run < kRuns; ++run) {
        const auto builds = runChild(QStringLiteral("undo-builds"), {QStringLiteral("21")});
        for (std::size_t b = 0; b < 3 && b < builds.size(); ++b) {
            undos[b].push_back(builds[b].at(0));
            redos[b].push_back(builds[b].at(1));
        }
    }
    for (std::size_t b = 0; b < 3; ++b) {
        const double undoMs = median(undos[b]);
        const double redoMs = median(redos[b]);
        report((std::string("undo of the ") + kBuilds[b] + " build, painted").c_str(), undoMs, "ms",
               frames(undoMs, 0.25));
        report((std::string("redo of the ") + kBuilds[b] + " build, painted").c_str(), redoMs, "ms",
               frames(redoMs, 0.25));
    }
    const double historyKb = historyOfCellTypingKb();
    report("undo: heap held by 1,000 steps of cell typing", historyKb / 1024.0, "MB",
           atMost(historyKb / 1024.0, 20.0, "MB"));

    const double importMs = importIntoTheEditorMs();
    report("import a definition into the editor, page shown", importMs, "ms", frames(importMs, 1.0));
    const double libraryMs = convertLibraryMs();
    if (libraryMs < 0)
        std::printf("convert the QLC+ library with --out-dir: skipped, the library is not installed\n");
    else
        report("convert the QLC+ library with --out-dir", libraryMs, "ms", under(libraryMs, 2000.0));
    reportFixtureLibrary();
    for (const kd4::bench::DefinitionImport& figure : kd4::bench::measureDefinitionImports(KD4_TOOL)) {
        report(("import " + figure.what).c_str(), figure.ms, "ms", under(figure.ms, 1000.0));
        report("  its peak resident memory", figure.peakKb / 1024.0, "MB",
               atMost(figure.peakKb / 1024.0, 200.0, "MB"));
    }

    reportLiveOutput();
    reportRdm();

    const std::vector<double> memory =
        mediansOfChildren({QStringLiteral("memory-baseline"), QStringLiteral("memory-editor")}, 3);
    report("peak resident memory after start-up", memory[1], "kB", ratio(memory[1], memory[0], 1.5));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A whole process under X sets up nothing of the benchmark's own.
    if (argc >= 3 && std::strcmp(argv[1], "--process") == 0) {
        if (std::strcmp(argv[2], "label-and-button") == 0) return processLabelAndButton(argc, argv);
        if (std::strcmp(argv[2], "editor") == 0) return processEditor(argc, argv);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    kd4::Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--child")) {
        const QString mode = args[2];
        if (mode == QLatin1String("startup-baseline")) return childStartupBaseline();
        if (mode == QLatin1String("startup-editor")) return childStartupEditor();
        warmUpToolkit();
        if (mode == QLatin1String("startup-editor-fonts-loaded")) {
            loadEditorFonts();
            return childStartupEditor();
        }
        if (mode == QLatin1String("memory-baseline")) return childMemoryBaseline();
        if (mode == QLatin1String("memory-editor")) return childMemoryEditor();
        if (mode == QLatin1String("visits")) return childPageVisits(args.value(3).toInt());
        if (mode == QLatin1String("undo-builds")) return childUndoBuilds(args.value(3).toInt());
        return 2;
    }
    return runParent();
}
