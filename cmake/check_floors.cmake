# Reads every #include "FLOOR/..." of the sources under SOURCE_ROOT and stops with an error for
# one that reaches a floor above the including file's own (or into a neighbouring operation).
# Run by the build (src/CMakeLists.txt) before anything is compiled; touches STAMP when all is
# well.
#
#   cmake -DSOURCE_ROOT=src -DSTAMP=stamp -P cmake/check_floors.cmake

# Each floor and the floors its files may include.
set(reach_base base)
set(reach_os base os)
set(reach_console base os console)
set(reach_loan base os loan)
set(reach_ui base os console loan ui)
foreach(operation payments reports newloan calculator)
  set(reach_${operation} base os console loan ui ${operation})
endforeach()
set(reach_statements base os console ui loan payments reports newloan calculator statements)
set(reach_tasks base os console ui loan payments reports newloan calculator statements tasks)
set(reach_shell base os console ui loan payments reports newloan calculator statements tasks shell)
set(floors base os console loan ui payments reports newloan calculator statements tasks shell)

set(faults "")
foreach(floor ${floors})
  file(GLOB files ${SOURCE_ROOT}/${floor}/*.h ${SOURCE_ROOT}/${floor}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" included "${line}")
      list(FIND reach_${floor} ${included} allowed)
      if(allowed EQUAL -1)
        file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
        string(APPEND faults "\n  ${shown}: ${line} (${floor} may include only: ${reach_${floor}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A floor includes a floor above it:${faults}")
endif()
file(TOUCH ${STAMP})
