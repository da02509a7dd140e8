#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of kd4-profile-tool: its exit status (-1 when it crashed or hung) and what it printed.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs kd4-profile-tool in tests/data, so that the file names in its report are short.
inline ToolRun tool(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(QStringLiteral(KD4_TEST_DATA));
    process.start(QStringLiteral(KD4_TOOL), arguments);
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
