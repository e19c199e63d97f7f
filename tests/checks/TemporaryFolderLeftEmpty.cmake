# Runs test executables with a temporary folder of their own (TMPDIR) and no
# runtime folder in the environment, as on a machine without a desktop
# session, and fails when anything is left in that temporary folder
# afterwards. Each run is "<executable>|<argument>|...". The folder's name is
# short: the built program's socket lies a few folders below it, and a
# socket's path may not be longer than 107 bytes.
#   cmake "-DRUNS=<run>;<run>..." -P TemporaryFolderLeftEmpty.cmake

execute_process(COMMAND mktemp -d --tmpdir vintoral-tmp-XXXXXX RESULT_VARIABLE result
                OUTPUT_VARIABLE fresh ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "no temporary folder: ${output}")
endif()

set(ENV{TMPDIR} "${fresh}")
unset(ENV{XDG_RUNTIME_DIR})
unset(ENV{VINTORAL_KEEP_TEST_FILES}) # kept pictures would stay, as asked
foreach(run IN LISTS RUNS)
    string(REPLACE "|" ";" command "${run}")
    execute_process(COMMAND ${command} WORKING_DIRECTORY "${fresh}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        file(REMOVE_RECURSE "${fresh}")
        message(FATAL_ERROR "${command} failed (${result}):\n${output}")
    endif()
endforeach()

file(GLOB left LIST_DIRECTORIES true "${fresh}/*") # hidden entries too
file(REMOVE_RECURSE "${fresh}")
if(left)
    list(TRANSFORM left REPLACE "^${fresh}/" "")
    list(JOIN left "\n" left)
    message(FATAL_ERROR "the tests left in the temporary folder:\n${left}")
endif()
