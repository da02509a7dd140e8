#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace kd4 {

// A fixture definition of another lighting program (".qxf", XML) as read, before any of it is
// turned into a profile.

// One range of a channel's DMX values and what it does there.
struct DefinitionCapability {
    int min = 0;      // 0 ... 255, the first DMX value of the range
    int max = 0;      // min ... 255
    QString preset;   // what the range does, in the file's words ("GoboMacro", "ColorMacro" ...), or empty
    QString text;     // the range's description
    QString picture;  // the picture or colour resource the range shows (a gobo file, "#ff0000"), or empty

    bool operator==(const DefinitionCapability&) const = default;
};

// A trait that the source of a definition states itself (a fixture's RDM slot info), which no rule
// of the mapping table overrides; `source` says where it came from.
struct StatedTrait {
    int trait = 0;
    QString source;

    bool operator==(const StatedTrait&) const = default;
};

struct DefinitionChannel {
    QString name;    // unique within the definition, without spaces at its ends
    QString preset;  // the channel's kind in the file's words ("IntensityRed", "PositionPan" ...), or empty
    QString group;   // "Pan", "Colour", "Intensity" ..., or empty
    int byte = 0;    // 0 for the coarse byte, 1 for the fine byte of a 16-bit value
    QString colour;  // the colour of an "Intensity" channel ("Red" ...), or empty
    std::optional<int> defaultValue;
    std::vector<DefinitionCapability> capabilities;
    std::optional<StatedTrait> statedTrait;

    bool operator==(const DefinitionChannel&) const = default;
};

// A channel layout: the definition's channels in DMX order.
struct DefinitionMode {
    QString name;
    std::vector<int> channels;  // indexes into Definition::channels

    bool operator==(const DefinitionMode&) const = default;
};

struct Definition {
    QString manufacturer;
    QString model;
    QString type;  // what kind of fixture it is ("Moving Head", "Laser" ...), or empty
    std::vector<DefinitionChannel> channels;
    std::vector<DefinitionMode> modes;
    std::vector<QString> notes;  // what the reader passed over: a second channel of a name

    bool operator==(const Definition&) const = default;
};

}  // namespace kd4
