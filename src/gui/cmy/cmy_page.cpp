/*
 * Places the two grids of the CMY page side by side. Each layout function gives pixel positions,
 * and the constructor passes them to addGrid() with one label for each header.
 */
#include "gui/cmy/cmy_page.h"

#include "core/cmy/cmy_builder.h"

namespace kd4 {

namespace {

GridLayout cmyLayout() {
    GridLayout layout;
    // Steps of 48 under headers 41 wide leave gaps of 7 pixels: the lefts run 72, 120, 168.
    for (int k = 0; k < kColourGroups * kCmyKinds; ++k)
        layout.headerLefts.push_back(72 + 48 * k);
    layout.headerWidth = 41;
    layout.firstRowTop = 120;
    layout.title = QStringLiteral("CMY");
    layout.titleWidth = 49;
    return layout;
}

GridLayout wheelLayout() {
    GridLayout layout;
    layout.headerLefts = {800, 848, 896, 943};  // the last one a pixel to the left, as designed
    layout.headerWidth = 41;
    layout.rowLeft = 736;
    layout.firstRowTop = 120;
    layout.title = QStringLiteral("C_W");
    layout.titleWidth = 49;
    return layout;
}

}  // namespace

CmyPage::CmyPage(PageHost& host) : TablePage(host, PageKind::Cmy, QSize(1000, 699), resetCmyPage) {
    cmyGrid = addGrid(kCmyGrid, cmyLayout(), groupLabels(u"CMY", kColourGroups));
    wheelGrid = addGrid(kWheelGrid, wheelLayout(), numberedLabels(u"C_W", kColourGroups));
}

}  // namespace kd4
