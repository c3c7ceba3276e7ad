# add_layer(<name> [LOGIC] FOLDERS <folders under src/>... [USES <layers>...]
#           [REACHES <layer> <file>:<header>...]...)
#
# A static library of every source in the folders. Its include path holds links to those folders alone, so a
# layer that includes a header from above, or from beside it, fails to build. REACHES names the few headers of a
# higher layer that one file of this layer may include after all, each pair by its paths under src/: only that
# file may include that header, and the higher layer is linked in without its include path. The headers that a
# named one includes in turn are its own affair: they are linked into a private include folder with it, but the
# layer's files may not include them. A check that runs before the layer compiles refuses any other include
# from beyond the layer, and any include not written from src/ ("../rules/hints.h"), which the include path
# could not stop.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LOGIC" "" "FOLDERS;USES;REACHES")
  set(include_dir ${PROJECT_BINARY_DIR}/include/${name})
  set(sources)
  set(files)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND files ${found})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${include_dir}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${include_dir}/${folder} SYMBOLIC)
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER files EXCLUDE REGEX "(^|/)main\\.cpp$")

  # The folders that it sees: its own, and those of every layer below it.
  set(sees ${arg_FOLDERS})
  foreach(used IN LISTS arg_USES)
    get_property(used_sees GLOBAL PROPERTY CORVESSA_SEES_${used})
    list(APPEND sees ${used_sees})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY CORVESSA_SEES_${name} ${sees})

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_dir})
  target_link_libraries(${name} PUBLIC ${arg_USES})
  if(arg_LOGIC)
    share_precompiled_headers(${name} LOGIC ${PRECOMPILED_HEADERS})
  else()
    target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS})  # the platform's libraries define macros
  endif()

  # A source's reach is the layer's own; a header's is seen by every layer above that includes the header.
  set(reaches)
  if(arg_REACHES)
    set(reach_dir ${PROJECT_BINARY_DIR}/include/${name}-reaches)
    set(header_reach_dir ${PROJECT_BINARY_DIR}/include/${name}-header-reaches)
    file(REMOVE_RECURSE ${reach_dir} ${header_reach_dir})
    file(MAKE_DIRECTORY ${reach_dir} ${header_reach_dir})
    foreach(entry IN LISTS arg_REACHES)
      if(NOT entry MATCHES ":")
        target_link_libraries(${name} PRIVATE $<LINK_ONLY:${entry}>)
        continue()
      endif()
      list(APPEND reaches ${entry})
      string(REGEX REPLACE ":.*$" "" file ${entry})
      string(REGEX REPLACE "^[^:]*:" "" header ${entry})
      if(file MATCHES "\\.h$")
        link_beyond(${header} "${sees}" ${header_reach_dir})
      else()
        link_beyond(${header} "${sees}" ${reach_dir})
      endif()
    endforeach()
    target_include_directories(${name} PRIVATE ${reach_dir} PUBLIC ${header_reach_dir})
  endif()

  set(config ${PROJECT_BINARY_DIR}/layers/${name}.cmake)
  set(stamp ${PROJECT_BINARY_DIR}/layers/${name}.checked)
  file(WRITE ${config} "set(LAYER ${name})\nset(FILES \"${files}\")\nset(SEES \"${sees}\")\n"
                       "set(REACHES \"${reaches}\")\nset(SOURCE_DIR ${PROJECT_SOURCE_DIR}/src)\nset(STAMP ${stamp})\n")
  list(TRANSFORM files PREPEND ${PROJECT_SOURCE_DIR}/src/ OUTPUT_VARIABLE file_paths)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake ${config}
                     DEPENDS ${file_paths} ${config} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
                     COMMENT "Checking the includes of ${name}" VERBATIM)
  add_custom_target(${name}-includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}-includes)

  if(arg_LOGIC)
    target_compile_options(${name} PRIVATE ${LOGIC_CODE_OPTIONS})
  else()
    target_compile_options(${name} PRIVATE ${FRAME_CODE_OPTIONS})
  endif()
endfunction()

# add_layer_group(<name> <layers>...): one name for layers used together, as `game` is for the game's own.
function(add_layer_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set(sees)
  foreach(layer IN LISTS ARGN)
    get_property(layer_sees GLOBAL PROPERTY CORVESSA_SEES_${layer})
    list(APPEND sees ${layer_sees})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY CORVESSA_SEES_${name} ${sees})
endfunction()

# Links a header from beyond the folders that a layer sees into its private include folder, and with it every
# header from beyond them that it includes, so that it compiles where it is reached.
function(link_beyond header sees reach_dir)
  foreach(folder IN LISTS sees)
    string(FIND "${header}" "${folder}/" at)
    if(at EQUAL 0)
      return()
    endif()
  endforeach()
  if(EXISTS ${reach_dir}/${header})
    return()
  endif()
  cmake_path(GET header PARENT_PATH parent)
  file(MAKE_DIRECTORY ${reach_dir}/${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${header} ${reach_dir}/${header} SYMBOLIC)
  file(STRINGS ${PROJECT_SOURCE_DIR}/src/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    link_beyond(${included} "${sees}" ${reach_dir})
  endforeach()
endfunction()

# share_precompiled_headers(<target> <kind> <headers>...): the first target of a kind, whose compile options and
# definitions all of that kind share, precompiles the headers, and the others reuse them. One of its own for each would put a hundred
# megabytes on the disk, many times over in every build.
function(share_precompiled_headers target kind)
  get_property(owner GLOBAL PROPERTY CORVESSA_PRECOMPILED_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY CORVESSA_PRECOMPILED_${kind} ${target})
  endif()
endfunction()
