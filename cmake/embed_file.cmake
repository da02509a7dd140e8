# Turns a data file into a C++ source that returns its bytes, so that the core carries the file
# without a resource system. Run as a build step:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DHEADER=<include> -DFUNCTION=<kd4 function> -P embed_file.cmake
foreach(arg INPUT OUTPUT HEADER FUNCTION)
    if(NOT DEFINED ${arg})
        message(FATAL_ERROR "embed_file.cmake needs -D${arg}=...")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
set(rows "")
# Sixteen bytes to a row keep the generated source readable.
set(rowChars 32)
set(offset 0)
while(offset LESS hexLength)
    string(SUBSTRING "${hex}" ${offset} ${rowChars} row)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " row "${row}")
    string(STRIP "${row}" row)
    string(APPEND rows "    ${row}\n")
    math(EXPR offset "${offset} + ${rowChars}")
endwhile()

file(WRITE "${OUTPUT}" "// Generated from ${INPUT} at build time; do not edit.
#include \"${HEADER}\"

namespace kd4 {

namespace {

constexpr unsigned char kBytes[] = {
${rows}};

}  // namespace

std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(kBytes), sizeof kBytes}; }

}  // namespace kd4
")
