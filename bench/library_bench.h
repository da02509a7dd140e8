#pragma once

#include <string>

namespace kd4::bench {

// The fixture library's figures over the installed QLC+ library, in the library window.
struct LibraryFigures {
    std::string skipped;       // why nothing was measured, or empty
    int definitions = 0;       // the files indexed
    double fromNothingMs = 0;  // the whole index read from the files, no cache
    double fromIndexMs = 0;    // the same from the cache
    double keystrokeMs = 0;    // one keystroke in the search box: filtered, first row previewed, painted
    double previewMs = 0;      // another row chosen: its definition converted and shown, painted
};

LibraryFigures measureFixtureLibrary();

}  // namespace kd4::bench
