#include "tool/tool_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include <QString>

namespace kd4 {

namespace {

constexpr int kBarWidth = 40;

// The columns of the terminal on standard error, asked anew each time so that the bar follows a
// resize; 80 when the terminal does not say.
int terminalColumns() {
    struct winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

ProgressBar::ProgressBar(QTextStream& err, int total)
    : err_(err), total_(total), shown_(total > 1 && ::isatty(STDERR_FILENO) == 1) {}

void ProgressBar::show(int done) {
    if (!shown_) return;
    const QString count = QStringLiteral("] %1/%2").arg(done).arg(total_);
    // One column is left free: a line that fills the last column wraps on some terminals.
    const int columns = terminalColumns();
    const int width = std::clamp(columns - 2 - static_cast<int>(count.size()), 0, kBarWidth);
    const int filled = total_ > 0 ? done * width / total_ : width;
    const QString line = QLatin1Char('[') + QString(filled, u'#') + QString(width - filled, u' ') + count;
    err_ << '\r' << line.left(columns - 1) << Qt::flush;
    drawn_ = static_cast<int>(std::min<qsizetype>(line.size(), columns - 1));
}

void ProgressBar::clear() {
    if (!shown_) return;
    err_ << '\r' << QString(drawn_, u' ') << '\r' << Qt::flush;
}

}  // namespace kd4
