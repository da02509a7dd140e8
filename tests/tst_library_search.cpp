/*
 * Checks the library search, the two texts made from an entry, and the reading of an entry from a
 * definition's XML. Qt Test fills a table from each _data function and runs the function of the
 * same name once per row. Search and text tests make their entries in memory with entry(), while
 * readsAnEntry opens files of the test library. A search answers with indexes into the vector it
 * was built from, so the results are looked up in that same vector before they are compared.
 */
#include <optional>
#include <vector>

#include <QFile>
#include <QtTest>

#include "library/library_entry.h"
#include "library/library_search.h"
#include "library_files.h"

using kd4::LibraryEntry;
using kd4::LibraryMode;

namespace {

// The path is derived from maker and model, so entry("Acme", "Wash") gets /library/Acme/Wash.qxf,
// which the lines expected in texts_data rely on.
LibraryEntry entry(const char* maker, const char* model, const char* type = "Moving Head",
                   std::vector<LibraryMode> modes = {{QStringLiteral("Standard"), 16, true}}) {
    LibraryEntry e;
    e.path = QStringLiteral("/library/%1/%2.qxf").arg(QString::fromUtf8(maker), QString::fromUtf8(model));
    e.readable = true;
    e.maker = QString::fromUtf8(maker);
    e.model = QString::fromUtf8(model);
    e.type = QString::fromUtf8(type);
    e.modes = std::move(modes);
    return e;
}

// A library of some makers whose names and models test the matching.
const std::vector<LibraryEntry>& library() {
    // Made once, so an index found by a search over this vector stays right for later calls. The
    // entries are not sorted: "colorspot" must give Acme's entry, at index 1, before Robe's at
    // index 0, which the order here alone would not do.
    static const std::vector<LibraryEntry> entries = {
        entry("Robe", "ColorSpot 575 AT"),
        entry("Acme", "Color Spot 300"),
        entry("Antari", "Z-1520 RGB", "Smoke"),
        entry("Clay Paky", "Sharpy"),
        entry("Clay Paky", "Sharpy Plus"),
        entry("Clay Paky", "SuperSharpy"),
        entry("Zentrix", "Beam 2500"),
        entry("Zentrix", "Beam 250"),
        entry("Orvane", "Flood.Panel 12", "Color Changer"),
        entry("Nova", "Par"),
        entry("Par Systems", "Wash"),
        entry("Martin", "MAC2000 Wash"),
    };
    return entries;
}

}  // namespace

// Both types are columns of test tables, which Qt Test stores by metatype. The macro specialises a
// Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(LibraryEntry)
Q_DECLARE_METATYPE(std::vector<LibraryMode>)

