#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace kd4 {

// Where Debian's qlcplus-data package puts the QLC+ fixture library.
inline constexpr char kSystemLibraryFolder[] = "/usr/share/qlcplus/fixtures";

// The QLC+ user's own fixture folder, ~/.qlcplus/fixtures.
QString userLibraryFolder();

// The folders the user added in the library window, as the settings keep them.
QStringList addedLibraryFolders(const QSettings& settings);
void setAddedLibraryFolders(QSettings& settings, const QStringList& folders);

// The folders the library reads: the system library and the user's QLC+ folder when they exist,
// then the added ones, each once.
QStringList libraryFolders(const QStringList& added);

// The index's cache file in the user's cache folder (QStandardPaths::CacheLocation).
QString libraryCacheFile();

}  // namespace kd4
