#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>

#include "core/rdm/rdm_reader.h"

namespace kd4 {

// "Fixtures on this universe": the fixtures that answer RDM on the live output's universe, and
// for the one chosen, its profile made from what it says ("Make profile"), its start address given
// to the live output ("Use its address") or a new one written to it ("Set address…"). Each RDM
// request runs on a thread of the window's own, so the window and the editor answer meanwhile.
class RdmFixturesWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<std::optional<OutputTarget>()> target;  // where olad is: the live window's fields
        std::function<void(const RdmFixture&)> makeProfile;   // puts the fixture's profile in the editor
        std::function<void(int)> useAddress;                  // the live output's start address
        std::function<void(const QString&)> findInLibrary;    // the fixture library searched for a model
    };
    RdmFixturesWindow(std::unique_ptr<RdmReader> reader, Hooks hooks, QWidget* parent);
    ~RdmFixturesWindow() override;

    // Runs discovery and lists what answers.
    void refreshList();

    QTreeWidget* list;
    QComboBox* personalityBox;
    QPushButton* refreshButton;
    QPushButton* makeProfileButton;
    QPushButton* useAddressButton;
    QPushButton* setAddressButton;
    QPushButton* findInLibraryButton;  // after a fixture that gave no slot info
    QLabel* statusLine;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs `work` on the window's thread, then `done` with its result on the window's own thread;
    // the buttons wait meanwhile.
    template <typename Answer>
    void runRequest(const QString& doing, std::function<Answer(RdmReader&, const OutputTarget&)> work,
                    std::function<void(const Answer&)> done);
    void showList(const std::vector<RdmListedFixture>& fixtures);
    void chosen();
    void makeProfile();
    void setAddress();
    void setStatus(const QString& text);
    void setBusy(bool busy);
    const RdmListedFixture* current() const;

    std::shared_ptr<RdmReader> reader_;
    Hooks hooks_;
    std::vector<RdmListedFixture> fixtures_;
    QString modelWithoutSlots_;  // the model of the last fixture read that gave no slot info
    QThread* running_ = nullptr;
};

}  // namespace kd4
