# Reads every #include "FLOOR/..." of the sources under SOURCE_ROOT and stops with an error for
# one that reaches a floor above the including file's own (or into a neighbouring operation), and
# for a system header above the floors that own it: the operating system's own headers (<sys/...>,
# <unistd.h>, <fcntl.h>, <poll.h>, <signal.h>, <termios.h>) belong to os and to the floors that
# drive a device through it (terminal, printers); curses (<curses.h>, <term.h>) to terminal alone.
# Run by the build (src/CMakeLists.txt) before anything is compiled; touches STAMP when all is
# well.
#
#   cmake -DSOURCE_ROOT=src -DSTAMP=stamp -P cmake/check_floors.cmake

# Each floor and the floors its files may include.
set(reach_base base)
set(reach_os base os)
set(reach_console base os console)
set(reach_terminal base os console terminal)
set(reach_printers base os console printers)
set(reach_loan base os loan)
set(reach_ui base os console loan ui)
foreach(operation payments reports newloan calculator)
  set(reach_${operation} base os console loan ui ${operation})
endforeach()
set(reach_statements base os console ui loan payments reports newloan calculator statements)
set(reach_tasks base os console ui loan payments reports newloan calculator statements tasks)
set(reach_shell base os console terminal printers loan ui payments reports newloan calculator statements tasks shell)
set(floors base os console terminal printers loan ui payments reports newloan calculator statements tasks shell)

# The floors each family of system headers may be included in.
set(system_headers_os "sys/[a-z_]+|unistd|fcntl|poll|signal|termios")
set(owners_os os terminal printers)
set(system_headers_curses "curses|ncurses|ncursesw/[a-z]+|term")
set(owners_curses terminal)

set(faults "")
foreach(floor ${floors})
  file(GLOB files ${SOURCE_ROOT}/${floor}/*.h ${SOURCE_ROOT}/${floor}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(family os curses)
      file(STRINGS ${file} system_includes REGEX "^#include <(${system_headers_${family}})\\.h>")
      list(FIND owners_${family} ${floor} owner)
      if(system_includes AND owner EQUAL -1)
        file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
        foreach(line ${system_includes})
          string(APPEND faults "\n  ${shown}: ${line} (only ${owners_${family}} may include it)")
        endforeach()
      endif()
    endforeach()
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
  message(FATAL_ERROR "A floor includes a floor above it, or a system header that is not its own:${faults}")
endif()
file(TOUCH ${STAMP})
