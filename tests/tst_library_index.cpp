/*
 * Checks how fixture definitions are listed, read into an index, kept in a cache file and found
 * again. The tests call indexLibrary with folders and sometimes a cache path, and look into the
 * cache with readIndexCache. The sample library has seven files, one of which does not read, so
 * the index has six entries while the cache remembers all seven. The last test goes over the
 * installed QLC+ library and is skipped where there is none.
 */
#include <algorithm>
#include <atomic>
#include <utility>

#include <QDataStream>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/version.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"
#include "library/library_folders.h"
#include "library/library_index.h"
#include "library/library_search.h"
#include "library_files.h"

using kd4::LibraryEntry;
using kd4::LibraryIndex;

namespace {

// The models are sorted so that the order in which folders are listed does not matter to the
// comparisons.
QStringList modelsOf(const LibraryIndex& index) {
    QStringList models;
    for (const LibraryEntry& entry : index.entries)
        models << entry.model;
    models.sort();
    return models;
}

// Kept in the order that sorting gives, because it is compared with the sorted result of modelsOf.
const QStringList kReadableModels = {"Beam 250",       "Beam 2500",     "ColorSpot 575 AT",
                                     "Flood.Panel 12", "Pixel Wall 40", "Z-1520"};

// Writes new bytes into a file and gives it back the modification time it had, as a file changed
// within the same second by a copy that keeps times would look.
bool replaceKeepingTime(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The time is taken before the file is opened, since truncating and writing change it.
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        return false;
    // The time is set last, after the flush. Bytes still in the buffer would otherwise be written
    // on closing and move the time on again.
    return file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestLibraryIndex : public QObject {
    Q_OBJECT

private slots:
    void listsEveryDefinitionOnce() {
        const QString folder = library_files::folder();
        // The folder twice, and once through a subfolder: each file is listed once.
        const auto files = kd4::listDefinitionFiles({folder, folder, folder + QStringLiteral("/Zentrix")});
        QStringList names;
        for (const LibraryEntry& file : files) {
            // Size and time are there from the listing on, as the cache is keyed by them together
            // with the path.
            QVERIFY(file.size > 0);
            QVERIFY(file.modified > 0);
            names << QFileInfo(file.path).fileName();
        }
        names.sort();
        // The listing does not judge contents, so the broken file is in it, and it takes the
        // ending in capitals too. Sorting puts capitals before small letters, which is why orvane
        // comes last.
        QCOMPARE(names, (QStringList{"Orvane-Broken-Strobe.qxf", "Orvane-Pixel-Wall-40.qxf",
                                     "Orvane-Z-1520.qxf", "Zentrix-Beam-250.qxf", "Zentrix-Beam-2500.qxf",
                                     "Zentrix-ColorSpot-575-AT.qxf", "orvane-flood-panel.QXF"}));
    }

    void countsWhatDoesNotRead() {
        const LibraryIndex index = kd4::indexLibrary({library_files::folder()}, {});
        QCOMPARE(modelsOf(index), kReadableModels);
        // The broken file gets no entry but is counted.
        QCOMPARE(index.unreadable, 1);
    }

    // A folder that does not exist counts as empty: it is neither an error nor an unreadable file.
    void missingFolderGivesNothing() {
        const LibraryIndex index = kd4::indexLibrary({QStringLiteral("/nonexistent/library")}, {});
        QVERIFY(index.entries.empty());
        QCOMPARE(index.unreadable, 0);
    }

    void reportsAsItReads() {
        std::vector<kd4::IndexProgress> reports;
        kd4::indexLibrary({library_files::folder()}, {},
                          [&](kd4::IndexProgress progress) { reports.push_back(std::move(progress)); });
        QVERIFY(reports.size() >= 2);
        QCOMPARE(reports.front().done, 0);  // at once, before the first file is read
        std::size_t entries = 0;
        int unreadable = 0;
        for (const kd4::IndexProgress& report : reports) {
            QCOMPARE(report.total, 7);
            // A report carries only what is new since the one before, so the parts are added up: 6
            // entries and 1 unreadable file make the 7 of the total. done, by contrast, is a
            // running count.
            entries += report.entries.size();
            unreadable += report.unreadable;
        }
        QCOMPARE(reports.back().done, 7);
        QCOMPARE(entries, 6u);
        QCOMPARE(unreadable, 1);
    }

    void stopsWhenAsked() {
        const QTemporaryDir temporary;
        const QString cache = temporary.filePath(QStringLiteral("index"));
        const std::atomic<bool> stop{true};
        const LibraryIndex index = kd4::indexLibrary({library_files::folder()}, cache, {}, &stop);
        QVERIFY(index.entries.empty());
        // A stopped run must not write a cache, which would hold only a part of the library.
        QVERIFY(!QFile::exists(cache));
    }

    // The second indexing takes a file whose path, size and time are unchanged from the cache, and
    // reads a file again once any of them changed.
    void cacheKeyedByPathSizeAndTime() {
        const QTemporaryDir temporary;
        const QString folder = temporary.filePath(QStringLiteral("fixtures"));
        QVERIFY(library_files::copyInto(folder));
        // The test does not create the cache folder, so indexing has to do it.
        const QString cache = temporary.filePath(QStringLiteral("cache/fixture-library.index"));
        QCOMPARE(modelsOf(kd4::indexLibrary({folder}, cache)), kReadableModels);
        QVERIFY(QFile::exists(cache));

        const QString beam = folder + QStringLiteral("/Zentrix/Zentrix-Beam-250.qxf");
        const QByteArray original = contentsOf(beam);
        QByteArray renamed = original;
        // 250 and 251 are equally long, so size and time stay the same and only the contents
        // differ. The old model in the next result proves that the entry came from the cache.
        renamed.replace("Beam 250<", "Beam 251<");
        QVERIFY(replaceKeepingTime(beam, renamed));
        QCOMPARE(modelsOf(kd4::indexLibrary({folder}, cache)), kReadableModels);

        // Later: read again.
        QFile file(beam);
        // ReadWrite leaves the contents in place; only the time is to change here, by a minute
        // ahead so that it surely differs.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        QStringList models = kReadableModels;
        // "Beam 250" is the first of the sorted models, hence position 0.
        models.replace(0, QStringLiteral("Beam 251"));
        models.sort();
        QCOMPARE(modelsOf(kd4::indexLibrary({folder}, cache)), models);

        // Longer, the same time: read again.
        QByteArray longer = original;
        longer.replace("Beam 250<", "Beam 250 Pro<");
        QVERIFY(replaceKeepingTime(beam, longer));
        models.replace(models.indexOf(QStringLiteral("Beam 251")), QStringLiteral("Beam 250 Pro"));
        models.sort();
        QCOMPARE(modelsOf(kd4::indexLibrary({folder}, cache)), models);

        // Gone, and the unreadable one counted from the cache as before.
        QVERIFY(QFile::remove(beam));
        models.removeOne(QStringLiteral("Beam 250 Pro"));
        const LibraryIndex index = kd4::indexLibrary({folder}, cache);
        QCOMPARE(modelsOf(index), models);
        QCOMPARE(index.unreadable, 1);
        // Five readable files and the unreadable one remain, so the entry of the removed file has
        // left the cache as well.
        QCOMPARE(kd4::readIndexCache(cache).size(), 6u);
    }

    void damagedCacheIsReadAgain_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("notACache") << QByteArray("not a cache at all, but text");
        QTest::newRow("anotherVersion") << QByteArray::fromHex("4b44344c000003e700000000");
        QTest::newRow("cutShort") << QByteArray::fromHex("4b44344c0000000100000005000000");
    }
    void damagedCacheIsReadAgain() {
        QFETCH(QByteArray, bytes);
        const QTemporaryDir temporary;
        const QString cache = temporary.filePath(QStringLiteral("index"));
        QFile file(cache);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // A damaged cache counts as having no entries and is not an error; the indexing that
        // follows reads the files and writes a complete cache in its place.
        QVERIFY(kd4::readIndexCache(cache).empty());
        QCOMPARE(modelsOf(kd4::indexLibrary({library_files::folder()}, cache)), kReadableModels);
        QCOMPARE(kd4::readIndexCache(cache).size(), 7u);
    }

    // A cache that another version of the program wrote is read again from the files.
    void cacheOfAnotherProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("entries");
        // The two rows differ only in the version text, so that alone decides whether the one
        // entry is accepted.
        QTest::newRow("thisOne") << QStringLiteral(KD4_VERSION) << 1;
        QTest::newRow("another") << QStringLiteral("0.0") << 0;
    }
    void cacheOfAnotherProgram() {
        QFETCH(QString, program);
        QFETCH(int, entries);
        const QTemporaryDir temporary;
        const QString cache = temporary.filePath(QStringLiteral("index"));
        QFile file(cache);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two fixed numbers, the program's version and the count of entries come before the
        // entries. Values are read back in the order they were written, so a change to the cache's
        // layout has to be made here too.
        QDataStream stream(&file);
        // The layout of one entry: path, size, time, whether it reads, maker, model, type, no mode.
        stream << quint32(0x4b44344c) << quint32(1) << program << quint32(1) << QStringLiteral("/a.qxf")
               << qint64(10) << qint64(20) << true << QStringLiteral("Acme") << QStringLiteral("Wash")
               << QString() << quint32(0);
        // Closing writes out what is still buffered before the cache is read back.
        file.close();
        QCOMPARE(int(kd4::readIndexCache(cache).size()), entries);
    }

