#pragma once

#include <QObject>

class QWidget;

namespace kd4 {

// F1 anywhere in `window`, on every page, shows the key help: a small window of its own, not modal,
// that lists the keys and gestures beyond the toolbar's buttons (undo and redo, the file keys,
// selecting, copying and pasting cells, drops, the command line). F1 again, or Escape in it, closes
// it.
class KeyHelp : public QObject {
    Q_OBJECT
public:
    explicit KeyHelp(QWidget& window);

    // The help window once it was first shown, or nothing.
    QWidget* helpWindow() const { return help_; }

private:
    void toggle();

    QWidget& window_;
    QWidget* help_ = nullptr;
};

}  // namespace kd4
