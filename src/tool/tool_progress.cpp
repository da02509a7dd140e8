#include "tool/tool_progress.h"

#include <unistd.h>

#include <QString>

namespace kd4 {

namespace {

constexpr int kBarWidth = 40;

}  // namespace

ProgressBar::ProgressBar(QTextStream& err, int total)
    : err_(err), total_(total), shown_(total > 1 && ::isatty(STDERR_FILENO) == 1) {}

void ProgressBar::show(int done) {
    if (!shown_) return;
    const int filled = total_ > 0 ? done * kBarWidth / total_ : kBarWidth;
    err_ << '\r' << '[' << QString(filled, u'#') << QString(kBarWidth - filled, u' ') << "] " << done << '/'
         << total_ << Qt::flush;
}

void ProgressBar::clear() {
    if (!shown_) return;
    err_ << '\r' << QString(kBarWidth + 24, u' ') << '\r' << Qt::flush;
}

}  // namespace kd4
