# Qt 6.4's QML type registration includes each registered class's header by its bare
# file name, so every folder that holds core headers must be on the include path.
file(GLOB_RECURSE qml_type_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.h)
set(qml_type_header_dirs "")
foreach(header IN LISTS qml_type_headers)
  get_filename_component(header_dir ${header} DIRECTORY)
  list(APPEND qml_type_header_dirs ${header_dir})
endforeach()
list(REMOVE_DUPLICATES qml_type_header_dirs)
target_include_directories(quivenda_core PRIVATE ${qml_type_header_dirs})

# CMake 3.25 with Ninja reruns moc only when a file it scanned before changes, so a
# newly added header with Q_OBJECT would go unnoticed until a clean build. A generated
# header naming every core header, rewritten only when that set changes, is one of the
# scanned files: adding a header changes it and so reruns moc.
list(SORT qml_type_headers)
set(core_header_set_text "// Generated: the core headers, so that adding one reruns moc.\n")
foreach(header IN LISTS qml_type_headers)
  string(APPEND core_header_set_text "// ${header}\n")
endforeach()
set(core_header_set_file ${CMAKE_CURRENT_BINARY_DIR}/core_header_set.h)
file(CONFIGURE OUTPUT ${core_header_set_file} CONTENT "${core_header_set_text}")
target_sources(quivenda_core PRIVATE ${core_header_set_file})
