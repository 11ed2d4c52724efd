# The export sheet's Qt Quick Tests make their clips and projects through the
# ExportTestFixtures singleton, built into the quick-test runner like AdTestControls.
set(export_test_fixtures
  ${CMAKE_CURRENT_LIST_DIR}/ExportTestFixtures.h ${CMAKE_CURRENT_LIST_DIR}/ExportTestFixtures.cpp)
set_source_files_properties(${export_test_fixtures} PROPERTIES SKIP_AUTOMOC ON)
qt_wrap_cpp(export_test_fixtures_moc ${CMAKE_CURRENT_LIST_DIR}/ExportTestFixtures.h TARGET quivenda_qml_tests)
target_sources(quivenda_qml_tests PRIVATE ${export_test_fixtures} ${export_test_fixtures_moc})
