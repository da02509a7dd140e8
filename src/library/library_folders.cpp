/*
 * Gathers the folders to read fixtures from, testing the two standard ones for existence at each
 * call, and keeps the user's additions as one list in the settings.
 */
#include "library/library_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kd4 {

namespace {

const QString kFoldersKey = QStringLiteral("library/folders");

}  // namespace

QString userLibraryFolder() {
    return QDir::homePath() + QStringLiteral("/.qlcplus/fixtures");
}

QStringList addedLibraryFolders(const QSettings& settings) {
    return settings.value(kFoldersKey).toStringList();
}

void setAddedLibraryFolders(QSettings& settings, const QStringList& folders) {
    settings.setValue(kFoldersKey, folders);
}

QStringList libraryFolders(const QStringList& added) {
    QStringList folders;
    for (const QString& folder : QStringList{QString::fromLatin1(kSystemLibraryFolder), userLibraryFolder()})
        if (QFileInfo(folder).isDir()) folders << folder;
    // The added folders are compared as text and not tested for existence, so two spellings of one
    // folder both stay; listDefinitionFiles resolves each path and skips folders that are gone.
    for (const QString& folder : added)
        if (!folders.contains(folder)) folders << folder;
    return folders;
}

QString libraryCacheFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/fixture-library.index");
}

}  // namespace kd4
