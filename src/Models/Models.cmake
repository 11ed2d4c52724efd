# The JSON reader of the stored project list.
# GLOBAL: a static core library hands its link dependencies to the tests, apps and
# benchmarks in other folders, which must see the imported target too.
find_package(simdjson REQUIRED GLOBAL)
target_link_libraries(quivenda_core PRIVATE simdjson::simdjson)
