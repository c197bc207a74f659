# VLRTXT.OVL: every data/overlay/*.txt merged by text number by the overlay
# compiler. New source files are picked up at the next build.
file(GLOB overlay_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/overlay/*.txt)
add_custom_command(
  OUTPUT ${DIST}/VLRTXT.OVL
  COMMAND ovlc ${DIST}/VLRTXT.OVL ${overlay_sources}
  DEPENDS ovlc ${overlay_sources}
  COMMENT "Compiling the text overlay VLRTXT.OVL"
  VERBATIM)
add_custom_target(text_overlay ALL DEPENDS ${DIST}/VLRTXT.OVL)
