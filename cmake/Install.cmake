# What `cmake --install` and the Debian package hold: the program in bin/, its data in
# share/meowsum/ (found from bin/ at run time), a desktop entry and an icon in their XDG places.
# The tools, tests and benchmarks are build-time only and install nothing.
include(GNUInstallDirs)
install(TARGETS meowsum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/meowsum)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/meowsum.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The coin with the paw print, drawn by artgen at 96 x 96.
install(FILES ${CMAKE_BINARY_DIR}/data/resources/pic/ui/coin.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/96x96/apps RENAME meowsum.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME meowsum)
set(CPACK_PACKAGE_VENDOR "Meowsum maintainers")
set(CPACK_PACKAGE_CONTACT "Meowsum maintainers <maintainers@meowsum.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: give every cat the exact sum of the balls around it")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
