/*
 * Lets the user type a target and a start address and sends the shown state there as DMX frames
 * while Send is on. turnOn() reads the fields, stores them and starts the output; follow() sends a
 * new frame when what is shown changes; turnOff() stops it, with a reason if there was a refusal.
 * sending_ holds the settings in use and is empty when nothing is sent, so the other methods test
 * it first. Status reports come back from the output's thread through the event loop to
 * showStatus().
 */
#include "gui/live/live_output_window.h"

#include <QAccessible>
#include <QFormLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/editor_settings.h"

namespace kd4 {

namespace {

const QString kGroup = QStringLiteral("live_output/");

// A field named for assistive technology by what it holds; its object name for the tests.
QLineEdit* fieldBoxOf(QWidget* parent, const QString& name, const QString& spokenName, const QString& hint,
                      const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setAccessibleName(spokenName);
    box->setPlaceholderText(hint);
    box->setAccessibleDescription(hint);
    // Wide enough to show the whole hint, with two spaces to spare.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(hint + QStringLiteral("  ")));
    return box;
}

// Tells assistive technology that the status line says something new; a refusal is an alert.
void announce(QLabel* statusLine, bool refusal) {
    QAccessibleEvent changed(statusLine, QAccessible::NameChanged);
    accessibility::send(changed);
    if (!refusal) return;
    QAccessibleEvent alert(statusLine, QAccessible::Alert);
    accessibility::send(alert);
}

}  // namespace

LiveOutputWindow::LiveOutputWindow(const EditingState& state, const OutputKind& kind,
                                   std::unique_ptr<DmxOutput> output, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), kind_(kind), output_(std::move(output)) {
    setWindowTitle(QStringLiteral("Live output"));
    const EditorSettings settings;
    auto* form = new QFormLayout;
    for (const OutputField& field : kind.fields) {
        const QString key = QString::fromStdString(field.key);
        QLineEdit* box = fieldBoxOf(
            this, key, QString::fromStdString(field.spokenName), QString::fromStdString(field.hint),
            settings.value(kGroup + key, QString::fromStdString(field.defaultText)).toString());
        // Keeps a pointer into the caller's kind, whose fields must therefore outlive the window.
        fieldBoxes_.emplace_back(&field, box);
        form->addRow(QString::fromStdString(field.label), box);
    }
    addressBox = fieldBoxOf(this, QStringLiteral("address"), QStringLiteral("Start address"),
                            QStringLiteral("1 to 512"),
                            settings.value(kGroup + "address", QStringLiteral("1")).toString());
    form->addRow(QStringLiteral("Start address:"), addressBox);
    sendBox = new QCheckBox(QStringLiteral("Send"), this);
    fixturesButton = new QPushButton(QStringLiteral("Fixtures on this universe…"), this);
    connect(fixturesButton, &QPushButton::clicked, this, &LiveOutputWindow::fixturesAsked);
    // Plain text: a host or olad's own error text is shown as typed, never as markup.
    statusLine = new QLabel(this);
    statusLine->setObjectName(QStringLiteral("status"));
    statusLine->setTextFormat(Qt::PlainText);
    statusLine->setWordWrap(true);
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its text is its accessible name, so that a screen reader reads what it says.
    statusLine->setAccessibleDescription(QStringLiteral("Live output status"));
    statusLine->setMinimumWidth(statusLine->fontMetrics().averageCharWidth() * 60);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* switches = new QHBoxLayout;
    switches->addWidget(sendBox);
    switches->addStretch();
    switches->addWidget(fixturesButton);
    layout->addLayout(switches);
    layout->addWidget(statusLine);

    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_L)})
        new QShortcut(keys, this, [this] { close(); });
    connect(sendBox, &QCheckBox::toggled, this, &LiveOutputWindow::sendSwitched);
    for (auto& [field, box] : fieldBoxes_)
        connect(box, &QLineEdit::editingFinished, this, &LiveOutputWindow::fieldLeft);
    connect(addressBox, &QLineEdit::editingFinished, this, &LiveOutputWindow::fieldLeft);
    // Reports come from the output's thread; the window takes them in its own.
    output_->setStatusReport([this](const OutputStatus& status) {
        // The status is copied into the queued call, since the reference may be gone by the time
        // it runs.
        QMetaObject::invokeMethod(
            this, [this, status] { showStatus(status); }, Qt::QueuedConnection);
    });
    showStatus({});
}

LiveOutputWindow::~LiveOutputWindow() {
    // A box with the focus gives it up as QWidget hides the window, after this part of it is gone.
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        disconnect(box, nullptr, this, nullptr);
}

QLineEdit* LiveOutputWindow::fieldBox(const QString& key) const {
    // The object name is the field's key, given when the box was made.
    for (const auto& [field, box] : fieldBoxes_)
        if (box->objectName() == key) return box;
    return nullptr;
}

QString LiveOutputWindow::liveNote() const {
    // Empty when nothing is sent; otherwise, for instance, " — live: universe 1, address 101".
    if (!sending_) return {};
    return QStringLiteral(" — live: universe %1, address %2")
        .arg(sending_->target.universe)
        .arg(sending_->address);
}

void LiveOutputWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* first = fieldBoxes_.empty() ? static_cast<QWidget*>(addressBox) : fieldBoxes_.front().second;
    // Only when no widget of the window has the focus yet, so that showing it again leaves the
    // user in the box used last.
    if (!focusWidget()) first->setFocus(Qt::ActiveWindowFocusReason);
}

OutputFields LiveOutputWindow::fields() const {
    OutputFields typed;
    for (const auto& [field, box] : fieldBoxes_) {
        const std::string text = box->text().toStdString();
        switch (field->part) {
            case OutputField::Part::Host:
                typed.host = text;
                break;
            case OutputField::Part::Port:
                typed.port = text;
                break;
            case OutputField::Part::Universe:
                typed.universe = text;
                break;
        }
    }
    typed.address = addressBox->text().toStdString();
    return typed;
}

std::optional<OutputTarget> LiveOutputWindow::target() const {
    // Reads the target without the address, and gives none if the fields do not make one.
    const Result<OutputTarget> target = readOutputTarget(kind_, fields());
    if (target) return *target;
    return std::nullopt;
}

void LiveOutputWindow::useStartAddress(int address) {
    addressBox->setText(QString::number(address));
    // Setting the text from code does not emit editingFinished, so a running output is moved to
    // the new address by hand.
    fieldLeft();
}

void LiveOutputWindow::keepFields() const {
    EditorSettings settings;
    for (const auto& [field, box] : fieldBoxes_)
        settings.setValue(kGroup + box->objectName(), box->text());
    settings.setValue(kGroup + "address", addressBox->text());
}

void LiveOutputWindow::sendSwitched(bool on) {
    if (on)
        turnOn();
    else
        turnOff();
}

void LiveOutputWindow::fieldLeft() {
    // While sending, a changed field takes effect on leaving its box. With Send off nothing is
    // read until it is switched on.
    if (sending_) turnOn();
}

void LiveOutputWindow::turnOn() {
    const Result<OutputSettings> read = readOutputFields(kind_, fields(), state_.walkCount);
    if (!read) {
        // Ends a running output too: after a bad edit it does not go on with the old settings.
        turnOff(read.message());
        return;
    }
    const OutputSettings settings = *read;
    // Only fields that were read without a refusal are kept for the next time.
    keepFields();
    refusal_.clear();
    // Leaving a box without a change gets here too, and must not restart the output.
    if (sending_ == settings) return;
    // Set before showStatus(), which takes the universe and address for its text from it.
    sending_ = settings;
    // The output starts with this frame; remembering it lets sendFrame() pass over an equal one.
    sent_ = dmxFrameOf(state_, shown_, settings.address);
    output_->start(settings.target, sent_);
    showStatus({OutputStatus::Kind::Connecting, {}});
    emit liveChanged();
}

void LiveOutputWindow::turnOff(std::string refusal) {
    refusal_ = std::move(refusal);
    // Noted before the reset. A refusal on switching on finds nothing running, so the output is
    // not stopped and liveChanged is not emitted.
    const bool wasSending = sending_.has_value();
    if (sending_) output_->stop();
    sending_.reset();
    // Unticking the box would otherwise call turnOff() again through sendSwitched(), without the
    // reason, and the refusal would be lost.
    const QSignalBlocker quiet(sendBox);
    sendBox->setChecked(false);
    // Runs after sending_ is emptied, so the line shows the refusal or the idle text and not the
    // last report.
    showStatus(status_);
    if (wasSending) emit liveChanged();
}

void LiveOutputWindow::follow(Shown shown) {
    // Kept even while nothing is sent, so that turnOn() starts with what is shown at that time.
    shown_ = shown;
    if (!sending_) return;
    // A profile that grew past 512 no longer fits at the address: the output stops.
    if (std::optional<std::string> refusal = fitRefusal(sending_->address, state_.walkCount)) {
        turnOff(*refusal);
        // sending_ is empty after turnOff(), and sendFrame() needs it.
        return;
    }
    sendFrame();
    // The text depends on walkCount too, so it is made again from the last report.
    showStatus(status_);
}

void LiveOutputWindow::sendFrame() {
    // To be called only while sending_ is set, as the address comes from it.
    const DmxFrame frame = dmxFrameOf(state_, shown_, sending_->address);
    // A change that leaves the frame equal is not sent again.
    if (frame == sent_) return;
    sent_ = frame;
    output_->send(frame);
}

void LiveOutputWindow::showStatus(const OutputStatus& status) {
    // Kept as reported, so that follow() and turnOff() can make the text again without a new
    // report.
    status_ = status;
    std::string text;
    if (!sending_)
        text = refusal_.empty() ? statusText(kind_, {}, {}, 0) : refusal_;
    else
        text = statusText(kind_,
                          status.kind == OutputStatus::Kind::Off
                              ? OutputStatus{OutputStatus::Kind::Connecting, {}}
                              : status,
                          *sending_, state_.walkCount);
    const QString shown = QString::fromStdString(text);
    // follow() comes here on each change; without this test a screen reader would be told the same
    // text over and over.
    if (shown == statusLine->text()) return;
    statusLine->setText(shown);
    // Only a refusal counts as an alert, and it can stand here only while nothing is sent.
    announce(statusLine, !sending_ && !refusal_.empty());
}

}  // namespace kd4
