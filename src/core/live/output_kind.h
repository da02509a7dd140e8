#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kd4 {

// One field an output needs besides the fixture's start address, which every output has.
struct OutputField {
    enum class Part { Host, Port, Universe };  // the part of the target the field gives
    Part part;
    std::string key;         // its settings key and object name
    std::string label;       // the caption beside it
    std::string spokenName;  // its name for assistive technology
    std::string hint;        // shown in the empty box: what the field takes
    std::string defaultText;
    std::string refusal;  // why a text it does not take is refused
};

// How an output words its statuses: "{server}" stands for the target's host:port, "{reason}" for
// the reason the output gave.
struct OutputWording {
    std::string connecting;
    std::string unreachable;
    std::string notAnswering;
    std::string refused;
    // Added while the output keeps the universe in highest-takes-precedence merge for the editor.
    std::string mergeSwitched;
};

// An output the program knows: its name, what it needs, how it speaks, and the module that holds
// it (a shared library beside the program, loaded when the output is first used).
struct OutputKind {
    std::string name;
    std::string module;  // the module's file name
    std::vector<OutputField> fields;
    OutputWording wording;
};

// The outputs there are; the first is the one the live window uses.
const std::vector<OutputKind>& outputKinds();

}  // namespace kd4
