# Qt's generated QML type registration includes headers by bare file name, so the
# folders holding QML-visible value types and view models must be on the include path.
target_include_directories(quivenda_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/../ViewModels)

# The JSON reader of the stored project list.
# GLOBAL: a static core library hands its link dependencies to the tests, apps and
# benchmarks in other folders, which must see the imported target too.
find_package(simdjson REQUIRED GLOBAL)
target_link_libraries(quivenda_core PRIVATE simdjson::simdjson)
