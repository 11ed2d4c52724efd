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
