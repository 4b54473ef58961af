# Runs one scenario script against a fresh preference store. A script whose
# first line is "# expect-fail N" must fail, and must name its line N.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
# EMULATOR runs a cross-built game (qemu-user); empty for a native build.
execute_process(COMMAND ${EMULATOR} ${GAME} --headless --prefs ${WORK}/prefs.db --script ${SCRIPT} --shots ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(first_line MATCHES "expect-fail ([0-9]+)")
  if(rc EQUAL 0)
    message(FATAL_ERROR "the script was expected to fail but passed")
  endif()
  string(FIND "${err}" "${SCRIPT}:${CMAKE_MATCH_1}: expected" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the failure does not name line ${CMAKE_MATCH_1} as FILE:LINE: expected ...")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario failed with exit code ${rc}")
endif()
