#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

#include "gui/fixture/fixture_page.h"

// The fixture page's controls found by their names, and a trait picked as a user picks it.

template <typename Widget>
Widget* fixtureControl(kd4::FixturePage& page, const QString& name) {
    auto* widget = page.findChild<Widget*>(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget;
}

inline kd4::TraitSelector* traitSelector(kd4::FixturePage& page, int channel) {
    return fixtureControl<kd4::TraitSelector>(page, QStringLiteral("traitSelector%1").arg(channel));
}
inline QLineEdit* labelBoxOf(kd4::FixturePage& page, int channel) {
    return fixtureControl<QLineEdit>(page, QStringLiteral("labelBox%1").arg(channel));
}
inline QLineEdit* defaultBoxOf(kd4::FixturePage& page, int channel) {
    return fixtureControl<QLineEdit>(page, QStringLiteral("defaultBox%1").arg(channel));
}

// Picks trait `t` from the channel's open list with the mouse.
inline void chooseTrait(kd4::FixturePage& page, int channel, int t) {
    kd4::TraitSelector* box = traitSelector(page, channel);
    box->showPopup();
    QAbstractItemView* list = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex item = list->model()->index(t, 0);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    QTRY_VERIFY(!list->isVisible());
}
