/*
 * Runs a library search from the command line: the editor's settings give the folders, these an
 * index, and its matches are printed.
 */
#include "tool/tool_find.h"

#include <QSettings>

#include "library/library_folders.h"
#include "library/library_index.h"
#include "library/library_search.h"
#include "qt_core/editor_name.h"

namespace kd4 {

int findDefinitions(const QStringList& words, const QStringList& extraFolders, QTextStream& out) {
    const QString editor = QString::fromLatin1(kEditorApplicationName);
    // Naming organization and application explicitly keeps the tool's own name from choosing the
    // settings.
    const QSettings editorSettings(editor, editor);
    const LibraryIndex index =
        indexLibrary(libraryFolders(addedLibraryFolders(editorSettings) + extraFolders), libraryCacheFile());
    // Arguments par and 64 make the same query as one argument "par 64".
    const std::vector<std::size_t> found = LibrarySearch(index.entries).find(words.join(u' '));
    for (const std::size_t i : found)
        out << findLine(index.entries[i]) << '\n';
    out.flush();
    return found.empty() ? 1 : 0;
}

}  // namespace kd4
