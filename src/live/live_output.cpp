/*
 * Loads a module at run time and asks it for an output or an RDM reader, turning a module that is
 * absent, cannot be loaded or has another version into a refusal that gives the reason.
 */
#include "live/live_output.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "live/output_module.h"

namespace kd4 {

namespace {

Refused notInstalled(const QString& why) {
    return {"Live output is not installed: " + why.toStdString() + "."};
}

QString modulePathOf(const OutputKind& kind) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" KD4_MODULE_FOLDER "/") +
           QString::fromStdString(kind.module);
}

// The module at path, or why it cannot be used.
Result<const OutputModule*> moduleAt(const QString& path) {
    if (!QFileInfo::exists(path)) return notInstalled(QStringLiteral("there is no module %1").arg(path));
    // QLibrary's destructor does not unload the library, so the pointer returned below stays valid
    // after this object is gone.
    QLibrary module(path);
    const auto entry = reinterpret_cast<OutputModuleEntry>(module.resolve(kOutputModuleEntry));
    if (!entry) return notInstalled(module.errorString());
    const OutputModule* found = entry();
    // The version is compared before any maker is used, since another version may lay out
    // OutputModule differently.
    if (!found || found->version != kOutputModuleVersion)
        return notInstalled(QStringLiteral("the module %1 is of another version of the program").arg(path));
    return found;
}

// maker points to a member that is itself a function pointer: ->* picks the function from the
// module, and the last parentheses call it.
template <typename Made>
Result<std::unique_ptr<Made>> madeBy(const QString& path, std::unique_ptr<Made> (*OutputModule::*maker)()) {
    const Result<const OutputModule*> module = moduleAt(path);
    if (!module) return module.refusal();
    return (module.value()->*maker)();
}

}  // namespace

LoadedOutput loadOutput(const OutputKind& kind) {
    return loadOutputFrom(modulePathOf(kind));
}

LoadedOutput loadOutputFrom(const QString& path) {
    return madeBy(path, &OutputModule::makeOutput);
}

LoadedRdmReader loadRdmReader(const OutputKind& kind) {
    return loadRdmReaderFrom(modulePathOf(kind));
}

LoadedRdmReader loadRdmReaderFrom(const QString& path) {
    return madeBy(path, &OutputModule::makeRdmReader);
}

}  // namespace kd4
