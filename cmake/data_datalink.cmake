# The demo data of linked documents: the address list as a dBASE table
# (ADDRESS.DBF) and as a header file with its records (ADDRESS.HDR,
# ADDRESS.DTA), built by dbfc; and a linked document for each, built by
# lblc.
set(address_source ${CMAKE_SOURCE_DIR}/data/datalink/ADDRESS.txt)
add_custom_command(OUTPUT ${DIST}/ADDRESS.DBF COMMAND dbfc --dbf ${DIST}/ADDRESS.DBF ${address_source}
                   DEPENDS dbfc ${address_source} COMMENT "Demo table ADDRESS.DBF")
add_custom_command(OUTPUT ${DIST}/ADDRESS.HDR ${DIST}/ADDRESS.DTA
                   COMMAND dbfc --hdr ${DIST}/ADDRESS.HDR ${address_source}
                   DEPENDS dbfc ${address_source} COMMENT "Demo header file ADDRESS.HDR and ADDRESS.DTA")
set(datalink_outputs ${DIST}/ADDRESS.DBF ${DIST}/ADDRESS.HDR ${DIST}/ADDRESS.DTA)
foreach(name DEMODBF DEMOHDR)
  set(src ${CMAKE_SOURCE_DIR}/data/datalink/${name}.txt)
  add_custom_command(OUTPUT ${DIST}/${name}.LNK COMMAND lblc --document ${DIST}/${name}.LNK ${src}
                     DEPENDS lblc ${src} COMMENT "Linked document ${name}.LNK")
  list(APPEND datalink_outputs ${DIST}/${name}.LNK)
endforeach()
add_custom_target(datalink_data ALL DEPENDS ${datalink_outputs})
