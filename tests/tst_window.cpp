#include <functional>
#include <memory>
#include <stdexcept>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <QtTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "core/fixture/trait_catalogue.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/widgets/key_help.h"
#include "gui/widgets/page.h"
#include "gui/widgets/slot_errors.h"
#include "recording_platform.h"

using kd4::Page;
using kd4::PageKind;

Q_DECLARE_METATYPE(PageKind)

namespace {

struct ToolbarButton {
    const char* caption;
    int x;
    int width;
};

// An object whose handler of one event fails, as a handler outside a slot can. It is no widget, so
// that the error passes only through the application's delivery of the event on its way to the event
// loop: Qt's widget frames are built without clean-up for exceptions and would leave their objects
// behind.
class FailingHandler : public QObject {
public:
    explicit FailingHandler(std::function<void()> fail) : fail_(std::move(fail)) {}

    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) fail_();
        return QObject::event(event);
    }

private:
    std::function<void()> fail_;
};

}  // namespace

// The window, its toolbar on every page, the page switch and the error box.
class TestWindow : public QObject {
    Q_OBJECT

    kd4::EditingState state_;
    RecordingPlatform platform_;
    std::unique_ptr<kd4::MainWindow> window_;

    Page& pageOf(PageKind kind) {
        switch (kind) {
            case PageKind::Fixture:
                return *window_->fixturePage;
            case PageKind::ColourMix:
                return *window_->colourMixPage;
            case PageKind::GoboShow:
                return *window_->goboShowPage;
            case PageKind::Cmy:
                return *window_->cmyPage;
        }
        return *window_->fixturePage;
    }

    // Brings the page on screen the way a user does, from the fixture page.
    void goTo(PageKind kind) {
        Page& fixture = *window_->fixturePage;
        switch (kind) {
            case PageKind::Fixture:
                break;
            case PageKind::ColourMix:
                QTest::mouseClick(fixture.colourMixButton, Qt::LeftButton);
                break;
            case PageKind::GoboShow:
                QTest::mouseClick(fixture.goboShowButton, Qt::LeftButton);
                break;
            case PageKind::Cmy:
                QTest::mouseClick(fixture.cmyButton, Qt::LeftButton);
                break;
        }
        QCOMPARE(&window_->currentPage(), &pageOf(kind));
    }

    static std::array<QPushButton*, 7> toolbarOf(Page& page) {
        return {page.fixtureButton, page.colourMixButton, page.cmyButton,   page.goboShowButton,
                page.openButton,    page.saveButton,      page.saveAsButton};
    }

