#pragma once

#include <array>
#include <span>
#include <utility>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "channel_setup.h"
#include "core/state/grid_catalogue.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/widgets/table_page.h"
#include "gui/widgets/value_grid.h"
#include "recording_platform.h"
#include "window_session.h"

// The editor on screen for the GUI tests of the table pages: its pages, its grids and their cells,
// and the clicks that build a page and enter a cell.

// The five value grids of the three table pages.
using Table = kd4::GridId;

// The three table pages, and the fixture page they are left for.
using Target = kd4::PageKind;

// One editor on screen, with its state and platform.
struct Session : WindowSession<RecordingPlatform> {
    kd4::Page* page(Target target) const {
        switch (target) {
            case Target::Fixture:
                return window.fixturePage;
            case Target::ColourMix:
                return window.colourMixPage;
            case Target::Cmy:
                return window.cmyPage;
            case Target::GoboShow:
                return window.goboShowPage;
        }
        return nullptr;
    }
    // The table page that shows the grid.
    kd4::TablePage* page(Table table) const {
        for (kd4::TablePage* p : {static_cast<kd4::TablePage*>(window.colourMixPage),
                                  static_cast<kd4::TablePage*>(window.cmyPage),
                                  static_cast<kd4::TablePage*>(window.goboShowPage)})
            if (p->grid(table)) return p;
        return nullptr;
    }
    Target pageOf(Table table) const { return page(table)->kind(); }

    kd4::ValueGrid* grid(Table table) const { return page(table)->grid(table); }

    static std::span<kd4::Cell> cellsOf(kd4::EditingState& state, Table table) {
        return kd4::gridHandle(table).cells(state);
    }
    std::span<kd4::Cell> cells(Table table) { return cellsOf(state, table); }

    std::span<kd4::ColumnHeader> headers(Table table) { return kd4::gridHandle(table).headers(state); }

    kd4::Cell& cell(Table table, int column, int step) {
        return cells(table)[column * grid(table)->stepCount() + step];
    }
    QString text(Table table, int column, int step) {
        return QString::fromStdString(cell(table, column, step).text);
    }

    // Presses the toolbar button of `target` on the page on screen.
    void press(Target target) {
        QTest::mouseClick(window.currentPage().buttonShowing(target), Qt::LeftButton);
    }

    // Sets the channels as the fixture page leaves them, then builds and shows the table's page.
    void buildWith(const QList<int>& traits, Table table) {
        state = withChannels(traits);
        press(pageOf(table));
    }

    const kd4::UndoHistory& history() const { return window.history(); }

    QLineEdit* cellEditor(Table table) const { return grid(table)->findChild<QLineEdit*>(); }

    // Clicks a cell and puts the cursor after its text, ready for typing.
    QLineEdit* enter(Table table, int column, int step) {
        kd4::ValueGrid* g = grid(table);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(column, step).center());
        QLineEdit* lineEdit = cellEditor(table);
        if (lineEdit) QTest::keyClick(lineEdit, Qt::Key_End);
        return lineEdit;
    }

    // Clicks a cell and deletes its text.
    void empty(Table table, int column, int step) {
        QLineEdit* lineEdit = enter(table, column, step);
        QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lineEdit, Qt::Key_Backspace);
    }

    // Gives steps 1 ... `steps` of a column `text`, as a build or a loaded file would.
    void fillColumn(Table table, int column, int steps, const std::string& text) {
        for (int s = 0; s < steps; ++s)
            cell(table, column, s).text = text;
        window.currentPage().refresh();
    }
};

// Two traits whose channels open columns 1 and 2 of each grid, leaving column 3 idle, by GridId.
inline constexpr std::array kTwoColumnTraits = {
    std::pair{kd4::trait::Red, kd4::trait::Green}, std::pair{kd4::trait::Cyan, kd4::trait::Magenta},
    std::pair{kd4::trait::Color, kd4::trait::Color}, std::pair{kd4::trait::GoboWheel, kd4::trait::GoboWheel},
    std::pair{kd4::trait::Show, kd4::trait::Show}};
inline std::pair<int, int> twoColumnsOf(Table table) {
    return kTwoColumnTraits[static_cast<std::size_t>(table)];
}
// The trait whose first channel opens column 1 of each grid.
inline int traitOf(Table table) {
    return twoColumnsOf(table).first;
}

inline const std::array kTables = {std::pair{"colourMix", Table::ColourMix}, std::pair{"cmy", Table::Cmy},
                                   std::pair{"wheel", Table::Wheel}, std::pair{"gobo", Table::Gobo},
                                   std::pair{"show", Table::Show}};

Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(Target)
