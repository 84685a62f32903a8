# pennywardston_gzip(<input> <output>): <output> becomes <input> compressed as Debian wants its
# manual pages and changelogs: gzip -9n, the best compression and no name or time stamp, so a
# rebuild gives the same bytes. Done when the build is configured, like the files it compresses.
include_guard(GLOBAL)
find_program(GZIP_PROGRAM gzip REQUIRED)

function(pennywardston_gzip input output)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nc INPUT_FILE ${input} OUTPUT_FILE ${output}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${input} failed: ${status}")
  endif()
endfunction()
