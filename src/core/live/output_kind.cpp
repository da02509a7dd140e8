#include "core/live/output_kind.h"

namespace kd4 {

const std::vector<OutputKind>& outputKinds() {
    using Part = OutputField::Part;
    // olad's host is taken as digits or "localhost" only: a name lookup could stall the output's
    // thread, which must answer every frame and the quit at once.
    static const std::vector<OutputKind> kinds{
        {"OLA",
         "kd4-ola-output.so",
         {{Part::Host, "host", "OLA server (IPv4 address or localhost):", "OLA server host",
           "IPv4 address or localhost", "localhost",
           "The OLA server must be an IPv4 address (such as 192.168.1.20) or localhost."},
          {Part::Port, "port", "Port:", "OLA server port", "1 to 65535", "9010",
           "The port must be a number from 1 to 65535."},
          {Part::Universe, "universe", "Universe:", "Universe", "0 to 4294967295", "1",
           "The universe must be a number from 0 to 4294967295."}},
         {"Connecting to olad at {server}", "Cannot reach olad at {server}: {reason}",
          "olad at {server} does not answer", "olad refused the frame: {reason}",
          " (universe switched to HTP merge until Send is off)"}},
    };
    return kinds;
}

}  // namespace kd4
