/*
 * Drives the editor with simulated keys and clicks and checks what Qt's accessibility interfaces
 * report about it. Most tests open a Session, let showWith set the channels and switch to a page,
 * then walk the accessible tree or press keys. For events, a Listening object routes the grids'
 * events to record, which copies them into one shared list that spoken and announcementsOf filter.
 * It must therefore exist before the key whose events a test expects, and tests clear the list
 * between steps. Tests that depend on keyboard focus first verify that the session is active.
 */
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "app/import_mode_dialog.h"
#include "fake_platform.h"
#include "fixture_controls.h"
#include "gui/fixture/fixture_page.h"
#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/system_colours.h"
#include "gui/widgets/value_grid_accessible.h"
#include "profile_states.h"
#include "table_session.h"

using namespace kd4::trait;
using kd4::ValueGrid;

namespace {

// What a test keeps of an event the grids sent: the event itself lives only while it is sent.
struct Announcement {
    QAccessible::Event type;
    // Kept for comparing identity with a widget of the running test; the entry does not own it.
    QObject* object;
    // The index that the event carries; for a cell or header of a grid it is the one that the
    // grid's indexOfChild gives.
    int child;
    QString name;    // of the part the event is about
    QVariant value;  // of a value change
};

// One list for the whole program. Its entries outlive the Listening that collected them and stay
// until the next one starts or a test clears them.
QList<Announcement>& announcements() {
    static QList<Announcement> list;
    return list;
}

void record(QAccessibleEvent* event) {
    // The name is read while the event is being sent, so the copy keeps what the part was called
    // at that moment even if it is renamed later.
    QAccessibleInterface* part = event->accessibleInterface();
    // The cast is valid for this event type alone; other events store an invalid QVariant.
    const QVariant value = event->type() == QAccessible::ValueChanged
                               ? static_cast<QAccessibleValueChangeEvent*>(event)->value()
                               : QVariant();
    announcements() << Announcement{event->type(), event->object(), event->child(),
                                    part ? part->text(QAccessible::Name) : QString(), value};
}

// The headless platform has no accessibility, so the grids' events go to the recorder while a test
// listens.
struct Listening {
    Listening() {
        // Entries of an earlier test are dropped before the sink is set, so that counts start from
        // zero.
        announcements().clear();
        kd4::accessibility::setEventSink(record);
    }
    // Unsets the sink whoever set it, so two of these must not overlap: the end of the inner one
    // would also silence the outer one. The recorded list stays readable afterwards.
    ~Listening() { kd4::accessibility::setEventSink(nullptr); }
};

// What the notifications shown said, in order: each is spoken as it appears.
QStringList spoken() {
    QStringList texts;
    for (const Announcement& a : announcements())
        if (a.type == QAccessible::ObjectShow) texts << a.name;
    return texts;
}

// Keeps the order in which the events were sent, so tests can tell by index which came first.
QList<Announcement> announcementsOf(QAccessible::Event type) {
    QList<Announcement> found;
    for (const Announcement& a : announcements())
        if (a.type == type) found << a;
    return found;
}

// The channels as the fixture page leaves them, then `target` shown by its button.
void showWith(Session& session, const QList<int>& traits, Target target) {
    session.state = withChannels(traits);
    // The state was replaced without the page's knowledge, so the page has to read it again before
    // anything on it is looked at or pressed.
    session.window.fixturePage->refresh();
    // A new session already shows the fixture page, so that target needs no press.
    if (target != Target::Fixture) session.press(target);
}

// Every part of the accessible tree below `root`, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& parts) {
    // A null child is skipped together with what would lie below it. The root itself is not added
    // to the list.
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i)) {
            // The parent goes in before its children, which keeps the list in the order of the
            // tree.
            parts << child;
            collect(child, parts);
        }
}

QList<QAccessibleInterface*> treeOf(QWidget* page) {
    QList<QAccessibleInterface*> parts;
    collect(QAccessible::queryAccessibleInterface(page), parts);
    return parts;
}

// The roles that take input or a press. Tables, headers and captions fall outside, so
// everyInputNamed can count boxes without them.
bool isInput(QAccessible::Role role) {
    return role == QAccessible::PushButton || role == QAccessible::EditableText ||
           role == QAccessible::ComboBox || role == QAccessible::Cell || role == QAccessible::SpinBox;
}

QAccessibleInterface* accessibleOf(ValueGrid* grid) {
    return QAccessible::queryAccessibleInterface(grid);
}

// Needs a widget with the keyboard focus. Inside a grid that widget is the cell's line edit, which
// carries the name of its cell, so the result reads like "CH1 R---1, step 7".
QString focusName() {
    return QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name);
}

QStringList cellNames(const QString& header, int steps) {
    QStringList names;
    // Names count steps from 1 while the grid's indices count from 0: cellNames("CH2 Show1", 12)
    // runs from "CH2 Show1, step 1" to "CH2 Show1, step 12".
    for (int s = 1; s <= steps; ++s)
        names << QStringLiteral("%1, step %2").arg(header).arg(s);
    return names;
}

// The traits that open the first two columns of each table, with one channel of another trait before
// them, so that the first column shows "CH2".
QList<int> twoColumnsAfterAPan(Table table) {
    const auto [first, second] = twoColumnsOf(table);
    // Pan opens no table column but takes channel 1, so the pair lands on channels 2 and 3. For
    // the cmy grid the result is Pan, Cyan, Magenta, and the first header reads "CH2 C---1".
    return {Pan, first, second};
}

// Traits that put every column of a table in use.
QList<int> allColumnsOf(Table table) {
    // Repeats a group of traits: times({Red, Green}, 2) gives Red, Green, Red, Green.
    const auto times = [](const QList<int>& traits, int n) {
        QList<int> all;
        for (int i = 0; i < n; ++i)
            all += traits;
        return all;
    };
    switch (table) {
        case Table::ColourMix:
            // Six traits four times make 24 channels, one for each of the grid's 24 columns.
            return times({Red, Green, Blue, White, Amber, UV}, 4);
        case Table::Cmy:
        case Table::Wheel:
            // Sixteen channels fill both grids of the page: twelve columns of cmy and four of
            // wheel.
            return times({Cyan, Magenta, Yellow, Color}, 4);
        case Table::Gobo:
        case Table::Show:
            // Five gobo channels and four show channels fill the page's two grids, nine columns in
            // all.
            return times({GoboWheel}, 5) + times({Show}, 4);
    }
    // None of the five grids gets here; the return covers a value outside the enumeration.
    return {};
}

}  // namespace

