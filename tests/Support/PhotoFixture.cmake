# The photo tests share one fixture that fetches their photos into the build folder once.
add_test(NAME fetch_test_photos
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/fetch-test-photos.sh ${CMAKE_CURRENT_BINARY_DIR}/photos)
set_tests_properties(fetch_test_photos PROPERTIES FIXTURES_SETUP test_photos TIMEOUT 300)

foreach(photo_test IN ITEMS tst_PersonSegmentation tst_FaceDetectionModel tst_PoseDetectionModel tst_PoseLandmarkModel tst_PersonCutoutQuality tst_VisionSegmentationService tst_PhotoEditorViewModel)
  if(TEST ${photo_test})
    set_tests_properties(${photo_test} PROPERTIES FIXTURES_REQUIRED test_photos)
  endif()
endforeach()
