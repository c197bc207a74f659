# VLRDATE.TXT: the English day and month names, copied as they are (CR LF lines).
add_custom_command(
  OUTPUT ${DIST}/VLRDATE.TXT
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/VLRDATE.TXT ${DIST}/VLRDATE.TXT
  DEPENDS ${CMAKE_SOURCE_DIR}/data/VLRDATE.TXT
  COMMENT "Date names VLRDATE.TXT"
  VERBATIM)
add_custom_target(date_names ALL DEPENDS ${DIST}/VLRDATE.TXT)