// The editor as a screen reader and a keyboard meet it: what each box is called and what it takes,
// the grids as tables, the order Tab goes in, and the keys that move and press.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Boxes of every page found in its accessible tree by name, with their role and their rule.
    void names_data() {
        QTest::addColumn<Target>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("description");
        // Roles travel through the data table as int, so the test casts the role it finds before
        // comparing.
        const int button = QAccessible::PushButton, edit = QAccessible::EditableText;
        const std::array pages = {std::pair{"fixture", Target::Fixture},
                                  std::pair{"colourMix", Target::ColourMix}, std::pair{"cmy", Target::Cmy},
                                  std::pair{"goboShow", Target::GoboShow}};
        // Four pages by seven buttons give 28 rows. The button of the page on screen is expected
        // in the tree as well, although tabOrder shows that Tab passes it by.
        for (const auto& [pageName, page] : pages)
            for (const char* spoken : {"Fixture Properties", "RGBWAU", "CMY and colour wheel",
                                       "Gobo and show", "Open", "Save", "Save Fixture As"})
                QTest::addRow("%s/%s", pageName, spoken) << page << spoken << button << "";
        QTest::newRow("fixture/name") << Target::Fixture << "Fixture name" << edit << "up to 8 characters";
        QTest::newRow("fixture/count")
            << Target::Fixture << "Number of Channels" << int(QAccessible::SpinBox) << "0 to 36";
        QTest::newRow("fixture/countUp") << Target::Fixture << "Number of Channels up" << button << "";
        QTest::newRow("fixture/countDown") << Target::Fixture << "Number of Channels down" << button << "";
        // The selectors' names tell their traits: channel 1 Red, channel 5 Show, the others Pan.
        const std::array traitNames = {std::pair{1, "Red"}, std::pair{5, "Show"}, std::pair{12, "Pan"},
                                       std::pair{13, "Pan"}, std::pair{36, "Pan"}};
        // Channels 1 and 36 are the two ends of the list, 5 is the last one with a table trait,
        // and 12 and 13 are neighbours in the middle.
        for (const auto& [channel, traitName] : traitNames) {
            const QString prefix = QStringLiteral("Channel %1 ").arg(channel);
            QTest::addRow("fixture/trait%d", channel)
                << Target::Fixture << prefix + "trait: " + traitName << int(QAccessible::ComboBox) << "";
            QTest::addRow("fixture/label%d", channel)
                << Target::Fixture << prefix + "label" << edit << "up to 6 characters";
            QTest::addRow("fixture/default%d", channel)
                << Target::Fixture << prefix + "default" << edit << "0 to 255";
        }
        // The CH numbers in the rows below follow from the order of the traits in names(): Red is
        // channel 1, Cyan 2, Color 3, GoboWheel 4 and Show 5. A column that no channel feeds reads
        // CHX.
        const int table = QAccessible::Table, cell = QAccessible::Cell;
        QTest::newRow("colourMix/grid") << Target::ColourMix << "RGBWAU" << table << "";
        QTest::newRow("colourMix/corner")
            << Target::ColourMix << "Corner box" << edit << "0 to 255, not part of the profile";
        QTest::newRow("colourMix/firstCell")
            << Target::ColourMix << "CH1 R---1, step 1" << cell << "0 to 255";
        // One Red channel opens the first column alone, so the last of the 24 columns is idle; it
        // still needs a name and its rule.
        QTest::newRow("colourMix/lastCell")
            << Target::ColourMix << "CHX U---4, step 24" << cell << "0 to 255";
        QTest::newRow("cmy/grid") << Target::Cmy << "CMY" << table << "";
        QTest::newRow("cmy/cell") << Target::Cmy << "CH2 C---1, step 5" << cell << "0 to 255";
        QTest::newRow("cmy/wheelGrid") << Target::Cmy << "C_W" << table << "";
        QTest::newRow("cmy/wheelCell") << Target::Cmy << "CH3 C_W1, step 24" << cell << "0 to 255";
        QTest::newRow("goboShow/goboGrid") << Target::GoboShow << "Gobo" << table << "";
        QTest::newRow("goboShow/goboCell") << Target::GoboShow << "CH4 Gobo1, step 7" << cell << "0 to 255";
        QTest::newRow("goboShow/showGrid") << Target::GoboShow << "Show" << table << "";
        QTest::newRow("goboShow/showCell") << Target::GoboShow << "CH5 Show1, step 12" << cell << "0 to 255";
        QTest::newRow("goboShow/idleShowCell")
            << Target::GoboShow << "CHX Show4, step 1" << cell << "0 to 255";
    }
    void names() {
        QFETCH(Target, page);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, description);
        Session session;
        // The order matters, since each of these opens the first column of one grid and its place
        // becomes the CH number in the expected names.
        QList<int> traits{Red, Cyan, Color, GoboWheel, Show};
        // The rest is filled up with Pan so that rows for high channels, such as 36, find a
        // selector, a label and a default box.
        while (traits.size() < kd4::kChannelCount)
            traits << Pan;
        showWith(session, traits, page);
        QList<QAccessibleInterface*> found;
        // The name alone would not do: on the RGBWAU page both a toolbar button and the grid are
        // called RGBWAU, and the role tells them apart.
        for (QAccessibleInterface* part : treeOf(session.page(page)))
            if (part->text(QAccessible::Name) == name && int(part->role()) == role) found << part;
        // Exactly one: zero means that the box cannot be found by its name, two that a listener
        // could not tell which one is meant.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0]->text(QAccessible::Description), description);
    }

    // No input on any page is known by its role alone; the count shows that the walk reached them all.
    void everyInputNamed_data() {
        QTest::addColumn<Target>("page");
        QTest::addColumn<int>("inputs");
        // Seven toolbar buttons, the name and count boxes, the two count buttons, and a selector,
        // label and default for each of 36 channels: 7 + 2 + 2 + 108 = 119.
        QTest::newRow("fixture") << Target::Fixture << 7 + 2 + 2 + 36 * 3;
        // Seven buttons, the corner box and 24 columns of 24 steps: 7 + 1 + 576 = 584.
        QTest::newRow("colourMix") << Target::ColourMix << 7 + 1 + 24 * 24;
        // Seven buttons, twelve cmy columns and four wheel columns of 24 steps each: 7 + 288 + 96
        // = 391.
        QTest::newRow("cmy") << Target::Cmy << 7 + 12 * 24 + 4 * 24;
        // Gobo columns have 24 steps but show columns 12: 7 + 120 + 48 = 175.
        QTest::newRow("goboShow") << Target::GoboShow << 7 + 5 * 24 + 4 * 12;
    }
    void everyInputNamed() {
        QFETCH(Target, page);
        QFETCH(int, inputs);
        Session session;
        // With Pan alone no table column is in use, so the test also proves that idle cells are in
        // the tree and have names.
        showWith(session, QList<int>(kd4::kChannelCount, Pan), page);
        int count = 0;
        for (QAccessibleInterface* part : treeOf(session.page(page))) {
            if (!isInput(part->role())) continue;
            ++count;
            // A box without a name cannot be reported by name, so a failure prints its value
            // instead.
            QVERIFY2(!part->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(part->text(QAccessible::Value)));
        }
        QCOMPARE(count, inputs);
    }

    // A trait selector tells its trait in its name and value, channel 1 as every other; a choice
    // moved with the keys is said at once, and what applying it did is said after.
    void traitSelectorTellsItsTrait_data() {
        QTest::addColumn<int>("channel");
        QTest::newRow("firstChannel") << 1;
        QTest::newRow("lastChannel") << 3;
    }
    void traitSelectorTellsItsTrait() {
        QFETCH(int, channel);
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red, Pan, Pan}, Target::Fixture);
        kd4::TraitSelector* selector = traitSelector(*session.window.fixturePage, channel);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(selector);
        const QString trait = channel == 1 ? "Red" : "Pan";
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("Channel %1 trait: %2").arg(channel).arg(trait));
        QCOMPARE(iface->text(QAccessible::Value), trait);

        // Focus moves before the listening starts, so that the events of its arrival are not
        // counted among those of the key.
        selector->setFocus(Qt::TabFocusReason);
        const Listening listening;
        // Down changes the choice without applying it; the result is said after Enter further
        // down.
        QTest::keyClick(selector, Qt::Key_Down);
        const QString next = selector->currentText();
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("Channel %1 trait: %2").arg(channel).arg(next));
        const QList<Announcement> names = announcementsOf(QAccessible::NameChanged);
        // One event for one key press: a second would make a screen reader repeat itself.
        QCOMPARE(names.size(), 1);
        QCOMPARE(names[0].object, selector);
        // value(0) yields an empty entry when nothing was recorded, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(announcementsOf(QAccessible::ValueChanged).value(0).value, QVariant(next));
        QCOMPARE(spoken(), QStringList{next});
        QTest::keyClick(selector, Qt::Key_Enter);
        // The second text is the one that Enter added; the first is still the choice itself. The
        // label is compared without its padding, since labels in the state can end in spaces.
        QCOMPARE(spoken().value(1),
                 QStringLiteral("Channel %1 trait %2: label %3, default %4")
                     .arg(channel)
                     .arg(next, QString::fromStdString(session.state.labels[channel - 1]).trimmed(),
                          QString::fromStdString(session.state.defaults[channel - 1].text)));
    }

    // A refused choice is followed by what the channel has again.
    void refusedTraitSaysWhatStays() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red, Dimmer}, Target::Fixture);
        // Gives channel 2 a known label and default, so that the text said after the refusal can
        // be checked word for word.
        session.state.labels[1] = "Dimmer";
        session.state.defaults[1] = {"255", false};
        session.window.fixturePage->refresh();
        const Listening listening;
        chooseTrait(*session.window.fixturePage, 2, Cyan);
        // The platform records information boxes and questions in the same list, so a size of one
        // also means that no other box came up.
        QCOMPARE(session.platform.errors.size(), 1);
        // Moving the choice may have been said first, so the last text is the one checked.
        QCOMPARE(spoken().last(), QString("Channel 2 trait back to Dimmer: label Dimmer, default 255"));
    }

    // The count box is a spin button whose value is its number; a step tells the new value.
    void countBoxIsASpinButton() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Pan, Pan}, Target::Fixture);
        QLineEdit* box = session.window.fixturePage->channelCountBox;
        session.window.fixturePage->spinnerSetFromCode();
        session.window.fixturePage->refresh();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        // Two channels were set, so the box starts at 2 and one press of Up has to report 3.
        QCOMPARE(iface->valueInterface()->currentValue(), QVariant(2));
        QCOMPARE(iface->valueInterface()->maximumValue(), QVariant(36));
        box->setFocus(Qt::TabFocusReason);
        const Listening listening;
        QTest::keyClick(box, Qt::Key_Up);
        QList<QVariant> values;
        // Other widgets may report changes for the same key, so events are kept by object. The
        // comparison below then allows one event for the step and no more.
        for (const Announcement& a : announcementsOf(QAccessible::ValueChanged))
            if (a.object == box) values << a.value;
        QCOMPARE(values, QList<QVariant>{QVariant(3)});
    }

    // A cell's value in words: its number, empty, or not used while idle; read as its text.
    void cellValueWords() {
        Session session;
        // A single Red channel puts column 0 in use and leaves column 1 idle, which gives a cell
        // for each of the three wordings.
        showWith(session, {Red}, Target::ColourMix);
        session.cell(Table::ColourMix, 0, 0).text = "128";
        session.cell(Table::ColourMix, 0, 1).text = "";
        // The texts were written straight into the state, so the page has to be refreshed to take
        // them up.
        session.window.currentPage().refresh();
        QAccessibleTableInterface* table = accessibleOf(session.grid(Table::ColourMix))->tableInterface();
        // The tuples hold step, column and words. The table interface takes the row first, which
        // is the step, whereas session.cell takes the column first.
        for (const auto& [step, column, words] :
             {std::tuple{0, 0, "128"}, std::tuple{1, 0, "empty"}, std::tuple{0, 1, "not used"}}) {
            QAccessibleInterface* cell = table->cellAt(step, column);
            QCOMPARE(cell->text(QAccessible::Value), QString(words));
            QAccessibleTextInterface* text = cell->textInterface();
            QVERIFY(text);
            // The same words must come through the text interface, read from 0 to its full
            // character count, for readers that use it instead of the value.
            QCOMPARE(text->text(0, text->characterCount()), QString(words));
        }
    }

    // Once the keyboard leaves the grid, no cell is focused for assistive technology, and a cell
    // left before its arrival was told is never told.
    void cellFocusEndsWithTheGrid() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red}, Target::ColourMix);
        ValueGrid* grid = session.grid(Table::ColourMix);
        // Row 3 and column 0 are the cell that enter reaches on the next line, where the column
        // comes first.
        QAccessibleInterface* cell = accessibleOf(grid)->tableInterface()->cellAt(3, 0);
        session.enter(Table::ColourMix, 0, 3);
        QVERIFY(cell->state().focused);
        const Listening listening;
        // Moves to the next step, but the cell's arrival is told later, after the keys are
        // handled. Moving focus to the button before the event loop runs puts the departure ahead
        // of that announcement.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        session.window.colourMixPage->fixtureButton->setFocus(Qt::TabFocusReason);
        // Runs what is still waiting; an announcement that ignored the departure would show up
        // here.
        QCoreApplication::processEvents();
        QVERIFY(announcementsOf(QAccessible::Focus).isEmpty());
        QVERIFY(!cell->state().focused);
        // Both the cell first entered and the one reached with Down must have given up the focus
        // state.
        QVERIFY(!accessibleOf(grid)->tableInterface()->cellAt(4, 0)->state().focused);
        // The grid may report no focused child or some other part, as long as it is not a cell.
        QVERIFY(accessibleOf(grid)->focusChild() == nullptr ||
                accessibleOf(grid)->focusChild()->role() != QAccessible::Cell);
    }

    // What the grid's keys did is said: a selection, a character refused, a value kept in range,
    // a paste, an undo and a redo; F6 and Ctrl+Tab leave for the toolbar.
    void gridResultsSaid() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red, Green}, Target::ColourMix);
        QLineEdit* editor = session.enter(Table::ColourMix, 0, 2);
        const Listening listening;
        // Starting from step 3 of the first column, Shift+Down adds step 4 and Shift+Right then
        // adds the second column. Each key is expected to say the whole selection as it stands.
        QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(spoken(), (QStringList{"selected steps 3 to 4 of CH1 R---1",
                                        "selected steps 3 to 4 of CH1 R---1 to CH2 G---1"}));
        // Escape drops the selection, so that the typing below concerns the one cell being edited.
        QTest::keyClick(editor, Qt::Key_Escape);
        announcements().clear();
        editor->selectAll();
        // The third digit makes 300, which is above 255 and is replaced by 255; the 9 after it
        // would make 2559 and is refused. The four keys thus give two texts.
        QTest::keyClicks(editor, "3009");
        QCOMPARE(spoken(), (QStringList{"kept as 255", "refused: 0 to 255"}));
        announcements().clear();
        // Tabs separate columns and line ends separate steps, so this is two steps by two columns;
        // the final line end does not count as a third step.
        QGuiApplication::clipboard()->setText("7\t8\n9\t10\n");
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spoken(), QStringList{"pasted 2 steps by 2 columns from step 3 of CH1 R---1"});
        announcements().clear();
        // Undo and redo go to whichever widget has the focus at that moment, as they would from a
        // real keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(spoken(),
                 (QStringList{"undone: RGBWAU page, step 3, R---1", "redone: RGBWAU page, step 3, R---1"}));
        for (const QKeySequence& leave : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)}) {
            // The cell is entered anew in each round because the key before it left the grid for
            // the toolbar.
            session.enter(Table::ColourMix, 1, 5);
            QTest::keySequence(QApplication::focusWidget(), leave);
            // The fixture button is the first on this page's toolbar that Tab can reach.
            QCOMPARE(QApplication::focusWidget(), session.window.colourMixPage->fixtureButton);
        }
    }

    // A page switch says which page is shown.
    void pageSwitchSaid() {
        Session session;
        QVERIFY(session.active);
        session.state = withChannels({Red});
        session.window.fixturePage->refresh();
        const Listening listening;
        session.press(Target::ColourMix);
        // Looks for the text among all that was said, so other notifications of the same switch do
        // not break the test.
        QVERIFY(spoken().contains("RGBWAU page"));
        session.press(Target::Fixture);
        QVERIFY(spoken().contains("Fixture page"));
    }

    // What an Open or an import read is said: the file and its channels.
    void openAndImportSaid() {
        kd4::EditingState state;
        // A Session would not do here, because its RecordingPlatform refuses each read. This
        // platform serves the bytes put into its files under invented paths.
        FakePlatform platform;
        kd4::MainWindow window(state, platform);
        platform.files["/profiles/demo.LDF"] = profile_states::expectedFile("demo.LDF").toStdString();
        QFile definition(QStringLiteral(KD4_TEST_DATA "/modes_one.qxf"));
        QVERIFY(definition.open(QIODevice::ReadOnly));
        platform.files["/fixtures/modes_one.qxf"] = definition.readAll().toStdString();
        const Listening listening;
        window.openFile(QStringLiteral("/profiles/demo.LDF"));
        // The text is expected to hold the file's name without its folder, and the number of
        // channels that the profile has.
        QCOMPARE(spoken(), QStringList{"opened demo.LDF: 8 channels"});
        announcements().clear();
        window.openFile(QStringLiteral("/fixtures/modes_one.qxf"));
        QCOMPARE(spoken(),
                 QStringList{QStringLiteral("imported modes_one.qxf: %1 channels").arg(state.shownCount)});
        // The expected text above takes its count from the state, so an import that read nothing
        // would match with "0 channels"; this check rules that out.
        QVERIFY(state.shownCount > 0);
    }

    // The list of the import's mode dialog says what it offers; its modes are its items.
    void modeDialogList() {
        kd4::Definition definition;
        // Two modes without content are enough, since the test looks at the list and its items
        // alone.
        definition.modes = {{QStringLiteral("Basic"), {}}, {QStringLiteral("Extended"), {}}};
        kd4::ImportModeDialog dialog(definition, 1, nullptr);
        auto* list = dialog.findChild<QListWidget*>();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(iface->text(QAccessible::Name), QString("Mode to import"));
        QList<QAccessibleInterface*> parts;
        collect(iface, parts);
        QStringList items;
        for (QAccessibleInterface* part : parts)
            if (part->role() == QAccessible::ListItem) items << part->text(QAccessible::Name);
        QCOMPARE(items.size(), 2);
        // An item may say more after the mode's name, so its beginning is compared.
        QVERIFY(items[1].startsWith(QStringLiteral("Extended")));
    }

    // The captions of the fixture line are the labels of their boxes.
    void buddies_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        // The caption on screen ends in a full-width colon, which the box's own accessible name,
        // checked in names(), leaves out.
        QTest::newRow("name") << "fixtureNameBox"
                              << "Fixture name：";
        QTest::newRow("count") << "channelCountBox"
                               << "Number of Channels：";
    }
    void buddies() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        Session session;
        QAccessibleInterface* edit =
            QAccessible::queryAccessibleInterface(session.window.fixturePage->findChild<QLineEdit*>(box));
        // Asks the box for the widgets that label it. Exactly one is expected, so a box without a
        // caption and a box with two both fail.
        const auto labels = edit->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), caption);
    }

    // Each grid is a table of its steps and columns; a cell knows its place, its headers, its value
    // and whether it is in use, and the tree leads to it and back.
    void gridTable_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("firstHeader");
        QTest::addColumn<QString>("lastCell");
        // The first header reads CH2 because twoColumnsAfterAPan puts a Pan on channel 1. The last
        // column stays idle with just two columns open, hence CHX in each last cell.
        QTest::newRow("colourMix") << Table::ColourMix << 24 << 24 << "CH2 R---1"
                                   << "CHX U---4, step 24";
        QTest::newRow("cmy") << Table::Cmy << 12 << 24 << "CH2 C---1"
                             << "CHX Y---4, step 24";
        QTest::newRow("wheel") << Table::Wheel << 4 << 24 << "CH2 C_W1"
                               << "CHX C_W4, step 24";
        QTest::newRow("gobo") << Table::Gobo << 5 << 24 << "CH2 Gobo1"
                              << "CHX Gobo5, step 24";
        // The show grid is the one with 12 steps, so its last row differs from the others.
        QTest::newRow("show") << Table::Show << 4 << 12 << "CH2 Show1"
                              << "CHX Show4, step 12";
    }
    void gridTable() {
        QFETCH(Table, table);
        QFETCH(int, columns);
        QFETCH(int, steps);
        QFETCH(QString, firstHeader);
        QFETCH(QString, lastCell);
        Session session;
        showWith(session, twoColumnsAfterAPan(table), session.pageOf(table));
        ValueGrid* grid = session.grid(table);
        // Empties the column first, so that step 5 is the one cell with a number and step 6 can
        // serve as the empty case below.
        session.fillColumn(table, 0, steps, "");
        session.cell(table, 0, 4).text = "17";
        session.window.currentPage().refresh();

        QAccessibleInterface* iface = accessibleOf(grid);
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface* tableIface = iface->tableInterface();
        QVERIFY(tableIface);
        QCOMPARE(tableIface->rowCount(), steps);
        QCOMPARE(tableIface->columnCount(), columns);
        // The children are one header per column and, for each step, a row header and its cells.
        // For colourMix that is 24 + 24 * 25 = 624, for show 4 + 12 * 5 = 64.
        QCOMPARE(iface->childCount(), columns + steps * (columns + 1));
        QCOMPARE(tableIface->columnDescription(0), firstHeader);
        QCOMPARE(tableIface->rowDescription(4), QString("Step 5"));
        // One past the last row and one past the last column must both give null rather than a
        // neighbouring cell.
        QVERIFY(!tableIface->cellAt(steps, 0));
        QVERIFY(!tableIface->cellAt(0, columns));

        QAccessibleInterface* cell = tableIface->cellAt(4, 0);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), firstHeader + ", step 5");
        QCOMPARE(cell->text(QAccessible::Value), QString("17"));
        QCOMPARE(cell->valueInterface()->currentValue(), QVariant(17));
        // An empty cell has an invalid value, not 0, which would be a real setting.
        QCOMPARE(tableIface->cellAt(5, 0)->valueInterface()->currentValue(), QVariant());
        QVERIFY(!cell->state().disabled);
        QVERIFY(cell->state().focusable);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QCOMPARE(place->rowIndex(), 4);
        QCOMPARE(place->columnIndex(), 0);
        // The way from the cell to its table must lead to the same interface object that the test
        // started from.
        QCOMPARE(place->table(), iface);
        QCOMPARE(place->columnHeaderCells().size(), 1);
        QCOMPARE(place->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
        QCOMPARE(place->columnHeaderCells()[0]->text(QAccessible::Name), firstHeader);
        QCOMPARE(place->rowHeaderCells()[0]->role(), QAccessible::RowHeader);
        QCOMPARE(place->rowHeaderCells()[0]->text(QAccessible::Name), QString("Step 5"));

        QCOMPARE(cell->parent(), iface);
        // The index that the grid gives for a cell must lead back to that cell, since events
        // identify cells by this index.
        QCOMPARE(iface->child(iface->indexOfChild(cell)), cell);
        // Accessible rectangles are in screen coordinates, while cellRect is relative to the grid
        // and takes the column before the step.
        QCOMPARE(cell->rect(), QRect(grid->mapToGlobal(grid->cellRect(0, 4).topLeft()),
                                     QSize(grid->cellRect(0, 4).size())));
        // The reverse lookup: the point at the cell's centre must find the same cell, as when a
        // reader follows the mouse.
        QCOMPARE(iface->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);

        QAccessibleInterface* last = tableIface->cellAt(steps - 1, columns - 1);
        QCOMPARE(last->text(QAccessible::Name), lastCell);
        // An idle cell is reported as disabled and offers no actions, so a reader cannot be led
        // into it.
        QVERIFY(last->state().disabled);
        QVERIFY(last->actionInterface()->actionNames().isEmpty());
    }

    // A rectangle selected with Shift and the arrows is the table's selection; the cell being edited
    // alone is none.
    void selection() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red, Green}, Target::ColourMix);
        QAccessibleTableInterface* table = accessibleOf(session.grid(Table::ColourMix))->tableInterface();
        QLineEdit* editor = session.enter(Table::ColourMix, 0, 2);
        // The cell is open in the editor, yet the table reports no selection until Shift extends
        // it.
        QCOMPARE(table->selectedCellCount(), 0);
        QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        // Steps 3 and 4 in two columns make four cells. The checks below take the far corner of
        // that block and the cell right under it.
        QCOMPARE(table->selectedCellCount(), 4);
        QVERIFY(table->cellAt(3, 1)->tableCellInterface()->isSelected());
        QVERIFY(table->cellAt(3, 1)->state().selected);
        QVERIFY(!table->cellAt(4, 1)->tableCellInterface()->isSelected());
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(table->selectedCellCount(), 0);
    }

    // A screen reader's "set focus" on a cell puts the keyboard there.
    void focusActionEntersCell() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red}, Target::ColourMix);
        ValueGrid* grid = session.grid(Table::ColourMix);
        QAccessibleInterface* cell = accessibleOf(grid)->tableInterface()->cellAt(6, 0);
        cell->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        // A cell's number is its column times the steps per column plus its step: 0 * 24 + 6 = 6,
        // which the name counts as step 7.
        QCOMPARE(grid->currentCell(), 6);
        QVERIFY(cell->state().focused);
        QCOMPARE(accessibleOf(grid)->focusChild(), cell);
        QCOMPARE(focusName(), QString("CH1 R---1, step 7"));
    }

    // Each move of the keyboard between cells tells assistive technology which cell has the focus.
    void focusEventOnCellMove_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("from");  // column, step
        QTest::addColumn<QPoint>("to");
        for (const auto& [name, table] : kTables) {
            // The points hold the column in x and the step in y, so Down and Up change y, and
            // Right and Left change x.
            QTest::addRow("%s/down", name) << table << int(Qt::Key_Down) << QPoint(0, 2) << QPoint(0, 3);
            QTest::addRow("%s/up", name) << table << int(Qt::Key_Up) << QPoint(1, 2) << QPoint(1, 1);
            QTest::addRow("%s/right", name) << table << int(Qt::Key_Right) << QPoint(0, 7) << QPoint(1, 7);
            QTest::addRow("%s/left", name) << table << int(Qt::Key_Left) << QPoint(1, 0) << QPoint(0, 0);
            // Tab moves down the column as Down does, here from step index 4 to 5.
            QTest::addRow("%s/tab", name) << table << int(Qt::Key_Tab) << QPoint(0, 4) << QPoint(0, 5);
        }
    }
    void focusEventOnCellMove() {
        QFETCH(Table, table);
        QFETCH(int, key);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Session session;
        QVERIFY(session.active);
        showWith(session, twoColumnsAfterAPan(table), session.pageOf(table));
        ValueGrid* grid = session.grid(table);
        QLineEdit* editor = session.enter(table, from.x(), from.y());
        // With the whole text selected, Left and Right leave the cell at once; with the cursor
        // inside the text they would move the cursor instead.
        editor->selectAll();
        const Listening listening;
        QTest::keyClick(editor, Qt::Key(key));

        // Cells are numbered column by column: column 1, step 7 is 1 * 24 + 7 = 31 in the gobo
        // grid but 1 * 12 + 7 = 19 in the show grid.
        const int cell = to.x() * grid->stepCount() + to.y();
        QCOMPARE(grid->currentCell(), cell);
        // Told once the keys are handled, so that it comes after Qt's own focus events.
        QTRY_COMPARE(announcementsOf(QAccessible::Focus).size(), 1);
        const QList<Announcement> focus = announcementsOf(QAccessible::Focus);
        // The event is sent for the grid as the object and picks out the cell by child index, so
        // both are checked.
        QCOMPARE(focus[0].object, grid);
        QAccessibleInterface* expected = accessibleOf(grid)->tableInterface()->cellAt(to.y(), to.x());
        QCOMPARE(focus[0].child, accessibleOf(grid)->indexOfChild(expected));
        QCOMPARE(focus[0].name, expected->text(QAccessible::Name));
        QVERIFY(expected->state().focused);
        QCOMPARE(accessibleOf(grid)->focusChild(), expected);
        // The box the keys go into is named as its cell.
        QCOMPARE(editor->accessibleName(), expected->text(QAccessible::Name));
        QCOMPARE(editor->accessibleDescription(), QString("0 to 255"));
    }

    // A value typed, a build that opens a column: the cells and headers that changed say so.
    void changeEvents() {
        Session session;
        QVERIFY(session.active);
        // Pan comes first so that Red is channel 2, and the header that the build opens reads CH2.
        session.state = withChannels({Pan, Red});
        {
            // The block ends this listener before the next one is created; otherwise its end would
            // unset the sink of the second.
            const Listening listening;
            QTest::mouseClick(session.window.fixturePage->colourMixButton, Qt::LeftButton);
            ValueGrid* grid = session.grid(Table::ColourMix);
            QAccessibleInterface* iface = accessibleOf(grid);
            QAccessibleInterface* header =
                iface->tableInterface()->cellAt(0, 0)->tableCellInterface()->columnHeaderCells()[0];
            const QList<Announcement> names = announcementsOf(QAccessible::NameChanged);
            // The one column that opened renames its header and its 24 cells, with the header
            // first; columns that stay idle must not report.
            QCOMPARE(names.size(), 1 + 24);
            QCOMPARE(names[0].child, iface->indexOfChild(header));
            QCOMPARE(names[0].name, QString("CH2 R---1"));
            QCOMPARE(names[24].name, QString("CH2 R---1, step 24"));
            // The 24 cells went from idle to in use. The header has no such state to change, so
            // the count is one less than for the names.
            QCOMPARE(announcementsOf(QAccessible::StateChanged).size(), 24);
        }
        const Listening listening;
        QLineEdit* editor = session.enter(Table::ColourMix, 0, 3);
        editor->selectAll();
        QTest::keyClicks(editor, "42");
        const QList<Announcement> values = announcementsOf(QAccessible::ValueChanged);
        // Each digit is a change of its own: first 4, then 42, so the second entry holds the final
        // value.
        QCOMPARE(values.size(), 2);
        QCOMPARE(values[1].name, QString("CH2 R---1, step 4"));
        QCOMPARE(values[1].value, QVariant(42));
    }

    // Left and Right leave the text at its ends, or when all of it is selected, for the next column in
    // use on the same step; inside the text they move the cursor.
    void leftRight_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<int>("cursor");  // -1: all selected
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toColumn");
        const int left = Qt::Key_Left, right = Qt::Key_Right;
        // The colours follow each other column by column, so Red and Green open columns 0 and 1,
        // while Red and Blue open 0 and 2 with an idle one between them.
        const QList<int> redGreen{Red, Green}, redBlue{Red, Blue};
        QTest::newRow("rightFromTheEnd") << redGreen << Table::ColourMix << 0 << 3 << right << 1;
        QTest::newRow("rightOverSelection") << redGreen << Table::ColourMix << 0 << -1 << right << 1;
        // The cursor stands after the first of three digits, so Right moves it within the text and
        // the cell stays the same.
        QTest::newRow("rightInsideText") << redGreen << Table::ColourMix << 0 << 1 << right << 0;
        QTest::newRow("rightPastIdleColumn") << redBlue << Table::ColourMix << 0 << 3 << right << 2;
        // No column in use lies further right, so the key stays in its cell and does not wrap
        // round.
        QTest::newRow("rightAtLastColumnInUse") << redGreen << Table::ColourMix << 1 << 3 << right << 1;
        QTest::newRow("leftFromTheStart") << redGreen << Table::ColourMix << 1 << 0 << left << 0;
        QTest::newRow("leftOverSelection") << redGreen << Table::ColourMix << 1 << -1 << left << 0;
        QTest::newRow("leftInsideText") << redGreen << Table::ColourMix << 1 << 2 << left << 1;
        QTest::newRow("leftPastIdleColumn") << redBlue << Table::ColourMix << 2 << 0 << left << 0;
        QTest::newRow("leftAtFirstColumn") << redGreen << Table::ColourMix << 0 << 0 << left << 0;
        QTest::newRow("wheelRight") << QList<int>{Color, Color} << Table::Wheel << 0 << 3 << right << 1;
        QTest::newRow("showLeft") << QList<int>{Show, Show} << Table::Show << 1 << 0 << left << 0;
    }
    void leftRight() {
        QFETCH(QList<int>, traits);
        QFETCH(Table, table);
        QFETCH(int, fromColumn);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, toColumn);
        Session session;
        QVERIFY(session.active);
        showWith(session, traits, session.pageOf(table));
        ValueGrid* grid = session.grid(table);
        // Each cell gets three digits, so cursor 0 is the start of the text, 3 its end, and 1 and
        // 2 are inside.
        for (int column = 0; column < grid->columnCount(); ++column)
            session.fillColumn(table, column, grid->stepCount(), "255");
        // The last step is the strictest place to check that the move stays in its row: an index
        // off by one would land in another column.
        const int step = grid->stepCount() - 1;
        QLineEdit* editor = session.enter(table, fromColumn, step);
        if (cursor < 0)
            editor->selectAll();
        else
            editor->setCursorPosition(cursor);
        QTest::keyClick(editor, Qt::Key(key));
        QCOMPARE(grid->currentCell(), toColumn * grid->stepCount() + step);
        // A cell entered with these keys has its whole text selected, so typing replaces the value
        // and the next arrow moves on at once.
        if (toColumn != fromColumn) QCOMPARE(editor->selectedText(), QString("255"));
    }

    // Tab goes through every box in reading order and round to the start; Shift+Tab goes back the same
    // way. Locked default boxes and idle cells are passed.
    void tabOrder_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<Target>("page");
        QTest::addColumn<QList<int>>("locked");  // channels whose default box the trait locked
        QTest::addColumn<QStringList>("order");  // from the first button that takes focus, round to it
        const QStringList toolbarTail{"Open", "Save", "Save Fixture As"};
        // Channel 2 is locked by its trait, so the order goes from its label straight back to the
        // first button, without a default box.
        QTest::newRow("fixture") << QList<int>{Pan, Red} << Target::Fixture << QList<int>{2}
                                 << QStringList{"RGBWAU", "CMY and colour wheel", "Gobo and show"} +
                                        toolbarTail +
                                        QStringList{"Fixture name",         "Number of Channels",
                                                    "Channel 1 trait: Pan", "Channel 1 label",
                                                    "Channel 1 default",    "Channel 2 trait: Red",
                                                    "Channel 2 label",      "RGBWAU"};
        // One open column gives 24 stops. Neither the corner box nor the idle columns are part of
        // the order.
        QTest::newRow("colourMix") << QList<int>{Red} << Target::ColourMix << QList<int>{}
                                   << QStringList{"Fixture Properties", "CMY and colour wheel",
                                                  "Gobo and show"} +
                                          toolbarTail + cellNames("CH1 R---1", 24) +
                                          QStringList{"Fixture Properties"};
        // The first grid's open column is finished before the second grid begins.
        QTest::newRow("cmy") << QList<int>{Cyan, Color} << Target::Cmy << QList<int>{}
                             << QStringList{"Fixture Properties", "RGBWAU", "Gobo and show"} + toolbarTail +
                                    cellNames("CH1 C---1", 24) + cellNames("CH2 C_W1", 24) +
                                    QStringList{"Fixture Properties"};
        QTest::newRow("goboShow") << QList<int>{GoboWheel, Show} << Target::GoboShow << QList<int>{}
                                  << QStringList{"Fixture Properties", "RGBWAU", "CMY and colour wheel"} +
                                         toolbarTail + cellNames("CH1 Gobo1", 24) +
                                         cellNames("CH2 Show1", 12) + QStringList{"Fixture Properties"};
    }
    void tabOrder() {
        QFETCH(QList<int>, traits);
        QFETCH(Target, page);
        QFETCH(QList<int>, locked);
        QFETCH(QStringList, order);
        Session session;
        QVERIFY(session.active);
        showWith(session, traits, page);
        for (int channel : locked)
            session.state.defaults[static_cast<std::size_t>(channel - 1)] = {"0", true};
        session.window.fixturePage->refresh();
        // The button of the page on screen takes no focus, so the fixture page starts at its
        // RGBWAU button and the other pages at Fixture Properties.
        QPushButton* first = page == Target::Fixture ? session.window.fixturePage->colourMixButton
                                                     : session.page(page)->fixtureButton;
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), order.first());
        QStringList forward{focusName()};
        // The list ends with the name it began with, so one press fewer than its length goes
        // exactly once round.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusName();
        }
        QCOMPARE(forward, order);
        QStringList backward{focusName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            // Qt reports Shift+Tab as a key of its own, Backtab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            // Names met going backwards are put in front, so the finished list can be compared
            // with the same forward order.
            backward.prepend(focusName());
        }
        QCOMPARE(backward, order);
    }

    // Enter, Return and Space press a toolbar button.
    void toolbarKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void toolbarKeys() {
        QFETCH(int, key);
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red}, Target::Fixture);
        session.window.fixturePage->colourMixButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(session.window.fixturePage->colourMixButton, Qt::Key(key));
        QCOMPARE(&session.window.currentPage(), session.window.colourMixPage);
        // The key is tried on the way back too, so that a button on a table page is covered as
        // well as one on the fixture page.
        session.window.colourMixPage->fixtureButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(session.window.colourMixPage->fixtureButton, Qt::Key(key));
        QCOMPARE(&session.window.currentPage(), session.window.fixturePage);
    }

    // Round the pages with the keyboard alone: after every switch the focus is on a box of the page
    // on screen.
    void keyboardRoundTrip() {
        Session session;
        QVERIFY(session.active);
        showWith(session, {Red, Cyan}, Target::Fixture);
        session.window.fixturePage->colourMixButton->setFocus(Qt::TabFocusReason);
        // Each target differs from the page shown before it, because the button of the page on
        // screen cannot be reached with Tab. The last step goes from one table page to another.
        for (const Target target : {Target::ColourMix, Target::Fixture, Target::Cmy, Target::ColourMix}) {
            QPushButton* button = session.window.currentPage().buttonShowing(target);
            // Ends when Tab reaches the button, so it relies on the ring that tabOrder checks; a
            // button outside that ring would keep it going for good.
            while (QApplication::focusWidget() != button)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(button, Qt::Key_Space);
            QCOMPARE(&session.window.currentPage(), session.page(target));
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY(focus->isVisible());
            // The focus must have moved with the page, since keys sent to a box on the hidden page
            // would seem to do nothing.
            QVERIFY(session.page(target)->isAncestorOf(focus));
        }
    }

    // The cell the keyboard is in wears a frame in the style's focus highlight, two pixels wide, also
    // at the grid's far corner; when the keyboard leaves the grid the frame goes.
    void focusFrame_data() {
        QTest::addColumn<Table>("table");
        for (const auto& [name, table] : kTables)
            QTest::newRow(name) << table;
    }
    void focusFrame() {
        QFETCH(Table, table);
        Session session;
        QVERIFY(session.active);
        // All columns have to be in use, because the last cell could not be entered if its column
        // were idle.
        showWith(session, allColumnsOf(table), session.pageOf(table));
        ValueGrid* grid = session.grid(table);
        const int last = grid->columnCount() - 1, lastStep = grid->stepCount() - 1;
        session.enter(table, last, lastStep);
        const QRect box = grid->cellRect(last, lastStep);
        const QRgb highlight = grid->palette().color(QPalette::Highlight).darker(125).rgb();
        QImage image = grid->grab().toImage();
        // The frame covers the outermost pixel of the box and the one just outside it. Each of two
        // opposite corners is checked at both pixels, so a frame that is too thin or cut off at
        // the grid's edge fails.
        for (const QPoint& corner : {box.topLeft() - QPoint(1, 1), box.topLeft(), box.bottomRight(),
                                     box.bottomRight() + QPoint(1, 1)})
            QCOMPARE(image.pixel(corner), highlight);

        session.page(session.pageOf(table))->fixtureButton->setFocus(Qt::TabFocusReason);
        image = grid->grab().toImage();
        // Without the frame, the pixel outside the box shows the grid's own edge colour again and
        // the box's corner its normal border.
        QCOMPARE(image.pixel(box.topLeft() - QPoint(1, 1)), kd4::kButtonHighlight);
        QCOMPARE(image.pixel(box.topLeft()), kd4::kBoxFrame);
    }
};

// The class is declared in this source file, so the code that moc generates for it has to be
// included after it.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
