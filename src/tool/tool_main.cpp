// kd4-profile-tool, without a window: checks profiles, imports fixture definitions, finds them in the
// library, sends a profile's frame to olad and makes profiles of fixtures over RDM.

#include <algorithm>
#include <cstdio>
#include <optional>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "core/version.h"
#include "tool/tool_check.h"
#include "tool/tool_find.h"
#include "tool/tool_import.h"
#include "tool/tool_rdm.h"
#include "tool/tool_send.h"

namespace {

// Kept apart from the 1 that import, rdm and send return when the work itself fails, so that a
// caller can tell a wrong command line from a failed run.
constexpr int kUsageError = 2;

// The parser's own option list does not enforce which command takes which option, so this text has
// to be changed together with the checks in run().
const char* const kSummary =
    "Checks fixture profiles (.LDF), turns fixture definitions (.qxf) into profiles, finds them in the\n"
    "library, sends a profile's frame to olad and makes profiles of fixtures over RDM.\n"
    "\n"
    "Commands:\n"
    "  check FILE.LDF ...                                   report every problem that Open or Save finds\n"
    "  import [--mode NAME] [--force] [--explain] DEFINITION.qxf -o OUT.LDF\n"
    "                                                       convert one definition\n"
    "  import [--mode NAME] [--force] [--explain] --out-dir DIR DEFINITION.qxf ...\n"
    "                                                       convert many, one profile each\n"
    "  find WORDS... [--dir DIR]...                         list the library's definitions that match, "
    "best first\n"
    "  send FILE.LDF --address A [--universe U] [--server HOST:PORT] [--table colour|cmy|gobo|show --step "
    "N]\n"
    "                                                       send one frame to olad: the defaults, or a step\n"
    "  rdm list [--universe U] [--server HOST:PORT]         the fixtures that answer RDM on the universe\n"
    "  rdm import UID [--universe U] [--server HOST:PORT] [--personality N] [--force] -o OUT.LDF\n"
    "                                                       make the profile of a fixture from what it says";

// Gives the exit status back, so that a caller can report and leave in one return statement; in
// parse() the same int becomes a filled optional.
int usageError(QTextStream& err, const QString& message) {
    err << "kd4-profile-tool: " << message << "\nTry 'kd4-profile-tool --help'." << Qt::endl;
    return kUsageError;
}

// Parses the arguments; on --help or --version prints and gives the exit status, on a usage error
// reports it and gives 2.
std::optional<int> parse(QCommandLineParser& parser, const QStringList& arguments, QTextStream& out,
                         QTextStream& err) {
    // parse() only reports a problem, whereas QCommandLineParser's process() would print and end
    // the program itself; this way the streams and the exit status stay with the caller. It comes
    // first, so an unknown option gives 2 even beside --help.
    if (!parser.parse(arguments)) return usageError(err, parser.errorText());
    if (parser.isSet(QStringLiteral("version"))) {
        out << "kd4-profile-tool " << KD4_VERSION << Qt::endl;
        return 0;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        // The help text goes out without Qt::endl, which does the flushing for the other messages.
        out.flush();
        return 0;
    }
    // No status means that nothing has been answered yet and run() goes on to the command.
    return std::nullopt;
}

// Declares the options of all commands in one parser, since the command is known only after
// parsing. Each command must then refuse the options that are not its own, or they would be
// ignored without a word. Everything that returns through usageError() does so before a command
// function starts its work.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kSummary));
    // Both names belong to one option, so asking for "help" in parse() answers for -h as well.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
    parser.addOption({QStringLiteral("version"), QStringLiteral("Show the version.")});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("check, import, find, send or rdm"));
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("The files to work on."),
                                 QStringLiteral("FILE..."));
    const QCommandLineOption mode(
        QStringLiteral("mode"),
        QStringLiteral("import: the mode to take (default: the one the editor proposes, see the README)."),
        QStringLiteral("NAME"));
    const QCommandLineOption output(
        QStringLiteral("o"),
        QStringLiteral("import: the profile to write (\".LDF\" added unless it ends so)."),
        QStringLiteral("OUT.LDF"));
    const QCommandLineOption outDir(
        QStringLiteral("out-dir"),
        QStringLiteral("import: the folder for one profile per definition, named after "
                       "its manufacturer and model."),
        QStringLiteral("DIR"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("import: replace profiles that exist."));
    const QCommandLineOption explain(
        QStringLiteral("explain"),
        QStringLiteral(
            "import: say where each channel's trait and default came from, and what needs a look."));
    // The group that find, check and send refuse as a whole. An option added for import belongs in
    // this list, or those commands would accept it silently; rdm names the ones it refuses by
    // itself, because it shares -o and --force.
    const QList<QCommandLineOption> importOptions{mode, output, outDir, force, explain};
    parser.addOptions(importOptions);
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("send: the fixture's start address, 1 to 512."),
                                     QStringLiteral("A"));
    const QCommandLineOption universe(QStringLiteral("universe"),
                                      QStringLiteral("send: the OLA universe (default 1)."),
                                      QStringLiteral("U"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("send: olad's RPC address (default localhost:9010)."),
                                    QStringLiteral("HOST:PORT"));
    const QCommandLineOption table(
        QStringLiteral("table"),
        QStringLiteral("send: the table whose step to send: colour, cmy, gobo or show."),
        QStringLiteral("T"));
    const QCommandLineOption step(
        QStringLiteral("step"), QStringLiteral("send: the step of the table, from 1."), QStringLiteral("N"));
    // Refused for every command but send and rdm. The rdm command shares --universe and --server
    // with send, which is why its branch stands before the check on this list.
    const QList<QCommandLineOption> sendOptions{address, universe, server, table, step};
    parser.addOptions(sendOptions);
    const QCommandLineOption personality(
        QStringLiteral("personality"),
        QStringLiteral("rdm import: the personality to read (default: the one the fixture is set to)."),
        QStringLiteral("N"));
    parser.addOption(personality);
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("find: one more folder of definitions to search."),
                                 QStringLiteral("DIR"));
    parser.addOption(dir);
    const auto anySet = [&](const QList<QCommandLineOption>& options) {
        return std::any_of(options.begin(), options.end(),
                           [&](const QCommandLineOption& o) { return parser.isSet(o); });
    };

    // Tests whether there is a status, not its value: the 0 after --help has to end the run just
    // as the 2 of a usage error does.
    if (const auto status = parse(parser, arguments, out, err)) return *status;
    // Holds the command first and then its arguments: "send a.LDF --address 10" gives "send" and
    // "a.LDF". After takeFirst() only the arguments are left, which are words for find and the
    // action with its UID for rdm.
    QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return usageError(err, QStringLiteral("no command given"));
    const QString command = files.takeFirst();

    // Has to come before the checks on --personality and on send's options further down, which
    // would refuse what rdm takes. Every path in this branch returns, so the code after it never
    // sees rdm.
    if (command == u"rdm") {
        if (anySet({address, table, step, mode, outDir, explain, dir}))
            return usageError(
                err, QStringLiteral("rdm takes --universe, --server, --personality, -o and --force"));
        // A missing action becomes an empty string, which matches neither list nor import and so
        // ends in the usage error that names both.
        const QString action = files.isEmpty() ? QString() : files.takeFirst();
        kd4::RdmRequest request;
        request.action = action;
        // Copied only when given: the parser holds no default for these two, so an unconditional
        // copy would replace RdmRequest's "1" and "localhost:9010" with empty strings.
        if (parser.isSet(universe)) request.universe = parser.value(universe);
        if (parser.isSet(server)) request.server = parser.value(server);
        if (action == u"list") {
            if (!files.isEmpty() || anySet({output, force, personality}))
                return usageError(err, QStringLiteral("rdm list takes only --universe and --server"));
        } else if (action == u"import") {
            // The command and the action are already taken off, so what is left must be the UID
            // alone.
            if (files.size() != 1)
                return usageError(err, QStringLiteral("rdm import takes one fixture's UID"));
            if (!parser.isSet(output)) return usageError(err, QStringLiteral("rdm import needs -o OUT.LDF"));
            request.uid = files.first();
            // Empty when the option is absent, which rdmCommand reads as the personality the
            // fixture is set to. Whether it is a number is checked there, and a wrong one gives 1,
            // not 2.
            request.personality = parser.value(personality);
            request.output = parser.value(output);
            request.force = parser.isSet(force);
        } else {
            return usageError(err, QStringLiteral("rdm takes list or import"));
        }
        return kd4::rdmCommand(request, out, err);
    }
    if (parser.isSet(personality)) return usageError(err, QStringLiteral("--personality is rdm import's"));
    // Runs before the command's name is checked, so an unknown command with --address gets this
    // message and not the one about the command.
    if (command != u"send" && anySet(sendOptions))
        return usageError(err,
                          QStringLiteral("--address, --universe, --server, --table and --step are send's"));
    if (command != u"find" && parser.isSet(dir)) return usageError(err, QStringLiteral("--dir is find's"));
    if (command == u"find") {
        if (anySet(importOptions)) return usageError(err, QStringLiteral("find takes --dir only"));
        if (files.isEmpty()) return usageError(err, QStringLiteral("find needs at least one word"));
        // findDefinitions is given no err stream, so a folder that does not exist is reported
        // here. All folders are checked before the search starts.
        for (const QString& folder : parser.values(dir))
            if (!QFileInfo(folder).isDir())
                return usageError(err, QStringLiteral("--dir %1 is not a folder").arg(folder));
        return kd4::findDefinitions(files, parser.values(dir), out);
    }
    if (command == u"check") {
        // The options of the other commands have been refused above, so import's are the last that
        // could still be set.
        if (anySet(importOptions)) return usageError(err, QStringLiteral("check takes no options"));
        if (files.isEmpty()) return usageError(err, QStringLiteral("check needs at least one profile"));
        return kd4::checkProfiles(files, out, err);
    }
    if (command == u"send") {
        if (anySet(importOptions))
            return usageError(
                err, QStringLiteral("send takes --address, --universe, --server, --table and --step"));
        if (files.size() != 1) return usageError(err, QStringLiteral("send takes one profile"));
        if (!parser.isSet(address)) return usageError(err, QStringLiteral("send needs --address A"));
        // Both or neither. A step without a table would go unnoticed, because sendUsageProblem and
        // sendProfile look at the step only when a table is named.
        if (parser.isSet(table) != parser.isSet(step))
            return usageError(err, QStringLiteral("--table and --step go together"));
        kd4::SendRequest request;
        request.file = files.first();
        request.address = parser.value(address);
        if (parser.isSet(universe)) request.universe = parser.value(universe);
        if (parser.isSet(server)) request.server = parser.value(server);
        request.table = parser.value(table);
        request.step = parser.value(step);
        // Must precede sendProfile, which relies on the table's name being known and on the step
        // being a number from 1. It also makes such a mistake a usage error with status 2, before
        // the profile is read.
        if (const auto problem = kd4::sendUsageProblem(request)) return usageError(err, *problem);
        return kd4::sendProfile(request, err);
    }
    if (command == u"import") {
        kd4::ImportRequest request;
        request.definitions = files;
        // Left without a value when --mode is absent, which asks for the best fitting mode; an
        // empty string would count as a mode that was named.
        if (parser.isSet(mode)) request.mode = parser.value(mode);
        request.output = parser.value(output);
        request.outDir = parser.value(outDir);
        request.force = parser.isSet(force);
        request.explain = parser.isSet(explain);
        if (files.isEmpty()) return usageError(err, QStringLiteral("import needs a definition"));
        // These checks go by the text, not by isSet(), so an empty -o counts as none. Past them
        // exactly one of output and outDir is filled, and with output there is exactly one
        // definition: "import a.qxf b.qxf -o x.LDF" stops at the last check.
        if (!request.output.isEmpty() && !request.outDir.isEmpty())
            return usageError(err, QStringLiteral("use either -o or --out-dir, not both"));
        if (request.output.isEmpty() && request.outDir.isEmpty())
            return usageError(err, QStringLiteral("import needs either -o OUT.LDF or --out-dir DIR"));
        if (!request.output.isEmpty() && files.size() != 1)
            return usageError(err, QStringLiteral("-o takes one definition; use --out-dir for several"));
        return kd4::importDefinitions(request, out, err);
    }
    return usageError(err, QStringLiteral("unknown command '%1'").arg(command));
}

}  // namespace

// The application object has to exist before arguments() is asked. That list still starts with the
// program's name, which the parser expects and skips. The streams are declared after the
// application and so are flushed and destroyed before it.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kd4-profile-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KD4_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(QCoreApplication::arguments(), out, err);
}
