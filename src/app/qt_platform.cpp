#include "app/qt_platform.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <algorithm>

namespace kd4 {

namespace {

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}

int errorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), toQt(text),
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    return box.exec();
}

}  // namespace

QtPlatform::QtPlatform()
    : QtPlatform([](QSaveFile& file, const QByteArray& data) { return file.write(data); }) {}

QtPlatform::QtPlatform(WriteStep write) : write_(std::move(write)) {}

std::optional<std::string> QtPlatform::askSaveFileName() {
    const QString name =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), QString(),
                                     QStringLiteral("*.LDF"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtPlatform::askOpenFileName() {
    // Open takes ".LDF" in any letter case. The desktop's own dialogs on Linux (GTK, the portal)
    // match name filters case-sensitively, so the filter spells out every case.
    const QString name = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                      QStringLiteral("*.LDF (*.[Ll][Dd][Ff])"));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

void QtPlatform::showError(const std::string& message) {
    errorBox(message);
}

bool QtPlatform::askOkCancel(const std::string& question) {
    return errorBox(question) == QMessageBox::Ok;
}

bool QtPlatform::fileExists(const std::string& path) {
    return QFileInfo::exists(toQt(path));
}

Platform::WriteResult QtPlatform::writeFile(const std::string& path, const std::string& bytes) {
    const QString name = toQt(path);
    const QByteArray data = QByteArray::fromStdString(bytes);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString().toStdString()};
    const qint64 written = write_(file, data);
    if (written != data.size()) {
        // A full disk can take fewer bytes without reporting an error, and commit() would then keep
        // the truncated file: never commit a shortfall.
        const std::string reason =
            file.error() != QFileDevice::NoError
                ? file.errorString().toStdString()
                : QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
                      .arg(std::max<qint64>(written, 0))
                      .arg(data.size())
                      .toStdString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) return {false, file.errorString().toStdString()};

    QFile check(name);
    if (!check.open(QIODevice::ReadOnly)) return {false, check.errorString().toStdString()};
    if (check.readAll() != data) return {false, "the saved file does not read back as it was written"};
    return {true, {}};
}

Platform::ReadResult QtPlatform::readFile(const std::string& path) {
    QFile file(toQt(path));
    if (!file.open(QIODevice::ReadOnly)) return {false, {}, file.errorString().toStdString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {false, {}, file.errorString().toStdString()};
    return {true, bytes.toStdString(), {}};
}

}  // namespace kd4
