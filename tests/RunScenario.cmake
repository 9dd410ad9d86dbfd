# Runs one scenario script against the game binary and compares standard output with the
# script's .expected file. A script's first lines may carry options for the run:
#   # args: --seed 7 --fps 30
#   # exit: 3
# The data and preference folders are fresh for every run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/prefs)
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(extra_args "")
set(expected_exit 0)
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}/data --prefs-dir ${WORK}/prefs ${extra_args}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORK}/stdout.txt "${out}")
file(WRITE ${WORK}/stderr.txt "${err}")
string(REGEX REPLACE "\\.script$" ".expected" expected_file ${SCRIPT})
file(READ ${expected_file} expected)
if(NOT rc EQUAL expected_exit)
  message(FATAL_ERROR "exit status ${rc}, expected ${expected_exit}\nstderr:\n${err}\nstdout:\n${out}")
endif()
if(NOT out STREQUAL expected)
  execute_process(COMMAND diff -u ${expected_file} ${WORK}/stdout.txt OUTPUT_VARIABLE d)
  message(FATAL_ERROR "standard output differs from ${expected_file}:\n${d}")
endif()
