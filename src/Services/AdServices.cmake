# Headers of QML-registered types here are included by bare name in the generated type registrations.
target_include_directories(quivenda_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
