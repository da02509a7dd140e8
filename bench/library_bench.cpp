/*
 * Times indexing an installed fixture library, then drives a real library window over it with
 * simulated keys and row changes. Indexing must come first, because the window opens on a cache
 * file left by one of the cold runs. Samples are collected per step and reduced to medians, so a
 * single slow run does not shift a figure.
 */
#include "bench/library_bench.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "gui/library/fixture_library_window.h"
#include "library/library_folders.h"
#include "library/library_index.h"

namespace kd4::bench {

namespace {

// Works on its own copy, so the caller's samples keep their order. It needs at least one value;
// with an even count it takes the upper middle, so 80 samples give index 40.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

LibraryFigures measureFixtureLibrary() {
    LibraryFigures figures;
    const QString library = QString::fromLatin1(kSystemLibraryFolder);
    if (!QFileInfo(library).isDir()) {
        figures.skipped = "the QLC+ library (qlcplus-data) is not installed";
        return figures;
    }
    const QTemporaryDir folder;
    std::vector<double> fromNothing, fromIndex;
    for (int run = 0; run < 5; ++run) {
        // A new name per run in a fresh temporary folder means no run finds the index of the one
        // before.
        const QString cache = folder.filePath(QStringLiteral("index-%1").arg(run));
        QElapsedTimer timer;
        timer.start();
        figures.definitions = static_cast<int>(listDefinitionFiles({library}).size());
        indexLibrary({library}, cache);
        fromNothing.push_back(elapsedMs(timer));
    }
    const QString cache = folder.filePath(QStringLiteral("index-0"));
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        timer.start();
        indexLibrary({library}, cache);
        fromIndex.push_back(elapsedMs(timer));
    }
    figures.fromNothingMs = median(fromNothing);
    figures.fromIndexMs = median(fromIndex);

    FixtureLibraryWindow window(
        {library}, cache, [](const QString&, std::optional<std::size_t>) {}, nullptr);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    (void)QTest::qWaitFor([&] { return !window.filling(); }, 10000);
    std::vector<double> keystrokes;
    for (int run = 0; run < 5; ++run) {
        window.searchBox->clear();
        for (const QChar c : QStringLiteral("clay paky sharpy")) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(window.searchBox, c.toLatin1());
            window.repaint();
            keystrokes.push_back(elapsedMs(timer));
        }
    }
    figures.keystrokeMs = median(keystrokes);

    window.searchBox->clear();
    std::vector<double> previews;
    const int rows = window.list->model()->rowCount();
    // Starts at row 1 because a search already previews the first row, and stops after row 200 to
    // bound the time.
    for (int row = 1; row < rows && row <= 200; ++row) {
        QElapsedTimer timer;
        timer.start();
        window.list->setCurrentIndex(window.list->model()->index(row, 0));
        window.repaint();
        previews.push_back(elapsedMs(timer));
    }
    figures.previewMs = median(previews);
    return figures;
}

}  // namespace kd4::bench
