#include <algorithm>
#include <memory>

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include "app/main_window.h"
#include "core/fixture/trait_catalogue.h"
#include "fake_platform.h"
#include "fixture_controls.h"
#include "gui/fixture/caption_label.h"
#include "gui/fixture/channel_table_frame.h"
#include "gui/fixture/fixture_page.h"
#include "gui/widgets/caption_font.h"
#include "profile_states.h"
#include "qt_core/gbk.h"
#include "recording_platform.h"
#include "state_difference.h"
#include "wheel_turn.h"

using kd4::TraitSelector;
namespace trait = kd4::trait;

namespace {

using trait::Dimmer, trait::Pan, trait::PanFine;

// Types text key by key, also characters that have no key code of their own.
void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// The fixture page driven as a user drives it: keys and clicks on the real widgets.
class TestFixturePage : public QObject {
    Q_OBJECT

    kd4::EditingState state_;
    RecordingPlatform platform_;
    std::unique_ptr<kd4::MainWindow> window_;

    kd4::FixturePage& page() { return *window_->fixturePage; }

    template <typename Widget>
    Widget* control(const QString& name) {
        return fixtureControl<Widget>(page(), name);
    }
    TraitSelector* selector(int channel) { return traitSelector(page(), channel); }
    QLineEdit* labelBox(int channel) { return labelBoxOf(page(), channel); }
    QLineEdit* defaultBox(int channel) { return defaultBoxOf(page(), channel); }

