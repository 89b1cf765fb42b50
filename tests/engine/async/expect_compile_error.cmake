# cmake -DCOMPILER=... -DSOURCE=... -DINCLUDE=... -DDEFINE=... -DPATTERN=... -P this file
# Passes when compiling SOURCE fails with a message matching PATTERN.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I${INCLUDE} -D${DEFINE}
          ${SOURCE}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "compiled, but was expected to fail")
endif()
if(NOT out MATCHES "${PATTERN}")
  message(FATAL_ERROR "failed for another reason than '${PATTERN}':\n${out}")
endif()
message(STATUS "refused as expected")
