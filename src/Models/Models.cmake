# Qt's generated QML type registration includes headers by bare file name, so the
# folders holding QML-visible value types and view models must be on the include path.
target_include_directories(quivenda_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/../ViewModels)