    void typeIntoCountBox(const QString& text) {
        QLineEdit* box = page().channelCountBox;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    void applyCount(int count) {
        typeIntoCountBox(QString::number(count));
        QTest::keyClick(page().channelCountBox, Qt::Key_Return);
    }

    int shownRows() {
        int shown = 0;
        for (TraitSelector* s : page().findChildren<TraitSelector*>())
            shown += s->isVisible();
        return shown;
    }

    // Picks an item from the selector's open list with the mouse.
    void choose(int channel, int t) { chooseTrait(page(), channel, t); }

    void clearAndType(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

private slots:
    void init() {
        state_ = kd4::EditingState();
        platform_.errors.clear();
        window_ = std::make_unique<kd4::MainWindow>(state_, platform_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("fixtureLine") << "fixtureLine" << QRect(8, 72, 985, 49);
        QTest::newRow("nameBox") << "fixtureNameBox" << QRect(112, 16, 89, 21);
        QTest::newRow("countBox") << "channelCountBox" << QRect(360, 16, 89, 25);
        QTest::newRow("spinner") << "countSpinner" << QRect(449, 16, 16, 25);
        QTest::newRow("channelTable") << "channelTable" << QRect(8, 128, 985, 449);
        QTest::newRow("channel1Trait") << "traitSelector1" << QRect(48, 56, 105, 21);
        QTest::newRow("channel1Label") << "labelBox1" << QRect(160, 56, 73, 21);
        QTest::newRow("channel1Default") << "defaultBox1" << QRect(240, 56, 49, 21);
        QTest::newRow("channel12Trait") << "traitSelector12" << QRect(48, 408, 105, 21);
        QTest::newRow("channel13Trait") << "traitSelector13" << QRect(392, 56, 105, 21);
        QTest::newRow("channel13Label") << "labelBox13" << QRect(504, 56, 73, 21);
        QTest::newRow("channel13Default") << "defaultBox13" << QRect(584, 56, 49, 21);
        QTest::newRow("channel36Trait") << "traitSelector36" << QRect(728, 408, 105, 21);
        QTest::newRow("channel36Label") << "labelBox36" << QRect(840, 408, 73, 21);
        QTest::newRow("channel36Default") << "defaultBox36" << QRect(920, 408, 49, 21);
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        applyCount(36);
        QCOMPARE(control<QWidget>(name)->geometry(), geometry);
    }

    void labels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("channel01") << "01" << QPoint(16, 56) << QColor(Qt::red);
        QTest::newRow("channel12") << "12" << QPoint(16, 408) << QColor(Qt::red);
        QTest::newRow("channel13") << "13" << QPoint(352, 56) << QColor(Qt::red);
        QTest::newRow("channel36") << "36" << QPoint(696, 408) << QColor(Qt::red);
        QTest::newRow("block0Channel") << "CH" << QPoint(16, 16) << QColor(Qt::black);
        QTest::newRow("block0Trait") << "Trait " << QPoint(72, 16) << QColor(Qt::black);
        QTest::newRow("block1Label") << "Label " << QPoint(504, 16) << QColor(Qt::black);
        QTest::newRow("block2Default") << "Default" << QPoint(920, 16) << QColor(Qt::black);
        QTest::newRow("block2Trait") << "Trait " << QPoint(752, 16) << QColor(Qt::black);
    }
    // Row numbers and headers are there from the start, with no row shown.
    void labels() {
        QFETCH(QString, text);
        QFETCH(QPoint, position);
        QFETCH(QColor, colour);
        const kd4::ChannelTableFrame& table = *page().channelTable;
        const auto& captions = table.captions();
        const auto found = std::find_if(captions.begin(), captions.end(), [&](const auto& caption) {
            return caption.text == text && caption.rect.topLeft() == position;
        });
        QVERIFY(found != captions.end());
        QCOMPARE(found->colour, colour);
        // Headers stand on the grey of a scroll bar, row numbers on the page.
        QCOMPARE(found->background, colour == Qt::red ? QColor() : QColor(0xC8, 0xC8, 0xC8));
        QVERIFY(table.captionFont().bold());
        QCOMPARE(table.captionFont().pixelSize(), 13);
        QCOMPARE(captions.size(), std::size_t(12 + 36));
    }

    // A full-width form in a caption is drawn as its ASCII glyph at the left of a full-width cell,
    // in the caption's own face: the caption needs no Chinese face, and shows no empty box without
    // one. Its text stays as it is, for a screen reader.
    void fullWidthCaptions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");  // what is drawn, from the left
        QTest::addColumn<QList<bool>>("cells");   // whether the piece fills a full-width cell
        QTest::newRow("colon at the end")
            << "Fixture name：" << QStringList{"Fixture name", ":"} << QList<bool>{false, true};
        QTest::newRow("forms only") << "ＣＨ" << QStringList{"C", "H"} << QList<bool>{true, true};
        QTest::newRow("form between")
            << "a：b" << QStringList{"a", ":", "b"} << QList<bool>{false, true, false};
        QTest::newRow("first and last forms")
            << "！~～" << QStringList{"!", "~", "~"} << QList<bool>{true, false, true};
        QTest::newRow("no form") << "Trait " << QStringList{"Trait "} << QList<bool>{false};
    }
    void fullWidthCaptions() {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QFETCH(QList<bool>, cells);
        kd4::CaptionLabel label(text, nullptr);
        label.setFont(kd4::captionFont(page().font()));
        label.adjustSize();
        QCOMPARE(label.text(), text);

        const QFontMetricsF metrics(label.font());
        QImage expected(label.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(label.palette().color(QPalette::Window));
        QPainter painter(&expected);
        painter.setFont(label.font());
        painter.setPen(label.palette().color(QPalette::WindowText));
        qreal x = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            painter.drawText(QPointF(x, QFontMetrics(label.font()).ascent()), pieces[i]);
            x += cells[i] ? 13 : metrics.horizontalAdvance(pieces[i]);
        }
        painter.end();
        QCOMPARE(label.width(), qCeil(x));
        QCOMPARE(label.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    void dividingPanels() {
        const auto& panels = page().channelTable->panels();
        QCOMPARE(panels[0], QRect(328, 24, 1, 409));
        QCOMPARE(panels[1], QRect(672, 24, 1, 401));
    }

    void startsWithoutRows() {
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("0"));
        QCOMPARE(shownRows(), 0);
        QVERIFY(
            page().findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^Edit(3|39)$"))).isEmpty());
    }

    void countBoxEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");  // three rows were shown
        QTest::newRow("twelve") << "12" << 12;
        QTest::newRow("all") << "36" << 36;
        QTest::newRow("fewer") << "1" << 1;
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("fortyLeavesRows") << "40" << 3;
        QTest::newRow("lettersLeaveRows") << "ab" << 3;
        QTest::newRow("emptyLeavesRows") << "" << 3;
        QTest::newRow("leadingZero") << "012" << 12;
    }
    void countBoxEnter() {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        applyCount(3);
        typeIntoCountBox(typed);
        QTest::keyClick(page().channelCountBox, Qt::Key_Return);
        QCOMPARE(shownRows(), rows);
        QCOMPARE(state_.rowsShown, rows);
        // Enter starts no new line, and the box shows the count of the rows: a text that is no
        // count in range goes back to it.
        QCOMPARE(page().channelCountBox->text(), QString::number(rows));
    }

    // A count typed is applied when the box loses the focus, as Enter applies it, so that the box
    // and the rows never disagree; the typing and the rows it removed are one step of undo.
    void countAppliedWhenTheBoxLosesTheFocus_data() {
        QTest::addColumn<QString>("typed");  // over five rows of Pan and Dimmer
        QTest::addColumn<QString>("leave");  // "tab", "click" into the name box, "button" to the colour mix
        QTest::addColumn<int>("rows");
        QTest::newRow("fewerByTab") << "3"
                                    << "tab" << 3;
        QTest::newRow("fewerByAClick") << "3"
                                       << "click" << 3;
        QTest::newRow("moreByTab") << "7"
                                   << "tab" << 7;
        QTest::newRow("fewerByAToolbarButton") << "2"
                                               << "button" << 2;
        QTest::newRow("aboveTheMostGoesBack") << "40"
                                              << "tab" << 5;
        QTest::newRow("emptyGoesBack") << ""
                                       << "click" << 5;
    }
    void countAppliedWhenTheBoxLosesTheFocus() {
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(int, rows);
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        applyCount(5);
        for (int channel = 1; channel <= 5; ++channel)
            choose(channel, channel % 2 ? Pan : Dimmer);
        const kd4::EditingState before = state_;
        typeIntoCountBox(typed);
        QLineEdit* box = page().channelCountBox;
        if (leave == u"tab") QTest::keyClick(box, Qt::Key_Tab);
        if (leave == u"click") QTest::mouseClick(page().fixtureNameBox, Qt::LeftButton);
        if (leave == u"button") QTest::mouseClick(page().colourMixButton, Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(state_.rowsShown, rows);
        QCOMPARE(state_.shownCount, rows);
        QCOMPARE(shownRows(), leave == u"button" ? 0 : rows);
        QCOMPARE(box->text(), QString::number(rows));
        QVERIFY(platform_.errors.isEmpty());
        // A text that went back changed nothing; a count applied is undone in one step.
        if (rows != 5) window_->undo();
        QVERIFY(state_ == before);
        QCOMPARE(box->text(), QStringLiteral("5"));
    }

    // The spinner takes a count typed without Enter when a handler reads it, that is a handler
    // that walks the channels. A text that is no count then leaves the position last read.
    void countTextNoNumberLeavesLastRead_data() {
        QTest::addColumn<QString>("between");  // what the user does between typing "5" and "50"
        QTest::addColumn<int>("rows");         // after Enter; three rows were shown
        QTest::newRow("defaultEditReadsNoCount") << "default" << 3;
        QTest::newRow("nameEditReadsNoCount") << "name" << 3;
        QTest::newRow("labelEditReadsCount") << "label" << 5;
        QTest::newRow("traitChangeReadsCount") << "trait" << 5;
        QTest::newRow("saveReadsCount") << "save" << 5;
        QTest::newRow("nothingBetween") << "" << 3;
    }
    void countTextNoNumberLeavesLastRead() {
        QFETCH(QString, between);
        QFETCH(int, rows);
        applyCount(3);
        typeIntoCountBox(QStringLiteral("5"));
        if (between == QLatin1String("default")) QTest::keyClicks(defaultBox(1), QStringLiteral("7"));
        if (between == QLatin1String("name")) QTest::keyClicks(page().fixtureNameBox, QStringLiteral("Spot"));
        if (between == QLatin1String("label")) QTest::keyClicks(labelBox(1), QStringLiteral("Spot"));
        if (between == QLatin1String("trait")) choose(1, Dimmer);
        if (between == QLatin1String("save")) QTest::mouseClick(page().saveButton, Qt::LeftButton);
        QLineEdit* box = page().channelCountBox;
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("0"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QString::number(rows));
        QCOMPARE(shownRows(), rows);
        QCOMPARE(state_.rowsShown, rows);
    }

    // Open sets the spinner to the file's count, and the spinner writes its position into the count
    // box, also where the box's text already stood for that position. After Cancel the box shows
    // the count that was applied when the box lost the focus.
    void countBoxAfterOpen_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("typed");  // after the rows were shown, without Enter
        QTest::addColumn<bool>("opened");    // or cancelled
        QTest::addColumn<QString>("shown");
        QTest::newRow("otherCount") << 3 << "3" << true << "8";
        QTest::newRow("leadingZeroOfSameCount") << 8 << "08" << true << "8";
        QTest::newRow("noNumberOverSameCount") << 8 << "40" << true << "8";
        QTest::newRow("cancelShowsTheCountApplied") << 8 << "40" << false << "8";
    }
    void countBoxAfterOpen() {
        QFETCH(int, rows);
        QFETCH(QString, typed);
        QFETCH(bool, opened);
        QFETCH(QString, shown);
        const std::string path = "/profiles/demo.LDF";
        FakePlatform platform;
        platform.openNames.push_back(opened ? std::optional<std::string>(path) : std::nullopt);
        platform.files[path] = profile_states::expectedFile("demo.LDF").toStdString();
        kd4::EditingState state;
        kd4::MainWindow window(state, platform);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLineEdit* box = window.fixturePage->channelCountBox;
        for (int i = 0; i < rows; ++i)
            QTest::mouseClick(window.fixturePage->countSpinner->upButton, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, typed);

        platform.unsavedAnswers = {kd4::Platform::UnsavedChanges::Discard};
        QTest::mouseClick(window.fixturePage->openButton, Qt::LeftButton);
        QCOMPARE(box->text(), shown);
        QCOMPARE(state.rowsShown, opened ? 8 : rows);
        QVERIFY(platform.errors.empty());
    }

    void spinnerButtons() {
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(page().countSpinner->upButton, Qt::LeftButton);
        QCOMPARE(shownRows(), 3);
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("3"));
        for (int channel = 1; channel <= 3; ++channel) {
            QCOMPARE(selector(channel)->currentText(), QStringLiteral("----------"));
            // Shown from code, the row runs no trait change: its label stays empty.
            QCOMPARE(labelBox(channel)->text(), QString());
            QCOMPARE(defaultBox(channel)->text(), QString());
            QVERIFY(defaultBox(channel)->isEnabled());
        }
        choose(3, Dimmer);
        clearAndType(labelBox(2), QStringLiteral("Spot"));
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(page().countSpinner->downButton, Qt::LeftButton);
        QCOMPARE(shownRows(), 1);
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("1"));
        for (int channel = 2; channel <= 3; ++channel) {
            QVERIFY(!selector(channel)->isVisible());
            QCOMPARE(selector(channel)->currentIndex(), trait::None);
            QCOMPARE(labelBox(channel)->text(), QString());
            QCOMPARE(defaultBox(channel)->text(), QString());
        }
        QVERIFY(platform_.errors.isEmpty());
    }

