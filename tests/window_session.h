#pragma once

#include <utility>

#include <QtTest>

#include "app/main_window.h"
#include "core/state/editing_state.h"

// The editor on screen: its state, a test platform, and the window shown and activated.
template <typename TestPlatform>
struct WindowSession {
    kd4::EditingState state;
    TestPlatform platform;
    kd4::MainWindow window{state, platform};
    bool active = false;  // focus and the keys it steers need the window active

    explicit WindowSession(kd4::EditingState start = {}) : state(std::move(start)) {
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
};
