# Fails when a C++ file of the tree differs from what clang-format makes of it.
#
#   cmake -DCLANG_FORMAT=<program> -DROOT=<repository> -P FormatDrift.cmake
#
# Looks at src/, tests/, bench/ and tools/ (never a build folder). The
# remedy it prints formats the files it lists.

if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format was not found when the build was configured; install it "
                        "(scripts/setup --tests does) and configure again")
endif()

set(files "")
foreach(folder src tests bench tools)
    file(GLOB_RECURSE found "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND files ${found})
endforeach()
list(SORT files)

execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
    WORKING_DIRECTORY "${ROOT}"
    RESULT_VARIABLE status
    ERROR_VARIABLE report)
if(NOT status EQUAL 0)
    string(REGEX MATCHALL "[^\n]+\\.(h|cpp):[0-9]+:[0-9]+: (error|warning)" lines "${report}")
    set(drifting "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning)$" "" path "${line}")
        file(RELATIVE_PATH path "${ROOT}" "${path}")
        list(APPEND drifting "${path}")
    endforeach()
    list(REMOVE_DUPLICATES drifting)
    list(JOIN drifting " " drifting)
    message(FATAL_ERROR "Files that differ from .clang-format:\n  ${drifting}\n"
                        "Format them with: clang-format -i ${drifting}\n${report}")
endif()
list(LENGTH files count)
message(STATUS "Format: ${count} files as clang-format writes them")