    void spinnerStopsAtEnds() {
        QTest::mouseClick(page().countSpinner->downButton, Qt::LeftButton);
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("0"));
        applyCount(36);
        QTest::mouseClick(page().countSpinner->upButton, Qt::LeftButton);
        QCOMPARE(state_.shownCount, 36);
        QCOMPARE(shownRows(), 36);
    }

    void arrowKeysInCountBox() {
        QTest::keyClick(page().channelCountBox, Qt::Key_Up);
        QTest::keyClick(page().channelCountBox, Qt::Key_Up);
        QCOMPARE(shownRows(), 2);
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("2"));
        QTest::keyClick(page().channelCountBox, Qt::Key_Down);
        QCOMPARE(shownRows(), 1);
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("1"));
    }

    void defaultBoxTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("aboveMaximumClamped") << "300"
                                             << "255";
        QTest::newRow("clampedOnThirdDigit") << "9999"
                                             << "255";
        QTest::newRow("letterDropped") << "a"
                                       << "";
        QTest::newRow("lettersBetweenDigitsDropped") << "2a5"
                                                     << "25";
        QTest::newRow("leadingZerosKept") << "007"
                                          << "007";
        QTest::newRow("fourthDigitRefused") << "1234"
                                            << "123";
        QTest::newRow("backspaceAllowed") << "12\b"
                                          << "1";
    }
    void defaultBoxTyping() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        applyCount(2);
        for (QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(defaultBox(2), Qt::Key_Backspace);
            else
                QTest::keyClicks(defaultBox(2), QString(c));
        }
        QCOMPARE(defaultBox(2)->text(), shown);
        QCOMPARE(QString::fromStdString(state_.defaults[1].text), shown);
    }

    void defaultBoxPaste_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");  // the box held "12", all of it selected
        QTest::newRow("letterRefused") << "7a"
                                       << "12";
        QTest::newRow("spaceRefused") << " 5"
                                      << "12";
        QTest::newRow("signRefused") << "-5"
                                     << "12";
        QTest::newRow("aboveMaximumClamped") << "300"
                                             << "255";
        QTest::newRow("digitsTaken") << "042"
                                     << "042";
    }
    void defaultBoxPaste() {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        applyCount(1);
        QLineEdit* box = defaultBox(1);
        QTest::keyClicks(box, QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(pasted);
        box->selectAll();
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), shown);
        QCOMPARE(QString::fromStdString(state_.defaults[0].text), shown);
        QVERIFY(platform_.errors.isEmpty());
    }

    // A table trait locks the default box; another trait opens it with its default.
    void tableTraitLocksDefaultBox() {
        applyCount(1);
        choose(1, trait::Red);
        QCOMPARE(defaultBox(1)->text(), QStringLiteral("0"));
        QVERIFY(!defaultBox(1)->isEnabled());
        QCOMPARE(defaultBox(1)->palette().color(QPalette::Base), QColor(0xBF, 0xCD, 0xDB));
        QCOMPARE(labelBox(1)->text(), QStringLiteral("Red"));
        choose(1, Pan);
        QCOMPARE(defaultBox(1)->text(), QStringLiteral("128"));
        QVERIFY(defaultBox(1)->isEnabled());
        QCOMPARE(defaultBox(1)->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(labelBox(1)->text(), QStringLiteral("Pan   "));
    }

    // A refused choice gives the channel back what it had: its trait, label and default.
    void refusalShownAndUndone() {
        applyCount(5);
        for (int channel = 1; channel <= 4; ++channel)
            choose(channel, Pan);
        clearAndType(defaultBox(5), QStringLiteral("9"));
        choose(5, Pan);
        QCOMPARE(platform_.errors,
                 QStringList{QStringLiteral("This property exceeded the maximum number of")});
        QCOMPARE(selector(5)->currentText(), QStringLiteral("----------"));
        QCOMPARE(defaultBox(5)->text(), QStringLiteral("9"));
        QVERIFY(defaultBox(5)->isEnabled());
        // The focus stays at the selector, for another choice, though it was in the default box.
        QCOMPARE(window_->focusWidget(), selector(5));
    }

    void refusalGivesBackTheChannel() {
        applyCount(2);
        choose(1, trait::Red);
        choose(2, Dimmer);
        const kd4::EditingState before = state_;
        const std::size_t steps = window_->history().stepCount();
        choose(2, trait::Cyan);
        QCOMPARE(platform_.errors, QStringList{QStringLiteral("RGB and CMY can not occur simultaneously")});
        COMPARE_STATES(state_, before);
        QCOMPARE(selector(2)->currentIndex(), Dimmer);
        QCOMPARE(labelBox(2)->text(), QStringLiteral("Dimmer"));
        QCOMPARE(defaultBox(2)->text(), QStringLiteral("255"));
        QCOMPARE(window_->history().stepCount(), steps);
    }

    // The list may report one pick twice (it does with a screen reader running): one choice, one
    // refusal.
    void pickReportedTwiceRefusedOnce() {
        applyCount(2);
        choose(1, trait::Red);
        TraitSelector* box = selector(2);
        box->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(box->view()->window()));
        emit box->activated(trait::Cyan);
        emit box->activated(trait::Cyan);
        QCOMPARE(platform_.errors.size(), 1);
        // Opened again, the same pick is a choice of its own.
        box->showPopup();
        emit box->activated(trait::Cyan);
        QCOMPARE(platform_.errors.size(), 2);
    }

    void genericChannelShowsItsLabel() {
        applyCount(2);
        choose(1, trait::Generic);
        QCOMPARE(selector(1)->shownText(), QStringLiteral("Genric"));
        clearAndType(labelBox(1), QStringLiteral("Spot"));
        QCOMPARE(selector(1)->shownText(), QStringLiteral("Spot"));
        QCOMPARE(selector(1)->currentIndex(), int(trait::Generic));
        QCOMPARE(state_.traits[0], int(trait::Generic));

        choose(2, Pan);
        clearAndType(labelBox(2), QStringLiteral("Spot"));
        QCOMPARE(selector(2)->shownText(), QStringLiteral("Pan"));
        QVERIFY(platform_.errors.isEmpty());
    }

    // Choosing Generic Channel again for a channel that shows its label is a change: the label is
    // filled in anew.
    void genericChosenAgainRefills() {
        applyCount(1);
        choose(1, trait::Generic);
        clearAndType(labelBox(1), QStringLiteral("Spot"));
        choose(1, trait::Generic);
        QCOMPARE(labelBox(1)->text(), QStringLiteral("Genric"));
        QCOMPARE(selector(1)->shownText(), QStringLiteral("Genric"));
    }

    void selectorIgnoresTypedCharacters() {
        applyCount(1);
        TraitSelector* box = selector(1);
        QTest::keyClicks(box, QStringLiteral("Gd P"));
        QCOMPARE(box->currentIndex(), trait::None);
        QCOMPARE(labelBox(1)->text(), QString());
        // Nor does the open list jump to an item by its letters.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QTest::keyClicks(list, QStringLiteral("Gd"));
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(box->currentIndex(), trait::None);
    }

    // A wheel turned over a box on the way to another (the pointer resting on a closed trait
    // selector, the count box, the spinner) changes nothing of the profile.
    void wheelOverBoxesChangesNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("angle");
        for (const char* box : {"traitSelector1", "traitSelector2", "traitSelector3", "channelCountBox",
                                "countSpinner", "fixtureNameBox", "labelBox1", "defaultBox1"})
            for (const int angle : {120, -120})
                QTest::addRow("%s/%s", box, angle > 0 ? "up" : "down") << box << angle;
    }
    void wheelOverBoxesChangesNothing() {
        QFETCH(QString, box);
        QFETCH(int, angle);
        applyCount(3);
        choose(1, Pan);
        choose(2, trait::Red);
        choose(3, trait::Generic);
        clearAndType(labelBox(3), QStringLiteral("Spot"));
        QTest::keyClicks(page().fixtureNameBox, QStringLiteral("WASH"));
        const kd4::EditingState before = state_;

        QWidget* widget = page().findChild<QWidget*>(box);
        QVERIFY(widget);
        // The box and what it is made of (the spinner's two buttons).
        QList<QWidget*> targets = widget->findChildren<QWidget*>();
        targets << widget;
        for (QWidget* target : targets)
            turnWheel(target, angle);

        COMPARE_STATES(state_, before);
        QCOMPARE(selector(1)->currentIndex(), Pan);
        QCOMPARE(selector(2)->currentIndex(), int(trait::Red));
        QCOMPARE(selector(3)->shownText(), QStringLiteral("Spot"));
        QCOMPARE(page().channelCountBox->text(), QStringLiteral("3"));
        QVERIFY(platform_.errors.empty());
    }

    // The open list scrolls with the wheel; the trait changes only when an item is chosen.
    void wheelScrollsTheOpenList() {
        applyCount(1);
        choose(1, Pan);
        TraitSelector* box = selector(1);
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        list->scrollToTop();
        const int top = list->verticalScrollBar()->value();
        turnWheel(list->viewport(), -120);
        QVERIFY(list->verticalScrollBar()->value() > top);
        QCOMPARE(box->currentIndex(), Pan);
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(box->currentIndex(), Pan);
        QCOMPARE(state_.traits[0], Pan);
    }

    // On the closed selector the keys walk the list without changing the channel; the trait is
    // applied once, by Enter or when the keyboard leaves the box, as one step.
    void selectorKeysMoveTheChoice_data() {
        QTest::addColumn<QList<int>>("walk");
        QTest::addColumn<QString>("apply");  // "enter", "return", "tab", "escape"
        QTest::addColumn<int>("trait");      // the channel's trait afterwards
        QTest::addColumn<QString>("label");
        const QList<int> downTwice{Qt::Key_Down, Qt::Key_Down};
        QTest::newRow("downTwiceEnter") << downTwice << "enter" << PanFine << "PanFin";
        QTest::newRow("downTwiceReturn") << downTwice << "return" << PanFine << "PanFin";
        QTest::newRow("downTwiceLeft") << downTwice << "tab" << PanFine << "PanFin";
        QTest::newRow("downTwiceTakenBack") << downTwice << "escape" << int(trait::None) << "";
        QTest::newRow("endUpHome") << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_Down}
                                   << "enter" << Pan << "Pan   ";
        QTest::newRow("backToTheStart")
            << QList<int>{Qt::Key_Down, Qt::Key_Up} << "tab" << int(trait::None) << "";
    }
    void selectorKeysMoveTheChoice() {
        QFETCH(QList<int>, walk);
        QFETCH(QString, apply);
        QFETCH(int, trait);
        QFETCH(QString, label);
        applyCount(2);
        TraitSelector* box = selector(1);
        box->setFocus(Qt::TabFocusReason);
        const std::size_t steps = window_->history().stepCount();
        for (int key : walk)
            QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(state_.traits[0], int(trait::None));
        QCOMPARE(labelBox(1)->text(), QString());
        QCOMPARE(window_->history().stepCount(), steps);
        if (apply == "tab")
            QTest::keyClick(box, Qt::Key_Tab);
        else
            QTest::keyClick(box, apply == "enter"    ? Qt::Key_Enter
                                 : apply == "return" ? Qt::Key_Return
                                                     : Qt::Key_Escape);
        QCOMPARE(state_.traits[0], trait);
        QCOMPARE(box->currentIndex(), trait);
        QCOMPARE(labelBox(1)->text(), label);
        QCOMPARE(window_->history().stepCount(), steps + (trait == int(trait::None) ? 0 : 1));
        QVERIFY(platform_.errors.isEmpty());
    }

    // Walking past traits that the limits refuse costs nothing: only the one applied is checked.
    void walkPastRefusedTraits() {
        applyCount(2);
        choose(1, trait::Red);
        TraitSelector* box = selector(2);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Enter);
        QVERIFY(platform_.errors.isEmpty());
        QCOMPARE(state_.traits[1], int(trait::Generic));
        window_->undo();
        QCOMPARE(state_.traits[1], int(trait::None));
        QCOMPARE(labelBox(2)->text(), QString());
    }

    // The editor opens with the keyboard in the fixture name, where a profile begins.
    void focusStartsOnTheName() { QTRY_COMPARE(QApplication::focusWidget(), page().fixtureNameBox); }

    // Name and labels count the bytes the file holds; a character GBK lacks is refused.
    void nameAndLabelBytes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("letters") << "ABCDEFGHIJ"
                                 << "ABCDEFGH"
                                 << "ABCDEF";
        QTest::newRow("chineseTwoBytesEach") << "你好你好A"
                                             << "你好你好"
                                             << "你好你";
        QTest::newRow("mixed") << "A你好BCDE"
                               << "A你好BCD"
                               << "A你好B";
        QTest::newRow("noGbkFormRefused") << "Aก한B"
                                          << "AB"
                                          << "AB";
    }
    void nameAndLabelBytes() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, label);
        applyCount(1);
        typeText(page().fixtureNameBox, typed);
        typeText(labelBox(1), typed);
        QCOMPARE(page().fixtureNameBox->text(), name);
        QCOMPARE(labelBox(1)->text(), label);
        // The state holds the GBK bytes the file will hold.
        QCOMPARE(state_.fixtureName, kd4::toGbk(name).value());
        QCOMPARE(state_.labels[0], kd4::toGbk(label).value());
    }

    // The "----------" filled in for no trait is longer than a label may be typed: the box shows it
    // whole, lets it be deleted key by key, and takes nothing more until it fits.
    void longFilledLabelShortenedByKeys() {
        applyCount(1);
        choose(1, Pan);
        choose(1, trait::None);
        QLineEdit* box = labelBox(1);
        QCOMPARE(box->text(), QStringLiteral("----------"));
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("---------"));
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(box->text(), QStringLiteral("---------"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QCOMPARE(box->text(), QStringLiteral("----xy"));
        QCOMPARE(state_.labels[0], std::string("----xy"));
    }

    void pastedLabelWithoutGbkFormRefused() {
        applyCount(1);
        QTest::keyClicks(labelBox(1), QStringLiteral("Spot"));
        QGuiApplication::clipboard()->setText(QStringLiteral("ก"));
        QTest::keySequence(labelBox(1), QKeySequence::Paste);
        QCOMPARE(labelBox(1)->text(), QStringLiteral("Spot"));
        QCOMPARE(state_.labels[0], std::string("Spot"));
    }
};

QTEST_MAIN(TestFixturePage)
#include "tst_fixture_page.moc"
