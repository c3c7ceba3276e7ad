# The include check of the layers, on a small tree of its own: it lets a layer include its own folders, those
# below it and what REACHES names for the very file, and it refuses the rest and any include not written from
# src/. Run as: cmake -DCHECKER=<cmake/CheckIncludes.cmake> -DWORK=<scratch folder> -P refusals_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/game/kernel/low.h "#pragma once\n")
file(WRITE ${WORK}/src/game/rules/high.h "#pragma once\n")

# Checks one file of the layer `game-interface`, which sees game/interface and game/kernel, and tells whether
# the checker let it pass.
function(check name text reaches out)
  file(WRITE ${WORK}/src/game/interface/${name} "${text}")
  file(WRITE ${WORK}/${name}.config
       "set(LAYER game-interface)\nset(FILES game/interface/${name})\nset(SEES \"game/interface;game/kernel\")\n"
       "set(REACHES \"${reaches}\")\nset(SOURCE_DIR ${WORK}/src)\nset(STAMP ${WORK}/${name}.checked)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${CHECKER} ${WORK}/${name}.config RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_VARIABLE said)
  if(result EQUAL 0)
    set(${out} "passed" PARENT_SCOPE)
  else()
    set(${out} "refused: ${said}" PARENT_SCOPE)
  endif()
endfunction()

function(expect name text reaches wanted)
  check(${name} "${text}" "${reaches}" got)
  if(NOT got MATCHES "^${wanted}")
    message(SEND_ERROR "${name}: expected ${wanted}, got ${got}")
  endif()
endfunction()

expect(own.cpp "#include \"game/interface/own.h\"\n#include \"game/kernel/low.h\"\n#include <vector>\n" "" passed)
expect(named.cpp "#include \"game/rules/high.h\"\n" "game/interface/named.cpp:game/rules/high.h" passed)
expect(unnamed.cpp "#include \"game/rules/high.h\"\n" "" refused)
# Named for another file of the layer, it is still refused here.
expect(elsewhere.cpp "#include \"game/rules/high.h\"\n" "game/interface/named.cpp:game/rules/high.h" refused)
expect(relative.cpp "  #  include \"../rules/high.h\"\n" "" refused)
expect(beside.cpp "#include \"high.h\"\n" "" refused)
