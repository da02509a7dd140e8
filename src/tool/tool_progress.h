#pragma once

#include <QTextStream>

namespace kd4 {

// A progress bar on one line of standard error, redrawn in place and never wider than the terminal
// (it follows a resize); drawn only when standard error is a terminal, so that logs and pipes get
// none of it.
class ProgressBar {
public:
    ProgressBar(QTextStream& err, int total);

    void show(int done);
    // Clears the bar's line, so that what is written next starts on a clean line.
    void clear();

private:
    QTextStream& err_;
    int total_;
    bool shown_;
    int drawn_ = 0;  // the width of the line last drawn
};

}  // namespace kd4
