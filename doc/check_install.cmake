# Installs the build tree into a scratch prefix and checks that the manual of
# every language and its PDF are where the program looks for them.
# cmake -DBUILD_DIR=... -DPREFIX=... -DLANGUAGES="en;de" -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(language IN LISTS LANGUAGES)
  if(language STREQUAL "de")
    set(pdf handbuch.pdf)
  else()
    set(pdf manual.pdf)
  endif()
  foreach(file ravelin.html ${pdf})
    set(path ${PREFIX}/share/Veltrix/Ravelin/manual/${language}/${file})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "not installed: ${path}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
