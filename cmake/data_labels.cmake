# Label stock formats (.LBF) and the demo document (.LAB), built from their
# readable sources by lblc.
file(GLOB format_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/formats/*.txt)
file(GLOB document_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/demo/*.txt)
set(label_outputs)
foreach(src ${format_sources})
  get_filename_component(name ${src} NAME_WE)
  set(out ${DIST}/${name}.LBF)
  add_custom_command(OUTPUT ${out} COMMAND lblc --format ${out} ${src} DEPENDS lblc ${src}
                     COMMENT "Label format ${name}.LBF")
  list(APPEND label_outputs ${out})
endforeach()
foreach(src ${document_sources})
  get_filename_component(name ${src} NAME_WE)
  set(out ${DIST}/${name}.LAB)
  add_custom_command(OUTPUT ${out} COMMAND lblc --document ${out} ${src} DEPENDS lblc ${src}
                     COMMENT "Label document ${name}.LAB")
  list(APPEND label_outputs ${out})
endforeach()
add_custom_target(label_data ALL DEPENDS ${label_outputs})
