/*
 * Works the window that lists RDM fixtures by clicks and keys, against an olad shared by the whole
 * run. Each test gets a new LiveSession, and openFixturesWindow takes it from the live window to
 * the list with the moving light chosen; the tests go on from there and look at the editing state,
 * the status line and the list. Answers arrive while the event loop runs, so a request to olad is
 * followed by a wait for its result.
 */
#include <memory>

#include <QInputDialog>
#include <QtTest>

#include "core/fixture/trait_catalogue.h"
#include "gui/library/fixture_library_window.h"
#include "gui/live/rdm_fixtures_window.h"
#include "live_session.h"
#include "olad/olad_server.h"

using kd4::test::OladServer;

namespace {

// An upper limit, not a delay: the waits end as soon as their condition holds.
constexpr int kWaitMs = 10000;

}  // namespace

// "Fixtures on this universe…" of the live window against a private olad whose Dummy port answers
// as six fixtures: the list, a profile made of the moving light, its address used and set.
class TestRdmWindow : public QObject {
    Q_OBJECT

    OladServer olad_;
    std::unique_ptr<LiveSession> session_;

    // The pointer is dereferenced, so this may be called only once the fixtures window has been
    // opened; openFixturesWindow checks the pointer before its first use.
    kd4::RdmFixturesWindow& fixtures() { return *session_->window.rdmFixtures(); }

    // The fixtures window listing what answered, the moving light chosen.
    void openFixturesWindow() {
        session_->key(Qt::CTRL | Qt::Key_L);
        kd4::LiveOutputWindow& live = session_->live();
        live.fieldBox(QStringLiteral("host"))->setText(QStringLiteral("127.0.0.1"));
        live.fieldBox(QStringLiteral("port"))->setText(QString::number(olad_.port()));
        live.fieldBox(QStringLiteral("universe"))->setText(QStringLiteral("1"));
        QTest::mouseClick(live.fixturesButton, Qt::LeftButton);
        QVERIFY(session_->window.rdmFixtures());
        QTRY_COMPARE_WITH_TIMEOUT(fixtures().list->topLevelItemCount(), 6, kWaitMs);
        // Column 2 holds the UID, which identifies a fixture whatever its row.
        const QList<QTreeWidgetItem*> light =
            fixtures().list->findItems(QStringLiteral("7a70:ffffff02"), Qt::MatchExactly, 2);
        QCOMPARE(light.size(), 1);
        fixtures().list->setCurrentItem(light.first());
    }

private slots:
    void initTestCase() {
        keepSettingsApart();
        if (const std::optional<QString> reason = OladServer::missing())
            QSKIP(qPrintable(QStringLiteral("RDM against olad not tested: ") + *reason));
        const std::optional<QString> failure = olad_.start(1, true);
        QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    }
    // Runs before each test function, as cleanup runs after each, so no profile, window or undo
    // step passes from one test to the next. olad_ is not renewed.
    void init() {
        session_ = std::make_unique<LiveSession>([] { return kd4::test::olaOutput(); });
        session_->window.setRdmReader([] { return kd4::test::olaRdmReader(); });
    }
    void cleanup() { session_.reset(); }

    void listsTheFixtures() {
        openFixturesWindow();
        QTreeWidgetItem* row = fixtures().list->currentItem();
        QCOMPARE(row->text(1), QStringLiteral("OLA Moving Light"));
        QCOMPARE(row->text(4), QStringLiteral("17"));
        QCOMPARE(row->text(5), QStringLiteral("1 of 4: Full, 17 channels"));
        QCOMPARE(fixtures().personalityBox->count(), 4);
        QCOMPARE(fixtures().statusLine->text(), QStringLiteral("6 fixtures answered."));
    }

    // Make profile puts the fixture's profile in the editor as one step, with no current file.
    void makesTheProfileAsOneStep() {
        session_->open("demo.LDF");
        openFixturesWindow();
        QTest::mouseClick(fixtures().makeProfileButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(session_->state.walkCount, 17, kWaitMs);
        QCOMPARE(session_->state.traits[0], int(kd4::trait::Dimmer));
        QCOMPARE(session_->state.traits[3], int(kd4::trait::Pan));
        QCOMPARE(session_->state.defaults[3].text, std::string("127"));
        QVERIFY(session_->state.currentFile.empty());
        QTRY_VERIFY(
            fixtures().statusLine->text().startsWith(QStringLiteral("The profile of OLA Moving Light")));
        // One undo takes the 17 channels back to the 8 of demo.LDF, which shows that making the
        // profile was a single step.
        session_->window.undo();
        QCOMPARE(session_->state.walkCount, 8);
    }

    // A fixture that gives no slot info: Generic Channels, and the library searched for its model.
    void offersTheLibraryForAFixtureWithoutSlotInfo() {
        openFixturesWindow();
        const QList<QTreeWidgetItem*> dimmer =
            fixtures().list->findItems(QStringLiteral("7a70:ffffff03"), Qt::MatchExactly, 2);
        fixtures().list->setCurrentItem(dimmer.first());
        // The button is still hidden when the dimmer is merely chosen; it appears once its profile
        // has been made and the lack of slot info is known.
        QVERIFY(fixtures().findInLibraryButton->isHidden());
        QTest::mouseClick(fixtures().makeProfileButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(session_->state.walkCount, 12, kWaitMs);
        QCOMPARE(session_->state.traits[0], int(kd4::trait::Generic));
        QCOMPARE(
            fixtures().statusLine->text(),
            QStringLiteral("7a70:ffffff03 gives no slot info: its profile has 12 Generic Channels. \"Find in "
                           "the library\" looks for its model, \"OLA E1.37-1 Dimmer\"."));
        QVERIFY(!fixtures().findInLibraryButton->isHidden());
        QTest::mouseClick(fixtures().findInLibraryButton, Qt::LeftButton);
        auto* library = session_->window.findChild<kd4::FixtureLibraryWindow*>();
        QVERIFY(library);
        QCOMPARE(library->searchBox->text(), QStringLiteral("OLA E1.37-1 Dimmer"));
    }

    void usesAndSetsItsAddress() {
        openFixturesWindow();
        QTest::mouseClick(fixtures().useAddressButton, Qt::LeftButton);
        QCOMPARE(session_->live().addressBox->text(), QStringLiteral("1"));
        // The timer is set before the click because the click opens a modal dialog and does not
        // return until it is closed. The dialog runs its own event loop, where the timer fires and
        // fills it in.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setIntValue(100);
            dialog->accept();
        });
        QTest::mouseClick(fixtures().setAddressButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(fixtures().list->currentItem()->text(3), QStringLiteral("100"), kWaitMs);
        QCOMPARE(fixtures().statusLine->text(), QStringLiteral("7a70:ffffff02 now starts at 100."));
        // Puts the address back to 1 through a reader of its own, since olad keeps the 100 after
        // the session is gone.
        QVERIFY(kd4::test::olaRdmReader()->setStartAddress(olad_.target(), "7a70:ffffff02", 1).ok());
    }
};

QTEST_MAIN(TestRdmWindow)
#include "tst_rdm_window.moc"
