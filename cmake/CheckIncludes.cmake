# cmake -P CheckIncludes.cmake <config>
#
# Checks the includes of one layer's files against its rule: a file may include what lies in the folders that the
# layer sees (its own and those of the layers below it), and beyond that only the headers that REACHES names for
# that very file. An include is written from src/ ("game/kernel/room.h"); one relative to the file
# ("../rules/hints.h") would slip past the include path, and is refused too. The config sets LAYER, FILES (the
# layer's sources and headers, from src/), SEES (folders from src/), REACHES ("<file>:<header>" pairs), SOURCE_DIR
# and STAMP, which is touched when every file passes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_ARGV3})

set(refusals)
foreach(file IN LISTS FILES)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(header MATCHES "(^|/)\\.\\.?/" OR NOT header MATCHES "^(engine|desktop|game)/")
      list(APPEND refusals "${file}: \"${header}\" is not written from src/")
      continue()
    endif()
    set(seen FALSE)
    foreach(folder IN LISTS SEES)
      string(FIND "${header}" "${folder}/" at)
      if(at EQUAL 0)
        set(seen TRUE)
        break()
      endif()
    endforeach()
    if(NOT seen AND NOT "${file}:${header}" IN_LIST REACHES)
      list(APPEND refusals "${file}: \"${header}\" lies outside the layer ${LAYER}, and REACHES names it not for this file")
    endif()
  endforeach()
endforeach()

if(refusals)
  list(JOIN refusals "\n  " text)
  message(FATAL_ERROR "Includes that the layers refuse:\n  ${text}")
endif()
file(TOUCH ${STAMP})
