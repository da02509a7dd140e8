#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/live/dmx_frame.h"
#include "core/live/dmx_output.h"
#include "core/live/output_kind.h"
#include "core/live/output_settings.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The "Live output" window: the fields the output's kind needs (for olad: its server and the
// universe), the fixture's start address, the "Send" switch and one status line. While Send is on,
// the fixture shows what the editor shows: the editor calls follow() whenever the profile or what
// it shows changed. Nothing here waits on the output; its reports come back through the event loop.
// The fields are kept between runs. Escape and Ctrl+L close the window; the output goes on.
class LiveOutputWindow : public QWidget {
    Q_OBJECT
public:
    LiveOutputWindow(const EditingState& state, const OutputKind& kind, std::unique_ptr<DmxOutput> output,
                     QWidget* parent);
    ~LiveOutputWindow() override;

    // The profile or what the editor shows changed.
    void follow(Shown shown);
    // Where the fields say olad and the universe are, or nothing while a field is not valid.
    std::optional<OutputTarget> target() const;
    // The fixture's start address from elsewhere (a fixture read over RDM), as if typed.
    void useStartAddress(int address);

    // What the editor's title adds while Send is on ("— live: universe 3, address 100"), else empty.
    QString liveNote() const;

    // The box of the kind's field named key (its settings key and object name).
    QLineEdit* fieldBox(const QString& key) const;

    QLineEdit* addressBox;
    QCheckBox* sendBox;  // "Send"
    QLabel* statusLine;
    QPushButton* fixturesButton;  // "Fixtures on this universe…"

signals:
    void fixturesAsked();
    // Send went on or off, or moved: liveNote() changed.
    void liveChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sendSwitched(bool on);
    // A field left while sending: the output moves to what the fields say now, or stops.
    void fieldLeft();
    void turnOn();
    // Stops the output, Send off; the status line shows refusal, or that nothing is sent.
    void turnOff(std::string refusal = {});
    void sendFrame();
    void showStatus(const OutputStatus& status);
    OutputFields fields() const;
    void keepFields() const;

    const EditingState& state_;
    const OutputKind& kind_;
    std::vector<std::pair<const OutputField*, QLineEdit*>> fieldBoxes_;
    // A member, so the output stops and its thread ends before QWidget deletes the widgets.
    std::unique_ptr<DmxOutput> output_;
    Shown shown_;
    std::optional<OutputSettings> sending_;  // while Send is on
    DmxFrame sent_{};
    OutputStatus status_;
    std::string refusal_;  // why Send went off, until it is on again
};

}  // namespace kd4
