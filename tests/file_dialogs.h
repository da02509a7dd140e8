#pragma once

#include <QFileDialog>
#include <QListView>
#include <QStringList>
#include <QTest>

namespace file_dialogs {

// The names the open dialog's file list shows as choosable.
inline QStringList listedNames(QFileDialog& dialog, int expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view) return {QStringLiteral("no file list")};
    QStringList names;
    // The file system model fills in the background; wait for it without a fixed pause.
    for (int attempt = 0; attempt < 200 && names.size() < expected; ++attempt) {
        QTest::qWait(10);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (view->model()->flags(index) & Qt::ItemIsEnabled) names << index.data().toString();
        }
    }
    names.sort();
    return names;
}

}  // namespace file_dialogs
