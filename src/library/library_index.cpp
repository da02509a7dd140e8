/*
 * Builds the library's list of definitions by walking the folders, taking unchanged files from a
 * binary cache and reading the rest. indexLibrary drives it: it compares what listDefinitionFiles
 * finds on disk with what readIndexCache kept from an earlier run. Each entry then passes through
 * add, which keeps the index and the pending progress report in step. The cache is written from
 * the entries of all files, unreadable ones included, and only after a run that reached its end.
 */
#include "library/library_index.h"

#include <map>
#include <set>
#include <utility>

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QIODevice>

#include "core/version.h"
#include "qt_core/platform_files.h"

namespace kd4 {

namespace {

// The cache's first words; a new layout of an entry takes a new version, so that an old cache is
// read again from the files. The program's version follows: another program may read definitions
// otherwise.
constexpr quint32 kCacheMagic = 0x4b44344c;  // "KD4L"
constexpr quint32 kCacheVersion = 1;
const QString kProgramVersion = QStringLiteral(KD4_VERSION);

// How many files are read between two reports: often enough for the list to fill as it goes,
// seldom enough that the reports cost nothing beside the reading.
constexpr int kBatch = 64;

// The order and integer widths here are the cache's layout, which operator>> must mirror exactly.
// The mode count goes ahead of the modes, so that the reader knows how many follow.
QDataStream& operator<<(QDataStream& stream, const LibraryEntry& entry) {
    stream << entry.path << entry.size << entry.modified << entry.readable << entry.maker << entry.model
           << entry.type << static_cast<quint32>(entry.modes.size());
    for (const LibraryMode& mode : entry.modes)
        stream << mode.name << static_cast<qint32>(mode.channels) << mode.fits;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, LibraryEntry& entry) {
    quint32 modes = 0;
    stream >> entry.path >> entry.size >> entry.modified >> entry.readable >> entry.maker >> entry.model >>
        entry.type >> modes;
    // The status test ends the loop at the first failed read, however large a count a damaged
    // cache gives.
    for (quint32 i = 0; i < modes && stream.status() == QDataStream::Ok; ++i) {
        LibraryMode mode;
        qint32 channels = 0;
        stream >> mode.name >> channels >> mode.fits;
        mode.channels = channels;
        entry.modes.push_back(std::move(mode));
    }
    return stream;
}

// A file that cannot be read and one the reader refuses both give an empty entry with readable
// false. Path, size and time come from the listing in either case, so that the next run finds the
// file in the cache and does not try it again until it changes.
LibraryEntry readFile(const LibraryEntry& file) {
    const Result<std::string> read = readWholeFile(file.path.toStdString());
    std::optional<LibraryEntry> entry;
    if (read) entry = readLibraryEntry(QByteArray::fromStdString(*read));
    LibraryEntry result = entry ? std::move(*entry) : LibraryEntry{};
    result.path = file.path;
    result.size = file.size;
    result.modified = file.modified;
    return result;
}

// Unreadable files count in done too, so that it reaches total in a full run. The entry is copied
// into the index first, since the move into the report empties it.
void add(IndexProgress& progress, LibraryIndex& index, LibraryEntry entry) {
    ++progress.done;
    if (!entry.readable) {
        ++progress.unreadable;
        ++index.unreadable;
        return;
    }
    index.entries.push_back(entry);
    progress.entries.push_back(std::move(entry));
}

}  // namespace

std::vector<LibraryEntry> listDefinitionFiles(const QStringList& folders) {
    std::vector<LibraryEntry> files;
    std::set<QString> seen;
    for (const QString& folder : folders) {
        // The folder's path is made canonical once, rather than each file's, which would cost a
        // system call per folder level of every file.
        const QString root = QDir(folder).canonicalPath();
        if (root.isEmpty()) continue;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.suffix().compare(u"qxf", Qt::CaseInsensitive) != 0) continue;
            const QString path = info.absoluteFilePath();
            // insert gives false for a path already listed, so the folders /a and /a/b yield the
            // files of /a/b once.
            if (!seen.insert(path).second) continue;
            LibraryEntry file;
            file.path = path;
            file.size = info.size();
            file.modified = info.lastModified().toMSecsSinceEpoch();
            files.push_back(std::move(file));
        }
    }
    return files;
}