    void foldersOnlyThoseThatExist() {
        QTemporaryDir home;
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // A failed check leaves the function early, and the guard puts HOME back in that case too,
        // so later tests do not see the temporary folder.
        const auto restore = qScopeGuard([&] { qputenv("HOME", realHome); });
        const QString user = home.filePath(QStringLiteral(".qlcplus/fixtures"));
        QVERIFY(!kd4::libraryFolders({}).contains(user));
        QVERIFY(QDir().mkpath(user));
        const QStringList folders = kd4::libraryFolders({QStringLiteral("/added"), user});
        // The user's own folder comes before the added ones and is not repeated at the end,
        // although it was also passed as an added folder.
        QCOMPARE(folders.mid(folders.size() - 2), (QStringList{user, QStringLiteral("/added")}));
        // The system folder must be listed exactly when this machine has it, so the check holds
        // with or without the library installed.
        QCOMPARE(folders.contains(QString::fromLatin1(kd4::kSystemLibraryFolder)),
                 QFileInfo(QString::fromLatin1(kd4::kSystemLibraryFolder)).isDir());
    }

    // Over the installed QLC+ library: every definition that the import converts is found by the
    // words of its own model.
    void installedDefinitionsFoundByTheirModel() {
        const QString system = QString::fromLatin1(kd4::kSystemLibraryFolder);
        if (!QFileInfo(system).isDir()) QSKIP("the QLC+ fixture library (qlcplus-data) is not installed");
        const LibraryIndex index = kd4::indexLibrary({system}, {});
        const kd4::LibrarySearch search(index.entries);
        int converted = 0;
        for (std::size_t i = 0; i < index.entries.size(); ++i) {
            const LibraryEntry& entry = index.entries[i];
            const auto definition = kd4::readDefinition(contentsOf(entry.path));
            const auto mode = kd4::chooseMode(definition.value(), std::nullopt);
            // A definition without a usable mode, or one whose conversion fails, is passed over,
            // since the import would not take it either.
            if (!mode) continue;
            if (!kd4::convertDefinition(definition.value(), mode.value())) continue;
            ++converted;
            // The search returns positions in index.entries, so the entry's own position i is what
            // must be among them.
            const auto found = search.find(entry.model);
            QVERIFY2(std::find(found.begin(), found.end(), i) != found.end(), qPrintable(entry.path));
        }
        // Without this the test would also pass if every definition had been skipped above.
        QVERIFY(converted > 1000);
    }
};

QTEST_GUILESS_MAIN(TestLibraryIndex)
#include "tst_library_index.moc"
