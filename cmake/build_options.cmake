# Options shared by every target of the project, carried by one INTERFACE target.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Warnings become errors only when asked (the set-up script and CI ask): a packager's compiler or
# flags may warn where ours do not, and that must not break their build.
option(KD4_WERROR "Treat compiler warnings as errors" OFF)
if(KD4_WERROR)
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()

add_library(kd4_options INTERFACE)
target_compile_features(kd4_options INTERFACE cxx_std_20)
target_compile_options(kd4_options INTERFACE -Wall -Wextra -Wpedantic)

# The sanitizer build: AddressSanitizer (with its leak check) and UndefinedBehaviorSanitizer over every
# target, the tests included; the first finding ends the program with a failure. The fuzz targets
# need them too.
option(KD4_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KD4_SANITIZE OR KD4_FUZZ)
    set(kd4_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(kd4_options INTERFACE ${kd4_sanitizers})
    target_link_options(kd4_options INTERFACE ${kd4_sanitizers})
endif()
