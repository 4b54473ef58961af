# Runs one scenario script against a fresh preference store; a script may say
# "# expect-fail" on its first line to show that a broken script fails with its line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
execute_process(COMMAND ${GAME} --headless --prefs ${WORK}/prefs.db --script ${SCRIPT} --shots ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(first_line MATCHES "expect-fail")
  if(rc EQUAL 0)
    message(FATAL_ERROR "the script was expected to fail but passed")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario failed with exit code ${rc}")
endif()
