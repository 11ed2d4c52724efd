# Fetches one npm package tarball through the npm client and checks its SHA-256.
# Run with: cmake -DPACKAGE=<name@version> -DSHA256=<hex> -DDESTINATION=<file> -P FetchNpmTarball.cmake
foreach(required PACKAGE SHA256 DESTINATION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "FetchNpmTarball: ${required} is not set")
  endif()
endforeach()

find_program(NPM_EXECUTABLE npm)
if(NOT NPM_EXECUTABLE)
  message(FATAL_ERROR "FetchNpmTarball: npm is needed to obtain ${PACKAGE}")
endif()

# A folder of its own per package: several fetches may run at once in one folder.
set(work_dir "${DESTINATION}.npm-pack")
file(REMOVE_RECURSE "${work_dir}")
file(MAKE_DIRECTORY "${work_dir}")
execute_process(
  COMMAND "${NPM_EXECUTABLE}" pack "${PACKAGE}" --loglevel=error --pack-destination "${work_dir}"
  WORKING_DIRECTORY "${work_dir}"
  RESULT_VARIABLE npm_result
  OUTPUT_VARIABLE npm_output
  ERROR_VARIABLE npm_error)
file(GLOB tarballs "${work_dir}/*.tgz")
list(LENGTH tarballs tarball_count)
if(NOT npm_result EQUAL 0 OR NOT tarball_count EQUAL 1)
  message(FATAL_ERROR "FetchNpmTarball: could not obtain ${PACKAGE} from the npm registry "
                      "(npm exited with ${npm_result}): ${npm_error}")
endif()

file(SHA256 "${tarballs}" actual)
if(NOT actual STREQUAL SHA256)
  file(REMOVE_RECURSE "${work_dir}")
  message(FATAL_ERROR "FetchNpmTarball: ${PACKAGE} has SHA-256 ${actual}, expected ${SHA256}; "
                      "refusing to use it")
endif()
file(RENAME "${tarballs}" "${DESTINATION}")
file(REMOVE_RECURSE "${work_dir}")