    int visiblePages() {
        int visible = 0;
        for (PageKind kind : {PageKind::Fixture, PageKind::ColourMix, PageKind::GoboShow, PageKind::Cmy})
            visible += pageOf(kind).isVisible();
        return visible;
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

    void captions() {
        QCOMPARE(window_->windowHandle()->title(), QStringLiteral("Brisvane KD4 Profile Creator"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Norvik-KD4 Quorrant"));
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window_->fixturePage->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // The window carries the program's icon, drawn at the sizes of title bars and task bars.
    void windowIcon() {
        kd4::setApplicationIcon();
        for (int size : {16, 24, 32, 48, 64}) {
            const QImage icon = window_->windowIcon().pixmap(size, size).toImage();
            QCOMPARE(icon.size(), QSize(size, size));
            // The dark frame of the drawing, not an empty picture.
            QCOMPARE(icon.pixelColor(size / 2, size / 10 + 1).alpha(), 255);
        }
    }

    void pages_data() {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("ownButton");  // index into the toolbar, in caption order
        QTest::addColumn<bool>("fixtureWidths");
        QTest::newRow("fixture") << PageKind::Fixture << QSize(1000, 564) << 0 << true;
        QTest::newRow("colourMix") << PageKind::ColourMix << QSize(1000, 703) << 1 << false;
        QTest::newRow("cmy") << PageKind::Cmy << QSize(1000, 699) << 2 << false;
        QTest::newRow("goboShow") << PageKind::GoboShow << QSize(1000, 704) << 3 << false;
    }
    // Each page on screen: the window takes its fixed size, and its toolbar has the seven buttons
    // with its own one disabled.
    void pages() {
        QFETCH(PageKind, kind);
        QFETCH(QSize, size);
        QFETCH(int, ownButton);
        QFETCH(bool, fixtureWidths);
        goTo(kind);
        QCOMPARE(window_->size(), size);
        QCOMPARE(window_->minimumSize(), size);
        QCOMPARE(window_->maximumSize(), size);

        const std::array<ToolbarButton, 7> expected = {{
            {"Fixture Properties ", 16, 137},
            {"RGBWAU", 176, 105},
            {"CMY-Color_W", 304, 105},
            {"Gobo--Show", 432, 105},
            {"Open . . .", 560, 105},
            {"Save", 688, fixtureWidths ? 105 : 113},
            {"Save Fixture As ", fixtureWidths ? 816 : 824, fixtureWidths ? 153 : 145},
        }};
        Page& page = pageOf(kind);
        QCOMPARE(page.toolbar->geometry(), QRect(8, 0, 985, 65));
        const auto buttons = toolbarOf(page);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            QPushButton* button = buttons[i];
            QCOMPARE(button->parentWidget(), page.toolbar);
            QCOMPARE(button->text(), QString::fromUtf8(expected[i].caption));
            QCOMPARE(button->geometry(), QRect(expected[i].x, 16, expected[i].width, 33));
            QVERIFY(button->font().bold());
            QCOMPARE(button->font().pixelSize(), 13);
            QCOMPARE(button->isEnabled(), static_cast<int>(i) != ownButton);
        }
    }

    void pageSwitch_data() {
        QTest::addColumn<PageKind>("from");
        QTest::addColumn<int>("button");  // index into the toolbar, in caption order
        QTest::addColumn<PageKind>("to");
        QTest::newRow("fixtureToColourMix") << PageKind::Fixture << 1 << PageKind::ColourMix;
        QTest::newRow("fixtureToCmy") << PageKind::Fixture << 2 << PageKind::Cmy;
        QTest::newRow("fixtureToGoboShow") << PageKind::Fixture << 3 << PageKind::GoboShow;
        QTest::newRow("colourMixBackToFixture") << PageKind::ColourMix << 0 << PageKind::Fixture;
        QTest::newRow("colourMixToCmy") << PageKind::ColourMix << 2 << PageKind::Cmy;
        QTest::newRow("colourMixToGoboShow") << PageKind::ColourMix << 3 << PageKind::GoboShow;
        QTest::newRow("cmyBackToFixture") << PageKind::Cmy << 0 << PageKind::Fixture;
        QTest::newRow("cmyToColourMix") << PageKind::Cmy << 1 << PageKind::ColourMix;
        QTest::newRow("cmyToGoboShow") << PageKind::Cmy << 3 << PageKind::GoboShow;
        QTest::newRow("goboShowBackToFixture") << PageKind::GoboShow << 0 << PageKind::Fixture;
        QTest::newRow("goboShowToColourMix") << PageKind::GoboShow << 1 << PageKind::ColourMix;
        QTest::newRow("goboShowToCmy") << PageKind::GoboShow << 2 << PageKind::Cmy;
    }
    // Exactly one page is shown after a switch, and the window stays where it was.
    void pageSwitch() {
        QFETCH(PageKind, from);
        QFETCH(int, button);
        QFETCH(PageKind, to);
        goTo(from);
        const QPoint position = window_->pos();
        QTest::mouseClick(toolbarOf(pageOf(from))[static_cast<std::size_t>(button)], Qt::LeftButton);
        QCOMPARE(&window_->currentPage(), &pageOf(to));
        QVERIFY(pageOf(to).isVisible());
        QCOMPARE(visiblePages(), 1);
        QCOMPARE(window_->size(), pageOf(to).clientSize());
        QCOMPARE(window_->pos(), position);
        QVERIFY(platform_.errors.isEmpty());
    }

    // F1 shows the key help from every page, also from a cell being edited; it is a window of its
    // own that leaves the editor usable, and F1 or Escape closes it.
    void keyHelp_data() {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<bool>("inACell");
        QTest::newRow("fixture") << PageKind::Fixture << false;
        QTest::newRow("colourMix") << PageKind::ColourMix << false;
        QTest::newRow("cmy") << PageKind::Cmy << false;
        QTest::newRow("goboShow") << PageKind::GoboShow << false;
        QTest::newRow("colourMix, in a cell") << PageKind::ColourMix << true;
    }
    void keyHelp() {
        QFETCH(PageKind, kind);
        QFETCH(bool, inACell);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        if (inACell) {
            state_.shownCount = state_.rowsShown = 1;
            state_.traits[0] = kd4::trait::Red;
        }
        goTo(kind);
        Page& page = pageOf(kind);
        QWidget* focus = &page;
        if (inACell) {
            page.focusFirstCellInUse();
            focus = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(focus));
        }
        QTest::keyClick(focus, Qt::Key_F1);
        const auto* keys = window_->findChild<kd4::KeyHelp*>();
        QVERIFY(keys && keys->helpWindow());
        QWidget* help = keys->helpWindow();
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QVERIFY(!help->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        auto* label = help->findChild<QTextEdit*>();
        QVERIFY(label->viewport()->height() >= label->document()->size().height());  // no row cut off
        const QString text = label->toPlainText();
        for (const char* key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+C", "Ctrl+V", "Ctrl+L", "Shift+click", "Drop",
                                "kd4-profile-creator", "F6", "Alt+Down", "Home, End", "applies the count"})
            QVERIFY2(text.contains(QString::fromUtf8(key)), key);
        QVERIFY(help->height() < window_->screen()->availableGeometry().height());
        QCOMPARE(&window_->currentPage(), &page);

        QTest::keyClick(focus, Qt::Key_F1);
        QVERIFY(!help->isVisible());
        QTest::keyClick(focus, Qt::Key_F1);
        QVERIFY(help->isVisible());
        // The list takes the keys, for a screen reader to read it.
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTRY_COMPARE(QApplication::focusWidget(), label);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }

    // The file buttons leave the page on screen.
    void fileButtonsStayOnPage() {
        goTo(PageKind::GoboShow);
        QTest::mouseClick(window_->goboShowPage->openButton, Qt::LeftButton);
        QCOMPARE(&window_->currentPage(), static_cast<Page*>(window_->goboShowPage));
        QCOMPARE(visiblePages(), 1);
    }

    // Closing the window on any page ends the event loop, and with it the program, without a question.
    void closingEndsTheProgram() {
        goTo(PageKind::ColourMix);
        QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
        // Only a guard against a loop that never ends; the close above comes first.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(60000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window_->isVisible());
        QCOMPARE(platform_.errors, QStringList());
    }

    // The window's messages go to the platform's error box, which the tests record.
    void messagesGoToErrorBox() {
        window_->tell(std::string("Please enter the fixtyre name "));
        window_->tell(std::nullopt);
        QCOMPARE(platform_.errors, QStringList{QStringLiteral("Please enter the fixtyre name ")});
    }

    // The desktop's error box: error icon, OK and Cancel, the text as given.
    void errorBoxLook() {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->reject();
        });
        kd4::QtPlatform().showError("属性超出最大数量");
        QCOMPARE(text, QStringLiteral("属性超出最大数量"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }

    void escapedErrorShownAndProgramGoesOn_data() {
        QTest::addColumn<bool>("standardError");
        QTest::addColumn<QString>("message");
        QTest::newRow("standardError") << true << "'12a' is not a valid integer value";
        QTest::newRow("otherObjectHasEmptyMessage") << false << "";
    }
    void escapedErrorShownAndProgramGoesOn() {
        QFETCH(bool, standardError);
        QFETCH(QString, message);
        QStringList reported;
        static_cast<kd4::Application*>(qApp)->setErrorReport(
            [&reported](const std::string& text) { reported << QString::fromStdString(text); });
        FailingHandler failing([&] {
            if (standardError) throw std::runtime_error(message.toStdString());
            throw 42;
        });
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(reported, QStringList{message});
        // The next event is handled as usual.
        QTest::mouseClick(window_->fixturePage->colourMixButton, Qt::LeftButton);
        QCOMPARE(&window_->currentPage(), static_cast<Page*>(window_->colourMixPage));
        static_cast<kd4::Application*>(qApp)->setErrorReport(nullptr);
    }

    // A slot's own report: what its work throws goes to the error box, the escaped-error report
    // of the event loop sees nothing, and work that throws nothing shows nothing.
    void slotReportsItsErrors_data() {
        QTest::addColumn<int>("thrown");  // 0 nothing, 1 a standard exception, 2 another object
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothingThrown") << 0 << QStringList{};
        QTest::newRow("standardError") << 1 << QStringList{"\"12a\" is not a number."};
        QTest::newRow("otherObjectHasEmptyMessage") << 2 << QStringList{""};
    }
    void slotReportsItsErrors() {
        QFETCH(int, thrown);
        QFETCH(QStringList, shown);
        QStringList escaped;
        static_cast<kd4::Application*>(qApp)->setErrorReport(
            [&escaped](const std::string& text) { escaped << QString::fromStdString(text); });
        bool ran = false;
        kd4::reportingErrors(*window_, [&] {
            ran = true;
            if (thrown == 1) throw std::invalid_argument("\"12a\" is not a number.");
            if (thrown == 2) throw 42;
        });
        QVERIFY(ran);
        QCOMPARE(platform_.errors, shown);
        QCOMPARE(escaped, QStringList{});
        static_cast<kd4::Application*>(qApp)->setErrorReport(nullptr);
    }

    void errorAtStartUpShownAndProgramEnds_data() { escapedErrorShownAndProgramGoesOn_data(); }
    // An error that escapes start-up is shown like one from a handler, and the program ends with a
    // failure.
    void errorAtStartUpShownAndProgramEnds() {
        QFETCH(bool, standardError);
        QFETCH(QString, message);
        auto* app = static_cast<kd4::Application*>(qApp);
        QStringList reported;
        app->setErrorReport(
            [&reported](const std::string& text) { reported << QString::fromStdString(text); });
        const int exitCode = app->run([&]() -> int {
            kd4::MainWindow window(state_, platform_);
            window.show();
            if (standardError) throw std::runtime_error(message.toStdString());
            throw 42;
        });
        QCOMPARE(reported, QStringList{message});
        QCOMPARE(exitCode, EXIT_FAILURE);
        app->setErrorReport(nullptr);
    }
};

int main(int argc, char** argv) {
    kd4::Application app(argc, argv);
    TestWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
