# The page: the game's program as deepreef.js and deepreef.wasm, the shipped content and the font
# packed into deepreef.data, and index.html, all at the top of the build folder (build/web).

set(page_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${page_font})
    message(FATAL_ERROR "${page_font} is missing: install fonts-dejavu-core")
endif()

set_target_properties(deepreef PROPERTIES SUFFIX ".js")
target_link_options(deepreef PRIVATE
    -O2
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # The store's folder is the browser's lasting storage (IndexedDB), mounted by page.js.
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # SDL's sound calls back into the program through dynCall (listed in a file, since its name
    # starts with a '$' that no shell must see).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
    # The font sits where the renderer looks for it on Debian, so no path differs.
    "SHELL:--preload-file ${DEEPREEF_CONTENT_DIR}@/content"
    "SHELL:--preload-file ${page_font}@${page_font}")

file(GLOB_RECURSE page_content CONFIGURE_DEPENDS ${DEEPREEF_CONTENT_DIR}/*)
set_property(TARGET deepreef APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/library_functions.json ${page_content})

configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
