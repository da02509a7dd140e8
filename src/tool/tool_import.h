#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kd4 {

// What `import` was asked to do: one definition into `output`, or each into `outDir`.
struct ImportRequest {
    QStringList definitions;
    std::optional<QString> mode;  // the mode to take; without it, the mode that fits with most channels
    QString output;               // -o: this file, replaced when it exists
    QString outDir;               // --out-dir: one file per definition, named after its maker and model
    bool force = false;           // --out-dir: replace files that exist
    bool explain = false;         // --explain: say where each channel's trait and default came from
};

// `import`: converts each definition as the editor's import does and writes the file that the
// editor's Save writes after it; no two profiles of a run share a fixture name. Refusals and changes
// go to err, a summary of a run into a folder and the explanations to out. Returns the exit status:
// 0 when every definition was converted, 1 otherwise.
int importDefinitions(const ImportRequest& request, QTextStream& out, QTextStream& err);

}  // namespace kd4
