# Installation and the Debian package (cpack -G DEB from the build folder).
#
# The programs live in their own folder, lib/reactor-flowsheet, with the help file beside
# them (the desktop program looks for it in its own folder); bin/ holds links to them.
# Examples, the desktop entry, the icon and the MIME type of case files go under share/.

include(GNUInstallDirs)
set(RF_PROGRAM_DIR lib/reactor-flowsheet)
set(RF_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/reactor-flowsheet)

install(TARGETS rflow RUNTIME DESTINATION ${RF_PROGRAM_DIR})
if(TARGET reactor-flowsheet)
  install(TARGETS reactor-flowsheet RUNTIME DESTINATION ${RF_PROGRAM_DIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/help/ZOdivezarIdu.hlp DESTINATION ${RF_PROGRAM_DIR})

# bin/rflow -> ../lib/reactor-flowsheet/rflow (relative, so the package can go anywhere)
set(RF_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${RF_LINK_DIR})
foreach(program rflow reactor-flowsheet)
  file(CREATE_LINK ../${RF_PROGRAM_DIR}/${program} ${RF_LINK_DIR}/${program} SYMBOLIC)
  install(FILES ${RF_LINK_DIR}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

file(GLOB RF_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.REC)
install(FILES ${RF_EXAMPLES} DESTINATION ${RF_SHARE_DIR}/examples)
# The Python notebooks open the example cases beside them as ../NAME.REC.
file(GLOB RF_PYTHON_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/python/*.ipynb)
install(FILES ${RF_PYTHON_EXAMPLES} DESTINATION ${RF_SHARE_DIR}/examples/python)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/reactor-flowsheet)
include(${CMAKE_CURRENT_LIST_DIR}/PackageDocs.cmake)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/reactor-flowsheet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/reactor-flowsheet.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/reactor-flowsheet-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME reactor-flowsheet.xml)

set(CPACK_PACKAGE_NAME reactor-flowsheet)
set(CPACK_PACKAGE_VENDOR "Reactor Flowsheet")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chemical reactor design and simulation (desktop program and rflow)")
# Debian wants the long description in lines of at most 80 columns, the summary in one.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Reactor Flowsheet simulates chemical reactors: homogeneous plug flow,\n"
    "CSTR and batch, catalytic fixed and fluidized beds, gas-liquid and\n"
    "three-phase reactors. Cases are entered on input screens, saved as .REC\n"
    "files and run to profiles of temperature, pressure, concentrations and\n"
    "conversions, shown as a chart or a grid, with a mass and energy balance\n"
    "check of every run. The rflow command runs cases, parameter sweeps and\n"
    "accuracy estimates from scripts.")
set(CPACK_PACKAGE_CONTACT "Reactor Flowsheet maintainers <maintainers@users.noreply.c-seed-c527df04.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugins are loaded at run time, so no library link names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Python module is built for one Python minor version and imports numpy.
if(TARGET reactorflow_core)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${RF_PYTHON_DEB_DEPENDS}")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "parallel")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_GENERATOR DEB)
include(CPack)
