/*
 * Lists the fixtures that answer RDM on a universe and acts on the row chosen, with the requests
 * kept off the GUI thread. A button's handler gathers its input, then hands runRequest() one
 * function that talks to the reader on a worker thread and one that shows the answer back on the
 * GUI thread. fixtures_ and the rows of the list share one order, so current() can turn the
 * selected row into its fixture; the personality box and the enabled buttons follow from that.
 * running_ has room for one thread, so the request buttons stay disabled until the answer is in.
 */
#include "gui/live/rdm_fixtures_window.h"

#include <utility>

#include <QAccessible>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include "core/rdm/e120.h"

namespace kd4 {

namespace {

QString text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// "Full, 17 channels": what the fixture says of a personality.
QString describedText(const RdmPersonality& personality) {
    // Only what the fixture gave goes in, and joining the parts leaves no stray comma: "Full" with
    // a footprint of 17 gives "Full, 17 channels", a footprint of 17 alone gives "17 channels",
    // and neither gives an empty string, which the callers test for.
    QStringList parts;
    if (!personality.description.empty()) parts << text(personality.description);
    if (personality.footprint > 0) parts << QStringLiteral("%1 channels").arg(personality.footprint);
    return parts.join(QStringLiteral(", "));
}

// "1: Full, 17 channels"; a personality the fixture does not describe by its number alone.
QString personalityText(const RdmPersonality& personality) {
    const QString described = describedText(personality);
    return QString::number(personality.number) +
           (described.isEmpty() ? QString() : QStringLiteral(": ") + described);
}

// "2 of 4: Full, 17 channels".
QString personalityColumn(const RdmListedFixture& fixture) {
    const QString described = describedText(fixture.personality);
    return QStringLiteral("%1 of %2").arg(fixture.info.personality).arg(fixture.info.personalityCount) +
           (described.isEmpty() ? QString() : QStringLiteral(": ") + described);
}

QString problemText(const Refused& problem) {
    return text(problem.message);
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent, which still owns it.
RdmFixturesWindow::RdmFixturesWindow(std::unique_ptr<RdmReader> reader, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), reader_(std::move(reader)), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Fixtures on this universe"));
    list = new QTreeWidget(this);
    list->setAccessibleName(QStringLiteral("Fixtures"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Maker"), QStringLiteral("Model"), QStringLiteral("UID"),
                           QStringLiteral("Address"), QStringLiteral("Channels"),
                           QStringLiteral("Personality")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { chosen(); });

    personalityBox = new QComboBox(this);
    personalityBox->setAccessibleName(QStringLiteral("Personality to read"));
    refreshButton = new QPushButton(QStringLiteral("Look again"), this);
    makeProfileButton = new QPushButton(QStringLiteral("Make profile"), this);
    useAddressButton = new QPushButton(QStringLiteral("Use its address"), this);
    setAddressButton = new QPushButton(QStringLiteral("Set address…"), this);
    connect(refreshButton, &QPushButton::clicked, this, &RdmFixturesWindow::refreshList);
    connect(makeProfileButton, &QPushButton::clicked, this, &RdmFixturesWindow::makeProfile);
    // Needs no request: the address is already in the listed fixture, so this goes straight to the
    // hook on the GUI thread.
    connect(useAddressButton, &QPushButton::clicked, this, [this] {
        if (const RdmListedFixture* fixture = current()) {
            hooks_.useAddress(fixture->info.startAddress);
            setStatus(QStringLiteral("The live output now starts at %1, the address of %2.")
                          .arg(fixture->info.startAddress)
                          .arg(text(fixture->uid)));
        }
    });
    connect(setAddressButton, &QPushButton::clicked, this, &RdmFixturesWindow::setAddress);
    findInLibraryButton = new QPushButton(QStringLiteral("Find in the library"), this);
    findInLibraryButton->hide();
    connect(findInLibraryButton, &QPushButton::clicked, this,
            [this] { hooks_.findInLibrary(modelWithoutSlots_); });

    statusLine = new QLabel(this);
    // Names and messages that come from fixtures end up in this line; as plain text, any markup in
    // them is shown as written.
    statusLine->setTextFormat(Qt::PlainText);
    statusLine->setWordWrap(true);
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(personalityBox, 1);
    buttons->addWidget(makeProfileButton);
    buttons->addWidget(useAddressButton);
    buttons->addWidget(setAddressButton);
    buttons->addWidget(refreshButton);
    buttons->addWidget(findInLibraryButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusLine);
    resize(720, 320);
    // No row is chosen yet, so this leaves just "Look again" enabled among the request buttons. It
    // must come after all of them are built, since setBusy() touches each one.
    chosen();
}

RdmFixturesWindow::~RdmFixturesWindow() {
    // A request under way ends within its timeout; its answer then finds no window.
    if (running_) {
        // A QThread must not be destroyed while it runs, hence the wait. The deletion belongs here
        // because the queued answer, once the window is gone, returns before it reaches its own
        // clean-up.
        running_->wait();
        delete running_;
    }
}

// A plain QWidget does not close on Escape as a QDialog does, so the key is handled here and the
// others go on to the base class.
void RdmFixturesWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Answer cannot be deduced from a lambda passed as a std::function, so each caller names it.
// `work` runs on the worker thread and must not touch widgets or members; `done` runs on the GUI
// thread and may use both.
template <typename Answer>
void RdmFixturesWindow::runRequest(const QString& doing,
                                   std::function<Answer(RdmReader&, const OutputTarget&)> work,
                                   std::function<void(const Answer&)> done) {
    // The fields are read here, on the GUI thread, and the thread gets its own copy of the target;
    // editing them later does not affect a request under way. Without a valid target nothing
    // starts and the buttons stay as they were.
    const std::optional<OutputTarget> target = hooks_.target();
    if (!target) {
        setStatus(
            QStringLiteral("The live output's server or universe is not valid; mend it in the live window."));
        return;
    }
    setBusy(true);
    setStatus(doing);
    // The thread shares ownership of the reader and knows the window just through a QPointer, so
    // neither can be left dangling in it.
    QPointer<RdmFixturesWindow> window(this);
    std::shared_ptr<RdmReader> reader = reader_;
    running_ = QThread::create([window, reader, work, done, to = *target] {
        auto result = std::make_shared<Answer>(work(*reader, to));
        // The call is queued to the application object and not to the window, so it is delivered
        // even when the window is gone. The QPointer is tested inside it, on the GUI thread where
        // the window is also destroyed, so the window cannot vanish between the test and its use.
        QMetaObject::invokeMethod(
            qApp,
            [window, done, result] {
                if (!window) return;
                // running_ is cleared first, so that a chosen() set off by `done` sees no request
                // and leaves the buttons enabled. The answer was posted from inside the thread,
                // which may still be finishing: wait() lets it end before it is deleted.
                QThread* thread = std::exchange(window->running_, nullptr);
                thread->wait();
                thread->deleteLater();
                // Comes before `done`, which may replace the list and so have the buttons worked
                // out again for a new row.
                window->setBusy(false);
                done(*result);
            },
            Qt::QueuedConnection);
    });
    running_->start();
}

void RdmFixturesWindow::refreshList() {
    runRequest<Result<std::vector<RdmListedFixture>>>(
        QStringLiteral("Looking for fixtures on the universe…"),
        [](RdmReader& reader, const OutputTarget& target) { return reader.list(target); },
        [this](const Result<std::vector<RdmListedFixture>>& listed) {
            if (!listed) {
                setStatus(QStringLiteral("No fixtures listed: ") + problemText(listed.refusal()));
                return;
            }
            showList(*listed);
        });
}

void RdmFixturesWindow::showList(const std::vector<RdmListedFixture>& fixtures) {
    // Stored before the rows are touched: clearing the list and choosing a row can both run
    // chosen(), which looks the row up in fixtures_. The vector is replaced here, so pointers from
    // current() do not outlive this call.
    fixtures_ = fixtures;
    list->clear();
    for (const RdmListedFixture& fixture : fixtures_) {
        // A fixture with a footprint of 0 takes no DMX slots, so its address column says "none"
        // and not a number.
        const bool footprint = fixture.info.footprint > 0;
        auto* row = new QTreeWidgetItem(
            list, {text(fixture.manufacturer), text(fixture.model), text(fixture.uid),
                   footprint ? QString::number(fixture.info.startAddress) : QStringLiteral("none"),
                   QString::number(fixture.info.footprint),
                   fixture.info.personality == 0 ? QString() : personalityColumn(fixture)});
        // The problem takes the place of the model in column 1; setBusy() then disables everything
        // that needs a readable fixture.
        if (!fixture.problem.empty())
            row->setText(1, QStringLiteral("cannot be read: ") + text(fixture.problem));
    }
    // Choosing the first row runs chosen(), which fills the personality box and enables the
    // buttons for it.
    if (!fixtures_.empty()) list->setCurrentItem(list->topLevelItem(0));
    setStatus(fixtures_.empty() ? QStringLiteral("No fixture answered on this universe.")
                                : QStringLiteral("%1 fixtures answered.").arg(fixtures_.size()));
    list->setFocus();
}

// The pointer goes into fixtures_ and holds until the next showList(), so requests copy the uid
// and do not keep it. No current item gives row -1 and so null.
const RdmListedFixture* RdmFixturesWindow::current() const {
    const int row = list->indexOfTopLevelItem(list->currentItem());
    return row < 0 || row >= static_cast<int>(fixtures_.size()) ? nullptr
                                                                : &fixtures_[static_cast<std::size_t>(row)];
}

void RdmFixturesWindow::chosen() {
    const RdmListedFixture* fixture = current();
    personalityBox->clear();
    if (fixture)
        for (const RdmPersonality& personality : fixture->personalities) {
            // The number travels as the item's data, for makeProfile() to read back. The item just
            // added is the last one, so count() - 1 selects the personality the fixture is in now.
            personalityBox->addItem(personalityText(personality), personality.number);
            if (personality.number == fixture->info.personality)
                personalityBox->setCurrentIndex(personalityBox->count() - 1);
        }
    // The row can change while a request runs; the buttons then have to stay disabled for the new
    // row too.
    setBusy(running_ != nullptr);
}

void RdmFixturesWindow::setBusy(bool busy) {
    const RdmListedFixture* fixture = current();
    const bool readable = fixture && fixture->problem.empty();
    // A profile and a start address both need slots: with a footprint of 0 those three buttons
    // stay off even for a readable fixture.
    const bool addressed = readable && fixture->info.footprint > 0;
    refreshButton->setEnabled(!busy);
    makeProfileButton->setEnabled(!busy && addressed);
    useAddressButton->setEnabled(!busy && addressed);
    setAddressButton->setEnabled(!busy && addressed);
    personalityBox->setEnabled(!busy && readable && personalityBox->count() > 1);
}

void RdmFixturesWindow::setStatus(const QString& line) {
    statusLine->setText(line);
    // Tells assistive technology of the new text, since a label's text serves as its accessible
    // name.
    QAccessibleEvent changed(statusLine, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void RdmFixturesWindow::makeProfile() {
    const RdmListedFixture* fixture = current();
    if (!fixture) return;
    // An empty box has no data, which toInt() turns into 0. With 0, or the personality the fixture
    // is already in, no question is asked. For a fixture in 2, picking 3 asks first, because
    // reading 3 switches the fixture for a moment.
    const int personality = personalityBox->currentData().toInt();
    if (personality != 0 && personality != fixture->info.personality) {
        const auto answer = QMessageBox::question(
            this, windowTitle(),
            QStringLiteral(
                "Reading personality %1 sets the fixture to it for a moment, then back to personality %2. "
                "Go on?")
                .arg(personality)
                .arg(fixture->info.personality));
        if (answer != QMessageBox::Yes) return;
    }
    // Copied because the lambda runs later, on another thread, when the fixture pointer may no
    // longer hold.
    const std::string uid = fixture->uid;
    runRequest<Result<RdmFixture>>(
        QStringLiteral("Reading %1…").arg(text(uid)),
        [uid, personality](RdmReader& reader, const OutputTarget& target) {
            return reader.read(target, uid, personality);
        },
        [this](const Result<RdmFixture>& read) {
            if (!read) {
                setStatus(QStringLiteral("No profile made: ") + problemText(read.refusal()));
                return;
            }
            const RdmFixture& fixture = *read;
            hooks_.makeProfile(fixture);
            // Each successful read sets this anew, so a fixture that gives slot info also hides
            // the button left by an earlier one. The button needs both a model to look for and a
            // hook to call.
            modelWithoutSlots_ = fixture.slotInfoGiven ? QString() : text(fixture.model);
            findInLibraryButton->setVisible(!modelWithoutSlots_.isEmpty() && hooks_.findInLibrary);
            setStatus(
                fixture.slotInfoGiven
                    ? QStringLiteral("The profile of %1 %2 is in the editor.")
                          .arg(text(fixture.model), text(fixture.uid))
                    : QStringLiteral("%1 gives no slot info: its profile has %2 Generic Channels. \"Find in "
                                     "the library\" looks for its model, \"%3\".")
                          .arg(text(fixture.uid))
                          .arg(fixture.personality.footprint)
                          .arg(text(fixture.model)));
        });
}

void RdmFixturesWindow::setAddress() {
    const RdmListedFixture* fixture = current();
    if (!fixture) return;
    bool ok = false;
    // The highest start at which the whole footprint still fits: in a universe of 512 slots, a
    // fixture of 17 channels can start at 496 at most and then fills 496 to 512. The button is
    // enabled just for footprints above 0, so this stays within the universe.
    const int last = e120::kUniverseSlots - fixture->info.footprint + 1;
    const int address = QInputDialog::getInt(
        this, QStringLiteral("Set address"),
        QStringLiteral("DMX start address of %1 (1 to %2):").arg(text(fixture->uid)).arg(last),
        fixture->info.startAddress, 1, last, 1, &ok);
    if (!ok) return;
    const std::string uid = fixture->uid;
    runRequest<Result<int>>(
        QStringLiteral("Setting the address of %1…").arg(text(uid)),
        [uid, address](RdmReader& reader, const OutputTarget& target) {
            return reader.setStartAddress(target, uid, address);
        },
        [this, uid](const Result<int>& set) {
            if (!set) {
                setStatus(QStringLiteral("The address was not set: ") + problemText(set.refusal()));
                return;
            }
            // The address the reader reports is shown and stored, not the one typed.
            const int now = *set;
            // The row is found again by uid, as no pointer or index is kept across the request.
            // Both the stored fixture and column 3 change, so "Use its address" and the next "Set
            // address…" start from the new value.
            for (std::size_t row = 0; row < fixtures_.size(); ++row)
                if (fixtures_[row].uid == uid) {
                    fixtures_[row].info.startAddress = now;
                    list->topLevelItem(static_cast<int>(row))->setText(3, QString::number(now));
                }
            setStatus(QStringLiteral("%1 now starts at %2.").arg(text(uid)).arg(now));
        });
}

}  // namespace kd4
