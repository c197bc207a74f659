# VLR.HLP: every data/help/*.txt merged by topic number by the help compiler.
# New source files are picked up at the next build.
file(GLOB help_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*.txt)
add_custom_command(
  OUTPUT ${DIST}/VLR.HLP
  COMMAND hlpc ${DIST}/VLR.HLP ${help_sources}
  DEPENDS hlpc ${help_sources}
  COMMENT "Compiling the help file VLR.HLP"
  VERBATIM)
add_custom_target(help_file ALL DEPENDS ${DIST}/VLR.HLP)
