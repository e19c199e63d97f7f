# Fails when a folder of src/ includes a folder listed above it.
#
#   cmake -DSOURCE_DIR=<src> "-DSUBSYSTEMS=platform;i18n;..." -P IncludeLayering.cmake
#
# SUBSYSTEMS lists the folders from the bottom of the tree to the top; a file
# belongs to the longest listed folder its path starts with, and may include
# its own folder and the folders listed before it. An include names a folder by
# its path from src/ ("layout/PointMapper.h") or relative to the including
# file ("PointMapper.h", "../app/App.h"); other includes (Qt, the standard
# library, generated headers) are not ours and are passed over. Files directly
# in src/ (the program's main) may include anything; a file in a folder that is
# not listed fails the check, so a new library cannot skip the list.

if(NOT SOURCE_DIR OR NOT SUBSYSTEMS)
    message(FATAL_ERROR "IncludeLayering.cmake needs SOURCE_DIR and SUBSYSTEMS")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The listed folder that owns a path relative to src/, longest match first;
# empty when none does.
function(owner_of relative out)
    set(best "")
    foreach(folder IN LISTS SUBSYSTEMS)
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" bestLength)
        if(relative MATCHES "^${folder}/" AND length GREATER bestLength)
            set(best "${folder}")
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.def" "${SOURCE_DIR}/*.in")
list(SORT sources)

set(violations "")
foreach(file IN LISTS sources)
    if(NOT file MATCHES "/")
        continue() # the program's main sits above every folder
    endif()
    owner_of("${file}" owner)
    if(owner STREQUAL "")
        get_filename_component(folder "${file}" DIRECTORY)
        string(APPEND violations "  src/${file}: src/${folder} is not in the list of src/CMakeLists.txt\n")
        continue()
    endif()
    list(FIND SUBSYSTEMS "${owner}" ownerLevel)
    get_filename_component(fileDir "${SOURCE_DIR}/${file}" DIRECTORY)

    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
        # A path from src/, or else a file beside (or relative to) the includer.
        owner_of("${included}" target)
        if(target STREQUAL "" AND EXISTS "${fileDir}/${included}")
            get_filename_component(resolved "${fileDir}/${included}" ABSOLUTE)
            file(RELATIVE_PATH fromSrc "${SOURCE_DIR}" "${resolved}")
            owner_of("${fromSrc}" target) # none for an unlisted folder: its own files are reported
        endif()
        if(target STREQUAL "")
            continue()
        endif()
        list(FIND SUBSYSTEMS "${target}" targetLevel)
        if(targetLevel GREATER ownerLevel)
            string(APPEND violations "  src/${file} includes \"${included}\": ${owner} is below ${target}\n")
        endif()
    endforeach()
endforeach()

if(violations)
    string(REPLACE ";" " <- " order "${SUBSYSTEMS}")
    message(FATAL_ERROR "Includes against the layering (${order}):\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "Include layering: ${count} files keep to the order")
