# The speech layer recognises speech with CMU pocketsphinx; only this folder includes
# its headers.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QUIVENDA_POCKETSPHINX REQUIRED pocketsphinx sphinxbase)
# Debian's sphinxbase.pc names /usr/include/sphinxbase, which the package does not ship;
# CMake refuses include folders that don't exist.
set(speech_include_dirs)
foreach(dir IN LISTS QUIVENDA_POCKETSPHINX_INCLUDE_DIRS)
  if(EXISTS ${dir})
    list(APPEND speech_include_dirs ${dir})
  endif()
endforeach()
target_include_directories(quivenda_core SYSTEM PRIVATE ${speech_include_dirs})
# Only the decoder is used; sphinxad (audio capture) is left out.
target_link_libraries(quivenda_core PUBLIC pocketsphinx sphinxbase)
