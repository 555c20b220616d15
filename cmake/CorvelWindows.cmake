# The parts of the build that only a Windows build has: the libraries that Debian's JUCE
# leaves to the system, and the module's version information.

enable_language (RC)

# ------------------------------------------------------------------------------
# zlib, libpng and libjpeg, linked statically into whatever compiles JUCE's graphics code:
# the module must not need DLLs of its own.
set (CORVEL_WINDOWS_DEPENDENCIES "" CACHE PATH
     "Prefix holding static MinGW builds of libpng and libjpeg (scripts/build-windows.sh makes it)")

find_library (CORVEL_ZLIB_LIBRARY NAMES libz.a REQUIRED)

foreach (library png jpeg)
    set (path "${CORVEL_WINDOWS_DEPENDENCIES}/lib/lib${library}.a")

    if (NOT EXISTS "${path}")
        message (FATAL_ERROR "${path} is missing: build the Windows dependencies with scripts/build-windows.sh")
    endif()

    target_link_libraries (corvel_framework_libraries INTERFACE "${path}")
endforeach()

target_link_libraries (corvel_framework_libraries INTERFACE ${CORVEL_ZLIB_LIBRARY})

configure_file (${CMAKE_CURRENT_LIST_DIR}/jpeglib-shim.h.in ${CMAKE_BINARY_DIR}/jpeglib-shim/jpeglib.h @ONLY)

target_include_directories (corvel_framework_libraries INTERFACE
    ${CMAKE_BINARY_DIR}/jpeglib-shim
    "${CORVEL_WINDOWS_DEPENDENCIES}/include")

# ------------------------------------------------------------------------------
# corvel_add_version_resource (target): the module's version information (company,
# description, product, versions), which Windows shows in a file's properties and hosts
# may read. JUCE 7 writes it for apps only, so the plug-in brings its own, unless the
# framework has already given the target one.
function (corvel_add_version_resource target)
    get_target_property (resource_files ${target} SOURCES)
    list (FILTER resource_files INCLUDE REGEX "\\.rc$")

    if (resource_files)
        return()
    endif()

    string (REPLACE "." "," CORVEL_VERSION_NUMBERS "${PROJECT_VERSION}.0")
    configure_file (${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CorvelVersion.rc.in
                    ${CMAKE_BINARY_DIR}/generated/CorvelVersion.rc @ONLY)
    target_sources (${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/CorvelVersion.rc)
endfunction()
