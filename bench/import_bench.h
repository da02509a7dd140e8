#pragma once

#include <string>
#include <vector>

namespace kd4::bench {

// One definition imported by kd4-profile-tool in a process of its own: the median time of a few
// runs and the process's peak resident memory.
struct DefinitionImport {
    std::string what;  // which definition, for the report
    double ms = 0;
    double peakKb = 0;
};

// The largest definition of the QLC+ library, when it is installed, then definitions of 16 MiB made
// to wear the import out: one channel of gobos, one element of attributes, and one within every
// limit of the reader with the longest texts.
std::vector<DefinitionImport> measureDefinitionImports(const std::string& tool);

}  // namespace kd4::bench