class TestLibrarySearch : public QObject {
    Q_OBJECT

private slots:
    void find_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("models");  // best first
        QTest::newRow("wordsInAnyOrder") << "575 colorspot" << QStringList{"ColorSpot 575 AT"};
        QTest::newRow("letterCase") << "cOLORsPOT 575" << QStringList{"ColorSpot 575 AT"};
        QTest::newRow("spacesInsideAWord")
            << "colorspot" << QStringList{"Color Spot 300", "ColorSpot 575 AT"};
        QTest::newRow("dashInsideAWord") << "Z1520" << QStringList{"Z-1520 RGB"};
        QTest::newRow("dashTyped") << "z-1520" << QStringList{"Z-1520 RGB"};
        QTest::newRow("dotInsideAWord") << "floodpanel" << QStringList{"Flood.Panel 12"};
        QTest::newRow("makerAndModel")
            << "sharpy clay" << QStringList{"Sharpy", "Sharpy Plus", "SuperSharpy"};
        // Each word matches something, but no single entry holds both: the Sharpy models are of
        // type Moving Head, and the Smoke entry has no "sharpy".
        QTest::newRow("everyWordMustMatch") << "sharpy smoke" << QStringList{};
        QTest::newRow("type") << "smoke" << QStringList{"Z-1520 RGB"};
        QTest::newRow("typeWithMaker") << "changer orvane" << QStringList{"Flood.Panel 12"};
        // Beam 2500 stands before Beam 250 in library(), so keeping that order would fail here.
        QTest::newRow("wholeWordBeforeItsPrefix") << "beam 250" << QStringList{"Beam 250", "Beam 2500"};
        QTest::newRow("insideAWord") << "arpy" << QStringList{"Sharpy", "Sharpy Plus", "SuperSharpy"};
        // "par" is a whole word in both entries, in Nova's model and in the maker Par Systems; the
        // match in the model comes first.
        QTest::newRow("modelBeforeMaker") << "par" << QStringList{"Par", "Wash"};
        QTest::newRow("digitsAfterLetters") << "2000" << QStringList{"MAC2000 Wash"};
        QTest::newRow("noMatch") << "qqq" << QStringList{};
        // A dash and a dot alone leave no word to search for, so all twelve entries come, from
        // Acme to Zentrix, and by model within one maker.
        QTest::newRow("noWordListsAllByMakerAndModel")
            << "- ." << QStringList{"Color Spot 300", "Z-1520 RGB",       "Sharpy",   "Sharpy Plus",
                                    "SuperSharpy",    "MAC2000 Wash",     "Par",      "Flood.Panel 12",
                                    "Wash",           "ColorSpot 575 AT", "Beam 250", "Beam 2500"};
    }
    void find() {
        QFETCH(QString, query);
        QFETCH(QStringList, models);
        const kd4::LibrarySearch search(library());
        QStringList found;
        // The indexes come best first, so comparing the lists checks the ranking as well as the
        // matches.
        for (const std::size_t i : search.find(query))
            found << library()[i].model;
        QCOMPARE(found, models);
    }

    // A word is found at the start of a word before inside one, and a whole word before either,
    // whichever field holds it.
    void ranking_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");  // the maker of the best match
        // Novation's Spotlight is earlier in the vector and by maker, so only the rank of the
        // whole word can put Spot first.
        QTest::newRow("wholeMakerBeforeModelPrefix") << "spot"
                                                     << "Spot";
        QTest::newRow("wholeMakerBeforeMakerPrefix") << "nova"
                                                     << "Nova";
    }
    void ranking() {
        QFETCH(QString, query);
        QFETCH(QString, first);
        const std::vector<LibraryEntry> entries = {entry("Novation", "Spotlight"), entry("Spot", "Spotlight"),
                                                   entry("Nova", "Beam")};
        const auto found = kd4::LibrarySearch(entries).find(query);
        // front() must not be called on an empty result; a failing QVERIFY leaves the function
        // before that.
        QVERIFY(!found.empty());
        QCOMPARE(entries[found.front()].maker, first);
    }

    void texts_data() {
        QTest::addColumn<LibraryEntry>("entry");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("oneMode")
            << entry("Clay Paky", "Sharpy") << "Clay Paky Sharpy, Moving Head, modes: Standard 16 channels"
            << "/library/Clay Paky/Sharpy.qxf: Clay Paky Sharpy (Moving Head; Standard 16)";
        // Long has 40 channels and a false flag, so neither text names it; Short and Medium keep
        // their order.
        QTest::newRow("onlyTheFittingModes")
            << entry("Acme", "Wash", "Color Changer",
                     {{"Long", 40, false}, {"Short", 4, true}, {"Medium", 12, true}})
            << "Acme Wash, Color Changer, modes: Short 4 channels, Medium 12 channels"
            << "/library/Acme/Wash.qxf: Acme Wash (Color Changer; Short 4, Medium 12)";
        // With no fitting mode a phrase takes the place of the mode list, after a comma in the row
        // and after a semicolon in the line.
        QTest::newRow("noFittingMode")
            << entry("Acme", "Wall", "LED Bar (Pixels)", {{"Pixels", 40, false}})
            << "Acme Wall, LED Bar (Pixels), none of its modes has 1 to 36 channels"
            << "/library/Acme/Wall.qxf: Acme Wall (LED Bar (Pixels); none of its "
               "modes has 1 to 36 channels)";
        // An empty type goes together with its separator, so no stray comma or semicolon is left.
        QTest::newRow("noType") << entry("Acme", "Dim", "", {{"1 Channel", 1, true}})
                                << "Acme Dim, modes: 1 Channel 1 channels"
                                << "/library/Acme/Dim.qxf: Acme Dim (1 Channel 1)";
    }
    void texts() {
        QFETCH(LibraryEntry, entry);
        QFETCH(QString, row);
        QFETCH(QString, line);
        QCOMPARE(kd4::rowText(entry), row);
        QCOMPARE(kd4::findLine(entry), line);
    }

    void readsAnEntry_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("type");
        QTest::addColumn<std::vector<LibraryMode>>("modes");
        QTest::newRow("twoModes") << "Zentrix/Zentrix-ColorSpot-575-AT.qxf" << true << "ColorSpot 575 AT"
                                  << "Moving Head"
                                  << std::vector<LibraryMode>{{"Standard", 4, true}, {"Basic", 2, true}};
        // A mode of 40 channels does not make reading fail: it is kept, with its flag false.
        QTest::newRow("tooLong") << "Orvane/Orvane-Pixel-Wall-40.qxf" << true << "Pixel Wall 40"
                                 << "LED Bar (Pixels)" << std::vector<LibraryMode>{{"Pixels", 40, false}};
        // The file opens but gives no entry. The empty model, type and modes only fill the
        // columns, as the test returns before comparing them.
        QTest::newRow("capabilityOutOfRange") << "Orvane/Orvane-Broken-Strobe.qxf" << false << ""
                                              << "" << std::vector<LibraryMode>{};
    }
    void readsAnEntry() {
        QFETCH(QString, file);
        QFETCH(bool, reads);
        QFETCH(QString, model);
        QFETCH(QString, type);
        QFETCH(std::vector<LibraryMode>, modes);
        QFile source(library_files::folder() + u'/' + file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const std::optional<LibraryEntry> read = kd4::readLibraryEntry(source.readAll());
        QCOMPARE(read.has_value(), reads);
        // For a file that must not read, the check above was the whole test; the lines below need
        // a value.
        if (!read) return;
        QVERIFY(read->readable);
        QCOMPARE(read->model, model);
        QCOMPARE(read->type, type);
        QCOMPARE(read->modes, modes);
    }

    void notAnXmlFile() { QCOMPARE(kd4::readLibraryEntry("not xml"), std::nullopt); }
};

// This main makes no GUI application, so these tests need no display. The .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLibrarySearch)
#include "tst_library_search.moc"
