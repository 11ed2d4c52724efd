# The media layer composes and exports video on FFmpeg's libraries; only this folder
# includes their headers.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QUIVENDA_FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libavfilter libavutil libswscale libswresample)
target_link_libraries(quivenda_core PUBLIC PkgConfig::QUIVENDA_FFMPEG)
