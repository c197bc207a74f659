# make install PREFIX=...: the program directory as one directory,
# PREFIX/lib/vlr (the programs beside their data files, where they look for
# them), links to the programs in PREFIX/bin, and the manual pages in
# PREFIX/share/man/man1. The files users make there (VLR.CNF, their own
# formats) are not part of the installation; the programs put them in the
# user's directory when the installed one cannot be written.
set(VLR_INSTALL_DIR lib/vlr)
set(vlr_programs vlr vlrprint vlrdoc vlrkeys)

# The shipped data files: what the data rules (cmake/data_*.cmake) build.
set(vlr_shipped_data ${DIST}/VLRTXT.OVL ${DIST}/VLR.HLP ${DIST}/VLRDATE.TXT ${label_outputs} ${printer_outputs}
    ${datalink_outputs})

foreach(program ${vlr_programs})
  install(PROGRAMS ${DIST}/${program} DESTINATION ${VLR_INSTALL_DIR})
endforeach()
install(FILES ${vlr_shipped_data} DESTINATION ${VLR_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/man/vlr.1 ${CMAKE_SOURCE_DIR}/data/man/vlrprint.1
              ${CMAKE_SOURCE_DIR}/data/man/vlrdoc.1
        DESTINATION share/man/man1)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  foreach(program ${vlr_programs})
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${program}\")
    message(STATUS \"Installing: \${link} -> ../${VLR_INSTALL_DIR}/\${program}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${VLR_INSTALL_DIR}/\${program}\" \"\${link}\" SYMBOLIC)
  endforeach()
")

# The installation tried: into a scratch prefix, the programs run through
# their links and find their files.
add_test(NAME install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