std::vector<LibraryEntry> readIndexCache(const QString& cacheFile) {
    const Result<std::string> read = readWholeFile(cacheFile.toStdString());
    if (!read) return {};
    const QByteArray bytes = QByteArray::fromStdString(*read);
    QDataStream stream(bytes);
    quint32 magic = 0;
    quint32 version = 0;
    QString program;
    quint32 count = 0;
    stream >> magic >> version;
    if (magic != kCacheMagic || version != kCacheVersion) return {};
    stream >> program >> count;
    if (stream.status() != QDataStream::Ok || program != kProgramVersion) return {};
    std::vector<LibraryEntry> entries;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        LibraryEntry entry;
        stream >> entry;
        entries.push_back(std::move(entry));
    }
    // One failed read discards the whole cache, as the last entry may be half filled; indexLibrary
    // then reads every file.
    if (stream.status() != QDataStream::Ok) return {};
    return entries;
}

void writeIndexCache(const QString& cacheFile, const std::vector<LibraryEntry>& entries) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << kCacheMagic << kCacheVersion << kProgramVersion << static_cast<quint32>(entries.size());
    for (const LibraryEntry& entry : entries)
        stream << entry;
    QDir().mkpath(QFileInfo(cacheFile).absolutePath());
    // A cache that cannot be written is read from the files again next time; nothing is lost.
    (void)writeFileSafely(cacheFile.toStdString(), bytes.toStdString());
}

LibraryIndex indexLibrary(const QStringList& folders, const QString& cacheFile, const IndexReport& report,
                          const std::atomic<bool>* stop) {
    const std::vector<LibraryEntry> files = listDefinitionFiles(folders);
    std::map<QString, LibraryEntry> cached;
    if (!cacheFile.isEmpty())
        for (LibraryEntry& entry : readIndexCache(cacheFile)) {
            const QString path = entry.path;
            cached.emplace(path, std::move(entry));
        }

    LibraryIndex index;
    IndexProgress progress;
    progress.total = static_cast<int>(files.size());
    // These point into files, which must stay as it is until the reading loop ends.
    std::vector<const LibraryEntry*> toRead;
    std::vector<LibraryEntry> kept;  // the cache to write: every file's entry, read or not
    // Unequal counts show that files came or went. With equal counts, a vanished file implies a
    // new one: if the cache holds a and b and the disk a and c, then c is read below and sets
    // changed.
    bool changed = cached.size() != files.size();
    for (const LibraryEntry& file : files) {
        const auto known = cached.find(file.path);
        if (known != cached.end() && known->second.size == file.size &&
            known->second.modified == file.modified) {
            kept.push_back(known->second);
            add(progress, index, known->second);
        } else {
            toRead.push_back(&file);
        }
    }
    const auto tell = [&] {
        // Hands over the gathered entries and starts the next report with none and with unreadable
        // at 0, while done and total carry on.
        if (report) report(std::exchange(progress, {{}, 0, progress.done, progress.total}));
    };
    tell();
    for (const LibraryEntry* file : toRead) {
        // kept holds only part of the files here, so returning must skip the cache write below.
        if (stop && stop->load()) return index;
        LibraryEntry entry = readFile(*file);
        kept.push_back(entry);
        add(progress, index, std::move(entry));
        changed = true;
        // done includes the files taken from the cache: with 100 of those, the next report comes
        // at 128, after 28 reads.
        if (progress.done % kBatch == 0) tell();
    }
    if (!progress.entries.empty() || progress.unreadable > 0) tell();
    if (changed && !cacheFile.isEmpty()) writeIndexCache(cacheFile, kept);
    return index;
}

}  // namespace kd4
