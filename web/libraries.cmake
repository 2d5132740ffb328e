# The outside libraries of the browser build, under the names the native build finds them by, so
# that src/ links the same targets on both. SDL2, SDL2_mixer and SQLite come from
# scripts/web-libs (built from Debian's sources into DEEPREEF_WEB_LIBS); GLM, nlohmann-json and
# stb are the system's header-only packages, reached through a folder of links to just those
# headers, since the system's include folder would bring in its own C library.

set(DEEPREEF_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "Where scripts/web-libs installed SDL2, SDL2_mixer and SQLite for the browser")
if(NOT EXISTS "${DEEPREEF_WEB_LIBS}/lib/libSDL2.a")
    message(FATAL_ERROR "${DEEPREEF_WEB_LIBS} has no browser build of SDL2: run scripts/web-libs")
endif()

set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(header IN ITEMS glm nlohmann stb)
    if(NOT EXISTS "${web_headers}/${header}")
        file(CREATE_LINK "/usr/include/${header}" "${web_headers}/${header}" SYMBOLIC)
    endif()
endforeach()

function(deepreef_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBRARIES;OPTIONS")
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
        INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
endfunction()

deepreef_web_library(glm::glm INCLUDES "${web_headers}")
deepreef_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_headers}")
# No threads on the page (see simulated_network_a.h): nothing to link.
deepreef_web_library(Threads::Threads)
deepreef_web_library(SDL2::SDL2 INCLUDES "${DEEPREEF_WEB_LIBS}/include/SDL2"
    LIBRARIES "${DEEPREEF_WEB_LIBS}/lib/libSDL2.a")
deepreef_web_library(PkgConfig::SDL2_MIXER INCLUDES "${DEEPREEF_WEB_LIBS}/include/SDL2"
    LIBRARIES "${DEEPREEF_WEB_LIBS}/lib/libSDL2_mixer.a" SDL2::SDL2)
deepreef_web_library(PkgConfig::SQLITE INCLUDES "${DEEPREEF_WEB_LIBS}/include"
    LIBRARIES "${DEEPREEF_WEB_LIBS}/lib/libsqlite3.a")
# WebGL 2 is OpenGL ES 3.0; emscripten's own GL library maps one onto the other.
deepreef_web_library(PkgConfig::GLES OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Debian ships stb compiled for the system only; the page compiles the three parts it uses.
add_library(deepreef_web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/stb_parts.c")
target_include_directories(deepreef_web_stb PUBLIC "${web_headers}/stb")
deepreef_web_library(PkgConfig::STB LIBRARIES deepreef_web_stb)
