# Options shared by every target of the project, carried by one INTERFACE target.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_library(kd4_options INTERFACE)
target_compile_features(kd4_options INTERFACE cxx_std_20)
target_compile_options(kd4_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
