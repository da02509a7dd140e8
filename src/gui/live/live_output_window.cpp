#include "gui/live/live_output_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/widgets/editor_settings.h"

namespace kd4 {

namespace {

const QString kGroup = QStringLiteral("live_output/");

// A field named for assistive technology by what it holds; its object name for the tests.
QLineEdit* fieldBox(QWidget* parent, const QString& name, const QString& spokenName, const QString& text,
                    int width) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setAccessibleName(spokenName);
    box->setFixedWidth(width);
    return box;
}

}  // namespace

LiveOutputWindow::LiveOutputWindow(const EditingState& state, std::unique_ptr<DmxOutput> output,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), output_(std::move(output)) {
    setWindowTitle(QStringLiteral("Live output"));
    const EditorSettings settings;
    hostBox = fieldBox(this, QStringLiteral("host"), QStringLiteral("OLA server host"),
                       settings.value(kGroup + "host", QStringLiteral("localhost")).toString(), 200);
    portBox = fieldBox(this, QStringLiteral("port"), QStringLiteral("OLA server port"),
                       settings.value(kGroup + "port", QStringLiteral("9010")).toString(), 60);
    universeBox = fieldBox(this, QStringLiteral("universe"), QStringLiteral("Universe"),
                           settings.value(kGroup + "universe", QStringLiteral("1")).toString(), 100);
    addressBox = fieldBox(this, QStringLiteral("address"), QStringLiteral("Start address"),
                          settings.value(kGroup + "address", QStringLiteral("1")).toString(), 60);
    sendBox = new QCheckBox(QStringLiteral("Send"), this);
    fixturesButton = new QPushButton(QStringLiteral("Fixtures on this universe…"), this);
    connect(fixturesButton, &QPushButton::clicked, this, &LiveOutputWindow::fixturesAsked);
    statusLine = new QLabel(this);
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLine->setAccessibleName(QStringLiteral("Live output status"));
    statusLine->setMinimumWidth(420);

    auto* server = new QHBoxLayout;
    server->addWidget(hostBox);
    server->addWidget(new QLabel(QStringLiteral(":"), this));
    server->addWidget(portBox);
    server->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("OLA server:"), server);
    form->addRow(QStringLiteral("Universe:"), universeBox);
    form->addRow(QStringLiteral("Start address:"), addressBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* switches = new QHBoxLayout;
    switches->addWidget(sendBox);
    switches->addStretch();
    switches->addWidget(fixturesButton);
    layout->addLayout(switches);
    layout->addWidget(statusLine);
    setFixedSize(sizeHint());

    connect(sendBox, &QCheckBox::toggled, this, &LiveOutputWindow::sendSwitched);
    for (QLineEdit* box : {hostBox, portBox, universeBox, addressBox})
        connect(box, &QLineEdit::editingFinished, this, &LiveOutputWindow::fieldLeft);
    // Reports come from the output's thread; the window takes them in its own.
    output_->setStatusReport([this](const OutputStatus& status) {
        QMetaObject::invokeMethod(
            this, [this, status] { showStatus(status); }, Qt::QueuedConnection);
    });
    showStatus({});
}

OutputFields LiveOutputWindow::fields() const {
    return {hostBox->text().toStdString(), portBox->text().toStdString(), universeBox->text().toStdString(),
            addressBox->text().toStdString()};
}

std::optional<OutputTarget> LiveOutputWindow::target() const {
    // Any valid address will do: only the server and the universe are asked for.
    const auto settings = readOutputFields({hostBox->text().toStdString(), portBox->text().toStdString(),
                                            universeBox->text().toStdString(), std::string(1, '1')},
                                           0);
    if (const auto* read = std::get_if<OutputSettings>(&settings)) return read->target;
    return std::nullopt;
}

void LiveOutputWindow::useStartAddress(int address) {
    addressBox->setText(QString::number(address));
    fieldLeft();
}

void LiveOutputWindow::keepFields() const {
    EditorSettings settings;
    settings.setValue(kGroup + "host", hostBox->text());
    settings.setValue(kGroup + "port", portBox->text());
    settings.setValue(kGroup + "universe", universeBox->text());
    settings.setValue(kGroup + "address", addressBox->text());
}

void LiveOutputWindow::sendSwitched(bool on) {
    if (on)
        turnOn();
    else
        turnOff();
}

void LiveOutputWindow::fieldLeft() {
    if (sending_) turnOn();
}

void LiveOutputWindow::turnOn() {
    const auto read = readOutputFields(fields(), state_.walkCount);
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        turnOff(*refusal);
        return;
    }
    const OutputSettings settings = std::get<OutputSettings>(read);
    keepFields();
    refusal_.clear();
    if (sending_ == settings) return;
    sending_ = settings;
    sent_ = dmxFrameOf(state_, shown_, settings.address);
    output_->start(settings.target, sent_);
    showStatus({OutputStatus::Kind::Connecting, {}});
}

void LiveOutputWindow::turnOff(std::string refusal) {
    refusal_ = std::move(refusal);
    if (sending_) output_->stop();
    sending_.reset();
    const QSignalBlocker quiet(sendBox);
    sendBox->setChecked(false);
    showStatus(status_);
}

void LiveOutputWindow::follow(Shown shown) {
    shown_ = shown;
    if (!sending_) return;
    // A profile that grew past 512 no longer fits at the address: the output stops.
    if (std::optional<std::string> refusal = fitRefusal(sending_->address, state_.walkCount)) {
        turnOff(*refusal);
        return;
    }
    sendFrame();
    showStatus(status_);
}

void LiveOutputWindow::sendFrame() {
    const DmxFrame frame = dmxFrameOf(state_, shown_, sending_->address);
    if (frame == sent_) return;
    sent_ = frame;
    output_->send(frame);
}

void LiveOutputWindow::showStatus(const OutputStatus& status) {
    status_ = status;
    std::string text;
    if (!sending_)
        text = refusal_.empty() ? statusText({}, {}, 0) : refusal_;
    else
        text = statusText(status.kind == OutputStatus::Kind::Off
                              ? OutputStatus{OutputStatus::Kind::Connecting, {}}
                              : status,
                          *sending_, state_.walkCount);
    statusLine->setText(QString::fromStdString(text));
}

}  // namespace kd4
