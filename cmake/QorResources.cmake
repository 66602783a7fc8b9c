# qor_embed_resources(<target> <folder> [FUNCTION <name>])
#
# Compiles every file under <folder> into a resource table linked into
# <target>.  The folder is laid out as:
#   <folder>/NAME.bmp         bitmap "NAME" (type #2), stored without its
#                             14-byte file header
#   <folder>/strings.txt      string table: lines "<id>=<text>", with \n, \t
#                             and \\ escapes; lines starting with '#' skipped
#   <folder>/<TYPE>/NAME.ext  resource "NAME" of TYPE: a folder named BITMAP,
#                             MENU, DIALOG, ACCELERATOR, ICON, CURSOR, RCDATA
#                             or STRING gets that type's number, any other
#                             folder name is used as a string type
#   <folder>/any.other        RCDATA (#10) named by the whole file name
# A NAME of digits only ("128.mnu") is the numbered resource "#128".
# Bytes are copied as they are (Windows-1252 text stays Windows-1252).
#
# Without FUNCTION the table is exported as QOR_RESOURCE_TABLE_SYMBOL, which
# LoadLibrary finds (use this for shared libraries such as qorbmp).  With
# FUNCTION <name> the source defines `const QOR_RESOURCE_TABLE* <name>()`;
# the program declares it and passes its result to
# platform::RegisterProgramResources at start-up.
function(qor_embed_resources target folder)
    cmake_parse_arguments(ARG "" "FUNCTION" "" ${ARGN})
    get_filename_component(folder ${folder} ABSOLUTE)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${folder}/*)
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    add_custom_command(
        OUTPUT ${_out}
        COMMAND qor_resgen ${_out} ${folder} ${ARG_FUNCTION}
        DEPENDS qor_resgen ${_files}
        COMMENT "Embedding resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${_out})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
