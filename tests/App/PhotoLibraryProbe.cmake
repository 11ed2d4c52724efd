# The editor's round-trip test looks into the photo library through the PhotoLibraryProbe
# singleton, built into the quick-test runner like AdTestControls.
set(photo_library_probe
  ${CMAKE_CURRENT_LIST_DIR}/PhotoLibraryProbe.h ${CMAKE_CURRENT_LIST_DIR}/PhotoLibraryProbe.cpp)
set_source_files_properties(${photo_library_probe} PROPERTIES SKIP_AUTOMOC ON)
qt_wrap_cpp(photo_library_probe_moc ${CMAKE_CURRENT_LIST_DIR}/PhotoLibraryProbe.h TARGET quivenda_qml_tests)
target_sources(quivenda_qml_tests PRIVATE ${photo_library_probe} ${photo_library_probe_moc})
