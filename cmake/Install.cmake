include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kcv)

install(TARGETS kcv EXPORT kcv)
install(DIRECTORY include/kcv TYPE INCLUDE)

# Beside the library, which is where it looks for them.
get_directory_property(modules DIRECTORY modules BUILDSYSTEM_TARGETS)
install(TARGETS ${modules} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The interface is free of our dependencies, so the exported target is the whole package.
install(EXPORT kcv NAMESPACE kcv:: FILE kcvConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(kcvConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kcvConfigVersion.cmake DESTINATION ${package_dir})

# Paths relative to the file itself stay right under `cmake --install --prefix`.
file(RELATIVE_PATH pkgconfig_to_include ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/kcv.pc.in kcv.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kcv.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
