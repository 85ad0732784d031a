# Fails when a folder of the house includes from a folder above it.
# Dependencies point down: common/ beneath omega/ and src/, omega/ beneath
# src/, and all three beneath the tools and the tests. An include is from a folder when it names a file there through the
# include path (src/X, F/include/X, F/src/X) or through a relative path.
#
#   cmake -DROOT=<source tree> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

# Each rule: the folder, then the folders it must not include from.
set(RULES "common:omega,src,tools,tests" "omega:src,tools,tests" "src:tools,tests")

function(names_file_in include from folder out)
  get_filename_component(relative "${from}/${include}" ABSOLUTE)
  cmake_path(IS_PREFIX folder "${relative}" NORMALIZE inside)
  if(NOT inside)
    foreach(base "${folder}" "${folder}/include" "${folder}/src")
      if(EXISTS "${base}/${include}" AND NOT IS_DIRECTORY "${base}/${include}")
        set(inside TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

set(failures 0)
foreach(rule ${RULES})
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  string(REPLACE "," ";" above "${above}")
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    get_filename_component(from "${source}" DIRECTORY)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(include "${CMAKE_MATCH_1}")
      foreach(top ${above})
        names_file_in("${include}" "${from}" "${ROOT}/${top}" inside)
        if(inside)
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          message(NOTICE "${shown} includes \"${include}\" from ${top}/")
          math(EXPR failures "${failures} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) point up the house")
endif()
