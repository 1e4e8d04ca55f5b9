# The scratch home every test runs with (cmake/Varkel.cmake, varkel_home_tests).
#   cmake -DHOME=folder -DMODE=setup -P test_home.cmake   makes it fresh and empty;
#   cmake -DHOME=folder -DMODE=check -P test_home.cmake   fails when a test left anything there:
# that test wrote outside its own scratch folders, and on a player's machine would have written
# into their settings, saves or runtime folder.
if(MODE STREQUAL "setup")
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME}/home ${HOME}/run)
  # The runtime folder holds lock files and sockets: private, as the game expects it.
  file(CHMOD ${HOME}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
elseif(MODE STREQUAL "check")
  file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${HOME} ${HOME}/home/* ${HOME}/run/*)
  if(left)
    list(JOIN left "\n  " lines)
    message(FATAL_ERROR "Tests wrote into the home and runtime folders outside their own scratch folders "
                        "(run the programs alone with HOME set to an empty folder to find which):\n  ${lines}")
  endif()
  message(STATUS "The scratch home ${HOME} is empty")
else()
  message(FATAL_ERROR "MODE is setup or check")
endif()
