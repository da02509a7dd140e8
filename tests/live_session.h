#pragma once

#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

#include "app/main_window.h"
#include "fake_platform.h"
#include "fixture_controls.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/live/live_output_window.h"
#include "gui/widgets/editor_settings.h"
#include "gui/widgets/page.h"
#include "gui/widgets/table_page.h"
#include "gui/widgets/value_grid.h"
#include "profile_states.h"

// The editor on screen with a live output, driven by keys and clicks: a profile opened through
// the toolbar, the table pages' buttons, cells clicked, defaults typed, the live window's fields.
struct LiveSession {
    kd4::EditingState state;
    FakePlatform platform;
    kd4::MainWindow window{state, platform};
    bool active = false;

    explicit LiveSession(kd4::MainWindow::LiveOutputMaker makeOutput) {
        window.setLiveOutput(std::move(makeOutput));
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }

    // The live window, once Ctrl+L made it.
    kd4::LiveOutputWindow& live() { return *window.liveOutput(); }

    // Opens an expected file of tests/data with the toolbar's Open.
    void open(const char* name) {
        const std::string path = std::string("/profiles/") + name;
        platform.files[path] = profile_states::expectedFile(name).toStdString();
        platform.openNames.push_back(path);
        QTest::mouseClick(window.currentPage().openButton, Qt::LeftButton);
    }

    void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void showColourMix() { press(window.currentPage().colourMixButton); }
    void showCmy() { press(window.currentPage().cmyButton); }
    void showGoboShow() { press(window.currentPage().goboShowButton); }
    void showFixture() { press(window.currentPage().fixtureButton); }

    // Clicks the cell (column, step) of a grid on the page shown.
    void clickCell(kd4::ValueGrid* grid, int column, int step) {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(column, step).center());
    }

    // Shows the page of grid `id` with its toolbar button, then clicks the grid's cell.
    void clickCellOf(kd4::GridId id, int column, int step) {
        kd4::TablePage* page = nullptr;
        switch (kd4::gridHandle(id).page) {
            case kd4::PageKind::ColourMix:
                showColourMix();
                page = window.colourMixPage;
                break;
            case kd4::PageKind::Cmy:
                showCmy();
                page = window.cmyPage;
                break;
            default:
                showGoboShow();
                page = window.goboShowPage;
        }
        clickCell(page->grid(id), column, step);
    }

    void typeDefault(int channel, const QString& text) {
        QLineEdit* box = defaultBoxOf(*window.fixturePage, channel);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // Keys go where the focus is, or to the window when nothing has it.
    void key(QKeyCombination combination) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }

    // Ctrl+L, then the live window's fields typed over and Send clicked.
    void sendTo(const QString& host, const QString& port, const QString& universe, const QString& address) {
        key(Qt::CTRL | Qt::Key_L);
        kd4::LiveOutputWindow& w = live();
        for (auto [box, text] :
             {std::pair{w.fieldBox("host"), host}, std::pair{w.fieldBox("port"), port},
              std::pair{w.fieldBox("universe"), universe}, std::pair{w.addressBox, address}})
            box->setText(text);
        QTest::mouseClick(w.sendBox, Qt::LeftButton);
    }

    QString status() { return live().statusLine->text(); }

    // The editor's window active again, as after the user clicked it.
    bool backToTheEditor() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

Q_DECLARE_METATYPE(kd4::GridId)

// Settings of a test run go to a folder of the test's own, never to the user's.
inline void keepSettingsApart() {
    QStandardPaths::setTestModeEnabled(true);
    kd4::EditorSettings().clear();
}

// The frame of `values` at address: values[0] for address, and so on; every other slot 0.
inline kd4::DmxFrame frameOf(int address, std::initializer_list<int> values) {
    kd4::DmxFrame frame{};
    int slot = address - 1;
    for (const int value : values)
        frame[static_cast<std::size_t>(slot++)] = static_cast<std::uint8_t>(value);
    return frame;
}

// The demo profile's frame: 1 Dimmer 255, 2 ... 4 red, green, blue, 5 gobo, 6 show, 7 effect,
// 8 Pan, all at their defaults unless given.
inline kd4::DmxFrame demoFrame(int address, int red = 0, int green = 0, int blue = 0, int gobo = 0,
                               int show = 0, int pan = 128) {
    return frameOf(address, {255, red, green, blue, gobo, show, 0, pan});
}

// A cell of each table, and the frame at address 1 while it has the focus: file, grid, the cell's
// column and step, frame.
inline void focusedStepRows() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<kd4::GridId>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("step");
    QTest::addColumn<kd4::DmxFrame>("frame");
    QTest::newRow("colourMixStep2") << "demo.LDF" << kd4::GridId::ColourMix << 2 << 1
                                    << demoFrame(1, 0, 255, 0);
    QTest::newRow("goboStep2") << "demo.LDF" << kd4::GridId::Gobo << 0 << 1 << demoFrame(1, 0, 0, 0, 30);
    QTest::newRow("showStep1") << "demo.LDF" << kd4::GridId::Show << 0 << 0 << demoFrame(1, 0, 0, 0, 0, 20);
    QTest::newRow("cmyStep2") << "cmy_source.LDF" << kd4::GridId::Cmy << 1 << 1
                              << frameOf(1, {0, 128, 64, 20, 255});
}
