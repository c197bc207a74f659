# Shipped printer definitions: every data/printers/*.txt becomes
# ${DIST}/<NAME>.PRD (the file's name in upper case, an 8.3 name) through
# the prdc tool.
file(GLOB printer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/printers/*.txt)
set(printer_outputs)
foreach(src ${printer_sources})
  get_filename_component(stem ${src} NAME_WE)
  string(TOUPPER ${stem} stem)
  string(LENGTH ${stem} stem_length)
  if(stem_length GREATER 8)
    message(FATAL_ERROR "printer definition source ${src}: the name must have at most 8 characters")
  endif()
  add_custom_command(
    OUTPUT ${DIST}/${stem}.PRD
    COMMAND prdc ${DIST}/${stem}.PRD ${src}
    DEPENDS prdc ${src}
    COMMENT "Building the printer definition ${stem}.PRD"
    VERBATIM)
  list(APPEND printer_outputs ${DIST}/${stem}.PRD)
endforeach()
add_custom_target(printer_definitions ALL DEPENDS ${printer_outputs})
