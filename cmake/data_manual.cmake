# vlrdoc carries its manual: the linked program (built apart, in
# manual/) gets the page store of data/manual/*.txt appended by mandoc, and
# only that copy goes into the program directory.
file(GLOB manual_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/manual/*.txt)
list(SORT manual_sources)
set_target_properties(vlrdoc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/manual)
add_custom_command(
  OUTPUT ${DIST}/vlrdoc
  COMMAND mandoc ${DIST}/vlrdoc $<TARGET_FILE:vlrdoc> ${manual_sources}
  DEPENDS mandoc vlrdoc ${manual_sources}
  COMMENT "Appending the manual to vlrdoc"
  VERBATIM)
add_custom_target(manual_store ALL DEPENDS ${DIST}/vlrdoc)
