/*
 * Builds the page's two tables from one layout function, so that they differ just in left edge,
 * column count and title. The constructor adds them with numbered column labels.
 */
#include "gui/gobo_show/gobo_show_page.h"

#include "core/gobo_show/gobo_show_builder.h"

namespace kd4 {

namespace {

GridLayout tableLayout(int left, int columns, const QString& title) {
    GridLayout layout;
    // Headers are placed from the table's own left edge: with left 104 they start at 184, 232,
    // 280.
    for (int k = 0; k < columns; ++k)
        layout.headerLefts.push_back(left + 80 + 48 * k);
    layout.headerWidth = 41;
    layout.rowLeft = left;
    layout.title = title;
    layout.titleWidth = 57;
    return layout;
}

}  // namespace

GoboShowPage::GoboShowPage(PageHost& host)
    : TablePage(host, PageKind::GoboShow, QSize(1000, 704), resetGoboShowPage) {
    goboGrid = addGrid(kGoboGrid, tableLayout(104, kGoboColumns, QStringLiteral("Gobo")),
                       numberedLabels(u"Gobo", kGoboColumns));
    showGrid = addGrid(kShowGrid, tableLayout(616, kShowColumns, QStringLiteral("Show")),
                       numberedLabels(u"Show", kShowColumns));
}

}  // namespace kd4
