# The speech benchmark makes its speech as the tests do, with flite and ffmpeg.
target_sources(bench_SpeechCaptionEngine PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/Support/SpeechFixtures.cpp
  ${CMAKE_SOURCE_DIR}/tests/Support/MediaFixtures.cpp)
target_include_directories(bench_SpeechCaptionEngine PRIVATE ${CMAKE_SOURCE_DIR}/tests)
