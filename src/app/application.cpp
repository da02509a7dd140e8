#include "app/application.h"

#include <cstdlib>

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "core/version.h"
#include "gui/widgets/flat_style.h"
#include "gui/widgets/slot_errors.h"
#include "qt_core/editor_name.h"

namespace kd4 {

void nameApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kEditorApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(KD4_VERSION));
}

namespace {
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};
}  // namespace

void setApplicationIcon() {
    // The desktop's SVG icon drawn at the sizes of title bars, task bars and switchers, as pixel
    // rows that need no decoding: loading Qt's SVG module or decoding pictures would cost every
    // start milliseconds. A shown window sends its icon to the X server twice, so each larger size
    // would too; bigger pictures come from the installed scalable icon through the desktop entry.
    QIcon icon;
    for (const int size : kIconSizes) {
        const QResource pixels(QStringLiteral(":/icons/kd4-profile-creator-%1.argb").arg(size));
        const qint64 rowBytes = qint64(size) * 4;
        if (pixels.size() != rowBytes * size || pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), size, size, static_cast<qsizetype>(rowBytes),
                                                 QImage::Format_ARGB32_Premultiplied)));
    }
    QApplication::setWindowIcon(icon);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    nameApplication();
    setApplicationIcon();
    // Ties the windows to the desktop entry, for the icon and the name the desktop shows.
    setDesktopFileName(QStringLiteral("kd4-profile-creator"));
    setStyle(new FlatStyle);
    // Every window's text is 11 px, the pages' and the dialogs' alike. Set here, a text box's first
    // layout (which Qt makes in the application's font) loads no face that nothing shows.
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCaughtError();
    }
    return false;
}

int Application::run(const std::function<int()>& startAndRun) {
    try {
        return startAndRun();
    } catch (...) {
        reportCaughtError();
    }
    return EXIT_FAILURE;
}

void Application::reportCaughtError() {
    const std::string message = caughtErrorMessage();
    if (report_) report_(message);
}

}  // namespace kd4
