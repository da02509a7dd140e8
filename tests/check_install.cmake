# Installs the build into a fresh prefix and checks what the desktop reads from it: the desktop
# entry (desktop-file-validate), the shared-mime-info description (xmllint, then
# update-mime-database, which must take it and map *.LDF to the profile type) and the icon; with
# LIVE_MODULE (the module's path below the prefix), that the installed tool finds the live output's
# module: `send` to a port nobody listens on says olad cannot be reached, not that it is missing.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... [-DLIVE_MODULE=... -DPROFILE=...] -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
        message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(require_file path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

set(share "${PREFIX}/share")
set(entry "${share}/applications/kd4-profile-creator.desktop")
set(mime "${share}/mime/packages/kd4-profile-creator.xml")
set(icon "${share}/icons/hicolor/scalable/apps/kd4-profile-creator.svg")
foreach(path "${PREFIX}/bin/kd4-profile-creator" "${entry}" "${mime}" "${icon}")
    require_file("${path}")
endforeach()

# Hints count too: the entry must be clean.
run(desktop-file-validate "${entry}")
if(NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
file(STRINGS "${entry}" lines)
foreach(expected "Exec=kd4-profile-creator %f" "Icon=kd4-profile-creator" "MimeType=application/x-kd4-profile;application/x-qlc-fixture;")
    if(NOT expected IN_LIST lines)
        message(FATAL_ERROR "${entry} lacks the line \"${expected}\"")
    endif()
endforeach()

run(xmllint --noout "${mime}" "${icon}")
# With the prefix on the search path, so that the database has no note to make about it.
run(${CMAKE_COMMAND} -E env "XDG_DATA_DIRS=${share}:/usr/share" update-mime-database "${share}/mime")
file(STRINGS "${share}/mime/globs2" globs)
if(NOT "50:application/x-kd4-profile:*.ldf" IN_LIST globs)
    message(FATAL_ERROR "the mime database maps no *.LDF file to the profile type:\n${globs}")
endif()

if(DEFINED LIVE_MODULE)
    require_file("${PREFIX}/${LIVE_MODULE}")
    execute_process(COMMAND "${PREFIX}/bin/kd4-profile-tool" send "${PROFILE}" --address 1 --server 127.0.0.1:1
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 1 OR NOT errors MATCHES "Cannot reach olad at 127.0.0.1:1")
        message(FATAL_ERROR "the installed tool's send did not reach its live output (${result}):\n${errors}")
    endif()
endif()
