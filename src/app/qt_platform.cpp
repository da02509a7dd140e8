#include "app/qt_platform.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "core/profile/open_command.h"
#include "qt_core/gbk.h"

namespace kd4 {

namespace {

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}

int errorBox(const std::string& text, const std::string& informative = {}) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), toQt(text),
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setInformativeText(toQt(informative));
    // A place is short: on one line, not broken inside a button's caption as the box's narrow width
    // for a short message would break it.
    if (auto* place = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        place->setMinimumWidth(std::min(place->fontMetrics().horizontalAdvance(place->text()) + 1, 480));
    return box.exec();
}

}  // namespace

QtPlatform::QtPlatform() : QtPlatform(writeAll) {}

QtPlatform::QtPlatform(WriteStep write) : write_(std::move(write)) {}

std::optional<std::string> QtPlatform::askSaveFileName(const std::string& fixtureName,
                                                       const std::string& currentFile) {
    // The file opened or saved last under its own name, which may differ from the fixture's in
    // letter case ("demo.LDF" for "DEMO"): proposing the fixture's would make a second file. A
    // fixture name may hold a slash, which no file name can.
    const QString start =
        !currentFile.empty()
            ? toQt(currentFile)
            : QDir(saveFolder())
                  .filePath(fromGbk(fixtureName).replace(QLatin1Char('/'), QLatin1Char('_')) +
                            QStringLiteral(".LDF"));
    const QString name =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), start, QStringLiteral("*.LDF"),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtPlatform::askOpenFileName() {
    // Open takes ".LDF" profiles and imports ".qxf" definitions, in any letter case, both under the
    // first filter. The desktop's own dialogs on Linux (GTK, the portal) match name filters
    // case-sensitively, so the patterns spell out every case; the names the dialog shows leave them
    // out.
    const QString definitionsName = QStringLiteral("*.qxf");
    const QString definitions = definitionsName + QStringLiteral(" (*.[Qq][Xx][Ff])");
    QFileDialog dialog(QApplication::activeWindow(), QString(), openFolder(),
                       QStringLiteral("All supported (*.LDF *.qxf) (*.[Ll][Dd][Ff] *.[Qq][Xx][Ff]);;"
                                      "*.LDF (*.[Ll][Dd][Ff]);;") +
                           definitions);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Before anything was opened or saved in this run, choosing the definitions' filter turns to
    // the fixture library that QLC+ installs, where they are.
    if (openFolder_.isEmpty()) {
        const QString library =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("qlcplus/fixtures"),
                                   QStandardPaths::LocateDirectory);
        if (!library.isEmpty())
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                             [&dialog, library, definitions, definitionsName](const QString& filter) {
                                 // The filter as the dialog shows it, without its patterns.
                                 if (filter == definitionsName || filter == definitions)
                                     dialog.setDirectory(library);
                             });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

void QtPlatform::showError(const std::string& message) {
    errorBox(message);
}

void QtPlatform::showRefusal(const std::string& message, const std::string& place) {
    errorBox(message, place);
}

void QtPlatform::showInformation(const std::string& message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), toQt(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtPlatform::askOkCancel(const std::string& question) {
    return errorBox(question) == QMessageBox::Ok;
}

Platform::UnsavedChanges QtPlatform::askSaveChanges(const std::string& question) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), toQt(question),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return UnsavedChanges::Save;
        case QMessageBox::Discard:
            return UnsavedChanges::Discard;
        default:
            return UnsavedChanges::Cancel;
    }
}

bool QtPlatform::fileExists(const std::string& path) {
    return QFileInfo::exists(toQt(path));
}

bool QtPlatform::isReadOnly(const std::string& path) {
    return isReadOnlyFile(path);
}

bool QtPlatform::changedOnDisk(const std::string& path) {
    const auto seen = seen_.find(path);
    if (seen == seen_.end()) return false;
    const std::optional<FileStamp> now = fileStampOf(path);
    return now && *now != seen->second;
}

Platform::ChangedFile QtPlatform::askChangedFile(const std::string& question) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), toQt(question),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As…"), QMessageBox::ActionRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    if (box.clickedButton() == replace) return ChangedFile::Replace;
    if (box.clickedButton() == saveAs) return ChangedFile::SaveAs;
    return ChangedFile::Cancel;
}

Result<Done> QtPlatform::writeFile(const std::string& path, const std::string& bytes) {
    Result<Done> written = writeFileSafely(path, bytes, write_);
    if (written) {
        rememberFolderOf(replacedFileOf(path));
        rememberStampOf(path);
    }
    return written;
}

Result<std::string> QtPlatform::readFile(const std::string& path) {
    // Taken before the read: a change while it reads then counts as one since.
    const std::optional<FileStamp> stamp = fileStampOf(path);
    Result<std::string> read = readWholeFile(path);
    if (read) {
        if (stamp) seen_[path] = *stamp;
        openFolder_ = QFileInfo(toQt(path)).absolutePath();
        if (isProfileFileName(path)) saveFolder_ = openFolder_;
    }
    return read;
}

// Always named: given no folder, Qt's dialog would start where a dialog of an earlier run was left.
QString QtPlatform::openFolder() const {
    return openFolder_.isEmpty() ? QDir::currentPath() : openFolder_;
}

QString QtPlatform::saveFolder() const {
    return saveFolder_.isEmpty() ? QDir::homePath() : saveFolder_;
}

void QtPlatform::rememberFolderOf(const QString& path) {
    openFolder_ = saveFolder_ = QFileInfo(path).absolutePath();
}

void QtPlatform::rememberStampOf(const std::string& path) {
    if (const std::optional<FileStamp> stamp = fileStampOf(path)) seen_[path] = *stamp;
}

}  // namespace kd4
