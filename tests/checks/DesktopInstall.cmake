# Installs the "desktop" component of the build into a fresh prefix (one with
# a blank in its path, in a folder of its own below the system's temporary
# folder) and checks what a desktop needs to show the program in its launcher:
# the desktop entry in share/applications, naming the installed program and
# the icon, and the icon in every size of the hicolor theme. The component's
# steps all live in desktop/, so its install script runs directly: the
# top-level one would write its list of installed files into the build tree.
#   cmake -DBUILD_DIR=<build> -P DesktopInstall.cmake

execute_process(COMMAND mktemp -d --tmpdir vintoral-desktop-install-XXXXXX RESULT_VARIABLE result
                OUTPUT_VARIABLE work ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "no temporary folder: ${output}")
endif()
set(prefix "${work}/desktop install")
execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_COMPONENT=desktop "-DCMAKE_INSTALL_PREFIX=${prefix}"
                        -P "${BUILD_DIR}/desktop/cmake_install.cmake"
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing the desktop component failed: ${output}")
endif()

set(entry "${prefix}/share/applications/vintoral-3d.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(READ "${entry}" text)
foreach(line
        "[Desktop Entry]"
        "Type=Application"
        "Name=Vintoral 3D"
        "Exec=\"${prefix}/bin/vintoral-3d\""
        "Icon=vintoral-3d"
        "Terminal=false")
    string(FIND "${text}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks the line ${line}:\n${text}")
    endif()
endforeach()
if(text MATCHES "@[A-Z_]+@")
    message(FATAL_ERROR "the desktop entry keeps a placeholder:\n${text}")
endif()

foreach(size 16 24 32 48 64 128 256)
    set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/vintoral-3d.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "no icon at ${icon}")
    endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "error")
        message(FATAL_ERROR "desktop-file-validate: ${output}")
    endif()
endif()
file(REMOVE_RECURSE "${work}")
message(STATUS "desktop entry and icons installed and checked in ${prefix}")
