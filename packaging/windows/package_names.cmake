# Read by CPack for each generator: the installer is stadedit-1.3-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS64")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
