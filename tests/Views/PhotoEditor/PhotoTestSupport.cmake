# The photo studio's Qt Quick Tests reach C++ through the PhotoTestSupport singleton,
# built into the quick-test runner so its registration runs there (explicit moc, as for
# AdTestControls). The eraser's portrait test needs the fetched test photos.
set(photo_test_support
  ${CMAKE_CURRENT_LIST_DIR}/PhotoTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/PhotoTestSupport.cpp)
set_source_files_properties(${photo_test_support} PROPERTIES SKIP_AUTOMOC ON)
qt_wrap_cpp(photo_test_support_moc ${CMAKE_CURRENT_LIST_DIR}/PhotoTestSupport.h TARGET quivenda_qml_tests)
target_sources(quivenda_qml_tests PRIVATE ${photo_test_support} ${photo_test_support_moc})

if(TEST qml_tst_BackgroundEraserView)
  set_tests_properties(qml_tst_BackgroundEraserView PROPERTIES FIXTURES_REQUIRED test_photos)
endif()
