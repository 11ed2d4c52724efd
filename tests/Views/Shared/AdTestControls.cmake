# Qt Quick Tests of the ad views drive the shared ad stack through the AdTestControls
# singleton, built into the quick-test runner so its registration runs there. Its moc
# step is explicit: AUTOMOC of an existing build tree would not notice the added files.
set(ad_test_controls
  ${CMAKE_CURRENT_LIST_DIR}/AdTestControls.h ${CMAKE_CURRENT_LIST_DIR}/AdTestControls.cpp)
set_source_files_properties(${ad_test_controls} PROPERTIES SKIP_AUTOMOC ON)
qt_wrap_cpp(ad_test_controls_moc ${CMAKE_CURRENT_LIST_DIR}/AdTestControls.h TARGET quivenda_qml_tests)
target_sources(quivenda_qml_tests PRIVATE ${ad_test_controls} ${ad_test_controls_moc})
