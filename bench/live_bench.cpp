/*
 * Types into a colour-mix cell of a real editor window and compares what olad holds with the frame
 * computed from the same editing state. The phases run in order on one window, one olad and one
 * running digit counter: edit to held, the output's share alone, paced edits with memory, then
 * edits while olad is paused. Failing to start, to become active or to deliver a frame in the
 * first phase ends the measurement with a reason in skipped.
 */
#include "bench/live_bench.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "bench/bench_fixture.h"
#include "core/live/dmx_frame.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/live/live_output_window.h"
#include "gui/widgets/value_grid.h"
#include "olad/olad_server.h"

namespace kd4::bench {

namespace {

constexpr int kEdits = 1000;
constexpr int kAddress = 1;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Truncates the rank to a sample that was really measured, without interpolating: of 1,000 values,
// 0.5 picks index 499 and 0.99 picks index 989. The list must not be empty.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // Files under /proc report a size of zero, so the text is read whole and then split. A line
    // such as "VmRSS:  5120 kB" loses its six-character label and the padding, which leaves 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Waits until olad holds frame, up to a few seconds.
bool held(const test::OladServer& olad, const DmxFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    // The limit is checked only after a fetch that did not match, so a frame that is already there
    // returns true at once.
    while (olad.fetch() != frame)
        if (msSince(start) > 5000) return false;
    return true;
}

}  // namespace

LiveFigures measureLiveOutput() {
    LiveFigures figures;
    if (const std::optional<QString> reason = test::OladServer::missing()) {
        figures.skipped = reason->toStdString();
        return figures;
    }
    test::OladServer olad;
    if (const std::optional<QString> failure = olad.start(1)) {
        figures.skipped = failure->toStdString();
        return figures;
    }
    EditingState state;
    fillFullFixture(state);
    fillAllTables(state);
    QtPlatform platform;
    MainWindow window(state, platform);
    window.setLiveOutput([] { return LoadedOutput(test::olaOutput()); });
    window.showLiveOutput();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        figures.skipped = "the window never became active";
        return figures;
    }
    LiveOutputWindow& live = *window.liveOutput();
    live.fieldBox(QStringLiteral("host"))->setText(QStringLiteral("127.0.0.1"));
    live.fieldBox(QStringLiteral("port"))->setText(QString::number(olad.port()));
    live.addressBox->setText(QString::number(kAddress));
    live.sendBox->setChecked(true);
    window.buildAndShowColourMix(window.currentPage());
    ValueGrid* grid = window.colourMixPage->grid;
    grid->focusCell(0);
    auto* editor = grid->findChild<QLineEdit*>();
    const Shown shown{GridId::ColourMix, 0};
    // Waiting for the first frame here keeps the cost of connecting out of the timed edits.
    if (!editor || !held(olad, dmxFrameOf(state, shown, kAddress))) {
        figures.skipped = "the first frame never reached olad";
        return figures;
    }

    // Each edit one keystroke over the selected cell text, a digit unlike the one before.
    int edit = 0;
    // Selecting all first makes the digit replace the cell's text instead of adding to it. The
    // digits run 1 to 9 and start again, so edit 8 types 9 and edit 9 types 1.
    const auto typeNext = [&] {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, static_cast<char>('1' + edit++ % 9));
    };

    std::vector<double> toHeld;
    for (int i = 0; i < kEdits; ++i) {
        // The selection is made before the clock starts, so only the digit's keystroke and its way
        // to olad are timed. The expected frame is computed after the keystroke, from the state it
        // has just changed.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(editor, static_cast<char>('1' + edit++ % 9));
        const DmxFrame frame = dmxFrameOf(state, shown, kAddress);
        if (!held(olad, frame)) break;
        toHeld.push_back(msSince(start));
    }
    if (toHeld.size() < kEdits) {
        figures.skipped = "olad lost a frame";
        return figures;
    }
    figures.editToHeldMedianMs = percentile(toHeld, 0.5);
    figures.editToHeldP99Ms = percentile(toHeld, 0.99);

    // The window's part of an edit: the frame computed and handed to the output.
    std::vector<double> handed;
    for (int i = 0; i < kEdits; ++i) {
        // Writes the cell straight into the state, past the editor, so that only follow() is
        // timed. The values run from 1 to 200 and then repeat, which makes each one differ from
        // the last.
        state.colourMixCells[0].text = std::to_string(i % 200 + 1);
        const auto start = std::chrono::steady_clock::now();
        live.follow(shown);
        handed.push_back(msSince(start));
    }
    figures.windowThreadPerEditMs = percentile(handed, 0.5);

    // 1,000 edits at 100 per second.
    QApplication::processEvents();
    const long before = residentKb();
    const auto paced = std::chrono::steady_clock::now();
    for (int i = 0; i < kEdits; ++i) {
        typeNext();
        // Each edit is due at a multiple of 10 ms from the common start, so delays do not add up.
        // If the fifth edit is done at 43 ms, the wait is 7 ms; a late edit gets no wait and the
        // loop catches up.
        const double due = 10.0 * (i + 1) - msSince(paced);
        if (due > 0) QTest::qWait(static_cast<int>(due));
    }
    figures.pacedLastFrameHeld = held(olad, dmxFrameOf(state, shown, kAddress));
    figures.pacedMemoryGrowthKb = static_cast<double>(residentKb() - before);

    // olad stopped: the keystrokes still take no longer than without it.
    olad.pause();
    double worst = 0;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        typeNext();
        // Events the keystroke queued are run inside the timed span, so work put off to the event
        // loop counts too.
        QApplication::processEvents();
        worst = std::max(worst, msSince(start));
    }
    olad.resume();
    figures.stoppedOladWorstKeystrokeMs = worst;
    return figures;
}

}  // namespace kd4::bench
