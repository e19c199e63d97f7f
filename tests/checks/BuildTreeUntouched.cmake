# Runs the tests that write files (the ear plots, the update window's picture,
# the desktop install) and fails when any file of the build tree outside
# CTest's own Testing folder is newer than the moment they started.
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<tests/checks> -DCONTENT_TESTS=<exe>
#         -DONLINE_PROGRAM_TESTS=<exe> -P BuildTreeUntouched.cmake

execute_process(COMMAND mktemp -d --tmpdir vintoral-build-tree-XXXXXX RESULT_VARIABLE result OUTPUT_VARIABLE work
                ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "no temporary folder: ${output}")
endif()
set(start "${work}/start")
file(TOUCH "${start}")

set(runs
    "${CONTENT_TESTS}|--gtest_filter=Surfaces/EarDrawingTest.*"
    "${ONLINE_PROGRAM_TESTS}|--gtest_filter=*.UpdateCheckFromTheFileMenu"
    "${CMAKE_COMMAND}|-DBUILD_DIR=${BUILD_DIR}|-P|${SOURCE_DIR}/DesktopInstall.cmake")
foreach(run IN LISTS runs)
    string(REPLACE "|" ";" command "${run}")
    execute_process(COMMAND ${command} WORKING_DIRECTORY "${work}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        file(REMOVE_RECURSE "${work}")
        message(FATAL_ERROR "${command} failed (${result}):\n${output}")
    endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${BUILD_DIR}/*")
set(written)
foreach(file IN LISTS files)
    string(FIND "${file}" "${BUILD_DIR}/Testing/" at)
    if(NOT at EQUAL 0 AND "${file}" IS_NEWER_THAN "${start}")
        list(APPEND written "${file}")
    endif()
endforeach()
file(REMOVE_RECURSE "${work}")
if(written)
    list(JOIN written "\n" written)
    message(FATAL_ERROR "the tests wrote into the build tree:\n${written}")
endif()
