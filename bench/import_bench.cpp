/*
 * Times a command-line import of fixture definitions and records its peak memory, each run in a
 * forked child. The entry point picks the biggest installed definition, then writes generated ones
 * to a temporary folder one at a time. Each goes through a measuring step that repeats the import
 * and reduces the runs to a single result. The generators only make bytes; a shared wrapper adds
 * the XML header and root element, so they stop short of the size cap to leave it room.
 */
#include "bench/import_bench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "import/definition_reader.h"

namespace kd4::bench {

namespace {

constexpr qsizetype kFileCap = 16 * 1024 * 1024;

// The monotonic clock does not jump when the system time is set, so differences between two calls
// are real durations.
double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the tool once on a definition, its messages into a file beside its profile: its time, and
// its peak resident memory as GNU time counts it for a child of its own. The kernel's account of a
// child forked from the benchmark would start from all that the benchmark holds; without GNU time
// the figure is that upper bound.
DefinitionImport importOnce(const std::string& tool, const QString& definition, const QString& out) {
    // argv below holds bare pointers into these arrays and into tool, so they must stay alive and
    // unchanged until the child has called execv.
    const QByteArray file = QFile::encodeName(definition), target = QFile::encodeName(out);
    const QByteArray messages = target + ".messages", memory = target + ".memory";
    static const char kTime[] = "/usr/bin/time";
    const bool timed = ::access(kTime, X_OK) == 0;
    std::vector<char*> argv;
    if (timed)
        for (const char* word : {kTime, "-f", "%M", "-o", memory.constData()})
            argv.push_back(const_cast<char*>(word));
    for (const char* word : {tool.c_str(), "import", "--force", "-o", target.constData(), file.constData()})
        argv.push_back(const_cast<char*>(word));
    argv.push_back(nullptr);
    // Taken before the fork, so the time covers process creation and, when it is used, GNU time's
    // own start as well as the import.
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        const int log = open(messages.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // If the log cannot be opened, the child keeps the benchmark's stderr and still runs.
        if (log >= 0) dup2(log, 2);
        execv(argv.front(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    DefinitionImport figure;
    int status = 0;
    rusage usage{};
    // If the fork or the wait fails, the figure keeps its zeros. The exit status is not looked at,
    // so a refused import is timed like any other.
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        figure.ms = nowMs() - start;
        figure.peakKb = static_cast<double>(usage.ru_maxrss);
        QFile counted(QFile::decodeName(memory));
        // GNU time puts a line before the figure when the tool refuses (exit status 1).
        if (timed && counted.open(QIODevice::ReadOnly))
            figure.peakKb = counted.readAll().trimmed().split('\n').constLast().toDouble();
    }
    return figure;
}

DefinitionImport measure(const std::string& tool, const QString& definition, const std::string& what) {
    const QTemporaryDir folder;
    std::vector<double> times, peaks;
    for (int run = 0; run < 5; ++run) {
        const DefinitionImport once =
            importOnce(tool, definition, folder.filePath(QStringLiteral("out.LDF")));
        times.push_back(once.ms);
        peaks.push_back(once.peakKb);
    }
    std::sort(times.begin(), times.end());
    // With five sorted times, index 5 / 2 = 2 is the median, which one slow run cannot shift; for
    // memory the worst run counts.
    return {what, times[times.size() / 2], *std::max_element(peaks.begin(), peaks.end())};
}

QByteArray definitionAround(const QByteArray& channels, const QByteArray& modes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<FixtureDefinition xmlns=\"http://www.qlcplus.org/FixtureDefinition\">\n"
           " <Manufacturer>Bench</Manufacturer>\n <Model>Hostile</Model>\n" +
           channels + modes + "</FixtureDefinition>\n";
}

// One gobo channel with as many capabilities as 16 MiB hold.
QByteArray goboFlood() {
    QByteArray channel = " <Channel Name=\"Gobo\">\n  <Group Byte=\"0\">Gobo</Group>\n";
    // The 4096 bytes kept back hold the last entry, the closing tags, the mode and the wrapper, so
    // the whole stays under the cap.
    for (int i = 0; channel.size() < kFileCap - 4096; ++i)
        channel += "  <Capability Min=\"0\" Max=\"0\" Preset=\"GoboMacro\" Res1=\"g" + QByteArray::number(i) +
                   ".svg\">Gobo " + QByteArray::number(i) + "</Capability>\n";
    return definitionAround(channel + " </Channel>\n",
                            " <Mode Name=\"M\"><Channel Number=\"0\">Gobo</Channel></Mode>\n");
}

// One element with as many attributes as 16 MiB hold.
QByteArray attributeFlood() {
    QByteArray element = " <Channel Name=\"A\"";
    // The number makes each attribute name unique, since XML does not allow the same attribute
    // twice in one element.
    for (int i = 0; element.size() < kFileCap - 4096; ++i)
        element += " a" + QByteArray::number(i) + "=\"1\"";
    return definitionAround(element + "/>\n", "");
}

// Within every limit of the reader: the most capabilities, each with a text of nearly the longest,
// in gobo channels of a mode that takes them all.
QByteArray longestTexts() {
    static const char* const kWords[] = {"Gobo",  "shake", "rotating", "Lime",   "Green", "open",
                                         "split", "half",  "static",   "strobe", "flash", "index"};
    QByteArray channels, mode = " <Mode Name=\"M\">\n";
    const int perChannel = kMostCapabilitiesOfAChannel;
    // An equal share of the file for each capability, with 64 KiB set aside for the channels, the
    // mode and the wrapper. The 96 bytes cover the markup around a text, which takes 67 at most,
    // with three-digit Min and Max.
    const int textLength = static_cast<int>((kFileCap - 65536) / kMostCapabilities) - 96;
    // Channels are filled whole, so the total equals the limit only while kMostCapabilities is a
    // multiple of perChannel.
    for (int c = 0; c * perChannel < kMostCapabilities; ++c) {
        const QByteArray name = "Gobo " + QByteArray::number(c);
        channels += " <Channel Name=\"" + name + "\">\n  <Group Byte=\"0\">Gobo</Group>\n";
        for (int i = 0; i < perChannel; ++i) {
            QByteArray text = "Gobo " + QByteArray::number(i);
            // Starting at word i makes neighbouring texts differ: 0 goes on with "Gobo shake", 1
            // with "shake rotating". The last word may overshoot, and left() below cuts the text
            // to the exact length.
            for (int w = i; text.size() < textLength; ++w)
                text += ' ' + QByteArray(kWords[w % std::size(kWords)]);
            channels += "  <Capability Min=\"" + QByteArray::number(i % 256) + "\" Max=\"" +
                        QByteArray::number(i % 256) + "\" Preset=\"GoboMacro\">" + text.left(textLength) +
                        "</Capability>\n";
        }
        channels += " </Channel>\n";
        // The mode refers to a channel by its name, so both must use the same string.
        mode += "  <Channel Number=\"" + QByteArray::number(c) + "\">" + name + "</Channel>\n";
    }
    return definitionAround(channels, mode + " </Mode>\n");
}

}  // namespace

std::vector<DefinitionImport> measureDefinitionImports(const std::string& tool) {
    std::vector<DefinitionImport> figures;
    QString largest;
    qint64 largestSize = 0;
    QDirIterator files(QStringLiteral("/usr/share/qlcplus/fixtures"), {QStringLiteral("*.qxf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Strictly greater, so the first of equally large files is kept. Without the library the
        // loop finds nothing and largest stays empty.
        if (const qint64 size = QFileInfo(path).size(); size > largestSize) {
            largest = path;
            largestSize = size;
        }
    }
    if (!largest.isEmpty())
        figures.push_back(measure(tool, largest,
                                  "the largest real, " + QFileInfo(largest).fileName().toStdString() + " (" +
                                      std::to_string(largestSize / 1024) + " kB)"));
    const QTemporaryDir folder;
    const std::pair<const char*, QByteArray> hostile[] = {
        {"16 MiB, one channel of gobos", goboFlood()},
        {"16 MiB, one element of attributes", attributeFlood()},
        {"16 MiB within the limits, longest texts", longestTexts()}};
    for (const auto& [what, bytes] : hostile) {
        const QString path = folder.filePath(QStringLiteral("hostile.qxf"));
        QFile file(path);
        // A definition that cannot be written in full is left out of the results.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            continue;
        // Closing flushes what QFile still buffers, so the child reads the complete file.
        file.close();
        figures.push_back(measure(tool, path, what));
    }
    return figures;
}

}  // namespace kd4::bench
