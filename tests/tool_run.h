#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One run of kd4-profile-tool: its exit status (-1 when it crashed or hung) and what it printed.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

// A copy of tests/data in a temporary folder of this test program's own, made at the first run: a
// relative name that the tool writes by mistake lands there, never in the source tree.
inline QString toolFolder() {
    static const QTemporaryDir folder;
    static const bool copied = [] {
        const QDir data(QStringLiteral(KD4_TEST_DATA));
        for (const QString& name : data.entryList(QDir::Files))
            if (!QFile::copy(data.filePath(name), QDir(folder.path()).filePath(name))) return false;
        return true;
    }();
    return copied ? folder.path() : QString();
}

// Runs kd4-profile-tool in a copy of tests/data, so that the file names in its report are short; in
// the test's own environment, or in the one given.
inline ToolRun tool(const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(toolFolder());
    process.start(QStringLiteral(KD4_TOOL), arguments);
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
