# The service access code (four digits, the first not 0), which the module
# and the simulated device share. Never printed. A code below 1000 could equal
# the codes with which the download methods lock the device again.
#
# A code given with -DQX_SERVICE_ACCESS_CODE=NNNN is used as it is. Without
# one, the first configure of a build folder draws a code at random and keeps
# it in the cache, so the module, the simulated meter and the tests of that
# folder agree while no two folders need share one. The draw avoids the
# meter's default customer code, which must differ from it.
file(STRINGS ${CMAKE_SOURCE_DIR}/device/access_codes.h QX_CUSTOMER_CODE_LINE
     REGEX "kDefaultCustomerCode = [0-9]+;")
if(NOT QX_CUSTOMER_CODE_LINE MATCHES "kDefaultCustomerCode = ([0-9]+)")
  message(FATAL_ERROR "device/access_codes.h names no default customer code")
endif()
set(QX_DEFAULT_CUSTOMER_CODE "${CMAKE_MATCH_1}")

set(QX_SERVICE_ACCESS_CODE_HELP
    "Service access code, four digits, the first not 0 (drawn at random for this build folder when not given)")
if(NOT QX_SERVICE_ACCESS_CODE)
  set(code "${QX_DEFAULT_CUSTOMER_CODE}")
  while(code STREQUAL "${QX_DEFAULT_CUSTOMER_CODE}")
    string(RANDOM LENGTH 1 ALPHABET 123456789 first)
    string(RANDOM LENGTH 3 ALPHABET 0123456789 rest)
    set(code "${first}${rest}")
  endwhile()
  set(QX_SERVICE_ACCESS_CODE "${code}" CACHE STRING "${QX_SERVICE_ACCESS_CODE_HELP}" FORCE)
  message(STATUS "Service access code: drawn at random for this build folder")
else()
  # Given on the command line: typed and documented, the value kept.
  set(QX_SERVICE_ACCESS_CODE "${QX_SERVICE_ACCESS_CODE}" CACHE STRING "${QX_SERVICE_ACCESS_CODE_HELP}")
endif()
mark_as_advanced(QX_SERVICE_ACCESS_CODE)
if(NOT QX_SERVICE_ACCESS_CODE MATCHES "^[1-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "QX_SERVICE_ACCESS_CODE must be four decimal digits, the first not 0")
endif()
if(QX_SERVICE_ACCESS_CODE STREQUAL "${QX_DEFAULT_CUSTOMER_CODE}")
  message(FATAL_ERROR "QX_SERVICE_ACCESS_CODE must differ from the meter's default customer code")
endif()
