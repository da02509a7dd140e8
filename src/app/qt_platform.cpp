#include "app/qt_platform.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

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
    QSaveFile file(toQt(path));
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString().toStdString()};
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) return {false, file.errorString().toStdString()};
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
