# What a Debian package carries beside the programs: the copyright file, the changelog and
# a manual page per program, written by help2man from the program's own --help and
# --version so that the pages never drift from the options. Compressed with gzip -9n (no
# name or time stamp in the header) as Debian packages keep them.

set(RF_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/reactor-flowsheet)
set(RF_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/package-docs)
file(MAKE_DIRECTORY ${RF_PACKAGE_DOCS})

add_custom_command(
  OUTPUT ${RF_PACKAGE_DOCS}/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${RF_PACKAGE_DOCS}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the package changelog")
set(RF_DOC_OUTPUTS ${RF_PACKAGE_DOCS}/changelog.gz)

find_program(RF_HELP2MAN help2man)
set(RF_MAN_PAGES)
if(RF_HELP2MAN)
  set(rf_man_names "rflow\;run reactor cases, sweeps and accuracy estimates from the command line")
  list(APPEND rf_man_names "reactor-flowsheet\;chemical reactor design and simulation")
  foreach(entry IN LISTS rf_man_names)
    list(GET entry 0 program)
    list(GET entry 1 summary)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${RF_PACKAGE_DOCS}/${program}.1.gz)
    # The desktop program reads its options before it opens a window; offscreen keeps
    # help2man from needing a display all the same.
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${RF_HELP2MAN} --no-info --section=1 --name=${summary}
              --output=${RF_PACKAGE_DOCS}/${program}.1 $<TARGET_FILE:${program}>
      COMMAND gzip -9n -f ${RF_PACKAGE_DOCS}/${program}.1
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}")
    list(APPEND RF_MAN_PAGES ${page})
  endforeach()
endif()
add_custom_target(package-docs ALL DEPENDS ${RF_DOC_OUTPUTS} ${RF_MAN_PAGES})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${RF_DOC_DIR})
install(FILES ${RF_PACKAGE_DOCS}/changelog.gz DESTINATION ${RF_DOC_DIR})
if(RF_MAN_PAGES)
  install(FILES ${RF_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
