# Generates a fresh data folder into OUT (with OPTION) and checks it with the generator's own
# check, failing on either step or on a stamp that does not name the MPEG encoder's version
# (its bytes are stable for one version only). With KEEP the folder OUT is one another test
# wrote (the shared demo data): it is only checked, and left as it is.
if(NOT KEEP)
  file(REMOVE_RECURSE ${OUT})
  execute_process(COMMAND ${DATAGEN} ${OUT} ${OPTION} RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR "datagen ${OUT} ${OPTION} failed: ${written}")
  endif()
endif()
execute_process(COMMAND ${DATAGEN} --check ${OUT} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "datagen --check ${OUT} failed: ${checked}")
endif()
file(STRINGS ${OUT}/datagen.stamp encoder REGEX "^libmp3lame [0-9]")
if(NOT encoder)
  message(FATAL_ERROR "${OUT}/datagen.stamp does not name the libmp3lame version")
endif()
if(NOT KEEP)
  file(REMOVE_RECURSE ${OUT})
endif()
