# The libraries the workbooks are written and read with: libxlsxwriter writes them, minizip
# unpacks them and expat parses their XML. Each is a target of the same name on both
# platforms: Debian's own libraries on Linux; on Windows, built here from Debian's source
# packages, which tools/build-windows.sh unpacks (Debian builds them for Linux only).
if(WIN32)
    enable_language(C)
    set(STADEDIT_XLSXWRITER_SOURCE "" CACHE PATH "The unpacked source of Debian's libxlsxwriter")
    set(STADEDIT_ZLIB_SOURCE "" CACHE PATH "The unpacked source of Debian's zlib, for its minizip")
    set(STADEDIT_EXPAT_SOURCE "" CACHE PATH "The unpacked source of Debian's expat")
    # zlib is libz-mingw-w64-dev's, its static library: its import library would have the
    # program need zlib1.dll.
    set(ZLIB_USE_STATIC_LIBS ON)
    find_package(ZLIB REQUIRED)

    # minizip from zlib's contrib/minizip, which Debian's libminizip is built from, rather than
    # libxlsxwriter's third_party/minizip, a copy of an older zlib's: the same minizip as on
    # Linux, for both the writing and the reading.
    set(minizip_dir ${STADEDIT_ZLIB_SOURCE}/contrib/minizip)
    add_library(minizip STATIC ${minizip_dir}/ioapi.c ${minizip_dir}/unzip.c ${minizip_dir}/zip.c)
    target_include_directories(minizip PUBLIC ${minizip_dir})
    target_link_libraries(minizip PUBLIC ZLIB::ZLIB)

    # libxlsxwriter as Debian builds it, on that minizip (which it includes as <minizip/zip.h>),
    # but with its own MD5 in place of OpenSSL's. Its temporary files (constant_memory's rows
    # among them) are made by its tmpfileplus, as on Linux, in %TMP%: msvcrt's tmpfile()
    # (USE_STANDARD_TMPFILE) makes them in the root of the current drive, where a user who is
    # not an administrator may not write.
    set(xlsxwriter_dir ${STADEDIT_XLSXWRITER_SOURCE})
    file(GLOB xlsxwriter_sources ${xlsxwriter_dir}/src/*.c)  # all of src/, as its CMakeLists.txt
    add_library(xlsxwriter STATIC ${xlsxwriter_sources} ${xlsxwriter_dir}/third_party/md5/md5.c
        ${xlsxwriter_dir}/third_party/tmpfileplus/tmpfileplus.c)
    target_include_directories(xlsxwriter PUBLIC ${xlsxwriter_dir}/include
        PRIVATE ${STADEDIT_ZLIB_SOURCE}/contrib)
    target_compile_definitions(xlsxwriter PRIVATE USE_SYSTEM_MINIZIP)
    target_link_libraries(xlsxwriter PRIVATE minizip)

    # expat with the features of Debian's (and expat's own defaults), in the expat_config.h
    # that its sources include, written here rather than by its configure checks, which find
    # nothing that matters on Windows: it takes its entropy from rand_s() there.
    set(expat_dir ${STADEDIT_EXPAT_SOURCE}/expat/lib)
    file(CONFIGURE OUTPUT expat_config/expat_config.h CONTENT [[
#define BYTEORDER 1234
#define XML_CONTEXT_BYTES 1024
#define XML_DTD 1
#define XML_NS 1
]])
    add_library(expat STATIC ${expat_dir}/xmlparse.c ${expat_dir}/xmlrole.c ${expat_dir}/xmltok.c)
    target_include_directories(expat PUBLIC ${expat_dir}
        PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/expat_config)
    # Static: without XML_STATIC, <expat.h> declares its functions as a DLL's imports.
    target_compile_definitions(expat PUBLIC XML_STATIC)

    foreach(library minizip xlsxwriter expat)
        target_compile_options(${library} PRIVATE -w)  # their warnings are their upstreams' to mend
    endforeach()
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(minizip REQUIRED IMPORTED_TARGET minizip)
    pkg_check_modules(expat REQUIRED IMPORTED_TARGET expat)
    add_library(minizip ALIAS PkgConfig::minizip)
    add_library(expat ALIAS PkgConfig::expat)
    # libxlsxwriter is opened when a workbook is first written (spreadsheet/
    # xlsxwriter_functions.h), so only its headers are taken here, and the name the dynamic
    # loader knows it by: the one its development link leads to, libxlsxwriter.so.4.
    pkg_check_modules(xlsxwriter REQUIRED xlsxwriter)
    find_library(xlsxwriter_library xlsxwriter HINTS ${xlsxwriter_LIBRARY_DIRS} REQUIRED)
    set(xlsxwriter_loaded ${xlsxwriter_library})
    if(IS_SYMLINK ${xlsxwriter_library})
        file(READ_SYMLINK ${xlsxwriter_library} xlsxwriter_loaded)
    endif()
    get_filename_component(xlsxwriter_loaded ${xlsxwriter_loaded} NAME)
    add_library(xlsxwriter INTERFACE)
    target_include_directories(xlsxwriter INTERFACE ${xlsxwriter_INCLUDE_DIRS})
    target_compile_definitions(xlsxwriter INTERFACE
        "STADEDIT_XLSXWRITER_LIBRARY=\"${xlsxwriter_loaded}\"")
    target_link_libraries(xlsxwriter INTERFACE ${CMAKE_DL_LIBS})
endif()
