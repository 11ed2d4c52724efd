# Some tests run a second time under a German locale, whose numbers use a decimal comma:
# every number the app writes as text must still read "1.5". The locale is compiled into the
# build folder once (no root needed); without its sources those runs are skipped.
set(test_locale_folder ${CMAKE_CURRENT_BINARY_DIR}/locales)
add_test(NAME make_test_locale
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-test-locale.sh ${test_locale_folder} de_DE.UTF-8)
set_tests_properties(make_test_locale PROPERTIES FIXTURES_SETUP test_locale)

function(add_german_locale_run name)
  add_test(NAME ${name}_de_DE
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-in-locale.sh ${test_locale_folder} de_DE.UTF-8 ${ARGN})
  set_tests_properties(${name}_de_DE PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT 300
                       FIXTURES_REQUIRED test_locale SKIP_RETURN_CODE 77)
endfunction()

foreach(cpp_test IN ITEMS tst_VideoEditorViewModel tst_TimeFormatter tst_ReadoutText tst_RecordJson
                          tst_StudioWrites tst_AutoCaptionsStudio tst_ExportSheetViewModel tst_KeyValueStore)
  if(TARGET ${cpp_test})
    add_german_locale_run(${cpp_test} $<TARGET_FILE:${cpp_test}>)
  endif()
endforeach()

foreach(qml_test IN ITEMS Views/VideoEditor/tst_TimelineTrackView Views/VideoEditor/tst_VideoPlayerCanvasView
                          Views/Studios/tst_AIBeautyRetouchView Views/Studios/tst_ColorGradingStudioView
                          Views/Studios/tst_ViralTemplatesStudioView Views/Studios/tst_AutoCaptionsStudioView
                          Views/Home/tst_RecentProjectsListView ViewModels/Look/tst_LookSingletons)
  get_filename_component(test_name ${qml_test} NAME)
  add_german_locale_run(qml_${test_name} $<TARGET_FILE:quivenda_qml_tests>
                        -input ${CMAKE_CURRENT_SOURCE_DIR}/${qml_test}.qml)
endforeach()
